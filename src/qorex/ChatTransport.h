// The wire side of the chat service handler: one connection to the chat server, rooms, direct
// messages, pings, the roster and follows. The handler drives it from the frame through `poll`,
// which never blocks; tests put a recording fake in its place.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qorex {

struct ChatLogin {
    std::string jid;    // the player's chat address
    std::string token;  // its secret; never logged
    std::string host;
    int port = 0;
    // False: the connection sends no presence of its own. It still enters rooms and posts, but
    // none of the account's messages (those waiting offline included) are handed to it.
    bool present = true;
};

struct ChatTransportEvent {
    // RoomRefused: the service refused the entry into `room` or removed the player from it.
    // SendFailed: the service bounced the message `id` sent to `room` (a room or a player).
    // Roster: the service's answer to `requestRoster`, in `items`.
    // FollowAsked: `sender` asks to follow this account; FollowAccepted / FollowRefused: `sender`
    // answered this account's follow; Unfollowed: `sender` stopped following this account.
    enum class Kind {
        LoggedIn,
        LoginFailed,
        Disconnected,
        RoomMessage,
        DirectMessage,
        RoomRefused,
        SendFailed,
        Roster,
        FollowAsked,
        FollowAccepted,
        FollowRefused,
        Unfollowed
    };
    ChatTransportEvent(Kind k = Kind::Disconnected, std::string from = {}, std::string in = {},
                       std::string text = {}, std::string why = {}, std::string messageId = {},
                       bool kept = false)
        : kind(k),
          sender(std::move(from)),
          room(std::move(in)),
          body(std::move(text)),
          error(std::move(why)),
          id(std::move(messageId)),
          delayed(kept) {}
    Kind kind;
    // Messages: the address the server authenticated as the sender (bare, "" when unknown), the
    // room of a room message, and the body text.
    std::string sender;
    std::string room;
    std::string body;
    std::string error;     // LoginFailed / Disconnected / refusals: why, without secrets
    std::string id;        // the message's id as its sender gave it
    bool delayed = false;  // a message the service kept and hands on later (room history)
    std::vector<std::pair<std::string, std::string>> items;  // Roster: (address, name)
};

class ChatTransport {
  public:
    virtual ~ChatTransport() = default;
    // Starts connecting and logging in; the outcome comes later as an event.
    virtual void connect(const ChatLogin& login) = 0;
    // Ends the connection; no event follows.
    virtual void disconnect() = 0;
    // Enters a room under the nick; only messages of rooms entered are heard.
    virtual void joinRoom(const std::string& room, const std::string& nick) = 0;
    // Sends a message with that id (one of the transport's own when empty).
    virtual void sendRoom(const std::string& room, const std::string& body,
                          const std::string& id = "") = 0;
    virtual void sendDirect(const std::string& to, const std::string& body,
                            const std::string& id = "") = 0;
    virtual void ping(const std::string& to) = 0;
    // The occupants of a room entered, as the room announced them: (nick, real address).
    virtual std::vector<std::pair<std::string, std::string>> occupants(
        const std::string& room) const = 0;
    // Asks the service for the account's roster; the answer comes as a Roster event.
    virtual void requestRoster() = 0;
    // Asks to follow `to` (a presence subscription); its answer comes as an event.
    virtual void follow(const std::string& to) = 0;
    // Stops following `to` and takes it off the roster.
    virtual void unfollow(const std::string& to) = 0;
    // Answers the FollowAsked of `to`.
    virtual void answerFollow(const std::string& to, bool agree) = 0;
    // Moves the connection on without waiting and appends what happened since the last call.
    virtual void poll(std::vector<ChatTransportEvent>& out) = 0;
};

// The XMPP transport over libstrophe.
std::unique_ptr<ChatTransport> MakeXmppTransport();

}  // namespace qorex
