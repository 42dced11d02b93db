// The page check's options area: the player page from the bar's head, each page of its function
// grid and the head icons; a player blocked from the chat in the blacklist; the alliances' rankings
// of a player in no alliance; the account centre of a guest (the bind page) and, once bound, its
// roles (a second one to switch to), the server page and the channel page its logout leads to; a
// bind to Google Plus; the own Facebook picture fetched and saved, and one still on its way; the
// portal's bulletin before the login, of each status.
#include "devserver/Server.h"
#include "devserver/World.h"
#include "engine/Button.h"
#include "engine/EditBox.h"
#include "engine/ImageView.h"
#include "engine/Lookup.h"
#include "engine/ScrollView.h"
#include "engine/Widget.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/Enum/const.h"
#include "game/GameRecord.h"
#include "game/Norvath/KZChat/KZChat.h"
#include "game/SceneMap/worldmap/worldmap.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/gamestate/downloadstate.h"
#include "game/gamestate/logostate.h"
#include "game/login/Login/AccountCentre.h"
#include "game/login/Login/LoginPlatform.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/ui/options/OptionPage/OptionPage.h"
#include "game/ui/options/Rename/Rename.h"
#include "game/ui/options/UserOption_language/UserOption_language.h"
#include "game/ui/options/UserOption_rank.h"
#include "game/union/union/union.h"
#include "qorex/CAccountData.h"
#include "qorex/CGameLogic.h"
#include "qorex/CHeadIconCache.h"
#include "qorex/CQXUtils.h"
#include "qorex/PlatformBridge.h"
#include "tests/support/ChatRoad.h"
#include "tests/support/PageCheck.h"
#include "tests/support/PageProbe.h"
#include "tests/support/PictureHost.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace polis::test::page_check_options {
namespace {

constexpr int kBarHead = 68;  // the player's head in the bar's top panel

// The entries of the player page's function grid, by their touch images.
constexpr int kGridAccount = 19;
constexpr int kGridSettings = 17;
constexpr int kGridLanguage = 13;
constexpr int kGridPush = 11;
constexpr int kGridFlag = 9;
constexpr int kGridBlock = 2;
constexpr int kGridRank = 200;

bool openPlayerPage(EndToEnd& e2e) {
    if (!PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_TopPanel, kBarHead})) return false;
    return e2e.runUntil([] { return PageProbe::isOpen(kOptionPage); }, 300);
}

// The rename page from the name's button, checked, then closed by its close button.
bool renamePageChecked(EndToEnd& e2e) {
    return PageProbe::press(kOptionPage, {EUIUserOption_Profile, EUIUserOption_Rename}) &&
           e2e.runUntil([] { return PageProbe::isOpen(kRenamePage); }, 300) &&
           PageSettleAndCheck(e2e) && PageProbe::press(kRenamePage, EUIRename_Close) &&
           e2e.runUntil([] { return !PageProbe::isOpen(kRenamePage); }, 300);
}

// A grid entry's page, checked, then closed by its own back button.
bool gridPage(EndToEnd& e2e, int entry, const char* page, std::initializer_list<int> back) {
    if (!PageProbe::press(kOptionPage, {EUIUserOption_Grid, entry})) return false;
    if (!e2e.runUntil([page] { return PageProbe::isOpen(page); }, 300)) return false;
    if (!PageSettleAndCheck(e2e)) return false;
    if (!PageProbe::press(page, back)) return false;
    return e2e.runUntil([page] { return !PageProbe::isOpen(page); }, 300);
}

void playerPageRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(openPlayerPage(e2e));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(gridPage(e2e, kGridSettings, kOptionMusicPage,
                            {EUIUserOption_TopBar, EUIUserOption_Close}));
    PAGE_ROAD_STEP(
        gridPage(e2e, kGridLanguage, kUserOptionLanguagePage, {EUIUserOptionLanguage_Back}));
    PAGE_ROAD_STEP(gridPage(e2e, kGridFlag, kUserOptionFlagPage, {EUIUserOptionLanguage_Back}));
    PAGE_ROAD_STEP(gridPage(e2e, kGridPush, kUserOptionPushPage,
                            {EUIUserOptionPush_TopBar, EUIUserOptionPush_Close}));
    PAGE_ROAD_STEP(
        gridPage(e2e, kGridBlock, kBlacklistPage, {EUIBlacklist_TopBar, EUIUserOption_Close}));
    PAGE_ROAD_STEP(PageProbe::press(kOptionPage, {EUIUserOption_Grid, kGridRank}));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kUserOptionRankPage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    constexpr int kRankTabs = 265;
    PagePressTabsAndCheck(e2e, kUserOptionRankPage, kRankTabs, {274, 273});
    // The alliances' rankings, the own alliance's entry below them.
    PAGE_ROAD_STEP(PageProbe::press(kUserOptionRankPage, EUIRank_Group));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PagePressTabsAndCheck(e2e, kUserOptionRankPage, kRankTabs, {274});
    PAGE_ROAD_STEP(PageProbe::press(kUserOptionRankPage, {EUIRank_TopBar, EUIRank_Back}));
    PAGE_ROAD_STEP(PageSettle(e2e));
    // The name's button opens the rename page, closed by its close button.
    PAGE_ROAD_STEP(renamePageChecked(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kOptionPage, {EUIUserOption_Profile, EUIUserOption_Head}));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kChgHeadIconPage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// The seeded player out of his alliance.
void noAlliance(devserver::Server& s) {
    s.run([&] { (*s.world().player(kSeededPlayer))["AllianceID"] = 0; });
}

