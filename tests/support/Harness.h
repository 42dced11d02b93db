// The test harness: boots the whole layer headless under a manual clock and runs frames.
// Every test of the layer starts from one of these; later features extend it here.
#pragma once

#include "script/Clock.h"
#include "script/Module.h"

#include <string>

namespace polis::test {

// Where the fixture data of the tests lives in the source tree.
std::string fixturePath(const std::string& relative);

class Harness {
public:
    struct Options {
        bool boot = true;  // load the host's modules and `main`
    };
    Harness() : Harness(Options{}) {}
    explicit Harness(Options options);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    script::ManualClock& clock() { return clock_; }
    script::ModuleLoader& loader() { return script::ModuleLoader::instance(); }

    // Runs `n` frames of `dt` seconds each, moving the clock on by `dt` before every frame.
    void runFrames(int n, double dt = 1.0 / 30.0);
    // Runs frames of `dt` until `ms` of clock time have passed.
    void advance(long long ms, double dt = 1.0 / 30.0);

private:
    script::ManualClock clock_;
};

}  // namespace polis::test
