// World-map lookups: tile pictures and names, marches and map groups by tile and hero, the royal
// city, the world boss and a monster's warrior, the city status, the animated building sprites,
// the focus animation, and the jump to a tile from each game state.
#include "engine/Widget.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/SceneMap/worldmap/worldmap.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/gamestate/loadstate/loadstate.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/loading/Loading/Loading.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/COldSpriteInstance.h"
#include "qorex/CProgManager.h"
#include "qorex/CUIManger.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"
#include "tests/support/SourceDir.h"

#include "script/Registry.h"

#include <gtest/gtest.h>

namespace {

using polis::test::PageProbe;

// Bare pages that stand for any page of a layer: layouts of these tests' own.
constexpr const char* kStandIns = "commonui/layouts";

class CommonUIMap : public ::testing::Test {
  protected:
    static constexpr int64_t kMe = 1001;

    void SetUp() override { account()->SetInt64Param("ID", kMe); }
    static qorex::CDataManager* data() { return qorex::CDataManager::GetInstance(); }
    static qorex::CAccountData* account() { return qorex::CAccountData::GetInstance(); }

    static void addMarch(int id, int64_t user, int x, int y, int armyId) {
        auto record = qorex::CProgData::create();
        qorex::QXProperty* bag = record->GetSubParam();
        bag->SetInt("ProgType", qorex::enProgType_March);
        bag->SetInt("ProgID", id);
        bag->SetInt64("UserID", user);
        bag->SetInt("EndTilePosX", x);
        bag->SetInt("EndTilePosY", y);
        bag->SetInt("ArmyID", armyId);
        ASSERT_TRUE(qorex::CProgManager::GetInstance()->AddProgData(std::move(record)));
    }
    static void addGroup(int x, int y, int troop, int hero, int64_t rally = 0) {
        account()->AddMapGroupInfoScript(TILE_LAND, x, y, troop, 100, hero, rally);
    }

