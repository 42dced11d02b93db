// Progress records: one record per kind and id whatever the adder, the march record with its
// heroes, the 500 ms show rule, the deferred marches and the alliance-help counters.
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/ProgManager/ProgManager.h"
#include "tests/support/AccountFixture.h"
#include "tests/support/Harness.h"

#include "CProto.pb.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CArmy.h"
#include "qorex/CFightUserData.h"
#include "qorex/CProgManager.h"
#include "qorex/CQXUtils.h"
#include "qorex/CWildMapBuilding.h"
#include "script/Registry.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using polis::test::CallSpy;

// Feeds the progress adders and march notices into the CProgManager singleton and reads the
// records back by kind and id, from their own fields or their sub-parameter bag. SetUp makes
// kOwnUser the account's ID, which decides whether a march is filed as the player's own or as
// another's. march() builds a filled-in notice that the tests vary by id, user and times. The
// tests of showing and deferring also depend on the server time, which the harness clock moves.
constexpr int64_t kOwnUser = 7001;

class ProgressRecords : public ::testing::Test {
  protected:
    // Must come before a notice is added: a march whose user id differs from this account ID goes
    // to the other players' marches.
    void SetUp() override { qorex::CAccountData::GetInstance()->SetInt64Param("ID", kOwnUser); }

    // The tests reuse ids and check exact counts, so they need this shared manager to be empty
    // when each one begins.
    static qorex::CProgManager* manager() { return qorex::CProgManager::GetInstance(); }
    // In milliseconds; the show rule is tested by adding 500 and 501 to it.
    static int64_t now() { return qorex::CQXUtils::GetCurrentServerTime(); }

    // Hero list and alliance id are left unset, so a test can add them or check what their absence
    // does. The map group is 900 + id, so march 4 belongs to army 904. The two troops add up to
    // 250 + 50 = 300.
    static protocol::MarchNtfInfo march(int id, int64_t user, int64_t start, int64_t end) {
        protocol::MarchNtfInfo m;
        protocol::SimpleMarch* s = m.mutable_simplemarch();
        s->set_marchid(id);
        s->set_userid(user);
        s->set_marchtype(3);
        s->set_progstart(start);
        s->set_progend(end);
        s->mutable_srcpos()->set_xpos(10);
        s->mutable_srcpos()->set_ypos(20);
        m.set_mapgroupid(900 + id);
        m.set_dstx(30);
        m.set_dsty(40);
        m.set_dsttiletype(2);
        m.set_occupytype(1);
        m.set_marchflag(5);
        m.set_canenter(true);
        protocol::ProFightTroop* t = m.add_troops();
        t->set_warriorresid(101);
        t->set_totalcount(250);
        t->set_skillid(8);
        t->set_skilllevel(2);
        // The second troop sets no skill, for the check that an unset field leaves no key in the
        // record.
        t = m.add_troops();
        t->set_warriorresid(102);
        t->set_totalcount(50);
        return m;
    }

    polis::test::Harness harness;
};

