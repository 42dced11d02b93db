// A second player for end-to-end tests.
#include "tests/support/PeerClient.h"

#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/Server.h"
#include "game/Enum/Cmd.h"
#include "qorex/CProgManager.h"

#include <httplib.h>
#include <poll.h>
#include <asio.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace polis::test {

// Plays one player over the network: HTTP to the portal for a token, then a TCP socket for the
// framed game protocol. Requests leave through sendRaw; pump reads what the server sends, cuts it
// into packets and appends them to received_, which waitFor, last and take search by command.
// Nothing reads in the background, so an answer appears only once some call pumps. A login
// connects the socket before it sends, and the user id comes from the LOGIN_ACK.
struct PeerClient::Impl {
    asio::io_context io;
    asio::ip::tcp::socket socket{io};
    qorex::PacketFramer framer;
};

PeerClient::PeerClient(devserver::Server& server)
    : impl_(std::make_unique<Impl>()), server_(server) {}

PeerClient::~PeerClient() {
    asio::error_code ignored;
    impl_->socket.close(ignored);
}

namespace {

// The seeded player 1001 as the seed file holds it (not as a test may have changed it since).
const nlohmann::json& seededVeteran(const std::string& seedDir) {
    // Read once per process, so a later call with another seedDir still gets the first record. An
    // unreadable file, broken JSON or a missing 1001 gives an empty object, from which season
    // copies nothing.
    static const nlohmann::json veteran = [&] {
        std::ifstream in(seedDir + "/players.json");
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_discarded() || !doc.contains("players")) return nlohmann::json::object();
        for (const auto& p : doc["players"])
            if (p.value("ID", int64_t{0}) == 1001) return p;
        return nlohmann::json::object();
    }();
    return veteran;
}

// The newcomer's record given the veteran's means; its id, name, tile and (no) alliance stay.
void season(devserver::Server& server, int64_t userId) {
    const nlohmann::json& veteran = seededVeteran(server.options().seedDir);
    server.run([&] {
        nlohmann::json* me = server.world().player(userId);
        if (!me) return;
        // Keys the veteran holds replace the newcomer's, and keys only the newcomer holds stay,
        // apart from the two lists below.
        for (const auto& [key, value] : veteran.items())
            if (key != "ID" && key != "Name" && key != "XPos" && key != "YPos" &&
                key != "AllianceID")
                (*me)[key] = value;
        // The newcomer template's own lists, where the veteran has none, go to the seed's defaults.
        for (const char* key : {"heroes", "items"})
            if (!veteran.contains(key)) me->erase(key);
    });
}

}  // namespace

bool PeerClient::logIn(const std::string& deviceId,
                       const std::function<void(int64_t)>& beforeGameLogin, Start start) {
    httplib::Client http(server_.host(), server_.portalPort());
    const nlohmann::json ask = {
        {"username", ""}, {"pwd", ""}, {"open_udid", deviceId}, {"user_id", 0}};
    auto auth = http.Post("/auth", ask.dump(), "application/json");
    if (!auth) return false;
    const nlohmann::json answer = nlohmann::json::parse(auth->body, nullptr, false);
    const std::string token = answer.value("token", "");
    const int64_t userId = answer.value("user_id", int64_t{0});
    // Seasoning runs before the callback, so what a test writes there wins over the copied values;
    // both run before the game login.
    if (start == Start::Seasoned) season(server_, userId);
    if (beforeGameLogin) beforeGameLogin(userId);
    return logInWithToken(token);
}

bool PeerClient::logInAs(const std::string& account, const std::string& pwd) {
    httplib::Client http(server_.host(), server_.portalPort());
    // The device id is derived from the account: "abc" asks as device "abc-peer".
    const nlohmann::json ask = {
        {"username", account}, {"pwd", pwd}, {"open_udid", account + "-peer"}, {"user_id", 0}};
    auto auth = http.Post("/auth", ask.dump(), "application/json");
    if (!auth) return false;
    return logInWithToken(nlohmann::json::parse(auth->body, nullptr, false).value("token", ""));
}

bool PeerClient::logInWithToken(const std::string& token) {
    if (!connect()) return false;
    protocol::LoginInfo login;
    login.set_token(token);
    send(LOGIN_REQ, login);
    if (!waitFor(LOGIN_ACK)) return false;
    // An id of 0 counts as a failed login even though an answer came.
    userId_ = last<protocol::UserInfo>(LOGIN_ACK).id();
    return userId_ != 0;
}

std::pair<int, int> PeerClient::city() const {
    // Read from the kept LOGIN_ACK on each call, so once `take` or clearReceived has removed that
    // packet the tile is that of an empty message.
    const auto info = last<protocol::UserInfo>(LOGIN_ACK);
    return {info.xpos(), info.ypos()};
}

bool PeerClient::connect(const std::string& from) {
    asio::error_code error;
    impl_->socket.open(asio::ip::tcp::v4(), error);
    // Binding before connecting fixes the source address the server sees, and port 0 lets the
    // system pick a free one. Each step runs only if the one before succeeded, so `error` holds
    // the first failure.
    if (!error) impl_->socket.bind(asio::ip::tcp::endpoint(asio::ip::make_address(from), 0), error);
    if (!error)
        impl_->socket.connect(
            asio::ip::tcp::endpoint(asio::ip::make_address(server_.host()),
                                    static_cast<unsigned short>(server_.gamePort())),
            error);
    if (error) return false;
    // Set only after the blocking connect has finished; from here pump can drain the socket
    // without waiting.
    impl_->socket.non_blocking(true);
    return true;
}

