// How the common notifications reach the pages and scenes of other features: by name, so that a
// handler runs whether or not the feature is built, and a feature that is not built costs one log
// line. Each name is bound to its registry slot once, at its first call, so a call costs no
// lookup (the resource and build-timer handlers run many times a second). docs/account.md lists
// every name with its signature.
#pragma once

#include "script/Registry.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace game::commmsg {

// A function name written at the call site: refresh<"MainMenuBar_RefreshShield">().
template <size_t N>
struct Name {
    constexpr Name(const char (&text)[N]) { std::copy_n(text, N, chars); }  // NOLINT
    char chars[N];
};

template <Name N>
const script::FuncName& bound() {
    static const script::FuncName name(N.chars);
    return name;
}

// A refresher or pop-up of another feature, with no arguments.
template <Name N>
void refresh() {
    bound<N>().template call<void()>();
}

// The same with arguments, under the signature Sig.
template <Name N, class Sig, class... A>
void callOut(A&&... args) {
    bound<N>().template call<Sig>(std::forward<A>(args)...);
}

// One message per class for the handlers that run many times a second: parsing into it again
// reuses what it allocated before. Handlers never run inside one another.
template <class M>
M& reusedMessage() {
    static M message;
    return message;
}

}  // namespace game::commmsg