TEST_F(ProgressRecords, EachAdderKeepsOneRecordPerKindAndIdWithTheSecondCallsValues) {
    // The lambdas bring adders with different parameters to one signature. Wall and daily quest
    // drop the flag because their adders take none.
    const struct {
        const char* what;
        int type;
        std::function<void(int64_t start, int64_t end, bool flag)> add;
    } adders[] = {
        {"build", enProgType_Build,
         [](int64_t s, int64_t e, bool f) { AddBuildingProg(5, s, e, f); }},
        {"troops", enProgType_Troops,
         [](int64_t s, int64_t e, bool f) { AddTroopProg(5, s, e, f, 2); }},
        {"research", enProgType_Research,
         [](int64_t s, int64_t e, bool f) { AddResearchProg(5, s, e, f, 1, 3); }},
        {"wall", enProgType_Wall, [](int64_t s, int64_t e, bool) { AddWallProg(5, s, e); }},
        {"treat", enProgType_Treat,
         [](int64_t s, int64_t e, bool f) { AddRepairProg(5, s, e, f); }},
        {"daily quest", enProgType_DailyQuest,
         [](int64_t s, int64_t e, bool) { AddDailyQuestProg(5, s, e, 2); }},
    };
    for (const auto& a : adders) {
        SCOPED_TRACE(a.what);
        // The two calls differ in start, end and flag, so a value left over from the first would
        // show: 1000 to 2000 must become 3000 to 9000.
        a.add(1000, 2000, false);
        a.add(3000, 9000, true);
        // A count of 1 after two calls shows that the second call updated the record and did not
        // append another.
        EXPECT_EQ(manager()->GetProgDataCount(a.type), 1);
        const qorex::CProgData* r = manager()->GetProgData(a.type, 5);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->GetProgType(), a.type);
        EXPECT_EQ(r->GetProgID(), 5);
        EXPECT_EQ(r->GetProgStart(), 3000);
        EXPECT_EQ(r->GetProgEnd(), 9000);
    }
    const qorex::QXProperty* troop = manager()->GetProgData(enProgType_Troops, 5)->GetSubParam();
    // True comes from the second call, as the first passed false.
    EXPECT_TRUE(troop->GetBoolean("IsWait"));
    EXPECT_EQ(troop->GetInt("AttackerType"), 2);
    const qorex::QXProperty* research =
        manager()->GetProgData(enProgType_Research, 5)->GetSubParam();
    // The research adder files the same flag under another key than the troop adder does, and its
    // two last arguments, 1 and 3, under Status and Level.
    EXPECT_TRUE(research->GetBoolean("JoinedAs"));
    EXPECT_EQ(research->GetInt("Status"), 1);
    EXPECT_EQ(research->GetInt("Level"), 3);
    EXPECT_EQ(manager()->GetProgData(enProgType_DailyQuest, 5)->GetSubParam()->GetInt("DClass"), 2);
}

TEST_F(ProgressRecords, AnUpdatedRecordKeepsItsSoldiers) {
    qorex::CProgData* first = AddTroopProg(3, 0, 100, false, 1);
    ASSERT_NE(first, nullptr);
    first->AddTroops(1, 40);
    qorex::CProgData* again = AddTroopProg(3, 50, 200, false, 1);
    // The same pointer comes back: the record is updated in place, so code holding it goes on
    // seeing current values.
    EXPECT_EQ(again, first);
    // The second call brings no soldiers, and the ones added to the record by hand stay.
    EXPECT_EQ(again->GetTroops().Count(), 1);
}

