// The world-map guides against the development server over real loopback sockets: guides 5 and 8
// ask the server for their monster, which stands as a rebel on a free tile near the player's city
// and shows on the world map; the player follows the guide to it, sends the army, the army fights
// it, the monster is gone from the map, and the guide takes the player home and ends. The server
// saves only a guide that exists and is due.
#include "CProto1.pb.h"
#include "game/Cinematic/Cinematic_Guide.h"
#include "game/Cinematic/Cinematic_func_guide/Cinematic_func_guide.h"
#include "game/Cinematic/Cinematic_main.h"
#include "game/Enum/Cmd.h"
#include "game/GameRecord.h"
#include "game/Gamelogic/GamelogicSession.h"
#include "game/SceneMap/worldmap/worldmap.h"
#include "game/Util/Util.h"

#include "engine/Director.h"
#include "engine/Lookup.h"
#include "engine/Widget.h"
#include "qorex/CAccountData.h"
#include "qorex/CGameLogic.h"
#include "qorex/CMapManager.h"
#include "qorex/CWildMapBuilding.h"
#include "qorex/Host.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TutorialRoad.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace polis::test {
namespace {

constexpr int64_t kGuideMonsterNewbie = 1002;
constexpr int64_t kGuideMonsterStepMs = 250;

// The newbie with its god, the guides before `guide` done (so it is due) and a senate at level 1.
void guideMonsterSeed(EndToEnd& e2e, int64_t guidesDone) {
    e2e.server().run([&] {
        nlohmann::json& p = *e2e.server().world().player(kGuideMonsterNewbie);
        p["GodID"] = 1;
        p["PlayerGuide"] = guidesDone;
    });
    SetAccountInfo("anonymous", "tester", "tester-secret", "tester-device", kGuideMonsterNewbie);
    SaveGameRecord();
}

class GuideMonsterEndToEnd : public ::testing::TestWithParam<std::pair<int, int64_t>> {};

TEST_P(GuideMonsterEndToEnd, TheGuideFightsItsMonsterOnTheMapAndEnds) {
    const auto [guide, before] = GetParam();
    EndToEnd::Options options;
    options.serverClockFollowsClient = true;
    EndToEnd e2e(options);
    ASSERT_TRUE(e2e.started());
    guideMonsterSeed(e2e, before);
    qorex::CMapManager::GetInstance()->SetCityLayoutFile(polis::test::sourceDir() +
                                                         "/assets/maps/MainCityLayout.json");
    qorex::Host::instance().start();
    ASSERT_TRUE(
        e2e.runUntil([] { return currentGameState() == qorex::enGameState_MainCity; }, 3000));
    ASSERT_TRUE(e2e.runUntil([&] { return Cinematic_Guide_GetCurrRunGuideID() == guide; }, 600));

    // The player pages the advisor on, taps what wears the ring, taps the monster's tile where
    // the guide frames it (through the hole of its lock), and waits (both clocks running) while
    // the army marches and fights.
    GuidePlayer player(e2e, kGuideMonsterNewbie);
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            player.act();
            return Cinematic_Guide_GetCurrRunGuideID() != guide;
        },
        9000, kGuideMonsterStepMs / 1000.0))
        << "guide " << guide << " at step " << Cinematic_GetStepIndex() << ", monster at ("
        << player.monster.first << ", " << player.monster.second << "), seen " << player.sawMonster
        << ", tapped " << player.tappedMonster;
    EXPECT_GT(player.monster.first, 0);
    EXPECT_TRUE(player.sawMonster);
    EXPECT_TRUE(player.tappedMonster);
    EXPECT_TRUE(qorex::CAccountData::GetInstance()->IsGuideFinished(guide));
    EXPECT_EQ(currentGameState(), qorex::enGameState_MainCity);
    // Beaten, the monster is gone from the server's world.
    EXPECT_EQ(player.monsterAtServer(), (std::pair<int, int>{0, 0}));
}

constexpr int64_t guideMonsterBit(int guide) {
    return int64_t{1} << guide;
}
// Guide 5 follows 21 (after 1); guide 8 follows 7 (after 5).
INSTANTIATE_TEST_SUITE_P(GuidesFiveAndEight, GuideMonsterEndToEnd,
                         ::testing::Values(std::pair{5, guideMonsterBit(1) | guideMonsterBit(21)},
                                           std::pair{8, guideMonsterBit(1) | guideMonsterBit(21) |
                                                            guideMonsterBit(5) |
                                                            guideMonsterBit(7)}));

TEST(GuideSavesEndToEnd, TheServerSavesOnlyAGuideThatExistsAndIsDue) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    ASSERT_TRUE(e2e.logInDirect("guide-saves"));
    const int64_t me = qorex::CAccountData::GetInstance()->GetPlayerUserID();
    e2e.server().run([&] { (*e2e.server().world().player(me))["PlayerGuide"] = 0; });
    struct Case {
        int guide;
        bool saved;
    };
    // 2: no such guide; 5: after 21, not done; 1: the new player's; 21: after 1, now done;
    // 1 again: a repeat is confirmed again; 27: from senate level 6, the seeded senate is below.
    const Case cases[] = {{2, false}, {5, false}, {1, true}, {21, true}, {1, true}, {27, false}};
    const auto doneAtServer = [&] {
        int64_t word = 0;
        e2e.server().run(
            [&] { word = e2e.server().world().player(me)->value("PlayerGuide", int64_t{0}); });
        return word;
    };
    for (const Case& c : cases) {
        const int asked = e2e.server().receivedCount(SAVE_PLAYER_GUIDE_REQ);
        protocol::PlayerGuide save;
        save.set_guideid(c.guide);
        Packet_Full(SAVE_PLAYER_GUIDE_REQ, save);
        ASSERT_TRUE(e2e.runUntil(
            [&] { return e2e.server().receivedCount(SAVE_PLAYER_GUIDE_REQ) > asked; }, 300));
        e2e.runFrames(5);
        EXPECT_EQ(((doneAtServer() >> c.guide) & 1) == 1, c.saved) << c.guide;
    }
    EXPECT_EQ(doneAtServer(), (int64_t{1} << 1) | (int64_t{1} << 21));
}

}  // namespace
}  // namespace polis::test
