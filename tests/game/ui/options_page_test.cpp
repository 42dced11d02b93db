// The player page: its profile, the function grid, the settings sub-page with its switches and
// their record, and the blacklist page.
#include "CProto.pb.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "game/AccountData.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/GameRecord.h"
#include "game/Gamelogic/GamelogicSession.h"
#include "game/Norvath/KZChat/KZChat.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Support.h"
#include "game/Util/Util.h"
#include "game/login/Login/LoginSteps.h"
#include "game/ui/options/OptionPage/OptionPage.h"
#include "qorex/CAccountData.h"
#include "qorex/CChatManager.h"
#include "qorex/CHeadIconCache.h"
#include "qorex/CKZChatSdkHandler.h"
#include "qorex/CQXUtils.h"
#include "script/Registry.h"
#include "tests/support/OptionsFixture.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace polis::test {
namespace {

// Drives the player page and the pages reached from it: a test sets account data, global flags or
// the game record, opens a page, presses widgets by tag path, then checks texts, textures,
// colours, sent packets or saved settings. The settings and blacklist fixtures further down derive
// from this one and reuse its helpers. Data is set before the page opens, because the page draws
// from it then; a later change shows after a refresh function is called. Some presses send a
// request and put up a waiting page, so WaitingConnnect_End stands for the answer before the next
// press.
class OptionPageTest : public OptionsFixture {
  protected:
    // A failed ASSERT leaves only this helper, not the test that called it, so the test carries on
    // with its next line even if the page did not open.
    void open() {
        OptionPage_OpenPage();
        ASSERT_TRUE(PageProbe::isOpen(kOptionPage));
    }
    // Gives null when the widget is not an ImageView. The callers use the result without a check,
    // so pass only tags that the layout tests list as ImageView.
    engine::ImageView* image(const char* page, std::initializer_list<int> tags) {
        return dynamic_cast<engine::ImageView*>(PageProbe::widget(page, tags));
    }
};

TEST_F(OptionPageTest, TheProfileShowsTheAccount) {
    qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    // Each value exercises a different display rule: a negative tile count is shown as 0, the
    // power gets thousands separators, and 12500 diamonds are shortened to 12.5K. All are set
    // before open().
    account->SetIntParam("OwnTiles", -4);
    account->SetInt64Param("Power", 1234567);
    account->SetIntParam("GodID", 3);
    AccountData_SetResNumByType(RES_DIAMOND, 12500);
    open();
    // Name and id are not set in this test; they must already stand in the account when it starts.
    EXPECT_EQ(PageProbe::text(kOptionPage, {250, 259}), "Lysander");
    EXPECT_EQ(PageProbe::text(kOptionPage, {250, 253}), "id: 1234567890123");
    EXPECT_EQ(PageProbe::text(kOptionPage, {250, 254}), "0");
    EXPECT_EQ(PageProbe::text(kOptionPage, {250, 267}), "1,234,567");
    EXPECT_EQ(PageProbe::text(kOptionPage, 513), "12.5K");
    EXPECT_EQ(PageProbe::text(kOptionPage, {250, 261}), "Tap to write your motto");
    EXPECT_EQ(PageProbe::widget(kOptionPage, {250, 155})->getColor(),
              (engine::Color3B{0x47, 0xBC, 0xFF}));
    // A changed amount reaches the open page by name.
    AccountData_SetResNumByType(RES_DIAMOND, 80);
    script::Registry::instance().call<void()>("OptionPage_RefreshDiamond");
    // Small amounts are written in full: 80 stays 80, while 12500 was shortened above.
    EXPECT_EQ(PageProbe::text(kOptionPage, 513), "80");
}

TEST_F(OptionPageTest, AnUnloadedPictureShowsTheSystemPortrait) {
    // The avatar names a web picture that has not been loaded. Neither the address nor the 17
    // after the bar may show up in the texture: the button has to fall back to a built-in portrait
    // from a sprite sheet.
    qorex::CAccountData::GetInstance()->SetStringParam("Avatar", "http://pic/me.png|17");
    open();
    auto* head = dynamic_cast<engine::Button*>(PageProbe::widget(kOptionPage, {250, 251}));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->getNormalTexture(), "ui_icon_head3.png");
    EXPECT_EQ(head->getNormalTextureResType(), engine::TextureResType::Plist);
}

