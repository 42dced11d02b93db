// The host's frame.
#include "qorex/Host.h"

#include "script/Registry.h"

namespace qorex {
namespace {
// The game state before the state machine has entered any state.
constexpr int kNoState = -1;
}  // namespace

Host& Host::instance() {
    static Host host;
    return host;
}

void Host::frame(double dt) {
    ++frames_;
    static const script::FuncName update("Gamelogic_Update");
    update.call<void(int, double)>(kNoState, dt);
}

}  // namespace qorex
