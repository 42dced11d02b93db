// The tile ring menu: the buttons by kind and relation, counters and datums, the progress modes,
// the camera fit and the tutorial's open and close events.
#include "CProto.pb.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Text.h"
#include "engine/Timeline.h"
#include "game/Cinematic/Cinematic_main.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/Rezerur/Rezerur_UI.h"
#include "game/SceneMap/worldmap/worldmap.h"
#include "game/SceneMap/worldmap/worldmap_state.h"
#include "game/SceneMap/worldmap/worldmap_widgets.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/CQXUtils.h"
#include "tests/support/PageProbe.h"
#include "tests/support/WorldMapFixture.h"

#include <map>

namespace {

using polis::test::allianceBuildingTile;
using polis::test::cityTile;
using polis::test::fortTile;
using polis::test::landTile;
using polis::test::resTile;
using polis::test::templeTile;
using polis::test::WorldMapTest;

// The fixture opens the ring by tapping map tiles and reads the result back from the widgets on
// screen, so the tests compare what the player would see rather than the menu's inner state.
class WorldMapMenu : public WorldMapTest {
  public:
    // Asked afresh on each call, because rings open and close during a test. The tests read a null
    // result as no open ring.
    engine::Node* panel() const { return qorex::CQXUtils::GetCurrentControlPanel(); }
    // Meant for use while a ring is open; code that may run without one checks panel() first, as
    // slots() does.
    engine::Node* main() const { return UI_GetNode(panel(), kMenuMainPanel); }
    // Shown slots: tag -> (image, label, datum).
    struct Slot {
        std::string image, label;
        // The number the button carries as its user int: 0 on a plain button, 3 on an attack with
        // no idle captain, 4 on a scout button while scouting is locked.
        int datum;
        // Lets EXPECT_EQ compare whole maps of slots, so a difference in image, label or datum
        // fails the case.
        bool operator==(const Slot&) const = default;
    };
    // The key is the slot's tag, so comparing two maps checks where each button stands as well as
    // what it shows.
    std::map<int, Slot> slots() const {
        std::map<int, Slot> out;
        // No open ring and a ring without buttons both give an empty map. A test that expects no
        // buttons therefore has to assert panel() first.
        if (!panel()) return out;
        for (int tag = kMenuSlotFirst; tag <= kMenuSlotLast; ++tag) {
            engine::Node* b = UI_GetNode(main(), tag);
            // The slots are part of the layout whether used or not, so being visible is what marks
            // a button as offered.
            if (!b || !b->isVisible()) continue;
            // The image and label are used without a null check; this relies on each slot holding
            // both, which the layouts test verifies.
            out[tag] = {UI_GetImageView(b, kMenuSlotImage)->getTextureFile(),
                        UI_GetText(b, kMenuSlotLabel)->getString(), b->getUserInt()};
        }
        return out;
    }
    // The player's tap on the tile of the actor, where the camera shows it; an open ring is
    // closed first by a tap off it, as it lies over the map.
    void tap(qorex::CWildMapBuilding* a) {
        // A failed ASSERT here returns from tap() only and the calling test runs on, so callers
        // check panel() afterwards or wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(a, nullptr);
        if (panel()) {
            ASSERT_TRUE(polis::test::PageProbe::press(UI_GetNode(panel(), kMenuCloseArea)));
        }
        ASSERT_TRUE(tapTile(a->GetTilePosX(), a->GetTilePosY()));
    }
};

// These are the buttons as they look with idle captains and scouting unlocked, hence the datum of
// 0. A test of another state builds its own Slot or reads the widgets directly.
const WorldMapMenu::Slot kScout{"ui_button_Pop_Scout.png", "Scout", 0};
const WorldMapMenu::Slot kAttack{"ui_button_Pop_Attack.png", "Attack", 0};
const WorldMapMenu::Slot kRally{"ui_button_Pop_Rally.png", "Rally", 0};
const WorldMapMenu::Slot kReinforce{"ui_button_Pop_Reinforce.png", "Reinforce", 0};
const WorldMapMenu::Slot kRecall{"ui_button_Pop_Recall.png", "Recall", 0};
const WorldMapMenu::Slot kGather{"ui_button_Pop_Gather.png", "Gather", 0};
const WorldMapMenu::Slot kEnter{"ui_button_Pop_Enter.png", "Tap to enter", 0};
const WorldMapMenu::Slot kTeleport{"ui_button_Pop_Teleport.png", "Teleport", 0};
const WorldMapMenu::Slot kOccupy{"ui_button_Pop_Occupy.png", "Occupy", 0};

struct MenuCase {
    const char* what;
    int alliance;  // the player's
    protocol::ProTile tile;
    // The exact set expected: a button too many fails as surely as one too few, and an empty map
    // means a ring that opens with no buttons.
    std::map<int, WorldMapMenu::Slot> slots;
};

// The tags in the expected maps depend on how many buttons are shown: one stands at 309, two at
// 310 and 311, three at 312 to 314. A rule that adds a button therefore moves the others, as when
// Recall joins Reinforce and shifts it from 309 to 310.
TEST_F(WorldMapMenu, ButtonsByKindAndRelation) {
    const int64_t me = player.id;
    // The tile is taken by value, so the hero is added to a copy that is then returned. One entry
    // in the city's hero list is enough for the ring to offer Recall.
    auto withHeroes = [](protocol::ProTile t) {
        t.mutable_city()->add_herolist()->set_heroid(1);
        return t;
    };
    // A temple of `owner`: changing hands to `occupier` (its alliance), or under protection.
    const int64_t now = GetCurrServerTime();
    auto temple = [now](int64_t owner, int alliance, bool changing, bool shielded,
                        int64_t occupier = 0, int occupierAlliance = 0, bool myCaptain = false) {
        protocol::ProTile t = templeTile(50, 50, owner, alliance);
        protocol::ProTempleTile* temple = t.mutable_temple();
        // The change of hands runs from 1000 before now to 60'000 after it, so the present falls
        // inside it while the cases run. In that span the ring follows the occupier, not the
        // owner: a temple of alliance 9 being taken by alliance 8 offers a player of alliance 9
        // Rally, Scout and Attack.
        if (changing) {
            temple->set_chgownbegintime(now - 1000);
            temple->set_chgownendtime(now + 60'000);
            temple->set_oneoccupyinguid(occupier);
            temple->set_occupyingallianceid(occupierAlliance);
        }
        // An opening time still ahead puts the temple under protection: its owner may still
        // reinforce it, while an enemy gets no buttons.
        if (shielded) temple->set_nextopentime(now + 60'000);
        if (myCaptain) temple->add_herolist()->set_heroid(1);
        return t;
    };
    // The last argument is the id of the player's hero on the tile, and 0 leaves the field unset.
    // The case with hero 4 expects Recall.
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
        {"temple changing hands to me", 0, temple(2002, 8, true, false, me), {{309, kReinforce}}},
        {"temple changing hands to my alliance, my captain there",
         9,
         temple(2002, 8, true, false, 3003, 9, true),
         {{310, kReinforce}, {311, kRecall}}},
        {"my alliance's temple changing hands to an enemy",
         9,
         temple(2002, 9, true, false, 4004, 8),
         {{312, kRally}, {313, kScout}, {314, kAttack}}},
        {"my temple under protection", 9, temple(me, 0, false, true), {{309, kReinforce}}},
        {"an enemy's temple under protection", 9, temple(2002, 8, false, true), {}},
        {"my alliance's temple", 9, temple(2002, 9, false, false), {{309, kReinforce}}},
        {"an enemy's temple, no alliance",
         0,
         temple(2002, 8, false, false),
         {{310, kScout}, {311, kAttack}}},
    };
    // Two idle captains and unlocked scouting keep the datums at 0, so the rows differ only by
    // tile and alliance.
    setIdleCaptains(2);
    GetAccountData()->SetBoolParam("ScoutFlag", true);
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.what);
        GetAccountData()->SetInt64Param("AllianceID", c.alliance);
        // The rows all put their tile at (50, 50), so the actor of the row before is cleared
        // first. Its ring may still be open; tap() closes it.
        qorex::CActorManger::GetInstance()->ClearWildMapActors();
        tap(add(c.tile));
        // Needed before the comparison, since slots() returns an empty map without a ring and the
        // rows expecting no buttons would pass unopened.
        ASSERT_NE(panel(), nullptr);
        EXPECT_EQ(slots(), c.slots);
    }
}

