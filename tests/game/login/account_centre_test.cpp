// Roles, servers and the account centre: a guest gets the bind page, the role rows mark the
// current role, the server page lists offered servers with their first role, a switch and a new
// role set the login selection and log out, and a rename redraws a role at once.
#include "game/Enum/Cmd.h"
#include "game/GameRecord.h"
#include "game/Gamelogic/Gamelogic.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/login/Login/AccountCentre.h"
#include "game/login/Login/Login.h"
#include "game/login/Login/LoginPlatform.h"
#include "game/login/Login/LoginSteps.h"
#include "game/login/LoginAccount.h"
#include "tests/support/LoginFixture.h"
#include "tests/support/PageProbe.h"

#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "engine/Lookup.h"
#include "engine/ScrollView.h"
#include "qorex/CAccountData.h"
#include "qorex/CGameLogic.h"
#include "qorex/PlatformBridge.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

// Only what the tests vary is listed here. answerRoles gives each role the same icon, power and
// alliance, so expected values such as 4200 and ATH come from there.
struct RoleSeed {
    int64_t userId;
    int serverId;
    const char* name;
    int godId;
};

// The tests play the server's part: they call a login function or press a button, look at the
// packet sent, inject the answer, and read the page that the answer opens or redraws.
class AccountCentre : public ::testing::Test {
  protected:
    LoginFixture login;

    void SetUp() override {
        PageProbe::freshScreen();
        qorex::CAccountData* account = qorex::CAccountData::GetInstance();
        // Role 1002 on server 1 is the one signed in. The seeds below reuse that id, and the row
        // that carries it is the one expected to be marked as current.
        account->SetInt64Param("ID", 1002);
        account->SetStringParam("Name", "Thalia");
        account->SetIntParam("HomeServerID", 1);
        // These accessors return references, so a test sets the state by assigning to the call. A
        // signed-in player is the default, and the guest test switches the flag itself.
        g_isGuestAcc() = false;
        s_GameServerPath().m_token = "session-1";
        // Packets sent while the fixture was starting would spoil the checks that exactly one
        // request went out, so the record is emptied last.
        login.harness().clearSentPackets();
    }

    void answerRoles(std::initializer_list<RoleSeed> roles) {
        protocol::RoleList list;
        for (const RoleSeed& r : roles) {
            protocol::SimpleRole* role = list.add_list();
            role->set_userid(r.userId);
            role->set_serverid(r.serverId);
            role->set_name(r.name);
            role->set_icon(3);
            role->set_power(4200);
            role->set_godid(r.godId);
            role->mutable_alliance()->set_allianceid(7);
            role->mutable_alliance()->set_abbr("ATH");
        }
        // The list travels as serialized bytes under its command number, so the packet handler and
        // its parsing are tested along with the page.
        login.harness().injectPacket(GET_ROLE_LIST_ACK, list.SerializeAsString());
        // The game is run on for a moment so that the page stands and its rows are filled by the
        // time the caller looks at them.
        PageProbe::run(0.3);
    }

    // Each pair is a server id and its stat. A server with stat 0 is not offered and gets no row
    // on the page.
    void answerServers(std::initializer_list<std::pair<int, int>> idAndStat) {
        protocol::ServerListInfo list;
        for (auto [id, stat] : idAndStat) {
            protocol::ProServerInfo* s = list.add_list();
            s->set_id(id);
            s->set_stat(stat);
        }
        login.harness().injectPacket(GET_SERVER_LIST_ACK, list.SerializeAsString());
        PageProbe::run(0.3);
    }

    // The role page and the server page both carry their list under tag 108, so one helper serves
    // both.
    static engine::ListView* rows(const char* page) {
        return UI_GetListView(PageProbe::page(page), 108);
    }
    // Rows repeat the same tags, so the search starts at a row; from the page it could not tell
    // one row's button from another's.
    static engine::Node* in(engine::Node* row, int tag) { return engine::findByTag(row, tag); }
    static bool shown(engine::Node* row, int tag) {
        engine::Node* n = in(row, tag);
        // A node that is missing counts as not shown, so a false answer does not prove that the
        // tag exists in the row.
        return n && n->isVisible();
    }
    // Touch is checked apart from visibility because a hidden button can still have touch enabled.
    // A missing node, or one that is not a widget, counts as not touchable.
    static bool touchable(engine::Node* row, int tag) {
        auto* w = dynamic_cast<engine::Widget*>(in(row, tag));
        return w && w->isTouchEnabled();
    }
    static void pressIn(engine::Node* row, int tag) {
        auto* w = dynamic_cast<engine::Widget*>(in(row, tag));
        // A failed assertion leaves only this helper, not the calling test, which goes on to its
        // own checks without the press.
        ASSERT_NE(w, nullptr);
        PageProbe::press(w);
    }
};