// The alliances' rankings of a player in no alliance: the own panel tells him so and offers the
// alliance list, which its button opens.
void noAllianceRankRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(openPlayerPage(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kOptionPage, {EUIUserOption_Grid, kGridRank}));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kUserOptionRankPage); }, 300));
    PAGE_ROAD_STEP(PageSettle(e2e));
    // The own panel's jump moves the list to the player's row.
    PAGE_ROAD_STEP(PageProbe::press(kUserOptionRankPage, {EUIRank_Own, EUIRankOwn_Jump}));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kUserOptionRankPage, EUIRank_Group));
    PAGE_ROAD_STEP(e2e.runUntil(
        [] {
            return PageProbe::visible(kUserOptionRankPage, {EUIRank_Own, EUIRankOwn_Join});
        },
        300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PagePressTabsAndCheck(e2e, kUserOptionRankPage, EUIRank_Tabs, {EUIRank_Tab2});
    PAGE_ROAD_STEP(PageProbe::press(kUserOptionRankPage, {EUIRank_Own, EUIRankOwn_Join}));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kUnionJoinPage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// Kleon writes in the kingdom room; the player blocks him from the pop bar on his message's head,
// then finds him on the player page's blacklist, and unblocks him there.
void blockedPlayerRoad(EndToEnd& e2e) {
    constexpr int kPopBlockButton = 1159;
    std::unique_ptr<ChatPeer> kleon;
    const std::string kingdom = ChatRoadKingdomWithKleon(e2e, kleon);
    PAGE_ROAD_STEP(!kingdom.empty());
    ChatPeer& peer = *kleon;
    peer.transport->sendRoom(kingdom, peer.body("Your granaries look full, neighbour."));
    std::pair<int, int> said;
    PAGE_ROAD_STEP(peer.runUntil([&] {
        said = ChatRoadLatestBubble(NORMAL_MESSAGE, kChatSubBubbleOther, 0);
        return said.first != 0;
    }));
    PAGE_ROAD_STEP(ChatRoadSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::tap(kChatMainPage, {kChatRoadKingdomWindow, kChatWindowMessageList,
                                                  said.first, said.second, kChatRoadBubbleHead}));
    PAGE_ROAD_STEP(PageProbe::press(kChatMainPage,
                                    {kChatRoadKingdomWindow, kChatWindowPopBar, kPopBlockButton}));
    PAGE_ROAD_STEP(peer.runUntil([] { return !g_blacklist().empty(); }));
    peer.transport->disconnect();
    PAGE_ROAD_STEP(PageProbe::press(kChatMainPage, {kChatMainBackPanel, kChatMainBackButton}));
    PAGE_ROAD_STEP(
        e2e.runUntil([] { return !PageProbe::visible(kChatMainPage, kChatMainTabPanel); }, 300));
    PAGE_ROAD_STEP(openPlayerPage(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kOptionPage, {EUIUserOption_Grid, kGridBlock}));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kBlacklistPage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    // His row's remove unblocks him: the list is empty again.
    engine::ListView* rows = UI_GetListView(PageProbe::page(kBlacklistPage), EUIBlacklist_List);
    PAGE_ROAD_STEP(rows && rows->getItems().size() == 1);
    PAGE_ROAD_STEP(PageProbe::press(
        engine::findByTag(rows->getItems().front().get(), EUIBlacklist_RowRemove)));
    PAGE_ROAD_STEP(
        e2e.runUntil([] { return PageProbe::visible(kBlacklistPage, EUIBlacklist_Empty); }, 300));
    PAGE_ROAD_STEP(g_blacklist().empty());
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// The account holds a second role, on the second kingdom, which its row offers to switch to, and
// a third on the third, left before its god was chosen.
void secondRole(devserver::Server& s) {
    constexpr int64_t kSecondRole = 1004, kThirdRole = 1005;
    s.run([&] {
        nlohmann::json role = *s.world().player(kSeededPlayer);
        role["ID"] = kSecondRole;
        role["Name"] = "Lysandra";
        role["HomeServerID"] = 2;
        role["LocationServerID"] = 2;
        role["Icon"] = 5;
        role["Power"] = 3400;
        role["GodID"] = 3;
        role["AllianceID"] = 0;
        // Its own picture, not fetched on this device: its row shows its portrait.
        role["Avatar"] = "facebook|https://graph.facebook.com/fb-2002/picture|1700000000";
        s.world().doc("players")["players"].push_back(role);
        role["ID"] = kThirdRole;
        role["Name"] = "Ianthe";
        role["HomeServerID"] = 3;
        role["LocationServerID"] = 3;
        role["Power"] = 120;
        role["GodID"] = 0;
        role["Avatar"] = "0";
        s.world().doc("players")["players"].push_back(role);
        s.world().doc("platform")["roles"][std::to_string(kSeededPlayer)] = {
            kSeededPlayer, kSecondRole, kThirdRole};
    });
}

// The head and the name changed once each, the free change: the pages opened again then show
// the diamond price of the next, the player holding no item for it.
void pricedChangesRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(openPlayerPage(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kOptionPage, {EUIUserOption_Profile, EUIUserOption_Head}));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kChgHeadIconPage); }, 300));
    PAGE_ROAD_STEP(PageSettle(e2e));
    auto* portraits =
        dynamic_cast<engine::ListView*>(PageProbe::widget(kChgHeadIconPage, EUIChgHeadIcon_List));
    PAGE_ROAD_STEP(portraits && portraits->getItems().size() > 1);
    PAGE_ROAD_STEP(PageProbe::press(
        UI_GetNode(UI_GetNode(portraits->getItem(1), 1), EUIChgHeadIcon_CellButton)));
    PAGE_ROAD_STEP(PageProbe::press(kChgHeadIconPage, EUIChgHeadIcon_Confirm));
    PAGE_ROAD_STEP(e2e.runUntil([] { return !PageProbe::isOpen(kChgHeadIconPage); }, 600));
    PAGE_ROAD_STEP(PageProbe::press(kOptionPage, {EUIUserOption_Profile, EUIUserOption_Head}));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kChgHeadIconPage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(
        PageProbe::visible(kChgHeadIconPage, {EUIChgHeadIcon_Confirm, EUIChgHeadIcon_Price}));
    PAGE_ROAD_STEP(PageProbe::press(kChgHeadIconPage, EUIChgHeadIcon_Close));
    PAGE_ROAD_STEP(e2e.runUntil([] { return !PageProbe::isOpen(kChgHeadIconPage); }, 300));
    PAGE_ROAD_STEP(PageProbe::press(kOptionPage, {EUIUserOption_Profile, EUIUserOption_Rename}));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kRenamePage); }, 300));
    auto* edit = dynamic_cast<engine::EditBox*>(PageProbe::widget(kRenamePage, EUIRename_Edit));
    PAGE_ROAD_STEP(edit);
    edit->typeText("Perikles\n");
    PAGE_ROAD_STEP(PageProbe::press(kRenamePage, EUIRename_Confirm));
    PAGE_ROAD_STEP(e2e.runUntil([] { return !PageProbe::isOpen(kRenamePage); }, 600));
    PAGE_ROAD_STEP(PageProbe::press(kOptionPage, {EUIUserOption_Profile, EUIUserOption_Rename}));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kRenamePage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::visible(kRenamePage, {EUIRename_Confirm, EUIRename_Price}));
}

