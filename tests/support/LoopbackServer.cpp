// The loopback game-server peer.
#include "tests/support/LoopbackServer.h"

#include <asio.hpp>

#include <array>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace polis::test {

// Runs a TCP server on one io thread, which accepts a client, reads and unframes its bytes and
// writes what the test has queued. The public sending calls post their work to that thread, so the
// socket and the write queue need no lock. What the test thread reads (packets, raw bytes,
// connection counts and flags) is guarded by the mutex, and `changed` is notified after updates so
// that the waits can check again. Accepting, reading and writing each continue by starting the
// next operation from their own completion handler.
struct LoopbackServer::Impl {
    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
    asio::ip::tcp::acceptor acceptor{io};
    std::shared_ptr<asio::ip::tcp::socket> client;  // the connection being served
    std::array<char, 64 * 1024> readBuffer{};
    std::deque<std::string> outQueue;  // io thread only
    bool writing = false;
    bool closeAfterWrites = false;
    std::string repeated;  // what sendRepeated writes, `repeatsLeft` more times
    size_t repeatsLeft = 0;
    int port = 0;

    mutable std::mutex mutex;  // guards what the test thread reads
    std::condition_variable changed;
    qorex::PacketFramer framer;
    std::vector<qorex::Packet> received;
    std::string raw;
    int accepted = 0;
    int reported = 0;  // accepted connections that waitForClient has reported
    bool connected = false;
    bool badFraming = false;

    std::thread thread;

    void accept() {
        auto socket = std::make_shared<asio::ip::tcp::socket>(io);
        acceptor.async_accept(*socket, [this, socket](const asio::error_code& ec) {
            if (ec) return;  // the acceptor closed
            asio::error_code ignored;
            socket->set_option(asio::ip::tcp::no_delay(true), ignored);
            // A new connection replaces the old one. dropClient() locks the mutex itself, so it
            // has to run outside the locked block below.
            dropClient();
            client = socket;
            {
                std::lock_guard lock(mutex);
                ++accepted;
                connected = true;
                // Half a packet left by the previous connection must not be joined to the first
                // bytes of this one. The received packets, the raw bytes and badFraming carry
                // over.
                framer.reset();
            }
            changed.notify_all();
            read(socket);
            accept();
        });
    }

    void read(const std::shared_ptr<asio::ip::tcp::socket>& socket) {
        socket->async_read_some(asio::buffer(readBuffer),
                                [this, socket](const asio::error_code& ec, size_t n) {
                                    // A handler of a replaced or dropped connection ends here, so
                                    // it neither records data nor closes the current client.
                                    if (socket != client) return;
                                    {
                                        std::lock_guard lock(mutex);
                                        if (n > 0) {
                                            framer.feed(readBuffer.data(), n);
                                            raw.append(readBuffer.data(), n);
                                        }
                                        int32_t command = 0;
                                        std::string_view body;
                                        // One read may bring several packets or only part of one.
                                        // With two and a half packets buffered, the loop records
                                        // two and leaves the half in the framer for the next read.
                                        for (;;) {
                                            const auto r = framer.next(command, body);
                                            if (r == qorex::PacketFramer::Result::Packet) {
                                                received.push_back({command, std::string(body)});
                                                continue;
                                            }
                                            if (r == qorex::PacketFramer::Result::Bad)
                                                badFraming = true;
                                            break;
                                        }
                                    }
                                    changed.notify_all();
                                    // Checked only after the framer has been drained, so packets
                                    // already complete are recorded before the connection goes.
                                    if (ec) {
                                        dropClient();
                                        return;
                                    }
                                    read(socket);
                                });
    }

    void dropClient() {
        if (!client) return;
        asio::error_code ignored;
        client->shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        client->close(ignored);
        // With `client` empty, handlers still outstanding fail their socket check. The write state
        // is reset too, or the next client would inherit queued bytes or a `writing` flag that no
        // handler clears.
        client.reset();
        outQueue.clear();
        repeatsLeft = 0;
        writing = false;
        closeAfterWrites = false;
        {
            std::lock_guard lock(mutex);
            connected = false;
        }
        changed.notify_all();
    }

