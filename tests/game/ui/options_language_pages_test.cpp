// The language, national-flag and push settings pages.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/enumdata.h"
#include "game/GameRecord.h"
#include "game/Gamelogic/GamelogicSession.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/options/OptionPage/OptionPage.h"
#include "game/ui/options/UserOption_language/UserOption_language.h"
#include "game/ui/options/UserOption_language/UserOption_language_State.h"
#include "game/union/union_change_information.h"
#include "qorex/CGameLogic.h"
#include "script/Registry.h"
#include "tests/support/OptionsFixture.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace polis::test {
namespace {

using Settings = std::vector<std::pair<int, bool>>;

// Works the settings pages through their widgets, then checks what went to the server, what the
// game record holds and what the page shows. The three pages commit at different moments: a
// language only after its message box is confirmed, a flag at the tap itself, and push switches
// when the page closes, all in one report. Stored values are read back after LoadGameRecord, so a
// value kept only in memory would not pass. The language tests start with German both loaded and
// stored.
class LanguagePageTest : public OptionsFixture {
  protected:
    // The loaded language and the stored code are set before the page opens, since the page marks
    // its row as it is drawn. If the page does not open, the fatal assertion in SetUp keeps the
    // test body from running.
    void SetUp() override {
        OptionsFixture::SetUp();
        qorex::CGameLogic::GetInstance()->SetDefaultLanguage("de");
        SetGameRecordConf("language", "de");
        UserOption_language_OpenPage();
        ASSERT_TRUE(PageProbe::isOpen(kUserOptionLanguagePage));
    }
    // A row's number is also its widget tag, and its child 3 is the mark. Collecting all marked
    // rows, not just the first, also catches a second mark left behind.
    std::vector<int> marked() {
        std::vector<int> rows;
        for (int row = 1; row <= kUserOptionLanguageCount; ++row)
            if (PageProbe::visible(kUserOptionLanguagePage, {row, 3})) rows.push_back(row);
        return rows;
    }
};

TEST_F(LanguagePageTest, TheRowsShowTheirFlagsAndTheLanguageInUse) {
    EXPECT_EQ(PageProbe::text(kUserOptionLanguagePage, 154), "Language");
    auto* flag =
        dynamic_cast<engine::ImageView*>(PageProbe::widget(kUserOptionLanguagePage, {16, 1}));
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->getTextureFile(), "icon_flag_16.png");
    EXPECT_EQ(marked(), std::vector<int>{2});
}

TEST_F(LanguagePageTest, OnlyLanguagesWhoseTextsShipAreOffered) {
    // The fixture ships English, German and Thai.
    for (int row = 1; row <= kUserOptionLanguageCount; ++row)
        EXPECT_EQ(PageProbe::visible(kUserOptionLanguagePage, row),
                  row == 1 || row == 2 || row == 16)
            << row;
    EXPECT_TRUE(UserOption_language_TextTableShips("en"));
    EXPECT_FALSE(UserOption_language_TextTableShips("fr"));
    // A code that carries a path is refused, even though its last part names the English table.
    EXPECT_FALSE(UserOption_language_TextTableShips("../options/text_en"));
    // A hidden row cannot be pressed; a tap where it would be does nothing.
    EXPECT_EQ(PageProbe::whyNotPressable(PageProbe::widget(kUserOptionLanguagePage, {3, 4}))
                  .rfind("it is hidden", 0),
              0u);
    PageProbe::tap(kUserOptionLanguagePage, {3, 4});
    EXPECT_FALSE(PageProbe::isOpen(kMessageBoxPage));
}

TEST_F(LanguagePageTest, TheLoadedLanguageShowsNoBoxAndCancelChangesNothing) {
    ASSERT_TRUE(PageProbe::press(kUserOptionLanguagePage, {2, 4}));
    EXPECT_FALSE(PageProbe::isOpen(kMessageBoxPage));
    ASSERT_TRUE(PageProbe::press(kUserOptionLanguagePage, {16, 4}));
    ASSERT_TRUE(PageProbe::isOpen(kMessageBoxPage));
    settle();
    ASSERT_TRUE(PageProbe::tap(kMessageBoxPage, {1486, 1489}));  // Cancel
    EXPECT_TRUE(sent(SET_USER_LANG_REQ).empty());
    EXPECT_EQ(GetGameRecordConf("language"), "de");
    EXPECT_EQ(marked(), std::vector<int>{2});  // the marks stay as drawn
}

