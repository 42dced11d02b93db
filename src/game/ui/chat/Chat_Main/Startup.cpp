// The chat's start-up in `ui/Chat_Main`: the chat-token notification (login values, the
// once-per-login set-up of the history folder, private chats, blacklist and translation
// switch, the rooms bound to their tabs, the connect request) and the red-envelope offer.
#include "game/ui/chat/Chat_Main/Startup.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/Enum/Cmd.h"
#include "game/GameRecord.h"
#include "game/Norvath/KZChat/KZChat.h"
#include "game/Util/Util.h"
#include "game/protobuf/MessageOps.h"
#include "game/ui/chat/Chat_Main/Chat_Main.h"
#include "qorex/CAccountData.h"
#include "qorex/CChatManager.h"
#include "qorex/CKZChatSdkHandler.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "qorex/LocalFiles.h"
#include "script/Log.h"
#include "script/Registry.h"

#include "CProto.pb.h"
#include "CProto1.pb.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace {

// Takes in two server notifications for the chat and prepares the chat store from them. A chat
// token passes through in a fixed order: login values first, then the set-up guarded by the
// store's InitFin flag, then the room bindings, and last the flag RecvChatNtfFlag. The set-up runs
// for the first token only, while login values and bindings are renewed by each token that parses.
// The kingdom room's address is kept here in a string that lives until the process ends;
// everything else goes to the chat store, the SDK handler or the game record.
std::string& publicChannelJid() {
    static auto* jid = new std::string();
    return *jid;
}

qorex::CChatManager* store() {
    return qorex::CChatManager::GetInstance();
}

// The once-per-login set-up; waits for a later token while it cannot run.
void initOnce(const std::string& ownJid) {
    // Later tokens, for example after a reconnect, stop here, so private chats and the blacklist
    // are not loaded a second time.
    if (store()->InitFin()) return;
    qorex::CKZChatSdkHandler* handler = qorex::CKZChatSdkHandler::GetInstance();
    const std::string folder =
        Chat_Main_HistoryFolder(qorex::CAccountData::GetInstance()->GetPlayerUserID());
    std::error_code ec;
    // The error_code overload does not throw, and a folder that exists already is no error, so a
    // returning user passes as well as a new one.
    std::filesystem::create_directories(folder, ec);
    // The handler gets its folder before the private chats are loaded, because their messages are
    // read through this same handler.
    handler->SetWritePath(folder);
    handler->SetHistoryCleanup(1, 500);
    Chat_Main_InitLocalPrivateChatInfo(ownJid);
    Chat_Main_InitLocalBlacklist();
    const std::string autoTranslate = GetGameRecordConf("AutoTranslate");
    int on = 0;
    // Nothing stored counts as on. The "1" is saved at once, so the next login reads it back and
    // takes the other branch.
    if (autoTranslate.empty()) {
        SetGameRecordConf("AutoTranslate", "1");
        SaveGameRecord();
        on = 1;
    } else {
        // Read as a number; a text that is none ("1x", "on") switches it off.
        on = static_cast<int>(GetIntPartOfNumber(ToNumber(autoTranslate)));
    }
    store()->GetProperty()->SetInt("AutoTranslate", on);
    Chat_Helper_ResetDirtyFlag();
    // Set as the last step, so the flag stands only when everything above has run.
    store()->SetInitFin(true);
}

// An empty room address releases the tab, so a newer token without an alliance room removes the
// binding an earlier token made.
void bindOrUnbind(int tag, const std::string& room) {
    if (room.empty())
        Chat_Helper_UnBindPublicChatchannel(tag);
    else
        Chat_Helper_BindPublicChatChannel(tag, room);
}

}  // namespace

// Empties the kept address and defines the names before the two commands are registered, since the
// callbacks are registered by those names.
void Chat_Main_LoadStartup() {
    publicChannelJid().clear();
    auto& r = script::Registry::instance();
    r.define(byname::Chat_Main_GetPublicChannelJid, Chat_Main_GetPublicChannelJid);
    r.define(byname::Chat_Main_OnChatTokenNtf, Chat_Main_OnChatTokenNtf);
    r.define(byname::Chat_Main_OnSyncRedBagInfo, Chat_Main_OnSyncRedBagInfo);
    qorex::ClientSinkCallbackMgr* callbacks = qorex::ClientSinkCallbackMgr::GetInstance();
    callbacks->RegisterScriptFunc(CHAT_TOKEN_NTF, byname::Chat_Main_OnChatTokenNtf);
    callbacks->RegisterScriptFunc(SYNC_CURRENT_RED_BAG, byname::Chat_Main_OnSyncRedBagInfo);
}

