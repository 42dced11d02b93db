// The player options against the development server over loopback sockets: a rename from the
// player page, a random name, a new portrait, the rankings' tabs, the push settings, and a
// language change that logs out and logs in again in the new language.
#include "CProto.pb.h"
#include "devserver/Server.h"
#include "devserver/World.h"
#include "engine/Button.h"
#include "engine/EditBox.h"
#include "engine/ScrollView.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/GameRecord.h"
#include "game/Gamelogic/GamelogicSession.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/gamestate/logostate.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/ui/options/OptionPage/OptionPage.h"
#include "game/ui/options/Rename/Rename.h"
#include "game/ui/options/UserOption_language/UserOption_language.h"
#include "game/ui/options/UserOption_rank.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/Host.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"
#include "tests/support/SourceDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include <string>

namespace polis::test {
namespace {

constexpr int kBarHead = 68;  // the player's head in the bar's top panel

class OptionsEndToEnd : public ::testing::Test {
  protected:
    // A start of the seeded player 1001's device, into the city.
    void SetUp() override {
        ASSERT_TRUE(e2e.started());
        qorex::Host::instance().start();
        e2e.client().runFrames(2);
        ASSERT_TRUE(e2e.enterFromSplash());
        ASSERT_TRUE(reach(qorex::enGameState_MainCity));
        ASSERT_TRUE(e2e.runUntil([] { return !UI_HasPageLayer("UI/Waiting_connect"); }, 600));
        // The bar's head opens the player page.
        ASSERT_TRUE(PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_TopPanel, kBarHead}));
        ASSERT_TRUE(PageProbe::isOpen(kOptionPage));
    }
    bool reach(int target) {
        return e2e.runUntil([&] { return currentGameState() == target; }, 3000);
    }
    bool waited() {
        return e2e.runUntil([] { return !UI_HasPageLayer("UI/Waiting_connect"); }, 600);
    }
    // A value of the seeded player's record, read on the server's thread.
    nlohmann::json serverPlayer(const char* key) {
        nlohmann::json value;
        e2e.server().run([&] {
            if (const nlohmann::json* p = e2e.server().world().player(1001))
                value = p->value(key, nlohmann::json());
        });
        return value;
    }

    EndToEnd e2e;
};

TEST_F(OptionsEndToEnd, ARenameFromThePlayerPageAndARandomName) {
    ASSERT_TRUE(PageProbe::press(kOptionPage, {250, 830}));
    ASSERT_TRUE(PageProbe::isOpen(kRenamePage));
    auto* edit = dynamic_cast<engine::EditBox*>(PageProbe::widget(kRenamePage, 867));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->getText(), "Lysander");
    edit->typeText("  Perikles\n");
    ASSERT_TRUE(PageProbe::press(kRenamePage, 16));
    ASSERT_TRUE(e2e.runUntil([] { return !PageProbe::isOpen(kRenamePage); }, 600));
    EXPECT_EQ(qorex::CAccountData::GetInstance()->GetStringParam("Name"), "Perikles");
    EXPECT_EQ(PageProbe::text(kOptionPage, {250, 259}), "Perikles");
    EXPECT_EQ(serverPlayer("Name"), "Perikles");
    // The server marks the name as changed once: the next rename shows its price.
    ASSERT_TRUE(e2e.runUntil(
        [] { return qorex::CAccountData::GetInstance()->GetInt64Param("UserMisc") != 0; }, 300));

    // Again from the player page: the rename now shows its price, and the page's random
    // button asks the server for a name, which fills the edit box.
    ASSERT_TRUE(PageProbe::press(kOptionPage, {EUIUserOption_Profile, EUIUserOption_Rename}));
    ASSERT_TRUE(PageProbe::isOpen(kRenamePage));
    EXPECT_TRUE(PageProbe::visible(kRenamePage, {EUIRename_Confirm, EUIRename_Price}));
    ASSERT_TRUE(PageProbe::press(kRenamePage, EUIRename_Random));
    ASSERT_TRUE(waited());
    edit = dynamic_cast<engine::EditBox*>(PageProbe::widget(kRenamePage, EUIRename_Edit));
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(e2e.runUntil([&] { return edit->getText() == "Aristides"; }, 300));
    ASSERT_TRUE(PageProbe::press(kRenamePage, EUIRename_Close));
    EXPECT_FALSE(PageProbe::isOpen(kRenamePage));

    // A later login knows the name and that it was changed once. The session ends by the
    // layer's logout: a guest's pages offer no plain logout (the account centre's signs the
    // platform account out too).
    Gamelogic_Logout();
    ASSERT_TRUE(reach(qorex::enGameState_Logo));
    ASSERT_TRUE(reach(qorex::enGameState_MainCity));
    const qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    EXPECT_EQ(account->GetStringParam("Name"), "Perikles");
    ASSERT_TRUE(e2e.runUntil([&] { return account->GetInt64Param("UserMisc") != 0; }, 300));
}

