// The message helpers that log.
#include "game/protobuf/MessageOps.h"

#include "script/Log.h"

namespace game::proto {

bool ParseAnswer(Message& message, std::string_view bytes, std::string_view handler) {
    if (Parse(message, bytes)) return true;
    script::log().warn("{}: body is no {}, dropped", handler, message.GetTypeName());
    return false;
}

}  // namespace game::proto
