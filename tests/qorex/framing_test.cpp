// The socket framing as a codec: packets cut from any chunking of the stream, and the bounds
// that poison it.
#include "qorex/PacketFramer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

using qorex::Packet;
using qorex::PacketFramer;
namespace framing = qorex::framing;

// Calls next until it returns something other than a packet, so the framer has no whole packet
// left on return. The body is a string_view, so each one is copied into its Packet before the next
// call. The flag is written once, from the result that ended the loop: false means the framer
// waits for more bytes, true that the stream is bad.
std::vector<Packet> drain(PacketFramer& f, bool* bad = nullptr) {
    std::vector<Packet> out;
    int32_t command = 0;
    std::string_view body;
    for (;;) {
        const auto r = f.next(command, body);
        if (r != PacketFramer::Result::Packet) {
            if (bad) *bad = r == PacketFramer::Result::Bad;
            return out;
        }
        out.push_back({command, std::string(body)});
    }
}

TEST(Framing, EncodesLengthOfCommandAndBodyThenCommandBigEndian) {
    struct Case {
        int32_t command;
        std::string body;
        std::string wire;
    };
    // The length counts the four command bytes plus the body but not itself, so "ab" gives 6 and a
    // frame of 10 bytes. The sizes are passed to std::string because the wire holds zero bytes,
    // where a plain C string would end. The literals are split because a and b are hex digits and
    // would otherwise be read into the escape before them.
    const std::vector<Case> cases = {
        {1, "", std::string("\0\0\0\x04\0\0\0\x01", 8)},
        {0x01020304, "ab",
         std::string("\0\0\0\x06\x01\x02\x03\x04"
                     "ab",
                     10)},
        {-1, "x",
         std::string("\0\0\0\x05\xFF\xFF\xFF\xFF"
                     "x",
                     9)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(framing::encode(c.command, c.body), c.wire);
        PacketFramer f;
        f.feed(c.wire);
        EXPECT_EQ(drain(f), (std::vector<Packet>{{c.command, c.body}}));
        // Nothing pending proves that the frame was consumed to its last byte, not just decoded.
        EXPECT_EQ(f.pending(), 0u);
    }
}

TEST(Framing, AnyChunkingOfTheStreamGivesTheSamePackets) {
    std::vector<Packet> sent;
    std::string stream;
    // A fixed seed makes the same packets and cuts on each run, so a failure can be repeated.
    std::mt19937 random(5);
    for (int i = 0; i < 200; ++i) {
        std::string body(random() % 300, '\0');
        for (char& c : body) c = static_cast<char>(random());
        sent.push_back({static_cast<int32_t>(random()), body});
        framing::append(stream, sent.back().command, body);
    }
    // A limit of 1 splits even the length and command fields byte by byte; the larger limits can
    // bring several packets in one feed.
    for (size_t maxChunk : {size_t{1}, size_t{7}, size_t{4096}, stream.size()}) {
        PacketFramer f;
        std::vector<Packet> got;
        for (size_t pos = 0; pos < stream.size();) {
            // The 1 + keeps n above zero, so the loop moves on each time; min cuts the last chunk
            // to what is left.
            const size_t n = std::min(stream.size() - pos, 1 + random() % maxChunk);
            f.feed(stream.data() + pos, n);
            pos += n;
            for (auto& p : drain(f)) got.push_back(std::move(p));
        }
        EXPECT_EQ(got, sent) << "chunks up to " << maxChunk;
    }
}

TEST(Framing, ReadsIntoTheStreamThatFillLessThanTheirRoomGiveTheSamePackets) {
    std::vector<Packet> sent;
    std::string stream;
    std::mt19937 random(11);
    for (int i = 0; i < 300; ++i) {
        std::string body(random() % 2000, '\0');
        for (char& c : body) c = static_cast<char>(random());
        sent.push_back({static_cast<int32_t>(random()), body});
        framing::append(stream, sent.back().command, body);
    }
    PacketFramer f;
    std::vector<Packet> got;
    for (size_t pos = 0; pos < stream.size();) {
        // A socket read asks for a whole chunk and gets what has arrived.
        const size_t room = 1 + random() % 8192;
        // n may not pass the room asked for, since that is all prepare was told to provide, nor
        // the bytes left in the stream.
        const size_t n = std::min({stream.size() - pos, room, size_t{1 + random() % 3000}});
        char* into = f.prepare(room);
        std::copy_n(stream.data() + pos, n, into);
        // Only the n bytes written count as stream; the rest of the prepared room must not show up
        // as data.
        f.commit(n);
        pos += n;
        for (auto& p : drain(f)) got.push_back(std::move(p));
    }
    EXPECT_EQ(got, sent);
    EXPECT_EQ(f.pending(), 0u);
}

TEST(Framing, LengthBoundsDecideBetweenWaitingAndABadStream) {
    struct Case {
        uint32_t length;
        bool bad;
    };
    // A length below 4 cannot cover the command. With 4 the header is already a whole packet with
    // an empty body, while kMaxLength is allowed and simply waits for its body. One more is
    // refused from the header alone.
    for (const Case c :
         {Case{0, true}, Case{3, true}, Case{4, false}, Case{framing::kMaxLength, false},
          Case{framing::kMaxLength + 1, true}, Case{0xFFFFFFFFu, true}}) {
        const char header[8] = {static_cast<char>(c.length >> 24),
                                static_cast<char>(c.length >> 16),
                                static_cast<char>(c.length >> 8),
                                static_cast<char>(c.length),
                                0,
                                0,
                                0,
                                9};
        PacketFramer f;
        f.feed(header, 8);
        bool bad = false;
        const auto packets = drain(f, &bad);
        EXPECT_EQ(bad, c.bad) << c.length;
        EXPECT_EQ(packets.size(), c.length == 4 ? 1u : 0u) << c.length;
        if (bad) {
            f.feed(framing::encode(1, "after"));  // nothing more comes out of a bad stream
            EXPECT_TRUE(drain(f).empty());
            // The bad state outlasts further feeds, so only a reset lets the same bytes decode
            // again.
            f.reset();
            f.feed(framing::encode(1, "after"));
            EXPECT_EQ(drain(f).size(), 1u);
        }
    }
}

TEST(Framing, RandomBytesNeverReadPastTheStream) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::mt19937 random(seed);
        PacketFramer f;
        size_t fed = 0, taken = 0;
        for (int round = 0; round < 20; ++round) {
            std::string noise(random() % 64, '\0');
            // Extra zero bytes make small, acceptable lengths more likely; evenly random bytes
            // would mostly give huge lengths and end the round at once.
            for (char& c : noise) c = static_cast<char>(random() % 4 == 0 ? 0 : random());
            f.feed(noise);
            fed += noise.size();
            // Each packet took 8 bytes of length and command plus its body.
            for (const auto& p : drain(f)) taken += 8 + p.body.size();
            if (f.bad()) break;
            // While the stream is good, each byte fed is either in a packet handed out or still
            // pending, so none is lost, invented or read twice.
            ASSERT_EQ(taken + f.pending(), fed) << seed;
        }
    }
}

}  // namespace
