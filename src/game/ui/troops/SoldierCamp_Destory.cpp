// The dismiss page: the stack, the count, the confirm box and the dismiss request.
#include "game/ui/troops/SoldierCamp_Destory.h"

#include "engine/Button.h"
#include "engine/EditBox.h"
#include "engine/ImageView.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include "CProto.pb.h"

#include <algorithm>
#include <cmath>

namespace {

// Lets the player choose how many soldiers of one stack to give up, then sends the dismiss request
// once a confirm box is accepted. Opening stores the soldier type and kind, and the refresh that
// follows reads them back to set the maximum and the listeners. Slider and edit box both end in
// SoldierCamp_Destory_SetCount, which clamps the count, stores it and redraws both widgets and the
// button. Pressing the button copies the state into a Choice, which is checked against the live
// page before anything is sent. All functions share one module state, reset when the module loads.
constexpr const char* kSoldierDestroyPage = "UI/SoldierCamp_Destory";

struct SoldierCampDestoryState {
    int soldierId = 0;
    int destoryType = 0;
    int64_t count = 0;
    int64_t max = 0;
    uint64_t openings = 0;  // tells a confirm box of this opening from one of an earlier page
};

// The holder is allocated on first use and never deleted, so static destruction at exit does not
// touch it.
script::ModuleState<SoldierCampDestoryState>& soldierCampDestoryState() {
    static auto* s = new script::ModuleState<SoldierCampDestoryState>();
    return *s;
}

engine::Widget* soldierDestroyPage() {
    return UI_GetPageLayerByName(kSoldierDestroyPage);
}

// Draws from the stored count, not from a widget, so slider and edit box agree whichever of them
// the player used. The count must be clamped before this runs.
void showCount() {
    engine::Widget* p = soldierDestroyPage();
    if (!p) return;
    if (engine::EditBox* edit = UI_GetTextField(p, kDestoryEdit))
        edit->setText(GetFormatNumberString(static_cast<double>(soldierCampDestoryState()->count)));
    if (engine::Slider* slider = UI_GetSlider(p, kDestorySlider))
        slider->setPercent(static_cast<int>(soldierCampDestoryState()->count));
}

// The slider moved by the player: its count goes into the edit box.
void SoldierCamp_Destory_EventSliderDestoryChange(engine::Slider* slider,
                                                  engine::Slider::Event event) {
    if (!slider || event != engine::Slider::Event::PercentChanged) return;
    SoldierCamp_Destory_SetCount(slider->getPercent());
}

// Copied by value into the confirm box's callback, because closing or refreshing the page resets
// the live state while the box may still be showing.
struct Choice {
    uint64_t opening;
    int soldierId, destoryType;
    int64_t count;
};

void confirm(const Choice& c) {
    // A box made during opening 1 still carries 1 after the page is closed and opened again; the
    // state then says 2, so the old answer is dropped instead of dismissing soldiers of the new
    // choice.
    if (c.opening != soldierCampDestoryState()->openings || !soldierDestroyPage() || c.count <= 0) {
        script::log().info("dismissal: confirm without an open page or a count, nothing sent");
        return;
    }
    protocol::DismissTroopInfo message;
    message.mutable_troop()->set_armytype(c.soldierId);
    message.mutable_troop()->set_armycount(static_cast<int32_t>(c.count));
    message.set_dismisstype(c.destoryType);
    Packet_Full(DISMISS_TROOP_REQ, message);
    // The page closes without waiting for the server's answer. Closing zeroes the state, but the
    // message was already filled from the copy.
    SoldierCamp_Destory_ClosePage();
}

void loadSoldierCampDestory() {
    soldierCampDestoryState().reset();
    script::Registry& r = script::Registry::instance();
    r.define(byname::SoldierCamp_Destory_OpenSoldierDestoryPage,
             SoldierCamp_Destory_OpenSoldierDestoryPage);
    r.define(byname::SoldierCamp_Destory_RefreshHasInfo, SoldierCamp_Destory_RefreshHasInfo);
    r.define(byname::SoldierCamp_Destory_RefreshTrainBtnState,
             SoldierCamp_Destory_RefreshTrainBtnState);
    r.define(byname::SoldierCamp_Destory_ClosePage, SoldierCamp_Destory_ClosePage);
}

script::ModuleRegistrar soldierCampDestoryModule({"ui/SoldierCamp_Destory",
                                                  {},
                                                  loadSoldierCampDestory,
                                                  [] { soldierCampDestoryState().drop(); }});

}  // namespace

// The wounded are searched line by line and the first line of the type gives the count. An unknown
// kind, an absent type and absent account data all give 0, which callers treat as nothing to
// dismiss.
int64_t SoldierCamp_Destory_StackOf(int soldierId, int destoryType) {
    qorex::CAccountData* account = GetAccountData();
    if (!account) return 0;
    if (destoryType == DISMISS_TROOP_CITY)
        return account->GetTroopInfo()->GetCityTroopsNumByType(soldierId);
    if (destoryType == DISMISS_TROOP_REPAIR) {
        for (int i = 0; i < account->GetRepairLen(); ++i) {
            const qorex::CQXBaseData* line = account->GetRepairInfo(i);
            if (line && line->GetSubParam()->GetInt("ArmyType") == soldierId)
                return line->GetSubParam()->GetInt64("ArmyCount");
        }
    }
    return 0;
}

