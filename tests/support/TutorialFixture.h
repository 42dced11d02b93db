// The tutorial's test fixture: the booted layer with the source layouts and the English text
// table, a player in the account data, a begin-map scene for the camera, and small helpers to
// build step records and scripts and to run the runner frame by frame.
#pragma once

#include "game/Cinematic/Cinematic_main.h"
#include "tests/support/Harness.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace polis::test {

class TutorialFixture {
  public:
    TutorialFixture();
    Harness& harness() { return harness_; }
    // A record from JSON text; a script from records.
    static CinematicStep step(const std::string& json);
    static CinematicScript script(std::vector<CinematicStep> steps);
    // `n` host frames (runner, armies, timers, actions) of 1/30 s.
    void frames(int n) { harness_.runFrames(n); }
    // Platform bridge commands sent so far with this "cmd" and "missionId".
    int missionReports(const std::string& cmd, const std::string& missionId);

  private:
    Harness harness_;
};

// Calls the command of the record in `json` at once, as the runner does: true when it is done.
bool runCommand(const std::string& json);

}  // namespace polis::test
