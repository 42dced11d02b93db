// The server's chat account posting into rooms, on its own thread.
#include "devserver/chat/RoomPoster.h"

#include "devserver/chat/ProsodyRunner.h"
#include "qorex/ChatTransport.h"
#include "script/Log.h"

#include <chrono>
#include <memory>
#include <random>
#include <vector>

namespace devserver::chat {

RoomPoster& RoomPoster::shared() {
    static RoomPoster poster;
    return poster;
}

RoomPoster::~RoomPoster() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

bool RoomPoster::post(const std::string& room, const std::string& body) {
    if (!thread_.joinable()) {
        ProsodyRunner& service = ProsodyRunner::shared();
        if (!service.ensureStarted()) return false;
        std::random_device device;
        std::string token;
        for (int i = 0; i < 32; ++i) token += "0123456789abcdef"[device() % 16];
        if (!service.registerAccount(kServerChatNode, token)) return false;
        thread_ = std::thread(&RoomPoster::run, this,
                              std::string(kServerChatNode) + "@" + service.domain(), token,
                              service.host(), service.port());
    }
    {
        std::lock_guard lock(mutex_);
        queue_.emplace_back(room, body);
    }
    wake_.notify_all();
    return true;
}

void RoomPoster::run(std::string jid, std::string token, std::string host, int port) {
    std::unique_ptr<qorex::ChatTransport> wire = qorex::MakeXmppTransport();
    wire->connect({jid, token, host, port});
    bool connected = false;
    std::vector<qorex::ChatTransportEvent> events;
    for (;;) {
        wire->poll(events);
        for (const auto& e : events) {
            if (e.kind == qorex::ChatTransportEvent::Kind::LoggedIn) {
                connected = true;
            } else if (e.kind == qorex::ChatTransportEvent::Kind::LoginFailed ||
                       e.kind == qorex::ChatTransportEvent::Kind::Disconnected) {
                script::log().warn("devserver chat: the server's account is offline ({})", e.error);
                connected = false;
                wire->connect({jid, token, host, port});
            }
        }
        events.clear();
        std::unique_lock lock(mutex_);
        if (stop_) break;
        while (connected && !queue_.empty()) {
            auto [room, body] = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            // Entered before every post: the room may have been made afresh since.
            wire->joinRoom(room, "server");
            wire->sendRoom(room, body);
            lock.lock();
        }
        wake_.wait_for(lock, std::chrono::milliseconds(5), [this] { return stop_; });
        if (stop_) break;
    }
    wire->disconnect();
}

}  // namespace devserver::chat