// After the first change a rename costs its item or its shop price: refused without the
// diamonds (the client shows the not-enough-diamonds box and nothing changes), paid with them.
TEST_F(OptionsEndToEnd, ALaterRenameIsPaidAndRefusedWithoutTheDiamonds) {
    const auto setDiamonds = [&](int diamonds) {
        e2e.server().run([&] {
            nlohmann::json& p = *e2e.server().world().player(1001);
            p["UserMisc"] = int64_t{1} << USER_MISC_BIT_NAME;
            p["resources"]["6"] = diamonds;
        });
    };
    const auto rename = [&](const char* name) {
        if (PageProbe::isOpen(kMessageBoxPage)) {
            ASSERT_TRUE(PageProbe::dismissBox());
        }
        if (!PageProbe::isOpen(kRenamePage)) {
            ASSERT_TRUE(
                PageProbe::press(kOptionPage, {EUIUserOption_Profile, EUIUserOption_Rename}));
        }
        auto* edit = dynamic_cast<engine::EditBox*>(PageProbe::widget(kRenamePage, 867));
        ASSERT_NE(edit, nullptr);
        edit->typeText(std::string(name) + "\n");
        ASSERT_TRUE(PageProbe::press(kRenamePage, 16));
    };
    setDiamonds(30);
    const int boxes = MessageBox_GetMessagesLen();
    rename("Perikles");
    ASSERT_TRUE(e2e.runUntil([&] { return MessageBox_GetMessagesLen() > boxes; }, 600));
    EXPECT_EQ(MessageBox_GetRecord(MessageBox_GetMessagesLen())->rightStr,
              GetGameTextChar("LC_COMMON_Get"));
    EXPECT_TRUE(PageProbe::isOpen(kRenamePage));
    EXPECT_EQ(serverPlayer("Name"), "Lysander");
    EXPECT_EQ(serverPlayer("resources")["6"], 30);
    UI_ClosePageLayerByName(kRenamePage);

    setDiamonds(100);
    rename("Perikles");
    ASSERT_TRUE(e2e.runUntil([] { return !PageProbe::isOpen(kRenamePage); }, 600));
    EXPECT_EQ(serverPlayer("Name"), "Perikles");
    EXPECT_EQ(serverPlayer("resources")["6"], 60);  // the shop price of the rename card
}

// The server keeps the rules the rename page states: a name they forbid is refused with the
// page's own hint of the broken rule, and the player keeps the name.
TEST_F(OptionsEndToEnd, ANameTheRenameRulesForbidIsRefusedWithThePagesHint) {
    const struct {
        std::string name;
        const char* hint;
    } cases[] = {
        {"ab", "LC_HINT_rename_hint_1"},
        {"<<!!>>", "LC_HINT_rename_hint_2"},
        {std::string(34, 'k'), "LC_HINT_rename_hint_1"},
        {"Kleon!", "LC_HINT_rename_hint_2"},
        // Characters that draw nothing, and letters that pose as Latin ones.
        {"Thal\u200Bia", "LC_HINT_rename_hint_2"},
        {"Thal\u3164ia", "LC_HINT_rename_hint_2"},
        {"Thalia\uE000", "LC_HINT_rename_hint_2"},
        {"Th\u0430lia", "LC_HINT_rename_hint_2"},  // a Cyrillic a among Latin letters
        {"\uFF34halia", "LC_HINT_rename_hint_2"},  // a full-width T
        // Other scripts' look-alikes among Latin letters: Cherokee, Armenian, the small capitals
        // and the IPA's alpha.
        {"\u13A2halia", "LC_HINT_rename_hint_2"},
        {"T\u0570alia", "LC_HINT_rename_hint_2"},
        {"T\u029Calia", "LC_HINT_rename_hint_2"},
        {"Th\u0251lia", "LC_HINT_rename_hint_2"},
        // Combining marks: none to begin with or alone, at most two on a letter.
        {"\u0301Thalia", "LC_HINT_rename_hint_2"},
        {"\u0301\u0301\u0301", "LC_HINT_rename_hint_2"},
        {"Tha\u0301\u0302\u0303lia", "LC_HINT_rename_hint_2"},
        // Names that read as another player's: capitals, I for l, Cyrillic look-alikes.
        {"THALIA", "LC_HINT_rename_taken"},
        {"ThaIia", "LC_HINT_rename_taken"},
        {"\u0422\u04BB\u0430\u04CF\u0456\u0430", "LC_HINT_rename_taken"},        // all Cyrillic
        {"\u13A2\u13BB\u13AA\u13DE\u13A5\u13AA", "LC_HINT_rename_taken"},        // all Cherokee
        {"Tha\u0323lia", "LC_HINT_rename_taken"},                                // a dot below
        {"T\u0331h\u0331a\u0331l\u0331i\u0331a\u0331", "LC_HINT_rename_taken"},  // macrons below
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!PageProbe::isOpen(kRenamePage)) {
            ASSERT_TRUE(
                PageProbe::press(kOptionPage, {EUIUserOption_Profile, EUIUserOption_Rename}));
        }
        auto* edit = dynamic_cast<engine::EditBox*>(PageProbe::widget(kRenamePage, 867));
        ASSERT_NE(edit, nullptr);
        edit->typeText(c.name + "\n");
        const int boxes = MessageBox_GetMessagesLen();
        ASSERT_TRUE(PageProbe::press(kRenamePage, 16));
        ASSERT_TRUE(e2e.runUntil([&] { return MessageBox_GetMessagesLen() > boxes; }, 600));
        EXPECT_EQ(MessageBox_GetRecord(MessageBox_GetMessagesLen())->info, GetGameTextChar(c.hint));
        EXPECT_TRUE(PageProbe::isOpen(kRenamePage));
        EXPECT_EQ(serverPlayer("Name"), "Lysander");
        ASSERT_TRUE(PageProbe::dismissBox());
    }
}

