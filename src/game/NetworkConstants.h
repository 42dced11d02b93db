// The host's kinds of HTTP answer, which the login's portal requests ask for.
#pragma once

namespace game {

enum class HttpResponseKind {
    kText = 0,  // the body as text
    kJson = 1,  // the body parsed as a JSON object
};

}  // namespace game
