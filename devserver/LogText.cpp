// Outside input cut and escaped for the log.
#include "devserver/LogText.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>

namespace devserver {
namespace {

// The length of the UTF-8 character that starts at `at` (0 when the bytes there are none).
size_t utf8Length(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const size_t length = lead < 0x80                   ? 1
                          : lead >= 0xC2 && lead < 0xE0 ? 2
                          : lead >= 0xE0 && lead < 0xF0 ? 3
                          : lead >= 0xF0 && lead < 0xF5 ? 4
                                                        : 0;
    if (length == 0 || at + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
    return length;
}

}  // namespace

std::string loggedInput(std::string_view text) {
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t length = utf8Length(text, at);
        if (at + std::max<size_t>(length, 1) > kLoggedInputBytes) break;
        const unsigned char c = static_cast<unsigned char>(text[at]);
        if (length == 0) {
            out += fmt::format("\\x{:02x}", c);
            at += 1;
            continue;
        }
        if (length == 1) {
            if (c == '\n')
                out += "\\n";
            else if (c == '\r')
                out += "\\r";
            else if (c == '\t')
                out += "\\t";
            else if (c == '\\')
                out += "\\\\";
            else if (c < 0x20 || c == 0x7F)
                out += fmt::format("\\x{:02x}", c);
            else
                out += static_cast<char>(c);
        } else if (length == 2 && c == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0) {
            out += fmt::format("\\u{:04x}", static_cast<unsigned char>(text[at + 1]));  // C1
        } else {
            out.append(text.substr(at, length));
        }
        at += length;
    }
    if (at < text.size()) out += fmt::format("...({} bytes)", text.size());
    return out;
}

}  // namespace devserver
