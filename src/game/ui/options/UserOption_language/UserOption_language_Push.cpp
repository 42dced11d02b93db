// The push settings page of the module `ui/UserOption_language`: one switch per kind of push
// notification the server keeps for the player. Taps edit the kept list; closing sends it whole
// when any switch was tapped.
#include "game/ui/options/UserOption_language/UserOption_language_Push.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/protobuf/MessageOps.h"
#include "game/ui/common/UI_AppSlider.h"
#include "game/ui/options/UserOption_language/UserOption_language.h"
#include "game/ui/options/UserOption_language/UserOption_language_State.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "script/Log.h"
#include "script/Registry.h"

#include "CProto.pb.h"

using game::useroption::pagesState;

namespace {

// Works on a kept copy of the server's settings, from the answer that fills it to the request that
// returns it. The answer replaces the list and opens the page, each tap flips one entry in place
// and moves its slider, and closing sends the list if anything was tapped. One position, counted
// from 1, ties together the panel's tag, the entry in the settings and the slider, so the order of
// the list must not change while the page is open.
void toggle(int position) {
    game::useroption::PagesState& s = *pagesState();
    // The position was fixed when the page was filled, while the list can be replaced by a later
    // answer or emptied by a module load.
    if (position < 1 || position > static_cast<int>(s.settings.size())) return;
    bool& value = s.settings[static_cast<size_t>(position - 1)].second;
    value = !value;
    // Stays set when a second tap restores the old value, so two taps on one switch still send the
    // list.
    s.needReport = true;
    // The slider may be missing although the setting exists: its panel may not be on the page. The
    // value is flipped all the same.
    engine::Timeline* slider = static_cast<size_t>(position) <= s.sliders.size()
                                   ? s.sliders[static_cast<size_t>(position - 1)].get()
                                   : nullptr;
    if (value) {
        UI_AppSlider_RunLeftToRight(slider);
    } else {
        UI_AppSlider_RunRightToLeft(slider);
    }
}

}  // namespace

const std::vector<std::pair<int, bool>>& UserOption_GetPushSettings() {
    return pagesState()->settings;
}

void UserOption_GetSettingAck(const std::string& body) {
    // Done before the body is read, so that an unreadable answer does not leave the player
    // waiting.
    WaitingConnnect_End();
    protocol::SettingInfo info;
    if (!game::proto::Parse(info, body)) {
        script::log().warn("GET_SETTING_ACK: body is not a SettingInfo ({} bytes)", body.size());
        // The settings of the last good answer stay, and no page opens.
        return;
    }
    std::vector<std::pair<int, bool>>& settings = pagesState()->settings;
    // Each answer replaces the list. The server's order is kept and decides which panel a setting
    // gets.
    settings.clear();
    for (const protocol::SettingNode& node : info.nodes())
        settings.emplace_back(node.key(), node.value());
    UserOption_PushOpen();
}

void UserOption_PushOpen() {
    engine::Widget* page = UI_CreatePageLayerByFileName(kUserOptionPushPage);
    if (!page) {
        script::log().warn("UserOption_PushOpen error");
        return;
    }
    page->addSubFlag(EUIWidgetFlag_HideMapLevel);
    game::useroption::PagesState& s = *pagesState();
    // Each opening starts without a report due; taps from an earlier opening do not count.
    s.needReport = false;
    // One empty place per setting keeps the indexes equal even when a panel is missing and its
    // slider is never made.
    s.sliders.assign(s.settings.size(), nullptr);
    UI_OnRelease(UI_GetButton(UI_GetNode(page, EUIUserOptionPush_TopBar), EUIUserOptionPush_Close),
                 [] { UserOption_PushClose(); });
    UI_SetTextByTag(page, EUIUserOptionPush_Label, GetGameTextChar("LC_OTHER_setting_label1"));
    UI_SetTextByTag(page, EUIUserOptionPush_Describe, GetGameTextChar("LC_OTHER_PUSH_describe"));
    // A panel no setting of the server's fills is hidden: a switch there would keep nothing.
    for (int position = static_cast<int>(s.settings.size()) + 1;
         position <= EUIUserOptionPush_Panels; ++position) {
        // With five settings, panels 6 to 8 are hidden.
        if (engine::Layout* panel = UI_GetLayout(page, position)) panel->setVisible(false);
    }
    for (size_t i = 0; i < s.settings.size(); ++i) {
        const int position = static_cast<int>(i) + 1;
        engine::Layout* panel = UI_GetLayout(page, position);
        // A setting without a panel cannot be tapped but stays in the list, and goes back to the
        // server with its old value.
        if (!panel) continue;
        // The key, not the position, picks picture and text: key 3 shows "ui_push_type_3.png" and
        // "LC_OTHER_PUSH_timer_text3" in whichever panel it lands.
        const auto [key, value] = s.settings[i];
        if (engine::ImageView* icon = UI_GetImageView(panel, EUIUserOptionPush_Icon))
            icon->loadTexture("ui_push_type_" + std::to_string(key) + ".png",
                              engine::TextureResType::Plist);
        UI_SetTextByTag(panel, EUIUserOptionPush_Text,
                        GetGameTextChar("LC_OTHER_PUSH_timer_text" + std::to_string(key)));
        s.sliders[i] = UI_AppSlider_CreateOneAction(UI_GetNode(panel, EUIUserOptionPush_Switch));
        // Puts the switch straight at its side, right for on; the running animations are left to
        // toggle.
        UI_AppSlider_SetSliderPos(s.sliders[i].get(),
                                  value ? SLIDER_ACTION_AT_RIGHT : SLIDER_ACTION_AT_LEFT);
        if (engine::Button* button = UI_GetButton(panel, EUIUserOptionPush_Button)) {
            button->setUserInt(position);
            UI_OnRelease(button, [position] { toggle(position); });
        }
    }
}

void UserOption_PushClose() {
    game::useroption::PagesState& s = *pagesState();
    if (s.needReport) {
        protocol::SettingInfo info;
        // The whole list goes out, untouched settings included, in the order it came.
        for (const auto& [key, value] : s.settings) {
            protocol::SettingNode* node = info.add_nodes();
            node->set_key(key);
            node->set_value(value);
        }
        Packet_Full(SETTING_REQ, info);
    }
    UI_ClosePageLayerByName(kUserOptionPushPage);
}

void game::useroption::UserOption_language_LoadPages() {
    // Settings and sliders of an earlier load are gone before the names below can reach them.
    pagesState().reset();
    script::Registry& r = script::Registry::instance();
    r.define(byname::UserOption_language_OpenPage, [] { UserOption_language_OpenPage(); });
    r.define(byname::UserOption_Flag_OpenPage,
             [](std::optional<int> f) { UserOption_Flag_OpenPage(f); });
    r.define(byname::UserOption_PushClose, [] { UserOption_PushClose(); });
    r.define(byname::UserOption_GetSettingAck, UserOption_GetSettingAck);
    qorex::ClientSinkCallbackMgr::GetInstance()->RegisterScriptFunc(
        GET_SETTING_ACK, byname::UserOption_GetSettingAck);
}