    polis::test::Harness harness;
};

TEST_F(CommonUIMap, TilePicturesAndStructureNames) {
    const struct {
        int kind;
        const char* picture;
        const char* name;
    } cases[] = {
        {TILE_FARM, "icon_Food.png", "LC_MAP_Map_tile_11"},
        {TILE_SIEGE_WORKSHOP, "icon_Appliance factory.png", "LC_MAP_Map_tile_20"},
        {TILE_ALTAR, "icon_Ancient_Altar.png", "LC_MAP_Map_tile_23"},
        {TILE_FORT, "icon_Occupy.png", "LC_MAP_Encampment"},
        {TILE_LAND, "icon_Occupy.png", ""},
        {TILE_TEMPLE, "icon_temple.png", "LC_BUILD_Trade_Temple_self"},
        {TILE_MONUMENT, "icon_Food.png", "LC_OTHER_More_government_title"},
        {TILE_REBEL, "icon_Food.png", "LC_MAP_Mark_Button4"},
        {TILE_CITY, "icon_Food.png", ""},
        {TILE_ITEM, "icon_Food.png", ""},
        {-3, "icon_Food.png", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CommUIFunc_GetBigIconByTileType(c.kind), c.picture) << c.kind;
        EXPECT_EQ(CommUIFunc_GetResNameByTileType(c.kind), c.name) << c.kind;
    }
}

TEST_F(CommonUIMap, ArmyOnATileWithAndWithoutTheOwnCheck) {
    addMarch(1, 2002, 30, 40, 501);  // another player's march comes first
    addMarch(2, kMe, 31, 40, 502);
    EXPECT_EQ(CommUIFunc_GetArmyIDByTargetTilePos(30, 40, false), 501);
    EXPECT_EQ(CommUIFunc_GetArmyIDByTargetTilePos(30, 40, true), 0);
    EXPECT_FALSE(CommUIFunc_CheckMeHasArmyWidthPosition(30, 40));

    addMarch(3, kMe, 30, 40, 503);  // now one of the player's own ends there too
    EXPECT_EQ(CommUIFunc_GetArmyIDByTargetTilePos(30, 40, false), 501);
    EXPECT_EQ(CommUIFunc_GetArmyIDByTargetTilePos(30, 40, true), 503);
    EXPECT_TRUE(CommUIFunc_CheckMeHasArmyWidthPosition(30, 40));
    EXPECT_EQ(CommUIFunc_GetArmyIDByTargetTilePos(40, 30, false), 0);

    // A map group standing on a tile counts without any march.
    addGroup(7, 8, 61, 5);
    EXPECT_TRUE(CommUIFunc_CheckMeHasArmyWidthPosition(7, 8));
}

TEST_F(CommonUIMap, MapGroupsByHeroAndByTile) {
    addGroup(kRezerurTileX, kRezerurTileY, 71, 1);
    addGroup(100, 100, 72, 2, 3003);  // in user 3003's rally
    addGroup(kRezerurTileX, kRezerurTileY, 73, 3);
    addGroup(kRezerurTileX, kRezerurTileY, 74, 2);  // hero 2 again: the first group counts

    const CommUIFuncMarchOfHero rally = CommUIFunc_GetMarchIDByHeroId(2);
    EXPECT_EQ(rally.mapTroopId, 72);
    EXPECT_EQ(rally.rallyUserId, 3003);
    const CommUIFuncMarchOfHero none = CommUIFunc_GetMarchIDByHeroId(9);
    EXPECT_EQ(none.mapTroopId, 0);
    EXPECT_EQ(none.rallyUserId, 0);

    EXPECT_EQ(CommUIFunc_GetMarchIDByMapGroupTilePos(kRezerurTileX, kRezerurTileY),
              (std::vector<int>{71, 73, 74}));
    EXPECT_TRUE(CommUIFunc_GetMarchIDByMapGroupTilePos(1, 1).empty());
}

TEST_F(CommonUIMap, RoyalCityTile) {
    EXPECT_TRUE(CommUIFunc_CheckPosIsRezerur(511, 511));
    EXPECT_FALSE(CommUIFunc_CheckPosIsRezerur(511, 510));
    EXPECT_FALSE(CommUIFunc_CheckPosIsRezerur(510, 511));
}

// Without the constants, and with a faulty table that lacks the boss's row, 4001; the shipped
// table names its own.
TEST_F(CommonUIMap, WorldBossFromTheConstantOr4001) {
    EXPECT_TRUE(CommUIFunc_CheckIsWorldBossCfgId(4001));  // no constants loaded
    ASSERT_TRUE(polis::test::loadFixtureTables(
        "commonui", {{DataFileGdConst, "GdConstNoBossData.bin", qorex::enDateKeyType_strKey}}));
    EXPECT_TRUE(CommUIFunc_CheckIsWorldBossCfgId(4001));
    ASSERT_TRUE(polis::test::loadShippedTable(DataFileGdConst, "GdConstData.bin",
                                              qorex::enDateKeyType_strKey));
    EXPECT_TRUE(CommUIFunc_CheckIsWorldBossCfgId(904));
    EXPECT_FALSE(CommUIFunc_CheckIsWorldBossCfgId(4001));
}

TEST_F(CommonUIMap, MonsterWarriorIsTheFirstOfItsList) {
    ASSERT_TRUE(polis::test::loadShippedTable(DataFileTypePVEEnemy));
    ASSERT_TRUE(polis::test::loadShippedTable(DataFileWarriorData));
    struct Case {
        int monster;
        const char* warrior;  // nullptr: no row
    };
    const auto expectWarriors = [](std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            const qorex::CDataRow* row = CommUIFunc_GetWarriorDataByCfgId(c.monster);
            if (!c.warrior) {
                EXPECT_EQ(row, nullptr) << c.monster;
            } else {
                ASSERT_NE(row, nullptr) << c.monster;
                EXPECT_EQ(row->GetChar("STR_LC_T"), c.warrior);
            }
        }
    };
    expectWarriors({
        {901, "LC_MONSTER_Cyclops"},  // the shipped "301#301"
        {904, "LC_MONSTER_Griffin"},  // "304#304"
        {999, nullptr},               // no monster row
    });
    // Faulty lists, which no shipped monster has: rows of this test's own.
    ASSERT_TRUE(data()->LoadDataText(DataFileTypePVEEnemy,
                                     "ID\tWarriorList\n901\t\n902\t999#301\n903\tabc#301\n",
                                     qorex::enDateKeyType_oneKey, "faulty warrior lists"));
    expectWarriors({
        {901, nullptr},  // an empty list reads as warrior 0, which has no row
        {902, nullptr},  // warrior 999 has no row: the next one is not tried
        {903, nullptr},  // a first piece that is no number reads as 0
    });
}