TEST_F(ProgressRecords, AMarchUpdateRewritesTimesAndTilesButKeepsItsFirstHeroes) {
    protocol::MarchNtfInfo first = march(4, kOwnUser, 1000, 5000);
    protocol::GroupHeroInfo* hero = first.add_herolist();
    hero->set_heroid(61);
    hero->set_advlevel(3);
    // This hero has an id and no level, to tell an absent level from a level of 0.
    first.add_herolist()->set_heroid(62);
    first.set_allianceid(77);
    ASSERT_TRUE(AddMarchProgByNet(&first));

    const qorex::CProgData* r = manager()->GetProgData(enProgType_March, 4);
    ASSERT_NE(r, nullptr);
    // Kept across the update below and read again there, which works because the update rewrites
    // this same record.
    const qorex::QXProperty* bag = r->GetSubParam();
    EXPECT_EQ(bag->GetInt("MarchType"), 3);
    EXPECT_EQ(bag->GetInt("SrcTilePosX"), 10);
    EXPECT_EQ(bag->GetInt("SrcTilePosY"), 20);
    // The destination is written under two pairs of keys, the end tile and the fight tile; one
    // half of each is checked.
    EXPECT_EQ(bag->GetInt("EndTilePosX"), 30);
    EXPECT_EQ(bag->GetInt("FightTilePosY"), 40);
    EXPECT_EQ(bag->GetInt("ArmyID"), 904);
    EXPECT_EQ(bag->GetInt64("UserID"), kOwnUser);
    EXPECT_EQ(bag->GetInt("AllianceID"), 77);
    // The bag names the first hero of the list, 61; the full list of two is held beside it.
    EXPECT_EQ(bag->GetInt("HeroID"), 61);
    // Summed over the troops: 250 + 50.
    EXPECT_EQ(bag->GetInt64("MarchTotalCount"), 300);
    ASSERT_EQ(r->GetHeroList().Count(), 2);
    EXPECT_EQ(r->GetHeroList().At(0)->GetInt("AdvLevel"), 3);
    EXPECT_FALSE(r->GetHeroList().At(1)->Has("AdvLevel"));
    // The march record is a CFightUserData behind the CProgData pointer, and the troops are
    // reached through that type.
    const auto* fight = dynamic_cast<const qorex::CFightUserData*>(r);
    ASSERT_NE(fight, nullptr);
    ASSERT_EQ(fight->GetProArmyList().Count(), 2);
    EXPECT_EQ(fight->GetProArmyList().At(0)->GetInt("SkillResID"), 8);
    EXPECT_FALSE(fight->GetProArmyList().At(1)->Has("SkillResID"));

    // Carries new times and a new destination, but neither heroes nor an alliance, so each kind of
    // missing field can be checked.
    protocol::MarchNtfInfo update = march(4, kOwnUser, 2000, 8000);
    update.set_dstx(31);
    ASSERT_TRUE(AddMarchProgByNet(&update));
    EXPECT_EQ(manager()->GetProgDataCount(enProgType_March), 1);
    EXPECT_EQ(r->GetProgStart(), 2000);
    EXPECT_EQ(r->GetProgEnd(), 8000);
    EXPECT_EQ(bag->GetInt("EndTilePosX"), 31);
    EXPECT_EQ(bag->GetInt("HeroID"), -1);  // the update names no hero
    // After such an update the bag's HeroID is -1 while the hero list still has its two entries,
    // so neither can be worked out from the other.
    EXPECT_EQ(r->GetHeroList().Count(), 2);
    EXPECT_EQ(bag->GetInt("AllianceID"), 77);  // not carried: left as it was
}

TEST_F(ProgressRecords, AnotherPlayersMarchIsKeptApart) {
    protocol::MarchNtfInfo m = march(9, kOwnUser + 1, 0, 100);
    ASSERT_TRUE(AddMarchProgByNet(&m));
    // The count by kind covers the player's own marches; another player's is found through
    // GetOtherMarchProgObj.
    EXPECT_EQ(manager()->GetProgDataCount(enProgType_March), 0);
    ASSERT_NE(manager()->GetOtherMarchProgObj(9), nullptr);
    EXPECT_EQ(manager()->GetOtherMarchProgObj(9)->GetSubParam()->GetInt("HeroID"), -1);
    // A null notice is refused with false.
    EXPECT_FALSE(AddMarchProgByNet(nullptr));
}

