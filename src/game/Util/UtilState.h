// The few values the shared helpers keep between calls, in one struct that the Util module's
// load replaces whole.
#pragma once

#include "script/ModuleState.h"

#include <cstdint>
#include <optional>

namespace game::util {

struct WaitingPageState {
    int64_t pendingTimeout = 0;  // schedule id of the time-out, 0 when none
    int lock = -1;               // -1: no lock
    WaitingPageState() = default;
    WaitingPageState(const WaitingPageState&) = delete;
    WaitingPageState& operator=(const WaitingPageState&) = delete;
    // The time-out schedule belongs to this state and goes with it, and so does the page it
    // would have closed.
    ~WaitingPageState();
};

struct UtilState {
    WaitingPageState waiting;
    std::optional<int> heroMaxLevel;  // the hero level cap once read
};

// Never destroyed at exit, so that a state's destructor never reaches a native core that
// static destruction has already taken down.
script::ModuleState<UtilState>& utilState();

}  // namespace game::util