// One row number leads to two values: the server gets the number, 16, while the record and the
// global get the code, "thai". The player is then logged out of chat once and the game heads for
// the loading state.
TEST_F(LanguagePageTest, ConfirmSendsTheRowStoresTheCodeAndLogsOut) {
    record("Chat_Helper_DoLogOut");
    ASSERT_TRUE(PageProbe::press(kUserOptionLanguagePage, {16, 4}));
    settle();
    ASSERT_TRUE(PageProbe::tap(kMessageBoxPage, {1486, 1487}));  // OK
    protocol::SetUserLangReq lang;
    ASSERT_TRUE(lastSent(SET_USER_LANG_REQ, lang));
    EXPECT_EQ(lang.lang(), 16);
    EXPECT_EQ(g_UserOption_language_Lang, "thai");
    ASSERT_TRUE(LoadGameRecord());
    EXPECT_EQ(GetGameRecordConf("language"), "thai");
    EXPECT_EQ(calls("Chat_Helper_DoLogOut"), 1);
    EXPECT_EQ(qorex::CGameLogic::GetInstance()->GetNextStateType(), enGameState_Loading);
}

// ---- Flags -------------------------------------------------------------------------------------

class FlagPageTest : public OptionsFixture {
  protected:
    // Null when the page is closed or the widget is not a list; the helpers below then find no
    // cells.
    engine::ListView* list() {
        return dynamic_cast<engine::ListView*>(PageProbe::widget(kUserOptionFlagPage, 575));
    }
    // The flags of the shown cells in order, and the marked ones.
    std::vector<int> shown(std::vector<int>* marks = nullptr) {
        std::vector<int> flags;
        engine::ListView* rows = list();
        for (int r = 0; rows && r < static_cast<int>(rows->getItems().size()); ++r) {
            for (int c = 1; c <= 4; ++c) {
                engine::Node* cell = UI_GetNode(rows->getItem(r), c);
                // The last row can have spare cells. They exist but are hidden, so they must not
                // be counted as flags.
                if (!cell || !cell->isVisible()) continue;
                // The flag's number is kept on the cell's button, child 4; the mark is child 3.
                const int flag = UI_GetNode(cell, 4)->getUserInt();
                flags.push_back(flag);
                // Marks are added to whatever the caller's vector already holds, so a second call
                // with the same vector keeps the earlier ones.
                if (marks && UI_GetNode(cell, 3)->isVisible()) marks->push_back(flag);
            }
        }
        return flags;
    }
    // Finds the button by its flag number alone, whether or not its cell is visible, and gives
    // null when no cell carries the number.
    engine::Widget* cellButton(int flag) {
        engine::ListView* rows = list();
        for (int r = 0; rows && r < static_cast<int>(rows->getItems().size()); ++r)
            for (int c = 1; c <= 4; ++c)
                if (auto* b = dynamic_cast<engine::Widget*>(
                        UI_GetNode(UI_GetNode(rows->getItem(r), c), 4));
                    b && b->getUserInt() == flag)
                    return b;
        return nullptr;
    }
    // The assertion ends only this helper, not the calling test, so the checks after a missing
    // flag still run. The cell is scrolled into view because most rows may lie outside the list's
    // visible part.
    void tapFlag(int flag) {
        engine::Widget* found = cellButton(flag);
        ASSERT_NE(found, nullptr);
        PageProbe::scrollIntoView(found);
        PageProbe::press(found);
    }
};