TEST_F(AccountCentre, AGuestGetsTheBindPageAndAnyoneElseTheRoleList) {
    g_isGuestAcc() = true;
    Login_AccountCenterOpen();
    ASSERT_EQ(login.harness().sentPackets().size(), 1u);
    EXPECT_EQ(login.harness().sentPackets()[0].command, FB_LOGIN_SHOW_REWARD_REQ);

    g_isGuestAcc() = false;
    // The guest's request is dropped from the record, so the count of one below belongs to the
    // second opening alone.
    login.harness().clearSentPackets();
    Login_AccountCenterOpen();
    ASSERT_EQ(login.harness().sentPackets().size(), 1u);
    EXPECT_EQ(login.harness().sentPackets()[0].command, GET_ROLE_LIST_REQ);
    protocol::GetRoleListReqInfo req;
    ASSERT_TRUE(req.ParseFromString(login.harness().sentPackets()[0].body));
    EXPECT_EQ(req.token(), "session-1");
    // Asking for the roles puts up no waiting page, unlike the server list request, which a later
    // test expects to show one.
    EXPECT_FALSE(PageProbe::isOpen("UI/Waiting_connect"));
}

TEST_F(AccountCentre, RoleRowsMarkTheCurrentRoleAndEndWithTheNewRoleRow) {
    answerRoles({{1002, 1, "Thalia", 2}, {1001, 2, "Lysander", 4}});
    ASSERT_TRUE(PageProbe::isOpen(kAccountCenterPage));
    EXPECT_EQ(PageProbe::text(kAccountCenterPage, EUIAccountCenter_NameLabel), "Thalia");
    EXPECT_EQ(PageProbe::text(kAccountCenterPage, EUIAccountCenter_IdLabel), "ID: 1002");
    engine::ListView* list = rows(kAccountCenterPage);
    ASSERT_NE(list, nullptr);
    // Two roles and the closing row for a new role make three.
    ASSERT_EQ(list->getItems().size(), 3u);
    engine::Node* own = list->getItem(0);
    EXPECT_EQ(PageProbe::textOf(in(own, EUIAccountCenter_RoleName)), "#1  Thalia");
    EXPECT_EQ(PageProbe::textOf(in(own, EUIAccountCenter_RolePower)), " 4200");
    // The mark and the switch button exclude each other: the current role has the mark and a
    // button that is hidden and also untouchable, while the other role has the reverse.
    EXPECT_TRUE(shown(own, EUIAccountCenter_CurrentMark));
    EXPECT_FALSE(shown(own, EUIAccountCenter_SwitchButton));
    EXPECT_FALSE(touchable(own, EUIAccountCenter_SwitchButton));
    EXPECT_TRUE(shown(own, EUIAccountCenter_RoleGod));
    engine::Node* other = list->getItem(1);
    EXPECT_TRUE(shown(other, EUIAccountCenter_SwitchButton));
    EXPECT_TRUE(touchable(other, EUIAccountCenter_SwitchButton));
    EXPECT_FALSE(shown(other, EUIAccountCenter_CurrentMark));
    EXPECT_FALSE(shown(other, EUIAccountCenter_RoleGod));  // god 4 is none
    EXPECT_NE(in(list->getItem(2), EUIAccountCenter_NewRoleButton), nullptr);
    // The role list also fills the account's store of alliances, keyed by id, so the abbreviation
    // sent with a role can be looked up later without the page.
    ASSERT_NE(qorex::CAccountData::GetInstance()->GetSimpleAllianceInfo(7), nullptr);
    EXPECT_EQ(qorex::CAccountData::GetInstance()->GetSimpleAllianceInfo(7)->GetSubParam()->GetChar(
                  "Abbr"),
              "ATH");
}

TEST_F(AccountCentre, AnEmptyRoleListShowsNameAndIdButNoRows) {
    answerRoles({});
    ASSERT_TRUE(PageProbe::isOpen(kAccountCenterPage));
    EXPECT_EQ(PageProbe::text(kAccountCenterPage, EUIAccountCenter_IdLabel), "ID: 1002");
    // With no roles even the row for a new role is left out, so the list is empty and does not
    // hold one item. The id above it comes from the account data, not from the answer.
    EXPECT_TRUE(rows(kAccountCenterPage)->getItems().empty());
}

