// The connection to the game server: one TCP socket over standalone asio, pumped on the frame
// thread and never blocking it. Whole incoming packets go to ClientSinkCallbackMgr; a lost
// connection is reported to the layer by name (Gamelogic_SocketClosed), a failed connect too
// (Login_SocketConnectFailed). In the virtual mode of the headless harness there is no socket:
// connects succeed on the next frame and sent packets are only recorded.
//
// A fast or hostile peer costs a frame a bounded amount: each frame reads at most its byte
// budget and hands at most its packet budget to handlers (the rest waits for the next frame),
// and the stream buffered is never more than one largest packet plus one read; reading stops
// while it is full and resumes once packets have been handed out. A connection that goes quiet
// is found by TCP keep-alive, and by silence: once the client has sent something, no byte back
// for the silence limit counts as a lost socket (the heartbeat keeps a live server talking).
#pragma once

#include "qorex/HostCalls.h"
#include "qorex/PacketFramer.h"
#include "script/Registry.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qorex {

class ClientSink {
  public:
    enum class Mode { Socket, Virtual };

    static ClientSink* GetInstance();
    ~ClientSink();

    // Starts connecting to `host` (an address or a name) and `port`; a connection that was
    // open is closed first, without a report. The outcome shows on a later frame: IsConnected,
    // or a call of Login_SocketConnectFailed.
    void Connect(const std::string& host, int port);
    bool IsConnected() const { return state_ == State::Connected; }
    bool IsConnecting() const { return state_ == State::Resolving || state_ == State::Connecting; }
    // Closes the connection on the client's own wish: nothing is reported.
    void Close();

    // Sends one packet: the command and the first `length` bytes of `bytes`. Without a
    // connection the packet is dropped with a log line.
    void sendStringPacket(int command, std::string_view bytes, size_t length);
    void sendStringPacket(int command, std::string_view bytes) {
        sendStringPacket(command, bytes, bytes.size());
    }

    // One frame of network work: completes what the socket has ready, hands every whole packet
    // to its handlers, and reports a connect failure or a lost connection.
    void pump();
    // Waits up to `max` for the socket to have something (tests and benchmarks only; a frame
    // never waits). True when something happened.
    bool waitForNetwork(std::chrono::milliseconds max);

    void SetConnectTimeoutMs(int64_t ms) { connectTimeoutMs_ = ms; }

    // What one frame may cost, and when a quiet server counts as gone.
    struct Limits {
        size_t readBytesPerFrame = 1u << 20;
        int packetsPerFrame = 256;
        int64_t silenceMs = 90000;  // three heartbeats; 0: never
    };
    void SetLimits(const Limits& limits) { limits_ = limits; }
    const Limits& GetLimits() const { return limits_; }
    // Reads are cut to this size; the buffer holds at most one largest packet and one read.
    static constexpr size_t kReadChunk = 64u * 1024u;
    static constexpr size_t kMaxBuffered = framing::kMaxLength + 4 + kReadChunk;
    // Whether the game socket asks the system for keep-alive probes (tests).
    bool KeepAliveEnabled() const;

    // The virtual connection of the headless harness.
    void SetMode(Mode mode);
    Mode GetMode() const { return mode_; }
    void SetVirtualConnectSucceeds(bool ok) { virtualConnectOk_ = ok; }
    // The virtual server goes away: reported on the next frame like a lost socket.
    void DropVirtualConnection();

    // A packet as if the server had sent it, handed to its handlers now.
    void InjectPacket(int command, std::string_view body);

    // Sent packets, kept for tests while recording is on (always in the virtual mode).
    void SetRecordSent(bool on) { recordSent_ = on; }
    const std::vector<Packet>& SentPackets() const { return sent_; }
    void ClearSentPackets() { sent_.clear(); }

    struct Stats {
        uint64_t packetsIn = 0, packetsOut = 0, bytesIn = 0, bytesOut = 0, lost = 0;
        // The most one frame has read and handed out, and the most memory the stream held.
        uint64_t maxFrameBytesIn = 0, maxFramePacketsIn = 0, peakBuffered = 0;
    };
    const Stats& GetStats() const { return stats_; }

    // Back to the start: no connection, socket mode, nothing recorded, nothing reported.
    void reset();

    // Outgoing bytes that the server has not taken yet, beyond which the connection counts as
    // lost rather than growing without end.
    static constexpr size_t kMaxPendingOut = 64u * 1024u * 1024u;

  private:
    ClientSink();
    enum class State { Idle, Resolving, Connecting, Connected };
    struct Net;  // asio, kept out of this header

    void closeSocket();
    void startConnect(const std::string& host, int port);
    void waitReadable();
    void readBudgeted();
    void startWrite();
    void flushNow();
    void dispatchInbound();
    void loseConnection(const char* why);
    void failConnect(const char* why);

    std::unique_ptr<Net> net_;
    Mode mode_ = Mode::Socket;
    State state_ = State::Idle;
    uint64_t generation_ = 0;  // completions of an earlier connection are ignored
    int64_t connectDeadlineMs_ = 0;
    int64_t connectTimeoutMs_ = 15000;
    bool connectFailed_ = false;
    bool lost_ = false;
    bool writing_ = false;
    bool pumping_ = false;
    bool readable_ = false;  // the socket has bytes (or its end) that this side has not read
    bool waitingRead_ = false;
    int64_t unansweredSinceMs_ = -1;  // first send since the last byte in; -1: none
    Limits limits_;
    bool virtualConnectOk_ = true;
    bool recordSent_ = false;
    PacketFramer framer_;
    bool handing_ = false;     // a packet of the stream is with its handlers
    PacketFramer handedFrom_;  // a stream closed under them, kept until they return
    std::string pendingOut_;
    std::string inFlight_;
    std::vector<Packet> sent_;
    Stats stats_;
};

}  // namespace qorex

// Reached by name.
namespace byname {
inline const script::Fn<qorex::calls::Plain> Gamelogic_SocketClosed{"Gamelogic_SocketClosed"};
inline const script::Fn<qorex::calls::Plain> Login_SocketConnectFailed{"Login_SocketConnectFailed"};
}  // namespace byname
