// The socket framing cut at any chunking: the packets handed out never depend on how the bytes
// were split, re-encoding them gives back the stream they came from, and a bad header stops the
// stream at the same place however it arrived.
#include "fuzz/FuzzSupport.h"
#include "qorex/PacketFramer.h"

#include <string>
#include <vector>

namespace {

using qorex::Packet;
using qorex::PacketFramer;

struct Outcome {
    std::vector<Packet> packets;
    bool bad = false;
    size_t pending = 0;
};

void drain(PacketFramer& framer, Outcome& out) {
    int32_t command = 0;
    std::string_view body;
    for (;;) {
        const auto r = framer.next(command, body);
        if (r == PacketFramer::Result::Packet) {
            POLIS_FUZZ_CHECK(body.size() + 4 <= qorex::framing::kMaxLength);
            out.packets.push_back({command, std::string(body)});
            continue;
        }
        out.bad = r == PacketFramer::Result::Bad;
        return;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    polis::fuzz::Input in(data, size);
    const uint8_t seed = in.byte();
    const std::string_view stream = in.rest();

    PacketFramer whole;
    whole.feed(stream);
    Outcome once;
    drain(whole, once);
    once.pending = whole.pending();

    // The same bytes in chunks of 1 to 64 bytes, drained after every chunk.
    PacketFramer pieces;
    Outcome chunked;
    uint32_t state = seed * 2654435761u + 1;
    for (size_t at = 0; at < stream.size();) {
        state = state * 1103515245u + 12345u;
        const size_t n = std::min<size_t>(1 + (state >> 16) % 64, stream.size() - at);
        pieces.feed(stream.substr(at, n));
        at += n;
        drain(pieces, chunked);
        POLIS_FUZZ_CHECK(pieces.pending() <= stream.size());
        if (chunked.bad) break;
    }
    chunked.pending = pieces.pending();

    POLIS_FUZZ_CHECK(once.packets == chunked.packets);
    POLIS_FUZZ_CHECK(once.bad == chunked.bad);
    POLIS_FUZZ_CHECK(once.bad || once.pending == chunked.pending);

    std::string again;
    for (const Packet& p : once.packets) qorex::framing::append(again, p.command, p.body);
    POLIS_FUZZ_CHECK(stream.substr(0, again.size()) == again);
    if (!once.bad) POLIS_FUZZ_CHECK(again.size() + once.pending == stream.size());
    return 0;
}
