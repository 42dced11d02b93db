// Fight reports: the fight data goes to the walking army once (base bag, sides and their lists,
// the fight mark until the fight's end, the stand-off jump); an id of 0 or less or a second report
// is ignored; no army frees the data and leaves the tile unmarked; an attacker not on the map is
// made with its defender (or alone against an object) while the fight runs, and plays it out.
#include "CProto1.pb.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/enumdata.h"
#include "game/Util/Util.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CArmy.h"
#include "qorex/CQXUtils.h"
#include "qorex/CWildMapBuilding.h"
#include "tests/support/WorldMapFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

namespace {

using polis::test::WorldMapTest;

// The tests here send a serialized fight report through the harness and read the outcome from the
// actor manager: armies by id, the fight data an army holds, and the fight mark of tile (60, 70).
// report() builds a fight with the fixed start 1234, for armies already on the map, while played()
// moves the start close to the current server time so that the fight can still be running. A
// fight's end is reached by passing the chosen time to UpdateArmies, so the end can be hit to the
// millisecond.
class FightReports : public WorldMapTest {
  protected:
    // The start 1234 and the length 12500 put the end at 13734. The partial serialize call skips
    // protobuf's check for required fields, so a report may leave fields unset, such as the
    // defender's army id here.
    std::string report(int armyId, int fightId, bool cfg) {
        protocol::FightReport r;
        r.set_fightid(fightId);
        r.set_fighttime(1234);
        r.mutable_pos()->set_xpos(60);
        r.mutable_pos()->set_ypos(70);
        r.mutable_attackerpos()->set_xpos(10);
        r.mutable_attackerpos()->set_ypos(20);
        r.set_needreturn(true);
        r.set_totallast(12500);
        // Leaves the field unset instead of sending 0, because the tests tell a missing CfgID key
        // from a present one.
        if (cfg) r.set_cfgid(301);
        r.mutable_attacker()->set_maptroopid(armyId);
        r.mutable_attacker()->set_name("Ajax");
        r.mutable_defender()->set_name("Rebel");
        return r.SerializePartialAsString();
    }
    qorex::CActorManger* actors() { return qorex::CActorManger::GetInstance(); }

