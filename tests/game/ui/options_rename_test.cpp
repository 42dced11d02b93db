// The rename page (tutorial and normal mode, cleaning, price, the request and its acceptance) and
// the head icon page (choices, confirm rules, the picture fetch, the request and its answer).
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "engine/Button.h"
#include "engine/EditBox.h"
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "game/Cinematic/Cinematic_func_Begin/Cinematic_func_Begin.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/GameRecord.h"
#include "game/Gamelogic/Gamelogic.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/login/Login/LoginAnswers.h"
#include "game/login/Login/LoginSteps.h"
#include "game/reload.h"
#include "game/ui/options/OptionPage/OptionPage.h"
#include "game/ui/options/Rename/Rename.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CHeadIconCache.h"
#include "qorex/PlatformBridge.h"
#include "script/Registry.h"
#include "tests/support/OptionsFixture.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace polis::test {
namespace {

// Exercises the rename page and the head icon page by typing, tapping and injecting answers, and
// compares the result with account data, sent requests and widget states. The rename tests follow
// a name from the edit box through cleaning to the request and its acceptance. The icon tests
// build on the same fixture and add the player's own picture, whose state is spread over the
// head-icon cache, two global addresses and the saved avatar. Those have to agree before the page
// treats the picture as loaded, unchanged or ready to send.
class RenameTest : public OptionsFixture {
  protected:
    engine::EditBox* edit() {
        return dynamic_cast<engine::EditBox*>(PageProbe::widget(kRenamePage, 867));
    }
    // A missing widget reads as disabled, so a true result also proves that the page is open. Page
    // and tag are parameters because both pages have a confirm button.
    bool confirmEnabled(const char* page, int tag) {
        auto* b = dynamic_cast<engine::Widget*>(PageProbe::widget(page, tag));
        return b && b->isEnabled();
    }
    void randomName(const std::string& name) {
        protocol::RandNameAck ack;
        ack.set_randname(name);
        harness.injectPacket(GET_RAND_NAME_ACK, ack.SerializePartialAsString());
    }
};

// Spaces, tabs and line breaks go from both ends, while inside the name just tabs and breaks go.
// "\t Ly\tsan\rder \r\n" becomes "Lysander", but "Ly san" keeps its space.
TEST(RenameCleaning, BlanksAtTheEndsAndBreaksInsideGo) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {" Lysander\n", "Lysander"},
        {"\t Ly\tsan\rder \r\n", "Lysander"},
        {"Ly san", "Ly san"},  // a blank inside stays
        {" \n\t ", ""},
        {"", ""},
    };
    for (const auto& [typed, sent] : cases) EXPECT_EQ(Rename_CleanName(typed), sent) << typed;
}

// The bar itself is required: an address without one gives an empty string and not the whole
// input. With several bars the first one decides, so "a|b|c" gives "a".
TEST(RenameAvatar, TheAddressIsThePartBeforeTheFirstBar) {
    EXPECT_EQ(GetUrlFromAvatar("http://pic/me.png|17"), "http://pic/me.png");
    EXPECT_EQ(GetUrlFromAvatar("a|b|c"), "a");
    EXPECT_EQ(GetUrlFromAvatar("http://pic/me.png"), "");
    EXPECT_EQ(GetUrlFromAvatar(""), "");
}

// In this mode the close widgets are hidden and confirm stays off until a name arrives. The drawn
// name counts as input, unlike the prompt text shown before it.
TEST_F(RenameTest, TutorialModeDrawsANameAtEveryOpeningAndCannotClose) {
    ASSERT_TRUE(Rename_OpenPage(true));
    EXPECT_EQ(sent(GET_RAND_NAME_REQ).size(), 1u);
    EXPECT_EQ(edit()->getText(), "Tap to type");
    EXPECT_FALSE(PageProbe::visible(kRenamePage, 4439));
    EXPECT_FALSE(PageProbe::visible(kRenamePage, 339));
    EXPECT_FALSE(confirmEnabled(kRenamePage, 16));
    ASSERT_TRUE(Rename_OpenPage(true));  // already open: asks again
    EXPECT_EQ(sent(GET_RAND_NAME_REQ).size(), 2u);
    protocol::SingleInt32 ask;
    ASSERT_TRUE(lastSent(GET_RAND_NAME_REQ, ask));
    // The second opening sent this request, and it carries id 0.
    EXPECT_EQ(ask.id(), 0);
    randomName("Kallias");
    EXPECT_EQ(edit()->getText(), "Kallias");
    EXPECT_EQ(Rename_GetInputName(), "Kallias");
    EXPECT_TRUE(confirmEnabled(kRenamePage, 16));
}

