// How the common notifications reach the pages and scenes of other features: by name, so that a
// handler runs whether or not the feature is built, and a feature that is not built costs one log
// line. docs/account.md lists every name with its signature.
#pragma once

#include "script/Registry.h"

#include <string_view>
#include <utility>

namespace game::commmsg {

// A refresher or pop-up of another feature, with no arguments.
inline void refresh(std::string_view name) {
    script::Registry::instance().call<void()>(name);
}

// The same with arguments, under the signature Sig.
template <class Sig, class... A>
inline void callOut(std::string_view name, A&&... args) {
    script::Registry::instance().call<Sig>(name, std::forward<A>(args)...);
}

}  // namespace game::commmsg
