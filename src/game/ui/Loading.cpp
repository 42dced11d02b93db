// The module `ui/Loading`: the cloud closing before a change of map.
#include "game/ui/Loading.h"

#include "game/Util.h"
#include "qorex/CGameLogic.h"
#include "script/Module.h"
#include "script/ModuleState.h"

namespace {

struct State {
    int64_t closing = 0;  // the schedule that ends the running cloud closing
    ~State() { RemoveSchedule(closing); }
};

script::ModuleState<State>& state() {
    static auto* s = new script::ModuleState<State>();
    return *s;
}

script::ModuleRegistrar registrar({"ui/Loading", {}, [] { state().reset(); }, nullptr});

}  // namespace

void Loading_MistClose(std::function<void()> then, double startScale, double endScale) {
    (void)startScale;
    (void)endScale;
    if (!qorex::CGameLogic::GetInstance()) return;
    WaitingConnnect_Start(kWaitingConnectDefaultSeconds, false, {}, kLoadingMistLockId);
    RemoveSchedule(state()->closing);
    state()->closing = AddSchedule(
        [then = std::move(then)](double) {
            state()->closing = 0;
            if (then) then();
        },
        kLoadingMistCloseSeconds, 0);
}
