// The focus zoom of the native utilities: a page that shows one building of the city (the wall's)
// brings it to a point of the screen with a zoom, and FocusDesBack takes the view back. Headless
// nothing is drawn: the request is kept until the view goes back, and its callback runs on time.
#include "qorex/CQXUtils.h"

#include "engine/Scheduler.h"
#include "qorex/CGameLogic.h"
#include "qorex/CoreReset.h"
#include "script/Registry.h"

#include <string>

namespace qorex {
namespace {

struct FocusState {
    std::optional<CQXUtils::FocusByScale> last;
    int backsAtStart = 0;  // FocusDesBack calls before the last focus
    int count = 0;
};

FocusState& focus() {
    static FocusState s;
    return s;
}

CoreResetRegistrar focusWithCore([] { focus() = FocusState{}; });

}  // namespace

void CQXUtils::FocusDesByScale(engine::Vec2 destination, engine::Vec2 from, float scale,
                               double seconds, std::string_view callback, bool remember) {
    FocusState& s = focus();
    s.last = FocusByScale{destination, from, scale, seconds, remember};
    s.backsAtStart = GetFocusBackCount();
    ++s.count;
    if (callback.empty()) return;
    const std::string name(callback);
    CGameLogic::GetInstance()->getScheduler()->schedule(
        // The end function comes as a text from the caller: called by that name.
        [name](double) { script::Registry::instance().call<void()>(name); }, seconds, 0);
}

std::optional<CQXUtils::FocusByScale> CQXUtils::GetFocusByScale() {
    const FocusState& s = focus();
    if (s.backsAtStart != GetFocusBackCount()) return std::nullopt;  // the view went back
    return s.last;
}

int CQXUtils::GetFocusByScaleCount() {
    return focus().count;
}

}  // namespace qorex