// A new own march keeps the monster (camp or single) on its destination on the map; another
// player's march, another kind of object and an update of a known march keep nothing.
TEST_F(ProgressRecords, ANewOwnMarchKeepsTheMonsterAtItsDestination) {
    struct Case {
        const char* what;
        int actorType;
        int64_t user;
        bool known;  // the march is held already: this notice is an update
        bool kept;
    };
    const Case cases[] = {
        {"own march, monster camp", qorex::enActorType_WildGroupWarrior, kOwnUser, false, true},
        {"own march, single monster", qorex::enActorType_WildSingleWarrior, kOwnUser, false, true},
        {"own march, resource tile", qorex::enActorType_WildResBuilding, kOwnUser, false, false},
        {"another player's march", qorex::enActorType_WildSingleWarrior, kOwnUser + 1, false,
         false},
        {"update of an own march", qorex::enActorType_WildSingleWarrior, kOwnUser, true, false},
    };
    // Raised for every case, giving ids 101 to 105, so that no case finds a march held from the
    // one before.
    int id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Leaves the new target as the one object at the destination.
        qorex::CActorManger::GetInstance()->ClearWildMapActors();
        ++id;
        protocol::MarchNtfInfo m = march(id, c.user, 0, 100);
        // The first notice is given while the map is still empty, so it finds no target to keep;
        // the notice after the tile is added is then an update.
        if (c.known) {
            ASSERT_TRUE(AddMarchProgByNet(&m));
        }
        qorex::WildTileRecord tile;
        tile.actorType = c.actorType;
        // Tile 30, 40 is the destination that march() writes, which is how march and target meet.
        tile.tileX = 30;
        tile.tileY = 40;
        qorex::CWildMapBuilding* target =
            qorex::CActorManger::GetInstance()->AddWildMapBuilding(tile);
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(AddMarchProgByNet(&m));
        EXPECT_EQ(target->IsWillNotRemove(), c.kept);
    }
    // The actor manager is shared, so the last case's target is taken off the map again.
    qorex::CActorManger::GetInstance()->ClearWildMapActors();
}

TEST_F(ProgressRecords, AMarchShowsFrom500MsBeforeItsStartUnlessItsArmyKeepsItPending) {
    // Taken once, so all starts are measured from one moment. The 1 ms between the next two
    // marches can be told apart only if the clock stands still until the checks.
    const int64_t t = now();
    protocol::MarchNtfInfo at500 = march(1, kOwnUser, t + 500, t + 9000);
    protocol::MarchNtfInfo at501 = march(2, kOwnUser, t + 501, t + 9000);
    protocol::MarchNtfInfo started = march(3, kOwnUser, t - 10, t + 9000);
    ASSERT_TRUE(AddMarchProgByNet(&at500) && AddMarchProgByNet(&at501) &&
                AddMarchProgByNet(&started));
    // The limit is inclusive: a start 500 ms ahead shows, one 501 ms ahead does not.
    EXPECT_TRUE(CheckProgCanShow(manager()->GetProgData(enProgType_March, 1)));
    EXPECT_FALSE(CheckProgCanShow(manager()->GetProgData(enProgType_March, 2)));
    // No army on the map: shown.
    EXPECT_TRUE(CheckProgCanShow(manager()->GetProgData(enProgType_March, 3)));

    // 903 is the map group of march 3, so this is the army the check looks up for it.
    qorex::CArmy* army = qorex::CActorManger::GetInstance()->CreateArmy(903);
    // While the army has the march cached, a march that has already started is held back too;
    // releasing it is enough to show it.
    army->CacheMarch(3);
    EXPECT_FALSE(CheckProgCanShow(manager()->GetProgData(enProgType_March, 3)));
    army->ReleaseCachedMarch(3);
    EXPECT_TRUE(CheckProgCanShow(manager()->GetProgData(enProgType_March, 3)));

    // Starts 100 s ahead and still shows: the 500 ms rule is for marches alone.
    AddBuildingProg(8, t + 100000, t + 200000, false);
    EXPECT_TRUE(CheckProgCanShow(manager()->GetProgData(enProgType_Build, 8)));
    EXPECT_FALSE(CheckProgCanShow(nullptr));
}