// The other platforms' page left by its background, touched near its top, away from the buttons.
bool channelPageClosed(EndToEnd& e2e) {
    engine::Node* background = PageProbe::widget(kChannelSelectPage, EUIChannelSelect_Background);
    if (!background) return false;
    const engine::Rect box = background->getWorldBoundingBox();
    return PageProbe::pressAt(background, {box.getMidX(), box.getMaxY() - 8}) &&
           e2e.runUntil([] { return !PageProbe::isOpen(kChannelSelectPage); }, 300);
}

constexpr const char* kFacebookUser = "fb-1001";

// On the bind page: its Facebook button, the platform's own login done (the device says so); true
// once the guest is bound and the page has closed.
bool boundToFacebook(EndToEnd& e2e) {
    e2e.client().device().SetDeviceInfo(nlohmann::json{
        {"channelId", "facebook"},
        {"userId", kFacebookUser},
        {"token", "fb-token"},
        {"userName", "Lysander Aetos"}}.dump());
    if (!PageProbe::press(kBindAccPage, EUIBindAcc_FacebookButton)) return false;
    qorex::PlatformBridge::GetInstance()->receiveFromDevice(R"({"cmd":"loginCB"})");
    return e2e.runUntil([] { return !PageProbe::isOpen(kBindAccPage); }, 600) && PageSettle(e2e);
}

// The Facebook stand-in's picture host, serving the bound player's picture where the server
// takes it from.
PictureHost& facebookPictures() {
    static PictureHost host;
    return host;
}

void withFacebookPictures(devserver::Server& s) {
    PictureHost& host = facebookPictures();
    host.serve(std::string("/") + kFacebookUser + "/picture", "the bytes of Lysander's picture");
    s.run([&] { s.world().doc("platform")["pictureAddress"] = host.origin() + "/{id}/picture"; });
}