TEST_F(AccountCentre, ASwitchSetsTheSelectionAndLogsOutOnlyWhenConfirmed) {
    answerRoles({{1002, 1, "Thalia", 0}, {1001, 2, "Lysander", 1}});
    pressIn(rows(kAccountCenterPage)->getItem(1), EUIAccountCenter_SwitchButton);
    // The press alone only opens the question. The selected user stays 0, which stands for no
    // role, until the box is confirmed.
    EXPECT_EQ(GetSelectUserID(), 0);
    const MessageBoxRecord* box = LoginFixture::lastBox();
    ASSERT_NE(box, nullptr);
    // The title is compared through the text table, so the check does not depend on the wording or
    // the language.
    EXPECT_EQ(box->title, GetGameTextChar("LC_POPBOX_Switch_Role_Title"));
    LoginFixture::press("right");
    EXPECT_EQ(GetSelectServerID(), 2);
    EXPECT_EQ(GetSelectUserID(), 1001);
    // The state is read after two more frames, not straight after the press, to give the logout
    // time to change it.
    login.harness().runFrames(2);
    EXPECT_EQ(qorex::CGameLogic::GetInstance()->GetCurrentStateType(), qorex::enGameState_Loading);
}

TEST_F(AccountCentre, TheServerPageListsOfferedServersWithTheirFirstRole) {
    // Server 2 gets two roles on purpose: its row has to name Lysander, who comes first in the
    // answer, and not Nikias. The roles are answered before the servers because the server rows
    // take their names from them.
    answerRoles({{1002, 1, "Thalia", 0}, {1001, 2, "Lysander", 1}, {1003, 2, "Nikias", 1}});
    Login_GetServerList();
    EXPECT_TRUE(PageProbe::isOpen("UI/Waiting_connect"));
    EXPECT_EQ(login.harness().sentPackets().back().command, GET_SERVER_LIST);
    // Four servers give three rows, since server 3 has stat 0. Row index 2 is therefore server 4,
    // the one without a role.
    answerServers({{1, 1}, {2, 1}, {3, 0}, {4, 1}});
    ASSERT_TRUE(PageProbe::isOpen(kChooseServerPage));
    engine::ListView* list = rows(kChooseServerPage);
    ASSERT_EQ(list->getItems().size(), 3u);
    engine::Node* home = list->getItem(0);
    EXPECT_EQ(PageProbe::textOf(in(home, EUIChooseServer_RoleName)), "Thalia");
    EXPECT_TRUE(shown(home, EUIChooseServer_CurrentMark));
    // The player's own server cannot be chosen again, so its button takes no touch.
    EXPECT_FALSE(touchable(home, EUIChooseServer_ActionButton));
    engine::Node* second = list->getItem(1);
    EXPECT_EQ(PageProbe::textOf(in(second, EUIChooseServer_RoleName)), "Lysander");
    EXPECT_TRUE(shown(second, EUIChooseServer_OtherMark));
    engine::Node* empty = list->getItem(2);
    EXPECT_FALSE(shown(empty, EUIChooseServer_RoleName));
    EXPECT_FALSE(shown(empty, EUIChooseServer_Portrait));
    EXPECT_TRUE(touchable(empty, EUIChooseServer_ActionButton));

    // A new role on server 4: the selection names the server and no role.
    pressIn(empty, EUIChooseServer_ActionButton);
    // This box has the general warning title, where switching to an existing role asks under its
    // own title.
    EXPECT_EQ(LoginFixture::lastBox()->title, GetGameTextChar("LC_COMMON_Warning"));
    LoginFixture::press("right");
    EXPECT_EQ(GetSelectServerID(), 4);
    EXPECT_EQ(GetSelectUserID(), 0);
}

TEST_F(AccountCentre, ARenameRedrawsThatRoleAtOnce) {
    answerRoles({{1002, 1, "Thalia", 0}});
    // Only the name is given; the two empty optionals pass no new value. The row has to change
    // without another role list from the server.
    Login_RefreshAccountCenterInfo(1002, std::string("Thaleia"), std::nullopt, std::nullopt);
    EXPECT_EQ(
        PageProbe::textOf(in(rows(kAccountCenterPage)->getItem(0), EUIAccountCenter_RoleName)),
        "#1  Thaleia");
    Login_RefreshAccountCenterInfo(4242, std::string("Nobody"), std::nullopt, std::nullopt);
    // Id 4242 belongs to no listed role. The call must pass over it without adding an entry, so
    // the count stays 1.
    EXPECT_EQ(qorex::CAccountData::GetInstance()->GetRoleListInfo()->GetRoleListInfoNum(), 1);
}

