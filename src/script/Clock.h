// The client's millisecond clock. The server clock is derived from it; tests swap in a manual one.
#pragma once

#include <cstdint>

namespace script {

class Clock {
  public:
    virtual ~Clock() = default;
    // Milliseconds since the Unix epoch.
    virtual int64_t nowMs() const = 0;
};

// The clock in force: the wall clock unless a test has installed another.
Clock& clock();
// Installs `c` (not owned); nullptr puts the wall clock back.
void setClock(Clock* c);

class ManualClock final : public Clock {
  public:
    explicit ManualClock(int64_t startMs = 1'700'000'000'000) : now_(startMs) {}
    int64_t nowMs() const override { return now_; }
    void advance(int64_t ms) { now_ += ms; }
    void set(int64_t ms) { now_ = ms; }

  private:
    int64_t now_;
};

}  // namespace script