TEST_F(OptionPageTest, TheGuestPointFollowsTheAccountKind) {
    // The flag is set before each open, and the page is closed and settled at the end of each
    // pass, so the second pass checks a newly drawn page and not the one left from the first.
    for (const bool guest : {true, false}) {
        g_isGuestAcc() = guest;
        open();
        EXPECT_EQ(PageProbe::visible(kOptionPage, {70, 1218}), guest);
        UI_ClosePageLayerByName(kOptionPage);
        settle();
    }
}

TEST_F(OptionPageTest, EveryEntryActsAndTheClosedOnesOnlyTip) {
    // These two openers are recorded by name, so that a press can be proved by the number of
    // calls.
    for (const char* name : {"UserOption_language_OpenPage", "UserOption_rank_OpenPage"})
        record(name);
    int flagPages = 0;
    // The flag page's opener takes an optional number, so it is defined by hand. A call without a
    // number adds 1 and a call with one adds 100; a total of exactly 1 therefore proves a single
    // call with no argument.
    script::Registry::instance().define<void(std::optional<int>)>(
        "UserOption_Flag_OpenPage", [&](std::optional<int> f) { flagPages += f ? 100 : 1; });
    // With a guest account the Account entry would send a different request, as the next test
    // shows.
    g_isGuestAcc() = false;
    qorex::CQXUtils::SetPlatform(qorex::Platform_IOS);
    // The bridge is a single shared instance, so its count is reset before the check for exactly
    // one FAQ.
    game::util::HelpshiftBridge::instance().reset();
    open();
    struct Case {
        int image;
        const char* label;
        std::function<bool()> acted;
    };
    // Each case pairs an image tag with its label and a check that runs after the press. The
    // checks capture by reference and so read the state at that moment. The blacklist entry stands
    // last because its page is the one closed after the loop.
    const std::vector<Case> cases = {
        {19, "Account", [&] { return sent(GET_ROLE_LIST_REQ).size() == 1; }},
        {15, "Help and support",
         [&] { return game::util::HelpshiftBridge::instance().faqShownCount() == 1; }},
        {13, "Language", [&] { return calls("UserOption_language_OpenPage") == 1; }},
        {9, "Flag", [&] { return flagPages == 1; }},
        {200, "Rankings", [&] { return calls("UserOption_rank_OpenPage") == 1; }},
        {11, "Notifications",
         [&] {
             // The notifications entry must do both: send its request and show the waiting page.
             // That page is removed by WaitingConnnect_End at the start of the next pass.
             return sent(GET_SETTING_REQ).size() == 1 && PageProbe::isOpen("UI/Waiting_connect");
         }},
        {17, "Settings", [&] { return PageProbe::isOpen(kOptionMusicPage); }},
        {2, "Blocked players", [&] { return PageProbe::isOpen(kBlacklistPage); }},
    };
    int count = 0;
    const OptionPageGridEntry* entries = OptionPage_GridEntries(&count);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The cases are not tied to the order of the grid table, so the entry is searched by image
        // tag to find the text tag that belongs to it.
        for (int i = 0; i < count; ++i) {
            if (entries[i].imageTag == c.image) {
                EXPECT_EQ(PageProbe::text(kOptionPage, {70, entries[i].textTag}), c.label);
            }
        }
        WaitingConnnect_End();  // the answer to the request before
        ASSERT_TRUE(PageProbe::press(kOptionPage, {70, c.image}));
        EXPECT_TRUE(c.acted());
        // An entry that can be used keeps the default colour, in contrast to the grey 0x55 of the
        // two closed ones below.
        EXPECT_EQ(PageProbe::widget(kOptionPage, {70, c.image})->getColor(), engine::Color3B{});
    }
    // The player leaves the last page it opened, back to the options.
    UI_ClosePageLayerByName(kBlacklistPage);
    PageProbe::run(0.5);
    // The closed entries are grey but must still take a press, since the press is what brings up
    // the tip.
    for (const int closed : {7, 5}) {
        SCOPED_TRACE(closed);
        EXPECT_EQ(PageProbe::widget(kOptionPage, {70, closed})->getColor(),
                  (engine::Color3B{0x55, 0x55, 0x55}));
        ASSERT_TRUE(PageProbe::press(kOptionPage, {70, closed}));
        EXPECT_EQ(PageProbe::text("UI/UI_Tips", {999, 111, 113}),
                  "The royal city is not open yet.");
    }
}

