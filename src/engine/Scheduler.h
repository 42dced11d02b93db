// The scheduler: functions called every interval on simulated time, a given number of times or
// until removed. Each call receives the seconds since the previous one (or since scheduling).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

using ScheduleId = int64_t;

class Scheduler {
  public:
    using Callback = std::function<void(double elapsed)>;

    // Calls `fn` every `interval` seconds, the first time `delay` + `interval` from now; an
    // interval of 0 calls it every frame. `repeat` -1 calls it until unscheduled; r >= 0 gives
    // r + 1 calls, after which the schedule removes itself. At most one call per frame: a frame
    // longer than the interval gives one call and the count starts again from there.
    // Returns the schedule's id (ids are never reused), or 0 when nothing was scheduled (no
    // function, or a negative interval).
    ScheduleId schedule(Callback fn, double interval, int repeat = -1, double delay = 0);
    // Removes a schedule; an id that is not scheduled is ignored. Returns whether it was.
    bool unschedule(ScheduleId id);
    bool isScheduled(ScheduleId id) const;
    size_t scheduledCount() const;
    void unscheduleAll();

    void update(double dt);

  private:
    struct Entry {
        ScheduleId id;
        Callback fn;
        double interval;
        double untilNext;
        double sinceLast = 0;
        int callsLeft;  // -1: without end
        bool dead = false;
    };
    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<ScheduleId, Entry*> byId_;
    ScheduleId nextId_ = 1;
    bool updating_ = false;
};

}  // namespace engine
