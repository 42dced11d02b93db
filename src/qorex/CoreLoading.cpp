// The core's helpers of the loading sequences and the cloud transitions: the core's action
// node, the cloud particles on the mist layer, effects added to a map scene, the cache purge,
// the city's buildings placed in a new city scene, with its camera on them.
#include "engine/Audio.h"
#include "engine/Particles.h"
#include "engine/Scheduler.h"
#include "qorex/CActorManger.h"
#include "qorex/CGameLogic.h"
#include "qorex/CQXUtils.h"
#include "qorex/CUIManger.h"
#include "qorex/CoreReset.h"
#include "qorex/FileNames.h"
#include "qorex/HostCalls.h"
#include "script/Log.h"
#include "script/Registry.h"

#include <algorithm>
#include <optional>

namespace qorex {
namespace {

int s_purges = 0;
int s_focusBacks = 0;
const CoreResetRegistrar resetCounts([] {
    s_purges = 0;
    s_focusBacks = 0;
});

}  // namespace

void CGameLogic::runAction(engine::ActionPtr action) {
    if (!action) return;
    if (!actionNode_) actionNode_ = engine::Node::create();
    actionNode_->runAction(std::move(action));
}

void CGameMapLevel::SetCityBuildings() {
    if (type_ != GameMapLevelType_City) return;
    byname::maincity_setCityBuildings();
    // A new city scene opens on the player's standing buildings: its camera on the middle of
    // them, unless something has placed it already.
    if (camera_) return;
    const CActorManger* actors = CActorManger::GetInstance();
    std::optional<engine::Rect> built;
    for (int i = 0; actors && i < actors->GetMainCityBuildingCount(); ++i) {
        const CMainCityBuilding* b = actors->GetMainCityBuildingByIndex(i);
        if (!b || b->GetBuildLevel() <= 0) continue;
        const engine::Vec2 p = b->GetPosition();
        if (!built) {
            built = engine::Rect{p.x, p.y, 0, 0};
            continue;
        }
        const float x0 = std::min(built->getMinX(), p.x), y0 = std::min(built->getMinY(), p.y);
        const float x1 = std::max(built->getMaxX(), p.x), y1 = std::max(built->getMaxY(), p.y);
        built = engine::Rect{x0, y0, x1 - x0, y1 - y0};
    }
    if (built) camera_ = MapPoint{{built->getMidX(), built->getMidY()}, false};
}

std::shared_ptr<engine::Node> CQXUtils::CreateMistParicleByName(std::string_view file, bool loop) {
    if (!IsPlainFileName(file)) {
        script::log().warn("cloud effect file is not a plain name; none made");
        return nullptr;
    }
    auto effect = engine::ParticleSystem::create(std::string(file));
    effect->setAutoRemoveOnFinish(!loop);
    if (engine::Node* layer = CUIManger::GetInstance()->GetLayerNode(enZorderMist))
        layer->addChild(effect);
    return effect;
}

void CQXUtils::AddInMap(const std::shared_ptr<engine::Node>& node, int zorder) {
    if (!node) return;
    CGameMapLevel* level = CGameLogic::GetInstance()->GetCurGameMapLevel();
    if (!level) return;
    level->AddInMap(node, zorder);
}

void CQXUtils::purgeCachedData() {
    ++s_purges;
}

int CQXUtils::GetPurgeCount() {
    return s_purges;
}

void CQXUtils::FocusDesBack(double seconds, std::string_view callback) {
    StopMapCameraMoving();
    ++s_focusBacks;
    if (callback.empty()) return;
    const std::string name(callback);
    CGameLogic::GetInstance()->getScheduler()->schedule(
        // The end function comes as a text from the caller: called by that name.
        [name](double) { script::Registry::instance().call<void()>(name); }, seconds, 0);
}

int CQXUtils::GetFocusBackCount() {
    return s_focusBacks;
}

void CQXUtils::StopAllSound() {
    engine::Audio::instance().stopAllEffects();
}

}  // namespace qorex
