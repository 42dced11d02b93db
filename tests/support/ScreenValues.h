// The values a page shows, read as a player reads them: a text with a placeholder the code left
// unfilled ("%1", "%s", "{0}", "[p1]"), a number gone wrong ("nan", "inf") or a negative zero
// ("-0", "-0%") shows no value; a countdown that runs while it reads zero shows a timer that
// never started. The page rules (ScreenFit) hold every shown text to them. A number shown as 0
// where the server holds one is a value lost on the way (a field the client does not read, a
// placeholder shown before the data comes): the page check, whose seeds hold no number a player is
// shown at 0 but those it lists with why, holds its pages to that too.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class Node;
}

namespace polis::test {

// Why `shown` holds no value a player can read (the piece at fault, quoted), or "" when it does.
std::string FitValueFault(std::string_view shown);

// The number of `shown` that reads 0, quoted ("0", "My points: 0", "0/50", "x0", "0%"), or ""
// when none does. A time's zeros ("00:00:00") are the timer rule's, a negative zero the value
// rule's, a date's or a name's digits no number.
std::string FitZeroShown(std::string_view shown);

// Whether `node` is a label whose countdown runs while it reads a time of zero.
bool FitTimerRunsAtZero(const engine::Node& node);

}  // namespace polis::test