// The current name is shown at opening but is not taken as input, so confirm starts disabled. It
// is enabled by a name that, once cleaned, is neither empty nor the current one.
TEST_F(RenameTest, ConfirmWaitsForANewNameAndSendsItCleaned) {
    ASSERT_TRUE(Rename_OpenPage(false));
    EXPECT_EQ(edit()->getText(), "Lysander");
    EXPECT_TRUE(PageProbe::visible(kRenamePage, 4439));
    EXPECT_EQ(PageProbe::text(kRenamePage, 11),
              "Names are 3 to 16 characters long.\nLetters, digits and spaces only.\nEvery name is "
              "unique.");
    EXPECT_FALSE(confirmEnabled(kRenamePage, 16));
    EXPECT_EQ(PageProbe::whyNotPressable(PageProbe::widget(kRenamePage, 16)), "it is disabled");
    EXPECT_TRUE(sent(RENAME_REQ).empty());  // the name shown is no input

    // The comparison uses the cleaned text: " Lysander\n" becomes the current name and two blanks
    // become nothing, so neither enables the button.
    for (const char* same : {"Lysander", " Lysander\n", "  "}) {
        edit()->typeText(same);
        EXPECT_FALSE(confirmEnabled(kRenamePage, 16)) << same;
    }
    edit()->typeText(" Lysander\tthe Bold\n");
    ASSERT_TRUE(confirmEnabled(kRenamePage, 16));
    ASSERT_TRUE(PageProbe::press(kRenamePage, 16));
    protocol::RenameReqInfo rename;
    ASSERT_TRUE(lastSent(RENAME_REQ, rename));
    // The tab is removed and not turned into a space, so the two words it separated run together.
    EXPECT_EQ(rename.newname(), "Lysanderthe Bold");
    EXPECT_TRUE(PageProbe::isOpen("UI/Waiting_connect"));
    EXPECT_EQ(Cinematic_func_Begin_GetInputNameCache(), "Lysanderthe Bold");
}

TEST_F(RenameTest, AnAcceptedRenameNamesThePlayerAndClosesThePage) {
    OptionPage_OpenPage();
    ASSERT_TRUE(Rename_OpenPage(false));
    edit()->typeText("Brasidas");
    ASSERT_TRUE(PageProbe::press(kRenamePage, 16));
    // The acknowledgement names the request and a result code but carries no name. The page must
    // therefore still know the name it sent when the answer comes.
    protocol::CommonAckInfo ack;
    ack.set_api(RENAME_REQ);
    ack.set_code(0);
    harness.injectPacket(COMMON_ACK, ack.SerializePartialAsString());
    EXPECT_EQ(qorex::CAccountData::GetInstance()->GetStringParam("Name"), "Brasidas");
    EXPECT_FALSE(PageProbe::isOpen(kRenamePage));
    // The player page was opened beforehand and is still open, so this shows that the acceptance
    // redraws it as well as storing the name.
    EXPECT_EQ(PageProbe::text(kOptionPage, 259), "Brasidas");
}

