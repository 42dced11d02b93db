// Returns every singleton of the native core to its start state: what a fresh process would
// see. The test harness calls it before each test; the layer never does.
#pragma once

#include <functional>

namespace qorex {

void resetCore();

// Core parts kept in other files (the page manager) add their own reset while the program
// starts; resetCore runs them after its own.
struct CoreResetRegistrar {
    explicit CoreResetRegistrar(std::function<void()> reset);
};

}  // namespace qorex
