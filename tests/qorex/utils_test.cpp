// The core's small services: the server clock, bits, UTF-8 cutting and the display formats.
#include "qorex/CGameLogic.h"
#include "qorex/CQXUtils.h"
#include "script/Log.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

namespace {

using polis::test::Harness;
using qorex::CGameLogic;
using qorex::CQXUtils;

// With no notification received, server time equals the client clock. The harness is not booted,
// so nothing else sets the pair of times, and the fake clock moves only by advance().
TEST(ServerClock, IsTheClientClockUntilATimeNotificationSetsItsOffset) {
    Harness harness({.boot = false});
    auto* logic = CGameLogic::GetInstance();
    const int64_t client = harness.clock().nowMs();
    EXPECT_EQ(CQXUtils::GetCurrentServerTime(), client);
    harness.clock().advance(250);
    EXPECT_EQ(CQXUtils::GetCurrentServerTime(), client + 250);

    // As the time notification does: the server's time, and the client clock at receipt.
    const int64_t server = 1'800'000'000'000;
    // The two setters form one sample: server time now is the stored server time plus the client
    // time passed since the stored client time. At +1500 and then -500 ms the result is server +
    // 1000. Setting one without the other would leave an offset made of two different moments.
    logic->SetServerTimeT(server);
    logic->SetClientTimeT(CQXUtils::GetTimeInMilliseconds());
    EXPECT_EQ(CQXUtils::GetCurrentServerTime(), server);
    harness.clock().advance(1500);
    EXPECT_EQ(CQXUtils::GetCurrentServerTime(), server + 1500);
    harness.clock().advance(-500);  // a client clock set back moves server time with it
    EXPECT_EQ(CQXUtils::GetCurrentServerTime(), server + 1000);
}

TEST(ServerClock, AServerTimeThatIsNoTimeIsRefusedAndTheClockStays) {
    // A hostile or broken time notification: sums with such a time would overflow.
    Harness harness({.boot = false});
    auto* logic = CGameLogic::GetInstance();
    const int64_t server = 1'800'000'000'000;
    logic->SetServerTimeT(server);
    logic->SetClientTimeT(CQXUtils::GetTimeInMilliseconds());
    script::LogCapture log;
    // Two values near the ends of int64_t, one just below zero and one large value that no sum
    // here would overflow, so the accepted range is narrower than what arithmetic alone requires.
    // The fake clock stands still in this loop, so stamping the client time again leaves the
    // result at exactly server.
    for (int64_t bad : {INT64_MAX - 10, INT64_MIN, int64_t{-1}, int64_t{253402300800000}}) {
        logic->SetServerTimeT(bad);
        logic->SetClientTimeT(CQXUtils::GetTimeInMilliseconds());
        EXPECT_EQ(CQXUtils::GetCurrentServerTime(), server) << bad;
    }
    // One log line for each refused value; a refusal is reported, not silent.
    EXPECT_EQ(log.count("refused"), 4);
    // The client clock far off the server's: the sum saturates rather than overflows.
    logic->SetClientTimeT(INT64_MIN);
    // Elapsed time is now minus INT64_MIN, which int64_t cannot hold, so the result must stop at
    // INT64_MAX instead of wrapping to a negative time.
    EXPECT_EQ(CQXUtils::GetCurrentServerTime(), INT64_MAX);
}

TEST(Bits, FlagsAndShiftsOverSixtyFourBits) {
    struct Flag {
        int64_t value;
        int bit;
        bool set;
    };
    // The second argument is a bit index, not a mask: 0b1010 has bit 1 set and bit 0 clear. A
    // value of -1 has its 64 bits set, so bit 63 is true, while the indexes 64 and -1 name no bit
    // and give false.
    for (const Flag f :
         {Flag{0b1010, 1, true}, Flag{0b1010, 0, false}, Flag{int64_t{1} << 40, 40, true},
          Flag{-1, 63, true}, Flag{-1, 64, false}, Flag{-1, -1, false}}) {
        EXPECT_EQ(CQXUtils::IsHasFlags(f.value, f.bit), f.set) << f.value << " bit " << f.bit;
    }
    // 99999 * 65536 is 6553534464, more than 32 bits hold, so the shift has to be done in 64 bits.
    // Adding 2 puts a second number in the low 16 bits; the mask 65535 gets it back, and a right
    // shift by 16 gets the upper one.
    EXPECT_EQ(CQXUtils::BitLeft(99999, 16), 6553534464LL);
    EXPECT_EQ(CQXUtils::BitLeft(99999, 16) + 2, 99999LL * 65536 + 2);
    EXPECT_EQ(CQXUtils::BitAnd(99999LL * 65536 + 2, 65535), 2);
    EXPECT_EQ(CQXUtils::BitRight(3LL * 65536 + 42, 16), 3);
    // C++ leaves shifts by a negative count or by the full width undefined; these helpers define
    // the result as 0.
    EXPECT_EQ(CQXUtils::BitLeft(1, 64), 0);
    EXPECT_EQ(CQXUtils::BitRight(1, -1), 0);
}

TEST(Utf8, CutsByCharactersNeverInsideOne) {
    struct Case {
        std::string text;
        int count;
        std::string cut;
    };
    // The count is in characters and the result is cut at a byte boundary between them. Zero and
    // negative counts give an empty string, and a count past the end gives the whole text. A lead
    // byte without its full sequence, or a byte that cannot start one, counts as one character of
    // one byte, so broken text still moves forward.
    const std::vector<Case> cases = {
        {"hello", 3, "hel"},
        {"hello", 10, "hello"},
        {"hello", 0, ""},
        {"hello", -2, ""},
        {"\xD0\x9F\xD1\x80\xD0\xB8", 2, "\xD0\x9F\xD1\x80"},  // Cyrillic, 2 bytes each
        {"\xE4\xBD\xA0\xE5\xA5\xBD!", 1, "\xE4\xBD\xA0"},     // CJK, 3 bytes
        {"a\xF0\x9F\x98\x80"
         "b",
         2, "a\xF0\x9F\x98\x80"},      // emoji, 4 bytes
        {"\xE4\xBD", 1, "\xE4"},       // a cut-off sequence
        {"\xFF\xFEz", 2, "\xFF\xFE"},  // bytes that start nothing
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CQXUtils::GetUtf8String(c.text, c.count), c.cut) << c.text << " " << c.count;
    }
    // Seven bytes, three characters: one of 1 byte, one of 4 and one of 2.
    EXPECT_EQ(CQXUtils::GetUtf8Length("a\xF0\x9F\x98\x80\xD0\x9F"), 3);
}

