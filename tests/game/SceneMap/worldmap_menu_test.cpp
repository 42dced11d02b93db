// The tile ring menu: the buttons by kind and relation, counters and datums, the progress modes,
// the camera fit and the tutorial's open and close events.
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Text.h"
#include "game/Cinematic/Cinematic_main.h"
#include "game/Enum/Cmd.h"
#include "game/SceneMap/worldmap.h"
#include "game/SceneMap/worldmap_state.h"
#include "game/SceneMap/worldmap_widgets.h"
#include "game/UISystem/UIManger.h"
#include "game/Util/Util.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CGameLogic.h"
#include "qorex/CQXUtils.h"
#include "tests/support/WorldMapFixture.h"

#include <map>

namespace {

using polis::test::allianceBuildingTile;
using polis::test::cityTile;
using polis::test::fortTile;
using polis::test::landTile;
using polis::test::resTile;
using polis::test::WorldMapTest;

class WorldMapMenu : public WorldMapTest {
  public:
    engine::Node* panel() const { return qorex::CQXUtils::GetCurrentControlPanel(); }
    engine::Node* main() const { return UI_GetNode(panel(), kMenuMainPanel); }
    // Shown slots: tag -> (image, label, datum).
    struct Slot {
        std::string image, label;
        int datum;
        bool operator==(const Slot&) const = default;
    };
    std::map<int, Slot> slots() const {
        std::map<int, Slot> out;
        if (!panel()) return out;
        for (int tag = kMenuSlotFirst; tag <= kMenuSlotLast; ++tag) {
            engine::Node* b = UI_GetNode(main(), tag);
            if (!b || !b->isVisible()) continue;
            out[tag] = {UI_GetImageView(b, kMenuSlotImage)->getTextureFile(),
                        UI_GetText(b, kMenuSlotLabel)->getString(), b->getUserInt()};
        }
        return out;
    }
    void tap(qorex::CWildMapBuilding* a) { WildMap_ClickBaseActor(a); }
};

const WorldMapMenu::Slot kScout{"ui_button_Pop_Scout.png", "Scout", 0};
const WorldMapMenu::Slot kAttack{"ui_button_Pop_Attack.png", "Attack", 0};
const WorldMapMenu::Slot kRally{"ui_button_Pop_Rally.png", "Rally", 0};
const WorldMapMenu::Slot kReinforce{"ui_button_Pop_Reinforce.png", "Reinforce", 0};
const WorldMapMenu::Slot kRecall{"ui_button_Pop_Recall.png", "Recall", 0};
const WorldMapMenu::Slot kGather{"ui_button_Pop_Gather.png", "Gather", 0};
const WorldMapMenu::Slot kEnter{"ui_button_Pop_Enter.png", "Enter", 0};
const WorldMapMenu::Slot kTeleport{"ui_button_Pop_Teleport.png", "Teleport", 0};
const WorldMapMenu::Slot kOccupy{"ui_button_Pop_Occupy.png", "Occupy", 0};

struct MenuCase {
    const char* what;
    int alliance;  // the player's
    protocol::ProTile tile;
    std::map<int, WorldMapMenu::Slot> slots;
};

TEST_F(WorldMapMenu, ButtonsByKindAndRelation) {
    const int64_t me = player.id;
    auto withHeroes = [](protocol::ProTile t) {
        t.mutable_city()->add_herolist()->set_heroid(1);
        return t;
    };
    auto gathered = [](int64_t by, int alliance, int myHero) {
        protocol::ProTile t = resTile(50, 50, 10, 10, 20, by, alliance);
        if (myHero) t.mutable_res()->set_myheroid(myHero);
        return t;
    };
    const MenuCase cases[] = {
        {"own city", 0, cityTile(50, 50, me, 0), {{309, kEnter}}},
        {"allied city", 9, cityTile(50, 50, 2002, 9), {{309, kReinforce}}},
        {"allied city with my captains",
         9,
         withHeroes(cityTile(50, 50, 2002, 9)),
         {{310, kReinforce}, {311, kRecall}}},
        {"enemy city, in an alliance",
         9,
         cityTile(50, 50, 2002, 8),
         {{312, kRally}, {313, kScout}, {314, kAttack}}},
        {"enemy city, no alliance", 0, cityTile(50, 50, 2002, 8), {{310, kScout}, {311, kAttack}}},
        {"free resource", 9, resTile(50, 50, 10, 10, 20), {{309, kGather}}},
        {"resource I gather", 9, gathered(me, 0, 4), {{309, kRecall}}},
        {"resource an ally gathers", 9, gathered(2002, 9, 0), {{309, kGather}}},
        {"resource an enemy gathers",
         9,
         gathered(2002, 8, 0),
         {{312, kRally}, {313, kScout}, {314, kAttack}}},
        {"my troop on land", 9, landTile(50, 50, 0, 0, me, 9), {{309, kRecall}}},
        {"allied troop on land", 9, landTile(50, 50, 0, 0, 2002, 9), {}},
        {"enemy troop on land, in an alliance",
         9,
         landTile(50, 50, 0, 0, 2002, 8),
         {{310, kScout}, {311, kAttack}}},
        {"my land", 9, landTile(50, 50, me, 9), {{309, kTeleport}}},
        {"foreign land", 9, landTile(50, 50, 2002, 8), {{309, kTeleport}}},
        {"my garrison", 9, fortTile(50, 50, me, 9), {{309, kRecall}}},
        {"allied garrison", 9, fortTile(50, 50, 2002, 9), {}},
        {"enemy fort, in an alliance",
         9,
         fortTile(50, 50, 2002, 8),
         {{310, kScout}, {311, kAttack}}},
        {"alliance building", 9, allianceBuildingTile(50, 50, 8), {}},
    };
    setIdleCaptains(2);
    GetAccountData()->SetBoolParam("ScoutFlag", true);
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.what);
        GetAccountData()->SetInt64Param("AllianceID", c.alliance);
        qorex::CActorManger::GetInstance()->ClearWildMapActors();
        tap(add(c.tile));
        ASSERT_NE(panel(), nullptr);
        EXPECT_EQ(slots(), c.slots);
    }
}

