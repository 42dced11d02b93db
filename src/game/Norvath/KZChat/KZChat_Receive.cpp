// The receive path of `Norvath/KZChat`: every message the handler delivers is decoded, dropped
// when its (authenticated) sender is blocked, stored in its room or private channel (made on a
// conversation's first message) and handed to the routing of the chat page.
#include "game/ChatHelper/ChatHelper.h"
#include "game/Enum/const.h"
#include "game/Norvath/KZChat/KZChat.h"
#include "game/Util/Util.h"
#include "game/names/Chat_Main_Names.h"
#include "game/names/Chat_Window_Names.h"
#include "qorex/CChatManager.h"
#include "qorex/CKZChatSdkHandler.h"
#include "script/Log.h"

namespace {

constexpr int kPrivateChannelSize = 100;

qorex::CChatManager* store() {
    return qorex::CChatManager::GetInstance();
}

// Stores the message; `kept` points at it afterwards, in the channel or still in `message`.
bool insert(qorex::CChatChannel* channel, std::unique_ptr<qorex::CChatMessage>& message,
            bool isPrivate, bool countAsNew, qorex::CChatMessage** kept) {
    qorex::CChatMessage* raw = message.get();
    const bool added = channel->InsertMsgObj(message, true, isPrivate, countAsNew);
    if (kept) *kept = raw;
    return added;
}

// Whether the room's channel holds the message with that id (a room keeps at most 100).
bool KZChat_ChannelHolds(const std::string& room, const std::string& id) {
    const qorex::CChatChannel* channel = store()->GetChannelByChannelID(room);
    if (!channel || id.empty()) return false;
    for (const qorex::CChatMessage* m :
         channel->GetTailMessageFromCache(channel->GetMessageCount()))
        if (m->GetSubParam()->GetChar("msg_id") == id) return true;
    return false;
}

}  // namespace

qorex::CChatChannel* KZ_Chat_OnReceivedP2GMessage(std::unique_ptr<qorex::CChatMessage>& message,
                                                  qorex::CChatMessage** kept) {
    qorex::CChatChannel* channel =
        store()->GetChannelByChannelID(message->GetSubParam()->GetChar("jid"));
    if (!channel) return nullptr;
    // History handed on at entry is shown, but is not new.
    const bool history = message->GetSubParam()->GetInt("is_history") == 1;
    insert(channel, message, false, !history, kept);
    return channel;
}

qorex::CChatChannel* KZ_Chat_OnReceivedP2PMessage(std::unique_ptr<qorex::CChatMessage>& message,
                                                  const std::string& peer,
                                                  qorex::CChatMessage** kept) {
    qorex::QXProperty* bag = message->GetSubParam();
    const std::string address = peer.empty() ? bag->GetChar("jid") : peer;
    const bool fromOther = !Chat_Helper_IsMyChatMessage(message.get());
    qorex::CChatChannel* channel = store()->GetChannelByChannelID(address);
    if (!channel) {
        // Indexed as every private chat, so routing, translation and counts find it.
        channel = Chat_Helper_AllocChatChannel(CHANNEL_TAG_CUSTOM, address,
                                               qorex::CHANNEL_TYPE_PRIVATE, kPrivateChannelSize)
                      .second;
        if (channel) {
            // A new conversation is stamped at once, in the one unit of change times.
            Chat_Helper_SyncCustomChannelIntInfo(channel, "chgTime", GetCurrServerTime());
            if (fromOther) {
                const ChatSenderInfo sender = Chat_Helper_GetSenderInfo(message.get());
                Chat_Helper_SyncCustomChannelStringInfo(channel, "jid", sender.jid);
                Chat_Helper_SyncCustomChannelStringInfo(channel, "nick",
                                                        bag->GetChar("sender_name"));
                Chat_Helper_SyncCustomChannelIntInfo(channel, "icon", sender.icon);
            }
            store()->SetP2PUserInfoSyncFlag(channel->GetChannelID());
        }
    } else if (fromOther) {
        Chat_Helper_SyncCustomChannelStringInfo(channel, "nick", bag->GetChar("sender_name"));
        Chat_Helper_SyncCustomChannelIntInfo(channel, "icon", bag->GetInt("sender_icon"));
        Chat_Helper_SyncCustomChannelIntInfo(channel, "chgTime", GetCurrServerTime());
        store()->SetP2PUserInfoSyncFlag(channel->GetChannelID());
    }
    if (!channel) {
        script::log().info("chat: no private channel for the message, dropped");
        return nullptr;
    }
    const bool added = insert(channel, message, true, fromOther, kept);
    if (added && channel->GetType() != qorex::CHANNEL_TYPE_PUBLIC && fromOther)
        store()->ChgAllCustormChannelNewMessageNum(1);
    return channel;
}

