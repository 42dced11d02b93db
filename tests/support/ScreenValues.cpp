// Reads the values a page shows (ScreenValues.h).
#include "tests/support/ScreenValues.h"

#include "engine/Text.h"
#include "qorex/CTimedWidgets.h"
#include "tests/support/PageProbe.h"

#include <cctype>

namespace polis::test {
namespace {

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}
bool isAlnum(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// The length of the placeholder that starts at `at`, 0 for none: "%1", "%s", "%d", "%ld", "{0}",
// "{}", "[p1]".
size_t placeholderAt(std::string_view s, size_t at) {
    const std::string_view rest = s.substr(at);
    if (rest.size() >= 2 && rest[0] == '%') {
        size_t n = 1;
        while (n < rest.size() && rest[n] == 'l') ++n;
        if (n < rest.size() && (isDigit(rest[n]) ||
                                std::string_view("sdfiu@").find(rest[n]) != std::string_view::npos))
            return n + 1;
        return 0;
    }
    const auto closedDigits = [&](size_t from, char close) -> size_t {
        size_t n = from;
        while (n < rest.size() && isDigit(rest[n])) ++n;
        return n < rest.size() && rest[n] == close ? n + 1 : 0;
    };
    if (rest.size() >= 2 && rest[0] == '{') return closedDigits(1, '}');
    if (rest.size() >= 4 && rest[0] == '[' && rest[1] == 'p' && isDigit(rest[2]))
        return closedDigits(2, ']');
    return 0;
}

// The word (letters only, any case) that starts at `at`, when it stands alone.
std::string wordAt(std::string_view s, size_t at) {
    if (at > 0 && std::isalpha(static_cast<unsigned char>(s[at - 1]))) return {};
    std::string word;
    for (size_t i = at; i < s.size() && std::isalpha(static_cast<unsigned char>(s[i])); ++i)
        word += static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
    return word;
}

// The length of a negative zero that starts at `at` ("-0", "-0.00"), 0 for none: a minus
// standing alone, not a date's or a range's dash.
size_t negativeZeroAt(std::string_view s, size_t at) {
    if (s[at] != '-' || (at > 0 && isAlnum(s[at - 1]))) return 0;
    size_t n = at + 1;
    if (n >= s.size() || s[n] != '0') return 0;
    ++n;
    if (n + 1 < s.size() && s[n] == '.' && s[n + 1] == '0') {
        ++n;
        while (n < s.size() && s[n] == '0') ++n;
    }
    if (n < s.size() && (isDigit(s[n]) || s[n] == '.')) return 0;
    return n - at;
}

// The length of the number that starts at `at` (digits, grouped by "," or with a "." part), 0 for
// none: a number starts where no digit, letter but the count's "x", sign or time's colon stands
// before it.
size_t numberAt(std::string_view s, size_t at) {
    if (!isDigit(s[at])) return 0;
    if (at > 0) {
        const char before = s[at - 1];
        const bool countMark = (before == 'x' || before == 'X') && (at < 2 || !isAlnum(s[at - 2]));
        if (isDigit(before) || before == ',' || before == ':' || before == '-' || before == '_' ||
            (std::isalpha(static_cast<unsigned char>(before)) && !countMark))
            return 0;
        if (before == '.' && at > 1 && isDigit(s[at - 2])) return 0;
    }
    size_t n = at;
    while (n < s.size() && (isDigit(s[n]) || ((s[n] == ',' || s[n] == '.') && n + 1 < s.size() &&
                                              isDigit(s[n + 1]))))
        ++n;
    if (n < s.size() && (s[n] == ':' || s[n] == '-' || s[n] == '_')) return 0;  // a time, a date
    return n - at;
}

bool readsZeroTime(std::string_view s) {
    return s.find("00:00:00") != std::string_view::npos;
}

}  // namespace

std::string FitValueFault(std::string_view s) {
    const auto quoted = [&](const char* what, size_t at, size_t n) {
        return std::string(what) + " \"" + std::string(s.substr(at, n)) + "\"";
    };
    for (size_t at = 0; at < s.size(); ++at) {
        if (const size_t n = placeholderAt(s, at))
            return quoted("a placeholder left unfilled", at, n);
        if (const std::string word = wordAt(s, at);
            word == "nan" || word == "inf" || word == "infinity")
            return quoted("a number gone wrong", at, word.size());
        if (const size_t n = negativeZeroAt(s, at)) return quoted("a negative zero", at, n);
    }
    return {};
}

std::string FitZeroShown(std::string_view s) {
    for (size_t at = 0; at < s.size(); ++at) {
        const size_t n = numberAt(s, at);
        if (!n) continue;
        const std::string_view number = s.substr(at, n);
        if (number.find_first_not_of("0,.") == std::string_view::npos)
            return "\"" + std::string(number) + "\"";
        at += n - 1;
    }
    return {};
}

bool FitTimerRunsAtZero(const engine::Node& node) {
    const auto* label = dynamic_cast<const engine::TextBMFont*>(&node);
    return label && label->getActionByTag(qorex::kTimedWidgetActionTag) &&
           readsZeroTime(PageProbe::textOf(label));
}

}  // namespace polis::test
