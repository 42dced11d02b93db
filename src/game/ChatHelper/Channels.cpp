// The chat helper's channel model: channels found, allocated and bound to the tabs, the
// blacklist, the private-chat registry, the mute test, tab counts, dirty flags and the resets.
#include "game/ChatHelper/ChatHelper.h"
#include "game/ChatWindowManager.h"
#include "game/Norvath/KZChat/KZChat.h"
#include "game/Util/Util.h"
#include "game/names/Chat_Main_Names.h"
#include "game/names/Chat_Window_Names.h"
#include "qorex/CAccountData.h"
#include "qorex/CChatManager.h"
#include "qorex/Cjson.h"
#include "script/Log.h"
#include "script/Registry.h"

namespace {

// Keeps the chat's channels, blacklist and private-chat registry, with the native chat manager as
// the store behind them. A public tab is tied to its channel only by the address in its window
// info, so tab functions read that address first and then ask the store. Private chats go through
// registration, which finds or allocates a channel and then syncs its properties. The blacklist is
// held as JSON texts next to a list of their parsed addresses, and both must keep the same order.
// Logout drops everything including the tab bindings, while a reconnect keeps the tabs.
constexpr int kChannelSize = 100;

// Callers here use the result without a null test, so the manager has to exist before they run.
qorex::CChatManager* store() {
    return qorex::CChatManager::GetInstance();
}

// Relies on the public tags being consecutive: whatever lies between the two ends counts as
// public.
bool publicTag(int tag) {
    return tag >= CHANNEL_TAG_WORLD && tag <= CHANNEL_TAG_PARLIAMENT;
}

}  // namespace

qorex::CChatChannel* Chat_Helper_GetChatChannel(std::string_view jid) {
    return jid.empty() ? nullptr : store()->GetChatChannel(jid);
}

std::pair<bool, qorex::CChatChannel*> Chat_Helper_AllocChatChannel(int tag, std::string_view jid,
                                                                   int type, int maxMessages) {
    // A channel already stored under the address is returned as it is; the tag, type and message
    // limit passed in are then ignored. The first value is false both here and on a failed
    // allocation, so callers test the pointer to learn of failure.
    if (qorex::CChatChannel* found = store()->GetChannelByChannelID(jid)) return {false, found};
    qorex::CChatChannel* made = store()->AllocChatChannel(tag, jid, type, maxMessages);
    if (!made) {
        script::log().info("Alloc Chat Channel failed! room_id {}", jid);
        return {false, nullptr};
    }
    return {true, made};
}

void Chat_Helper_DeleteChatChannel(std::string_view jid) {
    if (!jid.empty()) store()->DeleteChatChannel(jid);
}

void Chat_Helper_BindPublicChatChannel(int tag, std::string_view jid) {
    ChatWindowInfo* info = ChatWindowManager_GetChatWindowInfo(tag);
    // Binding the same address again must stop here, or the unbind below would delete the channel
    // with its messages.
    if (!info || info->jid == jid) return;
    if (!info->jid.empty()) Chat_Helper_UnBindPublicChatchannel(tag);
    // An empty address therefore acts as a plain unbind.
    if (jid.empty()) return;
    // The address is stored only once a channel exists. After a failed allocation the tab stays
    // unbound, and a later bind to the same address tries again.
    if (Chat_Helper_AllocChatChannel(tag, jid, qorex::CHANNEL_TYPE_PUBLIC, kChannelSize).second)
        info->jid = jid;
}

void Chat_Helper_UnBindPublicChatchannel(int tag) {
    ChatWindowInfo* info = ChatWindowManager_GetChatWindowInfo(tag);
    if (!info || info->jid.empty()) return;
    // The address is still needed for the delete, so it is cleared afterwards.
    store()->DeleteChatChannel(info->jid);
    info->jid.clear();
    if (engine::Node* node = ChatWindowManager_GetChatWindowUINode(info))
        byname::Chat_Window_ClearListView(node);
}

namespace {

// The address of each blacklist entry, parsed once: a received message is checked against the
// list without reading any entry's JSON again. Entries change only here, and a cleared list
// (logout) is noticed by its size.
std::vector<std::string>& channelsBlockedJids() {
    // Allocated once and never freed, so the returned reference stays valid for the life of the
    // process.
    static auto* jids = new std::vector<std::string>();
    const std::vector<std::string>& list = g_blacklist();
    // Only the sizes are compared, so code that adds or removes an entry must change both lists
    // together, as the two functions below do.
    if (jids->size() != list.size()) {
        jids->clear();
        for (const std::string& e : list) {
            const auto entry = qorex::Cjson::Create(e);
            // An entry that does not parse still takes a place, as an empty text, so that index i
            // means the same entry in both lists.
            jids->push_back(entry ? entry->GetValueStr("jid") : std::string());
        }
    }
    return *jids;
}

}  // namespace