TEST_F(WorldMapMenu, EmptyGroundOffersOccupyBesideMyLandAndSetsTheEmptyTeleportKind) {
    add(landTile(20, 21, player.id, 0));
    worldmap_State()._teleport_type = TELEPORT_TYPE_LAND;
    WildMap_ClickEmptyMap(21, 21, 0);
    EXPECT_EQ(slots(),
              (std::map<int, Slot>{{310, {kOccupy.image, kOccupy.label, 3}}, {311, kTeleport}}));
    EXPECT_EQ(worldmap_State()._teleport_type, TELEPORT_TYPE_EMPTY);
    WildMap_ClickEmptyMap(22, 22, 0);  // only diagonal to my land
    EXPECT_EQ(slots(), (std::map<int, Slot>{{309, kTeleport}}));
}

TEST_F(WorldMapMenu, CountersDatumsBanAndGreyScout) {
    const auto enemy = cityTile(50, 50, 2002, 0);
    struct Case {
        const char* what;
        bool unlocked;
        int captains;
        int scoutsOut;
        int scoutDatum, attackDatum;
        bool scoutGrey, ban, scoutCounter;
        std::string counter;
    };
    const Case cases[] = {
        {"ready", true, 2, 0, 0, 0, false, false, true, "2"},
        {"no captain", true, 0, 0, 0, 3, false, false, true, "0"},
        {"scouting locked", false, 1, 0, 4, 0, true, false, false, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GetAccountData()->SetBoolParam("ScoutFlag", c.unlocked);
        setIdleCaptains(c.captains);
        tap(add(enemy));
        engine::Node* scout = UI_GetNode(main(), 310);
        engine::Node* attack = UI_GetNode(main(), 311);
        EXPECT_EQ(scout->getUserInt(), c.scoutDatum);
        EXPECT_EQ(attack->getUserInt(), c.attackDatum);
        EXPECT_EQ(UI_GetImageView(scout, kMenuSlotImage)->isGray(), c.scoutGrey);
        EXPECT_EQ(UI_GetNode(scout, kMenuSlotBan)->isVisible(), c.ban);
        EXPECT_EQ(UI_GetNode(scout, kMenuSlotCounter)->isVisible(), c.scoutCounter);
        EXPECT_TRUE(UI_GetNode(attack, kMenuSlotCounter)->isVisible());
        EXPECT_EQ(UI_GetText(attack, kMenuSlotCounter)->getString(), c.counter);
    }
}

TEST_F(WorldMapMenu, ProgressShowsTheShareLeftInWholePercents) {
    struct Case {
        int amount, capacity;
        std::string label;
        double bar;
    };
    const Case cases[] = {
        {10, 0, "0", 0}, {30, 20, "100%", 100}, {29, 100, "29%", 29}, {1, 3, "33%", 100.0 / 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        tap(add(resTile(50, 50, 10, c.amount, c.capacity)));
        EXPECT_TRUE(UI_GetNode(main(), kMenuProgress)->isVisible());
        EXPECT_EQ(worldmap_widgets::textOf(UI_GetNode(main(), kMenuCountdown)), c.label);
        EXPECT_NEAR(worldmap_widgets::barPercent(UI_GetNode(main(), kMenuBar)), c.bar, 1e-4);
    }
    // The menu asks for the tile's fresh amount, with no waiting page.
    EXPECT_FALSE(sent(TILE_INFO_REQ).empty());
    EXPECT_FALSE(UI_HasPageLayer("UI/Waiting_connect"));
}

TEST_F(WorldMapMenu, AConversionCountdownClosesTheMenuAtItsEnd) {
    const int64_t now = GetCurrServerTime();
    protocol::ProTile land = landTile(50, 50, 2002, 8);
    land.mutable_land()->set_relandtime(now - 1000);
    land.mutable_land()->set_endtime(now + 2000);
    tap(add(land));
    ASSERT_NE(panel(), nullptr);
    EXPECT_TRUE(UI_GetNode(main(), kMenuProgress)->isVisible());
    harness.advance(2500);
    EXPECT_EQ(panel(), nullptr);
}

TEST_F(WorldMapMenu, TheCameraScrollsByTheOverflowTimesTheZoom) {
    qorex::CGameMapLevel* level = qorex::CGameLogic::GetInstance()->GetCurGameMapLevel();
    level->SetLevelScale(0.5f);
    // A city at the home tile sits mid-screen: no move.
    tap(add(cityTile(player.homeX, player.homeY, 2002, 0)));
    EXPECT_TRUE(level->GetOffsetMoves().empty());
    // Four tiles right and up: 8 x 128 map points right, at zoom 0.5 the centre is at 832.
    tap(add(cityTile(player.homeX + 4, player.homeY - 4, 2002, 0)));
    // Its right edge, 832 + 440 / 2, lies 412 beyond the screen.
    ASSERT_EQ(level->GetOffsetMoves().size(), 1u);
    EXPECT_FLOAT_EQ(level->GetOffsetMoves()[0].dx, -412 * 0.5f);
    EXPECT_FLOAT_EQ(level->GetOffsetMoves()[0].dy, 0);
    EXPECT_DOUBLE_EQ(level->GetOffsetMoves()[0].seconds, 0.2);
}

TEST_F(WorldMapMenu, OpeningAndClosingSignalTheTutorial) {
    Cinematic_Guide_ResetWaitingEvent(Cinematic_WaitingEvent_MapMenuOpen);
    Cinematic_Guide_ResetWaitingEvent(Cinematic_WaitingEvent_MapMenuClose);
    tap(add(cityTile(50, 50, 2002, 0)));
    EXPECT_TRUE(Cinematic_Guide_IsWaitingEventFinished(Cinematic_WaitingEvent_MapMenuOpen));
    EXPECT_FALSE(Cinematic_Guide_IsWaitingEventFinished(Cinematic_WaitingEvent_MapMenuClose));
    engine::Widget* close = dynamic_cast<engine::Widget*>(UI_GetNode(panel(), kMenuCloseArea));
    close->fireTouchEvent(engine::TouchEventType::Ended);
    EXPECT_EQ(panel(), nullptr);
    EXPECT_TRUE(Cinematic_Guide_IsWaitingEventFinished(Cinematic_WaitingEvent_MapMenuClose));
}

}  // namespace
