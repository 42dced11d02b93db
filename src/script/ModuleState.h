// A module's state in one struct that loading replaces whole, so a reload returns every field to
// its initial value. A state that owns timers or schedules cancels them in its destructor.
#pragma once

#include <memory>

namespace script {

template <class State>
class ModuleState {
  public:
    // Back to initial values: the old state is destroyed first, then a new one is made.
    void reset() {
        state_.reset();
        state_ = std::make_unique<State>();
    }
    void drop() { state_.reset(); }
    bool live() const { return state_ != nullptr; }

    // Reading a module that has not loaded yet sees its initial values.
    State& get() {
        if (!state_) state_ = std::make_unique<State>();
        return *state_;
    }
    State& operator*() { return get(); }
    State* operator->() { return &get(); }

  private:
    std::unique_ptr<State> state_;
};

}  // namespace script
