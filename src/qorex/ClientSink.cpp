// The connection to the game server.
#include "qorex/ClientSink.h"

#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "script/Clock.h"
#include "script/Log.h"
#include "script/Registry.h"

#include <asio.hpp>

#include <algorithm>
#include <utility>

#include <netinet/in.h>
#include <netinet/tcp.h>

namespace qorex {

// The socket and the resolver are tied to `io`, so it is declared first and destroyed last.
// Completions run where `io` is run, in pump, waitForNetwork and reset, so they need no locks
// against the frame.
struct ClientSink::Net {
    asio::io_context io;
    asio::ip::tcp::socket socket{io};
    asio::ip::tcp::resolver resolver{io};
};

ClientSink::ClientSink() : net_(std::make_unique<Net>()) {}

ClientSink::~ClientSink() {
    closeSocket();
}

ClientSink* ClientSink::GetInstance() {
    static ClientSink sink;
    return &sink;
}

// Drops what belongs to the current connection but leaves state_, generation_ and lost_ to the
// caller. A caller that goes on using the sink must also move generation_, or completions of the
// cancelled operations would act on the next connection.
void ClientSink::closeSocket() {
    asio::error_code ignored;
    net_->resolver.cancel();
    if (net_->socket.is_open()) {
        net_->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        net_->socket.close(ignored);
    }
    writing_ = false;
    readable_ = false;
    waitingRead_ = false;
    unansweredSinceMs_ = -1;
    inFlight_.clear();
    pendingOut_.clear();
    // Handlers read bodies inside the stream: one that closes the connection leaves the stream
    // in place until the packet's last handler has returned.
    if (handing_ && handedFrom_.capacity() == 0) std::swap(framer_, handedFrom_);
    // After a swap this clears the spare framer, while the body being handled lives on in
    // handedFrom_. A non-zero capacity there marks it as taken, so a second close inside the same
    // handler does not swap the body back and wipe it.
    framer_.reset();
}

// Ends the connection without telling the game: clearing lost_ and connectFailed_ keeps the next
// pump from reporting the end of a connection that was closed on purpose.
void ClientSink::Close() {
    closeSocket();
    state_ = State::Idle;
    ++generation_;
    lost_ = false;
    connectFailed_ = false;
}

void ClientSink::Connect(const std::string& host, int port) {
    Close();
    startConnect(host, port);
}

// Sets a flag instead of calling the game, so the failure callback runs from pump and not from
// inside Connect or a network completion.
void ClientSink::failConnect(const char* why) {
    script::log().warn("game server connect failed: {}", why);
    closeSocket();
    state_ = State::Idle;
    ++generation_;
    connectFailed_ = true;
}

void ClientSink::startConnect(const std::string& host, int port) {
    state_ = State::Connecting;
    // One deadline covers resolving and connecting together: with a timeout of 15000, a start at
    // 1000 fails at the first pump at or after 16000.
    connectDeadlineMs_ = script::clock().nowMs() + connectTimeoutMs_;
    if (mode_ == Mode::Virtual) return;  // settled on the next pump
    // The port is checked before it is cast to 16 bits, where 65537 would silently become 1.
    if (host.empty() || host.size() > 253 || port <= 0 || port > 65535) {
        failConnect("no usable address");
        return;
    }
    // Each completion compares this copy with generation_. One started under 4 that arrives after
    // Close moved the count to 5 returns before it touches the new connection's state.
    const uint64_t gen = generation_;
    auto onConnected = [this, gen](const asio::error_code& ec) {
        if (gen != generation_) return;
        if (ec) {
            failConnect(ec.message().c_str());
            return;
        }
        asio::error_code ignored;
        net_->socket.set_option(asio::ip::tcp::no_delay(true), ignored);
        // A peer that vanishes without a word (a phone leaving the network) is found by the
        // system's probes: the first after 30 s of quiet, given up after three more 10 s apart.
        net_->socket.set_option(asio::socket_base::keep_alive(true), ignored);
        net_->socket.set_option(asio::detail::socket_option::integer<IPPROTO_TCP, TCP_KEEPIDLE>(30),
                                ignored);
        net_->socket.set_option(
            asio::detail::socket_option::integer<IPPROTO_TCP, TCP_KEEPINTVL>(10), ignored);
        net_->socket.set_option(asio::detail::socket_option::integer<IPPROTO_TCP, TCP_KEEPCNT>(3),
                                ignored);
        // readBudgeted reads until the socket would block; on a blocking socket its last read
        // would hold up the frame.
        net_->socket.non_blocking(true, ignored);
        state_ = State::Connected;
        script::log().info("game server connected");
        waitReadable();
    };
    asio::error_code ec;
    // A literal address skips the resolver; anything else goes through name resolution below.
    const asio::ip::address address = asio::ip::make_address(host, ec);
    if (!ec) {
        net_->socket.async_connect({address, static_cast<asio::ip::port_type>(port)}, onConnected);
        return;
    }
    state_ = State::Resolving;
    net_->resolver.async_resolve(
        host, std::to_string(port),
        [this, gen, onConnected](const asio::error_code& rec,
                                 asio::ip::tcp::resolver::results_type results) {
            if (gen != generation_) return;
            if (rec) {
                failConnect(rec.message().c_str());
                return;
            }
            state_ = State::Connecting;
            // Tries the resolved addresses in turn until one connects; the callback gets an error
            // when none did.
            asio::async_connect(
                net_->socket, results,
                [onConnected](const asio::error_code& cec, const asio::ip::tcp::endpoint&) {
                    onConnected(cec);
                });
        });
}

// Bytes are read on the frame, within its budget; the socket only says when it has some.
void ClientSink::waitReadable() {
    // Keeps at most one wait outstanding. When readBudgeted stops at a limit, readable_ is still
    // true and the next frame reads on without a new wait.
    if (waitingRead_ || readable_) return;
    waitingRead_ = true;
    const uint64_t gen = generation_;
    net_->socket.async_wait(asio::ip::tcp::socket::wait_read,
                            [this, gen](const asio::error_code& ec) {
                                if (gen != generation_) return;
                                waitingRead_ = false;
                                if (ec) {
                                    // An aborted wait comes from cancelling on this side, so it
                                    // does not count as a lost peer.
                                    if (ec != asio::error::operation_aborted) lost_ = true;
                                    return;
                                }
                                readable_ = true;
                            });
}

void ClientSink::readBudgeted() {
    size_t readThisFrame = 0;
    while (readable_ && !lost_ && !framer_.poisoned()) {
        // With a share of 100000 bytes and 70000 read, 30000 are left; at 100000 the budget is 0
        // and the loop ends. The min keeps the unsigned subtraction from wrapping.
        const size_t budget =
            limits_.readBytesPerFrame - std::min(limits_.readBytesPerFrame, readThisFrame);
        // Full, or this frame's share read: the rest stays in the socket for a later frame.
        if (framer_.pending() >= kMaxBuffered - kReadChunk || budget == 0) break;
        const size_t want = std::min(kReadChunk, budget);
        asio::error_code ec;
        // Straight into the stream, where handlers will read the bodies.
        const size_t n = net_->socket.read_some(asio::buffer(framer_.prepare(want), want), ec);
        if (n > 0) {
            framer_.commit(n);
            readThisFrame += n;
            stats_.bytesIn += n;
            // Whatever bytes arrive count as an answer, even part of a packet, and stop the
            // silence timer.
            unansweredSinceMs_ = -1;
            stats_.peakBuffered = std::max<uint64_t>(stats_.peakBuffered, framer_.capacity());
        }
        if (ec == asio::error::would_block || ec == asio::error::try_again) {
            readable_ = false;
        } else if (ec) {
            readable_ = false;
            lost_ = true;  // the end of the stream, or a reset
        }
    }
    stats_.maxFrameBytesIn = std::max<uint64_t>(stats_.maxFrameBytesIn, readThisFrame);
    if (!lost_ && !framer_.poisoned()) waitReadable();
}

// Asks the system rather than a remembered setting; without an open socket the query fails and the
// answer is false.
bool ClientSink::KeepAliveEnabled() const {
    asio::socket_base::keep_alive option;
    asio::error_code ec;
    net_->socket.get_option(option, ec);
    return !ec && option.value();
}

// Must not be called while writing_ is set. The swap leaves inFlight_ untouched while asio reads
// from it; packets sent meanwhile gather in pendingOut_ and go out when this write completes,
// which keeps their order.
void ClientSink::startWrite() {
    writing_ = true;
    inFlight_.swap(pendingOut_);
    pendingOut_.clear();
    const uint64_t gen = generation_;
    asio::async_write(net_->socket, asio::buffer(inFlight_),
                      [this, gen](const asio::error_code& ec, size_t n) {
                          if (gen != generation_) return;
                          writing_ = false;
                          inFlight_.clear();
                          stats_.bytesOut += n;
                          if (ec) {
                              if (ec != asio::error::operation_aborted) lost_ = true;
                              return;
                          }
                          if (!pendingOut_.empty()) startWrite();
                      });
}

// `length` selects a prefix of `bytes`: 3 of "hello" sends "hel". A claim beyond the data is cut
// to what is there, so nothing past the buffer is read.
void ClientSink::sendStringPacket(int command, std::string_view bytes, size_t length) {
    if (length > bytes.size()) {
        script::log().warn("packet {} claims {} bytes but has {}; sent as it is", command, length,
                           bytes.size());
        length = bytes.size();
    }
    // The command's own bytes count towards the packet limit, so the body gets that much less.
    if (length > framing::kMaxLength - framing::kCommandBytes) {
        script::log().error("packet {} of {} bytes is over the limit; not sent", command, length);
        return;
    }
    const std::string_view body = bytes.substr(0, length);
    // Recording comes before the connection check, so with recordSent_ on, sent_ also holds
    // packets that are then dropped for want of a connection.
    if (recordSent_ || mode_ == Mode::Virtual) sent_.push_back(Packet{command, std::string(body)});
    if (mode_ == Mode::Virtual) {
        ++stats_.packetsOut;
        return;
    }
    if (state_ != State::Connected || lost_) {
        script::log().warn("not connected: packet {} dropped", command);
        return;
    }
    framing::append(pendingOut_, command, body);
    ++stats_.packetsOut;
    // The timer starts at the oldest unanswered packet: after sends at 1000 and 5000 it still
    // counts from 1000, so steady sending cannot hide a silent server.
    if (unansweredSinceMs_ < 0) unansweredSinceMs_ = script::clock().nowMs();
    if (pendingOut_.size() > kMaxPendingOut) {
        script::log().error("the game server takes nothing; the connection counts as lost");
        // The loss is noted here and reported by pump, so a script that sends does not get the
        // closed callback in the middle of its call.
        lost_ = true;
        return;
    }
    if (!writing_) flushNow();
}

void ClientSink::flushNow() {
    // Most packets fit the socket's buffer: written at once, they leave without waiting for
    // the next frame. What the socket does not take now goes out in the background.
    asio::error_code ec;
    net_->socket.non_blocking(true, ec);
    size_t n = 0;
    if (!ec) n = net_->socket.write_some(asio::buffer(pendingOut_), ec);
    if (ec && ec != asio::error::would_block && ec != asio::error::try_again) {
        lost_ = true;
        return;
    }
    stats_.bytesOut += n;
    // The rest may begin inside a packet: of 100 bytes with 60 taken, 40 remain and must leave
    // before anything newer. startWrite sets writing_, which holds back direct writes until they
    // have.
    pendingOut_.erase(0, n);
    if (!pendingOut_.empty()) startWrite();
}

// All state is settled before the callback, so the game may call Connect from it; code placed
// after that call could undo the new connection.
void ClientSink::loseConnection(const char* why) {
    script::log().warn("game server connection lost: {}", why);
    closeSocket();
    state_ = State::Idle;
    ++generation_;
    lost_ = false;
    ++stats_.lost;
    byname::Gamelogic_SocketClosed();
}

void ClientSink::dispatchInbound() {
    const uint64_t gen = generation_;
    auto* callbacks = ClientSinkCallbackMgr::GetInstance();
    int32_t command = 0;
    std::string_view body;
    uint64_t handed = 0;
    // At least one packet is allowed per frame, so a limit of 0 or less does not stall the stream.
    const auto budget = static_cast<uint64_t>(std::max(limits_.packetsPerFrame, 1));
    // A handler may close the connection or start another; the state and generation tests then end
    // the loop before it reads from the new stream.
    while (handed < budget && state_ == State::Connected && generation_ == gen) {
        const PacketFramer::Result r = framer_.next(command, body);
        if (r == PacketFramer::Result::NeedMore) break;
        if (r == PacketFramer::Result::Bad) {
            loseConnection("packet length out of bounds");
            return;
        }
        ++stats_.packetsIn;
        ++handed;
        // Tells closeSocket that a body inside the stream is in use, so it sets the stream aside
        // instead of clearing it.
        handing_ = true;
        callbacks->Dispatch(command, body);
        handing_ = false;
    }
    // Frees a stream that a handler's close set aside, now that no body in it is being read.
    handedFrom_.reset();
    stats_.maxFramePacketsIn = std::max(stats_.maxFramePacketsIn, handed);
}

// The order matters: network completions first, then the deadline and a failed connect, then
// reading, handing out and finally the checks for an end. Bytes that arrived can so be handled in
// the same frame, before the connection is judged.
void ClientSink::pump() {
    if (pumping_) return;  // a handler that pumps again would see its own packet twice
    pumping_ = true;
    if (mode_ == Mode::Socket) {
        // The context stops once it runs out of work, and poll would then do nothing until it is
        // restarted.
        if (net_->io.stopped()) net_->io.restart();
        net_->io.poll();
    } else if (state_ == State::Connecting) {
        if (virtualConnectOk_) {
            state_ = State::Connected;
        } else {
            failConnect("the virtual server refuses");
        }
    }
    // Checked after the poll, so a connection completed in this very pump wins over the deadline.
    if (IsConnecting() && script::clock().nowMs() >= connectDeadlineMs_) failConnect("timed out");
    if (connectFailed_) {
        // Cleared before the callback: if the game calls Connect there with an unusable address,
        // the flag is set again, and the next pump must still find it.
        connectFailed_ = false;
        byname::Login_SocketConnectFailed();
    }
    if (state_ == State::Connected && mode_ == Mode::Socket) readBudgeted();
    if (state_ == State::Connected) dispatchInbound();
    // The packets before the end are handed out first, however many frames that takes.
    if (state_ == State::Connected && (lost_ || framer_.poisoned()) && !framer_.hasPacket()) {
        loseConnection(framer_.poisoned()      ? "packet length out of bounds"
                       : framer_.pending() > 0 ? "the stream ended inside a packet"
                                               : "closed by the server");
    }
    // An idle connection does not time out, since the timer runs while a sent packet waits for
    // bytes. With a limit of 20000, a packet sent at 5000 loses the connection from 25000 on; a
    // limit of 0 turns the check off.
    if (state_ == State::Connected && mode_ == Mode::Socket && limits_.silenceMs > 0 &&
        unansweredSinceMs_ >= 0 &&
        script::clock().nowMs() - unansweredSinceMs_ >= limits_.silenceMs)
        loseConnection("the server has been silent");
    pumping_ = false;
}

// Runs at most one completion, which updates flags and buffers; packets are handed out by the next
// pump. False can come before `max` has passed when no operation is outstanding.
bool ClientSink::waitForNetwork(std::chrono::milliseconds max) {
    if (mode_ != Mode::Socket) return false;
    // Work left for the next frame needs no wait.
    if (state_ == State::Connected && (readable_ || framer_.hasPacket())) return true;
    if (net_->io.stopped()) net_->io.restart();
    return net_->io.run_one_for(max) > 0;
}

// Closes before switching, as a half-made connection of one mode means nothing in the other;
// setting the current mode again leaves the connection alone.
void ClientSink::SetMode(Mode mode) {
    if (mode == mode_) return;
    Close();
    mode_ = mode;
}

// Marks the loss, so the next pump reports it the same way as a real one.
void ClientSink::DropVirtualConnection() {
    if (mode_ == Mode::Virtual && state_ == State::Connected) lost_ = true;
}

// Hands the packet to its handler within this call, past the framer, the connection state and the
// per-frame limits. The body is not copied here, so it must stay valid until the call returns.
void ClientSink::InjectPacket(int command, std::string_view body) {
    ++stats_.packetsIn;
    stats_.bytesIn += body.size();
    ClientSinkCallbackMgr::GetInstance()->Dispatch(command, body);
}

void ClientSink::reset() {
    Close();
    // Drop completions of the closed socket now, so none reaches the next test.
    if (net_->io.stopped()) net_->io.restart();
    // Close has already moved generation_, so the completions run here find an old number and
    // return without effect.
    net_->io.poll();
    mode_ = Mode::Socket;
    connectTimeoutMs_ = 15000;
    limits_ = Limits{};
    virtualConnectOk_ = true;
    recordSent_ = false;
    sent_.clear();
    stats_ = Stats{};
}

}  // namespace qorex