TEST_F(CommonUIMap, CityStatusBits) {
    EXPECT_FALSE(CommUIFunc_IsCityStatusOpened(CITY_STATUS_SHIELD));
    account()->SetIntParam("CityStatus", 1 << CITY_STATUS_SYSTEM_SHIELD);
    EXPECT_TRUE(CommUIFunc_IsCityStatusOpened(CITY_STATUS_SYSTEM_SHIELD));
    EXPECT_FALSE(CommUIFunc_IsCityStatusOpened(CITY_STATUS_SHIELD));
}

class CommonUIJump : public ::testing::Test {
  protected:
    void SetUp() override {
        bar =
            UI_CreatePageLayerByFileName("ui_mainmenubar", EUIOpenAction_None, enZorderMainMenuBar);
        ASSERT_NE(bar, nullptr);
        bar->setVisible(false);
    }
    static qorex::CUIManger* ui() { return qorex::CUIManger::GetInstance(); }
    static qorex::CGameLogic* logic() { return qorex::CGameLogic::GetInstance(); }
    void enter(int state) {
        logic()->SetNextState(state);
        logic()->UpdateState();
        ASSERT_EQ(logic()->GetCurrentStateType(), state);
    }

    // One frame of 1/30 s; the host's frame moves the engine's actions and schedules on.
    void frame() { harness.runFrames(1); }

    polis::test::Harness harness;
    engine::Widget* bar = nullptr;
};

TEST_F(CommonUIJump, FromTheCitySetsTheFocusThenLoadsTheWorldMapBehindTheClouds) {
    enter(enGameState_MainCity);
    CommUIFunc_JumpToWorldMap(5, 7);
    EXPECT_TRUE(bar->isVisible());
    // The focus is in place before the transition, so the world map opens on the tile.
    EXPECT_EQ(logic()->GetEnterWildMapFocusTileX(), 5);
    EXPECT_EQ(logic()->GetEnterWildMapFocusTileY(), 7);
    EXPECT_TRUE(UI_HasPageLayer("UI/Waiting_connect"));
    EXPECT_EQ(logic()->GetCurrentStateType(), enGameState_MainCity);

    // The loading state starts once the clouds' zoom has run.
    const int64_t start = harness.clock().nowMs();
    int frames = 0;
    while (logic()->GetCurrentStateType() != enGameState_Loading && frames++ < 60) frame();
    ASSERT_EQ(logic()->GetCurrentStateType(), enGameState_Loading);
    EXPECT_GE(harness.clock().nowMs() - start, kLoadingMistCloseSeconds * 1000);
    EXPECT_EQ(gamestate_GetCurrentLoadingType(), LOADING_WORLDMAP_DATA);
    // The first frame in the loading state has run the sequence's first step.
    EXPECT_EQ(gamestate_GetLoadStep(), LOADING_WORLDMAP_STEP_CLEAR);
}

TEST_F(CommonUIJump, OnTheWorldMapClosesTheUILayerButKeepsPersistentPagesAndOtherLayers) {
    enter(enGameState_WildMap);
    // Bare pages of the UI layer, a kept one and one of the loading layer, whatever their
    // content: layouts of the test's own.
    ASSERT_NE(PageProbe::openFixturePage(kStandIns, "UI/PageA"), nullptr);
    ASSERT_NE(PageProbe::openFixturePage(kStandIns, "UI/PageB"), nullptr);
    ASSERT_NE(PageProbe::openFixturePage(kStandIns, "UI/KeptPage", enZorderUI, true), nullptr);
    ASSERT_NE(PageProbe::openFixturePage(kStandIns, "UI/LoadingCover", enZorderLoading), nullptr);

    CommUIFunc_JumpToWorldMap(5, 7);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(UI_HasPageLayer("UI/PageA"));
    EXPECT_FALSE(UI_HasPageLayer("UI/PageB"));
    EXPECT_TRUE(UI_HasPageLayer("UI/KeptPage"));
    EXPECT_TRUE(UI_HasPageLayer("UI/LoadingCover"));
    EXPECT_TRUE(UI_HasPageLayer("ui_mainmenubar"));
    EXPECT_EQ(logic()->GetEnterWildMapFocusTileX(), -1);
}