bool PeerClient::sendRaw(const std::string& bytes) {
    asio::error_code error;
    // Blocking for the write, so a full send buffer makes it wait instead of failing with
    // would_block after part of a frame. The mode must go back afterwards, or pump's last read
    // would hang.
    impl_->socket.non_blocking(false);
    asio::write(impl_->socket, asio::buffer(bytes), error);
    impl_->socket.non_blocking(true);
    return !error;
}

bool PeerClient::waitClosed(std::chrono::milliseconds max) {
    const auto deadline = std::chrono::steady_clock::now() + max;
    for (;;) {
        // Pumping before the deadline check gives even a `max` of 0 one read. A close also wakes
        // the poll below, whose 20 ms limit bounds how far the deadline can be overrun.
        pump();
        if (closed_) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        pollfd fd{impl_->socket.native_handle(), POLLIN, 0};
        ::poll(&fd, 1, 20);
    }
}

int PeerClient::foundAlliance(const std::string& name, const std::string& abbr, int logo) {
    protocol::CreateAllianceInfo create;
    create.set_name(name);
    create.set_abbr(abbr);
    create.set_logo(logo);
    create.set_lang("en");
    send(CREATE_ALLIANCE_REQ, create);
    if (!waitFor(CREATE_ALLIANCE_ACK)) return 0;
    return last<protocol::CreateAllianceAckInfo>(CREATE_ALLIANCE_ACK).info().allianceid();
}

bool PeerClient::joinAlliance(int allianceId) {
    protocol::ApplyJoinAllianceReqInfo join;
    join.set_allianceid(allianceId);
    send(JOIN_ALLIANCE_REQ, join);
    if (!waitFor(JOIN_ALLIANCE_ACK)) return false;
    // An answer that names another alliance id counts as not joined.
    return last<protocol::AllianceAckInfo>(JOIN_ALLIANCE_ACK).allianceid() == allianceId;
}

bool PeerClient::trainAndAskHelp(int armyType, int count) {
    protocol::TroopTrainInfo train;
    protocol::ProArmyInfo* soldiers = train.add_troops();
    soldiers->set_armytype(armyType);
    soldiers->set_armycount(count);
    // The help request needs the progid from the training's answer, so that answer is awaited
    // first. The help request's own answer is not: true means only that it was written.
    if (!send(TROOP_TRAIN_REQ, train) || !waitFor(TROOP_TRAIN_ACK)) return false;
    protocol::AllianceHelpReq ask;
    ask.set_progtype(qorex::enProgType_Troops);
    ask.set_progid(last<protocol::TroopProgInfo>(TROOP_TRAIN_ACK).progid());
    return send(ALLIANCE_HELP_REQ, ask);
}

bool PeerClient::send(int command, const google::protobuf::MessageLite& body) {
    // The partial form skips protobuf's check for required fields, so a test can send an
    // incomplete message.
    return sendRaw(qorex::framing::encode(command, body.SerializePartialAsString()));
}

bool PeerClient::send(int command) {
    return send(command, protocol::CommOption());
}

void PeerClient::pump() {
    std::array<char, 4096> chunk{};
    for (;;) {
        asio::error_code error;
        const size_t n = impl_->socket.read_some(asio::buffer(chunk), error);
        // would_block only means nothing more has arrived yet. Other errors, the end of file of an
        // orderly close among them, mark the peer closed; bytes read before that are still cut
        // into packets below.
        if (error && error != asio::error::would_block) closed_ = true;
        if (error || n == 0) break;
        impl_->framer.feed(chunk.data(), n);
    }
    int32_t command = 0;
    std::string_view body;
    // Stops at the first result that is not a whole packet. The body is copied out of the view, so
    // received_ does not depend on the framer's buffer.
    while (impl_->framer.next(command, body) == qorex::PacketFramer::Result::Packet)
        received_.push_back({command, std::string(body)});
}

bool PeerClient::waitFor(int command, std::chrono::milliseconds max) {
    const auto deadline = std::chrono::steady_clock::now() + max;
    for (;;) {
        pump();
        // A packet kept from earlier satisfies this at once, so to wait for a second answer to the
        // same command, `take` the first one beforehand.
        if (std::any_of(received_.begin(), received_.end(),
                        [command](const auto& p) { return p.command == command; }))
            return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        pollfd fd{impl_->socket.native_handle(), POLLIN, 0};
        ::poll(&fd, 1, 20);  // waits on the socket, bounded, as the harness does
    }
}

std::vector<qorex::Packet> PeerClient::take(int command) {
    std::vector<qorex::Packet> out;
    // Packets to keep move to the front and those of `command` to the back, both in order of
    // arrival. With commands 5, 7, 5, 9, take(5) returns both 5s and leaves 7, 9.
    auto keep = std::stable_partition(received_.begin(), received_.end(),
                                      [command](const auto& p) { return p.command != command; });
    out.assign(keep, received_.end());
    received_.erase(keep, received_.end());
    return out;
}

}  // namespace polis::test