TEST_F(OptionPageTest, AGuestsAccountEntryAsksForTheBindingRewardInPlaceOfTheRoles) {
    // Each row names the request that must go out and the one that must not. The second row swaps
    // the two, so a page that ignored the flag would fail one of the passes.
    const struct {
        bool guest;
        int asked, notAsked;
    } cases[] = {{true, FB_LOGIN_SHOW_REWARD_REQ, GET_ROLE_LIST_REQ},
                 {false, GET_ROLE_LIST_REQ, FB_LOGIN_SHOW_REWARD_REQ}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.guest);
        // Sent packets add up over the passes. Without clearing them, the reward request of the
        // guest pass would still be there in the second pass, which expects none.
        harness.clearSentPackets();
        g_isGuestAcc() = c.guest;
        open();
        ASSERT_TRUE(PageProbe::press(kOptionPage, {70, 19}));
        EXPECT_EQ(sent(c.asked).size(), 1u);
        EXPECT_TRUE(sent(c.notAsked).empty());
        UI_ClosePageLayerByName(kOptionPage);
        settle();
    }
}

TEST_F(OptionPageTest, TheGridRedrawsBothFlags) {
    // The two flags get their pictures differently: the language code de is translated to picture
    // 2, while the Flag value 33 is used in the file name as it is.
    SetGameRecordConf("language", "de");
    SetGameRecordConf("Flag", "33");
    open();
    EXPECT_EQ(image(kOptionPage, {70, 13, 1})->getTextureFile(), "icon_flag_2.png");
    EXPECT_EQ(image(kOptionPage, {70, 9, 785})->getTextureFile(), "icon_flag_33.png");
    SetGameRecordConf("Flag", "61");
    // Redraws the grid on the page that is already open, so a new flag shows without closing and
    // reopening it.
    script::Registry::instance().call<void()>("OptionPage_InitSubFunctions");
    EXPECT_EQ(image(kOptionPage, {70, 9, 785})->getTextureFile(), "icon_flag_61.png");
}

TEST_F(OptionPageTest, TheSignatureAndCloseButtonsCloseThePage) {
    for (const std::vector<int>& path : {std::vector<int>{250, 831}, std::vector<int>{305, 30}}) {
        open();
        // The tag paths are written out for each press, and the first tag picks between them: 250
        // means the signature button, anything else the close button. Either press closes the
        // page, hence the open() in every pass.
        ASSERT_TRUE(path[0] == 250 ? PageProbe::press(kOptionPage, {250, 831})
                                   : PageProbe::press(kOptionPage, {305, 30}));
        EXPECT_FALSE(PageProbe::isOpen(kOptionPage));
        settle();
    }
}

TEST_F(OptionPageTest, BothBuyButtonsAskForTheDiamondShop) {
    open();
    ASSERT_TRUE(PageProbe::press(kOptionPage, 832));
    OptionPage_OpenMusicOption();
    WaitingConnnect_End();  // the answer to the request before
    ASSERT_TRUE(PageProbe::press(kOptionMusicPage, 832));
    // One request from each page. Nothing is cleared in between, so a button that sent nothing or
    // sent twice would change the total.
    EXPECT_EQ(sent(IAP_LIST_REQ).size(), 2u);
}

// ---- Settings ---------------------------------------------------------------------------------

class OptionSettingsTest : public OptionPageTest {
  protected:
    // The settings are put in place before the page opens, because the switches take their first
    // position from them. Music and VIP start on and sound starts off, which gives the tests both
    // states to compare; the expected values below all count from here.
    void SetUp() override {
        OptionPageTest::SetUp();
        Util_SetMusicEnable(true);
        Util_SetSoundEffectEnable(false);
        Util_SetVipDisplayEnable(true);
        OptionPage_OpenMusicOption();
        ASSERT_TRUE(PageProbe::isOpen(kOptionMusicPage));
    }
    // Reads the knob's horizontal position inside its switch, cut to a whole number. It stands for
    // the state of the switch; -1 means that no knob was found.
    int sliderFrame(int row, int switchNode) {
        engine::Node* knob = PageProbe::widget(kOptionMusicPage, {row, switchNode, 1});
        return knob ? static_cast<int>(knob->getPositionX()) : -1;
    }
};

