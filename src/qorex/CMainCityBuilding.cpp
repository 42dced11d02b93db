// The native city building actors.
#include "qorex/CMainCityBuilding.h"

#include "engine/Particles.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CParticleManager.h"

namespace qorex {

CMainCityBuilding::CMainCityBuilding(int64_t id, int type, int posId, int showState)
    : id_(id), type_(type), posId_(posId), showState_(showState), node_(engine::Node::create()) {}

// The bubble layer hangs beside the actor's node and the progress layer is not added to it here,
// so each is detached by itself. The particles are children of the node and leave with it.
CMainCityBuilding::~CMainCityBuilding() {
    if (topFloat_) topFloat_->removeFromParent();
    if (progress_) progress_->removeFromParent();
    node_->removeFromParent();
}

// The new id is stored before the reindex, so that the manager finds it on the actor.
void CMainCityBuilding::SetUniID(int64_t id) {
    if (id == id_) return;
    id_ = id;
    CActorManger::GetInstance()->ReindexMainCityBuildings();
}

// An id of 0 or below is not looked up. Once a record exists it wins, and a level given to
// SetBuildLevel no longer shows.
int CMainCityBuilding::GetBuildLevel() const {
    const CQXBaseData* record =
        id_ > 0 ? CAccountData::GetInstance()->GetBuildingInfoByID(id_) : nullptr;
    return record ? record->GetSubParam()->GetInt("Level") : level_;
}

int CMainCityBuilding::GetBuildingStatus() const {
    const CQXBaseData* record =
        id_ > 0 ? CAccountData::GetInstance()->GetBuildingInfoByID(id_) : nullptr;
    return record ? record->GetSubParam()->GetInt("Status") : 0;
}

void CMainCityBuilding::SetZOrder(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    // An actor that is not in the map yet only remembers the layer.
    if (node_->getParent()) CActorManger::GetInstance()->AddActorInMap(this, false);
}

void CMainCityBuilding::SetMainCityBuildingTouchWidget(engine::Vec2 position, engine::Vec2 anchor,
                                                       engine::Size size) {
    touch_ = TouchShape{position, anchor, size};
}

// A null layer just takes the old bubble away. An actor outside the map keeps the new layer
// unattached, and AttachTopFloatToMap has to be called once its node has a parent.
void CMainCityBuilding::SetTopFloatLayer(engine::NodePtr layer) {
    if (topFloat_ == layer) return;
    if (topFloat_) topFloat_->removeFromParent();
    topFloat_ = std::move(layer);
    AttachTopFloatToMap();
}

void CMainCityBuilding::AttachTopFloatToMap() {
    // The bubble floats over the map, not inside the building's node: its position is a map
    // position (the bubble display places it).
    if (topFloat_ && node_->getParent() && !topFloat_->getParent())
        node_->getParent()->addChild(topFloat_, 1);
}

// Combined bits are refused: 3 (function and finish together) is no single kind.
bool CMainCityBuilding::singleKind(int kind) {
    return kind == enMainCityTopFloatFunction || kind == enMainCityTopFloatFinish ||
           kind == enMainCityTopFloatAllianceHelp;
}

void CMainCityBuilding::SetTopFloatState(int kind, bool on) {
    if (!singleKind(kind)) return;
    if (on) {
        // Each kind changes only its own bit: with 1 set, turning on 4 gives 5, and turning off 1
        // then leaves 4.
        topFloatStates_ |= kind;
    } else {
        topFloatStates_ &= ~kind;
    }
}

bool CMainCityBuilding::GetTopFloatState(int kind) const {
    return singleKind(kind) && (topFloatStates_ & kind) != 0;
}

void CMainCityBuilding::PlayBuildingFinishEffect() {
    if (!finishFlag_) return;
    // Using up the flag makes a repeated call do nothing until the flag is set again.
    finishFlag_ = false;
    ++finishPlays_;
}

// The old particle is stopped before the new one is created, so a file that fails to load leaves
// the slot empty. The name is stored only on success, so asking for that file again makes another
// attempt.
void CMainCityBuilding::PlayEmptyParticle(const std::string& file) {
    if (empty_ && emptyFile_ == file) return;
    StopEmptyParticle();
    empty_ = CParticleManager::GetInstance()->CreateParticleEffect(file);
    if (!empty_) return;
    emptyFile_ = file;
    node_->addChild(empty_);
}

void CMainCityBuilding::StopEmptyParticle() {
    if (empty_) empty_->removeFromParent();
    empty_.reset();
    emptyFile_.clear();
}

// Unlike the idle slot, a burning particle is not replaced: another file is ignored until
// StopBurnParticle. If creation fails, the slot stays empty and the next call tries again.
void CMainCityBuilding::PlayBurnParticle(const std::string& file) {
    if (burn_) return;
    burn_ = CParticleManager::GetInstance()->CreateParticleEffect(file);
    if (burn_) node_->addChild(burn_);
}

void CMainCityBuilding::StopBurnParticle() {
    if (burn_) burn_->removeFromParent();
    burn_.reset();
}

}  // namespace qorex
