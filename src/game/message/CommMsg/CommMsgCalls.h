// What the common notifications share. They reach the pages and scenes of other features through
// those features' typed names (script::Fn), which keep their registry slots, so a call costs no
// lookup (the resource and build-timer handlers run many times a second). docs/account.md lists
// every name with its signature.
#pragma once

#include "script/Registry.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace game::commmsg {

// One message per class for the handlers that run many times a second: parsing into it again
// reuses what it allocated before. Handlers never run inside one another.
template <class M>
M& reusedMessage() {
    static M message;
    return message;
}

}  // namespace game::commmsg
