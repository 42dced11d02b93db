// The army actor's model: timed walks on server time and the log of its orders.
#include "qorex/CArmy.h"

#include "qorex/CQXUtils.h"
#include "script/Log.h"
#include "script/Registry.h"

#include <cmath>

#include <spdlog/fmt/fmt.h>

namespace qorex {

void CArmy::LogOrder(std::string order) {
    script::log().debug("army {}: {}", uniId_, order);
    orders_.push_back(std::move(order));
}

void CArmy::makeSpecial(int resId, int teamFlag) {
    special_ = std::make_unique<CTeam>(resId);
    const int speed = GetIntParam("SpecialMarchSpeed");
    special_->SetIntParam("MarchSpeed", speed > 0 ? speed : GetIntParam("MarchSpeed"));
    TeamCreated(*this, special_.get());
    LogOrder(fmt::format("CreateSpecialTeam {} {}", resId, teamFlag));
}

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
    action_ = action;
    if (action != kArmyActionMove) walking_ = false;
    LogOrder(fmt::format("SetCurrentAction {} {}", action, flag));
}

void CArmy::OrderArmyMoveToTarget(engine::Vec2 start, engine::Vec2 end, int64_t startMs,
                                  int64_t endMs, bool setTeamPositions, bool a, bool b) {
    walkFrom_ = start;
    walkTo_ = end;
    walkStartMs_ = startMs;
    walkEndMs_ = endMs;
    walking_ = true;
    action_ = kArmyActionMove;
    if (setTeamPositions) position_ = start;
    LogOrder(fmt::format("OrderArmyMoveToTarget ({},{})->({},{}) {}..{} {} {} {}", start.x, start.y,
                         end.x, end.y, startMs, endMs, setTeamPositions, a, b));
}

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
    walking_ = false;
    LogOrder("OrderArmyGotoTown");
    static const script::FuncName entered("Army_GotoTown");
    entered.call<void(CArmy*)>(this);
}

void CArmy::SiegeEnemy(CBaseActor* target) {
    target_ = target;
    LogOrder("SiegeEnemy");
}

bool CArmy::AttackArmy(CArmy* enemy, bool fromReport) {
    if (!enemy || enemy->GetUseState() != 0) return false;
    target_ = enemy;
    LogOrder(fmt::format("AttackArmy {} {}", enemy->GetUniID(), fromReport));
    return true;
}

void CArmy::ClearNormalTeams() {
    teamCount_ = 0;
    LogOrder("ClearNormalTeams");
}

void CArmy::Update(int64_t nowMs) {
    if (!walking_) return;
    {
        // The layer decides on the way: the distance left in map units and the warning distance.
        const engine::Vec2 here = CQXUtils::GetMapPosByTilePos(position_);
        const engine::Vec2 there = CQXUtils::GetMapPosByTilePos(walkTo_);
        const double left = std::hypot(there.x - here.x, there.y - here.y);
        angle_ = static_cast<float>(std::atan2(there.y - here.y, there.x - here.x) * 180.0 / M_PI);
        static const script::FuncName move("Army_Move");
        move.call<void(CArmy*, double, double)>(this, left, warningDistance_);
        if (!walking_) return;
    }
    if (walkEndMs_ <= walkStartMs_ || nowMs >= walkEndMs_) {
        position_ = walkTo_;
        walking_ = false;
        action_ = kArmyActionStand;
        return;
    }
    if (nowMs <= walkStartMs_) {
        position_ = walkFrom_;
        return;
    }
    const double t =
        static_cast<double>(nowMs - walkStartMs_) / static_cast<double>(walkEndMs_ - walkStartMs_);
    position_ = {static_cast<float>(walkFrom_.x + (walkTo_.x - walkFrom_.x) * t),
                 static_cast<float>(walkFrom_.y + (walkTo_.y - walkFrom_.y) * t)};
}

}  // namespace qorex
