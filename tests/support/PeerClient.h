// A second player for end-to-end tests: a bare protocol client over its own loopback socket,
// logged in as a fresh guest through the portal, a player of its own. Unless it is to be a
// newcomer, its new city is seasoned first: what the seeded player 1001 holds as seeded (level,
// god, guides, resources, troops, buildings), on its own tile and in no alliance. The layer runs
// once per process, so a second screen is this peer's packets: it sends requests and collects what
// the server sends it.
#pragma once

#include "qorex/PacketFramer.h"

#include <google/protobuf/message_lite.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace devserver {
class Server;
}

namespace polis::test {

class PeerClient {
  public:
    explicit PeerClient(devserver::Server& server);
    ~PeerClient();
    PeerClient(const PeerClient&) = delete;
    PeerClient& operator=(const PeerClient&) = delete;

    // Portal token for a fresh guest of that device, the socket, LOGIN_REQ, then the LOGIN_ACK;
    // false when one of them does not come. `beforeGameLogin` gets the guest's user id between
    // the portal's answer (and the seasoning) and the game login (a test seeds the new player's
    // record there).
    enum class Start { Seasoned, Newcomer };
    bool logIn(const std::string& deviceId,
               const std::function<void(int64_t)>& beforeGameLogin = {},
               Start start = Start::Seasoned);
    // The same through an account the server holds (a seeded one), with its password.
    bool logInAs(const std::string& account, const std::string& pwd);
    // The socket and LOGIN_REQ with a token the test had the server issue (another login of a
    // user already in, say), then the LOGIN_ACK; false when it does not come.
    bool logInWithToken(const std::string& token);
    // The game socket alone, not logged in, from the loopback address `from` (another peer to
    // the server than 127.0.0.1); false when it cannot connect.
    bool connect(const std::string& from = "127.0.0.1");
    // Bytes written as they are (a frame's header alone, say); false once the socket is cut.
    bool sendRaw(const std::string& bytes);
    // Pumps, waiting on the socket, until the server has closed it; false after `max`.
    bool waitClosed(std::chrono::milliseconds max = std::chrono::milliseconds(30000));
    int64_t userId() const { return userId_; }
    // The tile of the player's city, as the login answer gave it.
    std::pair<int, int> city() const;
    // Founds an alliance (CREATE_ALLIANCE_REQ) and returns its id from the answer; 0 when no
    // answer comes.
    int foundAlliance(const std::string& name, const std::string& abbr, int logo);
    // Joins an open alliance (JOIN_ALLIANCE_REQ); false when its answer does not come.
    bool joinAlliance(int allianceId);
    // Trains `count` soldiers of `armyType` and asks the alliance's help with it; false when the
    // training's answer does not come or the request is not written.
    bool trainAndAskHelp(int armyType, int count);

    // Whether the request was written whole (false once the server has cut the socket).
    bool send(int command, const google::protobuf::MessageLite& body);
    bool send(int command);
    // Reads what has arrived without waiting.
    void pump();
    // Pumps, waiting on the socket, until a packet of `command` has arrived since the last
    // `take`; false after `max` of wall time (generous: it returns on the packet, and a loaded
    // sanitizer build answers slowly).
    bool waitFor(int command, std::chrono::milliseconds max = std::chrono::milliseconds(30000));
    // Every packet received so far, oldest first; `take` removes and returns those of a command.
    const std::vector<qorex::Packet>& received() const { return received_; }
    std::vector<qorex::Packet> take(int command);
    // Forgets every packet received so far (a long run that reads only to keep the socket drained).
    void clearReceived() { received_.clear(); }
    template <class M>
    M last(int command) const {
        M m;
        for (const auto& p : received_)
            if (p.command == command) m.ParsePartialFromString(p.body);
        return m;
    }

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    devserver::Server& server_;
    std::vector<qorex::Packet> received_;
    int64_t userId_ = 0;
    bool closed_ = false;  // the server has closed the socket
};

}  // namespace polis::test
