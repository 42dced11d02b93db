// A team (one troop group) of an army: its troop kind, how many squads and figures it shows,
// whether it shows, its formation and its integer parameters ("MarchSpeed").
#pragma once

#include "engine/Types.h"
#include "qorex/CBaseActor.h"
#include "qorex/CTeamOnMap.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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

    // A team of a scripted battle (the opening, the city's decorative army), made from its bag
    // (CTeamScripted.cpp). Its orders are kept; Step moves it on by `seconds` of battle time:
    // a path is walked at its points' speeds, then it stands facing its final point; fighting
    // (find or attack), it stands once its alive time is over.
    void InitScripted(const class QXProperty& bag);
    int GetTeamUID() const { return teamUid_; }
    int64_t GetWarriorNum() const { return warriorNum_; }
    int GetSkillResID() const { return skillResId_; }
    bool IsFriend() const { return friend_; }
    bool HasScale() const { return hasScale_; }
    double GetScale() const { return scale_; }
    int GetDontShowFlag() const { return dontShowFlag_; }
    engine::Vec2 GetBornPos() const { return born_; }
    engine::Vec2 GetFacePos() const { return face_; }
    struct PathPoint {
        float x = 0, y = 0, speed = 0;
    };
    void AddPathPoint(float x, float y, float speed) { path_.push_back({x, y, speed}); }
    const std::vector<PathPoint>& GetPath() const { return path_; }
    void SetFinalFacePoint(float x, float y) { finalFace_ = {x, y}; }
    int GetCurrentAction() const { return action_; }
    bool IsCurrentActionAt(int action) const { return action_ == action; }
    void SetCurrentAction(int action);
    void SetAliveTimer(double seconds) { aliveSeconds_ = seconds; }
    double GetAliveTimer() const { return aliveSeconds_; }
    void SetNeedDeadWarriorNumByAliveNum(int64_t alive) { aliveAfterFight_ = alive; }
    int64_t GetAliveAfterFight() const { return aliveAfterFight_; }
    void ClearTargetTeamUID() { targets_.clear(); }
    void AddTargetTeamUID(int uid) { targets_.push_back(uid); }
    const std::vector<int>& GetTargetTeamUIDs() const { return targets_; }
    // Stands the team at once at the bag's "bornPosX/Y", facing "facePosX/Y".
    void SetTeamBornPos(const class QXProperty& bag);
    void ExecuteSkill(int skillId) { executed_.push_back(skillId); }
    const std::vector<int>& GetExecutedSkills() const { return executed_; }
    void SetEscapePos(float x, float y) { escape_ = {x, y}; }
    engine::Vec2 GetEscapePos() const { return escape_; }
    void SetDefaultStandAnim(int anim) { standAnim_ = anim; }
    int GetDefaultStandAnim() const { return standAnim_; }
    // Shows as many soldiers as the account holds of its kind.
    void RefreshDisplayNumByAccountData();
    int64_t GetDisplayNum() const { return displayNum_; }
    engine::Vec2 GetPosition() const { return position_; }
    void Step(double seconds);

  private:
    int teamUid_ = 0;
    int64_t warriorNum_ = 0;
    int skillResId_ = 0;
    bool friend_ = false;
    bool hasScale_ = false;
    double scale_ = 1;
    int dontShowFlag_ = 0;
    engine::Vec2 born_, face_, finalFace_, escape_, position_;
    std::vector<PathPoint> path_;
    size_t pathAt_ = 0;
    int action_ = 0;
    double aliveSeconds_ = 0, actionSeconds_ = 0;
    int64_t aliveAfterFight_ = 0;
    std::vector<int> targets_;
    std::vector<int> executed_;
    int standAnim_ = 0;
    int64_t displayNum_ = 0;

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
