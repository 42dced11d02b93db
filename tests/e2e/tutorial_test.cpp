// The opening against the development server over real loopback sockets: a new guest (the seeded
// player without a god) plays the opening on the begin map, names itself, chooses a god and
// reaches the main city; after a logout its next login goes straight to the city. A guest the
// portal takes in fresh is a new city when the server is told to (the demo's setting): it skips
// the opening and is still led through the naming and the god choice, its next login goes to the
// city, and its first guide waits at its first ring; an opening with a script missing ends in the
// city the same way.
#include "game/Cinematic/Cinematic_Guide.h"
#include "game/Cinematic/Cinematic_func_Begin/Cinematic_func_Begin.h"
#include "game/Cinematic/Script_Begin.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/GameRecord.h"
#include "game/Gamelogic/GamelogicSession.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/Util/Util.h"
#include "game/gamestate/logostate.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/city/BuildingFuncMenu/BuildingFuncMenu.h"
#include "game/ui/options/Rename/Rename.h"
#include "tests/support/SourceDir.h"

#include "CProto.pb.h"
#include "engine/Director.h"
#include "engine/Lookup.h"
#include "engine/Widget.h"
#include "qorex/CAccountData.h"
#include "qorex/CGameLogic.h"
#include "qorex/CMapManager.h"
#include "qorex/Host.h"
#include "qorex/UILayoutReader.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"
#include "tests/support/TutorialRoad.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>

namespace polis::test {
namespace {

// The opening is done on the server: after a logout the next login goes to the city, never
// through the begin map.
void tutorialNextLoginGoesToTheCity(EndToEnd& e2e) {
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
}

// Which of the opening's scripts runs (0: none), for a failure's message.
int whichScript() {
    const CinematicScript running = Cinematic_GetRunningScript();
    if (!running) return 0;
    if (running == Script_Begin_GetFirstFight()) return 1;
    if (running == Script_Begin_GetSecondFight()) return 2;
    if (running == Script_Begin_GetThirdFight()) return 3;
    return running == Script_Begin_GetFourthFight() ? 4 : -1;
}

TEST(TutorialEndToEnd, ANewGuestPlaysTheOpeningAndItsNextLoginGoesToTheCity) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    SetAccountInfo("anonymous", "tester", "tester-secret", "tester-device", 1002);
    SaveGameRecord();
    qorex::Host::instance().start();
    ASSERT_TRUE(
        e2e.runUntil([] { return currentGameState() == qorex::enGameState_BeginMap; }, 3000));

    OpeningPlayer player;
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
    ASSERT_NO_FATAL_FAILURE(tutorialNextLoginGoesToTheCity(e2e));
    EXPECT_EQ(e2e.server().receivedCount(LOGIN_REQ), 2);
}

TEST(TutorialEndToEnd, TheServerRefusesASecondFreeGodAndAGodThatIsNone) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    ASSERT_TRUE(e2e.logInDirect("tutorial-device"));
    const int64_t me = qorex::CAccountData::GetInstance()->GetPlayerUserID();
    e2e.server().run([&] { (*e2e.server().world().player(me))["GodID"] = 0; });
    // Each request is sent once the server has taken the one before, and Athena's answer is
    // waited for: a loaded machine may take longer than a few frames over either.
    const auto ask = [&](int god) {
        const int before = e2e.server().receivedCount(SET_FAITH_REQ);
        protocol::FaithInfoReq req;
        req.set_id(god);
        Packet_Full(SET_FAITH_REQ, req);
        ASSERT_TRUE(
            e2e.runUntil([&] { return e2e.server().receivedCount(SET_FAITH_REQ) > before; }, 300));
        e2e.runFrames(20);
    };
    const auto clientsGod = [] { return qorex::CAccountData::GetInstance()->GetIntParam("GodID"); };
    ask(4);
    ask(ATHENA_ID);
    EXPECT_TRUE(e2e.runUntil([&] { return clientsGod() == ATHENA_ID; }, 300));
    ask(ARES_ID);
    EXPECT_EQ(clientsGod(), ATHENA_ID);
    int god = 0;
    e2e.server().run([&] { god = e2e.server().world().player(me)->value("GodID", 0); });
    EXPECT_EQ(god, ATHENA_ID);
}

