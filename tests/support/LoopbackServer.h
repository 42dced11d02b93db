// A game-server peer on the loopback interface for tests and benchmarks: it accepts one client
// at a time, speaks the socket framing, records the packets it receives and sends what the test
// asks for. It runs on a thread of its own; the waits below wait on its events, with a bound.
#pragma once

#include "qorex/PacketFramer.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace polis::test {

class LoopbackServer {
  public:
    LoopbackServer();  // listens on 127.0.0.1, on a free port
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const;
    std::string host() const { return "127.0.0.1"; }

    using Wait = std::chrono::milliseconds;
    static constexpr Wait kDefaultWait{5000};

    // True once a client has connected that no earlier call has reported (waiting up to
    // `max`), so a reconnecting test never mistakes the old connection for the new one.
    bool waitForClient(Wait max = kDefaultWait);
    // Connections accepted so far.
    int acceptedCount() const;

    // To the connected client: one framed packet, or any bytes as they are.
    void send(int32_t command, std::string_view body);
    void sendRaw(std::string bytes);
    // `bytes` again and again, `times` over, after what is queued: a flood that holds one copy.
    void sendRepeated(std::string bytes, size_t times);
    // Closes the client's connection once everything queued before has been written.
    void closeClient();

    // Packets received from the client, decoded, in order.
    std::vector<qorex::Packet> packets() const;
    bool waitForPackets(size_t count, Wait max = kDefaultWait);
    // True when the client's connection has been closed by either side (waiting up to `max`).
    bool waitForDisconnect(Wait max = kDefaultWait);
    // Every byte received from the client so far, as it came.
    std::string rawReceived() const;
    // Whether the bytes received broke the framing.
    bool sawBadFraming() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace polis::test
