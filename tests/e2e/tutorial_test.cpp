// The opening against the development server over real loopback sockets: a new guest (the seeded
// player without a god) plays the opening on the begin map, names itself, chooses a god and
// reaches the main city; after a logout its next login goes straight to the city. A guest the
// portal takes in fresh starts as a newcomer when the server is told to (the demo's setting).
#include "game/Cinematic/Cinematic_func_Begin.h"
#include "game/Cinematic/Script_Begin.h"
#include "game/Enum/Cmd.h"
#include "game/GameRecord.h"
#include "game/UISystem/MessageBox.h"
#include "game/Util.h"
#include "game/gamelogic/GamelogicSession.h"
#include "game/ui/Rename.h"

#include "CProto.pb.h"
#include "engine/EditBox.h"
#include "engine/Touch.h"
#include "engine/Widget.h"
#include "qorex/CAccountData.h"
#include "qorex/CGameLogic.h"
#include "qorex/Host.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

namespace polis::test {
namespace {

// Which of the opening's scripts runs (0: none), for a failure's message.
int whichScript() {
    const CinematicScript running = Cinematic_GetRunningScript();
    if (!running) return 0;
    if (running == Script_Begin_GetFirstFight()) return 1;
    if (running == Script_Begin_GetSecondFight()) return 2;
    if (running == Script_Begin_GetThirdFight()) return 3;
    return running == Script_Begin_GetFourthFight() ? 4 : -1;
}

// What the player does on each frame of the opening: taps each speech on, takes the name the
// naming page proposes, and takes the god in the middle of the carousel once it stands still.
struct Player {
    bool named = false, chose = false, confirmed = false;
    std::string name, shownFirst;
    void act() {
        if (PageProbe::isOpen(kBeginDialogPage))
            PageProbe::press(kBeginDialogPage, EUIBeginDialog_Advance);
        if (!named && PageProbe::isOpen("UI/Rename")) {
            auto* edit =
                dynamic_cast<engine::EditBox*>(PageProbe::widget("UI/Rename", EUIRename_Edit));
            // The page proposes a name from the server; the player takes it once it is shown.
            if (edit && shownFirst.empty()) shownFirst = edit->getText();
            if (edit && edit->getText() != shownFirst && !edit->getText().empty()) {
                name = edit->getText();
                named = PageProbe::press("UI/Rename", EUIRename_Confirm);
            }
        }
        if (!chose && PageProbe::isOpen(kSelectGodPage) && !Cinematic_func_Begin_IsSliding()) {
            auto* mask = dynamic_cast<engine::Widget*>(
                PageProbe::widget(kSelectGodPage, EUISelectGod_TouchMask));
            if (mask) {
                engine::Touch t;
                t.location = t.startLocation = t.previousLocation = {320, 568};
                mask->onTouchBegan(t);
                mask->onTouchEnded(t);
                chose = true;
            }
        }
        if (chose && !confirmed && PageProbe::isOpen(kMessageBoxPage)) {
            PageProbe::run(0.5);
            confirmed = PageProbe::tap(kMessageBoxPage, {1486, 1487});
        }
    }
};

TEST(TutorialEndToEnd, ANewGuestPlaysTheOpeningAndItsNextLoginGoesToTheCity) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    SetAccountInfo("anonymous", "tester", "tester-secret", "tester-device", 1002);
    SaveGameRecord();
    qorex::Host::instance().start();
    ASSERT_TRUE(
        e2e.runUntil([] { return currentGameState() == qorex::enGameState_BeginMap; }, 3000));

    Player player;
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            player.act();
            return currentGameState() == qorex::enGameState_MainCity;
        },
        9000))
        << "state " << currentGameState() << ", script " << whichScript() << " at step "
        << Cinematic_GetStepIndex() << ", named " << player.named << " (" << player.name
        << "), renames " << e2e.server().receivedCount(RENAME_REQ) << ", page "
        << PageProbe::isOpen("UI/Rename") << ", chose " << player.chose;
    EXPECT_TRUE(player.named);
    EXPECT_TRUE(player.confirmed);
    EXPECT_EQ(e2e.server().receivedCount(SET_FAITH_REQ), 1);
    EXPECT_EQ(e2e.server().receivedCount(RENAME_REQ), 1);
    const qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    EXPECT_FALSE(player.name.empty());
    EXPECT_EQ(account->GetStringParam("Name"), player.name);
    EXPECT_EQ(account->GetIntParam("GodID"), ARES_ID);
    int god = 0;
    e2e.server().run([&] { god = e2e.server().world().player(1002)->value("GodID", 0); });
    EXPECT_EQ(god, ARES_ID);

    // The opening is done on the server: the next login loads the city, not the begin map.
    Gamelogic_Logout();
    ASSERT_TRUE(e2e.runUntil([] { return currentGameState() == qorex::enGameState_Logo; }, 3000));
    bool sawBeginMap = false;
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            sawBeginMap = sawBeginMap || currentGameState() == qorex::enGameState_BeginMap;
            return currentGameState() == qorex::enGameState_MainCity;
        },
        3000));
    EXPECT_FALSE(sawBeginMap);
    EXPECT_EQ(e2e.server().receivedCount(LOGIN_REQ), 2);
}

TEST(TutorialEndToEnd, TheServerRefusesASecondFreeGodAndAGodThatIsNone) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    ASSERT_TRUE(e2e.logInDirect("tutorial-device"));
    const int64_t me = qorex::CAccountData::GetInstance()->GetPlayerUserID();
    e2e.server().run([&] { (*e2e.server().world().player(me))["GodID"] = 0; });
    const auto ask = [&](int god) {
        protocol::FaithInfoReq req;
        req.set_id(god);
        Packet_Full(SET_FAITH_REQ, req);
        e2e.runFrames(20);
    };
    ask(4);
    ask(ATHENA_ID);
    ask(ARES_ID);
    EXPECT_EQ(qorex::CAccountData::GetInstance()->GetIntParam("GodID"), ATHENA_ID);
    int god = 0;
    e2e.server().run([&] { god = e2e.server().world().player(me)->value("GodID", 0); });
    EXPECT_EQ(god, ATHENA_ID);
}

TEST(TutorialEndToEnd, AFreshGuestStartsAsANewcomerWhenTheServerIsSetSo) {
    devserver::Server::Options options;
    options.newGuestsPlayTheOpening = true;
    devserver::Server server(options);
    ASSERT_TRUE(server.start());
    httplib::Client portal(server.host(), server.portalPort());
    const auto answer = portal.Post("/auth", R"({"open_udid": "fresh-device", "server_id": 1})",
                                    "application/json");
    ASSERT_TRUE(answer);
    const auto body = nlohmann::json::parse(answer->body, nullptr, false);
    const int64_t user = body.value("user_id", int64_t{0});
    ASSERT_GT(user, 0);
    int god = -1;
    server.run([&] { god = server.world().player(user)->value("GodID", -1); });
    EXPECT_EQ(god, 0);
    server.stop();
}

}  // namespace
}  // namespace polis::test
