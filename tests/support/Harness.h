// The test harness: boots the whole layer headless under a manual clock and runs frames.
// Every test of the layer starts from one of these; later features extend it here.
#pragma once

#include "qorex/PacketFramer.h"
#include "script/Clock.h"
#include "script/Module.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace qorex {
class RecordingDevice;
}

namespace polis::test {

// Spans of the manual clock, in milliseconds.
inline constexpr int64_t kMinute = 60'000;
inline constexpr int64_t kHour = 60 * kMinute;

// Where the fixture data of the tests lives in the source tree.
std::string fixturePath(const std::string& relative);

// One table of a fixture folder: its table id, file name and key kind.
struct FixtureTable {
    int id;
    const char* file;
    int keyKind;
};
// Points the data tables at tests/fixtures/<folder>/ and loads `tables` there; false when one of
// them does not load. The text folder stays the shipped one.
bool loadFixtureTables(const std::string& folder, std::initializer_list<FixtureTable> tables);

// Loads one shipped table (assets/data, or assets/text for a text table) under `id`, in place of
// what was loaded there, and leaves the data and text folders as they were.
bool loadShippedTable(int id, const char* file, int keyKind);
// The same for a table of the game's own list (g_loadData): its file and key kind as the game
// loads it; false for an id the list does not hold.
bool loadShippedTable(int id);
// A shipped table of the game's own list with rows of the test's own, for a case no shipped row
// stands for: `ownRows` are whole lines in the shipped file's columns; one with a shipped row's
// key stands in its place.
bool loadShippedTableWith(int id, std::string_view ownRows);

// Points the data and text tables at the shipped ones (assets/data, assets/text) and loads them as
// the game does at start: every listed table and the English texts.
void loadShippedTables();

// The game state the core is in (qorex::enGameState_*).
int currentGameState();

class Harness {
  public:
    enum class Network {
        Virtual,  // no socket: connects succeed on the next frame, sent packets are recorded
        Socket,   // a real socket (against a LoopbackServer); sent packets are recorded too
    };
    struct Options {
        bool boot = true;  // load the host's modules and `main`
        Network network = Network::Virtual;
    };
    Harness() : Harness(Options{}) {}
    explicit Harness(Options options);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    script::ManualClock& clock() { return clock_; }
    // The writable folder of this harness: a fresh empty folder, removed with the harness.
    const std::string& writablePath() const { return writable_; }
    script::ModuleLoader& loader() { return script::ModuleLoader::instance(); }

    // Runs `n` frames of `dt` seconds each, moving the clock on by `dt` before every frame.
    void runFrames(int n, double dt = 1.0 / 30.0);
    // Runs frames of `dt` until `ms` of clock time have passed.
    void advance(long long ms, double dt = 1.0 / 30.0);

    // A packet from the server, handed to its handlers now.
    void injectPacket(int command, std::string_view body);
    // Packets the layer sent, as (command, body), oldest first.
    const std::vector<qorex::Packet>& sentPackets() const;
    // The bodies of the packets sent with one command, parsed as M, oldest first.
    template <class M>
    std::vector<M> sentAs(int command) const {
        std::vector<M> out;
        for (const auto& p : sentPackets()) {
            if (p.command != command) continue;
            out.emplace_back();
            out.back().ParseFromString(p.body);
        }
        return out;
    }
    void clearSentPackets();

    // The headless device of the platform bridge.
    qorex::RecordingDevice& device();

    // Socket tests: runs frames of no time (the clock stays) until `done` holds, waiting on the
    // socket between them; false if it does not hold within `max` of wall time (generous: it
    // returns when `done` holds, and a loaded sanitizer build answers slowly).
    bool pumpUntil(const std::function<bool()>& done,
                   std::chrono::milliseconds max = std::chrono::milliseconds(30000));

  private:
    script::ManualClock clock_;
    std::string writable_;
};

}  // namespace polis::test
