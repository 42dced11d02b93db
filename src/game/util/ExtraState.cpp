// The icon, platform and switch helpers' state, renewed with every load of the Util module.
#include "game/util/ExtraState.h"

#include "engine/Widget.h"
#include "script/Module.h"

namespace game::util {

ExtraState& extraState() {
    struct Held {
        int generation = -1;  // the Util load the state belongs to
        ExtraState state;
    };
    // Never destroyed at exit, so that a kept widget never outlives the engine it belongs to.
    static auto* held = new Held();
    const int generation = script::ModuleLoader::instance().loadCount("Util");
    if (held->generation != generation) {
        held->state = ExtraState{};
        held->generation = generation;
    }
    return held->state;
}

}  // namespace game::util