TEST(TutorialEndToEnd, AFreshGuestIsANewCityFromTheNewcomerTemplate) {
    devserver::Server server;
    ASSERT_TRUE(server.start());
    httplib::Client portal(server.host(), server.portalPort());
    const auto ask = [&](const char* device) {
        const std::string body =
            std::string(R"({"open_udid": ")") + device + R"(", "server_id": 1})";
        const auto answer = portal.Post("/auth", body, "application/json");
        return answer ? nlohmann::json::parse(answer->body, nullptr, false)
                            .value("user_id", int64_t{0})
                      : int64_t{0};
    };
    const int64_t first = ask("fresh-device"), second = ask("other-device");
    ASSERT_GT(first, kSeededPlayer);
    ASSERT_GT(second, first);
    server.run([&] {
        devserver::World& world = server.world();
        const nlohmann::json& template_ = world.doc("newcomer")["newcomer"];
        for (int64_t user : {first, second}) {
            const nlohmann::json& p = *world.player(user);
            EXPECT_EQ(p.value("GodID", -1), 0);
            EXPECT_EQ(p.value("PlayerGuide", int64_t{-1}), 0);
            EXPECT_EQ(p.value("Level", 0), 1);
            EXPECT_EQ(p["resources"], template_["resources"]);
            EXPECT_EQ(p["buildings"], template_["buildings"]);
        }
        // Each city on a tile of its own.
        const nlohmann::json &a = *world.player(first), &b = *world.player(second);
        EXPECT_NE(std::pair(a.value("XPos", 0), a.value("YPos", 0)),
                  std::pair(b.value("XPos", 0), b.value("YPos", 0)));
    });
    server.stop();
}

// A fresh guest of a server that makes newcomers: the splash's enter tapped, frames until the
// begin map.
bool tutorialFreshGuestToBeginMap(EndToEnd& e2e) {
    qorex::CMapManager::GetInstance()->SetCityLayoutFile(polis::test::sourceDir() +
                                                         "/assets/maps/MainCityLayout.json");
    qorex::Host::instance().start();
    e2e.runFrames(12);
    PageProbe::run(0.3);
    if (!PageProbe::tap(kSplashPage, kSplashEnter)) return false;
    return e2e.runUntil([] { return currentGameState() == qorex::enGameState_BeginMap; }, 3000);
}

// The step of guide 1 that waits for the tap on the empty lot's build button.
constexpr int kTutorialGuide1WaitsOnBuild = 17;

int64_t tutorialGuidesAtServer(EndToEnd& e2e, int64_t user) {
    int64_t word = 0;
    e2e.server().run(
        [&] { word = e2e.server().world().player(user)->value("PlayerGuide", int64_t{0}); });
    return word;
}

TEST(TutorialEndToEnd, ASkippedOpeningStillNamesAndChoosesAGodAndTheFirstGuideWaitsAtItsRing) {
    EndToEnd::Options options;
    options.asNewGuest = true;
    EndToEnd e2e(options);
    ASSERT_TRUE(e2e.started());
    ASSERT_TRUE(tutorialFreshGuestToBeginMap(e2e));
    const int64_t me = qorex::CAccountData::GetInstance()->GetPlayerUserID();
    ASSERT_GT(me, kSeededPlayer);

    // The player skips once the first speech shows, before the naming and the god choice.
    OpeningPlayer player;
    bool skipped = false;
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            if (!skipped && PageProbe::isOpen(kBeginDialogPage) &&
                PageProbe::isOpen(kBeginSkipPage)) {
                skipped = PageProbe::tap(kBeginSkipPage, {EUIBeginSkip_Image});
                return false;
            }
            if (skipped) player.act();
            return currentGameState() == qorex::enGameState_MainCity;
        },
        9000))
        << "skipped " << skipped << ", script " << whichScript() << " at step "
        << Cinematic_GetStepIndex() << ", named " << player.named << ", chose " << player.chose;
    EXPECT_TRUE(skipped);
    EXPECT_EQ(e2e.server().receivedCount(RENAME_REQ), 1);
    EXPECT_EQ(e2e.server().receivedCount(SET_FAITH_REQ), 1);
    const qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    EXPECT_EQ(account->GetStringParam("Name"), player.name);
    EXPECT_EQ(account->GetIntParam("GodID"), ARES_ID);

    // A new city: the senate at level 1, no barracks yet, the template's food.
    EXPECT_EQ(account->GetBuildingInfoByType(MainCity_Type_Barracks), nullptr);
    EXPECT_EQ(CommUIFunc_GetResNumByResType(RES_FOOD), 5000);

    // Guide 1 leads to the barracks' empty lot: its ring on the lot's build button, where it
    // waits for the player, saved at its first step and not broken off.
    ASSERT_TRUE(e2e.runUntil(
        [] {
            if (PageProbe::isOpen(kGuideTipBoxPage))
                PageProbe::press(kGuideTipBoxPage, kGuideTipBoxNext);
            engine::Widget* control = GuideRingedControl();
            return control && control->getTag() == kBuildingMenuSingleButton &&
                   Cinematic_GetStepIndex() == kTutorialGuide1WaitsOnBuild;
        },
        3000))
        << "guide " << Cinematic_Guide_GetCurrRunGuideID() << " at step "
        << Cinematic_GetStepIndex();
    const int step = Cinematic_GetStepIndex();
    e2e.runFrames(300);
    EXPECT_EQ(Cinematic_Guide_GetCurrRunGuideID(), 1);
    EXPECT_EQ(Cinematic_GetStepIndex(), step);
    EXPECT_EQ(e2e.server().receivedCount(SAVE_PLAYER_GUIDE_REQ), 1);
    EXPECT_EQ(tutorialGuidesAtServer(e2e, me), int64_t{1} << 1);

    // The opening is done on the server: the next login goes to the city.
    ASSERT_NO_FATAL_FAILURE(tutorialNextLoginGoesToTheCity(e2e));
    EXPECT_EQ(qorex::CAccountData::GetInstance()->GetPlayerUserID(), me);
}

