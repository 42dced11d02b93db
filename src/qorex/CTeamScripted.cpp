// The scripted part of a team: made from its bag, it keeps its orders and walks or fights on the
// battle time its army hands it, so that a headless run sees paths end and fights stand.
#include "qorex/CAccountData.h"
#include "qorex/CArmy.h"
#include "qorex/CTeam.h"
#include "qorex/QXProperty.h"

#include <cmath>

namespace qorex {

namespace {
constexpr int kActionStand = kArmyActionStand;
constexpr int kActionPathMove = 2;
constexpr int kActionAttack = kArmyActionAttack;
constexpr int kActionFind = 6;
constexpr int kActionEscape = 8;
}  // namespace

// The bag's WarriorNum serves as both base and total count, so the team starts at full strength. A
// missing scale reads as 1.0, and hasScale_ keeps apart a bag that gave none.
void CTeam::InitScripted(const QXProperty& bag) {
    resId_ = bag.GetInt("WarriorResID");
    warriorNum_ = bag.GetInt64("WarriorNum");
    skillResId_ = bag.GetInt("SkillResID");
    hasScale_ = bag.Has("scale");
    scale_ = hasScale_ ? bag.GetFloat("scale") : 1.0;
    dontShowFlag_ = bag.GetInt("dontShowFlag");
    friend_ = bag.GetInt("isFriend") != 0;
    teamUid_ = bag.GetInt("teamUID");
    visible_ = true;
    InitWarriorCount(warriorNum_, warriorNum_);
    SetTeamBornPos(bag);
}

// Moves the team to its born tile at once and drops its path. The action stays, so a team still in
// a path move turns to finalFace_ and stands at its next Step.
void CTeam::SetTeamBornPos(const QXProperty& bag) {
    born_ = {static_cast<float>(bag.GetInt("bornPosX")),
             static_cast<float>(bag.GetInt("bornPosY"))};
    face_ = {static_cast<float>(bag.GetInt("facePosX")),
             static_cast<float>(bag.GetInt("facePosY"))};
    position_ = born_;
    path_.clear();
    pathAt_ = 0;
}

// Restarts the action's clock even when the action is the same; a path move begins again at the
// first waypoint, from wherever the team is.
void CTeam::SetCurrentAction(int action) {
    action_ = action;
    actionSeconds_ = 0;
    if (action == kActionPathMove) pathAt_ = 0;
}

void CTeam::RefreshDisplayNumByAccountData() {
    CAccountData* account = CAccountData::GetInstance();
    displayNum_ = account ? account->GetTroopInfo()->GetTotlalTroopsNumByType(resId_) : 0;
}

void CTeam::Step(double seconds) {
    if (seconds <= 0) return;
    actionSeconds_ += seconds;
    if (action_ == kActionPathMove) {
        // Time left over at one waypoint is spent on the next. With speed 2, waypoints 3 and then
        // 4 tiles on and a step of 2 s, the first takes 1.5 s and the last 0.5 s covers 1 tile.
        double left = seconds;
        while (left > 0 && pathAt_ < path_.size()) {
            const PathPoint& p = path_[pathAt_];
            const double dx = p.x - position_.x, dy = p.y - position_.y;
            const double distance = std::hypot(dx, dy);
            // A waypoint without a positive speed is reached at once and costs no time.
            const double reach = p.speed > 0 ? p.speed * left : distance;
            if (reach >= distance) {
                position_ = {p.x, p.y};
                left -= p.speed > 0 ? distance / p.speed : 0;
                ++pathAt_;
            } else {
                // Here reach is below distance, so distance is above 0 and can divide.
                position_ = {static_cast<float>(position_.x + dx * reach / distance),
                             static_cast<float>(position_.y + dy * reach / distance)};
                left = 0;
            }
        }
        if (pathAt_ >= path_.size()) {
            face_ = finalFace_;
            path_.clear();
            pathAt_ = 0;
            action_ = kActionStand;
        }
    } else if ((action_ == kActionFind || action_ == kActionAttack) && aliveSeconds_ > 0 &&
               actionSeconds_ >= aliveSeconds_) {
        // A fight ends only when aliveSeconds_ is above 0; otherwise it lasts until another action
        // is set.
        SetAliveWarriorCount(aliveAfterFight_);
        action_ = kActionStand;
    } else if (action_ == kActionEscape) {
        position_ = escape_;
    }
}

}  // namespace qorex
