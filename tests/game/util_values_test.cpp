// The value helpers: number texts, conversion, rounding, splitting, trimming, version order.
#include "game/Util/Util.h"
#include "game/clientVersion/clientVersion.h"
#include "tests/support/Harness.h"

#include "engine/Audio.h"
#include "qorex/CQXUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Feeds tables of inputs, chiefly edge cases, to the value helpers and compares each result with
// the expected one. The helpers answer unusable input with a plain value, such as 0, false or an
// empty list, so callers need no error path. Only the version and sound tests build a harness; the
// others call the functions without any set-up.
TEST(UtilValues, NumberTextDropsThePointOfWholeValues) {
    // Fractions keep 14 significant digits, as 1/3 shows. Whole values up to that length are
    // written out, 1e20 goes to exponent form, and -0.0 loses its sign.
    const struct {
        double in;
        const char* out;
    } cases[] = {
        {3.0, "3"},
        {0.5, "0.5"},
        {-2.0, "-2"},
        {-0.0, "0"},
        {1.0 / 3.0, "0.33333333333333"},
        {6553534466.0, "6553534466"},
        {1e20, "1e+20"},
    };
    for (const auto& c : cases) EXPECT_EQ(Util_NumberText(c.in), c.out) << c.in;
}

TEST(UtilValues, ToNumberReadsDecimalTextsOnly) {
    // After the blanks at both ends are dropped, the whole text must be a decimal number, so
    // "12abc" gives 0 and not 12. Hex, "inf" and "nan", which strtod would accept, give 0 too.
    const struct {
        const char* in;
        double out;
    } cases[] = {
        {"12abc", 0}, {" 7 ", 7}, {"", 0},        {"   ", 0},    {"-2.5", -2.5}, {"+4", 4},
        {".5", 0.5},  {"5.", 5},  {"1e3", 1000},  {"2E-1", 0.2}, {"1e", 0},      {"0x10", 0},
        {"inf", 0},   {"nan", 0}, {"\t\n9\r", 9}, {"1 2", 0},    {"-", 0},       {".", 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(ToNumber(std::string_view(c.in)), c.out) << c.in;
    EXPECT_EQ(ToNumber(std::nullopt), 0);
    EXPECT_EQ(ToNumber(3.25), 3.25);
    // The word "inf" is refused, but a decimal too large for a double still comes back as
    // infinity.
    EXPECT_TRUE(std::isinf(ToNumber(std::string_view("1e999"))));
}

TEST(UtilValues, QXRoundingRoundsHalvesUp) {
    // The result fits floor(number * 10^decimals + 0.5) / 10^decimals: -2.5 goes to floor(-2.0) =
    // -2, and 1250 with -2 goes to floor(13.0) * 100 = 1300.
    const struct {
        double number;
        int decimals;
        double out;
    } cases[] = {
        {0.125, 2, 0.13}, {2.5, 0, 3},      {-2.5, 0, -2},    {-2.6, 0, -3},
        {2.449, 1, 2.4},  {1234, -2, 1200}, {1250, -2, 1300}, {0, 3, 0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(QXRounding(c.number, c.decimals), c.out) << c.number << " " << c.decimals;
    }
    EXPECT_EQ(QXRounding(std::nullopt, 2), 0);
    EXPECT_EQ(QXRounding(2.5, std::nullopt), 0);
}

TEST(UtilValues, IntPartCutsTowardZero) {
    EXPECT_EQ(GetIntPartOfNumber(2.7), 2);
    EXPECT_EQ(GetIntPartOfNumber(-2.7), -2);
    EXPECT_EQ(GetIntPartOfNumber(std::nan("")), 0);
    // Casting a double outside the range of int64_t is undefined in C++, so such values must be
    // clamped first.
    EXPECT_EQ(GetIntPartOfNumber(1e300), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(GetIntPartOfNumber(-1e300), std::numeric_limits<int64_t>::min());
}

TEST(UtilValues, IsEqualWithinATenThousandth) {
    EXPECT_TRUE(Is_Equal(1.0, 1.00009));
    // The extra 1e-9 puts the difference clearly past the limit, whatever the rounding of 1.0001.
    EXPECT_FALSE(Is_Equal(1.0, 1.0001 + 1e-9));
    EXPECT_TRUE(Is_Equal(-3, -3));
}

TEST(UtilValues, StringSpliteKeepsEmptyPieces) {
    using V = std::vector<std::string>;
    // n separators give n + 1 pieces, except that an empty text gives no piece at all.
    const struct {
        const char* text;
        V out;
    } cases[] = {
        {"a#b", {"a", "b"}}, {"a##b", {"a", "", "b"}}, {"a#", {"a", ""}},
        {"#", {"", ""}},     {"abc", {"abc"}},         {"", {}},
        {"#a", {"", "a"}},
    };
    for (const auto& c : cases) EXPECT_EQ(StringSplite(c.text, "#"), c.out) << c.text;
    EXPECT_EQ(StringSplite("a#b", ""), V{});
}

TEST(UtilValues, TrimRemovesEveryBlank) {
    // Blanks inside the text go as well, not just those at its ends.
    EXPECT_EQ(Util_Trim(" a b\tc\nd\re\vf\fg "), "abcdefg");
    EXPECT_EQ(Util_Trim(""), "");
}

TEST(UtilValues, CompareVersionAgainstTheClientVersion) {
    polis::test::Harness harness;
    // The table below is written for this version and must be worked out again when it changes.
    ASSERT_EQ(g_ClientVersion_CurrVersion, "2.2.999");
    // Parts compare as numbers from the left, so 2.2.1000 is above 2.2.999 though it sorts lower
    // as text. A text without exactly three parts gives false, even "1.0". The "x" in "2.2.x"
    // counts as 0.
    const struct {
        const char* version;
        bool lowerOrEqual;
    } cases[] = {
        {"2.2.999", true}, {"2.2.10", true},     {"2.6.9999", false}, {"2.3", false},
        {"1.0", false},    {"2.2.1000", false},  {"1.9.9999", true},  {"2.2.x", true},
        {"", false},       {"2.2.999.0", false},
    };
    for (const auto& c : cases) EXPECT_EQ(CompareVersion(c.version), c.lowerOrEqual) << c.version;
}

TEST(UtilSoundSwitches, TheLayersSwitchesAreTheCoresAndStartOn) {
    polis::test::Harness harness;
    EXPECT_TRUE(Util_IsMusicEnable());
    EXPECT_TRUE(Util_IsSoundEffectEnable());
    engine::Audio::instance().playMusic("city.mp3");
    Util_SetMusicEnable(false);
    Util_SetSoundEffectEnable(false);
    EXPECT_FALSE(Util_IsMusicEnable());
    // Read through the other class on purpose: both must see one switch.
    EXPECT_FALSE(qorex::CQXUtils::IsSoundEffectEnable());
    EXPECT_FALSE(engine::Audio::instance().isMusicPlaying());
    EXPECT_EQ(engine::Audio::instance().playEffect("click.ogg"), 0);
    Util_SetMusicEnable(true);
    // The music comes back without a second playMusic call.
    EXPECT_TRUE(engine::Audio::instance().isMusicPlaying());
    Util_SetSoundEffectEnable(true);
    EXPECT_TRUE(Util_IsSoundEffectEnable());
}

}  // namespace
