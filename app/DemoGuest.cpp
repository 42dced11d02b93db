// The demo guest's naming, god choice and advisor texts, its answers to the boxes of a server
// that went away, and the report on the running guide.
#include "DemoGuest.h"

#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/Lookup.h"
#include "engine/Widget.h"
#include "game/Cinematic/Cinematic_Guide.h"
#include "game/Cinematic/Cinematic_func_Begin/Cinematic_func_Begin.h"
#include "game/Cinematic/Cinematic_main.h"
#include "game/Gamelogic/GamelogicSession.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/options/Rename/Rename.h"
#include "qorex/CGameLogic.h"
#include "qorex/PlayerTouch.h"
#include "script/Clock.h"
#include "script/Log.h"

#include <optional>
#include <string>

namespace demo {
namespace {

// The carousel's middle, where a touch takes the god standing there.
constexpr float kCarouselMiddleX = 320, kCarouselMiddleY = 568;
// The advisor's button that pages its text on.
constexpr int kTipBoxNext = 11;
// Frames the confirm box, or a name that came with its page, stands before the guest takes it.
constexpr int kReadFrames = 15;
// How long the guest reads a box that tells of the server's stop or a lost connection before it
// presses OK (client clock, as frames run unpaced with --frames).
constexpr int64_t kServerGoneReadMs = 2000;
// Frames a control stays out of the guest's reach before the log says so (a page's opening
// movement keeps one out of reach for a moment).
constexpr int kOutOfReachFrames = 90;

struct DemoGuestState {
    std::optional<std::string> firstShownName;
    bool named = false, chose = false, confirmed = false;
    int boxFrames = 0, nameFrames = 0;
    const engine::Node* outOfReach = nullptr;  // the control last found out of reach
    int outOfReachFrames = 0;
    const MessageBoxRecord* box = nullptr;  // the box up, read since boxSinceMs
    int64_t boxSinceMs = 0;
};

DemoGuestState& demoGuestState() {
    static DemoGuestState s;
    return s;
}

// Counts the frames `w` stays out of reach and says so once; false.
bool outOfReach(const engine::Node* w, const std::string& why) {
    DemoGuestState& s = demoGuestState();
    if (s.outOfReach != w) s.outOfReachFrames = 0;
    s.outOfReach = w;
    if (++s.outOfReachFrames == kOutOfReachFrames)
        script::log().warn("polis: the guest cannot press {}: {}", qorex::DescribeWidget(w), why);
    return false;
}

engine::Widget* widgetOf(engine::Widget* page, int tag) {
    return page ? dynamic_cast<engine::Widget*>(engine::findByTag(page, tag)) : nullptr;
}

// The page proposes a name from the server; the guest takes it once it is shown.
void takeTheProposedName(DemoGuestState& s) {
    engine::Widget* page = UI_GetPageLayerByName(kRenamePage);
    auto* edit = dynamic_cast<engine::EditBox*>(widgetOf(page, EUIRename_Edit));
    if (!edit) return;
    if (!s.firstShownName) s.firstShownName = edit->getText();
    if (edit->getText().empty() ||
        (edit->getText() == *s.firstShownName && ++s.nameFrames < kReadFrames))
        return;
    engine::Widget* confirm = widgetOf(page, EUIRename_Confirm);
    const std::string name = edit->getText();
    if (confirm && press(confirm)) {
        script::log().info("polis: the guest takes the name {}", name);
        s.named = true;
    }
}

void takeTheMiddleGod(DemoGuestState& s) {
    if (Cinematic_func_Begin_IsSliding()) return;
    engine::Widget* mask = widgetOf(UI_GetPageLayerByName(kSelectGodPage), EUISelectGod_TouchMask);
    if (!mask) return;
    const std::string why = qorex::TapAsPlayer(mask, {kCarouselMiddleX, kCarouselMiddleY});
    if (!why.empty()) {
        outOfReach(mask, why);
        return;
    }
    s.chose = true;
}

void confirmTheGod(DemoGuestState& s) {
    engine::Widget* box = UI_GetPageLayerByName(std::string(kMessageBoxPage));
    if (!box || ++s.boxFrames < kReadFrames) return;
    engine::Widget* confirm =
        widgetOf(widgetOf(box, EUIMessageBox_TwoPanel), EUIMessageBox_RightButton);
    const int god = Cinematic_func_Begin_GetSelectedGodID();
    if (!confirm || !press(confirm)) return;
    script::log().info("polis: the guest chooses god {}", god);
    s.confirmed = true;
}

bool inMapState() {
    const int state = qorex::CGameLogic::GetInstance()->GetCurrentStateType();
    return state == qorex::enGameState_MainCity || state == qorex::enGameState_WildMap ||
           state == qorex::enGameState_BeginMap;
}

// The server's stop notice (its OK logs out, and the login after it finds the server again) and
// the lost connection's box in a map (its OK reconnects): read, then OK, by the box's own text.
// A reconnect the server refuses (a new server that never knew the session) is given up by the
// refusal box's Cancel, which logs out and in again.
void answerTheServerGone(DemoGuestState& s) {
    const MessageBoxRecord* box = MessageBox_GetShown();
    const int64_t now = script::clock().nowMs();
    if (box != s.box) {
        s.box = box;
        s.boxSinceMs = now;
    }
    if (!box || now - s.boxSinceMs < kServerGoneReadMs) return;
    const bool two = box->Type == MessageBoxType_Two;
    int panel = EUIMessageBox_TwoPanel, tag = 0;
    std::string label;
    if (box->Type == MessageBoxType_One &&
        box->info == GetGameTextChar("LC_POPBOX_Acc_kickoff_detail2")) {
        panel = EUIMessageBox_OnePanel;
        tag = EUIMessageBox_MidButton;
        label = box->midStr;
    } else if (two && inMapState() &&
               box->info == GetGameTextChar("LC_ALERT_Connect_Error_create_socket_failed") &&
               box->title == GetGameTextChar("LC_ALERT_NetTitle")) {
        tag = EUIMessageBox_RightButton;
        label = box->rightStr;
    } else if (two && inMapState() && Gamelogic_GetIsQuickReconnect() &&
               box->title == GetGameTextChar("LC_COMMON_splash_hint_1_title") &&
               box->rightStr == GetGameTextChar("LC_COMMON_Retry")) {
        tag = EUIMessageBox_LeftButton;
        label = box->leftStr;
    } else {
        return;
    }
    engine::Widget* button = widgetOf(widgetOf(UI_GetPageLayerByName(kMessageBoxPage), panel), tag);
    const std::string shown = MessageBox_Describe(*box);
    if (button && press(button))
        script::log().info("polis: the guest answers the box {} by its \"{}\"", shown, label);
}

}  // namespace

bool press(engine::Node* w) {
    const std::string why = qorex::PressAsPlayer(w);
    if (!why.empty()) return outOfReach(w, why);
    demoGuestState().outOfReach = nullptr;
    return true;
}

void guestPlays() {
    DemoGuestState& s = demoGuestState();
    if (!s.named && UI_GetPageLayerByName(kRenamePage)) takeTheProposedName(s);
    if (!s.chose && UI_GetPageLayerByName(kSelectGodPage)) takeTheMiddleGod(s);
    if (s.chose && !s.confirmed) confirmTheGod(s);
    if (engine::Widget* next = widgetOf(UI_GetPageLayerByName(kGuideTipBoxPage), kTipBoxNext))
        press(next);
    answerTheServerGone(s);
}

void startAgain() {
    demoGuestState() = DemoGuestState{};
}

void reportTheGuide() {
    const int guide = Cinematic_Guide_GetCurrRunGuideID();
    if (guide == 0 || !Cinematic_GetRunningScript()) {
        script::log().info("polis: no guide runs");
        return;
    }
    engine::Node* ring =
        engine::findByTag(engine::Director::instance().getRunningScene(), kGuideFocusMarkTag);
    engine::Node* control = ring ? ring->getParent() : nullptr;
    script::log().info("polis: guide {} waits at step {} with its ring on control {}", guide,
                       Cinematic_GetStepIndex(), control ? control->getTag() : 0);
}

}  // namespace demo
