// A recording stand-in for the chat service's wire: installed into the chat service handler, it
// records logins, room entries, sends, pings, roster requests and follows, answers the occupants a
// test sets, and delivers the events a test scripts to the handler's next pump (the host's next
// frame).
#pragma once

#include "qorex/ChatTransport.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace polis::test {

class FakeChatTransport : public qorex::ChatTransport {
  public:
    using Kind = qorex::ChatTransportEvent::Kind;
    struct Sent {
        std::string kind;  // "room" or "direct"
        std::string to;
        std::string body;
        std::string id;
    };

    void connect(const qorex::ChatLogin& login) override { logins.push_back(login); }
    void disconnect() override { ++disconnects; }
    void joinRoom(const std::string& room, const std::string& nick) override {
        joins.push_back(room + "/" + nick);
    }
    void sendRoom(const std::string& room, const std::string& body,
                  const std::string& id = "") override {
        sent.push_back({"room", room, body, id});
    }
    void sendDirect(const std::string& to, const std::string& body,
                    const std::string& id = "") override {
        sent.push_back({"direct", to, body, id});
    }
    void ping(const std::string& to) override { pings.push_back(to); }
    std::vector<std::pair<std::string, std::string>> occupants(
        const std::string& room) const override {
        const auto it = roomOccupants.find(room);
        return it == roomOccupants.end() ? std::vector<std::pair<std::string, std::string>>{}
                                         : it->second;
    }
    void requestRoster() override { ++rosterRequests; }
    void follow(const std::string& to) override { followCalls.push_back("follow " + to); }
    void unfollow(const std::string& to) override { followCalls.push_back("unfollow " + to); }
    void answerFollow(const std::string& to, bool agree) override {
        followCalls.push_back((agree ? "accept " : "refuse ") + to);
    }
    void poll(std::vector<qorex::ChatTransportEvent>& out) override {
        for (auto& e : pending) out.push_back(std::move(e));
        pending.clear();
    }

    // Scripted events, delivered on the next pump.
    void acceptLogin() { pending.push_back({Kind::LoggedIn, {}, {}, {}, {}}); }
    void refuseLogin() { pending.push_back({Kind::LoginFailed, {}, {}, {}, "refused"}); }
    void breakConnection() { pending.push_back({Kind::Disconnected, {}, {}, {}, "lost"}); }
    void roomMessage(const std::string& room, const std::string& sender, const std::string& body) {
        pending.push_back({Kind::RoomMessage, sender, room, body, {}});
    }
    void directMessage(const std::string& sender, const std::string& body) {
        pending.push_back({Kind::DirectMessage, sender, {}, body, {}});
    }
    // A room's kept message handed on at entry.
    void roomHistory(const std::string& room, const std::string& sender, const std::string& body,
                     const std::string& id) {
        pending.push_back({Kind::RoomMessage, sender, room, body, {}, id, true});
    }
    void bounce(const std::string& to, const std::string& id) {
        pending.push_back({Kind::SendFailed, {}, to, {}, "refused", id});
    }
    // Another account's follow presence (FollowAsked, FollowAccepted, ...).
    void followEvent(Kind kind, const std::string& from) { pending.push_back({kind, from}); }
    // The service's roster answer: (address, name) per contact.
    void roster(std::vector<std::pair<std::string, std::string>> items) {
        qorex::ChatTransportEvent e(Kind::Roster);
        e.items = std::move(items);
        pending.push_back(std::move(e));
    }

    std::vector<qorex::ChatLogin> logins;
    int disconnects = 0;
    std::vector<std::string> joins;
    std::vector<Sent> sent;
    std::vector<std::string> pings;
    int rosterRequests = 0;
    std::vector<std::string> followCalls;  // "follow <to>", "unfollow <to>", "accept/refuse <to>"
    // What `occupants` answers, by room: (nick, address).
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> roomOccupants;
    std::vector<qorex::ChatTransportEvent> pending;
};

// Puts a fresh fake into the chat service handler; it lives until the handler's next reset.
FakeChatTransport& InstallFakeChat();

}  // namespace polis::test