// A rename is free while the misc bit is clear, or when a rename item is owned. With the bit set
// and no item, the button swaps its label for the price.
TEST_F(RenameTest, ThePriceRule) {
    struct Case {
        bool bitSet;
        int itemsOwned;
        const char* label;  // "" when the price shows
        const char* price;
    };
    const std::vector<Case> cases = {
        {false, 0, "OK", ""}, {true, 1, "OK", ""}, {true, 0, "", "40"},  // the shop row's price
    };
    qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    for (const Case& c : cases) {
        // The one is 64 bits wide before the shift, so the mask is right for bit positions that an
        // int could not hold.
        account->SetInt64Param("UserMisc", c.bitSet ? int64_t{1} << USER_MISC_BIT_NAME : 0);
        account->UpdateProItemData(kRenameItemId, c.itemsOwned);
        ASSERT_TRUE(Rename_OpenPage(false));
        // Tests the first character of the price text: an empty string starts with its terminator,
        // so the free cases give false.
        const bool paid = *c.price != 0;
        EXPECT_EQ(PageProbe::visible(kRenamePage, {16, 23}), !paid);
        EXPECT_EQ(PageProbe::visible(kRenamePage, {16, 731}), paid);
        EXPECT_EQ(PageProbe::visible(kRenamePage, {16, 730}), paid);
        if (paid) {
            EXPECT_EQ(PageProbe::text(kRenamePage, {16, 730}), c.price);
        } else {
            EXPECT_EQ(PageProbe::text(kRenamePage, {16, 23}), c.label);
        }
        // Each case closes the page and lets it settle, so the next one is drawn from its own
        // account values.
        Rename_ClosePage();
        settle();
    }
}

TEST_F(RenameTest, AMiscChangeRedrawsBothPrices) {
    ASSERT_TRUE(Rename_OpenPage(false));
    // Both pages are open together, so a single misc packet has to reach the two of them.
    Rename_OpenChgIconPage();
    EXPECT_FALSE(PageProbe::visible(kRenamePage, {16, 730}));
    EXPECT_FALSE(PageProbe::visible(kChgHeadIconPage, {648, 733}));
    protocol::UserMisc misc;
    // One bit governs the rename price and the other the portrait price; setting both in one value
    // changes the two pages at once.
    misc.set_misc((int64_t{1} << USER_MISC_BIT_NAME) | (int64_t{1} << USER_MISC_BIT_SET_ICON));
    harness.injectPacket(SYNC_USER_MISC, misc.SerializePartialAsString());
    EXPECT_EQ(PageProbe::text(kRenamePage, {16, 730}), "40");
    EXPECT_TRUE(PageProbe::visible(kChgHeadIconPage, {648, 733}));
    EXPECT_EQ(PageProbe::text(kChgHeadIconPage, {648, 733}), "200");
    // A shop table that lacks the portrait card's row (the fault shown) and prices the rename
    // card apart: the rename shows its row's price, the portrait its fallback.
    ASSERT_TRUE(qorex::CDataManager::GetInstance()->LoadDataText(
        DataFileShop, "Key\tINT_ShopPrice\nrename_card\t45\n", qorex::enDateKeyType_strKey,
        "shop without the portrait card"));
    // The misc goes to 0 and back, which makes the second packet a real change again and has both
    // prices worked out from the replaced table.
    misc.set_misc(0);
    harness.injectPacket(SYNC_USER_MISC, misc.SerializePartialAsString());
    misc.set_misc((int64_t{1} << USER_MISC_BIT_NAME) | (int64_t{1} << USER_MISC_BIT_SET_ICON));
    harness.injectPacket(SYNC_USER_MISC, misc.SerializePartialAsString());
    EXPECT_EQ(PageProbe::text(kRenamePage, {16, 730}), "45");
    EXPECT_EQ(PageProbe::text(kChgHeadIconPage, {648, 733}), "200");
}

// ---- Head icon --------------------------------------------------------------------------------

