// The settings sub-page of the player page: music, sound effects and the VIP badge display.
// Music and effects change at once and reach the local record when the sub-page closes; the
// badge display goes to the server as a misc bit.
#include "engine/Button.h"
#include "engine/Layout.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/GameRecord.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/common/UI_AppSlider.h"
#include "game/ui/options/OptionPage/OptionPage.h"
#include "game/ui/options/OptionPage/OptionPageState.h"
#include "script/Registry.h"

#include "CProto.pb.h"

using game::optionpage::optionPageState;

namespace {

// One line of the settings sub-page: its widget tags, its title key and the functions behind it.
// The slider is held as a pointer to a member, not as an address, so it is resolved against the
// current module state at each opening and survives that state being replaced. The table only
// drives the setup; once the page is up, a touch goes straight to the row's handler.
struct SwitchRow {
    int row, text, switchNode, button;
    const char* titleKey;
    std::shared_ptr<engine::Timeline> game::optionpage::State::*slider;
    bool (*isOn)();
    void (*handler)(engine::Widget*, engine::TouchEventType);
};

// A row's slider and handler must belong together: the opening stores the animation through the
// slider member, while the handler names the same State field by itself. A new switch therefore
// needs a field in State, a row here and a handler that reads that field.
const SwitchRow kRows[] = {
    {EUIUserOptionMusic_MusicRow, EUIUserOptionMusic_MusicText, EUIUserOptionMusic_MusicSwitch,
     EUIUserOptionMusic_MusicButton, "LC_OTHER_Setting_sound_text2",
     &game::optionpage::State::musicSlider, Util_IsMusicEnable, OptionPage_EventOnOffMusic},
    {EUIUserOptionMusic_SoundRow, EUIUserOptionMusic_SoundText, EUIUserOptionMusic_SoundSwitch,
     EUIUserOptionMusic_SoundButton, "LC_OTHER_Setting_sound_text1",
     &game::optionpage::State::soundEffSlider, Util_IsSoundEffectEnable,
     OptionPage_EventOnOffSoundEff},
    {EUIUserOptionMusic_VipRow, EUIUserOptionMusic_VipText, EUIUserOptionMusic_VipSwitch,
     EUIUserOptionMusic_VipButton, "LC_VIP_VIP_Show", &game::optionpage::State::vipSlider,
     Util_IsVipDisplayEnable, OptionPage_EventOnOffVip},
};

// Flips one switch: slides it, sets the new value; false when the switch has no animation.
bool flip(engine::Timeline* slider, bool on, void (*set)(bool)) {
    // Leaving before the setter runs keeps the setting as it was, and the false result lets the
    // badge handler skip its request.
    if (!slider) return false;
    if (on) {
        // On rests at the right and off at the left, the same convention the opening uses to place
        // the slider.
        UI_AppSlider_RunRightToLeft(slider);
    } else {
        UI_AppSlider_RunLeftToRight(slider);
    }
    set(!on);
    return true;
}

}  // namespace

void OptionPage_OpenMusicOption() {
    engine::Widget* page = UI_CreatePageLayerByFileName(kOptionMusicPage);
    if (!page) return;
    page->addSubFlag(EUIWidgetFlag_HideMapLevel);
    // The local record is written from this handler, after the page is closed; flipping a switch
    // alone does not write it.
    UI_OnRelease(UI_GetButton(UI_GetNode(page, EUIUserOption_TopBar), EUIUserOption_Close), [] {
        UI_ClosePageLayerByName(kOptionMusicPage);
        OpitonPage_Close();
    });
    UI_SetTextByTag(page, EUIUserOption_Diamonds,
                    GetFormatNumberString(CommUIFunc_GetResNumByResType(RES_DIAMOND), true));
    UI_OnTouchByName(UI_GetButton(page, EUIUserOption_BuyDiamonds), "MaiMenuBar_ClickDiamondShop");
    UI_SetTextByTag(page, EUIUserOptionMusic_Title, GetGameTextChar("LC_OTHER_More_setting_title"));
    game::optionpage::State& s = *optionPageState();
    for (const SwitchRow& row : kRows) {
        engine::Layout* layout = UI_GetLayout(page, row.row);
        // A row whose layout is not found is passed over and the others are still set up.
        if (!layout) continue;
        UI_SetTextByTag(layout, row.text, GetGameTextChar(row.titleKey));
        // A reference into the shared state, so the assignment below replaces the animation of an
        // earlier opening and the handlers find the new one.
        std::shared_ptr<engine::Timeline>& slider = s.*row.slider;
        slider = UI_AppSlider_CreateOneAction(UI_GetNode(layout, row.switchNode));
        // Places the slider to match the current setting, so that the first flip starts from the
        // correct side.
        UI_AppSlider_SetSliderPos(slider.get(),
                                  row.isOn() ? SLIDER_ACTION_AT_RIGHT : SLIDER_ACTION_AT_LEFT);
        if (engine::Button* button = UI_GetButton(layout, row.button)) {
            button->setTouchEnabled(true);
            button->addTouchEventListener(row.handler);
        }
    }
}

void OptionPage_EventOnOffMusic(engine::Widget*, engine::TouchEventType type) {
    // One touch reports several phases; acting on its end alone flips the switch once.
    if (type != engine::TouchEventType::Ended) return;
    flip(optionPageState()->musicSlider.get(), Util_IsMusicEnable(), Util_SetMusicEnable);
}

void OptionPage_EventOnOffSoundEff(engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended) return;
    flip(optionPageState()->soundEffSlider.get(), Util_IsSoundEffectEnable(),
         Util_SetSoundEffectEnable);
}

void OptionPage_EventOnOffVip(engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended) return;
    // Read before the flip, which changes it. With the badge shown this is true: the flip sets the
    // display to false, and true then goes out as the hide flag.
    const bool shown = Util_IsVipDisplayEnable();
    // Turning the display off sets the hide bit; turning it on clears it.
    if (flip(optionPageState()->vipSlider.get(), shown, Util_SetVipDisplayEnable))
        OptionPage_SendVipSetToServer(shown);
}

// The bit means hidden, so the flag is the opposite of the new display value: true sets the bit,
// false clears it.
void OptionPage_SendVipSetToServer(bool hide) {
    protocol::SetUserMiscBitMask message;
    message.set_setflag(hide);
    message.set_miscbit(USER_MISC_BIT_HIDE_VIP);
    Packet_Full(SET_USER_MISC_BIT_REQ, message);
}

// Stores the live values, so several flips in one visit end up as one save. The badge is not
// written here.
void OpitonPage_Close() {
    SetGameRecordConf("MusicEnable", Util_IsMusicEnable() ? "1" : "0");
    SetGameRecordConf("SoundEffEnable", Util_IsSoundEffectEnable() ? "1" : "0");
    SaveGameRecord();
}
