// The framing of the game socket: a 4-byte big-endian length of what follows (the command and
// the body), a 4-byte big-endian command number, then the body. Pure byte work, no socket, so
// the connection, the loopback test server and the fuzz targets share one codec.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qorex {

struct Packet {
    int32_t command = 0;
    std::string body;
    friend bool operator==(const Packet&, const Packet&) = default;
};

namespace framing {
inline constexpr size_t kHeaderBytes = 8;   // length and command
inline constexpr size_t kCommandBytes = 4;  // counted in the length
// The largest length field accepted: 16 MiB of command and body.
inline constexpr uint32_t kMaxLength = 16u * 1024u * 1024u;

// Appends one framed packet to `out`. The caller keeps the body within kMaxLength - 4 bytes.
void append(std::string& out, int32_t command, std::string_view body);
std::string encode(int32_t command, std::string_view body);
}  // namespace framing

// Cuts a byte stream into packets. Bytes arrive in any chunks; a packet is handed out once it is
// whole. Each header is checked as soon as its 8 bytes are in: a length field above the limit or
// below the command's 4 bytes poisons the stream at once (poisoned()), so the reader stops; the
// whole packets before it are still handed out, then next() says Bad until a reset. Bytes after
// a bad header are never kept.
class PacketFramer {
  public:
    enum class Result { Packet, NeedMore, Bad };

    void feed(const char* data, size_t size);
    void feed(std::string_view bytes) { feed(bytes.data(), bytes.size()); }
    // Room for `size` more bytes at the end of the stream, for a read straight into it (bodies
    // are handed out where the socket put them); commit() then says how many arrived. The room
    // is valid until the next feed, prepare or reset.
    char* prepare(size_t size);
    void commit(size_t size);

    // The next whole packet: its command and a view of its body, valid until the next feed,
    // next or reset.
    Result next(int32_t& command, std::string_view& body) {
        // Every header before scanPos_ is whole and checked, so the one at readPos_ can be read.
        if (readPos_ >= scanPos_) [[unlikely]]
            return poisoned_ ? Result::Bad : Result::NeedMore;
        const char* head = data_.get() + readPos_;
        const uint32_t length = bigEndian32(head);
        if (size_ - readPos_ < 4 + size_t{length}) return Result::NeedMore;
        command = static_cast<int32_t>(bigEndian32(head + 4));
        body = std::string_view(head + framing::kHeaderBytes, length - framing::kCommandBytes);
        readPos_ += 4 + size_t{length};
        return Result::Packet;
    }

    // Bytes received and not yet handed out.
    size_t pending() const { return size_ - readPos_; }
    // Whether next() would hand out a packet now.
    bool hasPacket() const;
    // A bad header has been seen, maybe behind packets not yet handed out.
    bool poisoned() const { return poisoned_; }
    // next() has reached the bad header.
    bool bad() const { return poisoned_ && readPos_ == scanPos_; }
    // Memory held for the stream, in bytes.
    size_t capacity() const { return capacity_; }
    void reset();

  private:
    static uint32_t bigEndian32(const char* p) {
        const auto* u = reinterpret_cast<const unsigned char*>(p);
        return (uint32_t{u[0]} << 24) | (uint32_t{u[1]} << 16) | (uint32_t{u[2]} << 8) |
               uint32_t{u[3]};
    }
    void scanHeaders();

    std::unique_ptr<char[]> data_;  // not cleared when grown: reads fill it
    size_t size_ = 0;
    size_t capacity_ = 0;
    size_t readPos_ = 0;
    size_t scanPos_ = 0;  // start of the first packet whose header is not yet checked
    bool poisoned_ = false;
};

}  // namespace qorex
