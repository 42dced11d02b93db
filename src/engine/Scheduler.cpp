// The scheduler.
#include "engine/Scheduler.h"

#include "engine/Types.h"

#include <algorithm>

namespace engine {

// Keeps timed callbacks in scheduling order and runs the due ones from update(). The vector owns
// the entries, while byId_ lists just the live ones. During an update, removal only marks an entry
// dead, and the sweep at the end frees it, so callbacks may schedule and unschedule freely.
ScheduleId Scheduler::schedule(Callback fn, double interval, int repeat, double delay) {
    if (!fn || !(interval >= 0)) return 0;
    if (!(delay > 0)) delay = 0;
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->fn = std::move(fn);
    entry->interval = interval;
    entry->untilNext = delay + interval;
    entry->callsLeft = repeat < 0 ? -1 : repeat + 1;
    byId_[entry->id] = entry.get();
    entries_.push_back(std::move(entry));
    return entries_.back()->id;
}

bool Scheduler::unschedule(ScheduleId id) {
    auto it = byId_.find(id);
    if (it == byId_.end()) return false;
    Entry* e = it->second;
    byId_.erase(it);
    e->dead = true;
    if (!updating_) {
        entries_.erase(std::find_if(entries_.begin(), entries_.end(),
                                    [e](const auto& p) { return p.get() == e; }));
    }
    return true;
}

bool Scheduler::isScheduled(ScheduleId id) const {
    return byId_.count(id) > 0;
}

size_t Scheduler::scheduledCount() const {
    return byId_.size();
}

void Scheduler::unscheduleAll() {
    byId_.clear();
    if (updating_) {
        for (auto& e : entries_) e->dead = true;
    } else {
        entries_.clear();
    }
}

void Scheduler::update(double dt) {
    if (!(dt > 0)) dt = 0;
    updating_ = true;
    // Fixed up front, so entries added by callbacks wait for the next update.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry* e = entries_[i].get();
        if (e->dead) continue;
        e->untilNext -= dt;
        e->sinceLast += dt;
        if (e->untilNext > kTimeEpsilon) continue;
        const double elapsed = e->sinceLast;
        e->sinceLast = 0;
        e->untilNext += e->interval;
        // Calls missed in a long frame are dropped. With interval 1, a step of 2.5 leaves -1.5 + 1
        // = -0.5, so the wait restarts at 1; a step of 1.2 leaves 0.8 and keeps the rhythm.
        if (e->untilNext <= kTimeEpsilon) e->untilNext = e->interval;
        if (e->callsLeft > 0 && --e->callsLeft == 0) {
            // Gone before its last call runs, so the call sees itself unscheduled.
            e->dead = true;
            byId_.erase(e->id);
        }
        e->fn(elapsed);
    }
    updating_ = false;
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const auto& p) { return p->dead; }),
        entries_.end());
}

}  // namespace engine