    // A fight at (60, 70) that began `agoMs` ago and lasts 12,500 ms, attacker 44 from (10, 20)
    // against defender army 77.
    protocol::FightReport played(int64_t agoMs, int result) {
        protocol::FightReport r;
        // Starts from the common report and overrides only what a running fight needs. The config
        // id stays unset, so the tile mark of these fights is 0.
        r.ParsePartialFromString(report(44, 8, false));
        // With agoMs 2000 the fight has 10,500 ms left; with 12500 it ends exactly now.
        r.set_fighttime(GetCurrServerTime() - agoMs);
        r.set_result(result);
        r.set_needreturn(false);
        r.mutable_defender()->set_maptroopid(77);
        // 100 soldiers with 40 lost leave 60, so an attacker beaten with these figures still has
        // survivors.
        r.mutable_attacker()->mutable_stat()->set_troopcnt(100);
        r.mutable_attacker()->mutable_stat()->set_trooplostcnt(40);
        return r;
    }
    void inject(const protocol::FightReport& r) {
        harness.injectPacket(FIGHT_REPORT_NTF, r.SerializePartialAsString());
    }
};

TEST_F(FightReports, SidesWithTheirBagsAndLists) {
    protocol::FightReport r;
    r.ParsePartialFromString(report(44, 8, false));
    // add_captive() appends the element and mutable_captive(0) edits that same one; calling add
    // again would make a second captive and break the count of 1 below.
    r.add_captive()->set_userid(9001);
    r.mutable_captive(0)->set_heroid(3);
    protocol::FightUser* a = r.mutable_attacker();
    a->set_exp(70);
    a->set_icon(4);
    a->set_allianceid(12);
    a->mutable_stat()->set_powerlost(5);
    a->mutable_stat()->set_traplostcnt(6);
    a->mutable_loot()->set_rate(30);
    a->mutable_loot()->add_resource()->set_type(2);
    a->mutable_loot()->mutable_resource(0)->set_amount(800);
    a->mutable_god()->set_geekgodsresid(11);
    a->mutable_god()->set_skilllevel(2);
    protocol::ProFightTroop* troop = a->add_troop();
    troop->set_warriorresid(101);
    troop->set_attacktype(3);
    troop->set_totalcount(5000);
    troop->set_killedcnt(7);
    // The order matters: the plain skill (20, round 1) lands at index 0 and the god skill (90,
    // round 3) at index 1, and the checks below read them by index.
    for (const bool god : {false, true}) {
        protocol::SkillRelease* skill = a->add_skills();
        skill->set_skillid(god ? 90 : 20);
        skill->set_round(god ? 3 : 1);
        skill->set_isgeekgodsskill(god);
    }
    a->add_herolist()->set_heroid(5);
    a->add_herolist()->set_heroid(6);
    // Only the second hero gets a level, so the first can show that an unsent level leaves no key
    // at all, not a key holding 0.
    a->mutable_herolist(1)->set_advlevel(2);
    // The army has to exist before the packet goes in, because the report hands its data to an
    // army found by the attacker's id, 44.
    qorex::CArmy* army = actors()->CreateArmy(44);
    army->SetPosition({60, 70});
    harness.injectPacket(FIGHT_REPORT_NTF, r.SerializePartialAsString());
    ASSERT_NE(army->GetFightData(), nullptr);
    const qorex::CFightData* fight = army->GetFightData();
    ASSERT_EQ(fight->GetCaptiveList().Count(), 1);
    EXPECT_EQ(fight->GetCaptiveList().At(0)->GetInt64("UserID"), 9001);
    EXPECT_EQ(fight->GetCaptiveList().At(0)->GetInt("HeroID"), 3);

    const qorex::CFightUserData* side = fight->GetAttacker();
    const qorex::QXProperty* bag = side->GetSubParam();
    EXPECT_EQ(bag->GetInt("ArmyID"), 44);
    EXPECT_EQ(bag->GetInt64("Exp"), 70);
    EXPECT_EQ(bag->GetInt("Icon"), 4);
    EXPECT_EQ(bag->GetInt("AllianceID"), 12);
    EXPECT_EQ(bag->GetInt64("PowerLost"), 5);
    EXPECT_EQ(bag->GetInt64("TrapLostCnt"), 6);
    EXPECT_EQ(bag->GetInt("FightLootRate"), 30);
    EXPECT_EQ(bag->GetInt("GeekGodsResID"), 11);
    EXPECT_EQ(bag->GetInt("GeekGodsSkillLv"), 2);
    ASSERT_EQ(side->GetLootResList().Count(), 1);
    EXPECT_EQ(side->GetLootResList().At(0)->GetInt("ResType"), 2);
    EXPECT_EQ(side->GetLootResList().At(0)->GetInt("Cnt"), 800);
    ASSERT_EQ(side->GetProArmyList().Count(), 1);
    const qorex::QXProperty* group = side->GetProArmyList().At(0);
    // Several fields change name on the way into the bag: the attack type becomes ServiceType, the
    // total count WarriorNum and, further down, a skill's round ReleaseTime.
    EXPECT_EQ(group->GetInt("ServiceType"), 3);
    EXPECT_EQ(group->GetInt64("WarriorNum"), 5000);
    EXPECT_EQ(group->GetInt64("KilledCnt"), 7);
    ASSERT_EQ(side->GetSkillReleaseList().Count(), 2);
    EXPECT_EQ(side->GetSkillReleaseList().At(0)->GetInt("IsGeekGodsSkill"), 0);
    EXPECT_EQ(side->GetSkillReleaseList().At(1)->GetInt("IsGeekGodsSkill"), 1);
    EXPECT_EQ(side->GetSkillReleaseList().At(1)->GetInt("ReleaseTime"), 3);
    ASSERT_EQ(side->GetHeroList().Count(), 2);
    EXPECT_FALSE(side->GetHeroList().At(0)->Has("AdvLevel"));
    EXPECT_EQ(side->GetHeroList().At(1)->GetInt("AdvLevel"), 2);

    // A side the report gives without its optional parts has none of their keys.
    const qorex::QXProperty* defender = fight->GetDefender()->GetSubParam();
    // Has() is used because a getter that returned 0 could not tell a missing key from a stored
    // zero.
    for (const char* key : {"AllianceID", "TroopCnt", "FightLootRate", "GeekGodsResID"})
        EXPECT_FALSE(defender->Has(key)) << key;
    EXPECT_EQ(fight->GetDefender()->GetHeroList().Count(), 0);
}

TEST_F(FightReports, MarkLastsUntilTheFightsEnd) {
    qorex::CArmy* army = actors()->CreateArmy(44);
    army->SetPosition({60, 70});
    inject(played(2000, 0));
    // 0 is a real mark here, that of a fight without a config id. An unmarked tile reads -1, so a
    // test for "non-zero" would misread both.
    ASSERT_EQ(actors()->GetTileInFightingData(60, 70), 0);
    const int64_t end = army->GetFightEndTime();
    // Start plus length: now - 2000 + 12500 = now + 10,500. The equality needs the server time to
    // stand still between the injection and this line.
    EXPECT_EQ(end, GetCurrServerTime() - 2000 + 12500);
    // One millisecond before the end the mark must still be there, and at the end itself it must
    // be gone, so the end time no longer belongs to the fight.
    actors()->UpdateArmies(end - 1);
    EXPECT_EQ(actors()->GetTileInFightingData(60, 70), 0);
    actors()->UpdateArmies(end);
    EXPECT_EQ(actors()->GetTileInFightingData(60, 70), -1);
}

TEST_F(FightReports, BothSidesMadeWhileTheFightRuns) {
    // Puts an object on the fight tile; the attacker needs it later, as it turns to a siege once
    // the defender has fallen.
    add(polis::test::cityTile(60, 70, 5555, 0));
    inject(played(2000, 0));
    qorex::CArmy* attacker = actors()->FindArmyByUniID(44);
    qorex::CArmy* defender = actors()->FindArmyByUniID(77);
    ASSERT_NE(attacker, nullptr);
    ASSERT_NE(defender, nullptr);
    EXPECT_NE(attacker->GetFightData(), nullptr);
    for (const qorex::CArmy* a : {attacker, defender}) {
        // The report counts in milliseconds and the army in seconds: 12500 becomes 12.5, and the
        // 2000 already gone become 2.0.
        EXPECT_DOUBLE_EQ(a->GetFightTotalTime(), 12.5);
        EXPECT_DOUBLE_EQ(a->GetFightElapsedTime(), 2.0);
        EXPECT_TRUE(a->IsCurrentActionAt(enActionState_Attack));
        EXPECT_TRUE(a->IsVisible());
    }
    EXPECT_EQ(attacker->GetMission(), enMissionType_AttackCity);
    EXPECT_EQ(defender->GetMission(), enMissionType_Defend);
    EXPECT_EQ(attacker->GetCurTarget(), defender);
    EXPECT_EQ(defender->GetCurTarget(), attacker);
    EXPECT_EQ(attacker->GetSpecialTeam(), nullptr);  // the attacker won: no wounded
    const engine::Vec2 fight = qorex::CQXUtils::GetMapPosByTilePos({60, 70});
    const engine::Vec2 at = qorex::CQXUtils::GetMapPosByTilePos(attacker->GetPosition());
    // A made attacker is placed 300 map units from the fight, not on its tile. Tile positions are
    // converted first, since the distance is in map units.
    EXPECT_NEAR(std::hypot(at.x - fight.x, at.y - fight.y), 300.0, 0.5);
    EXPECT_EQ(actors()->GetTileInFightingData(60, 70), 0);

    // At the fight's end the defender falls and the attacker turns on the city.
    actors()->UpdateArmies(attacker->GetFightEndTime());
    // The beaten army is only flagged for removal, which is why the pointer can still be read
    // after the update.
    EXPECT_EQ(defender->GetUseState(), enUseState_NeedRemove);
    EXPECT_TRUE(attacker->IsCurrentActionAt(enActionState_Siege));
    EXPECT_EQ(actors()->GetTileInFightingData(60, 70), -1);
}

TEST_F(FightReports, WoundedTeamOnlyWhenTheBeatenAttackerKeepsSoldiers) {
    add(polis::test::cityTile(60, 70, 5555, 0));
    struct Case {
        int result;
        int64_t lost;
        bool wounded;
    };
    // Of 100 soldiers, losing 40 leaves 60 and a wounded team, while losing 100 leaves nobody to
    // form one. In the last case 60 also survive, but result 0 is the attacker's win, so there is
    // no team either.
    for (const Case c : {Case{enFightResult_DEF_WIN, 40, true},
                         Case{enFightResult_DEF_WIN, 100, false}, Case{0, 40, false}}) {
        protocol::FightReport r = played(2000, c.result);
        r.mutable_attacker()->mutable_stat()->set_trooplostcnt(c.lost);
        inject(r);
        qorex::CArmy* attacker = actors()->FindArmyByUniID(44);
        ASSERT_NE(attacker, nullptr);
        EXPECT_EQ(attacker->GetSpecialTeam() != nullptr, c.wounded) << c.result << " " << c.lost;
        // Both armies must go before the next case: it reuses ids 44 and 77, and an army that
        // already holds fight data ignores a further report.
        actors()->RemoveArmy(44);
        actors()->RemoveArmy(77);
    }
}

TEST_F(FightReports, TheWoundedTeamCarriesTheTeamFlagOfItsSide) {
    add(polis::test::cityTile(60, 70, 5555, 0));
    qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    // The account is set before the reports go in, because the flag is worked out from it when the
    // wounded team is created.
    account->SetInt64Param("ID", 9001);
    account->SetInt64Param("AllianceID", 3);
    struct Case {
        int64_t userId;
        int allianceId;  // 0: none sent
        int flag;
    };
    // The user id decides first: 9001 is the player even with no alliance sent. For user 9002 the
    // alliance decides: 3 equals the account's and makes an ally, while 4 or none makes an enemy.
    const Case cases[] = {{9001, 0, enTeamFlag_Self},
                          {9002, 3, enTeamFlag_Ally},
                          {9002, 4, enTeamFlag_Enemy},
                          {9002, 0, enTeamFlag_Enemy}};
    for (const Case& c : cases) {
        // Gives a number that names the failing case, such as 90023 for user 9002 in alliance 3.
        SCOPED_TRACE(c.userId * 10 + c.allianceId);
        protocol::FightReport r = played(2000, enFightResult_DEF_WIN);
        r.mutable_attacker()->set_userid(c.userId);
        if (c.allianceId) r.mutable_attacker()->set_allianceid(c.allianceId);
        inject(r);
        qorex::CArmy* attacker = actors()->FindArmyByUniID(44);
        ASSERT_NE(attacker, nullptr);
        // The flag is read from the army's order log, where creating the team leaves a line of
        // text ending in the flag's number.
        const auto& orders = attacker->GetOrderLog();
        EXPECT_NE(std::find(orders.begin(), orders.end(),
                            "CreateSpecialTeam 1000 " + std::to_string(c.flag)),
                  orders.end());
        actors()->RemoveArmy(44);
        actors()->RemoveArmy(77);
    }
    // Without an alliance of its own the player has no allies.
    account->SetInt64Param("AllianceID", 0);
    protocol::FightReport r = played(2000, enFightResult_DEF_WIN);
    r.mutable_attacker()->set_userid(9002);
    inject(r);
    ASSERT_NE(actors()->FindArmyByUniID(44), nullptr);
    const auto& orders = actors()->FindArmyByUniID(44)->GetOrderLog();
    EXPECT_NE(std::find(orders.begin(), orders.end(), "CreateSpecialTeam 1000 0"), orders.end());
}

TEST_F(FightReports, FightTimesWhoseSumsLeaveTheRangeAreDropped) {
    add(polis::test::cityTile(60, 70, 5555, 0));
    struct Case {
        int64_t fightTime, total;
    };
    const int64_t top = std::numeric_limits<int64_t>::max();
    // The first two sums pass the int64 maximum, by 12,490 and by 1,234; the others have a
    // negative start or length. Signed overflow is undefined in C++, so the range has to be
    // checked before the addition, not on its result.
    for (const Case c : {Case{top - 10, 12500}, Case{1234, top}, Case{-5, 12500}, Case{1234, -1},
                         Case{std::numeric_limits<int64_t>::min(), 0}}) {
        protocol::FightReport r = played(2000, 0);
        r.set_fighttime(c.fightTime);
        r.set_totallast(c.total);
        inject(r);
        EXPECT_EQ(actors()->FindArmyByUniID(44), nullptr) << c.fightTime << " " << c.total;
        EXPECT_EQ(actors()->GetTileInFightingData(60, 70), -1);
    }
    // The same army ids are used again, so this also shows that the dropped reports left nothing
    // behind that blocks a later one.
    inject(played(2000, 0));  // a sound report still plays
    EXPECT_NE(actors()->FindArmyByUniID(44), nullptr);
}

TEST_F(FightReports, SkipDefenderFightsTheObjectAlone) {
    add(polis::test::rebelTile(60, 70, 301, 1, 0));
    protocol::FightReport r = played(2000, 0);
    // The defender's id 77 is still in the report; the flag alone must keep that army from being
    // made.
    r.set_skipdefender(true);
    inject(r);
    qorex::CArmy* attacker = actors()->FindArmyByUniID(44);
    ASSERT_NE(attacker, nullptr);
    EXPECT_EQ(actors()->FindArmyByUniID(77), nullptr);
    const qorex::CWildMapBuilding* monster = polis::test::actorAt(60, 70);
    // Without a defending army the map object takes its place, and the targets are set both ways,
    // as they are between two armies.
    EXPECT_EQ(attacker->GetCurTarget(), monster);
    EXPECT_TRUE(attacker->IsCurrentActionAt(enActionState_Attack));
    EXPECT_EQ(monster->GetCurTarget(), attacker);
    // The beaten monster sends the attacker home (no return asked: it goes).
    actors()->UpdateArmies(attacker->GetFightEndTime());
    EXPECT_EQ(attacker->GetUseState(), enUseState_NeedRemove);
}

TEST_F(FightReports, NothingMadeForAFightOverOrWithNothingToFight) {
    // Over already.
    inject(played(12500, 0));
    EXPECT_EQ(actors()->FindArmyByUniID(44), nullptr);
    EXPECT_EQ(actors()->GetTileInFightingData(60, 70), -1);
    // No defender and no object at the tile: the attacker made goes at once.
    protocol::FightReport r = played(2000, 0);
    r.set_skipdefender(true);
    inject(r);
    // The attacker can still be found because it is only flagged for removal, so the test checks
    // its state and not its absence.
    ASSERT_NE(actors()->FindArmyByUniID(44), nullptr);
    EXPECT_EQ(actors()->FindArmyByUniID(44)->GetUseState(), enUseState_NeedRemove);
    EXPECT_EQ(actors()->GetTileInFightingData(60, 70), -1);
}

TEST_F(FightReports, StandInMonsterOnlyOnAnEmptyTile) {
    struct Case {
        bool cfg;
        bool resTile;
        int type;  // of the object at the tile afterwards, 0 for none
    };
    const Case cases[] = {{false, false, 0},
                          {true, false, enActorType_WildSingleWarrior},
                          {true, true, enActorType_WildResBuilding}};
    for (const Case& c : cases) {
        // Clears what the case before may have left, since the result depends on whether the tile
        // is empty.
        actors()->RemoveWildMapBuildingByTilePos(60, 70);
        if (c.resTile) add(polis::test::resTile(60, 70, 10, 500, 500));
        qorex::CArmy* army = actors()->CreateArmy(44);
        army->SetPosition({60, 70});
        harness.injectPacket(FIGHT_REPORT_NTF, report(44, 5, c.cfg));
        const qorex::CWildMapBuilding* object = polis::test::actorAt(60, 70);
        EXPECT_EQ(object ? object->GetType() : 0, c.type) << c.cfg << c.resTile;
        if (c.type == enActorType_WildSingleWarrior) {
            EXPECT_EQ(object->GetRebelCfgID(), 301);
            EXPECT_TRUE(object->IsFightOver());
            // The stand-in goes with its fight, leaving the tile empty as the server has it.
            actors()->UpdateArmies(1234 + 12500);
            EXPECT_EQ(polis::test::actorAt(60, 70), nullptr);
        }
        actors()->RemoveArmy(44);
    }
}

TEST_F(FightReports, WalkingArmyTakesTheFightOnce) {
    qorex::CArmy* army = actors()->CreateArmy(44);
    army->SetPosition({10, 20});
    harness.injectPacket(FIGHT_REPORT_NTF, report(44, 8, true));
    ASSERT_NE(army->GetFightData(), nullptr);
    const qorex::QXProperty* base = army->GetFightData()->GetSubParam();
    EXPECT_EQ(base->GetInt("FightID"), 8);
    EXPECT_EQ(base->GetInt("CfgID"), 301);
    EXPECT_TRUE(base->GetBoolean("NeedReturn"));
    EXPECT_EQ(base->GetInt64("TotalTime"), 12500);
    EXPECT_EQ(army->GetFightData()->GetAttacker()->GetSubParam()->GetChar("Name"), "Ajax");
    EXPECT_EQ(army->GetFightData()->GetDefender()->GetSubParam()->GetInt("FightTilePosX"), 60);
    // The mark holds the config id when the report has one, and 0 when it has none.
    EXPECT_EQ(actors()->GetTileInFightingData(60, 70), 301);
    // The stand-off place lies 300 map units before the fight on the attacker's side.
    const engine::Vec2 fight = qorex::CQXUtils::GetMapPosByTilePos({60, 70});
    // This place is already in map units, unlike GetPosition(), which gives tiles, so it is
    // compared without conversion.
    const engine::Vec2 place = army->GetEmbattlePosistion();
    EXPECT_NEAR(std::hypot(place.x - fight.x, place.y - fight.y), 300.0, 0.5);

    // Same army, new fight id 9: the data must still show 8, so the first report wins and is not
    // overwritten.
    harness.injectPacket(FIGHT_REPORT_NTF, report(44, 9, false));
    EXPECT_EQ(army->GetFightData()->GetSubParam()->GetInt("FightID"), 8);
}

TEST_F(FightReports, WalkGoesOnFromTheStandOffPlace) {
    qorex::CArmy* army = actors()->CreateArmy(44);
    const int64_t now = GetCurrServerTime();
    // A walk of 100,000 ms that starts now, so the report arrives while the army is still at its
    // first tile.
    army->OrderArmyMoveToTarget({10, 20}, {60, 70}, now, now + 100'000, true, true, true);
    harness.injectPacket(FIGHT_REPORT_NTF, report(44, 8, false));
    const engine::Vec2 fight = qorex::CQXUtils::GetMapPosByTilePos({60, 70});
    // Reads the army's position anew at each call, so the same lambda serves before and after the
    // updates.
    const auto unitsOut = [&] {
        const engine::Vec2 at = qorex::CQXUtils::GetMapPosByTilePos(army->GetPosition());
        return std::hypot(at.x - fight.x, at.y - fight.y);
    };
    EXPECT_NEAR(unitsOut(), 300.0, 0.5);
    EXPECT_EQ(army->GetTeamCurActionState(), enActionState_Stand);
    actors()->UpdateArmies(now + 50'000);
    // The remaining 300 units are spread over the whole remaining time: half of it gone leaves
    // 150, and the full time leaves 0. The jump shortens the way but does not change the arrival
    // time.
    EXPECT_NEAR(unitsOut(), 150.0, 0.5);
    actors()->UpdateArmies(now + 100'000);
    EXPECT_EQ(army->GetPosition(), (engine::Vec2{60, 70}));  // it arrives when it would have
}

TEST_F(FightReports, IgnoredOrFreedLeavesTheTileUnmarked) {
    struct Case {
        int armyId;
        bool cfg;
    };
    // 0 and -3 are not valid ids, while 45 and 46 are valid but belong to no army on the map.
    // Their fight starts at 1234, so it is not a running one that would bring an army into being.
    for (const Case c : {Case{0, true}, Case{-3, true}, Case{45, true}, Case{46, false}}) {
        harness.injectPacket(FIGHT_REPORT_NTF, report(c.armyId, 5, c.cfg));
        EXPECT_EQ(actors()->GetTileInFightingData(60, 70), -1) << c.armyId;
        EXPECT_EQ(actors()->FindArmyByUniID(c.armyId), nullptr);
    }
    // Stands on the fight tile itself, at distance 0, so a jump to the stand-off place would move
    // it away from the fight.
    qorex::CArmy* near = actors()->CreateArmy(47);
    near->SetPosition({60, 70});
    harness.injectPacket(FIGHT_REPORT_NTF, report(47, 5, false));
    ASSERT_NE(near->GetFightData(), nullptr);
    EXPECT_FALSE(near->GetFightData()->GetSubParam()->Has("CfgID"));
    EXPECT_EQ(actors()->GetTileInFightingData(60, 70), 0);
    EXPECT_EQ(near->GetEmbattlePosistion().x, 0);  // within 300: no jump
}

}  // namespace