// Positions count from 1, so a match at index 2 gives (true, 3), and 0 goes with "not found".
std::pair<bool, int> Chat_Helper_FindJidInBlacklist(std::string_view jid) {
    const std::vector<std::string>& jids = channelsBlockedJids();
    for (size_t i = 0; i < jids.size(); ++i)
        if (jids[i] == jid) return {true, static_cast<int>(i) + 1};
    return {false, 0};
}

bool Chat_Helper_AddBlockUser(const std::string& entry, std::string_view jid) {
    if (jid.empty() || Chat_Helper_FindJidInBlacklist(jid).first) return false;
    // Taken before the entry is added. Afterwards the sizes would differ, the list would be
    // rebuilt with the new entry in it, and the push below would add its address twice.
    std::vector<std::string>& jids = channelsBlockedJids();
    const auto parsed = qorex::Cjson::Create(entry);
    g_blacklist().push_back(entry);
    // The address kept for matching is the one inside the entry; the parameter serves only for the
    // duplicate test, so the two should agree.
    jids.push_back(parsed ? parsed->GetValueStr("jid") : std::string());
    return true;
}

std::optional<std::string> Chat_Helper_RemoveBlockUser(std::string_view jid) {
    const auto [found, position] = Chat_Helper_FindJidInBlacklist(jid);
    if (!found) return std::nullopt;
    std::vector<std::string>& jids = channelsBlockedJids();
    std::vector<std::string>& list = g_blacklist();
    // The JSON text is moved out before the erase, and handed back to the caller. Position 1 is
    // index 0.
    std::string entry = std::move(list[static_cast<size_t>(position - 1)]);
    list.erase(list.begin() + (position - 1));
    jids.erase(jids.begin() + (position - 1));
    return entry;
}

qorex::CChatChannel* Chat_Helper_RegistPrivateChatInfo(std::string_view jid, std::string_view nick,
                                                       int icon, std::optional<int64_t> chgTime) {
    qorex::CChatChannel* channel =
        Chat_Helper_AllocChatChannel(CHANNEL_TAG_CUSTOM, jid, qorex::CHANNEL_TYPE_PRIVATE,
                                     kChannelSize)
            .second;
    if (!channel) {
        script::log().info("Create Private Chat Channel failed, jid: {}", jid);
        return nullptr;
    }
    int64_t when = chgTime.value_or(-1);
    if (!chgTime) {
        // Without a given time, one already stored is kept, so registering a known chat again does
        // not move its change time. A stored -1 counts as none and gives the current server time.
        const int64_t stored = channel->GetChannelInfo()->GetInt64("chgTime");
        when = stored != -1 ? stored : GetCurrServerTime();
    }
    // With an empty nick the sync logs and writes nothing, yet the channel is still returned.
    Chat_Helper_SyncPrivateChannelInfo(channel, jid, nick, icon, when);
    return channel;
}

void Chat_Helper_SyncPrivateChannelInfo(qorex::CChatChannel* channel, std::string_view jid,
                                        std::string_view nick, int icon, int64_t chgTime) {
    if (!channel || jid.empty() || nick.empty()) {
        script::log().info("Invalid SyncPrivateChannelInfo");
        return;
    }
    bool changed = Chat_Helper_SyncCustomChannelStringInfo(channel, "jid", jid);
    // The call stands to the left of "|| changed" so that it runs every time; the other way round,
    // a first change would skip the remaining properties.
    changed = Chat_Helper_SyncCustomChannelStringInfo(channel, "nick", nick) || changed;
    changed = Chat_Helper_SyncCustomChannelIntInfo(channel, "icon", icon) || changed;
    changed = Chat_Helper_SyncCustomChannelIntInfo(channel, "chgTime", chgTime) || changed;
    // Marked only when a value really differed, so repeating the same registration causes no new
    // sync.
    if (changed) store()->SetP2PUserInfoSyncFlag(channel->GetChannelID());
}

bool Chat_Helper_SyncCustomChannelStringInfo(qorex::CChatChannel* channel, std::string_view key,
                                             std::string_view value) {
    if (!channel || key.empty()) return false;
    qorex::QXProperty* info = channel->GetChannelInfo();
    if (info->GetChar(key) == value) return false;
    info->SetChar(key, value);
    return true;
}

