// One message into a room through an account's own connection, waited for.
#include "devserver/chat/RoomPoster.h"

#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace devserver::chat {
namespace {

// An id no other message of the room carries, so the room's echo is known for this post's.
std::string roomPosterId() {
    static std::random_device device;
    std::string id = "post-";
    for (int i = 0; i < 24; ++i) id += "0123456789abcdef"[device() % 16];
    return id;
}

}  // namespace

RoomPost PostToRoom(const qorex::ChatLogin& login, const std::string& room, const std::string& nick,
                    const std::string& body, std::chrono::milliseconds max) {
    using Kind = qorex::ChatTransportEvent::Kind;
    std::unique_ptr<qorex::ChatTransport> wire = qorex::MakeXmppTransport();
    qorex::ChatLogin quiet = login;
    quiet.present = false;
    wire->connect(quiet);
    const std::string id = roomPosterId();
    const auto end = std::chrono::steady_clock::now() + max;
    std::vector<qorex::ChatTransportEvent> events;
    RoomPost out{RoomPost::Result::Offline, "no answer"};
    for (bool done = false;;) {
        wire->poll(events);
        for (const auto& e : events) {
            if (e.kind == Kind::LoggedIn) {
                // The entry goes first: the room takes a message only from an occupant.
                wire->joinRoom(room, nick);
                wire->sendRoom(room, body, id);
            } else if (e.kind == Kind::LoginFailed || e.kind == Kind::Disconnected) {
                out = {RoomPost::Result::Offline, e.error};
                done = true;
            } else if (e.kind == Kind::RoomRefused && e.room == room) {
                out = {RoomPost::Result::NotEntered, e.error};
                done = true;
            } else if (e.kind == Kind::SendFailed && e.id == id) {
                out = {RoomPost::Result::Refused, e.error};
                done = true;
            } else if (e.kind == Kind::RoomMessage && e.room == room && e.id == id && !e.delayed) {
                out = {RoomPost::Result::Posted, ""};
                done = true;
            }
            if (done) break;
        }
        events.clear();
        if (done || std::chrono::steady_clock::now() >= end) break;
        // The transport polls without waiting; the service answers on loopback within a few ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    wire->disconnect();
    return out;
}

}  // namespace devserver::chat
