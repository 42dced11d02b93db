// The chat helper's side of the menu bar's chat strip: the dirty flag of the public channels
// and the one-line summaries of their latest messages.
#include "game/ChatHelper.h"
#include "game/ui/MainMenuBar.h"
#include "qorex/CChatManager.h"
#include "qorex/CQXUtils.h"

namespace {

// Marks public channels as changed and reduces a channel's latest message to a sender name and a
// short text for the menu bar. The flags live in the chat manager as one word with a bit per
// channel, so a setter reads, changes and writes back the whole word, and a reset clears all
// channels at once. A translation is passed on to the menu bar only while its message is still the
// channel's latest.
constexpr size_t kSummaryCharacters = 60;

bool publicChannel(int tag) {
    return tag >= CHANNEL_TAG_WORLD && tag <= CHANNEL_TAG_PARLIAMENT;
}

}  // namespace

void Chat_Helper_SetDirtyFlag(int channelTag) {
    if (!publicChannel(channelTag)) return;
    qorex::CChatManager* chat = qorex::CChatManager::GetInstance();
    // Tag n owns bit n - 1, so a tag of 3 adds 4, and the bits of the other channels stay as they
    // were.
    chat->SetDrityFlag(chat->GetDrityFlag() | (1 << (channelTag - 1)));
}

int Chat_Helper_GetDirtyFlag() {
    return qorex::CChatManager::GetInstance()->GetDrityFlag();
}

void Chat_Helper_ResetDirtyFlag() {
    qorex::CChatManager::GetInstance()->SetDrityFlag(0);
}

std::string Chat_Helper_GetChatMessageSenderName(const qorex::CChatMessage* message) {
    if (!message) return "";
    const qorex::QXProperty* bag = message->GetSubParam();
    const std::string& abbr = bag->GetChar("sender_abbr");
    const std::string& name = bag->GetChar("sender_name");
    return abbr.empty() ? name : "(" + abbr + ")" + name;
}

std::string Chat_Helper_GetChatSimpleStr(const qorex::CChatMessage* message, bool useTranslation) {
    if (!message) return "";
    const qorex::QXProperty* bag = message->GetSubParam();
    std::string text = useTranslation ? bag->GetChar("translation") : std::string();
    // With no translation at hand, or none wanted, the summary falls back to the text as sent.
    if (text.empty()) text = bag->GetChar("text");
    const bool longText = text.size() >= kSummaryCharacters;
    std::string cut = qorex::CQXUtils::GetUtf8String(text, static_cast<int>(kSummaryCharacters));
    if (longText) cut += "...";
    return cut;
}

ChatLatestMessage Chat_Helper_GetLatestMessageText(const qorex::CChatChannel* channel) {
    ChatLatestMessage out;
    const qorex::CChatMessage* message = channel ? channel->GetLatestMessage() : nullptr;
    if (!message) return out;
    out.senderName = Chat_Helper_GetChatMessageSenderName(message);
    out.summary = Chat_Helper_GetChatSimpleStr(message, true);
    out.senderIcon = message->GetSubParam()->GetInt("sender_icon");
    out.message = message;
    return out;
}

void Chat_Helper_UpdateChatWindowWithTranslate(int channelTag, std::string_view jid,
                                               const qorex::CChatMessage* message) {
    if (!publicChannel(channelTag) || !message) return;
    const qorex::CChatChannel* channel = qorex::CChatManager::GetInstance()->GetChatChannel(jid);
    // The comparison is by pointer: a translation for an older message must not replace the newer
    // line on display.
    if (!channel || channel->GetLatestMessage() != message) return;
    MainMenuBar_UpdateChatMenuMessageWithTranslateRes(channelTag, message);
}