class HeadIconTest : public RenameTest {
  protected:
    // The button of portrait n (1 to 8) and its mark.
    engine::Node* cell(int portrait) {
        auto* list = dynamic_cast<engine::ListView*>(PageProbe::widget(kChgHeadIconPage, 114));
        // Four portraits share a row and the tags inside it start at 1. Portrait 6 gives (6 - 1) /
        // 4 = row 1 and (6 - 1) % 4 + 1 = tag 2; portrait 4 is still in row 0, with tag 4.
        engine::Widget* row = list ? list->getItem((portrait - 1) / 4) : nullptr;
        return row ? UI_GetNode(row, (portrait - 1) % 4 + 1) : nullptr;
    }
    void choose(int portrait) {
        auto* b = dynamic_cast<engine::Widget*>(UI_GetNode(cell(portrait), 128));
        ASSERT_NE(b, nullptr);
        PageProbe::press(b);
    }
    // Collects the marked portraits and does not stop at the first, so two marks at once would
    // show up as a wrong list.
    std::vector<int> marks() {
        std::vector<int> out;
        for (int p = 1; p <= kPortraitCount; ++p)
            if (UI_GetNode(cell(p), 127)->isVisible()) out.push_back(p);
        return out;
    }
    bool confirm() { return confirmEnabled(kChgHeadIconPage, 648); }
    // The player's own picture, loaded into the head-icon cache.
    void ownPictureLoaded(const std::string& url) {
        qorex::CHeadIconCache* cache = qorex::CHeadIconCache::GetInstance();
        cache->SetWriteablePath(harness.writablePath());
        g_FBiconurl() = url;
        // The address followed by a bar and the stamp is the form the saved avatar has, so the two
        // can be compared directly. The stamp 99 also ends the cached file's name.
        g_FBiconurlWithTS() = url + "|99";
        cache->AsyncLoadHeadIcon(kMe, url, std::to_string(kMe) + "_99");
        // Completion is reported by file name, so it must repeat the name given to the load just
        // before.
        cache->CompleteDownload(std::to_string(kMe) + "_99");
    }
    std::string sentAvatar() {
        protocol::SetIconMsg m;
        // The text "(none)" keeps a request that was never sent apart from one sent with an empty
        // avatar.
        return lastSent(SET_USER_ICON_REQ, m) ? m.avatar() : "(none)";
    }
};

// Portrait 3 is the one in use, so it is marked at opening and confirm is off. Choosing 7 enables
// it and going back to 3 disables it again: the rule compares with the saved choice and not with
// the last tap.
TEST_F(HeadIconTest, APortraitInUseNeedsAnotherChoice) {
    Rename_OpenChgIconPage();
    EXPECT_EQ(PageProbe::text(kChgHeadIconPage, {647, 649}), "Change portrait");
    auto* list = dynamic_cast<engine::ListView*>(PageProbe::widget(kChgHeadIconPage, 114));
    EXPECT_EQ(list->getItems().size(), 2u);
    EXPECT_EQ(dynamic_cast<engine::ImageView*>(UI_GetNode(cell(6), 126))->getTextureFile(),
              "ui_icon_head6.png");
    EXPECT_EQ(marks(), std::vector<int>{3});
    EXPECT_FALSE(confirm());
    choose(7);
    EXPECT_EQ(marks(), std::vector<int>{7});
    EXPECT_TRUE(confirm());
    choose(3);
    EXPECT_EQ(marks(), std::vector<int>{3});
    EXPECT_FALSE(confirm());
    choose(5);
    ASSERT_TRUE(PageProbe::press(kChgHeadIconPage, 648));
    // A portrait is sent with the avatar "0||", which stands for no own picture, and with its
    // number in the icon field.
    EXPECT_EQ(sentAvatar(), "0||");
    protocol::SetIconMsg m;
    ASSERT_TRUE(lastSent(SET_USER_ICON_REQ, m));
    EXPECT_EQ(m.icon(), 5);
}

// The finished download redraws the open page. That must keep the player's pending choice of 7 and
// not fall back to the saved portrait 3.
TEST_F(HeadIconTest, AFinishedDownloadKeepsAChosenPortraitsConfirm) {
    Rename_OpenChgIconPage();
    choose(7);
    ASSERT_TRUE(confirm());
    ownPictureLoaded("https://pic/me.png");  // the own picture arrives meanwhile
    EXPECT_EQ(marks(), std::vector<int>{7});
    EXPECT_TRUE(confirm());
}

TEST_F(HeadIconTest, WithTheOwnPictureInUseAnyPortraitIsAChange) {
    // The saved avatar equals the stamped address that the next call sets, which makes the own
    // picture the one in use.
    qorex::CAccountData::GetInstance()->SetStringParam("Avatar", "http://pic/me.png|99");
    ownPictureLoaded("http://pic/me.png");
    Rename_OpenChgIconPage();
    EXPECT_TRUE(marks().empty());
    EXPECT_TRUE(PageProbe::visible(kChgHeadIconPage, {647, 4470}));
    EXPECT_FALSE(confirm());  // the same picture as saved
    auto* own = dynamic_cast<engine::ImageView*>(PageProbe::widget(kChgHeadIconPage, {647, 261}));
    EXPECT_EQ(own->getTextureFile(), harness.writablePath() + "/" + std::to_string(kMe) + "_99");
    // The saved icon number is 3 too, yet choosing portrait 3 is a change here, because the avatar
    // and not the icon decides what is in use.
    choose(3);
    EXPECT_TRUE(confirm());
    EXPECT_FALSE(PageProbe::visible(kChgHeadIconPage, {647, 4470}));
}