TEST(TutorialEndToEnd, AnOpeningWithAScriptMissingEndsInTheCityThroughTheNamingAndTheGod) {
    EndToEnd::Options options;
    options.asNewGuest = true;
    EndToEnd e2e(options);
    ASSERT_TRUE(e2e.started());
    // A copy of the assets' scripts without the opening's second, beside the source layouts.
    namespace fs = std::filesystem;
    const fs::path assets = fs::path(polis::test::sourceDir()) / "assets";
    const fs::path copy =
        fs::temp_directory_path() / ("polis-opening-" + std::to_string(::getpid()));
    fs::remove_all(copy);
    fs::create_directories(copy / "cinematic");
    fs::create_directories(copy / "layouts");
    // Links to each layout (a link to the folder itself would take ".." back to the assets).
    for (const auto& entry : fs::directory_iterator(assets / "layouts"))
        fs::create_symlink(entry.path(), copy / "layouts" / entry.path().filename());
    for (const auto& file : fs::directory_iterator(assets / "cinematic"))
        if (file.path().filename() != "begin_secondFight.json")
            fs::copy_file(file.path(), copy / "cinematic" / file.path().filename());
    qorex::UILayoutReader::instance().setFolder((copy / "layouts").string());

    ASSERT_TRUE(tutorialFreshGuestToBeginMap(e2e));
    OpeningPlayer player;
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            player.act();
            return currentGameState() == qorex::enGameState_MainCity;
        },
        6000))
        << "script " << whichScript() << " at step " << Cinematic_GetStepIndex() << ", named "
        << player.named << ", chose " << player.chose << ", naming page "
        << PageProbe::isOpen("UI/Rename");
    EXPECT_EQ(e2e.server().receivedCount(RENAME_REQ), 1);
    EXPECT_EQ(e2e.server().receivedCount(SET_FAITH_REQ), 1);
    EXPECT_EQ(qorex::CAccountData::GetInstance()->GetIntParam("GodID"), ARES_ID);
    fs::remove_all(copy);
}

}  // namespace
}  // namespace polis::test