// Bound to Facebook, the head icon page's fetch brings the player's picture; chosen and saved,
// it is his head on the player page, the rename page and his row of the account centre.
void ownPictureRoad(EndToEnd& e2e) {
    qorex::CHeadIconCache::GetInstance()->SetDownloading(true);
    PAGE_ROAD_STEP(openPlayerPage(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kOptionPage, {EUIUserOption_Grid, kGridAccount}));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kBindAccPage); }, 300));
    PAGE_ROAD_STEP(boundToFacebook(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kOptionPage, {EUIUserOption_Profile, EUIUserOption_Head}));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kChgHeadIconPage); }, 300));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kChgHeadIconPage, EUIChgHeadIcon_Fetch));
    // The device asks the platform for the picture's address and hands it over.
    qorex::PlatformBridge::GetInstance()->receiveFromDevice(nlohmann::json{
        {"cmd", "fbPicUrl"},
        {"url", facebookPictures().origin() + "/" + kFacebookUser +
                    "/picture"}}.dump());
    const int64_t me = qorex::CAccountData::GetInstance()->GetPlayerUserID();
    PAGE_ROAD_STEP(e2e.runUntil(
        [me] {
            auto* own = dynamic_cast<engine::ImageView*>(
                PageProbe::widget(kChgHeadIconPage, EUIChgHeadIcon_OwnPicture));
            return Chat_Helper_GetIconTextureReady(me) && own &&
                   own->getTextureFile() == Chat_Helper_GetIconTexture(me) &&
                   !PageProbe::visible(kChgHeadIconPage, EUIChgHeadIcon_Busy);
        },
        600));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kChgHeadIconPage, EUIChgHeadIcon_OwnButton));
    PAGE_ROAD_STEP(PageProbe::visible(kChgHeadIconPage, EUIChgHeadIcon_OwnMark));
    PAGE_ROAD_STEP(PageProbe::press(kChgHeadIconPage, EUIChgHeadIcon_Confirm));
    PAGE_ROAD_STEP(e2e.runUntil(
        [] {
            return !PageProbe::isOpen(kChgHeadIconPage) &&
                   !qorex::CAccountData::GetInstance()->GetStringParam("Avatar").empty();
        },
        600));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    auto* head = dynamic_cast<engine::Button*>(
        PageProbe::widget(kOptionPage, {EUIUserOption_Profile, EUIUserOption_Head}));
    PAGE_ROAD_STEP(head && head->getNormalTexture() == Chat_Helper_GetIconTexture(me));
    PAGE_ROAD_STEP(renamePageChecked(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kOptionPage, {EUIUserOption_Grid, kGridAccount}));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kAccountCenterPage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// The player's own picture saved at the server, still on its way to this device.
void pictureOnItsWay(devserver::Server& s) {
    s.run([&] {
        (*s.world().player(kSeededPlayer))["Avatar"] =
            "facebook|https://graph.facebook.com/fb-1001/picture|1700000000";
    });
}

// Until the picture has come, the player page and the rename page show his portrait.
void pictureOnItsWayRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(openPlayerPage(e2e));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kOptionPage, {EUIUserOption_Profile, EUIUserOption_Rename}));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kRenamePage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    auto* head = dynamic_cast<engine::ImageView*>(PageProbe::widget(kRenamePage, EUIRename_Head));
    PAGE_ROAD_STEP(head && head->getTextureFile() == Util_GetMyIconImageFile());
}

// The guest's account entry is the bind page; its Facebook button binds the guest as the
// platform answers; the account entry then shows the roles, whose new-role row leads to the
// server page; the account's logout leads to the channel page.
void accountRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(openPlayerPage(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kOptionPage, {EUIUserOption_Grid, kGridAccount}));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kBindAccPage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    // The other platforms' page, and back by its background.
    PAGE_ROAD_STEP(PageProbe::press(kBindAccPage, EUIBindAcc_OtherPlatformButton));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kChannelSelectPage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(channelPageClosed(e2e));
    PAGE_ROAD_STEP(boundToFacebook(e2e));
    // Bound, the account entry shows the roles.
    // Bound to Facebook, the head icon page offers to fetch the Facebook picture. The fetch waits
    // for the device's answer: one without an address (no picture) ends the wait.
    PAGE_ROAD_STEP(PageProbe::press(kOptionPage, {EUIUserOption_Profile, EUIUserOption_Head}));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kChgHeadIconPage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kChgHeadIconPage, {EUIChgHeadIcon_Body, EUIChgHeadIcon_Fetch}));
    PAGE_ROAD_STEP(PageProbe::visible(kChgHeadIconPage, EUIChgHeadIcon_Busy));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    qorex::PlatformBridge::GetInstance()->receiveFromDevice(R"({"cmd":"fbPicUrl","url":""})");
    PAGE_ROAD_STEP(e2e.runUntil(
        [] { return !PageProbe::visible(kChgHeadIconPage, EUIChgHeadIcon_Busy); }, 300));
    PAGE_ROAD_STEP(PageProbe::press(kChgHeadIconPage, EUIChgHeadIcon_Close));
    PAGE_ROAD_STEP(e2e.runUntil([] { return !PageProbe::isOpen(kChgHeadIconPage); }, 300));
    PAGE_ROAD_STEP(PageProbe::press(kOptionPage, {EUIUserOption_Grid, kGridAccount}));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kAccountCenterPage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    // The new role's row, the last, leads to the server page.
    engine::ListView* roles =
        UI_GetListView(PageProbe::page(kAccountCenterPage), EUIAccountCenter_RoleList);
    PAGE_ROAD_STEP(roles && !roles->getItems().empty());
    engine::Node* newRole =
        engine::findByTag(roles->getItems().back().get(), EUIAccountCenter_NewRoleButton);
    PageProbe::scrollIntoView(newRole);
    PAGE_ROAD_STEP(PageProbe::press(newRole));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kChooseServerPage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kChooseServerPage,
                                    {EUIChooseServer_BackPanel, EUIChooseServer_BackButton}));
    PAGE_ROAD_STEP(e2e.runUntil([] { return !PageProbe::isOpen(kChooseServerPage); }, 300));
    // The account's logout, confirmed, leads to the channel page.
    PAGE_ROAD_STEP(PageProbe::press(kAccountCenterPage, EUIAccountCenter_LogoutButton));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kMessageBoxPage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::pressBox(PageProbe::BoxButton::Right));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kChannelSelectMainPage); }, 3000));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// The account bound to Google Plus from the other platforms' page: the account centre then shows
