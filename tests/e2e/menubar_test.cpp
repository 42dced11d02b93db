// The menu bar against the development server over loopback sockets: the prize list asked for
// once per bar, the alliance list behind the alliance button, and the recommended quest's claim.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/Server.h"
#include "game/AccountData.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/TipsManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/gamestate/logostate.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/Host.h"
#include "qorex/HostCalls.h"
#include "script/Registry.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace polis::test {
namespace {

constexpr int kRecommendedBrief = 74;  // the recommended quest's brief, in the bar's task panel

class MenuBarEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(e2e.started());
        loadShippedTables();
        listen(GET_PRIZE_LIST_ACK, "Test_OnPrizes", [this](const std::string&) { ++prizeLists; });
        listen(ALLIANCE_LIST_ACK, "Test_OnAlliances", [this](const std::string& b) {
            protocol::AllianceListInfo list;
            if (list.ParsePartialFromString(b)) {
                for (const auto& a : list.list()) alliances.push_back(a.name());
            }
        });
        listen(LOGIN_ACK, "Test_OnLogin", [this](const std::string&) { loggedIn = true; });
        ASSERT_TRUE(e2e.connectClient());
    }
    void listen(int command, const char* name, std::function<void(const std::string&)> fn) {
        script::Registry::instance().define<qorex::calls::PacketHandler>(name, std::move(fn));
        qorex::ClientSinkCallbackMgr::GetInstance()->RegisterScriptFunc(command, name);
    }
    // The seeded player's token from the portal (or another account's, given its name and
    // password), then LOGIN_REQ with it.
    bool logIn(const std::string& account = kSeededAccount,
               const std::string& pwd = kSeededPassword) {
        httplib::Client http(e2e.server().host(), e2e.server().portalPort());
        const nlohmann::json ask = {
            {"username", account}, {"pwd", pwd}, {"open_udid", "menubar"}, {"user_id", 0}};
        auto auth = http.Post("/auth", ask.dump(), "application/json");
        if (!auth) return false;
        protocol::LoginInfo login;
        login.set_token(nlohmann::json::parse(auth->body).value("token", ""));
        Packet_Full(LOGIN_REQ, login);
        return e2e.runUntil([&] { return loggedIn; }, 300);
    }
    void enter(int gameState) {
        qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
        logic->CreateLevelMap(gameState == enGameState_WildMap ? GameMapLevelType_Wild
                                                               : GameMapLevelType_City);
        logic->SetNextState(gameState);
        logic->UpdateState();
        MainMenuBar_OpenMainMenuBarForState(gameState);
    }

    EndToEnd e2e;
    int prizeLists = 0;
    bool loggedIn = false;
    std::vector<std::string> alliances;
};

TEST_F(MenuBarEndToEnd, ThePrizeListIsAskedForOncePerBar) {
    ASSERT_TRUE(logIn());
    enter(enGameState_MainCity);
    ASSERT_TRUE(e2e.runUntil([&] { return prizeLists == 1; }, 300));
    enter(enGameState_WildMap);
    enter(enGameState_MainCity);
    e2e.runFrames(20);
    EXPECT_EQ(prizeLists, 1);
    EXPECT_EQ(e2e.server().receivedCount(GET_PRIZE_LIST), 1);
}

TEST_F(MenuBarEndToEnd, TheAllianceButtonWithoutAnAllianceListsTheAlliances) {
    // The seeded player in no alliance, past its opening and its guides, so that neither the
    // begin map nor a guide takes the bar.
    e2e.server().run([&] {
        nlohmann::json& player = *e2e.server().world().player(1002);
        player["GodID"] = 1;
        player["PlayerGuide"] = (int64_t{1} << 28) - 2;
    });
    ASSERT_TRUE(logIn("tester", "tester-secret"));
    // The login goes on to the city by itself, where the bar opens.
    ASSERT_TRUE(
        e2e.runUntil([] { return currentGameState() == qorex::enGameState_MainCity; }, 3000));
    e2e.runFrames(60);
    // The new bar's first package-list request holds the waiting page until its answer.
    ASSERT_TRUE(e2e.runUntil([] { return !PageProbe::isOpen("UI/Waiting_connect"); }, 300));
    ASSERT_TRUE(PageProbe::tap(kMainMenuBarPage, {558, 87}));
    EXPECT_TRUE(PageProbe::isOpen("UI/Waiting_connect"));
    ASSERT_TRUE(e2e.runUntil([&] { return !alliances.empty(); }, 300));
    EXPECT_EQ(alliances, std::vector<std::string>{"Hoplites"});
}