// An alliance's value is the sum of its members': past what the list's 32 bits hold it shows
// as the largest value, never wrapped to a negative one.
TEST_F(OptionsEndToEnd, AnAlliancesRankingValuePastThirtyTwoBitsDoesNotWrap) {
    e2e.server().run(
        [&] { (*e2e.server().world().player(1001))["Power"] = int64_t{3'000'000'000}; });
    ASSERT_TRUE(PageProbe::press(kOptionPage, {70, 200}));
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kUserOptionRankPage); }, 600));
    ASSERT_TRUE(PageProbe::press(kUserOptionRankPage, 636));  // the alliances
    ASSERT_TRUE(waited());
    EXPECT_EQ(PageProbe::text(kUserOptionRankPage, {92, 98}), "Hoplites");
    EXPECT_EQ(PageProbe::text(kUserOptionRankPage, {92, 99}), "2,147,483,647");
}

TEST_F(OptionsEndToEnd, AnotherPortraitIsStoredAndShown) {
    ASSERT_TRUE(PageProbe::press(kOptionPage, {250, 251}));
    ASSERT_TRUE(PageProbe::isOpen(kChgHeadIconPage));
    auto* list = dynamic_cast<engine::ListView*>(PageProbe::widget(kChgHeadIconPage, 114));
    ASSERT_NE(list, nullptr);
    auto* portrait5 =
        dynamic_cast<engine::Widget*>(UI_GetNode(UI_GetNode(list->getItem(1), 1), 128));
    ASSERT_NE(portrait5, nullptr);
    EXPECT_TRUE(PageProbe::press(portrait5));
    ASSERT_TRUE(PageProbe::press(kChgHeadIconPage, 648));
    ASSERT_TRUE(e2e.runUntil([] { return !PageProbe::isOpen(kChgHeadIconPage); }, 600));
    EXPECT_EQ(qorex::CAccountData::GetInstance()->GetIntParam("Icon"), 5);
    auto* head = dynamic_cast<engine::Button*>(PageProbe::widget(kOptionPage, {250, 251}));
    EXPECT_EQ(head->getNormalTexture(), "ui_icon_head5.png");
    EXPECT_EQ(serverPlayer("Icon"), 5);
    EXPECT_EQ(serverPlayer("Avatar"), "0||");
    // The server marks the head as changed once: the page opened again shows the next's price.
    ASSERT_TRUE(e2e.runUntil(
        [] { return qorex::CAccountData::GetInstance()->GetInt64Param("UserMisc") != 0; }, 300));
    ASSERT_TRUE(PageProbe::press(kOptionPage, {250, 251}));
    ASSERT_TRUE(PageProbe::isOpen(kChgHeadIconPage));
    EXPECT_TRUE(
        PageProbe::visible(kChgHeadIconPage, {EUIChgHeadIcon_Confirm, EUIChgHeadIcon_Price}));
    EXPECT_EQ(PageProbe::text(kChgHeadIconPage, {EUIChgHeadIcon_Confirm, EUIChgHeadIcon_Price}),
              "200");
}

