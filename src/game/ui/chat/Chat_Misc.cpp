// The module `ui/Chat_Misc`: the options pop-up of a chat, up to four actions under a head and
// a name; the first two buttons are always shown disabled.
#include "game/ui/chat/Chat_Misc.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Widget.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/chat/Chat_Private.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <map>

namespace {

// Fills one shared pop-up and remembers what its buttons do. Creating it replaces the stored
// actions and index, then wires the buttons; a press looks its action up by button tag, runs it
// with the stored index and closes the page. The state is reset when the module loads and dropped
// when it unloads, so the pop-up is to be used only between the two.
struct MiscState {
    std::map<int, ChatMiscAction> actions;  // button tag -> action
    int index = 0;
};

// Built on first use, so it exists however early the registrar below or its callbacks need it.
script::ModuleState<MiscState>& chatMiscState() {
    static auto* s = new script::ModuleState<MiscState>();
    return *s;
}

script::ModuleRegistrar chatMiscModule({"ui/Chat_Misc",
                                        {},
                                        [] {
                                            chatMiscState().reset();
                                            script::Registry::instance().define(
                                                byname::Chat_Misc_Close, Chat_Misc_Close);
                                        },
                                        [] { chatMiscState().drop(); }});

}  // namespace

void Chat_Misc_Create(int index, int headIcon, const std::string& name,
                      const ChatMiscOption (&options)[4]) {
    // Cleared before the page is fetched, so a failed fetch leaves no actions of an earlier pop-up
    // behind.
    chatMiscState()->actions.clear();
    chatMiscState()->index = 0;
    engine::Widget* page = UI_GetUIMainPage(kChatMiscPage, true);
    if (!page) return;
    page->setVisible(true);
    chatMiscState()->index = index;
    for (int i = 0; i < 4; ++i) {
        auto* button = dynamic_cast<engine::Button*>(UI_GetNode(page, kChatMiscButtons[i]));
        if (!button) continue;
        const ChatMiscOption& o = options[i];
        button->setTouchEnabled(false);
        // An option needs both an action and a label key; otherwise its button gets no handler.
        // For i = 2 the button is 1059 and its label 1060.
        if (o.action && !o.labelKey.empty()) {
            UI_SetTextByTag(page, kChatMiscLabels[i], GetGameTextChar(o.labelKey));
            chatMiscState()->actions[kChatMiscButtons[i]] = o.action;
            const int tag = kChatMiscButtons[i];
            // Captures only the tag, by value: the caller's options array may be gone by the time
            // of the press.
            UI_OnRelease(button, [tag] {
                // Copied: the action may open the pop-up again and replace the map.
                const auto it = chatMiscState()->actions.find(tag);
                if (it == chatMiscState()->actions.end()) return;
                const ChatMiscAction action = it->second;
                action(chatMiscState()->index);
                Chat_Misc_Close();
            });
        }
        // Comes after the wiring, so the disabling has the last word even when the option has an
        // action.
        if (i < 2) {
            button->setEnabled(false);
            button->setBright(false);
            button->setTouchEnabled(false);
        }
    }
    UI_OnRelease(UI_GetNode(page, kChatMiscBack), [] { Chat_Misc_Close(); });
    // An icon id of 0 or below leaves the head picture untouched, as an empty name does the name
    // text.
    if (headIcon > 0) {
        if (auto* head = dynamic_cast<engine::ImageView*>(UI_GetNode(page, kChatMiscHead)))
            head->loadTexture(Util_GetIconImageFile(headIcon));
    }
    if (!name.empty()) UI_SetTextByTag(page, kChatMiscName, name);
}

// Closes the page only; the stored actions stay until the next creation clears them.
void Chat_Misc_Close() {
    UI_ClosePageLayerByName(kChatMiscPage);
}
