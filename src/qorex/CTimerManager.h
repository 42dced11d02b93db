// The native timer manager: end-time timers held as records whose bag gives ID (64-bit),
// EndTime (server milliseconds) and Func (a layer function name). When the server clock reaches
// EndTime the function is called by name with the id, once, and the record is dropped. A record
// changed in place (its EndTime or ID) moves its timer. Timers wait in an ordered queue, so a
// frame looks only at the earliest.
#pragma once

#include "qorex/CQXBaseData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>

namespace qorex {

class CTimerManager {
  public:
    static CTimerManager* GetInstance();

    // Takes a record. A timer already held under the same ID is replaced by it.
    void AddTimerData(std::unique_ptr<CQXBaseData> record);
    // The record of a waiting timer; valid until it fires, is replaced or removed.
    CQXBaseData* GetTimerData(int64_t id) const;
    void RemoveTimerData(int64_t id);
    int GetTimerCount() const { return static_cast<int>(timers_.size()); }
    std::optional<int64_t> NextEndTime() const;

    // Fires, in order of end time, every timer that was waiting when the call began and whose
    // end time is at most `nowMs`. A timer added by a fired function waits for the next call.
    void Update(int64_t nowMs);

    void reset();

  private:
    struct Timer {
        std::unique_ptr<CQXBaseData> record;
        int64_t id = 0;
        int64_t end = 0;
        uint64_t seq = 0;  // order of adding: ties of end time fire in it
    };
    using QueueKey = std::tuple<int64_t, uint64_t, int64_t>;  // end, seq, id

    void onChanged(Timer* timer, std::string_view key);
    void drop(std::unordered_map<int64_t, std::unique_ptr<Timer>>::iterator it);

    std::unordered_map<int64_t, std::unique_ptr<Timer>> timers_;
    std::set<QueueKey> queue_;
    uint64_t nextSeq_ = 0;
};

}  // namespace qorex
