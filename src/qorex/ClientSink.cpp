// The connection to the game server.
#include "qorex/ClientSink.h"

#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "script/Clock.h"
#include "script/Log.h"
#include "script/Registry.h"

#include <asio.hpp>

#include <array>

namespace qorex {

struct ClientSink::Net {
    asio::io_context io;
    asio::ip::tcp::socket socket{io};
    asio::ip::tcp::resolver resolver{io};
    std::array<char, 64 * 1024> readBuffer{};
};

namespace {
const script::FuncName& socketClosedName() {
    static const script::FuncName name("Gamelogic_SocketClosed");
    return name;
}
const script::FuncName& connectFailedName() {
    static const script::FuncName name("Login_SocketConnectFailed");
    return name;
}
}  // namespace

ClientSink::ClientSink() : net_(std::make_unique<Net>()) {}

ClientSink::~ClientSink() {
    closeSocket();
}

ClientSink* ClientSink::GetInstance() {
    static ClientSink sink;
    return &sink;
}

void ClientSink::closeSocket() {
    asio::error_code ignored;
    net_->resolver.cancel();
    if (net_->socket.is_open()) {
        net_->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        net_->socket.close(ignored);
    }
    writing_ = false;
    inFlight_.clear();
    pendingOut_.clear();
    framer_.reset();
}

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

void ClientSink::failConnect(const char* why) {
    script::log().warn("game server connect failed: {}", why);
    closeSocket();
    state_ = State::Idle;
    ++generation_;
    connectFailed_ = true;
}

void ClientSink::startConnect(const std::string& host, int port) {
    state_ = State::Connecting;
    connectDeadlineMs_ = script::clock().nowMs() + connectTimeoutMs_;
    if (mode_ == Mode::Virtual) return;  // settled on the next pump
    if (host.empty() || host.size() > 253 || port <= 0 || port > 65535) {
        failConnect("no usable address");
        return;
    }
    const uint64_t gen = generation_;
    auto onConnected = [this, gen](const asio::error_code& ec) {
        if (gen != generation_) return;
        if (ec) {
            failConnect(ec.message().c_str());
            return;
        }
        asio::error_code ignored;
        net_->socket.set_option(asio::ip::tcp::no_delay(true), ignored);
        state_ = State::Connected;
        script::log().info("game server connected");
        startRead();
    };
    asio::error_code ec;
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
            asio::async_connect(
                net_->socket, results,
                [onConnected](const asio::error_code& cec, const asio::ip::tcp::endpoint&) {
                    onConnected(cec);
                });
        });
}

void ClientSink::startRead() {
    const uint64_t gen = generation_;
    net_->socket.async_read_some(asio::buffer(net_->readBuffer),
                                 [this, gen](const asio::error_code& ec, size_t n) {
                                     if (gen != generation_) return;
                                     if (n > 0) {
                                         framer_.feed(net_->readBuffer.data(), n);
                                         stats_.bytesIn += n;
                                     }
                                     if (ec) {
                                         if (ec != asio::error::operation_aborted) lost_ = true;
                                         return;
                                     }
                                     startRead();
                                 });
}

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

void ClientSink::sendStringPacket(int command, std::string_view bytes, size_t length) {
    if (length > bytes.size()) {
        script::log().warn("packet {} claims {} bytes but has {}; sent as it is", command, length,
                           bytes.size());
        length = bytes.size();
    }
    if (length > framing::kMaxLength - framing::kCommandBytes) {
        script::log().error("packet {} of {} bytes is over the limit; not sent", command, length);
        return;
    }
    const std::string_view body = bytes.substr(0, length);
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
    if (pendingOut_.size() > kMaxPendingOut) {
        script::log().error("the game server takes nothing; the connection counts as lost");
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
    pendingOut_.erase(0, n);
    if (!pendingOut_.empty()) startWrite();
}

void ClientSink::loseConnection(const char* why) {
    script::log().warn("game server connection lost: {}", why);
    closeSocket();
    state_ = State::Idle;
    ++generation_;
    lost_ = false;
    ++stats_.lost;
    socketClosedName().call<calls::Plain>();
}

void ClientSink::dispatchInbound() {
    const uint64_t gen = generation_;
    auto* callbacks = ClientSinkCallbackMgr::GetInstance();
    int32_t command = 0;
    std::string_view body;
    while (state_ == State::Connected && generation_ == gen) {
        const PacketFramer::Result r = framer_.next(command, body);
        if (r == PacketFramer::Result::NeedMore) break;
        if (r == PacketFramer::Result::Bad) {
            loseConnection("packet length out of bounds");
            return;
        }
        ++stats_.packetsIn;
        callbacks->Dispatch(command, body);
    }
}

void ClientSink::pump() {
    if (pumping_) return;  // a handler that pumps again would see its own packet twice
    pumping_ = true;
    if (mode_ == Mode::Socket) {
        if (net_->io.stopped()) net_->io.restart();
        net_->io.poll();
    } else if (state_ == State::Connecting) {
        if (virtualConnectOk_) {
            state_ = State::Connected;
        } else {
            failConnect("the virtual server refuses");
        }
    }
    if (IsConnecting() && script::clock().nowMs() >= connectDeadlineMs_) failConnect("timed out");
    if (connectFailed_) {
        connectFailed_ = false;
        connectFailedName().call<calls::Plain>();
    }
    if (state_ == State::Connected) dispatchInbound();
    if (state_ == State::Connected && lost_) {
        loseConnection(framer_.pending() > 0 ? "the stream ended inside a packet"
                                             : "closed by the server");
    }
    pumping_ = false;
}

bool ClientSink::waitForNetwork(std::chrono::milliseconds max) {
    if (mode_ != Mode::Socket) return false;
    if (net_->io.stopped()) net_->io.restart();
    return net_->io.run_one_for(max) > 0;
}

void ClientSink::SetMode(Mode mode) {
    if (mode == mode_) return;
    Close();
    mode_ = mode;
}

void ClientSink::DropVirtualConnection() {
    if (mode_ == Mode::Virtual && state_ == State::Connected) lost_ = true;
}

void ClientSink::InjectPacket(int command, std::string_view body) {
    ++stats_.packetsIn;
    stats_.bytesIn += body.size();
    ClientSinkCallbackMgr::GetInstance()->Dispatch(command, body);
}

void ClientSink::reset() {
    Close();
    // Drop completions of the closed socket now, so none reaches the next test.
    if (net_->io.stopped()) net_->io.restart();
    net_->io.poll();
    mode_ = Mode::Socket;
    connectTimeoutMs_ = 15000;
    virtualConnectOk_ = true;
    recordSent_ = false;
    sent_.clear();
    stats_ = Stats{};
}

}  // namespace qorex