TEST_F(OptionSettingsTest, TheSwitchesStartWhereTheSettingsStand) {
    EXPECT_EQ(PageProbe::text(kOptionMusicPage, 241), "Settings");
    EXPECT_EQ(PageProbe::text(kOptionMusicPage, {236, 240}), "Music");
    EXPECT_EQ(PageProbe::text(kOptionMusicPage, {2179, 2182}), "Sound");
    EXPECT_EQ(PageProbe::text(kOptionMusicPage, {429, 432}), "Show VIP badge");
    // On shows the knob at the right end, off at the left.
    EXPECT_GT(sliderFrame(236, 2172), sliderFrame(2179, 2183));
    // Two switches in the same state must have their knobs at the same place, even though they
    // belong to different rows.
    EXPECT_EQ(sliderFrame(236, 2172), sliderFrame(429, 433));
}

TEST_F(OptionSettingsTest, TheVipSwitchSendsTheHideBit) {
    struct Case {
        bool shownAfter;
        bool setFlag;
    };
    // The order matters, as the badge starts visible. The first press hides it and sends the bit
    // as set; the second shows it again and sends the bit as cleared. The flag is thus the
    // opposite of what the player sees.
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        ASSERT_TRUE(PageProbe::press(kOptionMusicPage, {429, 440}));
        EXPECT_EQ(Util_IsVipDisplayEnable(), c.shownAfter);
        protocol::SetUserMiscBitMask bit;
        ASSERT_TRUE(lastSent(SET_USER_MISC_BIT_REQ, bit));
        EXPECT_EQ(bit.setflag(), c.setFlag);
        EXPECT_EQ(bit.miscbit(), USER_MISC_BIT_HIDE_VIP);
    }
    // One packet for each press, sent at once and not held back until the page closes.
    EXPECT_EQ(sent(SET_USER_MISC_BIT_REQ).size(), 2u);
}

TEST_F(OptionSettingsTest, ClosingSavesTheSoundSwitchesOnly) {
    // Music goes from on to off. Sound starts off and is pressed twice, so it ends where it began
    // and must be saved as 0, not as the 1 it had in between.
    ASSERT_TRUE(PageProbe::press(kOptionMusicPage, {236, 16300}));   // music off
    ASSERT_TRUE(PageProbe::press(kOptionMusicPage, {2179, 16500}));  // effects on
    ASSERT_TRUE(PageProbe::press(kOptionMusicPage, {2179, 16500}));  // and off again
    EXPECT_FALSE(Util_IsMusicEnable());
    EXPECT_EQ(GetGameRecordConf("MusicEnable"), "");  // not before the close
    ASSERT_TRUE(PageProbe::press(kOptionMusicPage, {305, 30}));
    EXPECT_FALSE(PageProbe::isOpen(kOptionMusicPage));
    // Reloading replaces the record in memory, so the two reads below prove that the close wrote
    // the file and did not only change the values held in memory.
    ASSERT_TRUE(LoadGameRecord());  // what the file holds
    EXPECT_EQ(GetGameRecordConf("MusicEnable"), "0");
    EXPECT_EQ(GetGameRecordConf("SoundEffEnable"), "0");
    // The VIP switch was not touched, and closing the page must not send its bit.
    EXPECT_TRUE(sent(SET_USER_MISC_BIT_REQ).empty());
}

TEST_F(OptionSettingsTest, TheBackKeySavesToo) {
    ASSERT_TRUE(PageProbe::press(kOptionMusicPage, {2179, 16500}));
    // Acts out the back key without the page's own close button: the page is closed by name, then
    // the back key handler is told which page it was.
    UI_ClosePageLayerByName(kOptionMusicPage);
    Gamelogic_closePageByBackKey(kOptionMusicPage);
    ASSERT_TRUE(LoadGameRecord());
    // Music was left as SetUp put it, and one press turned sound from off to on. Both are written,
    // the unchanged one included.
    EXPECT_EQ(GetGameRecordConf("MusicEnable"), "1");
    EXPECT_EQ(GetGameRecordConf("SoundEffEnable"), "1");
}

// ---- Blacklist ----------------------------------------------------------------------------------

