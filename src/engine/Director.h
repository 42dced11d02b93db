// The engine's entry: the host calls update(dt) once a frame, which advances every running action
// and timeline and then the scheduler. The director also holds the running scene, the touch
// dispatcher and the visible screen size.
#pragma once

#include "engine/ActionManager.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/TouchDispatcher.h"
#include "engine/Types.h"

#include <cstdint>
#include <memory>

namespace engine {

class Director {
  public:
    // Lives for the whole process (never destroyed), so nodes released late still find it.
    static Director& instance();

    // One frame of `dt` seconds; a negative or non-numeric time counts as 0.
    void update(double dt);

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actions_; }
    TouchDispatcher& getTouchDispatcher() { return touches_; }

    // There is always a running scene: an empty one until another is set.
    Scene* getRunningScene() const { return scene_.get(); }
    void runWithScene(std::shared_ptr<Scene> scene);

    // The design screen: 640 x 1136 points, origin (0, 0), unless set otherwise.
    Size getVisibleSize() const { return visibleSize_; }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    Size getWinSize() const { return visibleSize_; }
    void setVisibleSize(Size size);

    // Simulated seconds advanced so far, and frames run.
    double getTotalTime() const { return totalTime_; }
    uint64_t getFrameCount() const { return frames_; }

    // A fresh engine for tests: a new empty scene, no actions, schedules or touches, the default
    // screen, time 0.
    void reset();

  private:
    Director();

    ActionManager actions_;
    Scheduler scheduler_;
    TouchDispatcher touches_;
    std::shared_ptr<Scene> scene_;
    Size visibleSize_{640, 1136};
    double totalTime_ = 0;
    uint64_t frames_ = 0;
};

}  // namespace engine
