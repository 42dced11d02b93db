// A team (one troop group) of an army: its troop kind, how many squads and figures it shows,
// whether it shows, its formation and its integer parameters ("MarchSpeed").
#pragma once

#include "engine/Types.h"
#include "qorex/CBaseActor.h"
#include "qorex/CTeamOnMap.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace qorex {

class CTeam : public CBaseActor, public CTeamOnMap {
  public:
    int GetType() const override { return kActorTypeTeam; }
    CTeam() = default;
    explicit CTeam(int resId) : resId_(resId) {}
    int GetResID() const { return resId_; }
    bool IsVisible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    // Stands the team in formation at `point`, facing `angle` degrees.
    void InitFormation(engine::Vec2 point, float angle, bool) {
        formationPoint_ = point;
        formationAngle_ = angle;
    }
    engine::Vec2 GetFormationPoint() const { return formationPoint_; }
    float GetFormationAngle() const { return formationAngle_; }
    int GetIntParam(std::string_view key) const {
        auto it = params_.find(std::string(key));
        return it == params_.end() ? 0 : it->second;
    }
    void SetIntParam(std::string_view key, int value) { params_[std::string(key)] = value; }

    // A scout team's target (kept for comparison only, never followed).
    void SetCurTarget(const CBaseActor* target) { target_ = target; }
    const CBaseActor* GetCurTarget() const { return target_; }

    // The receiver keeps the whole part of the figure count.
    void SetTeamDisplayData(int squads, double figures) {
        squads_ = squads;
        figures_ = static_cast<int>(figures);
    }
    int GetSquads() const { return squads_; }
    int GetFigures() const { return figures_; }

  private:
    const CBaseActor* target_ = nullptr;
    int resId_ = 0;
    bool visible_ = false;
    engine::Vec2 formationPoint_;
    float formationAngle_ = 0;
    std::unordered_map<std::string, int> params_;
    int squads_ = 0;
    int figures_ = 0;
};

}  // namespace qorex
