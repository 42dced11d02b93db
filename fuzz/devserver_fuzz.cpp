// Every request the development server answers, sent by one of two logged-in players: the input
// picks the player, a command from the server's own table (a handler added later is fuzzed the
// day it lands) and a body, raw or a valid encoding with extreme numbers, and now and then moves
// the server's clock on by up to a few days. A handler may refuse what it gets; it may not
// crash, let an exception out or invoke undefined behaviour.
#include "devserver/Server.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/ProtoBodies.h"
#include "tests/support/PeerClient.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// One server and its two players, made once per process; a player the server has dropped (its
// queue overflowed, or a handler closed it) logs in again.
class DevServerFuzz {
  public:
    static DevServerFuzz& get() {
        static DevServerFuzz* fuzz = new DevServerFuzz;  // never destroyed: see LayerFuzz.h
        return *fuzz;
    }
    devserver::Server& server() { return *server_; }
    const std::vector<int>& commands() const { return commands_; }
    // The session of player `which`, logged in again when the server has dropped it; 0 when it
    // cannot be.
    int session(int which) {
        auto& peer = peers_[which];
        int id = peer ? sessionOf(*peer) : 0;
        if (id != 0) return id;
        peer = std::make_unique<polis::test::PeerClient>(*server_);
        if (!peer->logIn("fuzz-device-" + std::to_string(which))) return 0;
        return sessionOf(*peer);
    }
    // Reads and forgets what the players were sent, so that no queue fills.
    void drain() {
        for (auto& peer : peers_)
            if (peer) {
                peer->pump();
                peer->clearReceived();
            }
    }

  private:
    DevServerFuzz() {
        polis::fuzz::quietLogs();
        const auto scratch = std::filesystem::temp_directory_path() /
                             ("polis-fuzz-devserver-" + std::to_string(::getpid()));
        std::filesystem::create_directories(scratch);
        std::filesystem::current_path(scratch);
        devserver::Server::Options options;
        options.manualClockStartMs = 1'800'000'000'000;
        server_ = std::make_unique<devserver::Server>(options);
        POLIS_FUZZ_CHECK(server_->start());
        commands_ = server_->answeredCommands();
    }
    int sessionOf(const polis::test::PeerClient& peer) {
        int id = 0;
        server_->run([&] { id = server_->sessionOfUser(peer.userId()); });
        return id;
    }
    std::unique_ptr<devserver::Server> server_;
    std::vector<int> commands_;
    std::array<std::unique_ptr<polis::test::PeerClient>, 2> peers_;
};

constexpr int64_t kMostClockStepMs = 4LL * 24 * 3600 * 1000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    DevServerFuzz& fuzz = DevServerFuzz::get();
    if (fuzz.commands().empty()) return 0;
    polis::fuzz::Input in(data, size);
    const uint8_t pick = in.byte();
    const int command = fuzz.commands()[in.u16() % fuzz.commands().size()];
    const int session = fuzz.session(pick & 1);
    if (session == 0) return 0;
    if (pick & 0x80)
        fuzz.server().advanceClock(static_cast<int64_t>(in.u16()) * kMostClockStepMs / 0xFFFF);
    fuzz.server().handleAs(session, command, polis::fuzz::body(in));
    fuzz.drain();
    return 0;
}