// No matching avatar is saved, so the loaded picture counts as a change. It is sent as the source,
// the address and the stamp, joined by bars.
TEST_F(HeadIconTest, ANewerOwnPictureIsSentWithItsStamp) {
    ownPictureLoaded("http://pic/new.png");
    Rename_OpenChgIconPage();
    ASSERT_TRUE(PageProbe::press(kChgHeadIconPage, {647, 4480}));
    EXPECT_EQ(marks(), std::vector<int>{});
    EXPECT_TRUE(PageProbe::visible(kChgHeadIconPage, {647, 4470}));
    EXPECT_TRUE(confirm());
    ASSERT_TRUE(PageProbe::press(kChgHeadIconPage, 648));
    EXPECT_EQ(sentAvatar(), "facebook|http://pic/new.png|99");
}

TEST_F(HeadIconTest, AfterALoginTheSavedOwnPictureIsNoChange) {
    protocol::UserInfo info;
    info.set_id(kMe);
    info.set_icon(3);
    info.set_avatar("facebook|http://pic/me.png|99");
    // The login drops the leading "facebook|" and keeps the rest in two forms, with and without
    // the stamp. The page later compares the stamped form with the saved avatar.
    SetUsetInfo(info);
    EXPECT_EQ(g_FBiconurl(), "http://pic/me.png");
    EXPECT_EQ(g_FBiconurlWithTS(), "http://pic/me.png|99");
    qorex::CHeadIconCache* cache = qorex::CHeadIconCache::GetInstance();
    cache->SetWriteablePath(harness.writablePath());
    cache->AsyncLoadHeadIcon(kMe, "http://pic/me.png", std::to_string(kMe) + "_99");
    cache->CompleteDownload(std::to_string(kMe) + "_99");
    Rename_OpenChgIconPage();
    EXPECT_TRUE(PageProbe::visible(kChgHeadIconPage, {647, 4470}));
    EXPECT_FALSE(confirm());
}

TEST_F(HeadIconTest, AnOwnPictureWithoutItsStampCannotBeSent) {
    ownPictureLoaded("http://pic/new.png");
    // Just the stamped address is cleared. The picture stays loaded, so it can still be chosen
    // while confirm remains off.
    g_FBiconurlWithTS().clear();
    Rename_OpenChgIconPage();
    ASSERT_TRUE(PageProbe::press(kChgHeadIconPage, {647, 4480}));
    EXPECT_TRUE(PageProbe::visible(kChgHeadIconPage, {647, 4470}));
    EXPECT_FALSE(confirm());  // it would go out as "0||" and clear the picture
}

// The tap itself succeeds, but without a loaded picture the choice and its mark stay on portrait
// 3.
TEST_F(HeadIconTest, AnUnloadedOwnPictureCannotBeChosen) {
    Rename_OpenChgIconPage();
    ASSERT_TRUE(PageProbe::press(kChgHeadIconPage, {647, 4480}));
    EXPECT_FALSE(PageProbe::visible(kChgHeadIconPage, {647, 4470}));
    EXPECT_EQ(marks(), std::vector<int>{3});
}

