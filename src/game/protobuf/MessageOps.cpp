// The message helpers that log.
#include "game/protobuf/MessageOps.h"

#include "script/Log.h"

#include <set>
#include <string>

namespace game::proto {

bool ParseAnswer(Message& message, std::string_view bytes, std::string_view handler) {
    if (Parse(message, bytes)) return true;
    script::log().warn("{}: body is no {}, dropped", handler, message.GetTypeName());
    return false;
}

bool ParseAnswerBounded(Message& message, std::string_view bytes, std::string_view handler,
                        int listField, int most) {
    int dropped = 0;
    if (!ParseBounded(message, bytes, listField, most, &dropped)) {
        script::log().warn("{}: body is no {}, dropped", handler, message.GetTypeName());
        return false;
    }
    // A server that keeps sending long lists is told of once, not with every answer.
    static std::set<std::string, std::less<>> told;
    if (dropped > 0 && told.insert(std::string(handler)).second)
        script::log().warn("{}: kept the first {} of a list of {}, the rest dropped", handler, most,
                           most + dropped);
    return true;
}

}  // namespace game::proto