// the Google sign.
void googleAccountRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(openPlayerPage(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kOptionPage, {EUIUserOption_Grid, kGridAccount}));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kBindAccPage); }, 300));
    PAGE_ROAD_STEP(PageProbe::press(kBindAccPage, EUIBindAcc_OtherPlatformButton));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kChannelSelectPage); }, 300));
    PAGE_ROAD_STEP(PageSettle(e2e));
    e2e.client().device().SetDeviceInfo(nlohmann::json{
        {"channelId", "googleplus"},
        {"userId", "gp-1001"},
        {"token", "gp-token"},
        {"userName", "Lysander Aetos"}}.dump());
    PAGE_ROAD_STEP(PageProbe::press(kChannelSelectPage, EUIChannelSelect_GoogleButton));
    qorex::PlatformBridge::GetInstance()->receiveFromDevice(R"({"cmd":"loginCB"})");
    PAGE_ROAD_STEP(e2e.runUntil([] { return !PageProbe::isOpen(kBindAccPage); }, 600));
    PAGE_ROAD_STEP(PageSettle(e2e));
    // Only the bind page closes on the bind: the other platforms' page stays until left.
    PAGE_ROAD_STEP(channelPageClosed(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kOptionPage, {EUIUserOption_Grid, kGridAccount}));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kAccountCenterPage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    auto* sign = dynamic_cast<engine::ImageView*>(
        PageProbe::widget(kAccountCenterPage, EUIAccountCenter_ChannelImage));
    PAGE_ROAD_STEP(sign && sign->getTextureFile() == "ui_sign_google.png");
}

// The portal's bulletin before the login, confirmed.
void bulletin(devserver::Server& s) {
    s.run([&] {
        s.world().doc("portal")["checkversion"]["bulletin"] =
            "The kingdom's gates close for an hour of repairs at noon; every march home by then "
            "keeps its troops.";
    });
}

void bulletinRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kAnnouncementPage); }, 600));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// The bulletin of a status the portal gives no caption of its own: its count-down.
void bulletinCountDown(devserver::Server& s) {
    bulletin(s);
    s.run([&] {
        s.world().doc("portal")["checkversion"]["status"] = "3";
        s.world().doc("portal")["checkversion"]["deltaTime"] = "90000";
    });
}

