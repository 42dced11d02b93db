// What a team actor has on the world map beside its army's orders: its troop counts (which a
// revive skill restores), the tile it stands on, and the ship animation it is drawn with on water
// and on the bottom cloud. CTeam derives from it.
#pragma once

#include "engine/Types.h"
#include "qorex/CSkillRelease.h"
#include "script/Registry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace qorex {

class CArmy;
class COldSpriteInstance;
class CTeam;

class CTeamOnMap {
  public:
    CTeamOnMap();
    CTeamOnMap(const CTeamOnMap&) = delete;
    CTeamOnMap& operator=(const CTeamOnMap&) = delete;
    ~CTeamOnMap();

    // Troops: the base count a revive rate is taken of, the total it never goes above, and the
    // troops alive (the total at first).
    void InitWarriorCount(int64_t base, int64_t total);
    void SetAliveWarriorCount(int64_t alive);  // kept within 0 .. total
    int64_t GetBaseWarriorCount() const { return base_; }
    int64_t GetTotalWarriorCount() const { return total_; }
    int64_t GetAliveWarriorCount() const { return alive_; }
    // Restores `rate` ten-thousandths of the base count (whole troops, rounded down), never more
    // than the total; a rate of 0 or less restores nothing.
    void ReviveWarrior(double rate);

    // The army the team belongs to (it owns the team), or nothing.
    CArmy* GetParentArmy() const { return parent_; }
    void SetParentArmy(CArmy* army) { parent_ = army; }

    // The tile under the team (whole tiles).
    engine::Vec2 GetTilePos() const { return tile_; }
    void SetTilePos(engine::Vec2 tile);
    float GetDirectionAngle() const { return angle_; }
    void SetDirectionAngle(float angle) { angle_ = angle; }

    // The team's own (ship) animation. With `asOwn` the file's sprite becomes the team's
    // animation; true once the team holds it. Without, the file is only loaded.
    bool LoadAnimation(std::string_view file, bool asOwn);
    bool IsHasTeamAnim() const { return anim_ != nullptr; }
    COldSpriteInstance* GetTeamAnim() const { return anim_.get(); }
    // Plays an animation kind (enActorAnim_: 0 stand, 1 attack) facing `angle` degrees.
    void PlayAnim(int anim, float angle, bool loop);
    int GetPlayingAnim() const { return playing_; }
    void SetAnimVisible(bool visible);
    // Puts the animation on the army layer of the current map scene (nothing without one).
    void AddSelfInMap();
    void SetScaleX(float scale);
    void SetScaleY(float scale);
    // Whether the team is drawn as its ship (its soldiers hidden) or as its soldiers.
    void SetIsShowTeamAnim(bool show);
    bool IsShowTeamAnim() const { return showAnim_; }

  private:
    CArmy* parent_ = nullptr;
    int64_t base_ = 0, total_ = 0, alive_ = 0;
    engine::Vec2 tile_{-1, -1};
    float angle_ = 0;
    std::shared_ptr<COldSpriteInstance> anim_;
    int playing_ = -1;
    bool showAnim_ = false;
};

// The core's calls into the layer for teams: a team made for an army gets its parent and its
// animation from its troop kind's row (CreateAnimByWarriorData), and a team with a ship whose
// tile changes is asked whether it shows the ship (CheckCurrentPhy).
void TeamCreated(CArmy& army, CTeam* team);
// Every frame, after the army moved: its special team stands where the army stands.
void TeamsFollowArmy(CArmy& army);

}  // namespace qorex

// Reached by name.
namespace byname {
inline const script::Fn<qorex::calls::TeamShip> CreateAnimByWarriorData{"CreateAnimByWarriorData"};
inline const script::Fn<qorex::calls::TeamPhysics> CheckCurrentPhy{"CheckCurrentPhy"};
}  // namespace byname