TEST_F(HeadIconTest, TheFetchAsksTheDeviceOnceOrOffersTheBinding) {
    SetGameRecordConf("accounttype", "facebook");
    Rename_OpenChgIconPage();
    EXPECT_TRUE(PageProbe::visible(kChgHeadIconPage, {647, 131}));
    // No Facebook login: the bind box, whose OK closes the page and asks for the reward.
    ASSERT_TRUE(PageProbe::press(kChgHeadIconPage, {647, 131}));
    ASSERT_TRUE(PageProbe::isOpen(kMessageBoxPage));
    settle();
    ASSERT_TRUE(PageProbe::tap(kMessageBoxPage, {1486, 1487}));
    EXPECT_FALSE(PageProbe::isOpen(kChgHeadIconPage));
    EXPECT_EQ(sent(FB_LOGIN_SHOW_REWARD_REQ).size(), 1u);

    g_fbUserID() = "fb-42";
    Rename_OpenChgIconPage();
    // Forgets the commands sent so far, so the count below covers the two taps on the fetch
    // button.
    harness.device().Clear();
    ASSERT_TRUE(PageProbe::press(kChgHeadIconPage, {647, 131}));
    ASSERT_TRUE(PageProbe::press(kChgHeadIconPage, {647, 131}));  // pending: nothing
    EXPECT_TRUE(g_UrlOntheWay());
    EXPECT_TRUE(PageProbe::visible(kChgHeadIconPage, 10086));
    ASSERT_EQ(harness.device().Commands().size(), 1u);
    EXPECT_NE(harness.device().Commands()[0].find("fbPictureApi"), std::string::npos);
    // The picture arrives: the guard is down, the picture shown.
    record("MainMenuBar_UpdateHeadIcon");
    // The finished load lowers the pending flag and hides the waiting widget, but it does not
    // select the picture.
    ownPictureLoaded("http://pic/new.png");
    EXPECT_FALSE(g_UrlOntheWay());
    EXPECT_FALSE(PageProbe::visible(kChgHeadIconPage, 10086));
    EXPECT_FALSE(confirm());  // the portrait is still the choice

    // A download that fails ends the wait too: the fetch asks the device again.
    ASSERT_TRUE(PageProbe::press(kChgHeadIconPage, {647, 131}));
    ASSERT_TRUE(g_UrlOntheWay());
    qorex::CHeadIconCache* cache = qorex::CHeadIconCache::GetInstance();
    // Uses a file name other than the one already loaded, so that this is a download which can
    // still fail.
    cache->AsyncLoadHeadIcon(kMe, "http://pic/other.png", std::to_string(kMe) + "_100");
    cache->FailDownload(std::to_string(kMe) + "_100");
    EXPECT_FALSE(g_UrlOntheWay());
    EXPECT_FALSE(PageProbe::visible(kChgHeadIconPage, 10086));
    harness.device().Clear();
    ASSERT_TRUE(PageProbe::press(kChgHeadIconPage, {647, 131}));
    EXPECT_EQ(harness.device().Commands().size(), 1u);

    // A logout's reload leaves no request on its way.
    game::reload_script_files();
    EXPECT_FALSE(g_UrlOntheWay());
}

// An answer of three parts stores the last two when the source is "facebook" and clears the avatar
// otherwise. An answer of two parts that does not start with "0" leaves it alone. The icon number
// is taken over in all four cases.
TEST_F(HeadIconTest, TheAnswerStoresTheAvatarByItsParts) {
    struct Case {
        const char* sent;
        const char* stored;
    };
    const std::vector<Case> cases = {
        {"0||", ""},
        {"facebook|http://pic/a.png|1700", "http://pic/a.png|1700"},
        {"other|http://pic/a.png|1700", ""},
        {"x|y", "kept|1"},  // two parts, not "0": unchanged
    };
    qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        // Starts each case from a known value, so that an avatar left alone can be told from one
        // that was cleared.
        account->SetStringParam("Avatar", "kept|1");
        OptionPage_OpenPage();
        Rename_OpenChgIconPage();
        protocol::SetIconMsg ack;
        ack.set_icon(6);
        ack.set_avatar(c.sent);
        harness.injectPacket(SET_USER_ICON_ACK, ack.SerializePartialAsString());
        EXPECT_EQ(account->GetStringParam("Avatar"), c.stored);
        EXPECT_EQ(account->GetIntParam("Icon"), 6);
        EXPECT_FALSE(PageProbe::isOpen(kChgHeadIconPage));
        auto* head = dynamic_cast<engine::Button*>(PageProbe::widget(kOptionPage, {250, 251}));
        // Portrait 6 shows even in the case that stores an address, since no case loads the
        // picture itself.
        EXPECT_EQ(head->getNormalTexture(), "ui_icon_head6.png");
        UI_ClosePageLayerByName(kOptionPage);
        settle();
    }
    // The address set by the second case is still there: the later answers, including the one that
    // clears the avatar, do not erase it.
    EXPECT_EQ(g_FBiconurl(), "http://pic/a.png");
}

}  // namespace
}  // namespace polis::test