TEST_F(ProgressRecords, ADeferredMarchIsRecheckedAndRefreshesTheBarOnceWhenItMayShow) {
    CallSpy spy;
    spy.watch("MainMenu_RefreshBuildProgressBar");
    int placed = 0;
    // Takes over the placement function by its registered name, so the placements can be counted
    // here.
    script::Registry::instance().define<qorex::MarchArmyPlacement>(
        "FightFunction_AddMarchArmyInWildMap", [&placed](qorex::CProgData*) {
            ++placed;
            return true;
        });

    const int64_t t = now();
    protocol::MarchNtfInfo soon = march(1, kOwnUser, t + 2000, t + 9000);
    protocol::MarchNtfInfo later = march(2, kOwnUser, t + 60000, t + 90000);
    protocol::MarchNtfInfo gone = march(3, kOwnUser, t + 2000, t + 9000);
    ASSERT_TRUE(AddMarchProgByNet(&soon) && AddMarchProgByNet(&later) && AddMarchProgByNet(&gone));
    // Id 1 is given twice and held once, hence 3 waiting and not 4.
    for (int id : {1, 2, 3, 1}) ProgManager_AddUnshowMarch(id);
    EXPECT_EQ(ProgManager_GetUnshowMarchCount(), 3);

    // At this time the nearest start is 2000 ms away, beyond the 500 ms limit, so all three keep
    // waiting.
    ProgManager_UpdateCheckMarchProg();
    EXPECT_EQ(spy.count("MainMenu_RefreshBuildProgressBar"), 0);

    // The removed march leaves without a refresh.
    manager()->RemoveProgDataByTypeID(enProgType_March, 3);
    ProgManager_UpdateCheckMarchProg();
    EXPECT_EQ(ProgManager_GetUnshowMarchCount(), 2);
    EXPECT_EQ(spy.count("MainMenu_RefreshBuildProgressBar"), 0);

    // March 1 now starts in 2000 - 1500 = 500 ms and may just show. March 2 is still 58500 ms away
    // and stays the one waiting.
    harness.clock().advance(1500);
    ProgManager_UpdateCheckMarchProg();
    EXPECT_EQ(ProgManager_GetUnshowMarchCount(), 1);
    EXPECT_EQ(spy.count("MainMenu_RefreshBuildProgressBar"), 1);
    EXPECT_EQ(placed, 2);  // every march record goes to the map once
}

TEST_F(ProgressRecords, HelpCountersGoIntoAHeldRecordOnly) {
    // Building and repair share id 42, so only the kind can keep their counters apart.
    AddBuildingProg(42, 0, 1000, false);
    AddRepairProg(42, 0, 1000, false);
    // One number carries both parts: the kind times 65536 plus the record's id, which leaves the
    // low 16 bits for the id.
    ProgManager_AddAllianceHelpTimes(PROG_BUILDING * 65536 + 42, 3, 10);
    const qorex::QXProperty* build = manager()->GetProgData(enProgType_Build, 42)->GetSubParam();
    EXPECT_EQ(build->GetInt("Times"), 3);
    EXPECT_EQ(build->GetInt("MaxTimes"), 10);
    // Without a maximum the times are rewritten and the old maximum of 10 stays.
    ProgManager_AddAllianceHelpTimes(PROG_BUILDING * 65536 + 42, 4, std::nullopt);
    EXPECT_EQ(build->GetInt("Times"), 4);
    EXPECT_EQ(build->GetInt("MaxTimes"), 10);

    ProgManager_AddAllianceHelpTimes(PROG_REPAIR * 65536 + 42, 1, 5);
    // The packed PROG_ kind is translated to a record kind: PROG_REPAIR reaches the
    // enProgType_Treat record, and the building with the same id keeps its 4.
    EXPECT_EQ(manager()->GetProgData(enProgType_Treat, 42)->GetSubParam()->GetInt("Times"), 1);
    EXPECT_EQ(build->GetInt("Times"), 4);

    // No record held (finished, or not yet arrived): nothing is made.
    ProgManager_AddAllianceHelpTimes(PROG_RESEARCH * 65536 + 42, 2, 5);
    EXPECT_EQ(manager()->GetProgData(enProgType_Research, 42), nullptr);
    // A kind that names no progress (3 x 65536 + 42).
    ProgManager_AddAllianceHelpTimes(3 * 65536 + 42, 2, 5);
    EXPECT_EQ(manager()->GetProgDataCount(enProgType_Build), 1);
    // An unknown kind is dropped; the number 3 is not taken over as a record kind.
    EXPECT_EQ(manager()->GetProgDataCount(3), 0);
}

}  // namespace
