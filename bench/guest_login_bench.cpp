// What a new guest's login costs the development server when many guests came before it: the
// portal's "auth" that makes the guest and the game login that follows, over loopback, with
// /0 and /5000 guests already made. The two figures should match: making a guest and finding a
// player do not grow with the number of guests.
#include "devserver/Server.h"
#include "script/Log.h"
#include "tests/support/PeerClient.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_GuestLoginAfterGuests(benchmark::State& state) {
    script::log().set_level(spdlog::level::off);
    devserver::Server::Options options;
    options.manualClockStartMs = 1'800'000'000'000;
    devserver::Server server(options);
    if (!server.start()) {
        state.SkipWithError("the development server did not start");
        return;
    }
    const int before = static_cast<int>(state.range(0));
    server.run([&] {
        for (int i = 0; i < before; ++i)
            server.world().createGuest("bench-earlier-" + std::to_string(i), 0);
    });
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        server.advanceClock(60'000);  // past the portal's guests-per-minute bound
        polis::test::PeerClient guest(server);
        state.ResumeTiming();
        if (!guest.logIn("bench-guest-" + std::to_string(n++))) {
            state.SkipWithError("a guest's login failed");
            break;
        }
    }
    server.stop();
}
BENCHMARK(BM_GuestLoginAfterGuests)
    ->Arg(0)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace
