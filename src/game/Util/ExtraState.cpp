// The icon, platform and switch helpers' state, renewed with every load of the Util module.
#include "game/Util/ExtraState.h"

#include "engine/Widget.h"

namespace game::util {

namespace {

ExtraState& held() {
    // Never destroyed at exit, so that a kept widget never outlives the engine it belongs to.
    static auto* state = new ExtraState();
    return *state;
}

}  // namespace

ExtraState& extraState() {
    return held();
}

void resetExtraState() {
    held() = ExtraState{};
}

}  // namespace game::util
