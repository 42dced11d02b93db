// The bound on a received chat body.
#include "qorex/ChatBodyBound.h"

namespace qorex {

std::string ChatBodyBound(std::string_view body) {
    if (body.size() <= kChatBodyMsgMaxBytes) return std::string(body);
    constexpr std::string_view kKey = "\"Msg\"";
    size_t at = body.find(kKey);
    if (at == std::string_view::npos) return std::string(body);
    at += kKey.size();
    while (at < body.size() && (body[at] == ' ' || body[at] == ':')) ++at;
    if (at >= body.size() || body[at] != '"') return std::string(body);
    const size_t start = at + 1;
    // Walks the text by characters and escapes; `cut` is the last place at most the bound in.
    size_t pos = start, cut = start;
    while (pos < body.size() && body[pos] != '"') {
        size_t next = pos + 1;
        if (body[pos] == '\\') {
            const bool unicode = pos + 1 < body.size() && body[pos + 1] == 'u';
            next = pos + (unicode ? 6 : 2);
            // A high surrogate (\uD800 to \uDBFF) goes with the low one after it.
            const auto high = [&](size_t i) {
                return i + 3 < body.size() && (body[i + 2] == 'd' || body[i + 2] == 'D') &&
                       std::string_view("89abAB").find(body[i + 3]) != std::string_view::npos;
            };
            if (unicode && high(pos) && next + 1 < body.size() && body[next] == '\\' &&
                body[next + 1] == 'u')
                next += 6;
        } else {
            while (next < body.size() && (static_cast<unsigned char>(body[next]) & 0xC0) == 0x80)
                ++next;
        }
        if (next - start > kChatBodyMsgMaxBytes) break;
        pos = next;
        cut = next;
    }
    if (pos >= body.size() || body[pos] == '"') return std::string(body);  // short enough
    // The closing quote of the text: the first quote after an even run of backslashes.
    size_t end = pos;
    while ((end = body.find('"', end)) != std::string_view::npos) {
        size_t slashes = 0;
        while (end - slashes > pos && body[end - slashes - 1] == '\\') ++slashes;
        if (slashes % 2 == 0) break;
        ++end;
    }
    if (end == std::string_view::npos) return std::string(body);
    std::string out;
    out.reserve(cut + 3 + (body.size() - end));
    out.append(body.substr(0, cut));
    out += "...";
    out.append(body.substr(end));
    return out;
}

}  // namespace qorex
