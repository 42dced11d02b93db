// The waiting page: a modal layer put up before a request whose answer is awaited, taken down by
// the answer's handler or by its own time-out.
#include "game/Util/Util.h"

#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/PageTimeline.h"
#include "game/Util/UtilState.h"

#include "engine/Timeline.h"
#include "engine/Widget.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::string_view kWaitingPage = "UI/Waiting_connect";
constexpr int kSpinnerTag = 147;
constexpr int kNoLock = -1;

game::util::WaitingPageState& waiting() {
    return game::util::utilState()->waiting;
}

void cancelTimeout() {
    RemoveSchedule(waiting().pendingTimeout);
    waiting().pendingTimeout = 0;
}

}  // namespace

namespace game::util {

// A waiting page lives only as long as the state that can time it out: when a reload replaces
// the state (a logout), a page left open would otherwise block every touch for good.
WaitingPageState::~WaitingPageState() {
    if (pendingTimeout == 0) return;
    RemoveSchedule(pendingTimeout);
    UI_ClosePageLayerByName(kWaitingPage);
}

}  // namespace game::util

void WaitingConnnect_Start(double timeoutSeconds, bool hide, std::function<void()> callback,
                           std::optional<int> lockId) {
    game::util::WaitingPageState& state = waiting();
    state.lock = lockId.value_or(kNoLock);
    g_timeOutCallBackFunc = std::move(callback);

    // A time-out that is negative or no number would leave the page up for good.
    if (std::isnan(timeoutSeconds)) timeoutSeconds = kWaitingConnectDefaultSeconds;
    timeoutSeconds = std::max(timeoutSeconds, 0.0);
    cancelTimeout();
    state.pendingTimeout =
        AddSchedule([](double) { WaitingConnnect_TimeOut(); }, timeoutSeconds, 0);

    // One page however often it is opened: an open one is shown again as it is.
    engine::Node* page = UI_GetPageLayerByName(kWaitingPage);
    if (!page)
        page =
            UI_CreatePageLayerByFileName(kWaitingPage, EUIOpenAction_None, enZorderWaitingConnect);
    if (!page) return;
    if (auto* background =
            dynamic_cast<engine::Widget*>(UI_GetNodeByName(page, g_UIManager_BGLayoutName))) {
        background->setTouchEnabled(true);
        background->setSwallowTouches(true);
    }
    if (engine::Timeline* timeline = game::util::pageTimeline(page))
        timeline->gotoFrameAndPlay(0, true);
    if (engine::Node* spinner = UI_GetNode(page, kSpinnerTag)) spinner->setVisible(!hide);
}

void WaitingConnnect_End(std::optional<int> lockId) {
    const int lock = waiting().lock;
    if (lock != kNoLock && (!lockId || *lockId != lock)) return;
    UI_ClosePageLayerByName(kWaitingPage);
    cancelTimeout();
}

void WaitingConnnect_TimeOut() {
    UI_ClosePageLayerByName(kWaitingPage);
    waiting().pendingTimeout = 0;
    // Taken out before the call, so that a callback which opens the page again with a callback
    // of its own keeps that one.
    std::function<void()> callback = std::move(g_timeOutCallBackFunc);
    g_timeOutCallBackFunc = nullptr;
    if (callback) callback();
}
