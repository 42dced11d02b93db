// The army actor's model: timed walks on server time and the log of its orders.
#include "qorex/CArmy.h"

#include "qorex/CActorManger.h"
#include "qorex/CFightUserData.h"
#include "qorex/CMapManager.h"
#include "qorex/CQXUtils.h"
#include "qorex/CSkillRelease.h"
#include "script/Log.h"
#include "script/Registry.h"

#include <algorithm>
#include <cmath>

#include <spdlog/fmt/fmt.h>

namespace qorex {

// Logs the text before moving it into the list; the other way round the debug line could come out
// empty.
void CArmy::LogOrder(std::string order) {
    script::log().debug("army {}: {}", uniId_, order);
    orders_.push_back(std::move(order));
}

// A new special team destroys the one before it, so pointers got from GetSpecialTeam don't outlive
// this call. `teamFlag` only reaches the order log.
void CArmy::makeSpecial(int resId, int teamFlag) {
    special_ = std::make_unique<CTeam>(resId);
    const int speed = GetIntParam("SpecialMarchSpeed");
    // The speed is copied once: a later change of the army's parameters doesn't reach the team. A
    // missing key reads as 0, so with no "SpecialMarchSpeed" and "MarchSpeed" 80 the team gets 80.
    special_->SetIntParam("MarchSpeed", speed > 0 ? speed : GetIntParam("MarchSpeed"));
    TeamCreated(*this, special_.get());
    LogOrder(fmt::format("CreateSpecialTeam {} {}", resId, teamFlag));
}

// A key never set answers 0, so callers can't tell it from a stored 0.
int CArmy::GetIntParam(std::string_view key) const {
    auto it = params_.find(std::string(key));
    return it == params_.end() ? 0 : it->second;
}

void CArmy::SetMission(int mission) {
    mission_ = mission;
    if (mission == kArmyMissionScout) scout_ = true;
    LogOrder(fmt::format("SetMission {}", mission));
}

void CArmy::SetCurrentAction(int action, bool flag) {
    // Update calls Army_GoBack once per entry into this state. The flag is re-armed only when
    // coming from another action, so it must be tested before `action_` changes; repeating the
    // order calls nothing twice.
    if (action == kArmyActionGoback && action_ != kArmyActionGoback) gobackCalled_ = false;
    action_ = action;
    for (auto& [uid, team] : scriptedTeams_) team->SetCurrentAction(action);
    // An army that attacks or besieges walks on to its target first.
    if (action != kArmyActionMove && action != kArmyActionAttack && action != kArmyActionSiege)
        walking_ = false;
    LogOrder(fmt::format("SetCurrentAction {} {}", action, flag));
}

void CArmy::SetPosition(engine::Vec2 mapPoint, float angle, int formation) {
    // The army is kept in tiles while the order comes in map units; the log below keeps the map
    // point.
    position_ = CMapManager::GetInstance()->GetTilePosFromMapPos(mapPoint);
    if (walking_) {
        // A walk under way goes on from here, to arrive when it would have.
        walkFrom_ = position_;
        // For a walk of 1000..5000 moved at 3000, the start becomes 3000 and the rest takes 2000
        // ms. A walk that has yet to leave keeps its later start.
        walkStartMs_ = std::max(walkStartMs_, CQXUtils::GetCurrentServerTime());
    }
    angle_ = angle;
    formation_ = formation;
    LogOrder(fmt::format("SetPosition ({},{}) {} {}", mapPoint.x, mapPoint.y, angle, formation));
}

// Null drops the fight and leaves the end at 0, which playFight takes as no fight to settle. A
// replaced fight is destroyed here.
void CArmy::SetFightData(std::unique_ptr<CFightData> fight) {
    fight_ = std::move(fight);
    fightPlayed_ = false;
    fightEndMs_ = 0;
    if (!fight_) return;
    const QXProperty* base = fight_->GetBaseParam();
    fightEndMs_ = base->GetInt64("FightTime") + base->GetInt64("TotalTime");
    CActorManger::GetInstance()->IndexFightArmy(this);
}

void CArmy::SetFightTotalTime(double totalSeconds, double elapsedSeconds) {
    fightTotal_ = totalSeconds;
    fightElapsed_ = elapsedSeconds;
    // Replaces the end that SetFightData worked out. A total of 30 s with 12.5 s over ends 17500
    // ms from now; an elapsed part longer than the total puts the end in the past.
    fightEndMs_ = CQXUtils::GetCurrentServerTime() +
                  static_cast<int64_t>(std::llround((totalSeconds - elapsedSeconds) * 1000.0));
    LogOrder(fmt::format("SetFightTotalTime {} {}", totalSeconds, elapsedSeconds));
}

void CArmy::InitSkillReleaseListByNetData(const CFightUserData* side) {
    skillReleases_ = side ? side->GetSkillReleaseList().Count() : 0;
}

CBaseActor* CArmy::GetCurTarget() const {
    const CActorManger* actors = CActorManger::GetInstance();
    if (targetArmy_ != 0) return actors->FindArmyByUniID(targetArmy_);
    if (targetSequence_ != 0) return actors->GetWildMapBuildingBySequnceId(targetSequence_);
    return nullptr;
}

// Both keys are cleared first, so at most one is set. Null, or an actor that is neither an army
// nor a map object, leaves no target.
void CArmy::SetCurTarget(CBaseActor* target) {
    targetArmy_ = 0;
    targetSequence_ = 0;
    if (auto* army = dynamic_cast<CArmy*>(target)) {
        targetArmy_ = army->GetUniID();
    } else if (auto* object = dynamic_cast<CWildMapBuilding*>(target)) {
        targetSequence_ = object->GetWildMapBuildingSequnceId();
    }
}

engine::Vec2 CArmy::ComputeTimeOverPos(engine::Vec2 from, engine::Vec2 to, float distance) {
    const double dx = to.x - from.x, dy = to.y - from.y;
    const double length = std::hypot(dx, dy);
    // Also keeps a zero length out of the divisions. From (0,0) to (300,400) with distance 100 the
    // length is 500 and the result (240,320).
    if (length <= distance) return from;
    return {static_cast<float>(to.x - dx / length * distance),
            static_cast<float>(to.y - dy / length * distance)};
}

engine::Vec2 CArmy::ComputeDefenderEmBattlePos(engine::Vec2 fightPoint,
                                               engine::Vec2 attackerPoint) {
    constexpr float kInFront = 100;
    const double dx = attackerPoint.x - fightPoint.x, dy = attackerPoint.y - fightPoint.y;
    const double length = std::hypot(dx, dy);
    // Closer than this the defender would stand past the attacker. With the fight at (0,0) and the
    // attacker at (300,400) it stands at (60,80).
    if (length <= kInFront) return fightPoint;
    return {static_cast<float>(fightPoint.x + dx / length * kInFront),
            static_cast<float>(fightPoint.y + dy / length * kInFront)};
}

void CArmy::SetMarchLine(engine::Vec2 from, engine::Vec2 to) {
    LogOrder(fmt::format("SetMarchLine ({},{})->({},{})", from.x, from.y, to.x, to.y));
}

void CArmy::SetLongDisTeamInCity(engine::Vec2 point, float angle) {
    LogOrder(fmt::format("SetLongDisTeamInCity ({},{}) {}", point.x, point.y, angle));
}

CArmy* CArmy::CreateDefenderByNetData(CFightData* fight) {
    if (!fight || fight->GetBaseParam()->GetBoolean("SkipDefender")) return nullptr;
    CFightUserData* side = fight->GetDefender();
    const int id = side->GetSubParam()->GetInt("ArmyID");
    CActorManger* actors = CActorManger::GetInstance();
    // Never in place of an army on the map: that one may be walking a march of its own.
    if (id <= 0 || actors->FindArmyByUniID(id)) return nullptr;
    const int result = fight->GetBaseParam()->GetInt("Result");
    CArmy* defender = actors->CreateArmyByData(side, false, result, false);
    if (!defender) return nullptr;
    const QXProperty* base = fight->GetBaseParam();
    // Both points must be in map units before the place is computed, since the 100 in front is a
    // map distance.
    const engine::Vec2 fightPoint =
        CQXUtils::GetMapPosByTilePos({static_cast<float>(base->GetInt("FightTilePosX")),
                                      static_cast<float>(base->GetInt("FightTilePosY"))});
    const engine::Vec2 attackerPoint = CQXUtils::GetMapPosByTilePos(position_);
    const engine::Vec2 place = ComputeDefenderEmBattlePos(fightPoint, attackerPoint);
    defender->SetEmbattlePosition(place);
    // Turned to face against this army's direction: 30 degrees here gives 210 there.
    defender->SetPosition(place, angle_ + 180, 0);
    defender->SetMarchStartPosition(fightPoint);
    defender->SetMission(kArmyMissionDefend);
    // With "FightTime" 100000, "TotalTime" 20000 and now 105000 this passes 20 and 5, so the
    // defender's end is 120000, the same as the attacker's.
    defender->SetFightTotalTime(static_cast<double>(base->GetInt64("TotalTime")) / 1000.0,
                                (static_cast<double>(CQXUtils::GetCurrentServerTime()) -
                                 static_cast<double>(base->GetInt64("FightTime"))) /
                                    1000.0);
    defender->SetCurTarget(this);
    LogOrder(fmt::format("CreateDefenderByNetData {}", id));
    return defender;
}

// Without `setTeamPositions` the army keeps its old position until the next Update. `a` and `b`
// are only logged.
void CArmy::OrderArmyMoveToTarget(engine::Vec2 start, engine::Vec2 end, int64_t startMs,
                                  int64_t endMs, bool setTeamPositions, bool a, bool b) {
    walkFrom_ = start;
    walkTo_ = end;
    walkStartMs_ = startMs;
    walkEndMs_ = endMs;
    walking_ = true;
    action_ = kArmyActionMove;
    if (setTeamPositions) {
        position_ = start;
        // A walk to attack begins before the defenders have come out.
        if (mission_ == kArmyMissionAttackCity) subState_ = kArmySubStateMoveEnemyDefend;
    }
    LogOrder(fmt::format("OrderArmyMoveToTarget ({},{})->({},{}) {}..{} {} {} {}", start.x, start.y,
                         end.x, end.y, startMs, endMs, setTeamPositions, a, b));
}

// The angle is in degrees from the x axis towards y: 90 degrees and distance 5 from (10,10) gives
// (10,15).
engine::Vec2 CArmy::ComputePosition(float angle, engine::Vec2 point, float distance) {
    const double rad = angle * M_PI / 180.0;
    return {static_cast<float>(point.x + std::cos(rad) * distance),
            static_cast<float>(point.y + std::sin(rad) * distance)};
}

void CArmy::OrderArmyToEmbattle(engine::Vec2 point) {
    embattle_ = point;
    walking_ = false;
    action_ = kArmyActionEmbattle;
    LogOrder(fmt::format("OrderArmyToEmbattle ({},{})", point.x, point.y));
}

void CArmy::OrderArmyGotoTown() {
    // Cleared before the call below, so that a walk ordered during it is kept.
    walking_ = false;
    LogOrder("OrderArmyGotoTown");
    byname::Army_GotoTown(this);
}

void CArmy::SiegeEnemy(CBaseActor* target) {
    SetCurTarget(target);
    siege_ = target != nullptr;
    // Back to 0, so that playFight calls the first siege step again for the new target.
    siegeStep_ = 0;
    LogOrder("SiegeEnemy");
}

bool CArmy::AttackArmy(CArmy* enemy, bool fromReport) {
    // A refusal leaves the present target and siege as they were.
    if (!enemy || enemy == this || enemy->GetUseState() != 0) return false;
    SetCurTarget(enemy);
    siege_ = false;
    LogOrder(fmt::format("AttackArmy {} {}", enemy->GetUniID(), fromReport));
    return true;
}

void CArmy::ClearNormalTeams() {
    teamCount_ = 0;
    LogOrder("ClearNormalTeams");
}

void CArmy::Update(int64_t nowMs) {
    if (GetUseState() != enUseState_Normal) return;
    if (IsScripted()) {
        // A scripted battle's army runs on its own rules (CArmyScripted.cpp).
        const int64_t last = scriptedLastMs_ < 0 ? nowMs : scriptedLastMs_;
        // The first step has no earlier time and passes 0 seconds; a call at 5000 after one at
        // 4800 passes 0.2.
        scriptedLastMs_ = nowMs;
        StepScripted(static_cast<double>(nowMs - last) / 1000.0);
        return;
    }
    if (action_ == kArmyActionGoback && !gobackCalled_) {
        gobackCalled_ = true;
        byname::Army_GoBack(this);
        // The call may have taken the army out of use. If it ordered a walk instead, that walk
        // gets its first step right below.
        if (GetUseState() != enUseState_Normal) return;
    }
    // No skills or fight are played on the way; a fight that ends meanwhile is settled by a later
    // update, once the army stands.
    if (walking_) {
        walk(nowMs);
        return;
    }
    PlayFightSkills(*this, nowMs);
    playFight(nowMs);
}

void CArmy::walk(int64_t nowMs) {
    // A span of zero or less counts as over, which also keeps it out of the division below.
    const bool over = walkEndMs_ <= walkStartMs_ || nowMs >= walkEndMs_;
    if (over) {
        position_ = walkTo_;
    } else if (nowMs <= walkStartMs_) {
        position_ = walkFrom_;
    } else {
        // In doubles: the walk's times come from the server and their span need not fit.
        const double t = (static_cast<double>(nowMs) - static_cast<double>(walkStartMs_)) /
                         (static_cast<double>(walkEndMs_) - static_cast<double>(walkStartMs_));
        // From (10,10) to (20,10) over 1000..5000, at 2000 t is 0.25 and the army is at (12.5,10).
        position_ = {static_cast<float>(walkFrom_.x + (walkTo_.x - walkFrom_.x) * t),
                     static_cast<float>(walkFrom_.y + (walkTo_.y - walkFrom_.y) * t)};
    }
    // The layer decides on the way: the distance left in map units and the warning distance.
    const engine::Vec2 here = CQXUtils::GetMapPosByTilePos(position_);
    const engine::Vec2 there = CQXUtils::GetMapPosByTilePos(walkTo_);
    const double left = std::hypot(there.x - here.x, there.y - here.y);
    // At the end point there is no direction left to take, so the last angle stays.
    if (left > 0)
        angle_ = static_cast<float>(std::atan2(there.y - here.y, there.x - here.x) * 180.0 / M_PI);
    byname::Army_Move(this, left, warningDistance_);
    // Army_Move may have stopped the walk itself, hence the second look at `walking_`. Attack and
    // siege actions outlast the walk; only a plain move turns into standing.
    if (walking_ && over) {
        walking_ = false;
        if (action_ == kArmyActionMove) action_ = kArmyActionStand;
    }
}

void CArmy::playFight(int64_t nowMs) {
    CBaseActor* target = GetCurTarget();
    if (!target) return;
    auto* object = dynamic_cast<CWildMapBuilding*>(target);
    auto* enemy = dynamic_cast<CArmy*>(target);
    // A single warrior is no siege and falls through to the plain fight below.
    if (siege_ && object && object->GetType() != enActorType_WildSingleWarrior) {
        // A siege: its first step at once, its end once the fight is over.
        if (siegeStep_ == 0) {
            siegeStep_ = 1;
            byname::Army_Siege_WaitTeamAttack(this, object);
            return;
        }
        // Time alone doesn't end a siege: the sub-state must have been set to waiting for the end
        // as well.
        if (nowMs < fightEndMs_ || subState_ != kArmySubStateSiegeWaitSiegeEnd) return;
        siege_ = false;
        byname::Army_Siege_WaitSiegeEnd(this, object);
        return;
    }
    // The attacker plays both sides' outcome, once, at the fight's end.
    if (!fight_ || fightPlayed_ || fightEndMs_ == 0 || nowMs < fightEndMs_) return;
    // Marked before the calls below: a new fight given during them resets the flag, and marking
    // afterwards would make that fight count as played.
    fightPlayed_ = true;
    // Any other result counts as a win of this army.
    if (fight_->GetBaseParam()->GetInt("Result") == kFightResultDefenderWin) {
        dead_ = true;
        if (enemy) byname::Army_DealCurTargetDie(enemy, this);
        byname::Army_Die(this);
        return;
    }
    // A map object as target has no army to die; only the call below tells of its end.
    if (enemy) {
        enemy->SetArmyDead(true);
        byname::Army_Die(enemy);
    }
    byname::Army_DealCurTargetDie(this, target);
}

}  // namespace qorex
