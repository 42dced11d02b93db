// Outside input as the development server writes it into its log: cut to a few dozen bytes and
// with its control characters escaped, so that a name a peer sends neither fills the log nor
// writes a line of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace devserver {

// The most of a peer's text a log line carries.
inline constexpr size_t kLoggedInputBytes = 40;

// `text` for a log line: its first kLoggedInputBytes at most (never half a character), with
// control characters, a backslash and bytes that are not UTF-8 escaped ("\n", "\x07", "\\",
// "\u0085"); a cut text ends with "...(N bytes)", N its whole length.
std::string loggedInput(std::string_view text);

// Lines of one kind about peers, summed so that a peer that repeats itself writes a line a
// minute of the server clock: the first of a peer's minute is written, the others of that minute
// are counted, and their number is logged ("N more <what> of PEER <done> in the minute after its
// last line") with the peer's next line, or once its minute is over with anyone's. Only the peers
// of the last minute are held.
class SummedPeerLines {
  public:
    SummedPeerLines(std::string what, std::string done);
    // Whether the line about `peer` is to be written now (the first of its minute); else it is
    // counted.
    bool first(const std::string& peer, int64_t nowMs);

  private:
    struct OfPeer {
        int64_t since = 0;
        int unlogged = 0;
    };
    void tell(const std::string& peer, const OfPeer& of) const;

    std::string what_, done_;
    std::map<std::string, OfPeer> peers_;
    int64_t sweptAt_ = 0;
};

}  // namespace devserver
