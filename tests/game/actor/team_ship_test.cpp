// The team ship: given, hidden and in the map, only on the world map and only to ship-borne
// kinds and the special teams; shown on water and the bottom cloud as the team's army walks.
#include "engine/Node.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/enumdata.h"
#include "game/actor/Team.h"
#include "qorex/CActorManger.h"
#include "qorex/CArmy.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/CMapManager.h"
#include "qorex/COldSpriteInstance.h"
#include "qorex/CTeam.h"
#include "tests/support/SourceDir.h"
#include "tests/support/WorldMapFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The same number is written as text in the table row that SetUp loads, so the two have to change
// together.
constexpr int kShipKind = 17;

// Prepares a world map with one row of test tiles at y 10: water at x 12, bottom cloud at 13 and
// land at 14. The tests create teams on it and read the ship's state from them.
class TeamShip : public polis::test::WorldMapTest {
  protected:
    void SetUp() override {
        WorldMapTest::SetUp();
        // No shipped troop kind is ship-borne ("INT_BuildQueue" 1): kind 17 is the test's own.
        ASSERT_TRUE(polis::test::loadShippedTableWith(DataFileWarriorData,
                                                      "17" + std::string(17, '\t') + "1\n"));
        useSprites(polis::test::sourceDir() + "/assets/sprites");
        qorex::CMapManager* map = qorex::CMapManager::GetInstance();
        map->SetGIDOfTile(12, 10, 1105);  // water
        map->SetGIDOfTile(13, 10, 1250);  // bottom cloud
        map->SetGIDOfTile(14, 10, 7);     // land
    }
    static void useSprites(const std::string& folder) {
        qorex::COldSpriteManager::GetInstance()->SetSpritePath(folder);
    }
    static const qorex::CDataRow* row(int kind) {
        return qorex::CDataManager::GetInstance()->GetGameData(DataFileWarriorData, kind);
    }
};

TEST_F(TeamShip, GivenToShipKindsAndSpecialTeamsHidden) {
    struct Case {
        int kind;
        bool ship;
    };
    for (const Case& c :
         {Case{1, false}, Case{kShipKind, true}, Case{1000, true}, Case{1005, true}}) {
        SCOPED_TRACE(c.kind);
        // A new team in each pass, so no ship can be left over from the kind before.
        qorex::CTeam team(c.kind);
        CreateAnimByWarriorData(&team, row(c.kind));
        ASSERT_EQ(team.IsHasTeamAnim(), c.ship);
        if (!c.ship) continue;
        const qorex::COldSpriteInstance* ship = team.GetTeamAnim();
        // Creating the ship and showing it are separate steps: it already has a parent and loops
        // its stand animation while still hidden.
        EXPECT_FALSE(ship->isVisible());
        EXPECT_NE(ship->getParent(), nullptr);  // on the map's army layer
        EXPECT_EQ(ship->getScaleX(), kTeamShipScale);
        EXPECT_EQ(ship->getScaleY(), kTeamShipScale);
        EXPECT_EQ(team.GetPlayingAnim(), enActorAnim_Stand);
        EXPECT_EQ(ship->GetAnimationName(), "Stand");
        EXPECT_TRUE(ship->IsLooping());
    }
    qorex::CTeam team(kShipKind);
    // A missing row and a missing team are both accepted, and neither gives the team a ship.
    CreateAnimByWarriorData(&team, nullptr);
    CreateAnimByWarriorData(nullptr, row(kShipKind));
    EXPECT_FALSE(team.IsHasTeamAnim());
}

TEST_F(TeamShip, NoShipOffTheWorldMapOrWithoutItsFile) {
    useSprites(harness.writablePath());  // an empty folder: no ship file
    qorex::CTeam fileless(kShipKind);
    CreateAnimByWarriorData(&fileless, row(kShipKind));
    EXPECT_FALSE(fileless.IsHasTeamAnim());

    // The ship files are back, so from here on the game state alone can be the reason that no ship
    // is made.
    useSprites(polis::test::sourceDir() + "/assets/sprites");
    qorex::CGameLogic::GetInstance()->SetNextState(enGameState_BeginMap);
    qorex::CGameLogic::GetInstance()->UpdateState();
    qorex::CTeam team(kShipKind);
    CreateAnimByWarriorData(&team, row(kShipKind));
    EXPECT_FALSE(team.IsHasTeamAnim());
    // Tile 12, 10 is water, where a team with a ship would show it. This team has none, and the
    // check must cope with that.
    team.SetTilePos({12, 10});
    CheckCurrentPhy(&team);
    EXPECT_FALSE(team.IsShowTeamAnim());
}

TEST_F(TeamShip, WoundedTeamSailsOverWaterAndCloudAsItsArmyWalks) {
    qorex::CArmy* army = qorex::CActorManger::GetInstance()->CreateArmy(31);
    army->SetPosition({10.5f, 10.5f});
    army->CreateWoundedTeam(enTeamFlag_Self);
    qorex::CTeam* wounded = army->GetSpecialTeam();
    ASSERT_NE(wounded, nullptr);
    ASSERT_TRUE(wounded->IsHasTeamAnim());
    EXPECT_EQ(wounded->GetParentArmy(), army);

    struct Step {
        float x;
        bool ship;
    };
    // The tile is the position rounded down: 12.2 is water tile 12, 13.9 is still cloud tile 13,
    // 14.1 is land and hides the ship, and exactly 12.0 already belongs to tile 12. The last step
    // shows that a hidden ship comes back.
    for (const Step& s : {Step{10.5f, false}, Step{12.2f, true}, Step{13.9f, true},
                          Step{14.1f, false}, Step{12.0f, true}}) {
        SCOPED_TRACE(s.x);
        army->SetPosition({s.x, 10.5f});
        // Only the army is moved; the frame carries its position over to the team's tile and the
        // ship's visibility.
        harness.runFrames(1);
        EXPECT_EQ(wounded->GetTilePos(), engine::Vec2(std::floor(s.x), 10));
        EXPECT_EQ(wounded->IsShowTeamAnim(), s.ship);
        EXPECT_EQ(wounded->GetTeamAnim()->isVisible(), s.ship);
    }
}

}  // namespace