// The bulletin of the server's shut-down, or of its opening, counted down, with the portal's
// translation of it.
void bulletinOfStatus(devserver::Server& s, const char* status) {
    bulletin(s);
    s.run([&] {
        nlohmann::json& answer = s.world().doc("portal")["checkversion"];
        answer["status"] = status;
        answer["deltaTime"] = "5400000";
        answer["translatebul"] =
            "Die Tore des Königreichs schließen mittags für eine Stunde der Ausbesserung.";
    });
}

void bulletinShutDown(devserver::Server& s) {
    bulletinOfStatus(s, "1");
}

void bulletinOpening(devserver::Server& s) {
    bulletinOfStatus(s, "2");
}

// The translated bulletin read, then its own text by the translate button, then the page's
// hidden button tapped six times, which leaves the confirm showing.
void bulletinTranslatedRoad(EndToEnd& e2e) {
    bulletinRoad(e2e);
    PAGE_ROAD_STEP(PageProbe::press(kAnnouncementPage, kAnnounceTranslate));
    PAGE_ROAD_STEP(e2e.runUntil(
        [] {
            auto* translate = dynamic_cast<engine::Button*>(
                PageProbe::widget(kAnnouncementPage, kAnnounceTranslate));
            return translate && translate->getNormalTexture() == "ui_button_translate_2.png";
        },
        300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    for (int tap = 0; tap < 6; ++tap)
        PAGE_ROAD_STEP(PageProbe::press(kAnnouncementPage, kAnnounceHidden));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::visible(kAnnouncementPage, kAnnounceConfirm));
}

// A client below the portal's minimum version, shown the bulletin.
void bulletinOutdated(devserver::Server& s) {
    bulletin(s);
    s.run([&] { s.world().doc("portal")["checkversion"]["minver"] = "99"; });
}

// The bulletin read, then its confirm: the box that tells the player to update.
void outdatedRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kAnnouncementPage); }, 600));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kAnnouncementPage, kAnnounceConfirm));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kMessageBoxPage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// A Facebook account kept from an earlier start, whose device never answers the platform login.
void storedFacebook(devserver::Server&) {
    SetAccountInfo("facebook", "fb-1001", "token", "open", 1);
}

// The splash waits for the device; when the wait runs out it offers its buttons again, and the
// change of account leads to the choice of account kinds.
void unansweredLoginRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kWaitingPage); }, 300));
    PAGE_ROAD_STEP(e2e.runUntil([] { return !PageProbe::isOpen(kWaitingPage); }, 900));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kSplashPage, kSplashChangeAccount));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kChannelSelectMainPage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// A temple held by a player of another alliance, who has his own picture.
constexpr int64_t kTempleHolder = 1002;
constexpr int kTempleAt[] = {210, 175};
constexpr int kTemplePageClose = 258;  // the information page's close

void heldTemple(devserver::Server& s) {
    PictureHost& host = facebookPictures();
    host.serve("/thalia/picture", "the bytes of Thalia's picture");
    s.run([&] {
        devserver::World& w = s.world();
        w.doc("alliances")["alliances"].push_back({{"AllianceID", 8},
                                                   {"Name", "Myrmidons"},
                                                   {"Abbr", "MYR"},
                                                   {"Color", 3},
                                                   {"logo", 2},
                                                   {"leader", kTempleHolder},
                                                   {"members", {kTempleHolder}}});
        nlohmann::json& holder = *w.player(kTempleHolder);
        holder["AllianceID"] = 8;
        holder["GodID"] = 2;
        holder["Avatar"] = "facebook|" + host.origin() + "/thalia/picture|1700000000";
        nlohmann::json& temple = w.doc("temples")["temples"][0];
        temple["owner"] = kTempleHolder;
        temple["allianceId"] = 8;
    });
}