TEST_F(CommonUIJump, OnTheWorldMapCentresTheCameraOnTheTileAndMarksIt) {
    enter(enGameState_WildMap);
    // Without a scene the pages still close; there is no camera to move.
    ASSERT_NE(PageProbe::openFixturePage(kStandIns, "UI/PageA"), nullptr);
    CommUIFunc_JumpToWorldMap(5, 7);
    EXPECT_FALSE(UI_HasPageLayer("UI/PageA"));

    qorex::CGameMapLevel* level = logic()->CreateLevelMap(GameMapLevelType_Wild);
    ASSERT_NE(level, nullptr);
    CommUIFunc_JumpToWorldMap(300, 412);
    ASSERT_TRUE(level->GetCameraFocus().has_value());
    EXPECT_EQ(level->GetCameraFocus()->position, engine::Vec2(300, 412));
    EXPECT_TRUE(level->GetCameraFocus()->isTilePos);
    ASSERT_TRUE(level->GetLastFocusAnim().has_value());
    EXPECT_EQ(level->GetLastFocusAnim()->position, engine::Vec2(300, 412));
    EXPECT_TRUE(level->GetLastFocusAnim()->isTilePos);
    EXPECT_EQ(level->GetCameraMoveCount(), 1);
    EXPECT_EQ(level->GetFocusAnimCount(), 1);

    // In the city the camera is the world map's to set when it opens: this scene is left alone.
    enter(enGameState_MainCity);
    CommUIFunc_JumpToWorldMap(1, 2);
    EXPECT_EQ(level->GetCameraMoveCount(), 1);
    EXPECT_EQ(level->GetFocusAnimCount(), 1);
}

TEST_F(CommonUIJump, FocusAnimationPlaysOnTheCurrentSceneOnly) {
    CommUIFunc_PlayMapFocusAnim(3, 4);  // no scene: nothing
    qorex::CGameMapLevel* level = logic()->CreateLevelMap(GameMapLevelType_City);
    ASSERT_NE(level, nullptr);
    CommUIFunc_PlayMapFocusAnim(3, 4);
    ASSERT_TRUE(level->GetLastFocusAnim().has_value());
    EXPECT_EQ(level->GetLastFocusAnim()->position, engine::Vec2(3, 4));
    EXPECT_TRUE(level->GetLastFocusAnim()->isTilePos);
    EXPECT_FALSE(level->GetCameraFocus().has_value());  // the caller moved the camera itself
}

class CommonUISprites : public ::testing::Test {
  protected:
    void SetUp() override {
        qorex::COldSpriteManager::GetInstance()->SetSpritePath(polis::test::sourceDir() +
                                                               "/assets/sprites");
    }
    static void expectLoopingAtOrigin(const std::shared_ptr<qorex::COldSpriteInstance>& sprite,
                                      const char* animation) {
        ASSERT_NE(sprite, nullptr) << animation;
        EXPECT_EQ(sprite->GetAnimationName(), animation);
        EXPECT_TRUE(sprite->IsPlaying());
        EXPECT_TRUE(sprite->IsLooping());
        EXPECT_TRUE(sprite->isVisible());
        EXPECT_EQ(sprite->getPosition(), engine::Vec2(0, 0));
    }

    polis::test::Harness harness;
};

TEST_F(CommonUISprites, BuildingSpritesLoopTheirAnimation) {
    for (const char* name : {"Res_City", "Temple_architecture", "Fort_red"}) {
        expectLoopingAtOrigin(CommUIFunc_CreateSpritInstanceByBuildingName(name), name);
    }
    EXPECT_EQ(CommUIFunc_CreateSpritInstanceByBuildingName("Fort_green"), nullptr);
    EXPECT_EQ(CommUIFunc_CreateSpritInstanceByBuildingName("landline_all"), nullptr);

    // The sprite plays as the frames run, over and over.
    auto city = CommUIFunc_CreateSpritInstanceByBuildingName("Res_City");
    harness.runFrames(6);  // 0.2 s
    EXPECT_EQ(city->getTextureName(), "wild_tilebuilding_res_city_1.png");
    harness.runFrames(6);
    EXPECT_EQ(city->getTextureName(), "wild_tilebuilding_res_city_0.png");

    // Without its file no sprite can be made.
    qorex::COldSpriteManager::GetInstance()->SetSpritePath(polis::test::fixturePath("none"));
    qorex::COldSpriteManager::GetInstance()->DeleteDefautOldSprite("wild_tilebuilding.bsprite");
    EXPECT_EQ(CommUIFunc_CreateSpritInstanceByBuildingName("Res_City"), nullptr);
}

