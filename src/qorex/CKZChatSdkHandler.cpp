// The chat service handler: the login's life over the transport, the local store, and the
// delivery of what arrived to the layer's named callbacks, once a frame.
#include "qorex/CKZChatSdkHandler.h"

#include "qorex/ChatLocalStore.h"
#include "qorex/CoreReset.h"
#include "script/Clock.h"
#include "script/Log.h"
#include "script/Registry.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <ctime>
#include <optional>
#include <random>

namespace qorex {
namespace {

// Whole seconds of the script clock, so 1999 ms gives 1. Stored messages and history queries both
// take their time from here.
int64_t nowSec() {
    return script::clock().nowMs() / 1000;
}

// "YYYY-MM-DD HH:MM:SS" of the device clock (UTC), the receive time a message shows.
std::string timeText(int64_t sec) {
    // For example, 86400 gives "1970-01-02 00:00:00". `secondsOf` reads the same form back, so the
    // two formats must change together.
    const std::time_t t = static_cast<std::time_t>(sec);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char out[32];
    std::strftime(out, sizeof out, "%Y-%m-%d %H:%M:%S", &tm);
    return out;
}

// An address without "@" comes back whole, because substr then runs to the end.
std::string localPart(const std::string& jid) {
    return jid.substr(0, jid.find('@'));
}

// The game user id of a player's address ("gateway|<game>|<id>@<domain>"), 0 for another one.
int64_t userIdOf(const std::string& jid) {
    // For "gateway|5|1234@host" the local part is "gateway|5|1234", and the digits after the last
    // bar give 1234. An id that is empty, zero, negative, too large for int64_t or followed by
    // other characters gives 0, which callers take as "not a player".
    const std::string local = localPart(jid);
    const size_t bar = local.rfind('|');
    if (bar == std::string::npos || bar + 1 == local.size()) return 0;
    int64_t id = 0;
    const char* end = local.data() + local.size();
    const auto [at, ec] = std::from_chars(local.data() + bar + 1, end, id);
    return ec == std::errc() && at == end && id > 0 ? id : 0;
}

// Seconds of a "YYYY-MM-DD HH:MM:SS" time (UTC), the form `timeText` writes.
std::optional<int64_t> secondsOf(const std::string& text) {
    std::tm tm{};
    const char* end = strptime(text.c_str(), "%Y-%m-%d %H:%M:%S", &tm);
    // Text left over after the seconds makes the whole time invalid, so a partly readable string
    // is not taken for a time.
    if (!end || *end != '\0') return std::nullopt;
    return static_cast<int64_t>(timegm(&tm));
}

// Parses without exceptions: broken JSON yields a discarded value, which is no object. That case,
// a missing "jid" and a "jid" that is not a string all give "", on which the block methods do
// nothing.
std::string jidOfEntry(const std::string& entry) {
    const auto json = nlohmann::json::parse(entry, nullptr, false);
    if (!json.is_object()) return "";
    const auto it = json.find("jid");
    return it != json.end() && it->is_string() ? it->get<std::string>() : "";
}

// A record as the receive path reads it.
std::unique_ptr<CChatMessage> recordOf(const StoredChatMessage& m, const std::string& own) {
    auto record = std::make_unique<CChatMessage>();
    QXProperty* bag = record->GetSubParam();
    bag->SetChar("chat_type", m.chatType);
    bag->SetChar("content_type", "TXT");
    bag->SetChar("body", m.body);
    bag->SetChar("from_jid", m.sender);
    // "jid" names the conversation, not the sender: the room for a room message, the other player
    // for a direct one. If A is `own` and writes to B, it is B; if B writes to A, it is B again,
    // so both directions land in one conversation.
    bag->SetChar("jid", m.chatType == "P2G" ? m.peer : (m.sender == own ? m.toJid : m.sender));
    bag->SetChar("to_jid", m.toJid);
    bag->SetChar("recv_time", timeText(m.timeSec));
    bag->SetInt64("history_id", m.id);
    return record;
}

// Twelve random hex digits and a dash, drawn anew for each handler and each reset. The counter
// behind it is simple, so this prefix is what keeps ids of different runs apart.
std::string randomPrefix() {
    static std::random_device device;
    std::string out;
    for (int i = 0; i < 12; ++i) out += "0123456789abcdef"[device() % 16];
    return out + "-";
}

CoreResetRegistrar resetRegistrar([] { CKZChatSdkHandler::GetInstance()->reset(); });

}  // namespace

CKZChatSdkHandler* CKZChatSdkHandler::GetInstance() {
    static CKZChatSdkHandler instance;
    return &instance;
}

CKZChatSdkHandler::CKZChatSdkHandler()
    : transport_(MakeXmppTransport()), idPrefix_(randomPrefix()) {}

std::string CKZChatSdkHandler::nextId() {
    return idPrefix_ + std::to_string(++ids_);
}
CKZChatSdkHandler::~CKZChatSdkHandler() = default;

// The old transport is disconnected before it is replaced, and the login and room state goes with
// it. The new one may be null, which is why the other methods test `transport_` first. Messages in
// `pending_` stay for the next login.
void CKZChatSdkHandler::SetTransport(std::unique_ptr<ChatTransport> transport) {
    if (transport_) transport_->disconnect();
    transport_ = std::move(transport);
    connected_ = loggingIn_ = false;
    joined_.clear();
}

// Only starts the login; the outcome arrives as an event that `Pump` handles, and until then
// `connected_` stays false and sends are queued. The rooms are forgotten because they must be
// entered again on the new connection. The last three parameters are not used.
void CKZChatSdkHandler::Login(const std::string& jid, const std::string& token,
                              const std::string& nick, const std::string& host, int port,
                              const std::string&, const std::string&, const std::string&) {
    if (!transport_) return;
    ownJid_ = jid;
    nick_ = nick;
    joined_.clear();
    connected_ = false;
    loggingIn_ = true;
    script::log().info("chat: logging in to {}:{}", host, port);
    transport_->connect({jid, token, host, port});
}

void CKZChatSdkHandler::LoginOut() {
    if (transport_) transport_->disconnect();
    connected_ = loggingIn_ = false;
    joined_.clear();
    echoes_.clear();
    events_.clear();
    // What waits is kept: a logout for a reconnect of the game is followed by the next login.
}

void CKZChatSdkHandler::JoinRoom(const std::string& room) {
    // The order of the tests matters: the room is put in `joined_` only once the connection is up,
    // otherwise a call made too early would block the later one. A room already in the set is not
    // joined twice.
    if (!transport_ || !connected_ || room.empty() || !joined_.insert(room).second) return;
    // The own address's local part is unique in every room, unlike display nicks.
    transport_->joinRoom(room, localPart(ownJid_));
    flushPending(room);
}

void CKZChatSdkHandler::transmit(const Pending& m) {
    if (m.chatType == "P2P")
        transport_->sendDirect(m.to, m.body, m.id);
    else
        transport_->sendRoom(m.to, m.body, m.id);
}

// An empty `room` selects the direct messages, a room name the messages addressed to it. Due
// entries are removed whether sent or not, and the rest keep their place, so messages leave in the
// order they were queued.
void CKZChatSdkHandler::flushPending(const std::string& room) {
    for (auto it = pending_.begin(); it != pending_.end();) {
        const bool due = room.empty() ? it->chatType == "P2P" : it->to == room;
        if (!due) {
            ++it;
            continue;
        }
        if (it->from == ownJid_) transmit(*it);  // another account's text never goes as ours
        it = pending_.erase(it);
    }
}

void CKZChatSdkHandler::CreateGroup(const std::string& room, const std::string&) {
    JoinRoom(room);  // rooms are made on first entry
}

// Sends at once when possible, else queues the message; both return true, so true does not mean it
// has gone out. Any chat type but "P2P" is treated as a room message.
bool CKZChatSdkHandler::SendChatMessage(const QXProperty& record) {
    const std::string& to = record.GetChar("to_jid");
    if (!transport_ || to.empty()) return false;
    const std::string chatType = record.GetChar("chat_type") == "P2P" ? "P2P" : "P2G";
    // The sender's address is kept with the message because the account may change before the
    // queue is flushed; `flushPending` compares it with the one then logged in.
    Pending m{to, chatType, record.GetChar("body"), nextId(), ownJid_};
    // A room message goes once the room is entered again.
    const bool now = connected_ && (chatType == "P2P" || joined_.count(to));
    if (!now) {
        // Refused before anything is stored or echoed, so a message that is not accepted leaves no
        // trace in the history or the chat window.
        if (pending_.size() >= kMaxPending) {
            script::chatLog().info("chat: not logged in and {} messages wait; not sent",
                                   kMaxPending);
            return false;
        }
        script::chatLog().info("chat: not logged in; the message waits for the next login");
        pending_.push_back(m);
    } else {
        transmit(m);
    }
    // A direct message is stored and shown by the client itself, queued or not. The echo waits for
    // the next `Pump`, so the layer's callback never runs inside its own send call. Its "msg_id"
    // equals the id given to the transport.
    if (chatType == "P2P") {
        StoredChatMessage stored{0, to, "P2P", ownJid_, to, m.body, nowSec()};
        if (store_) store_->AddMessage(stored, stored.timeSec);
        auto echo = recordOf(stored, ownJid_);
        echo->GetSubParam()->SetChar("msg_id", m.id);
        echoes_.push_back(std::move(echo));
    }
    return true;
}

// Unlike `SendChatMessage`, this never queues, stores or echoes: the text goes out now under a new
// id, which is returned, or "" comes back and nothing was sent. A room must have been entered
// first.
std::string CKZChatSdkHandler::Resend(const std::string& to, const std::string& chatType,
                                      const std::string& body) {
    if (!transport_ || !connected_ || to.empty()) return "";
    if (chatType != "P2P" && !joined_.count(to)) return "";
    Pending m{to, chatType == "P2P" ? "P2P" : "P2G", body, nextId(), ownJid_};
    transmit(m);
    return m.id;
}

void CKZChatSdkHandler::ping_server(const std::string& room) {
    if (transport_ && connected_ && !room.empty()) transport_->ping(room);
}

// The methods that use the store do nothing or return empty results while `store_` is null, so
// this has to come before them, `SetHistoryCleanup` included: its limits are not remembered for a
// store opened later.
void CKZChatSdkHandler::SetWritePath(const std::string& folder) {
    store_ = ChatLocalStore::Open(folder);
}

void CKZChatSdkHandler::SetHistoryCleanup(int maxDays, int maxCount) {
    if (store_) store_->SetCleanup(maxDays, maxCount);
}

// Takes the own address as a parameter instead of `ownJid_`, so the direction of each message can
// be told before any login.
std::vector<std::unique_ptr<CChatMessage>> CKZChatSdkHandler::GetLastP2PChatMessage(
    const std::string& own, const std::string& peer, int count) {
    std::vector<std::unique_ptr<CChatMessage>> out;
    if (!store_) return out;
    for (const auto& m : store_->Messages(peer, "P2P", 0, count, nowSec()))
        out.push_back(recordOf(m, own));
    return out;
}

std::vector<std::unique_ptr<CChatMessage>> CKZChatSdkHandler::GetLocalHistory(
    const std::string& jid, const std::string& chatType, int64_t lastMsgId, int count) {
    std::vector<std::unique_ptr<CChatMessage>> out;
    if (!store_) return out;
    for (const auto& m : store_->Messages(jid, chatType, lastMsgId, count, nowSec()))
        out.push_back(recordOf(m, ownJid_));
    return out;
}

// The entry is stored as the JSON text it came in, under its "jid", and `LoadBlockedEntries` hands
// such texts back. `UnBlockUser` uses only the "jid", so the other fields need not match.
void CKZChatSdkHandler::BlockUser(const std::string& entry) {
    const std::string jid = jidOfEntry(entry);
    if (store_ && !jid.empty()) store_->Block(jid, entry);
}

void CKZChatSdkHandler::UnBlockUser(const std::string& entry) {
    const std::string jid = jidOfEntry(entry);
    if (store_ && !jid.empty()) store_->Unblock(jid);
}

std::vector<std::string> CKZChatSdkHandler::LoadBlockedEntries() {
    return store_ ? store_->Blocked() : std::vector<std::string>{};
}

std::vector<std::unique_ptr<QXProperty>> CKZChatSdkHandler::LoadPrivateInfo(
    const std::string& own) {
    std::vector<std::unique_ptr<QXProperty>> out;
    if (!store_) return out;
    for (const auto& p : store_->Privates(own)) {
        auto bag = QXProperty::create();
        bag->SetChar("jid", p.jid);
        bag->SetChar("nick", p.nick);
        bag->SetInt("icon", p.icon);
        bag->SetInt64("chgTime", p.chgTime);
        out.push_back(std::move(bag));
    }
    return out;
}

// An entry without a "jid" is ignored, as that is its key. The four names used here must match
// those `LoadPrivateInfo` writes into its bags.
void CKZChatSdkHandler::SavePrivateInfo(const std::string& own, const QXProperty& info) {
    if (!store_ || info.GetChar("jid").empty()) return;
    store_->SavePrivate(own, {info.GetChar("jid"), info.GetChar("nick"), info.GetInt("icon"),
                              info.GetInt64("chgTime")});
}

void CKZChatSdkHandler::DeletePrivateInfo(const std::string& own, const std::string& peer) {
    if (store_) store_->DeletePrivate(own, peer);
}

void CKZChatSdkHandler::DeleteLocalHistory(const std::string& peer) {
    if (store_) store_->DeleteMessages(peer);
}

void CKZChatSdkHandler::DeleteP2PHistory(const std::string& peer) {
    if (store_) store_->DeleteMessages(peer, "P2P");
}

void CKZChatSdkHandler::RequestGroupMembers(const std::string& room) {
    // Held by a shared_ptr because std::function needs a copyable closure and the list owns its
    // bags through move-only pointers. The occupants are read now, not when the answer is
    // delivered.
    auto members = std::make_shared<byname::ChatItems>();
    if (transport_ && joined_.count(room))
        for (const auto& [nick, jid] : transport_->occupants(room)) {
            auto bag = QXProperty::create();
            bag->SetChar("name", nick);
            bag->SetChar("jid", jid);
            members->push_back(std::move(bag));
        }
    // Queued for the next `Pump` even when the list is empty, as for a room not entered, so the
    // layer gets its answer and never from inside the request.
    answers_.push_back([members] { byname::KZ_Chat_OnRequestGroupMembers(*members); });
}

void CKZChatSdkHandler::RequestRosters() {
    if (transport_ && connected_) transport_->requestRoster();
}

void CKZChatSdkHandler::FollowUser(const std::string& to) {
    if (transport_ && connected_) transport_->follow(to);
}

void CKZChatSdkHandler::UnFollowUser(const std::string& to) {
    if (transport_ && connected_) transport_->unfollow(to);
}

void CKZChatSdkHandler::AckFollow(const std::string& to, bool isAgree) {
    if (transport_ && connected_) transport_->answerFollow(to, isAgree);
}

// Shared by the room and direct history requests; `chatType` picks both the stored messages and
// the callback. A time that cannot be read, or no store, still gives an answer, with an empty
// page.
void CKZChatSdkHandler::historyPage(const std::string& peer, const std::string& chatType,
                                    const std::string& bg, const std::string& ed, int index,
                                    int count) {
    auto page = std::make_shared<byname::ChatRecords>();
    const std::optional<int64_t> from = secondsOf(bg), to = secondsOf(ed);
    if (!from || !to)
        script::chatLog().warn("chat: a history query between \"{}\" and \"{}\" names no time", bg,
                               ed);
    else if (store_)
        for (const auto& m : store_->Between(peer, chatType, *from, *to, index, count, nowSec()))
            page->push_back(recordOf(m, ownJid_));
    const bool room = chatType == "P2G";
    answers_.push_back([page, room] {
        if (room)
            byname::KZ_Chat_OnP2GHistoryMessage(*page);
        else
            byname::KZ_Chat_OnP2PHistoryMessage(*page);
    });
}

void CKZChatSdkHandler::GetP2GMessageHistory(const std::string& bg, const std::string& ed,
                                             const std::string& room, int index, int count) {
    historyPage(room, "P2G", bg, ed, index, count);
}

void CKZChatSdkHandler::GetPersonalHistory(const std::string& peer, const std::string& bg,
                                           const std::string& ed, int index, int count) {
    historyPage(peer, "P2P", bg, ed, index, count);
}

void CKZChatSdkHandler::RequestLocalHistory(const std::string& jid, const std::string& chatType,
                                            int64_t lastMsgId, int count) {
    // The page is read from the store now and only its delivery waits, so messages arriving before
    // the next `Pump` are not in it.
    auto page =
        std::make_shared<byname::ChatRecords>(GetLocalHistory(jid, chatType, lastMsgId, count));
    answers_.push_back([page] { byname::KZ_Chat_OnLocalHistoryMessage(*page); });
}

// Levels 0 to 3 are info, warn, err and critical, so 2 hides the chat log's info and warn lines.
// Only the chat log changes; a refused level is reported in the general log.
bool CKZChatSdkHandler::SetDebugLogLevel(int level) {
    static constexpr spdlog::level::level_enum kLevels[] = {
        spdlog::level::info, spdlog::level::warn, spdlog::level::err, spdlog::level::critical};
    if (level < 0 || level >= static_cast<int>(std::size(kLevels))) {
        script::log().warn("chat: log level {} is none of 0 to 3; kept", level);
        return false;
    }
    script::chatLog().set_level(kLevels[level]);
    return true;
}

std::unique_ptr<CChatMessage> CKZChatSdkHandler::receivedRecord(const ChatTransportEvent& e) {
    const bool room = e.kind == ChatTransportEvent::Kind::RoomMessage;
    // The fields are id, peer, chat type, sender, addressee, body and time. For a room message the
    // room is both peer and addressee; for a direct one the peer is the sender and the addressee
    // is the own address.
    StoredChatMessage m{0,        room ? e.room : e.sender, room ? "P2G" : "P2P",
                        e.sender, room ? e.room : ownJid_,  e.body,
                        nowSec()};
    // History was stored when it was heard live.
    if (store_ && !e.sender.empty() && !e.delayed) store_->AddMessage(m, m.timeSec);
    auto record = recordOf(m, ownJid_);
    if (e.delayed) record->GetSubParam()->SetInt("is_history", 1);
    if (!e.id.empty()) record->GetSubParam()->SetChar("msg_id", e.id);
    return record;
}

// One frame of delivery, in a fixed order: queued answers, echoes of own messages, then transport
// events in the order they came. Without a transport nothing is delivered, not even the answers.
void CKZChatSdkHandler::Pump() {
    if (!transport_) return;
    transport_->poll(events_);
    if (!answers_.empty()) {
        // The callbacks may call back into this handler and queue more, so each queue is swapped
        // into a local first. What they add waits for the next frame instead of changing the
        // vector under the loop.
        std::vector<std::function<void()>> answers;
        answers.swap(answers_);
        for (auto& answer : answers) answer();
    }
    if (events_.empty() && echoes_.empty()) return;
    std::vector<ChatTransportEvent> events;
    events.swap(events_);
    std::vector<std::unique_ptr<CChatMessage>> echoes;
    echoes.swap(echoes_);
    for (auto& echo : echoes) byname::KZ_Chat_OnMessageReceived(echo);
    for (const ChatTransportEvent& e : events) {
        switch (e.kind) {
            case ChatTransportEvent::Kind::LoggedIn:
                // Set before the callback, so that the layer can enter rooms from inside it;
                // `JoinRoom` does nothing while `connected_` is false.
                connected_ = true;
                loggingIn_ = false;
                byname::KZ_Chat_OnLoginResult(true, std::string());
                flushPending("");  // the rooms' waiting messages went as they were entered
                break;
            case ChatTransportEvent::Kind::LoginFailed:
                connected_ = loggingIn_ = false;
                joined_.clear();
                byname::KZ_Chat_OnLoginResult(false, e.error);
                break;
            case ChatTransportEvent::Kind::Disconnected:
                connected_ = loggingIn_ = false;
                // Left in the set, the rooms would look entered after the next login and
                // `JoinRoom` would skip them. Nothing here reconnects; a new `Login` has to come
                // from outside.
                joined_.clear();
                byname::KZ_Chat_OnDisconnect();
                break;
            case ChatTransportEvent::Kind::RoomRefused:
                // With the room out of the set, further messages to it are queued and a later
                // `JoinRoom` asks the service again.
                joined_.erase(e.room);
                script::chatLog().info("chat: the service keeps this player out of {} ({})", e.room,
                                       e.error);
                break;
            case ChatTransportEvent::Kind::SendFailed:
                script::chatLog().info("chat: the service bounced a message to {} ({})", e.room,
                                       e.error);
                byname::KZ_Chat_OnSendFailed(e.room, e.id);
                break;
            case ChatTransportEvent::Kind::Roster: {
                byname::ChatItems roster;
                for (const auto& [jid, name] : e.items) {
                    const int64_t uid = userIdOf(jid);
                    // Contacts whose address carries no game user id are left out of the list.
                    if (uid == 0) continue;
                    auto bag = QXProperty::create();
                    bag->SetInt64("uid", uid);
                    bag->SetChar("uname", name);
                    roster.push_back(std::move(bag));
                }
                byname::KZ_Chat_OnRequestRosters(roster);
                break;
            }
            case ChatTransportEvent::Kind::FollowAsked:
                // Without a value from the callback the request is declined. The answer goes
                // through `AckFollow`, so it is dropped if the callback ended the connection.
                AckFollow(e.sender, byname::KZ_Chat_OnAccessFollow(e.sender).value_or(false));
                break;
            case ChatTransportEvent::Kind::FollowAccepted:
            case ChatTransportEvent::Kind::FollowRefused:
                byname::KZ_Chat_OnFollowResult(e.sender,
                                               e.kind == ChatTransportEvent::Kind::FollowAccepted);
                break;
            case ChatTransportEvent::Kind::Unfollowed:
                byname::KZ_Chat_OnUnFollowNotify(e.sender);
                break;
            case ChatTransportEvent::Kind::RoomMessage:
                if (!joined_.count(e.room)) break;  // only rooms entered speak
                [[fallthrough]];
            case ChatTransportEvent::Kind::DirectMessage: {
                auto record = receivedRecord(e);
                byname::KZ_Chat_OnMessageReceived(record);
                break;
            }
        }
    }
}

void CKZChatSdkHandler::reset() {
    // `LoginOut` comes first, while the old transport is still there to be disconnected. It keeps
    // the waiting messages and answers on purpose, so a full reset has to clear those itself.
    LoginOut();
    pending_.clear();
    answers_.clear();
    script::chatLog().set_level(spdlog::level::info);
    store_.reset();
    ownJid_.clear();
    nick_.clear();
    idPrefix_ = randomPrefix();
    transport_ = MakeXmppTransport();
}

}  // namespace qorex
