// What peers that never log in cost the development server: twenty connections, each sending
// the head of the largest packet and a MiB of its body, and one portal request announcing a
// 300 MB body and sending it. The counters are the server's resident growth while they hold on
// and, for the portal, the time until it answers.
#include "devserver/Server.h"
#include "game/Enum/Cmd.h"
#include "qorex/PacketFramer.h"
#include "tests/support/PeerClient.h"

#include <benchmark/benchmark.h>
#include <unistd.h>
#include <asio.hpp>

#include <array>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Reads the second field of statm, the resident pages, and converts it to MiB: 25,600 pages of
// 4,096 bytes give 100. It covers the whole process, so the server and the test's own peers are
// counted together. An unreadable file gives 0.
double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// Returns null when the server does not start, so callers test the pointer before using it.
std::unique_ptr<devserver::Server> quietServer() {
    devserver::Server::Options options;
    options.manualClockStartMs = 1'800'000'000'000;
    auto server = std::make_unique<devserver::Server>(options);
    return server->start() ? std::move(server) : nullptr;
}

void BM_PreLoginPeersHoldingHalfSentPackets(benchmark::State& state) {
    auto server = quietServer();
    if (!server) return state.SkipWithError("the development server did not start");
    std::string head = qorex::framing::encode(LOGIN_REQ, "");
    const uint32_t length = qorex::framing::kMaxLength;
    // Overwrites the length in the first four bytes, highest byte first, with the largest length
    // the framing allows. A length of 0x00012345 would be written as 00 01 23 45.
    for (int i = 0; i < 4; ++i) head[i] = static_cast<char>(length >> (24 - 8 * i));
    const std::string part = head + std::string(1u << 20, 'x');
    double growth = 0;
    for (auto _ : state) {
        const double before = residentMiB();
        // The peers live until the end of the iteration, so their connections are still open when
        // the growth is read.
        std::vector<std::unique_ptr<polis::test::PeerClient>> peers;
        for (int i = 0; i < state.range(0); ++i) {
            peers.push_back(std::make_unique<polis::test::PeerClient>(*server));
            if (peers.back()->connect()) peers.back()->sendRaw(part);
        }
        server->run([] {});  // what has arrived is read
        // Each iteration overwrites the last, so the counter shows the final iteration only.
        growth = residentMiB() - before;
    }
    state.counters["rssGrowthMiB"] = growth;
}
// Twenty peers send about 20 MiB of body in all, the figure to hold the growth against.
BENCHMARK(BM_PreLoginPeersHoldingHalfSentPackets)->Arg(20)->Iterations(3);

void BM_PortalRequestWithAHugeBody(benchmark::State& state) {
    auto server = quietServer();
    if (!server) return state.SkipWithError("the development server did not start");
    const std::string head =
        "POST /auth HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
        "Content-Length: 300000000\r\n\r\n";
    // 300 chunks of 1,048,576 bytes make 314,572,800, enough to cover the 300,000,000 announced.
    const std::string chunk(1u << 20, 'x');
    double growth = 0, answeredMs = 0;
    for (auto _ : state) {
        const double before = residentMiB();
        const auto start = std::chrono::steady_clock::now();
        asio::io_context io;
        asio::ip::tcp::socket socket(io);
        asio::error_code error;
        socket.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"),
                                               static_cast<unsigned short>(server->portalPort())),
                       error);
        asio::write(socket, asio::buffer(head), error);
        // Sending stops at the first error, such as the server closing the connection before the
        // body is through.
        for (int sent = 0; sent < 300 && !error; ++sent)
            asio::write(socket, asio::buffer(chunk), error);
        std::array<char, 256> answer{};
        // Tried even after a failed write, since an early answer may already be waiting. It blocks
        // until some bytes arrive or the connection ends, and the time is taken then.
        socket.read_some(asio::buffer(answer), error);
        answeredMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        growth = residentMiB() - before;
    }
    state.counters["rssGrowthMiB"] = growth;
    state.counters["answeredMs"] = answeredMs;
}
BENCHMARK(BM_PortalRequestWithAHugeBody)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
