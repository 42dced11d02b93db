// The army actor's model: timed walks on server time and the log of its orders.
#include "qorex/CArmy.h"

#include "script/Log.h"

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

void CArmy::Update(int64_t nowMs) {
    if (!walking_) return;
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
