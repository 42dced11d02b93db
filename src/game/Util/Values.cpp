// Value helpers: number texts, conversions, rounding, splitting, trimming and version order.
#include "game/Util/Util.h"
#include "game/clientVersion/clientVersion.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

// Converts between texts, doubles and 64-bit integers, giving input at the edges a defined result
// instead of an error. Text is checked against a strict decimal grammar before it is parsed, and
// conversions to integers test the range before they cast. The version comparison builds on the
// splitting and the number parsing here. Apart from the client's version, results depend on the
// arguments alone.
constexpr std::string_view kBlanks = " \t\n\r\v\f";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A decimal number and nothing else: sign, digits with an optional fraction (or a fraction
// alone), an optional exponent. Rules out hex, "inf", "nan" and trailing letters.
bool isDecimalNumber(std::string_view s) {
    // One index walks the text once, and the text is valid only if it ends exactly at the end.
    // "5." and ".5" pass; ".", "1e" and "1x" do not.
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t intDigits = 0, fracDigits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++intDigits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++fracDigits;
    }
    if (intDigits + fracDigits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < s.size() && isDigit(s[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == s.size();
}

}  // namespace

std::string Util_NumberText(double number) {
    // The bound lies just under the 64-bit limit, so the cast stays defined. 3.0 gives "3"; 2.5
    // and 1e19 take the "%.14g" form, as do NaN and the infinities.
    if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 9.2e18) {
        return std::to_string(static_cast<int64_t>(number));
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.14g", number);
    return buf;
}

double ToNumber(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return 0;
    // A non-blank character is known to exist here, so the second search cannot fail.
    text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
    if (!isDecimalNumber(text)) return 0;
    // std::from_chars accepts a leading minus but no plus, so the plus is dropped first.
    std::string_view digits = text[0] == '+' ? text.substr(1) : text;
    double value = 0;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: take what the C library makes of it (infinity or
        // a denormal toward 0), as the text does name a number.
        const std::string copy(digits);
        return std::strtod(copy.c_str(), nullptr);
    }
    return ec == std::errc() ? value : 0;
}

double ToNumber(double number) {
    return number;
}

double ToNumber(std::nullopt_t) {
    return 0;
}

double QXRounding(std::optional<double> number, std::optional<int> decimals) {
    if (!number || !decimals) return 0;
    const double m = std::pow(10.0, *decimals);
    const double x = *number * m;
    const double whole = std::floor(x);
    // The distance from the floor decides, so halves go up for negative numbers too: with 0
    // decimals 2.5 gives 3, and -2.5 has floor -3 and gives -2.
    const double rounded = x - whole >= 0.5 ? whole + 1 : whole;
    return rounded / m;
}

int64_t GetIntPartOfNumber(double number) {
    if (std::isnan(number)) return 0;
    const double t = std::trunc(number);
    // The literal is 2^63 as a double, one more than the largest int64_t, which a double cannot
    // hold exactly. The test must therefore include equality, since casting 2^63 itself would be
    // undefined.
    if (t >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
    if (t <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(t);
}

std::optional<int64_t> Util_FactorMillionths(double factor) {
    constexpr double kLimit = 1e6;
    // The limit keeps the scaled result within ±10^12, well inside what std::llround can return.
    if (!std::isfinite(factor) || factor > kLimit || factor < -kLimit) return std::nullopt;
    // A float carries about seven digits: rounding at millionths keeps what the server meant.
    return std::llround(factor * 1e6);
}

int64_t Util_ScaleByMillionths(int64_t value, int64_t millionths) {
    // The product of two 64-bit values always fits into 128 bits, so clamping is needed only after
    // the division.
    const __int128 product = static_cast<__int128>(value) * millionths;
    __int128 q = product / 1'000'000;
    // Integer division cuts toward zero, so a negative product with a remainder needs one step
    // down: -1 × 1,500,000 divides to -1 and becomes -2.
    if (product % 1'000'000 != 0 && product < 0) --q;  // floor, also below zero
    if (q > std::numeric_limits<int64_t>::max()) return std::numeric_limits<int64_t>::max();
    if (q < std::numeric_limits<int64_t>::min()) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(q);
}

bool Is_Equal(double a, double b) {
    return std::fabs(a - b) < 0.0001;
}

std::vector<std::string> StringSplite(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    if (text.empty() || separator.empty()) return pieces;
    for (;;) {
        const size_t at = text.find(separator);
        if (at == std::string_view::npos) {
            // The rest after the last separator is always a piece, even when empty: "a,,b" gives
            // "a", "", "b", and "a," gives "a", "".
            pieces.emplace_back(text);
            return pieces;
        }
        pieces.emplace_back(text.substr(0, at));
        text.remove_prefix(at + separator.size());
    }
}

std::string Util_Trim(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // The blanks are all ASCII, and no byte of a multi-byte UTF-8 character equals one, so
        // such characters stay whole.
        if (kBlanks.find(c) == std::string_view::npos) out.push_back(c);
    }
    return out;
}

bool CompareVersion(std::string_view version) {
    const std::vector<std::string> mine = StringSplite(g_ClientVersion_CurrVersion, ".");
    const std::vector<std::string> theirs = StringSplite(version, ".");
    if (mine.size() != theirs.size()) return false;
    for (size_t i = 0; i < mine.size(); ++i) {
        // Parts compare as numbers, and the first difference decides: with the client at 1.10.0,
        // version 1.9.5 gives true because 10 > 9. A part that is no number counts as 0.
        const double a = ToNumber(mine[i]);
        const double b = ToNumber(theirs[i]);
        if (a > b) return true;
        if (a < b) return false;
    }
    return true;
}
