// The wire side of the chat service handler: one connection to the chat server, rooms, direct
// messages and pings. The handler drives it from the frame through `poll`, which never blocks;
// tests put a recording fake in its place.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace qorex {

struct ChatLogin {
    std::string jid;    // the player's chat address
    std::string token;  // its secret; never logged
    std::string host;
    int port = 0;
};

struct ChatTransportEvent {
    enum class Kind { LoggedIn, LoginFailed, Disconnected, RoomMessage, DirectMessage };
    Kind kind = Kind::Disconnected;
    // Messages: the address the server authenticated as the sender (bare, "" when unknown), the
    // room of a room message, and the body text.
    std::string sender;
    std::string room;
    std::string body;
    std::string error;  // LoginFailed / Disconnected: why, without secrets
};

class ChatTransport {
  public:
    virtual ~ChatTransport() = default;
    // Starts connecting and logging in; the outcome comes later as an event.
    virtual void connect(const ChatLogin& login) = 0;
    // Ends the connection; no event follows.
    virtual void disconnect() = 0;
    // Enters a room (created on first entry) under the nick.
    virtual void joinRoom(const std::string& room, const std::string& nick) = 0;
    virtual void sendRoom(const std::string& room, const std::string& body) = 0;
    virtual void sendDirect(const std::string& to, const std::string& body) = 0;
    virtual void ping(const std::string& to) = 0;
    // Moves the connection on without waiting and appends what happened since the last call.
    virtual void poll(std::vector<ChatTransportEvent>& out) = 0;
};

// The XMPP transport over libstrophe.
std::unique_ptr<ChatTransport> MakeXmppTransport();

}  // namespace qorex
