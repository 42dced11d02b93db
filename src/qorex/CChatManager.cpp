// The chat store: channels and their cached messages, the settings bag, and the device records
// it keeps through the chat service handler.
#include "qorex/CChatManager.h"

#include "qorex/CKZChatSdkHandler.h"
#include "qorex/CoreReset.h"

#include <algorithm>

namespace qorex {

// Keeps chat channels in a map by address, each with a queue of messages sorted by local id and
// cut to a fixed size. Messages enter through InsertMsgObj, and the queries hand out plain
// pointers that hold only until trimming, clearing or channel removal frees the message.
// Private-chat records go out in two steps: a channel is marked, then SyncP2PUserInfo writes the
// marked ones through the service handler under the own address in the settings bag, so
// SetBaseInfo has to come first. Translation results and bubble frames wait here until they are
// fetched.
CChatChannel::CChatChannel(int index, std::string jid, int type, int maxMessages)
    : index_(index),
      jid_(std::move(jid)),
      type_(type),
      max_(static_cast<size_t>(maxMessages > 0 ? maxMessages : 1)) {
    info_.SetChar("jid", jid_);
    info_.SetInt64("chgTime", -1);
    info_.SetInt("type", type);
}

bool CChatChannel::InsertMsgObj(std::unique_ptr<CChatMessage>& message, bool, bool,
                                bool countAsNew) {
    if (!message) return false;
    const int id = message->GetSubParam()->GetInt("local_id");
    // Local ids grow with arrival, so a message goes in at the end unless it is older.
    auto at = messages_.end();
    // The walk starts at the newest message and ends at the first smaller id. With 3, 5 and 9
    // held, id 7 steps over 9, stops at 5 and goes in between. Because the queue is sorted, an
    // equal id is met before a smaller one, so this walk is also the whole duplicate check.
    while (at != messages_.begin()) {
        const int before = (*std::prev(at))->GetSubParam()->GetInt("local_id");
        if (before == id) return false;
        if (before < id) break;
        --at;
    }
    messages_.insert(at, std::move(message));
    while (messages_.size() > max_) messages_.pop_front();
    if (countAsNew) ++newMessages_;
    return true;
}

CDataList CChatChannel::GetMsgListByTimeStamp(int localId, int count, int direction) const {
    CDataList out;
    if (count <= 0) return out;
    if (direction == CHAT_NEED_NEW_MESSAGE) {
        for (const auto& m : messages_) {
            if (m->GetSubParam()->GetInt("local_id") > localId) out.push_back(m.get());
            if (static_cast<int>(out.size()) == count) break;
        }
        return out;
    }
    // History is collected from the newest end so that the ids nearest below localId are taken,
    // then turned round. With ids 1 to 9, localId 8 and count 3, the walk picks 7, 6, 5 and the
    // caller gets 5, 6, 7.
    for (auto it = messages_.rbegin(); it != messages_.rend(); ++it) {
        if ((*it)->GetSubParam()->GetInt("local_id") < localId) out.push_back(it->get());
        if (static_cast<int>(out.size()) == count) break;
    }
    std::reverse(out.begin(), out.end());
    return out;
}

CDataList CChatChannel::GetTailMessageFromCache(int count) const {
    CDataList out;
    // A negative count becomes 0 before the cast, since as a size_t it would turn into a huge
    // number. With 10 messages and count 3 the loop covers indexes 7 to 9.
    const size_t n = std::min(messages_.size(), static_cast<size_t>(std::max(count, 0)));
    for (size_t i = messages_.size() - n; i < messages_.size(); ++i)
        out.push_back(messages_[i].get());
    return out;
}

CChatMessage* CChatChannel::GetLatestMessage() const {
    return messages_.empty() ? nullptr : messages_.back().get();
}

int CChatChannel::GetLatestLocalID() const {
    return messages_.empty() ? 0 : messages_.back()->GetSubParam()->GetInt("local_id");
}

CChatMessage* CChatChannel::GetMessageByID(int localId) const {
    for (const auto& m : messages_)
        if (m->GetSubParam()->GetInt("local_id") == localId) return m.get();
    return nullptr;
}

CChatManager* CChatManager::GetInstance() {
    static CChatManager instance;
    return &instance;
}

void CChatManager::SetBaseInfo(const std::string& host, int port, const std::string& jid,
                               const std::string& token, const std::string& nick) {
    property_.SetChar("Host", host);
    property_.SetInt("Port", port);
    property_.SetChar("JID", jid);
    property_.SetChar("Token", token);
    property_.SetChar("Nick", nick);
}

CChatChannel* CChatManager::GetChatChannel(std::string_view jid) const {
    const auto it = channels_.find(std::string(jid));
    return it == channels_.end() ? nullptr : it->second.get();
}

// Refusing an address already in use keeps pointers to its channel valid; filling the slot again
// would destroy that channel.
CChatChannel* CChatManager::AllocChatChannel(int index, std::string_view jid, int type,
                                             int maxMessages) {
    if (jid.empty() || GetChatChannel(jid)) return nullptr;
    auto& slot = channels_[std::string(jid)];
    slot = std::make_unique<CChatChannel>(index, std::string(jid), type, maxMessages);
    return slot.get();
}

// The mark goes with the channel, so a channel made later under the same address does not start
// out marked.
void CChatManager::DeleteChatChannel(std::string_view jid) {
    channels_.erase(std::string(jid));
    syncMarks_.erase(std::string(jid));
}

// The mask is tested bit by bit: 5 covers public channels (1) and chat rooms (4) but not private
// ones (2).
void CChatManager::ClearChatChannelInfo(int typeMask) {
    for (auto& [jid, channel] : channels_)
        if (channel->GetType() & typeMask) channel->ClearMessages();
}

// The addresses are copied first, so channels_ is not being walked while JoinRoom runs. Sorting
// gives a fixed join order, which the unordered map does not.
void CChatManager::InitJoinedChatGrp(int typeMask) {
    CKZChatSdkHandler* handler = CKZChatSdkHandler::GetInstance();
    std::vector<std::string> rooms;
    for (const auto& [jid, channel] : channels_)
        if (channel->GetType() & typeMask) rooms.push_back(jid);
    std::sort(rooms.begin(), rooms.end());
    for (const std::string& room : rooms) handler->JoinRoom(room);
}

// The total stops at 0: with 3 new messages, a delta of -5 leaves 0, not -2.
void CChatManager::ChgAllCustormChannelNewMessageNum(int delta) {
    privateNew_ = std::max(0, privateNew_ + delta);
}

std::vector<CChatChannel*> CChatManager::GetOrderedPrivateChannelList() const {
    std::vector<CChatChannel*> out;
    for (const auto& [jid, channel] : channels_)
        if (channel->GetType() == CHANNEL_TYPE_PRIVATE) out.push_back(channel.get());
    // A channel whose "chgTime" is still -1 sorts behind those with a real time. The address
    // decides ties because the map's own order may differ from run to run.
    std::sort(out.begin(), out.end(), [](const CChatChannel* a, const CChatChannel* b) {
        const int64_t ta = a->GetChannelInfo()->GetInt64("chgTime");
        const int64_t tb = b->GetChannelInfo()->GetInt64("chgTime");
        return ta != tb ? ta > tb : a->GetChannelID() < b->GetChannelID();
    });
    return out;
}

std::vector<std::unique_ptr<QXProperty>> CChatManager::LoadAllLocalChatPrivateInfo(
    std::string_view ownJid) const {
    return CKZChatSdkHandler::GetInstance()->LoadPrivateInfo(std::string(ownJid));
}

void CChatManager::SetP2PUserInfoSyncFlag(std::string_view channelId) {
    if (GetChatChannel(channelId)) syncMarks_.insert(std::string(channelId));
}

bool CChatManager::IsP2PUserInfoMarked(std::string_view channelId) const {
    return syncMarks_.count(std::string(channelId)) != 0;
}

void CChatManager::SyncP2PUserInfo() {
    CKZChatSdkHandler* handler = CKZChatSdkHandler::GetInstance();
    const std::string& own = property_.GetChar("JID");
    // The channel's info is read now, not when it was marked, so changes made in between are saved
    // too and several marks cost one write.
    for (const std::string& jid : syncMarks_)
        if (const CChatChannel* c = GetChatChannel(jid))
            handler->SavePrivateInfo(own, *c->GetChannelInfo());
    syncMarks_.clear();
}

void CChatManager::DeleteDBChannelInfo(std::string_view jid) {
    CKZChatSdkHandler::GetInstance()->DeletePrivateInfo(property_.GetChar("JID"), std::string(jid));
}

std::vector<std::unique_ptr<QXProperty>> CChatManager::LoadAllLocalBlockUsers() const {
    std::vector<std::unique_ptr<QXProperty>> out;
    for (const std::string& entry : CKZChatSdkHandler::GetInstance()->LoadBlockedEntries()) {
        auto bag = QXProperty::create();
        bag->SetChar("str", entry);
        out.push_back(std::move(bag));
    }
    return out;
}

// On an empty queue `out` keeps what it held, so callers must look at the return value.
bool CChatManager::PopTranslationResult(TranslationResult& out) {
    if (results_.empty()) return false;
    out = std::move(results_.front());
    results_.pop_front();
    return true;
}

// Takes the frame added last and gives up the store's hold on it; null tells the caller to build a
// frame itself.
engine::WidgetPtr CChatManager::GetBubbleCache(int kind) {
    const auto it = bubbles_.find(kind);
    if (it == bubbles_.end() || it->second.empty()) return nullptr;
    engine::WidgetPtr frame = std::move(it->second.back());
    it->second.pop_back();
    return frame;
}

void CChatManager::AddBubbleCache(int kind, engine::WidgetPtr frame) {
    if (!frame) return;
    auto& kept = bubbles_[kind];
    if (kept.size() < kBubbleCachePerKind) kept.push_back(std::move(frame));
}

size_t CChatManager::BubbleCacheCount(int kind) const {
    const auto it = bubbles_.find(kind);
    return it == bubbles_.end() ? 0 : it->second.size();
}

// Leaves the login values, the local id counter and the system rooms alone, so ids go on growing
// across logins. Pointers to channels and messages are invalid afterwards.
void CChatManager::Reset() {
    channels_.clear();
    bubbles_.clear();
    syncMarks_.clear();
    results_.clear();
    privateNew_ = 0;
    property_.SetInt("DrityFlag", 0);
}

// Clearing the bag also drops the login values and status that Reset keeps, and local ids start
// from 1 again.
void CChatManager::reset() {
    Reset();
    property_.Clear();
    lastLocalId_ = 0;
    systemRooms_.clear();
    initFin_ = false;
}

namespace {
// The callback captures nothing and fetches the instance when it runs, so it does not depend on
// the order in which static objects are built.
CoreResetRegistrar resetRegistrar([] { CChatManager::GetInstance()->reset(); });
}

}  // namespace qorex
