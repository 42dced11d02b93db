// A team's troop counts, tile and ship animation, and the core's team calls into the layer.
#include "qorex/CTeamOnMap.h"

#include "qorex/CArmy.h"
#include "qorex/CDataManager.h"
#include "qorex/COldSpriteInstance.h"
#include "qorex/CQXUtils.h"
#include "qorex/CSkillRelease.h"
#include "qorex/CTeam.h"
#include "script/Registry.h"

#include <algorithm>
#include <cmath>

namespace qorex {

namespace {
// The map layer of armies and teams (the layer's enMapZorder_Army).
constexpr int kMapZorderArmy = 12;

// Null for other numbers; PlayAnim then records the number and angle but starts nothing on the
// sprite.
const char* animationName(int anim) {
    switch (anim) {
        case 0:
            return "Stand";
        case 1:
            return "Attack";
        default:
            return nullptr;
    }
}
}  // namespace

CTeamOnMap::CTeamOnMap() = default;

CTeamOnMap::~CTeamOnMap() {
    // The map may hold the sprite as well, so letting go of our own pointer would not take it off
    // the map.
    if (anim_) anim_->removeFromParent();
}

// Negative counts become 0 and all start alive. The total caps the living, while the base is what
// revival rates are applied to.
void CTeamOnMap::InitWarriorCount(int64_t base, int64_t total) {
    base_ = std::max<int64_t>(base, 0);
    total_ = std::max<int64_t>(total, 0);
    alive_ = total_;
}

void CTeamOnMap::SetAliveWarriorCount(int64_t alive) {
    alive_ = std::clamp<int64_t>(alive, 0, total_);
}

void CTeamOnMap::ReviveWarrior(double rate) {
    // Written as a negated test so that NaN is turned away along with zero and negative rates.
    if (!(rate > 0)) return;
    // Whole rates in integers, so the product is exact; a fraction of a ten-thousandth is cut.
    const double whole = std::floor(rate);
    // The rate is in ten-thousandths of the base: 1234 at a rate of 2500 restores 308. The cap
    // comes before the cast, as a double too large for the integer type has no defined conversion.
    int64_t restored = base_ * static_cast<int64_t>(std::min(whole, 1e9)) / 10000;
    if (rate != whole)
        restored = static_cast<int64_t>(std::floor(static_cast<double>(base_) * rate / 10000.0));
    // Never above the total: with 900 of 1000 alive, restoring 308 gives 1000.
    alive_ = std::min(total_, alive_ + restored);
}

void CTeamOnMap::SetTilePos(engine::Vec2 tile) {
    // Rounds down, also below zero, so -0.5 becomes -1. TeamsFollowArmy floors the same way before
    // it compares tiles.
    tile_ = {std::floor(tile.x), std::floor(tile.y)};
}

bool CTeamOnMap::LoadAnimation(std::string_view file, bool asOwn) {
    // Only asks the shared manager for the sprite; the team's own animation is left as it was.
    if (!asOwn) return COldSpriteManager::GetInstance()->GetOldSprite(file) != nullptr;
    std::shared_ptr<COldSpriteInstance> sprite = COldSpriteInstance::Create(file);
    if (!sprite) return false;
    // Reached only when the new sprite exists, so a failed load keeps the old one on show.
    if (anim_) anim_->removeFromParent();
    anim_ = std::move(sprite);
    playing_ = -1;
    return true;
}

void CTeamOnMap::PlayAnim(int anim, float angle, bool loop) {
    if (!anim_) return;
    angle_ = angle;
    playing_ = anim;
    if (const char* name = animationName(anim)) anim_->PlayAnimation(name, loop);
}

void CTeamOnMap::SetAnimVisible(bool visible) {
    if (anim_) anim_->setVisible(visible);
}

void CTeamOnMap::AddSelfInMap() {
    if (anim_) CQXUtils::AddInMap(anim_, kMapZorderArmy);
}

void CTeamOnMap::SetScaleX(float scale) {
    if (anim_) anim_->setScaleX(scale);
}

void CTeamOnMap::SetScaleY(float scale) {
    if (anim_) anim_->setScaleY(scale);
}

void CTeamOnMap::SetIsShowTeamAnim(bool show) {
    // Kept even with no sprite loaded, whereas SetAnimVisible changes the sprite alone.
    showAnim_ = show;
    if (anim_) anim_->setVisible(show);
}

void TeamCreated(CArmy& army, CTeam* team) {
    if (!team) return;
    // Set before the call below, so the function called can already reach the army from the team.
    team->SetParentArmy(&army);
    byname::CreateAnimByWarriorData(
        team, CDataManager::GetInstance()->GetGameData(kDataFileWarriorData, team->GetResID()));
}

void TeamsFollowArmy(CArmy& army) {
    CTeam* team = army.GetSpecialTeam();
    if (!team || !team->IsHasTeamAnim()) return;
    // The army walks in tile units (CArmy::Update).
    const engine::Vec2 at = army.GetPosition();
    // The sprite moves on every call, but the check below runs only when the tile changes: going
    // from (3.2, 5.9) to (3.8, 5.1) stays in tile (3, 5) and stops at the comparison.
    team->GetTeamAnim()->setPosition(CQXUtils::GetMapPosByTilePos(at));
    const engine::Vec2 tile{std::floor(at.x), std::floor(at.y)};
    if (tile == team->GetTilePos()) return;
    // Stored before the call, so the called function reads the new tile and the next call at the
    // same tile returns early.
    team->SetTilePos(tile);
    byname::CheckCurrentPhy(team);
}

}  // namespace qorex
