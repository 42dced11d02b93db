// The native chat store: channels by chat address with their cached messages and new-message
// counts, the private-chat records and blocked users kept on the device (through the chat
// service handler's local store), the property bag of chat settings and the translation result
// queue. One instance for the process; `Reset` empties what one login filled.
#pragma once

#include "engine/Widget.h"
#include "qorex/CQXBaseData.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qorex {

// Channel types: distinct bits, combined into masks.
inline constexpr int CHANNEL_TYPE_PUBLIC = 1;
inline constexpr int CHANNEL_TYPE_PRIVATE = 2;
inline constexpr int CHANNEL_TYPE_CHATROOM = 4;
inline constexpr int CHAT_MANAGER_LOGOUT = 0;
inline constexpr int CHAT_MANAGER_LOGIN = 1;
inline constexpr int CHAT_NEED_NEW_MESSAGE = 1;
inline constexpr int CHAT_NEED_HISTORY_MESSAGE = 2;
// Translation states of a message record's "TranslationStatus".
inline constexpr int MSG_NOT_TRANSLATE = 0;
inline constexpr int MSG_TRANSLATE_ING = 1;
inline constexpr int MSG_TRANSLATE_DONE = 2;

// A chat message: routing fields and the fields decoded from its body (see Norvath/KZChat).
class CChatMessage : public CQXBaseData {};

// Messages handed out by the store, oldest first; they stay owned by their channel.
using CDataList = std::vector<CChatMessage*>;

class CChatChannel {
  public:
    CChatChannel(int index, std::string jid, int type, int maxMessages);

    const std::string& GetChannelID() const { return jid_; }
    const std::string& GetJid() const { return jid_; }
    int GetChannelIndex() const { return index_; }
    int GetType() const { return type_; }
    // "jid", "nick", "icon", "chgTime" (-1 until set) and "type".
    QXProperty* GetChannelInfo() { return &info_; }
    const QXProperty* GetChannelInfo() const { return &info_; }

    // Takes a received or restored message out of `message`; false (the record left with the
    // caller) when one with the same local id is held already. One counted as new raises the
    // new-message count.
    // The oldest messages leave beyond the channel's size.
    bool InsertMsgObj(std::unique_ptr<CChatMessage>& message, bool received, bool isPrivate,
                      bool countAsNew);
    // Up to `count` messages newer (CHAT_NEED_NEW_MESSAGE) or older than the one of `localId`,
    // oldest first.
    CDataList GetMsgListByTimeStamp(int localId, int count, int direction) const;
    CDataList GetTailMessageFromCache(int count) const;
    CChatMessage* GetLatestMessage() const;
    int GetLatestLocalID() const;
    CChatMessage* GetMessageByID(int localId) const;
    int GetMessageCount() const { return static_cast<int>(messages_.size()); }
    void ClearMessages() { messages_.clear(); }

    int GetNewMsgNum() const { return newMessages_; }
    void ResetNewMsgNum() { newMessages_ = 0; }
    int GetNewMessageNum() const { return newMessages_; }
    void SetNewMessageNum(int n) { newMessages_ = n; }

  private:
    int index_;
    std::string jid_;
    int type_;
    size_t max_;
    QXProperty info_;
    std::deque<std::unique_ptr<CChatMessage>> messages_;  // by local id, oldest first
    int newMessages_ = 0;
};

class CChatManager {
  public:
    static CChatManager* GetInstance();

    QXProperty* GetProperty() { return &property_; }
    // Stores the login values under "Host", "Port", "JID", "Token" and "Nick".
    void SetBaseInfo(const std::string& host, int port, const std::string& jid,
                     const std::string& token, const std::string& nick);

    void SetStatus(int status) { property_.SetInt("ChatManager_Status", status); }
    bool IsLogin() const { return property_.GetInt("ChatManager_Status") == CHAT_MANAGER_LOGIN; }
    void SetInitFin(bool done) { initFin_ = done; }
    bool InitFin() const { return initFin_; }
    // A fresh local message id; grows with every call for the life of the process.
    int GetLocalMessageID() { return ++lastLocalId_; }