TEST_F(AccountCentre, LoggingOutOfTheAccountSignsOutOfThePlatform) {
    answerRoles({{1002, 1, "Thalia", 0}});
    // Name and server are set to something first, so that finding them empty and 0 afterwards
    // shows that the logout cleared them.
    g_userName() = "Ari";
    SaveServerID(3);
    PageProbe::press(kAccountCenterPage, EUIAccountCenter_LogoutButton);
    LoginFixture::press("right");
    EXPECT_TRUE(g_isChannelSelect());
    EXPECT_TRUE(g_userName().empty());
    EXPECT_EQ(GetServerID(), 0);
    const auto commands = login.harness().device().Commands();
    // The list must not be empty before back() is called on it, as that would be undefined.
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back(), R"({"cmd":"logout"})");
}

TEST(AccountPages, EveryTagResolvesToItsKind) {
    const struct {
        const char* page;
        // The tags form a path from the page downwards, so {44, 112} means tag 112 inside tag 44,
        // and the kind belongs to the last one. The path matters because a tag is unique only
        // within its parent.
        std::vector<int> tags;
        const char* kind;
    } cases[] = {
        {kChannelSelectMainPage, {858}, "Button"},
        {kChannelSelectMainPage, {859}, "Text"},
        {kChannelSelectMainPage, {239}, "Button"},
        {kChannelSelectMainPage, {240}, "Text"},
        {kChannelSelectMainPage, {241}, "Button"},
        {kChannelSelectMainPage, {242}, "Text"},
        {kChannelSelectMainPage, {339}, "ImageView"},
        {"UI/channelSelect", {858}, "Button"},
        {"UI/channelSelect", {859}, "Text"},
        {"UI/channelSelect", {339}, "ImageView"},
        {"UI/bindAcc", {208, 30}, "Button"},
        {"UI/bindAcc", {811}, "Button"},
        {"UI/bindAcc", {815}, "Button"},
        {"UI/bindAcc", {807}, "Text"},
        {"UI/bindAcc", {99}, "Text"},
        {"UI/bindAcc", {814}, "Text"},
        {"UI/bindAcc", {108}, "ListView"},
        {"UI/bindAcc", {44}, "Layout"},
        {"UI/bindAcc", {44, 112}, "ImageView"},
        {"UI/bindAcc", {44, 232}, "Text"},
        {"UI/bindAcc", {44, 416}, "Text"},
        {kAccountCenterPage, {208, 30}, "Button"},
        {kAccountCenterPage, {181}, "ImageView"},
        {kAccountCenterPage, {807}, "Text"},
        {kAccountCenterPage, {829}, "Button"},
        {kAccountCenterPage, {830}, "Text"},
        {kAccountCenterPage, {99}, "Text"},
        {kAccountCenterPage, {1367}, "Text"},
        {kAccountCenterPage, {108}, "ListView"},
        {kAccountCenterPage, {44}, "Layout"},
        {kAccountCenterPage, {44, 232}, "Text"},
        {kAccountCenterPage, {44, 416}, "Text"},
        {kAccountCenterPage, {44, 112}, "ImageView"},
        {kAccountCenterPage, {44, 831}, "ImageView"},
        {kAccountCenterPage, {44, 832}, "ImageView"},
        {kAccountCenterPage, {44, 88}, "ImageView"},
        {kAccountCenterPage, {44, 159}, "ImageView"},
        {kAccountCenterPage, {44, 244}, "ImageView"},
        {kAccountCenterPage, {44, 834}, "Button"},
        {kAccountCenterPage, {1591}, "Layout"},
        {kAccountCenterPage, {1591, 1600}, "Button"},
        {kChooseServerPage, {99}, "Text"},
        {kChooseServerPage, {208, 30}, "Button"},
        {kChooseServerPage, {108}, "ListView"},
        {kChooseServerPage, {1591}, "Layout"},
        {kChooseServerPage, {1591, 2}, "Text"},
        {kChooseServerPage, {1591, 1259}, "Text"},
        {kChooseServerPage, {1591, 1258}, "ImageView"},
        {kChooseServerPage, {1591, 3}, "ImageView"},
        {kChooseServerPage, {1591, 4}, "ImageView"},
        {kChooseServerPage, {1591, 5}, "Button"},
    };
    // Page code finds its widgets by tag and casts them to a kind, so a layout edit that moves a
    // tag or changes its kind would give a null pointer at run time. The message prints only the
    // last tag of the path.
    for (const auto& c : cases) {
        EXPECT_EQ(PageProbe::layoutKind(c.page, c.tags), c.kind) << c.page << " " << c.tags.back();
    }
}

}  // namespace
}  // namespace polis::test
