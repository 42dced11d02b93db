// Localised texts: lookup, placeholders, shortening by language and "how long ago".
#include "game/GameRecord.h"
#include "game/Util/Util.h"
#include "game/ui/options/UserOption_language/UserOption_language.h"
#include "tests/support/Harness.h"

#include "qorex/CDataManager.h"
#include "qorex/CQXUtils.h"

#include <gtest/gtest.h>

namespace {

// Checks the text helpers against the English text table, which is loaded before each test and
// cleared after it. Lookup and placeholder filling work on plain strings, while shortening depends
// on a language: one passed in, or the one in use by the client. That one is the choice stored in
// the game record, or the device's language when none is stored.
class UtilTexts : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a table that fails to load
        // does not show up as a row of wrong texts.
        ASSERT_TRUE(polis::test::loadShippedTable(qorex::kDataFileText, "text_en.bin",
                                                  qorex::enDataKeyType_text));
    }
    void TearDown() override {
        qorex::CDataManager::GetInstance()->ClearDataFile(qorex::kDataFileText);
    }

    polis::test::Harness harness;
};

TEST_F(UtilTexts, MissingKeyGivesTheEmptyText) {
    EXPECT_EQ(GetGameTextChar("LC_COMMON_NationTitle"), "Kingdom[p1]");
    EXPECT_EQ(GetGameTextChar("LC_NO_SUCH_KEY"), "");
}

TEST_F(UtilTexts, ReplaceFillsEveryOccurrenceLiterally) {
    const std::string twice = "[p1] and [p1], not [p2]";
    // Values go in as plain text: "$1", "\1" and "%" have no special meaning, and a value of
    // "[p1]" is not filled again. Whole doubles lose their point, so 3.0 gives "3".
    const struct {
        TextValue value;
        const char* out;
    } cases[] = {
        {"x", "x and x, not [p2]"},
        {"100%", "100% and 100%, not [p2]"},
        {"$1 $0 \\1", "$1 $0 \\1 and $1 $0 \\1, not [p2]"},
        {"[p1]", "[p1] and [p1], not [p2]"},
        {"(a)[b]{c}", "(a)[b]{c} and (a)[b]{c}, not [p2]"},
        {3.0, "3 and 3, not [p2]"},
        {0.5, "0.5 and 0.5, not [p2]"},
        {int64_t{6553534466}, "6553534466 and 6553534466, not [p2]"},
        {"", " and , not [p2]"},
    };
    for (const auto& c : cases) EXPECT_EQ(GameTextStringReplace(twice, c.value, 1), c.out);
    // A number whose placeholder is not in the text changes nothing.
    EXPECT_EQ(GameTextStringReplace(twice, "y", 3), twice);
    EXPECT_EQ(GameTextStringReplace("no placeholder", "y", 1), "no placeholder");
}

TEST_F(UtilTexts, ReplaceTabWorksInOrder) {
    const std::string three = "[p1]-[p2]-[p3]";
    EXPECT_EQ(GameTextStringReplaceTab(three, {}), three);
    EXPECT_EQ(GameTextStringReplaceTab(three, {"a", 2, 3.5}), "a-2-3.5");
    // Each step works on the result of the one before: a value holding [p2] is filled next.
    EXPECT_EQ(GameTextStringReplaceTab(three, {"[p2]", "b"}), "b-b-[p3]");
}

TEST_F(UtilTexts, ServerNameAndTimeAgo) {
    EXPECT_EQ(Util_GetClientDisplayServerName(17), "Kingdom #17");
    const int64_t now = GetCurrServerTime();
    // Units are cut, not rounded: 3'599'000 ms is 59.98 minutes and gives 59. Anything under a
    // minute, or in the future as with -600'000, counts as 1 minute.
    const struct {
        int64_t agoMs;
        const char* out;
    } cases[] = {
        {30'000, "1 min ago"},    {-600'000, "1 min ago"},   {0, "1 min ago"},
        {119'999, "1 min ago"},   {3'599'000, "59 min ago"}, {3'600'000, "1 h ago"},
        {86'399'000, "23 h ago"}, {86'400'000, "1 d ago"},   {10 * 86'400'000LL, "10 d ago"},
    };
    // The 119'999 case needs the clock to stand still after now was read, as one more millisecond
    // would make 2 minutes.
    for (const auto& c : cases) EXPECT_EQ(Util_GetTimeAgoStr(now - c.agoMs), c.out) << c.agoMs;
}

TEST_F(UtilTexts, ShortensByCharactersOfTheLanguage) {
    // That makes 41 characters in 42 bytes, so even the limit of 40 cuts something off.
    const std::string text = "\xC3\xA9" + std::string(40, 'a');  // one two-byte character first
    const int mail = g_UserOption_language_ShortenUIType_MailInboxAndCombat;
    // The unknown code "xx" gets the same 25 as "en", and so does "ru" with the other kind.
    const struct {
        std::optional<std::string_view> language;
        std::optional<int> kind;
        size_t characters;
    } cases[] = {
        {"ru", mail, 18}, {"cn", mail, 18}, {"jp", mail, 20}, {"thai", mail, 40},
        {"en", mail, 25}, {"xx", mail, 25}, {"ru", 2, 25},
    };
    for (const auto& c : cases) {
        const std::string cut = ShortenStringByLanguage(text, c.language, c.kind);
        EXPECT_EQ(cut, text.substr(0, c.characters + 1)) << *c.language;  // +1: the é is 2 bytes
    }
    // Without a language or a kind there is no limit, and the text stays whole.
    EXPECT_EQ(ShortenStringByLanguage(text, std::nullopt, mail), text);
    EXPECT_EQ(ShortenStringByLanguage(text, "ru", std::nullopt), text);
    EXPECT_EQ(ShortenStringByLanguage("", "ru", mail), "");

    EXPECT_EQ(ShortenStringByClientLanguage(text, mail), text.substr(0, 26));  // "en"
    // The stored choice takes effect at once, and the next shortening follows it.
    SetGameRecordConf("language", "fa");
    EXPECT_EQ(userOption_Language_GetLanguage(), "fa");
    EXPECT_EQ(ShortenStringByClientLanguage(text, mail), text.substr(0, 41));  // 40 characters
}

TEST_F(UtilTexts, WithoutAChoiceTheDeviceLanguageIsInUse) {
    // Numbers outside the table, such as -1 and 1000, fall back to "en".
    const struct {
        int device;  // the device's language, counted from 0 in the client's table
        const char* code;
    } cases[] = {{0, "en"},  {3, "ru"},  {4, "cn"},  {13, "pls"}, {15, "thai"},
                 {18, "fa"}, {19, "en"}, {-1, "en"}, {1000, "en"}};
    for (const auto& c : cases) {
        qorex::CQXUtils::SetDeviceLanguage(c.device);
        EXPECT_EQ(userOption_Language_GetLanguage(), c.code) << c.device;
    }
    // The device stays on "ru" here, so "de" can only come from the stored choice.
    qorex::CQXUtils::SetDeviceLanguage(3);
    SetGameRecordConf("language", "de");
    EXPECT_EQ(userOption_Language_GetLanguage(), "de");
}

}  // namespace
