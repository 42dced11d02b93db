// Outside input as the development server writes it into its log: cut to a few dozen bytes and
// with its control characters escaped, so that a name a peer sends neither fills the log nor
// writes a line of its own.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace devserver {

// The most of a peer's text a log line carries.
inline constexpr size_t kLoggedInputBytes = 40;

// `text` for a log line: its first kLoggedInputBytes at most (never half a character), with
// control characters, a backslash and bytes that are not UTF-8 escaped ("\n", "\x07", "\\",
// "\u0085"); a cut text ends with "...(N bytes)", N its whole length.
std::string loggedInput(std::string_view text);

}  // namespace devserver