TEST_F(CommonUISprites, LandLinesTakeTheGodsColour) {
    const struct {
        int god;
        engine::Color3B tint;
    } cases[] = {
        {enGodApollo, {0xFD, 0xFF, 0x4A}},
        {enGodAres, {0xFE, 0x53, 0x23}},
        {enGodAthena, {0x59, 0xD5, 0xFF}},
        {0, {255, 255, 255}},
        {4, {255, 255, 255}},
        {-1, {255, 255, 255}},
    };
    for (const auto& c : cases) {
        auto sprite = CommUIFunc_CreateSpritInstanceForLand("landline_all", c.god);
        expectLoopingAtOrigin(sprite, "landline_all");
        EXPECT_EQ(sprite->getColor(), c.tint) << c.god;
    }
    EXPECT_EQ(CommUIFunc_CreateSpritInstanceForLand("Res_City", enGodAres), nullptr);
}

TEST_F(CommonUISprites, ResourceTileSpriteIsItsNormalAnimation) {
    expectLoopingAtOrigin(CommUIFunc_CreateSpritInstanceByResType(TILE_FARM), "Farm");
    expectLoopingAtOrigin(CommUIFunc_CreateSpritInstanceByResType(TILE_ALTAR), "Ancient_Altar");
    // A kind without animation names.
    EXPECT_EQ(CommUIFunc_CreateSpritInstanceByResType(TILE_CITY), nullptr);
    // A faulty sprite file of this test's own, which lacks the altar's animation.
    qorex::COldSpriteManager* sprites = qorex::COldSpriteManager::GetInstance();
    sprites->SetSpritePath(polis::test::fixturePath("commonui/sprites"));
    sprites->DeleteDefautOldSprite("wild_tilebuilding.bsprite");
    expectLoopingAtOrigin(CommUIFunc_CreateSpritInstanceByResType(TILE_FARM), "Farm");
    EXPECT_EQ(CommUIFunc_CreateSpritInstanceByResType(TILE_ALTAR), nullptr);
}

TEST(WorldMapResAnimation, FourTablesByMonsterAndSize) {
    const struct {
        int kind;
        bool monster, small;
        std::optional<std::string> name;
    } cases[] = {
        {TILE_FARM, false, false, "Farm"},
        {TILE_FARM, false, true, "Small_Farm"},
        {TILE_FARM, true, false, "Demon_Farm"},
        {TILE_DIAMOND_MINE, true, true, "Small_Demon_Dimond_mine"},
        {TILE_LOGGINGCAMP, false, false, "Forest"},
        {TILE_THEATRE, false, true, "Small_Caravan"},
        {TILE_SIEGE_WORKSHOP, true, false, "Demon_Collapsed_SiegeWorkshop"},
        {TILE_ALTAR, false, false, "Ancient_Altar"},
        {TILE_ITEM, false, false, std::nullopt},
        {TILE_CITY, true, true, std::nullopt},
        {TILE_FOREST, false, false, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WorldMap_GetResShowAnimType(c.kind, c.monster, c.small), c.name)
            << c.kind << c.monster << c.small;
    }
}

TEST_F(CommonUIJump, InAnyOtherStateOnlyShowsTheMenuBar) {
    // The opening is not played here (these layouts have no scripts, so it would end at once).
    script::Registry::instance().define<bool()>("Run_Begin_FirstFight", [] { return true; });
    for (int state : {enGameState_Loading, enGameState_BeginMap}) {
        enter(state);
        bar->setVisible(false);
        ASSERT_NE(PageProbe::openFixturePage(kStandIns, "UI/PageA"), nullptr);
        CommUIFunc_JumpToWorldMap(5, 7);
        EXPECT_TRUE(bar->isVisible()) << state;
        EXPECT_TRUE(UI_HasPageLayer("UI/PageA")) << state;
        EXPECT_FALSE(UI_HasPageLayer("UI/Waiting_connect")) << state;
        EXPECT_EQ(logic()->GetEnterWildMapFocusTileX(), -1) << state;
        EXPECT_EQ(logic()->GetNextStateType(), enGameState_NULL) << state;
    }
}

}  // namespace
