// The chat helper's sending: typed text with its length check, shares of positions and reports
// into a bound public tab or a private chat, and the hooks to machine translation.
#include "game/ChatHelper/ChatHelper.h"

#include "engine/TextMetrics.h"
#include "game/ChatWindowManager.h"
#include "game/Norvath/KZChat/KZChat.h"
#include "game/Norvath/TranslationPool.h"
#include "game/UISystem/TipsManager.h"
#include "game/Util/Util.h"
#include "game/names/Chat_Window_Names.h"
#include "game/names/MainMenuBar_Names.h"
#include "qorex/CChatManager.h"
#include "script/Log.h"
#include "script/Registry.h"

namespace {

// Both ends are included, and the test relies on the public tags being consecutive.
bool publicTag(int tag) {
    return tag >= CHANNEL_TAG_WORLD && tag <= CHANNEL_TAG_PARLIAMENT;
}

}  // namespace

// The checks run from cheap to costly, and nothing is sent until all have passed. An empty address
// fails silently, while an empty or overlong text tells the player why. A text of exactly
// MAX_MESSAGE_SIZE characters is accepted.
bool Chat_Helper_SendTextMessage(std::string_view jid, std::string_view text) {
    if (jid.empty()) return false;
    if (text.empty()) {
        TipsManager_ShowTips(GetGameTextChar("LC_POPBOX_Chat_Empty"));
        return false;
    }
    // Counted in characters, as the box counts them.
    if (engine::text::countChars(text) > MAX_MESSAGE_SIZE) {
        TipsManager_ShowTips(GetGameTextChar("LC_POPBOX_Chat_text"));
        return false;
    }
    const qorex::CChatChannel* channel = Chat_Helper_GetChatChannel(jid);
    if (!channel) {
        script::log().info("chat: no channel for that address, nothing sent");
        return false;
    }
    // The views are copied into strings because the send calls take strings.
    const std::string to(jid), body(text);
    // The channel's type, not the address, picks the route: private channels go person to person,
    // and every other type goes to the group. The empty third argument is where shares pass their
    // data.
    if (channel->GetType() == qorex::CHANNEL_TYPE_PRIVATE)
        return KZ_Chat_DoSendP2PTextMessage(to, body, "", NORMAL_MESSAGE);
    return KZ_Chat_DoSendP2GTextMessage(to, body, "", NORMAL_MESSAGE);
}

// The tab must have a window bound to an address and a channel for that address; any gap returns
// false without a tip. The success tip is shown only after the send call has returned true.
bool Chat_Helper_SharePublic(int tag, const std::string& shareData, const std::string& text,
                             int bodyType) {
    if (!publicTag(tag)) return false;
    const ChatWindowInfo* info = ChatWindowManager_GetChatWindowInfo(tag);
    if (!info || info->jid.empty()) return false;
    const qorex::CChatChannel* channel = Chat_Helper_GetChatChannel(info->jid);
    if (!channel) return false;
    if (!KZ_Chat_DoSendP2GTextMessage(channel->GetChannelID(), text, shareData, bodyType))
        return false;
    TipsManager_ShowTips(GetGameTextChar("LC_HINT_MailShare"));
    return true;
}

void Chat_Helper_ShareMail2PublicChannel(int tag, const std::string& shareData,
                                         const std::string& text) {
    Chat_Helper_SharePublic(tag, shareData, text, SHARE_MAIL_MESSAGE);
}

// Sends directly, with no channel lookup, length check or tip, and the send result is dropped. A
// caller that needs to know the outcome cannot learn it here.
void Chat_Helper_ShareMapInfo2Private(const std::string& jid, const std::string& shareData,
                                      const std::string& text) {
    KZ_Chat_DoSendP2PTextMessage(jid, text, shareData, SHARE_POS_MESSAGE);
}

void Chat_Helper_ShareMailInfo2Private(const std::string& jid, const std::string& shareData,
                                       const std::string& text) {
    KZ_Chat_DoSendP2PTextMessage(jid, text, shareData, SHARE_MAIL_MESSAGE);
}

// Only the value 1 counts as on; any other number reads as off.
bool Chat_Helper_IsAutoTranslateOpen() {
    return qorex::CChatManager::GetInstance()->GetProperty()->GetInt("AutoTranslate") == 1;
}

bool Chat_Helper_DoTranslation(int tag, std::string_view jid, qorex::CChatMessage* message) {
    if (!message) return false;
    // The original body is queued even if the message already carries a translation. An empty
    // answer from the by-name call and a plain false are both reported as not queued.
    const auto queued = byname::TranslationPool_AddTranslationJob(
        tag, std::string(jid), message, Chat_Helper_GetChatTextMessage(message, false));
    return queued && *queued;
}

// Refreshes two places independently: the bubble in the open chat window, then the menu bar's line
// for public tabs. A closed window therefore does not stop the menu bar from being updated.
void Chat_Helper_UpdateChatWindowWithTranslate(int channelTag, std::string_view jid,
                                               const qorex::CChatMessage* message) {
    if (!message) return;
    ChatWindowHandler window;
    // The window may have moved to another chat while the translation was under way, so its
    // address must still match before a bubble is touched.
    if (ChatWindowManager_GetChatWindowHandler(channelTag, window) && window.ptrInfo->jid == jid)
        byname::Chat_Window_UpdateTextChatBubbleWithTranslateRes(
            window.ptrUINode,
            byname::Chat_Window_FindMessage(jid, message->GetSubParam()->GetInt("local_id"))
                .value_or(nullptr));
    if (!publicTag(channelTag)) return;
    const qorex::CChatChannel* channel = Chat_Helper_GetChatChannel(jid);
    // The menu bar shows one message per channel; a translation of an older one must not replace
    // the newest.
    if (!channel || channel->GetLatestLocalID() != message->GetSubParam()->GetInt("local_id"))
        return;
    byname::MainMenuBar_UpdateChatMenuMessageWithTranslateRes(channelTag, message);
}

// A null message and an empty image name both give the stock picture, so the result is always a
// usable name for markup.
std::string Chat_Helper_GetRedBagInfoFromChatMessage(const qorex::CChatMessage* message) {
    const std::string img = message ? message->GetSubParam()->GetChar("Img") : std::string();
    return img.empty() ? "ui_button_redbag.png" : img;
}

ChatRedBagOffer Chat_Helper_GetCurRedBagInfo() {
    const qorex::QXProperty* bag = qorex::CChatManager::GetInstance()->GetProperty();
    ChatRedBagOffer offer;
    offer.image = bag->GetChar("CurBagImg");
    if (offer.image.empty()) offer.image = "ui_button_redbag.png";
    // A missing cost and the value -1 both mean unpriced and give 500. A stored 0 is a real price
    // and is kept as 0.
    const bool priced = bag->Has("CurBagDiamondCost") && bag->GetInt("CurBagDiamondCost") != -1;
    offer.price = priced ? bag->GetInt("CurBagDiamondCost") : 500;
    return offer;
}