TEST_F(OptionsEndToEnd, TheRankingsTabsFetchEachListOnce) {
    ASSERT_TRUE(PageProbe::press(kOptionPage, {70, 200}));
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kUserOptionRankPage); }, 600));
    EXPECT_EQ(PageProbe::text(kUserOptionRankPage, {92, 98}), "(HOP)Lysander");
    EXPECT_EQ(PageProbe::text(kUserOptionRankPage, {92, 99}), "12,500");
    ASSERT_TRUE(PageProbe::press(kUserOptionRankPage, {265, 274}));
    ASSERT_TRUE(waited());
    ASSERT_TRUE(PageProbe::press(kUserOptionRankPage, {265, 273}));
    ASSERT_TRUE(PageProbe::press(kUserOptionRankPage, 636));  // the alliances
    ASSERT_TRUE(waited());
    EXPECT_EQ(PageProbe::text(kUserOptionRankPage, {92, 98}), "Hoplites");
    e2e.runFrames(10);
    EXPECT_EQ(e2e.server().receivedCount(DETAIL_RANKLIST_REQ), 3);
    ASSERT_TRUE(PageProbe::press(kUserOptionRankPage, {EUIRank_TopBar, EUIRank_Back}));
    EXPECT_FALSE(PageProbe::isOpen(kUserOptionRankPage));
    EXPECT_TRUE(PageProbe::visible(kOptionPage, 250));
}

TEST_F(OptionsEndToEnd, PushSettingsComeAndGoBackChanged) {
    ASSERT_TRUE(PageProbe::press(kOptionPage, {70, 11}));
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kUserOptionPushPage); }, 600));
    ASSERT_TRUE(PageProbe::press(kUserOptionPushPage, {3, 2}));
    ASSERT_TRUE(PageProbe::press(kUserOptionPushPage, {305, 30}));
    ASSERT_TRUE(e2e.runUntil([&] { return e2e.server().receivedCount(SETTING_REQ) == 1; }, 300));
    e2e.runFrames(5);
    EXPECT_EQ(serverPlayer("settings")[2].value("Value", false), true);
}

TEST_F(OptionsEndToEnd, ALanguageChangeLogsOutAndLogsInAgainInIt) {
    // The page offers only languages whose texts ship: here French ships, in this test's folder.
    const std::string texts = e2e.client().writablePath() + "/text";
    std::filesystem::create_directories(texts);
    const std::string english = polis::test::sourceDir() + "/assets/text/text_en.bin";
    std::filesystem::copy_file(english, texts + "/text_en.bin");
    std::filesystem::copy_file(english, texts + "/text_fr.bin");
    qorex::CDataManager::GetInstance()->SetTextPath(texts);
    ASSERT_TRUE(PageProbe::press(kOptionPage, {70, 13}));
    ASSERT_TRUE(PageProbe::isOpen(kUserOptionLanguagePage));
    ASSERT_TRUE(PageProbe::press(kUserOptionLanguagePage, {1, 4}));  // the language loaded
    EXPECT_FALSE(PageProbe::isOpen(kMessageBoxPage));
    ASSERT_TRUE(PageProbe::press(kUserOptionLanguagePage, {3, 4}));
    ASSERT_TRUE(PageProbe::isOpen(kMessageBoxPage));
    PageProbe::run(0.5);
    ASSERT_TRUE(PageProbe::pressBox(PageProbe::BoxButton::Right));
    ASSERT_TRUE(reach(qorex::enGameState_Logo));
    EXPECT_EQ(GetGameRecordConf("language"), "fr");
    // The record holds the guest now: the client logs in again by itself, in French.
    ASSERT_TRUE(reach(qorex::enGameState_MainCity));
    EXPECT_EQ(e2e.server().receivedCount(LOGIN_REQ), 2);
    EXPECT_EQ(qorex::CGameLogic::GetInstance()->GetDefaultLanguage(), "fr");
    EXPECT_EQ(userOption_Language_GetLanguage(), "fr");
    ASSERT_TRUE(
        e2e.runUntil([&] { return e2e.server().receivedCount(SET_USER_LANG_REQ) >= 3; }, 600));
    EXPECT_EQ(serverPlayer("Lang"), 3);
}

}  // namespace
}  // namespace polis::test
