// The game-logic module: its state, which a reload returns to its start.
#include "game/Gamelogic.h"

#include "script/Module.h"
#include "script/ModuleState.h"

namespace {

struct GamelogicState {
    int64_t mainCityNoTouchMs = 0;
};

script::ModuleState<GamelogicState>& state() {
    static auto* s = new script::ModuleState<GamelogicState>();
    return *s;
}

script::ModuleRegistrar registrar(
    {"Gamelogic", {}, [] { state().reset(); }, [] { state().drop(); }});

}  // namespace

void Gamelogic_MainCityNoTouchTime(int64_t ms) {
    state()->mainCityNoTouchMs = ms;
}

int64_t Gamelogic_GetMainCityNoTouchTime() {
    return state()->mainCityNoTouchMs;
}
