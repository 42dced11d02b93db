// Outside input cut and escaped for the log.
#include "devserver/LogText.h"

#include "script/Log.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <utility>

namespace devserver {
namespace {

// The length of the UTF-8 character that starts at `at` (0 when the bytes there are none).
size_t utf8Length(std::string_view text, size_t at) {
    // Unsigned, because a plain char may be signed and bytes from 0x80 up would then compare as
    // negative.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // Continuation bytes (0x80 to 0xBF) and the leads 0xC0, 0xC1 and 0xF5 up begin no valid
    // character.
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
        // The limit counts bytes read, not the longer escaped output. With 39 read, a two-byte
        // character would make 41 and is left out whole.
        if (at + std::max<size_t>(length, 1) > kLoggedInputBytes) break;
        const unsigned char c = static_cast<unsigned char>(text[at]);
        if (length == 0) {
            // Only one byte is passed over, so a valid character right after a bad byte is still
            // read.
            out += fmt::format("\\x{:02x}", c);
            at += 1;
            continue;
        }
        // The backslash is doubled so that a typed backslash and n cannot be taken for an escaped
        // line break.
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

SummedPeerLines::SummedPeerLines(std::string what, std::string done)
    : what_(std::move(what)), done_(std::move(done)) {}

void SummedPeerLines::tell(const std::string& peer, const OfPeer& of) const {
    if (of.unlogged > 0)
        script::log().info("devserver: {} more {} of {} {} in the minute after its last line",
                           of.unlogged, what_, peer, done_);
}

bool SummedPeerLines::first(const std::string& peer, int64_t nowMs) {
    constexpr int64_t kMinuteMs = 60'000;
    // A clock that has gone back also ends the minute; otherwise a peer would stay silent until
    // the clock caught up.
    const auto over = [&](int64_t since) { return nowMs - since >= kMinuteMs || nowMs < since; };
    // The peers whose minute is over leave, so the map holds the peers of the last minute alone.
    if (over(sweptAt_)) {
        // The sweep runs at most once a minute while the clock runs forward, so a peer whose
        // minute ended since the last one can still be in the map. That is why its age is tested
        // again below.
        sweptAt_ = nowMs;
        for (auto it = peers_.begin(); it != peers_.end();) {
            if (!over(it->second.since)) {
                ++it;
                continue;
            }
            tell(it->first, it->second);
            it = peers_.erase(it);
        }
    }
    // A new entry starts with `since` at 0, so `fresh` is asked before its age: at a small clock
    // value it would otherwise pass for a peer already written.
    auto [it, fresh] = peers_.try_emplace(peer);
    if (!fresh && !over(it->second.since)) {
        ++it->second.unlogged;
        return false;
    }
    // The old count is told before the reset clears it. After lines at 0, 10 and 20 seconds, one
    // at 60 first reports 2 more, then starts a new minute.
    if (!fresh) tell(peer, it->second);
    it->second = {nowMs, 0};
    return true;
}

}  // namespace devserver