bool Chat_Helper_SyncCustomChannelIntInfo(qorex::CChatChannel* channel, std::string_view key,
                                          int64_t value) {
    if (!channel || key.empty()) return false;
    qorex::QXProperty* info = channel->GetChannelInfo();
    // Has is asked first so that a missing key gets written even if the getter's answer for it
    // happens to equal the value.
    if (info->Has(key) && info->GetInt64(key) == value) return false;
    info->SetInt64(key, value);
    return true;
}

ChatSenderInfo Chat_Helper_GetSenderInfo(const qorex::CChatMessage* message) {
    ChatSenderInfo out;
    if (!message) return out;
    const qorex::QXProperty* bag = message->GetSubParam();
    out.name = Chat_Helper_GetChatMessageSenderName(message);
    out.jid = bag->GetChar("sender_chataccount");
    out.icon = bag->GetInt("sender_icon");
    out.recvTime = bag->GetChar("recv_time");
    // Only the sender's address decides success; an empty name or time does not.
    out.ok = !out.jid.empty();
    return out;
}

std::pair<bool, int64_t> Chat_Helper_GetAccountMuteStatus() {
    const int64_t end = qorex::CAccountData::GetInstance()->GetInt64Param("MuteExpiredMs");
    // The end itself is no longer muted: with an end of 5000, 4999 is muted and 5000 is not.
    if (GetCurrServerTime() < end) return {true, end};
    return {false, 0};
}

int Chat_Helper_GetTabNewMessage(int tag) {
    // The private tab has no single address, so its count comes from the store over all custom
    // channels.
    if (tag == CHANNEL_TAG_CUSTOM) return store()->GetAllCustormChannelNewMessageNum();
    const ChatWindowInfo* info = ChatWindowManager_GetChatWindowInfo(tag);
    if (!info || info->jid.empty()) return 0;
    const qorex::CChatChannel* channel = store()->GetChatChannel(info->jid);
    return channel ? channel->GetNewMsgNum() : 0;
}

void Chat_Helper_ResetTabNewMessage(int tag) {
    // The private tab is left alone here: its number is a total over many channels.
    if (tag == CHANNEL_TAG_CUSTOM) return;
    const ChatWindowInfo* info = ChatWindowManager_GetChatWindowInfo(tag);
    if (!info || info->jid.empty()) return;
    if (qorex::CChatChannel* channel = store()->GetChatChannel(info->jid))
        channel->ResetNewMsgNum();
}

void Chat_Helper_SetDirtyFlag(int channelTag) {
    if (!publicTag(channelTag)) return;
    // Adds this channel's bit and keeps the others: tag 3 gives 1 << 2 = 4, so a flag of 1 becomes
    // 5. The range test above keeps the shift to public tags.
    store()->SetDrityFlag(store()->GetDrityFlag() | (1 << (channelTag - 1)));
}

int Chat_Helper_GetDirtyFlag() {
    return store()->GetDrityFlag();
}

void Chat_Helper_ResetDirtyFlag() {
    store()->SetDrityFlag(0);
}

void Chat_Helper_DoLogOut() {
    KZ_Chat_DoLoginOut();
    // The reset comes before the status and flags, so the values set below are the ones that
    // stand.
    store()->Reset();
    store()->SetStatus(qorex::CHAT_MANAGER_LOGOUT);
    store()->SetInitFin(false);
    store()->GetProperty()->SetInt("RecvChatNtfFlag", 0);
    // Rebuilding the window registry belongs with the store reset: the old tab addresses would
    // otherwise name channels that are gone.
    ChatWindowManager_Destroy();
    ChatWindowManager_Init();
}

void Chat_Helper_ResetDataForReconnectChatServer() {
    ChatWindowManager_ClearUIWindowInfo();
    // The private type is not in the mask, so private chats are not asked to be cleared.
    store()->ClearChatChannelInfo(qorex::CHANNEL_TYPE_PUBLIC | qorex::CHANNEL_TYPE_CHATROOM);
    byname::Chat_Main_ClearEveryFrameWork();
}

void Chat_Helper_ReconnectWhileGSDisConnect() {
    // Unlike the full logout, this neither resets the store nor rebuilds the window registry, so
    // the tabs still hold their addresses for the next login.
    KZ_Chat_DoLoginOut();
    Chat_Helper_ResetDataForReconnectChatServer();
    store()->SetStatus(qorex::CHAT_MANAGER_LOGOUT);
    // A chat token of the session that ended is not used: the next login brings its own.
    store()->GetProperty()->SetInt("RecvChatNtfFlag", 0);
}