    void write() {
        // One write is in flight at a time; its handler calls write() again, so callers may call
        // this after any change to the queue.
        if (writing || !client) return;
        // The flood is refilled one copy at a time, and only when the queue is empty. Bytes passed
        // to sendRaw() during a flood therefore go out after the copy being written, and the
        // remaining copies follow them.
        if (outQueue.empty() && repeatsLeft > 0) {
            --repeatsLeft;
            outQueue.push_back(repeated);
        }
        if (outQueue.empty()) {
            if (closeAfterWrites) dropClient();
            return;
        }
        writing = true;
        auto socket = client;
        // The buffer points into the front string, so that string stays queued until the handler
        // pops it. Appending to a deque does not move its elements, so sends may queue more
        // meanwhile.
        asio::async_write(*socket, asio::buffer(outQueue.front()),
                          [this, socket](const asio::error_code& ec, size_t) {
                              if (socket != client) return;
                              writing = false;
                              if (ec) {
                                  dropClient();
                                  return;
                              }
                              outQueue.pop_front();
                              write();
                          });
    }

    // The predicate runs with the mutex held and must not lock it again. The result is the
    // predicate's last value, so a wait that times out gives false.
    template <class Pred>
    bool waitFor(Wait max, Pred pred) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, max, pred);
    }
};

LoopbackServer::LoopbackServer() : impl_(std::make_unique<Impl>()) {
    // Port 0 lets the system choose a free port; local_endpoint() gives the real number after the
    // bind.
    const asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
    impl_->acceptor.open(endpoint.protocol());
    impl_->acceptor.set_option(asio::ip::tcp::acceptor::reuse_address(true));
    impl_->acceptor.bind(endpoint);
    impl_->acceptor.listen();
    impl_->port = impl_->acceptor.local_endpoint().port();
    impl_->accept();
    impl_->thread = std::thread([this] { impl_->io.run(); });
}

LoopbackServer::~LoopbackServer() {
    // Closing the acceptor and the client ends their pending operations, and releasing the work
    // guard lets run() return. Without that release the join below would not end.
    asio::post(impl_->io, [this] {
        asio::error_code ignored;
        impl_->acceptor.close(ignored);
        impl_->dropClient();
        impl_->work.reset();
    });
    impl_->thread.join();
}

int LoopbackServer::port() const {
    return impl_->port;
}

bool LoopbackServer::waitForClient(Wait max) {
    std::unique_lock lock(impl_->mutex);
    // With two connections accepted and none reported, one call returns true and reports both; the
    // next call waits for a third.
    if (!impl_->changed.wait_for(lock, max, [this] { return impl_->accepted > impl_->reported; })) {
        return false;
    }
    impl_->reported = impl_->accepted;
    return true;
}

int LoopbackServer::acceptedCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->accepted;
}

void LoopbackServer::send(int32_t command, std::string_view body) {
    sendRaw(qorex::framing::encode(command, body));
}

void LoopbackServer::sendRaw(std::string bytes) {
    asio::post(impl_->io, [this, bytes = std::move(bytes)]() mutable {
        // Checked on the io thread when the post runs: bytes sent while no client is connected are
        // dropped, not kept for the next one.
        if (!impl_->client) return;
        impl_->outQueue.push_back(std::move(bytes));
        impl_->write();
    });
}

void LoopbackServer::sendRepeated(std::string bytes, size_t times) {
    asio::post(impl_->io, [this, bytes = std::move(bytes), times]() mutable {
        if (!impl_->client) return;
        // A later call replaces the copies not yet queued; the one being written is a separate
        // string in the queue and still goes out whole.
        impl_->repeated = std::move(bytes);
        impl_->repeatsLeft = times;
        impl_->write();
    });
}

void LoopbackServer::closeClient() {
    asio::post(impl_->io, [this] {
        impl_->closeAfterWrites = true;
        impl_->write();
    });
}

std::vector<qorex::Packet> LoopbackServer::packets() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->received;
}

bool LoopbackServer::waitForPackets(size_t count, Wait max) {
    return impl_->waitFor(max, [this, count] { return impl_->received.size() >= count; });
}

bool LoopbackServer::waitForDisconnect(Wait max) {
    // `connected` starts false, so before the first client this is true at once; call
    // waitForClient() first.
    return impl_->waitFor(max, [this] { return !impl_->connected; });
}

std::string LoopbackServer::rawReceived() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->raw;
}

bool LoopbackServer::sawBadFraming() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->badFraming;
}

}  // namespace polis::test
