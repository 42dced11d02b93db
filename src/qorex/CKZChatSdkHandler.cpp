// The chat service handler: the login's life over the transport, the local store, and the
// delivery of what arrived to the layer's named callbacks, once a frame.
#include "qorex/CKZChatSdkHandler.h"

#include "qorex/ChatLocalStore.h"
#include "qorex/CoreReset.h"
#include "script/Clock.h"
#include "script/Log.h"
#include "script/Registry.h"

#include <nlohmann/json.hpp>

#include <ctime>

namespace qorex {
namespace {

int64_t nowSec() {
    return script::clock().nowMs() / 1000;
}

// "YYYY-MM-DD HH:MM:SS" of the device clock (UTC), the receive time a message shows.
std::string timeText(int64_t sec) {
    const std::time_t t = static_cast<std::time_t>(sec);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char out[32];
    std::strftime(out, sizeof out, "%Y-%m-%d %H:%M:%S", &tm);
    return out;
}

std::string localPart(const std::string& jid) {
    return jid.substr(0, jid.find('@'));
}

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
    bag->SetChar("jid", m.chatType == "P2G" ? m.peer : (m.sender == own ? m.toJid : m.sender));
    bag->SetChar("to_jid", m.toJid);
    bag->SetChar("recv_time", timeText(m.timeSec));
    bag->SetInt64("history_id", m.id);
    return record;
}

CoreResetRegistrar resetRegistrar([] { CKZChatSdkHandler::GetInstance()->reset(); });

}  // namespace

CKZChatSdkHandler* CKZChatSdkHandler::GetInstance() {
    static CKZChatSdkHandler instance;
    return &instance;
}

CKZChatSdkHandler::CKZChatSdkHandler() : transport_(MakeXmppTransport()) {}
CKZChatSdkHandler::~CKZChatSdkHandler() = default;

void CKZChatSdkHandler::SetTransport(std::unique_ptr<ChatTransport> transport) {
    if (transport_) transport_->disconnect();
    transport_ = std::move(transport);
    connected_ = loggingIn_ = false;
    joined_.clear();
}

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
}

void CKZChatSdkHandler::JoinRoom(const std::string& room) {
    if (!transport_ || !connected_ || room.empty() || !joined_.insert(room).second) return;
    // The own address's local part is unique in every room, unlike display nicks.
    transport_->joinRoom(room, localPart(ownJid_));
}

void CKZChatSdkHandler::CreateGroup(const std::string& room, const std::string&) {
    JoinRoom(room);  // rooms are made on first entry
}

void CKZChatSdkHandler::SendChatMessage(const QXProperty& record) {
    if (!transport_ || !connected_) {
        script::log().info("chat: not logged in, the message is not sent");
        return;
    }
    const std::string& to = record.GetChar("to_jid");
    const std::string& body = record.GetChar("body");
    if (to.empty()) return;
    if (record.GetChar("chat_type") == "P2P") {
        transport_->sendDirect(to, body);
        StoredChatMessage stored{0, to, "P2P", ownJid_, to, body, nowSec()};
        if (store_) store_->AddMessage(stored, stored.timeSec);
        echoes_.push_back(recordOf(stored, ownJid_));
    } else {
        transport_->sendRoom(to, body);
    }
}

void CKZChatSdkHandler::ping_server(const std::string& room) {
    if (transport_ && connected_ && !room.empty()) transport_->ping(room);
}

void CKZChatSdkHandler::SetWritePath(const std::string& folder) {
    store_ = ChatLocalStore::Open(folder);
}

void CKZChatSdkHandler::SetHistoryCleanup(int maxDays, int maxCount) {
    if (store_) store_->SetCleanup(maxDays, maxCount);
}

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

std::unique_ptr<CChatMessage> CKZChatSdkHandler::receivedRecord(const ChatTransportEvent& e) {
    const bool room = e.kind == ChatTransportEvent::Kind::RoomMessage;
    StoredChatMessage m{0,        room ? e.room : e.sender, room ? "P2G" : "P2P",
                        e.sender, room ? e.room : ownJid_,  e.body,
                        nowSec()};
    if (store_ && !e.sender.empty()) store_->AddMessage(m, m.timeSec);
    return recordOf(m, ownJid_);
}

void CKZChatSdkHandler::Pump() {
    if (!transport_) return;
    transport_->poll(events_);
    if (events_.empty() && echoes_.empty()) return;
    std::vector<ChatTransportEvent> events;
    events.swap(events_);
    std::vector<std::unique_ptr<CChatMessage>> echoes;
    echoes.swap(echoes_);
    for (auto& echo : echoes) byname::KZ_Chat_OnMessageReceived(echo);
    for (const ChatTransportEvent& e : events) {
        switch (e.kind) {
            case ChatTransportEvent::Kind::LoggedIn:
                connected_ = true;
                loggingIn_ = false;
                byname::KZ_Chat_OnLoginResult(true, std::string());
                break;
            case ChatTransportEvent::Kind::LoginFailed:
                connected_ = loggingIn_ = false;
                joined_.clear();
                byname::KZ_Chat_OnLoginResult(false, e.error);
                break;
            case ChatTransportEvent::Kind::Disconnected:
                connected_ = loggingIn_ = false;
                joined_.clear();
                byname::KZ_Chat_OnDisconnect();
                break;
            case ChatTransportEvent::Kind::RoomMessage:
            case ChatTransportEvent::Kind::DirectMessage: {
                auto record = receivedRecord(e);
                byname::KZ_Chat_OnMessageReceived(record);
                break;
            }
        }
    }
}

void CKZChatSdkHandler::reset() {
    LoginOut();
    store_.reset();
    ownJid_.clear();
    nick_.clear();
    transport_ = MakeXmppTransport();
}

}  // namespace qorex