// The whole road: the guest logs in, the main city opens with the bar; the world button goes to the
// world map and the home button back, the bar built once; the alliance button of the seeded
// alliance member asks for the members; the shield is bought.
TEST(MenuBarRoad, TheBarFollowsTheGuestFromTheCityToTheWorldMapAndBack) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    auto state = [] { return qorex::CGameLogic::GetInstance()->GetCurrentStateType(); };
    auto cloudsOpen = [&] {
        return e2e.runUntil([] { return !UI_HasPageLayer("UI/Waiting_connect"); }, 300);
    };
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(cloudsOpen());
    const char* bar = kMainMenuBarPage;
    ASSERT_TRUE(PageProbe::isOpen(bar));
    EXPECT_TRUE(PageProbe::visible(bar, {558, 56}));
    EXPECT_EQ(e2e.server().receivedCount(GET_PRIZE_LIST), 1);

    ASSERT_TRUE(PageProbe::tap(bar, {558, 56}));
    ASSERT_TRUE(e2e.runUntil([&] { return state() == enGameState_WildMap; }, 3000));
    ASSERT_TRUE(cloudsOpen());
    EXPECT_TRUE(PageProbe::visible(bar, {558, 75}));
    EXPECT_TRUE(PageProbe::visible(bar, 1059));
    ASSERT_TRUE(PageProbe::tap(bar, {558, 75}));
    ASSERT_TRUE(e2e.runUntil([&] { return state() == enGameState_MainCity; }, 3000));
    ASSERT_TRUE(cloudsOpen());
    EXPECT_TRUE(PageProbe::visible(bar, {558, 56}));
    EXPECT_EQ(e2e.server().receivedCount(GET_PRIZE_LIST), 1);

    ASSERT_TRUE(PageProbe::tap(bar, {558, 87}));
    ASSERT_TRUE(
        e2e.runUntil([&] { return e2e.server().receivedCount(ALLIANCE_MEMBER_REQ) == 1; }, 300));
    EXPECT_EQ(e2e.server().receivedCount(ALLIANCE_LIST_REQ), 0);

    // A shield the guest does not hold is bought and used; the answer's tip ends the wait.
    MainMenuBar_OpenShieldConfirm();
    EXPECT_TRUE(UI_HasPageLayer("UI/Waiting_connect"));
    const std::string bought = GetGameTextChar("LC_HINT_market_buy_text");
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            return PageProbe::text(kTipsPage, {kTipsContainerTag, kTipsLabelTag}) == bought;
        },
        300));
    EXPECT_FALSE(UI_HasPageLayer("UI/Waiting_connect"));
    EXPECT_EQ(e2e.server().receivedCount(BUY_ITEM_REQ), 1);
}

// The seeded quests put the finished "Train infantry" first: the bar offers its claim, a tap
// brings its food and wood, and the bar moves on to the next quest, not finished.
TEST(MenuBarRoad, TheRecommendedQuestFinishedIsClaimedFromTheBar) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    ASSERT_TRUE(e2e.playToCity());
    const char* bar = kMainMenuBarPage;
    const auto brief = [bar] {
        return PageProbe::text(bar, {EUIMainMenuBar_TaskPanel, kRecommendedBrief});
    };
    ASSERT_TRUE(e2e.runUntil([&] { return PageProbe::visible(bar, {59, 193}); }, 300));
    EXPECT_EQ(brief(), "Train infantry.");
    const double food = AccountData_GetResNumByType(RES_FOOD);
    const double wood = AccountData_GetResNumByType(RES_WOOD);
    ASSERT_TRUE(PageProbe::press(bar, {59, 193}));
    ASSERT_TRUE(e2e.runUntil([&] { return brief() == "Build the barracks."; }, 300)) << brief();
    EXPECT_FALSE(PageProbe::visible(bar, {59, 193}));
    EXPECT_EQ(AccountData_GetResNumByType(RES_FOOD), food + 500);
    EXPECT_EQ(AccountData_GetResNumByType(RES_WOOD), wood + 500);
    EXPECT_EQ(e2e.server().receivedCount(QUEST_GET_REWARD_REQ), 1);
}

}  // namespace
}  // namespace polis::test