// Returns a reference to the live string, not a snapshot: a caller that holds on to it sees the
// next token's address. Copy it to keep the old value.
const std::string& Chat_Main_GetPublicChannelJid() {
    return publicChannelJid();
}

// User 42 gets the writable path followed by "/42/", so accounts on one device keep separate
// histories. The closing slash is part of the result.
std::string Chat_Main_HistoryFolder(int64_t userId) {
    return qorex::GetWritablePath() + "/" + std::to_string(userId) + "/";
}

void Chat_Main_OnChatTokenNtf(const std::string& body) {
    protocol::ProChatToken token;
    // A body that does not parse leaves before anything is stored, so the values and bindings of
    // the previous token stay in force.
    if (!game::proto::Parse(token, body)) {
        script::log().warn("CHAT_TOKEN_NTF: not a chat token, ignored");
        return;
    }
    store()->SetBaseInfo(token.host(), token.port(), token.jid(), token.token(), token.nick());
    store()->GetProperty()->SetChar("platform_traslate_url", token.translateurl());
    initOnce(token.jid());
    publicChannelJid() = token.kingdomroomjid();
    // Unlike the two tabs below, the world tab is not unbound when the token names no kingdom
    // room.
    if (!token.kingdomroomjid().empty())
        Chat_Helper_BindPublicChatChannel(CHANNEL_TAG_WORLD, token.kingdomroomjid());
    bindOrUnbind(CHANNEL_TAG_CLUB, token.allianceroomjid());
    bindOrUnbind(CHANNEL_TAG_PARLIAMENT, token.faithfulroomjid());
    // Raised last, so whoever acts on it finds the login values and the rooms in place.
    store()->GetProperty()->SetInt("RecvChatNtfFlag", 1);
}

void Chat_Main_OnSyncRedBagInfo(const std::string& body) {
    protocol::SyncRedBag bag;
    if (!game::proto::Parse(bag, body)) {
        script::log().warn("SYNC_CURRENT_RED_BAG: not a red-envelope offer, ignored");
        return;
    }
    store()->GetProperty()->SetChar("CurBagImg", bag.icon());
    store()->GetProperty()->SetInt("CurBagDiamondCost", bag.price());
}

// Registers a channel for each stored private chat, then fills it with up to 50 of its latest
// messages. Messages that KZ_Chat_ParseMessage refuses are left out.
void Chat_Main_InitLocalPrivateChatInfo(const std::string& ownJid) {
    qorex::CKZChatSdkHandler* handler = qorex::CKZChatSdkHandler::GetInstance();
    for (const auto& record : store()->LoadAllLocalChatPrivateInfo(ownJid)) {
        qorex::CChatChannel* channel =
            Chat_Helper_RegistPrivateChatInfo(record->GetChar("jid"), record->GetChar("nick"),
                                              record->GetInt("icon"), record->GetInt64("chgTime"));
        // One record that cannot be registered is skipped; the remaining chats still load.
        if (!channel) continue;
        for (auto& message : handler->GetLastP2PChatMessage(ownJid, channel->GetChannelID(), 50)) {
            if (KZ_Chat_ParseMessage(*message)) channel->InsertMsgObj(message, true, false, false);
        }
    }
}

void Chat_Main_InitLocalBlacklist() {
    const std::optional<std::vector<std::string>> list = KZ_Chat_DoGetLocalBlockList();
    if (!list) return;
    for (const std::string& entry : *list) {
        // With exceptions switched off, broken text gives a discarded value, which is not an
        // object, so one bad entry does not stop the loop.
        const auto json = nlohmann::json::parse(entry, nullptr, false);
        // The order of the checks matters: the key is looked up only on an object that has it, and
        // read only as a string. An entry {"jid": 5} therefore gives an empty jid instead of a
        // type error.
        const std::string jid = json.is_object() && json.contains("jid") && json["jid"].is_string()
                                    ? json["jid"].get<std::string>()
                                    : "";
        // Refilled without duplicates, whatever the stored list holds.
        if (!Chat_Helper_AddBlockUser(entry, jid))
            script::log().info("blacklist: a stored entry is listed already");
    }
}
