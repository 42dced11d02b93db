// What one frame costs while a server floods the socket: small valid packets sent without end,
// and a bad length followed by a long stream. With the per-frame budgets a frame reads and hands
// out a bounded share whatever arrives; the counters show the most one frame read, handed out
// and held.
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

namespace {

constexpr int kCommand = 4243;

void connect(polis::test::LoopbackServer& server) {
    auto* sink = qorex::ClientSink::GetInstance();
    sink->Connect(server.host(), server.port());
    while (!sink->IsConnected()) {
        sink->pump();
        if (!sink->IsConnected()) sink->waitForNetwork(std::chrono::milliseconds(10));
    }
    server.waitForClient();
}

void report(benchmark::State& state) {
    const auto& stats = qorex::ClientSink::GetInstance()->GetStats();
    state.counters["maxFrameKiB"] = static_cast<double>(stats.maxFrameBytesIn) / 1024;
    state.counters["maxFramePackets"] = static_cast<double>(stats.maxFramePacketsIn);
    state.counters["peakHeldMiB"] = static_cast<double>(stats.peakBuffered) / (1 << 20);
}

void BM_FrameUnderAFloodOfSmallPackets(benchmark::State& state) {
    qorex::resetCore();
    int handled = 0;
    script::Registry::instance().define<qorex::calls::PacketHandler>(
        "Bench_OnFlood", [&](const std::string&) { ++handled; });
    qorex::ClientSinkCallbackMgr::GetInstance()->RegisterScriptFunc(kCommand, "Bench_OnFlood");
    std::string burst;
    for (int i = 0; i < 4096; ++i) qorex::framing::append(burst, kCommand, std::string(60, 'x'));
    polis::test::LoopbackServer server;
    connect(server);
    auto* sink = qorex::ClientSink::GetInstance();
    server.sendRepeated(burst, 1u << 20);
    for (auto _ : state) {
        sink->pump();  // one frame of network work
        state.PauseTiming();
        sink->waitForNetwork(std::chrono::milliseconds(5));
        state.ResumeTiming();
    }
    report(state);
    sink->Close();
    qorex::resetCore();
}
BENCHMARK(BM_FrameUnderAFloodOfSmallPackets)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_BadLengthThenALongStream(benchmark::State& state) {
    qorex::resetCore();
    auto* sink = qorex::ClientSink::GetInstance();
    script::Registry::instance().define<qorex::calls::Plain>("Gamelogic_SocketClosed", [] {});
    int64_t lost = 0;
    for (auto _ : state) {
        state.PauseTiming();
        polis::test::LoopbackServer server;
        connect(server);
        server.sendRaw(std::string("\x7f\0\0\0\0\0\0\1", 8));
        server.sendRepeated(std::string(1 << 20, '\xEE'), 256);  // 256 MiB after it
        state.ResumeTiming();
        while (sink->IsConnected()) {
            sink->pump();
            if (sink->IsConnected()) sink->waitForNetwork(std::chrono::milliseconds(5));
        }
        ++lost;
    }
    benchmark::DoNotOptimize(lost);
    report(state);
    qorex::resetCore();
}
BENCHMARK(BM_BadLengthThenALongStream)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
