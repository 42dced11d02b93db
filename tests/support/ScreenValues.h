// The values a page shows, read as a player reads them: a text with a placeholder the code left
// unfilled ("%1", "%s", "{0}", "[p1]"), a number gone wrong ("nan", "inf") or a negative zero
// ("-0", "-0%") shows no value; a countdown that runs while it reads zero shows a timer that
// never started. The page rules (ScreenFit) hold every shown text to them.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class Node;
}

namespace polis::test {

// Why `shown` holds no value a player can read (the piece at fault, quoted), or "" when it does.
std::string FitValueFault(std::string_view shown);

// Whether `node` is a label whose countdown runs while it reads a time of zero.
bool FitTimerRunsAtZero(const engine::Node& node);

}  // namespace polis::test