TEST(Formats, NumbersInFullAndShortForm) {
    struct Case {
        double number;
        bool shortForm;
        const char* text;
    };
    // The full form rounds to a whole number (12.6 gives 13), but the short form truncates to one
    // decimal, so 999999 stays 999.9K and never shows as 1000K. A zero decimal is dropped, as in
    // 1K. B is the largest unit here, so larger numbers get thousands separators before it.
    const std::vector<Case> cases = {
        {0, false, "0"},          {999, false, "999"},
        {1000, false, "1,000"},   {1234567, false, "1,234,567"},
        {-1234, false, "-1,234"}, {12.6, false, "13"},
        {999, true, "999"},       {1000, true, "1K"},
        {1250, true, "1.2K"},     {999999, true, "999.9K"},
        {1500000, true, "1.5M"},  {2000000000, true, "2B"},
        {-2500, true, "-2.5K"},   {1234567890123, true, "1,234.5B"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CGameLogic::GetFormatNumberString(c.number, c.shortForm), c.text)
            << c.number << (c.shortForm ? " short" : " full");
    }
}

TEST(Formats, DurationsAndMoments) {
    struct Duration {
        double seconds;
        const char* text;
    };
    // Fractions of a second are dropped and negative durations show as zero. The day part appears
    // from 86400 on: 200000 is 2 days plus 27200 seconds, or 07:33:20. The cap of 9e15 seconds is
    // 104166666666 days and 57600 seconds, hence 16:00:00; without it 1e300 would not fit an
    // integer.
    for (const Duration d :
         {Duration{0, "00:00:00"}, Duration{59.9, "00:00:59"}, Duration{3661, "01:01:01"},
          Duration{86399, "23:59:59"}, Duration{86400, "1d 00:00:00"},
          Duration{200000, "2d 07:33:20"}, Duration{-5, "00:00:00"},
          Duration{1e300, "104166666666d 16:00:00"}}) {  // held at 9e15 seconds
        EXPECT_EQ(CGameLogic::getFormatTimeString(d.seconds), d.text) << d.seconds;
    }
    // 2024-02-29 13:45:30 UTC.
    EXPECT_EQ(CGameLogic::getFormatTimeYMDHMString(1709214330, "/"), "2024/02/29 13:45");
    // Moment 0 is formatted as the epoch, not as an unset value. The separator goes between the
    // date parts only; the time keeps its colon.
    EXPECT_EQ(CGameLogic::getFormatTimeYMDHMString(0, "-"), "1970-01-01 00:00");
}

}  // namespace
