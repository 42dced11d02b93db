// The Util module: its load puts the shared helpers' state back to initial values.
#include "game/Util/Util.h"

#include "game/Util/ExtraState.h"
#include "game/Util/UtilState.h"

#include "script/Module.h"

std::function<void()> g_timeOutCallBackFunc;

namespace game::util {

script::ModuleState<UtilState>& utilState() {
    static auto* state = new script::ModuleState<UtilState>();
    return *state;
}

namespace {

void loadUtil() {
    utilState().reset();
    resetExtraState();
    g_timeOutCallBackFunc = nullptr;
}

script::ModuleRegistrar utilModule({"Util", {}, loadUtil, [] { utilState().drop(); }});

}  // namespace
}  // namespace game::util