class BlacklistTest : public OptionPageTest {
  protected:
    // Builds one blacklist entry as JSON text. The parts are inserted without escaping, so a quote
    // or backslash in them would break the entry. The tests compare whole strings, so the order of
    // the fields and the fixed time matter as well.
    static std::string entry(const char* jid, const char* name, const char* icon) {
        return std::string(R"({"jid":")") + jid + R"(","name":")" + name + R"(","headIcon":")" +
               icon + R"(","time":"12:00"})";
    }
    // Reads the name out of each row from top to bottom. If the page or its list is missing, the
    // result is empty and there is no crash.
    std::vector<std::string> names() {
        std::vector<std::string> out;
        auto* list = dynamic_cast<engine::ListView*>(PageProbe::widget(kBlacklistPage, 108));
        for (int i = 0; list && i < static_cast<int>(list->getItems().size()); ++i)
            out.push_back(PageProbe::textOf(UI_GetNode(list->getItem(i), 111)));
        return out;
    }
};

TEST_F(BlacklistTest, AnEmptyListShowsOnlyTheNote) {
    OptionPage_OpenBlacklist();
    EXPECT_TRUE(PageProbe::visible(kBlacklistPage, 6333));
    EXPECT_EQ(PageProbe::text(kBlacklistPage, 6333), "You have not blocked anyone.");
    EXPECT_EQ(PageProbe::text(kBlacklistPage, 99), "Blocked players");
    // An empty result alone would also come from a missing list; the texts checked above show that
    // the page is really there.
    EXPECT_TRUE(names().empty());
}

TEST_F(BlacklistTest, TheNewestComesFirstAndARemoveRebuilds) {
    // The entries are stored oldest first and shown in reverse, so Cleon, the last one, becomes
    // row 0. The icon x is there to test the fallback picture.
    g_blacklist() = {entry("a@chat", "Ajax", "2"), entry("b@chat", "Brasidas", "x"),
                     entry("c@chat", "Cleon", "5")};
    // The chat service keeps the same entries on the device.
    qorex::CKZChatSdkHandler* chat = qorex::CKZChatSdkHandler::GetInstance();
    // The path has to be set before the first BlockUser, so that the entries are kept in a folder
    // of this test's own.
    chat->SetWritePath(harness.writablePath() + "/blacklist-test/");
    // The service gets the very strings the page's list holds, so that the entry handed over on
    // removal can be matched to the stored one.
    for (const std::string& e : g_blacklist()) chat->BlockUser(e);
    OptionPage_OpenBlacklist();
    EXPECT_FALSE(PageProbe::visible(kBlacklistPage, 6333));
    EXPECT_EQ(names(), (std::vector<std::string>{"Cleon", "Brasidas", "Ajax"}));
    auto* list = dynamic_cast<engine::ListView*>(PageProbe::widget(kBlacklistPage, 108));
    // Every row uses the same tags, so a widget is looked up inside its list item and not from the
    // page.
    auto head = [&](int row) {
        return dynamic_cast<engine::ImageView*>(UI_GetNode(list->getItem(row), 112))
            ->getTextureFile();
    };
    EXPECT_EQ(head(0), "ui_icon_head5.png");
    EXPECT_EQ(head(1), "ui_icon_head.png");  // not a number
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(list->getItem(2), 231)), "12:00");

    // The middle row: Brasidas is unblocked and the page rebuilt without him.
    auto* found = dynamic_cast<engine::Widget*>(UI_GetNode(list->getItem(1), 430));
    // Stops the test if row 1 has no remove button, before the pointer is pressed.
    ASSERT_NE(found, nullptr);
    PageProbe::press(found);  // the rebuild drops the row: the press holds it meanwhile
    // names() looks the list up again, so it reads the rebuilt rows and does not depend on the
    // list pointer taken before the press.
    EXPECT_EQ(names(), (std::vector<std::string>{"Cleon", "Ajax"}));
    EXPECT_EQ(g_blacklist().size(), 2u);
    // The chat service was handed the removed entry: the device keeps the other two.
    EXPECT_EQ(
        chat->LoadBlockedEntries(),
        (std::vector<std::string>{entry("a@chat", "Ajax", "2"), entry("c@chat", "Cleon", "5")}));
    EXPECT_EQ(PageProbe::openPages(enZorderUI).size(), 1u);  // the same page, not a second one
}

}  // namespace
}  // namespace polis::test
