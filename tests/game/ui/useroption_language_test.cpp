// Languages and national flags: device defaults, the player's choices in the local record,
// flag pictures, shortening lengths and the font mode.
#include "game/ui/options/UserOption_language/UserOption_language.h"
#include "game/GameRecord.h"
#include "tests/support/Harness.h"

#include "qorex/CGameLogic.h"
#include "qorex/CQXUtils.h"

#include <gtest/gtest.h>

namespace {

// The chosen language lives in a global that outlasts a test, so it is emptied before each one.
// Otherwise a code set by one test would hide the device default or the record that the next one
// reads.
class UserOptionLanguage : public ::testing::Test {
  protected:
    void SetUp() override { g_UserOption_language_Lang.clear(); }
    polis::test::Harness harness;
};

// Device 0 and an unknown device both give "en", and only the flag tells them apart: 20 for device
// 0, 1 for the fallback. 18 is the last number with its own row, so 19, 40 and -1 fall back. The
// global is not cleared between cases, so a default kept there would fail the second case.
TEST_F(UserOptionLanguage, DeviceDefaultsGiveTheCodeAndTheFlag) {
    const struct {
        int device;
        const char* code;
        int flag;
    } cases[] = {{0, "en", 20},  {1, "de", 2},  {9, "po", 46}, {15, "thai", 16},
                 {18, "fa", 19}, {19, "en", 1}, {40, "en", 1}, {-1, "en", 1}};
    for (const auto& c : cases) {
        qorex::CQXUtils::SetDeviceLanguage(c.device);
        EXPECT_EQ(userOption_Language_GetLanguage(), c.code) << c.device;
        EXPECT_EQ(userOption_Language_GetUserSetFlag(), c.flag) << c.device;
    }
}

TEST_F(UserOptionLanguage, SettersWriteTheRecord) {
    qorex::CQXUtils::SetDeviceLanguage(0);
    userOption_Language_SetUserSetLanguageName("jp");
    EXPECT_EQ(GetGameRecordConf("language"), "jp");
    // With the global empty, "jp" can only come back from the record written above.
    g_UserOption_language_Lang.clear();  // as after a logout's reload
    EXPECT_EQ(userOption_Language_GetLanguage(), "jp");
    EXPECT_EQ(UserOption_language_GetCurrSelLanguageIndex(), 8);
    // A missing name leaves the earlier choice in place and does not reset it to the device's
    // language.
    userOption_Language_SetUserSetLanguageName(std::nullopt);
    EXPECT_EQ(userOption_Language_GetLanguage(), "jp");

    userOption_Language_SetUserSetFlat(57);
    EXPECT_EQ(GetGameRecordConf("Flag"), "57");
    EXPECT_EQ(userOption_Language_GetUserSetFlag(), 57);
    EXPECT_EQ(userOption_Language_GetCurFlagImage(), "icon_flag_57.png");
    // A flag that is no number reads as 0, not as the device default of 20, and flag 0 is drawn
    // with picture 1.
    SetGameRecordConf("Flag", "abc");
    EXPECT_EQ(userOption_Language_GetUserSetFlag(), 0);
    EXPECT_EQ(userOption_Language_GetCurFlagImage(), "icon_flag_1.png");
}

// Flags 1 to 93 have pictures of their own. 0, 94 and a missing flag fall back to picture 1.
TEST_F(UserOptionLanguage, FlagPicturesAndRows) {
    EXPECT_EQ(UserOption_language_GetFlagImageByFlag(0), "icon_flag_1.png");
    EXPECT_EQ(UserOption_language_GetFlagImageByFlag(94), "icon_flag_1.png");
    EXPECT_EQ(UserOption_language_GetFlagImageByFlag(93), "icon_flag_93.png");
    EXPECT_EQ(UserOption_language_GetFlagImageByFlag(std::nullopt), "icon_flag_1.png");
    // The value may be a flag number or a language code: "12" is taken as flag 12 and "de" becomes
    // flag 2. An unknown code and a number out of range (120) both end at picture 1.
    const struct {
        const char* value;
        const char* image;
    } byLanguage[] = {{"12", "icon_flag_12.png"},
                      {"de", "icon_flag_2.png"},
                      {"xx", "icon_flag_1.png"},
                      {"120", "icon_flag_1.png"}};
    for (const auto& c : byLanguage) {
        EXPECT_EQ(UserOption_language_GetFlagImageByLanguage(c.value), c.image) << c.value;
    }
    EXPECT_EQ(UserOption_language_GetFlagImageByLanguage(std::nullopt), "icon_flag_1.png");
    EXPECT_EQ(UserOption_language_GetLanguageIndex("7"), 7);
    EXPECT_EQ(UserOption_language_GetLanguageIndex("thai"), 16);
    EXPECT_EQ(UserOption_language_GetLanguageIndex(""), 1);
}

// The longer limit of 40 needs both the language and the mail type to match; if either differs, or
// the language is missing, the limit is 25.
TEST_F(UserOptionLanguage, ShorteningAndFullFont) {
    const int mail = g_UserOption_language_ShortenUIType_MailInboxAndCombat;
    EXPECT_EQ(UserOption_language_GetShortenNumByLanguageAndUIType("thai", mail), 40);
    EXPECT_EQ(UserOption_language_GetShortenNumByLanguageAndUIType("thai", 2), 25);
    EXPECT_EQ(UserOption_language_GetShortenNumByLanguageAndUIType("xx", mail), 25);
    EXPECT_EQ(UserOption_language_GetShortenNumByLanguageAndUIType(std::nullopt, mail), 25);
    const struct {
        std::optional<std::string_view> code;
        bool full;
    } fonts[] = {{"en", false}, {"jp", true}, {"xx", true}, {std::nullopt, true}};
    // The font mode sits on a shared object and stays as the last call left it, so each case sets
    // it before reading it.
    for (const auto& c : fonts) {
        UserOption_language_SetFontTTFByLanguage(c.code);
        EXPECT_EQ(qorex::CGameLogic::GetInstance()->IsUseFullFont(), c.full);
    }
}

}  // namespace
