// The module `ui/Chat_Share`: position shares into a public channel, and the picker of private
// chats that sends a position or a report into one of them.
#include "game/ui/chat/Chat_Share.h"

#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "engine/Widget.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "qorex/CChatManager.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <algorithm>

namespace {

// Holds two separate things: the log of requested shares, which grows until the module is reloaded
// or dropped, and the one share the open picker would send.
struct ShareState {
    std::vector<ChatShareRecord> records;
    // A lower limit for the reported number of private chats, set from outside.
    int privateChats = 0;
    // The picker's share, replaced by each opening.
    std::string link;
    std::string text;
    // Stays -1 until the first opening; share() picks the sending function by it.
    int shareType = -1;
};

script::ModuleState<ShareState>& chatShareState() {
    static auto* s = new script::ModuleState<ShareState>();
    return *s;
}

// Runs on a tap in the picker. The payload comes from the state, the target from the tapped row. A
// type other than position or mail sends nothing, yet the conversation still opens.
void share(const std::string& jid, const std::string& nick, int icon) {
    const ShareState& s = *chatShareState();
    if (s.shareType == SHARE_POS_MESSAGE)
        Chat_Helper_ShareMapInfo2Private(jid, s.link, s.text);
    else if (s.shareType == SHARE_MAIL_MESSAGE)
        Chat_Helper_ShareMailInfo2Private(jid, s.link, s.text);
    UI_ClosePageLayerByName(kChatSharePage);
    Chat_Private_OpenWindow(jid, nick, icon);
}

script::ModuleRegistrar chatShareModule(
    {"ui/Chat_Share",
     {},
     [] {
         // A load starts with an empty log and no told count; the module's last function drops the
         // state again.
         chatShareState().reset();
         script::Registry& r = script::Registry::instance();
         r.define(byname::Chat_Share_CloseWindow, Chat_Share_CloseWindow);
         r.define(byname::Chat_Share_PrivateChatCount, Chat_Share_PrivateChatCount);
         r.define(byname::Chat_Share_OpenWindow, Chat_Share_OpenWindow);
         r.define(byname::Chat_Helper_ShareMapInfo2PublicChannel,
                  Chat_Helper_ShareMapInfo2PublicChannel);
     },
     [] { chatShareState().drop(); }});

}  // namespace

void Chat_Helper_ShareMapInfo2PublicChannel(int channelTag, const std::string& link,
                                            const std::string& message) {
    // Logged before sending, so the record does not depend on how the sending goes.
    chatShareState()->records.push_back({channelTag, link, message, SHARE_POS_MESSAGE});
    Chat_Helper_SharePublic(channelTag, link, message, SHARE_POS_MESSAGE);
}

// A view of the live log: adding a share may move the vector's storage, so references to its
// elements must not be kept across calls that add one.
const std::vector<ChatShareRecord>& Chat_Share_GetRecords() {
    return chatShareState()->records;
}

void Chat_Share_AddRecord(ChatShareRecord record) {
    chatShareState()->records.push_back(std::move(record));
}

int Chat_Share_PrivateChatCount() {
    int n = 0;
    for (const qorex::CChatChannel* c :
         qorex::CChatManager::GetInstance()->GetOrderedPrivateChannelList())
        if (c && c->GetType() == qorex::CHANNEL_TYPE_PRIVATE) ++n;
    // With 2 private chats in the store and a told count of 5 this gives 5; once the store holds 7
    // it gives 7.
    return std::max(n, chatShareState()->privateChats);
}

void Chat_Share_SetPrivateChatCount(int count) {
    chatShareState()->privateChats = count;
}

void Chat_Share_OpenWindow(const std::string& link, const std::string& message, int shareType) {
    // Logged with channel tag 0 before the page is tried, so the request is on record even when
    // the picker cannot open.
    chatShareState()->records.push_back({0, link, message, shareType});
    // A picker still open goes first, because its rows read the shared state that is replaced
    // below.
    if (UI_GetPageLayerByName(kChatSharePage)) UI_ClosePageLayerByName(kChatSharePage);
    engine::Widget* page = UI_CreatePageLayerByFileName(kChatSharePage);
    if (!page) return;
    page->addSubFlag(EUIWidgetFlag_HideMapLevel);
    // Stored once for the whole picker; share() reads it at the tap, so a row needs to carry just
    // its target.
    chatShareState()->link = link;
    chatShareState()->text = message;
    chatShareState()->shareType = shareType;
    UI_SetTextByTag(page, 1111, GetGameTextChar("LC_CHAT_share_to"));
    UI_OnRelease(UI_GetNode(UI_GetNode(page, 175), 30),
                 [] { UI_ClosePageLayerByName(kChatSharePage); });
    auto* list = dynamic_cast<engine::ListView*>(UI_GetNode(page, kChatShareList));
    const auto* templ = dynamic_cast<const engine::Widget*>(UI_GetNode(page, kChatShareRow));
    if (!list || !templ) return;
    for (qorex::CChatChannel* channel :
         qorex::CChatManager::GetInstance()->GetOrderedPrivateChannelList()) {
        if (!channel) break;
        if (channel->GetType() != qorex::CHANNEL_TYPE_PRIVATE) continue;
        auto row = std::dynamic_pointer_cast<engine::Widget>(templ->clone());
        if (!row) continue;
        row->setVisible(true);
        const qorex::QXProperty* info = channel->GetChannelInfo();
        // Copied out of the channel, because the tap handler below runs later and should not
        // depend on the channel still being there.
        const std::string jid = channel->GetChannelID(), nick = info->GetChar("nick");
        const int icon = info->GetInt("icon");
        UI_SetTextByTag(row.get(), kChatShareRowName, nick);
        if (auto* head = dynamic_cast<engine::ImageView*>(UI_GetNode(row.get(), kChatShareRowHead)))
            head->loadTexture(Util_GetIconImageFile(icon));
        engine::Node* button = UI_GetNode(row.get(), kChatShareRowButton);
        UI_SetTextByTag(button, kChatShareRowLabel, GetGameTextChar("LC_OTHER_ReportShare_title"));
        UI_OnRelease(button, [jid, nick, icon] { share(jid, nick, icon); });
        list->pushBackCustomItem(row);
    }
}

void Chat_Share_CloseWindow() {}