// The temple's page from its ring's god badge: its holder's alliance, first unknown here, and his
// picture, fetched meanwhile, shown when the page opens again.
void heldTempleRoad(EndToEnd& e2e) {
    qorex::CHeadIconCache::GetInstance()->SetDownloading(true);
    PAGE_ROAD_STEP(PageWorldMapByBar(e2e));
    const auto openTemplePage = [&e2e] {
        return PageRingAndCheck(e2e, kTempleAt[0], kTempleAt[1]) &&
               PageProbe::press(
                   UI_GetNode(qorex::CQXUtils::GetCurrentControlPanel(), kMenuGodBadge)) &&
               e2e.runUntil([] { return PageProbe::isOpen(kWorldMapBuildingInfoPage); }, 300);
    };
    PAGE_ROAD_STEP(openTemplePage());
    PAGE_ROAD_STEP(e2e.runUntil(
        [] {
            return PageProbe::text(kWorldMapBuildingInfoPage, kWorldMapInfoAllianceLabel)
                           .find("MYR") != std::string::npos &&
                   Chat_Helper_GetIconTextureReady(kTempleHolder);
        },
        600));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kWorldMapBuildingInfoPage, kTemplePageClose));
    PAGE_ROAD_STEP(e2e.runUntil([] { return !PageProbe::isOpen(kWorldMapBuildingInfoPage); }, 300));
    PAGE_ROAD_STEP(openTemplePage());
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    auto* head = dynamic_cast<engine::ImageView*>(
        PageProbe::widget(kWorldMapBuildingInfoPage, kWorldMapInfoHead));
    PAGE_ROAD_STEP(head && head->getTextureFile() == Chat_Helper_GetIconTexture(kTempleHolder));
}

const PageArea& templeArea() {
    static const PageArea a = {
        "a temple of another alliance",
        {
            {"a temple held by a player of another alliance, with his own picture", heldTemple,
             heldTempleRoad},
        },
        {},
        {},
    };
    return a;
}

const PageArea& optionsArea() {
    static const PageArea a = {
        "the options",
        {
            {"the player page and its grid's pages", nullptr, playerPageRoad},
            {"the rankings of a player in no alliance", noAlliance, noAllianceRankRoad},
            {"a player blocked from the chat", nullptr, blockedPlayerRoad},
            {"the account centre", secondRole, accountRoad},
            {"the account bound to Google Plus", nullptr, googleAccountRoad},
            {"the own Facebook picture fetched, chosen and shown", withFacebookPictures,
             ownPictureRoad},
            {"the own picture on its way", pictureOnItsWay, pictureOnItsWayRoad},
            {"the head and the name changed, then their prices", nullptr, pricedChangesRoad},
            {"the portal's bulletin", bulletin, bulletinRoad, false, true},
            {"the bulletin's count-down", bulletinCountDown, bulletinRoad, false, true},
            {"the bulletin of the server's shut-down, translated and back", bulletinShutDown,
             bulletinTranslatedRoad, false, true},
            {"the bulletin of the server's opening", bulletinOpening, bulletinRoad, false, true},
            {"a platform login the device never answers", storedFacebook, unansweredLoginRoad,
             false, true},
            {"the bulletin shown to an outdated client", bulletinOutdated, outdatedRoad, false,
             true},
        },
        {
            "UI/UserOption",
            "UI/UserOption_music",
            "UI/UserOption_language",
            "UI/UserOption_Flag",
            "UI/UserOption_push",
            "UI/Blacklist",
            "UI/UserOption_rank",
            "UI/UI_ChgHeadIcon",
            "UI/bindAcc",
            "UI/accountCenter",
            "UI/chooseServer",
            "UI/channelSelectMain",
            "UI/channelSelect",
            "UI/ui_announcement",
        },
        {
            {"UI/Chat_Main", "/335/ChatWindow/86/634", {FitFault::BareButton}, kChatRoadInputTap},
        },
    };
    return a;
}

const bool registered = PageCheckRegister(optionsArea);
const bool templeRegistered = PageCheckRegister(templeArea);

TEST(PageCheck, TheOptionsAndTheAccount) {
    PageCheckWalk(optionsArea());
}

TEST(PageCheck, ATempleOfAnotherAllianceAndItsHoldersPicture) {
    PageCheckWalk(templeArea());
}

}  // namespace
}  // namespace polis::test::page_check_options