    CChatChannel* GetChatChannel(std::string_view jid) const;
    CChatChannel* GetChannelByChannelID(std::string_view jid) const { return GetChatChannel(jid); }
    // A new channel; nothing for an empty address or one that has a channel already.
    CChatChannel* AllocChatChannel(int index, std::string_view jid, int type, int maxMessages);
    void DeleteChatChannel(std::string_view jid);
    void DeleteChannelByChannelID(std::string_view jid) { DeleteChatChannel(jid); }
    // Drops the cached messages of every channel whose type is in the mask; the channels stay.
    void ClearChatChannelInfo(int typeMask);
    // Joins, at the chat service, the room of every channel whose type is in the mask.
    void InitJoinedChatGrp(int typeMask);

    int GetAllCustormChannelNewMessageNum() const { return privateNew_; }
    void ChgAllCustormChannelNewMessageNum(int delta);
    // Private channels, latest "chgTime" first (ties: by address).
    std::vector<CChatChannel*> GetOrderedPrivateChannelList() const;

    // The device's private-chat records of the own address ("jid", "nick", "icon", "chgTime").
    std::vector<std::unique_ptr<QXProperty>> LoadAllLocalChatPrivateInfo(
        std::string_view ownJid) const;
    void SetP2PUserInfoSyncFlag(std::string_view channelId);
    bool IsP2PUserInfoMarked(std::string_view channelId) const;
    // Writes every marked private channel's info to the device and clears the marks.
    void SyncP2PUserInfo();
    void DeleteDBChannelInfo(std::string_view jid);
    // The blocked users kept on the device, one bag each with the entry's text under "str";
    // empty when none.
    std::vector<std::unique_ptr<QXProperty>> LoadAllLocalBlockUsers() const;

    int GetDrityFlag() const { return property_.GetInt("DrityFlag"); }
    void SetDrityFlag(int flag) { property_.SetInt("DrityFlag", flag); }

    // Translation answers parked until the next once-a-second pass.
    struct TranslationResult {
        int tag = 0;
        std::string jid;
        int localId = 0;
        std::string text;
        // What the translation service reported: success, status text, body, method, the
        // target language, and the emoji tags taken out of the sent text, in order.
        bool result = false;
        std::string code;
        std::string content;
        int method = 0;
        std::string dlanguage;
        std::vector<std::string> tags;
    };
    void PushTranslationResult(TranslationResult result) { results_.push_back(std::move(result)); }
    bool PopTranslationResult(TranslationResult& out);
    size_t TranslationResultCount() const { return results_.size(); }

    // Chat bubble frames that left a message list, kept by kind for the next bubble of that kind
    // (cloning a bubble layout is costly). A frame handed out is no longer kept; at most
    // kBubbleCachePerKind are kept per kind, the rest are let go.
    static constexpr size_t kBubbleCachePerKind = 100;
    engine::WidgetPtr GetBubbleCache(int kind);
    void AddBubbleCache(int kind, engine::WidgetPtr frame);
    size_t BubbleCacheCount(int kind) const;
    // The chat rooms offered to everyone, one bag each with the room id under "id" (none until
    // the chat service names some).
    const std::vector<std::unique_ptr<QXProperty>>& GetAllSystemChatRoomConf() const {
        return systemRooms_;
    }
    void SetSystemChatRoomConf(std::vector<std::unique_ptr<QXProperty>> rooms) {
        systemRooms_ = std::move(rooms);
    }

    // Removes every channel and cached message, the marks and the parked results; the
    // settings bag keeps its translation switch and red-envelope values.
    void Reset();
    // Everything back to the start of the process (core reset).
    void reset();

  private:
    QXProperty property_;
    std::unordered_map<std::string, std::unique_ptr<CChatChannel>> channels_;
    std::set<std::string> syncMarks_;
    std::deque<TranslationResult> results_;
    std::map<int, std::vector<engine::WidgetPtr>> bubbles_;
    std::vector<std::unique_ptr<QXProperty>> systemRooms_;
    int privateNew_ = 0;
    int lastLocalId_ = 0;
    bool initFin_ = false;
};

}  // namespace qorex