// A resource tile gathered on my side warns, blinking, when the land under it is not mine.
TEST_F(WorldMapMenu, GatheringOnForeignLandWarnsOfTheTerritory) {
    GetAccountData()->SetInt64Param("AllianceID", 9);
    struct Case {
        const char* what;
        int64_t landOwner;
        int landAlliance;
        bool warned;
    };
    const Case cases[] = {
        {"my land", player.id, 0, false},
        {"my alliance's land", 2002, 9, false},
        {"an enemy's land", 2002, 8, true},
        {"no one's land", 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The gatherer is the player, in alliance 9, in all four rows. Only the land beneath, set
        // through the common part of the tile, changes.
        protocol::ProTile t = resTile(50, 50, 10, 10, 20, player.id, 9);
        t.mutable_res()->set_myheroid(1);
        t.mutable_common()->set_owner(c.landOwner);
        t.mutable_common()->set_allianceid(c.landAlliance);
        qorex::CActorManger::GetInstance()->ClearWildMapActors();
        tap(add(t));
        engine::Node* warning = UI_GetNode(main(), kMenuTerritory);
        ASSERT_NE(warning, nullptr);
        EXPECT_EQ(warning->isVisible(), c.warned);
        if (c.warned) {
            EXPECT_EQ(worldmap_widgets::textOf(warning),
                      "This tile is not in your alliance's territory.");
        }
        // The timeline has to exist in each row, warned or not; without a warning it must simply
        // not be playing.
        engine::Timeline* blink =
            qorex::CGameLogic::GetInstance()->GetCurGameMapLevel()->GetMapActorPanelAction();
        ASSERT_NE(blink, nullptr);
        EXPECT_EQ(blink->isPlaying(), c.warned);
    }
}

// A holder of a title of rank 1 or 2 may appoint another city's owner; the president, while the
// royal city is at peace, has the skill button on cities, land and empty ground.
TEST_F(WorldMapMenu, RoyalOfficesAddTheAppointAndThePresidentsSkillButtons) {
    // The title packet below carries only a title id and a user id, so the rank has to come from
    // this table, which is loaded first.
    ASSERT_TRUE(polis::test::loadShippedTable(DataFileTitle));
    engine::Node* appoint = nullptr;
    engine::Node* skill = nullptr;
    // Within this test the lambda hides the fixture's tapTile(x, y), which tap() still calls. It
    // looks both buttons up again after each tap, because pointers from an earlier ring must not
    // be used on the next.
    auto tapTile = [&](const protocol::ProTile& t) {
        qorex::CActorManger::GetInstance()->ClearWildMapActors();
        tap(add(t));
        appoint = UI_GetNode(main(), kMenuAppoint);
        skill = UI_GetNode(main(), kMenuPresidentSkill);
        ASSERT_TRUE(appoint && skill);
    };
    // Taken before any office is granted: both buttons are in the layout but hidden, so their
    // showing later is due to the two packets.
    ASSERT_NO_FATAL_FAILURE(tapTile(cityTile(50, 50, 2002, 8)));
    EXPECT_FALSE(appoint->isVisible());
    EXPECT_FALSE(skill->isVisible());

    protocol::GovernmentInfo titles;  // title 1, of rank 1, is mine
    protocol::TitleInfo* mine = titles.add_list();
    mine->set_titleid(1);
    mine->set_userid(player.id);
    harness.injectPacket(GOVERNMENT_ACK, titles.SerializeAsString());
    protocol::MonumentDetailInfo royal;
    royal.mutable_simple()->set_presidentid(player.id);
    royal.mutable_status()->set_status(MONUMENT_STAT_CLOSE);
    harness.injectPacket(MONUMENT_ACK, royal.SerializeAsString());

    struct Case {
        const char* what;
        protocol::ProTile tile;
        bool appoint;
        int skill;  // the skill's target kind, -1 for no button
    };
    const Case cases[] = {
        {"another's city", cityTile(50, 50, 2002, 8), true, USE_PRESIDENT_SKILL_ON_USERCITY},
        {"my own city", cityTile(50, 50, player.id, 0), false, USE_PRESIDENT_SKILL_ON_USERCITY},
        {"land", landTile(50, 50, 2002, 8), false, USE_PRESIDENT_SKILL_ON_EMPTYLAND},
        {"a resource tile", resTile(50, 50, 10, 10, 20), false, -1},
        {"a fort", fortTile(50, 50, 2002, 8), false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(tapTile(c.tile));
        EXPECT_EQ(appoint->isVisible(), c.appoint);
        if (c.appoint) {
            // The button carries the city owner's id, 2002 here.
            EXPECT_EQ(appoint->getUserInt64(), 2002);
        }
        // The one field gives both expectations: -1 means the button is hidden, and any other
        // value is the target kind it must carry.
        EXPECT_EQ(skill->isVisible(), c.skill >= 0);
        if (c.skill >= 0) {
            EXPECT_EQ(skill->getUserInt(), c.skill);
        }
    }
    // tap() needs an actor, which empty ground lacks, so the click handler is called directly. The
    // ring is a new one, and the button is looked up again rather than read through skill.
    WildMap_ClickEmptyMap(60, 60, 0);
    EXPECT_TRUE(UI_GetNode(main(), kMenuPresidentSkill)->isVisible());
    EXPECT_EQ(UI_GetNode(main(), kMenuPresidentSkill)->getUserInt(),
              USE_PRESIDENT_SKILL_ON_EMPTYLAND);

    // The appoint button opens the appointment for the city's owner.
    ASSERT_NO_FATAL_FAILURE(tapTile(cityTile(50, 50, 2002, 8)));
    harness.runFrames(30);  // the bloom ends
    ASSERT_TRUE(polis::test::PageProbe::press(appoint));
    EXPECT_TRUE(polis::test::PageProbe::isOpen(kRezerurMenuPage));
}

// The first click expects Occupy at 310 and Teleport at 311; the second, where Occupy is not
// offered, expects Teleport alone at 309.
TEST_F(WorldMapMenu, EmptyGroundOffersOccupyBesideMyLandAndSetsTheEmptyTeleportKind) {
    add(landTile(20, 21, player.id, 0));
    // Preset to a different kind, so finding TELEPORT_TYPE_EMPTY afterwards proves that the click
    // wrote it.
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
        // The ban mark stays hidden in all three rows: locked scouting shows as a grey image
        // without a counter.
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
        // Tags 310 and 311 are the pair for an enemy city without Rally. For a player in an
        // alliance the same city would use 312 to 314, and these two would be the wrong slots.
        engine::Node* scout = UI_GetNode(main(), 310);
        engine::Node* attack = UI_GetNode(main(), 311);
        EXPECT_EQ(scout->getUserInt(), c.scoutDatum);
        EXPECT_EQ(attack->getUserInt(), c.attackDatum);
        EXPECT_EQ(UI_GetImageView(scout, kMenuSlotImage)->isGray(), c.scoutGrey);
        EXPECT_EQ(UI_GetNode(scout, kMenuSlotBan)->isVisible(), c.ban);
        EXPECT_EQ(UI_GetNode(scout, kMenuSlotCounter)->isVisible(), c.scoutCounter);
        // The attack counter shows in each row, even at zero, and gives the number of idle
        // captains.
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
    // No capacity gives a plain "0" and an empty bar, with no division; 30 of 20 is held at 100%.
    // In doubles 29 / 100 * 100 comes to just under 29, so plain truncation would show 28%. For 1
    // of 3 the label drops the fraction while the bar keeps 33.33.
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
    // The conversion began 1000 before now and ends 2000 after it, so the ring opens
    // mid-countdown. Advancing by 2500 passes the end by 500, and the ring must close with no tap.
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
    // The home tile's centre is at 320, which is 832 less 8 x 128 x 0.5. A ring 440 wide then
    // spans 100 to 540 on a screen 640 wide, so nothing overflows.
    EXPECT_TRUE(level->GetOffsetMoves().empty());
    // Four tiles right and up: 8 x 128 map points right, at zoom 0.5 the centre is at 832.
    // Off the screen, where a tap would recentre the camera first: the handler is called.
    WildMap_ClickBaseActor(add(cityTile(player.homeX + 4, player.homeY - 4, 2002, 0)));
    // Its right edge, 832 + 440 / 2, lies 412 beyond the screen.
    ASSERT_EQ(level->GetOffsetMoves().size(), 1u);
    // The right edge is at 832 + 220 = 1052, and 1052 - 640 = 412. Times the zoom that is a move
    // of -206, negative because the overflow is on the right; there is none vertically, so dy
    // stays 0.
    EXPECT_FLOAT_EQ(level->GetOffsetMoves()[0].dx, -412 * 0.5f);
    EXPECT_FLOAT_EQ(level->GetOffsetMoves()[0].dy, 0);
    EXPECT_DOUBLE_EQ(level->GetOffsetMoves()[0].seconds, 0.2);
}

TEST_F(WorldMapMenu, OpeningAndClosingSignalTheTutorial) {
    // Both events are reset first, so that a finished state can only come from the steps below.
    Cinematic_Guide_ResetWaitingEvent(Cinematic_WaitingEvent_MapMenuOpen);
    Cinematic_Guide_ResetWaitingEvent(Cinematic_WaitingEvent_MapMenuClose);
    tap(add(cityTile(50, 50, 2002, 0)));
    EXPECT_TRUE(Cinematic_Guide_IsWaitingEventFinished(Cinematic_WaitingEvent_MapMenuOpen));
    // Checked between opening and closing, to show that opening the ring does not by itself finish
    // the close event.
    EXPECT_FALSE(Cinematic_Guide_IsWaitingEventFinished(Cinematic_WaitingEvent_MapMenuClose));
    ASSERT_TRUE(polis::test::PageProbe::press(UI_GetNode(panel(), kMenuCloseArea)));
    EXPECT_EQ(panel(), nullptr);
    EXPECT_TRUE(Cinematic_Guide_IsWaitingEventFinished(Cinematic_WaitingEvent_MapMenuClose));
}

}  // namespace
