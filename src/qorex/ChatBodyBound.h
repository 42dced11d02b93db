// The bound on a received chat body before it is parsed or stored: a peer's client sends a text
// of 200 bytes, but the chat service relays bodies of up to 256 KB, and parsing or storing one
// whole would cost every reader milliseconds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qorex {

// The most of a body's "Msg" text (as written in the body, escapes included) that is kept.
inline constexpr size_t kChatBodyMsgMaxBytes = 4096;

// The body with its "Msg" text cut to kChatBodyMsgMaxBytes, between characters and escapes,
// and "..." put after it; a body whose text is shorter (or that has none) is returned as it is.
std::string ChatBodyBound(std::string_view body);

}  // namespace qorex
