// What the connection adds to answer handling: a burst of 100,000 small packets from the
// loopback server, received over TCP, framed and dispatched by name to a handler that parses
// its body, against parsing the same bodies alone. The handler's parse is the floor; the ratio
// of the two is the cost of the socket, the framing and the call by name. The handler reads the
// body where the socket put it; a handler that takes a string (most of the layer's) is measured
// beside it, paying for a copy of each body.
#include "CProto.pb.h"
#include "qorex/ClientSink.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/CoreReset.h"
#include "qorex/HostCalls.h"
#include "qorex/PacketFramer.h"
#include "script/Registry.h"
#include "tests/support/LoopbackServer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

constexpr int kPackets = 100'000;
constexpr int kCommand = 5;  // a resource notification

std::vector<std::string> makeBodies() {
    std::vector<std::string> bodies;
    bodies.reserve(kPackets);
    for (int i = 0; i < kPackets; ++i) {
        protocol::SimpleRes res;
        res.set_type(1 + i % 7);
        res.set_amount(1'000'000 + i * 37LL);
        bodies.push_back(res.SerializePartialAsString());
    }
    return bodies;
}

const std::vector<std::string>& bodies() {
    static const std::vector<std::string> b = makeBodies();
    return b;
}

void BM_ParseBodiesAlone(benchmark::State& state) {
    int64_t total = 0;
    protocol::SimpleRes res;
    for (auto _ : state) {
        for (const std::string& body : bodies()) {
            res.Clear();
            res.ParsePartialFromArray(body.data(), static_cast<int>(body.size()));
            total += res.amount();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kPackets);
}
BENCHMARK(BM_ParseBodiesAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

// Receives the burst, handled by `Handler` under the name "Bench_OnResNtf", once per iteration.
template <class Handler>
void receiveBursts(benchmark::State& state) {
    qorex::resetCore();
    int received = 0;
    int64_t total = 0;
    protocol::SimpleRes res;
    auto parse = [&](std::string_view body) {
        res.Clear();
        res.ParsePartialFromArray(body.data(), static_cast<int>(body.size()));
        total += res.amount();
        ++received;
    };
    if constexpr (std::is_same_v<Handler, qorex::calls::PacketView>) {
        script::Registry::instance().define<Handler>("Bench_OnResNtf", parse);
    } else {
        script::Registry::instance().define<Handler>("Bench_OnResNtf",
                                                     [&](const std::string& body) { parse(body); });
    }
    qorex::ClientSinkCallbackMgr::GetInstance()->RegisterScriptFunc(kCommand, "Bench_OnResNtf");

    std::string burst;
    for (const std::string& body : bodies()) qorex::framing::append(burst, kCommand, body);

    polis::test::LoopbackServer server;
    auto* sink = qorex::ClientSink::GetInstance();
    sink->Connect(server.host(), server.port());
    while (!sink->IsConnected()) {
        sink->pump();
        if (!sink->IsConnected()) sink->waitForNetwork(std::chrono::milliseconds(10));
    }
    server.waitForClient();

    for (auto _ : state) {
        // The server's copy of its burst is its own work, not the client's.
        state.PauseTiming();
        std::string bytes = burst;
        state.ResumeTiming();
        received = 0;
        server.sendRaw(std::move(bytes));
        // Frames run back to back; between them the client waits for the socket instead of
        // spinning.
        while (received < kPackets) {
            sink->pump();
            if (received < kPackets) sink->waitForNetwork(std::chrono::milliseconds(50));
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kPackets);
    sink->Close();
    qorex::resetCore();
}

void BM_ReceiveFrameAndDispatchByName(benchmark::State& state) {
    receiveBursts<qorex::calls::PacketView>(state);
}
BENCHMARK(BM_ReceiveFrameAndDispatchByName)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReceiveFrameAndDispatchByNameToAStringHandler(benchmark::State& state) {
    receiveBursts<qorex::calls::PacketHandler>(state);
}
BENCHMARK(BM_ReceiveFrameAndDispatchByNameToAStringHandler)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