void SoldierCamp_Destory_OpenSoldierDestoryPage(int soldierId, int destoryType) {
    SoldierCampDestoryState& s = *soldierCampDestoryState();
    // Stored before the page is built, since SoldierCamp_Destory_RefreshHasInfo takes type and
    // kind from the state and not as arguments.
    s.soldierId = soldierId;
    s.destoryType = destoryType;
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    const qorex::CDataRow* row = data ? data->GetGameData(DataFileWarriorData, soldierId) : nullptr;
    // An empty stack creates no page; the refresh below would close it again at once.
    if (!row || SoldierCamp_Destory_StackOf(soldierId, destoryType) <= 0) return;
    engine::Widget* p = UI_CreatePageLayerByFileName(kSoldierDestroyPage);
    if (!p) return;
    // Raised only once a page really exists, so each opening has its own number for the check in
    // confirm.
    ++s.openings;
    if (engine::Text* name = UI_GetText(p, kDestoryName))
        name->setString(GetGameTextChar(row->GetChar("STR_LC_S")));
    if (engine::Text* title = UI_GetText(p, kDestoryButtonTitle))
        title->setString(GetGameTextChar("LC_COMMON_Dismiss"));
    // The refresh puts the count at 0 first, so the button state computed next starts out
    // disabled.
    SoldierCamp_Destory_RefreshHasInfo();
    SoldierCamp_Destory_RefreshTrainBtnState();
    if (engine::Button* back = UI_GetButton(p, kDestoryBack))
        back->addTouchEventListener([](engine::Widget*, engine::TouchEventType type) {
            if (type == engine::TouchEventType::Ended) SoldierCamp_Destory_ClosePage();
        });
    if (engine::Button* dismiss = UI_GetButton(p, kDestoryButton))
        dismiss->addTouchEventListener(SoldierCamp_Destory_EventDestory);
}

void SoldierCamp_Destory_RefreshHasInfo() {
    engine::Widget* p = soldierDestroyPage();
    if (!p) return;
    SoldierCampDestoryState& s = *soldierCampDestoryState();
    const int64_t stack = SoldierCamp_Destory_StackOf(s.soldierId, s.destoryType);
    if (stack <= 0) {
        SoldierCamp_Destory_ClosePage();
        return;
    }
    // The maximum is also the slider's range, so a slider position is a number of soldiers and not
    // a percentage: a stack of 350 gives positions 0 to 350.
    s.max = stack;
    s.count = 0;
    if (engine::EditBox* edit = UI_GetTextField(p, kDestoryEdit)) {
        edit->setText("0");
        edit->setInputMode(engine::EditBox::InputMode::Numeric);
        edit->setEventListener([](engine::EditBox* box, engine::EditBox::Event event) {
            SoldierCamp_Destory_EventEidtDeTach(box, static_cast<int>(event));
        });
    }
    if (engine::Slider* slider = UI_GetSlider(p, kDestorySlider)) {
        slider->setMaxPercent(static_cast<int>(stack));
        slider->setPercent(0);
        slider->addSliderEventListener(SoldierCamp_Destory_EventSliderDestoryChange);
    }
}

void SoldierCamp_Destory_RefreshTrainBtnState() {
    engine::Widget* p = soldierDestroyPage();
    engine::Button* button = p ? UI_GetButton(p, kDestoryButton) : nullptr;
    if (!button) return;
    // The same limit as in confirm, which refuses a count of 0.
    const bool on = soldierCampDestoryState()->count > 0;
    button->setEnabled(on);
    button->setBright(on);
}

// The openings number is deliberately absent from this reset: if it went back to 0, the next
// opening could match a box left over from an earlier one.
void SoldierCamp_Destory_ClosePage() {
    UI_ClosePageLayerByName(kSoldierDestroyPage);
    SoldierCampDestoryState& s = *soldierCampDestoryState();
    s.soldierId = 0;
    s.destoryType = 0;
    s.count = 0;
    s.max = 0;
    Script_gc();
}

int64_t SoldierCamp_Destory_GetCount() {
    return soldierCampDestoryState()->count;
}
int64_t SoldierCamp_Destory_GetMax() {
    return soldierCampDestoryState()->max;
}

void SoldierCamp_Destory_SetCount(int64_t count) {
    if (!soldierDestroyPage()) return;
    // With a maximum of 350, 400 becomes 350 and -5 becomes 0. The maximum is 0 or a positive
    // stack, so the clamp's bounds are never reversed.
    soldierCampDestoryState()->count =
        std::clamp<int64_t>(count, 0, soldierCampDestoryState()->max);
    showCount();
    SoldierCamp_Destory_RefreshTrainBtnState();
}

void SoldierCamp_Destory_EventEidtDeTach(engine::EditBox* box, int event) {
    if (!box || event != static_cast<int>(engine::EditBox::Event::Return)) return;
    // Clamped while still a real number: a typed "1e30" is the whole stack, never a cast that
    // overflows.
    const double value = ToNumber(box->getText());
    const double max = static_cast<double>(soldierCampDestoryState()->max);
    // Written as !(value > 0) so that NaN, which fails every ordering comparison, also counts as
    // 0. With a maximum of 350, "12.7" gives 12 and "900" gives 350.
    const int64_t count = !(value > 0)   ? 0
                          : value >= max ? soldierCampDestoryState()->max
                                         : static_cast<int64_t>(std::floor(value));
    SoldierCamp_Destory_SetCount(count);
}

// Sends nothing itself: only the OK callback reaches confirm, and it uses the values held at the
// moment of the press.
void SoldierCamp_Destory_EventDestory(engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended) return;
    const SoldierCampDestoryState& s = *soldierCampDestoryState();
    const Choice choice{s.openings, s.soldierId, s.destoryType, s.count};
    MessageBox_CreateTwo(GetGameTextChar("LC_ALERT_Dismiss_Tips"),
                         GetGameTextChar("LC_COMMON_Warning"), GetGameTextChar("LC_COMMON_Cancel"),
                         {}, {}, GetGameTextChar("LC_COMMON_Ok"),
                         [choice](const MessageBoxParam&) { confirm(choice); }, {});
}
