// A fixture for the loading sequences and the cloud transitions: the whole layer booted headless,
// frames run one at a time, the loading page's percentage read after each.
#pragma once

#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace polis::test {

class LoadingFixture : public ::testing::Test {
  protected:
    LoadingFixture();

    // One frame of 1/30 s.
    void frame() { harness.runFrames(1); }
    // Runs frames until the core's state is `state` (at most `max`); false if it never is.
    bool runUntilState(int state, int max = 200);
    // The state the core is in.
    static int currentState();
    // The loading page's percentage text ("" when the page is not open).
    static std::string percentText();
    // Frames until the state leaves Loading, recording the percentage after each frame
    // (without the "%").
    std::vector<int> percentsUntilLeaving(int max = 60);
    // Puts the core in `state` at once, as the host's switch would.
    static void enter(int state);

    Harness harness;
};

}  // namespace polis::test
