// What the connection adds to answer handling: a burst of 100,000 small packets from the
// loopback server, received over TCP, framed and dispatched by name to a handler that parses
// its body, against parsing the same bodies alone. The handler's parse is the floor; the ratio
// of the two is the cost of the socket, the framing and the call by name.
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
            res.ParsePartialFromString(body);
            total += res.amount();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kPackets);
}
BENCHMARK(BM_ParseBodiesAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReceiveFrameAndDispatchByName(benchmark::State& state) {
    qorex::resetCore();
    int received = 0;
    int64_t total = 0;
    protocol::SimpleRes res;
    script::Registry::instance().define<qorex::calls::PacketHandler>(
        "Bench_OnResNtf", [&](const std::string& body) {
            res.Clear();
            res.ParsePartialFromString(body);
            total += res.amount();
            ++received;
        });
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
        received = 0;
        server.sendRaw(burst);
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
BENCHMARK(BM_ReceiveFrameAndDispatchByName)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