// The numbers 2 to 93 would make 92 flags; without 10 there are 91. At four to a row that is 22
// full rows and one of three, so the fourth cell of row index 22 is hidden. Opening the page again
// must refill the list, not append another 23 rows.
TEST_F(FlagPageTest, NinetyOneFlagsInTwentyThreeRows) {
    SetGameRecordConf("Flag", "47");
    UserOption_Flag_OpenPage();
    EXPECT_EQ(PageProbe::text(kUserOptionFlagPage, 154), "Flag");
    std::vector<int> marks;
    const std::vector<int> flags = shown(&marks);
    EXPECT_EQ(list()->getItems().size(), 23u);
    EXPECT_EQ(flags, UserOption_Flag_OfferedFlags());
    ASSERT_EQ(flags.size(), 91u);
    EXPECT_EQ(flags.front(), 2);
    EXPECT_EQ(flags.back(), 93);
    EXPECT_EQ(std::count(flags.begin(), flags.end(), 10), 0);
    EXPECT_EQ(marks, std::vector<int>{47});
    EXPECT_FALSE(UI_GetNode(list()->getItem(22), 4)->isVisible());
    auto* image = dynamic_cast<engine::ImageView*>(UI_GetNode(cellButton(47)->getParent(), 1));
    EXPECT_EQ(image->getTextureFile(), "icon_flag_47.png");
    UserOption_Flag_OpenPage(30);  // opened again while open, for the alliance's flag
    EXPECT_EQ(list()->getItems().size(), 23u);
    EXPECT_EQ(shown(&marks), UserOption_Flag_OfferedFlags());
}

TEST_F(FlagPageTest, TheOwnFlagIsSentStoredAndShownOnThePlayerPage) {
    record("maincity_SetNationFlagInMainCity");
    SetGameRecordConf("Flag", "47");
    OptionPage_OpenPage();
    UserOption_Flag_OpenPage();
    tapFlag(47);  // the marked flag: nothing
    EXPECT_TRUE(PageProbe::isOpen(kUserOptionFlagPage));
    EXPECT_TRUE(sent(SET_USER_NATIONAL_FLAG_REQ).empty());
    tapFlag(12);
    EXPECT_FALSE(PageProbe::isOpen(kUserOptionFlagPage));
    protocol::SingleInt32 flag;
    ASSERT_TRUE(lastSent(SET_USER_NATIONAL_FLAG_REQ, flag));
    EXPECT_EQ(flag.id(), 12);
    ASSERT_TRUE(LoadGameRecord());
    EXPECT_EQ(GetGameRecordConf("Flag"), "12");
    // The player page was opened before the flag page and is not opened again, so the choice
    // itself has to update its picture.
    auto* grid = dynamic_cast<engine::ImageView*>(PageProbe::widget(kOptionPage, {70, 9, 785}));
    EXPECT_EQ(grid->getTextureFile(), "icon_flag_12.png");
}

// Opened with a flag number, the page marks that number, 30, and not the player's stored 47. Flag
// 47 is therefore a real choice here, where the player's own page would ignore it. It goes to
// g_curFlag and the two alliance refreshers, and the stored flag stays as it was.
TEST_F(FlagPageTest, TheAllianceFlagOnlyGoesBackToTheAlliancePage) {
    record("union_change_information_RefreshLang");
    record("union_change_information_RefreshCost");
    SetGameRecordConf("Flag", "47");
    UserOption_Flag_OpenPage(30);
    std::vector<int> marks;
    shown(&marks);
    EXPECT_EQ(marks, std::vector<int>{30});
    tapFlag(47);
    EXPECT_EQ(g_curFlag(), 47);
    EXPECT_EQ(calls("union_change_information_RefreshLang"), 1);
    EXPECT_EQ(calls("union_change_information_RefreshCost"), 1);
    EXPECT_TRUE(sent(SET_USER_NATIONAL_FLAG_REQ).empty());
    EXPECT_EQ(GetGameRecordConf("Flag"), "47");
    EXPECT_FALSE(PageProbe::isOpen(kUserOptionFlagPage));
}

// ---- Push settings ------------------------------------------------------------------------------

class PushPageTest : public OptionsFixture {
  protected:
    // Delivers the server's answer directly, so a test can have the page opened without pressing
    // the push entry first.
    void answer(const Settings& settings) {
        protocol::SettingInfo info;
        for (const auto& [key, value] : settings) {
            protocol::SettingNode* node = info.add_nodes();
            node->set_key(key);
            node->set_value(value);
        }
        harness.injectPacket(GET_SETTING_ACK, info.SerializePartialAsString());
    }
    // Gives the settings of the last report in the order sent, or an empty list when none was
    // sent. The order matters, since the caller compares whole vectors.
    Settings reported() {
        Settings out;
        protocol::SettingInfo info;
        if (lastSent(SETTING_REQ, info))
            for (const auto& n : info.nodes()) out.emplace_back(n.key(), n.value());
        return out;
    }
};

TEST_F(PushPageTest, ThePushEntryAsksAndTheAnswerOpensThePage) {
    OptionPage_EventPush();
    EXPECT_TRUE(PageProbe::isOpen("UI/Waiting_connect"));
    EXPECT_EQ(sent(GET_SETTING_REQ).size(), 1u);
    answer({{1, true}, {2, false}});
    EXPECT_FALSE(PageProbe::isOpen("UI/Waiting_connect"));
    ASSERT_TRUE(PageProbe::isOpen(kUserOptionPushPage));
    EXPECT_EQ(PageProbe::text(kUserOptionPushPage, {2, 240}), "Marches and attacks");
    auto* icon = dynamic_cast<engine::ImageView*>(PageProbe::widget(kUserOptionPushPage, {1, 239}));
    EXPECT_EQ(icon->getTextureFile(), "ui_push_type_1.png");
    // Only the panels of the server's settings show; each switch's knob stands under its button.
    for (int panel = 1; panel <= 8; ++panel)
        EXPECT_EQ(PageProbe::visible(kUserOptionPushPage, panel), panel <= 2) << panel;
    engine::Node* knob = PageProbe::widget(kUserOptionPushPage, {1, 1, 1});
    engine::Node* button = PageProbe::widget(kUserOptionPushPage, {1, 2});
    ASSERT_TRUE(knob && button);
    // The knob and the button have different parents, so their places are compared in world
    // coordinates.
    const engine::Rect at = button->getWorldBoundingBox();
    EXPECT_TRUE(at.containsPoint(knob->getWorldPosition()));
}

TEST_F(PushPageTest, ClosingWithoutATapSendsNothing) {
    answer({{1, true}, {2, false}});
    ASSERT_TRUE(PageProbe::press(kUserOptionPushPage, {305, 30}));
    EXPECT_FALSE(PageProbe::isOpen(kUserOptionPushPage));
    EXPECT_TRUE(sent(SETTING_REQ).empty());
}

// Only key 1 starts on. Tap 2 turns a second switch on; taps 1, 1 bring the first back to where it
// was and must still produce a report; taps 1, 3, 8 turn the first off and two others on. Each
// report holds all nine keys, the untouched ones too.
TEST_F(PushPageTest, TapsAreReportedWholeEvenWhenTheyCancelOut) {
    // Nine settings: the page has panels for eight, the ninth is kept and sent back as it came.
    Settings received;
    for (int key = 1; key <= 9; ++key) received.emplace_back(key, key == 1);
    struct Case {
        std::vector<int> taps;
        std::vector<int> nowOn;
    };
    const std::vector<Case> cases = {
        {{2}, {1, 2}},
        {{1, 1}, {1}},
        {{1, 3, 8}, {3, 8}},
    };
    for (const Case& c : cases) {
        // Without this, a case that sent nothing would read the report of the case before it.
        harness.clearSentPackets();
        answer(received);
        for (const int tap : c.taps) ASSERT_TRUE(PageProbe::press(kUserOptionPushPage, {tap, 2}));
        // The back key closes the page first; the close then reports.
        UI_ClosePageLayerByName(kUserOptionPushPage);
        Gamelogic_closePageByBackKey(kUserOptionPushPage);
        Settings expected;
        for (int key = 1; key <= 9; ++key)
            expected.emplace_back(key, std::count(c.nowOn.begin(), c.nowOn.end(), key) > 0);
        EXPECT_EQ(reported(), expected);
        settle();
    }
}

}  // namespace
}  // namespace polis::test