void KZ_Chat_OnMessageReceived(std::unique_ptr<qorex::CChatMessage>& message) {
    if (!message) return;
    if (!KZ_Chat_ParseMessage(*message)) {
        script::log().info("chat: a message that does not decode is dropped");
        return;
    }
    const qorex::QXProperty* bag = message->GetSubParam();
    if (Chat_Helper_FindJidInBlacklist(bag->GetChar("sender_chataccount")).first) return;
    const std::string chatType = bag->GetChar("chat_type");
    if (bag->GetChar("content_type") != "TXT" || (chatType != "P2G" && chatType != "P2P")) {
        script::log().info("chat: a message of a kind not shown is dropped");
        return;
    }
    if (bag->GetInt("is_history") == 1 && chatType == "P2G" &&
        KZChat_ChannelHolds(bag->GetChar("jid"), bag->GetChar("msg_id")))
        return;  // history the channel shows already
    // The message may leave `message` for its channel; it stays alive while routed.
    std::unique_ptr<qorex::CChatMessage> holder = std::move(message);
    qorex::CChatMessage* kept = nullptr;
    qorex::CChatChannel* channel = nullptr;
    if (chatType == "P2G") {
        channel = KZ_Chat_OnReceivedP2GMessage(holder, &kept);
    } else {
        const std::string peer = Chat_Helper_IsMyChatMessage(holder.get())
                                     ? holder->GetSubParam()->GetChar("to_jid")
                                     : std::string();
        channel = KZ_Chat_OnReceivedP2PMessage(holder, peer, &kept);
    }
    if (!channel) {
        script::log().info("chat: no channel holds the message, dropped");
        return;
    }
    // History is in its channel for the windows; it lights no mark and no strip.
    if (kept && kept->GetSubParam()->GetInt("is_history") == 1) return;
    byname::Chat_Main_RecvMessage(channel, kept);
}

void KZ_Chat_OnSendFailed(const std::string& jid, const std::string& id) {
    qorex::CChatChannel* channel = store()->GetChannelByChannelID(jid);
    if (!channel || id.empty()) return;
    for (qorex::CChatMessage* m : channel->GetTailMessageFromCache(channel->GetMessageCount())) {
        qorex::QXProperty* bag = m->GetSubParam();
        if (bag->GetChar("msg_id") != id) continue;
        bag->SetInt("send_failed", 1);
        byname::Chat_Window_RefreshMessage(jid, bag->GetInt("local_id"));
        return;
    }
}

bool KZ_Chat_ResendFailedMessage(const std::string& jid, int localId) {
    qorex::CChatChannel* channel = store()->GetChannelByChannelID(jid);
    qorex::CChatMessage* m = channel ? channel->GetMessageByID(localId) : nullptr;
    if (!m || m->GetSubParam()->GetInt("send_failed") != 1) return false;
    qorex::QXProperty* bag = m->GetSubParam();
    const std::string id = qorex::CKZChatSdkHandler::GetInstance()->Resend(
        jid, bag->GetChar("chat_type"), bag->GetChar("body"));
    if (id.empty()) return false;
    bag->SetChar("msg_id", id);
    bag->SetInt("send_failed", 0);
    byname::Chat_Window_RefreshMessage(jid, localId);
    return true;
}
