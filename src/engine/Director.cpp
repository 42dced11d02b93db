// The director.
#include "engine/Director.h"

#include "engine/ResourceCache.h"

#include <cmath>

namespace engine {
namespace {
// Matches the initial value of visibleSize_ in the header; change both together, or reset() will
// give another screen than a new director has.
constexpr Size kDesignSize{640, 1136};
}

Director& Director::instance() {
    static Director* director = new Director();
    return *director;
}

Director::Director() : scene_(Scene::create()) {
    scene_->setContentSize(visibleSize_);
}

void Director::update(double dt) {
    // Written as !(dt > 0) so that NaN is caught too, as every comparison with NaN is false. The
    // frame still runs and counts, with a step of 0.
    if (!(dt > 0) || !std::isfinite(dt)) dt = 0;
    ++frames_;
    totalTime_ += dt;
    actions_.update(dt);
    scheduler_.update(dt);
}

void Director::runWithScene(std::shared_ptr<Scene> scene) {
    if (!scene) scene = Scene::create();
    // Touches are reset while scene_ still holds the old scene, before the assignment below can
    // release it.
    touches_.reset();
    scene->setContentSize(visibleSize_);
    scene_ = std::move(scene);
}

void Director::setVisibleSize(Size size) {
    visibleSize_ = size;
    if (scene_) scene_->setContentSize(size);
}

void Director::reset() {
    touches_.reset();
    scheduler_.unscheduleAll();
    visibleSize_ = kDesignSize;
    scene_ = Scene::create();
    scene_->setContentSize(visibleSize_);
    actions_.clear();
    totalTime_ = 0;
    frames_ = 0;
    TextureCache().clear();
    ArmatureDataCache().clear();
}

}  // namespace engine
