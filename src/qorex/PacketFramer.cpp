// The framing of the game socket.
#include "qorex/PacketFramer.h"

#include <cstring>

namespace qorex {
namespace {

uint32_t readBigEndian(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return (uint32_t{u[0]} << 24) | (uint32_t{u[1]} << 16) | (uint32_t{u[2]} << 8) | uint32_t{u[3]};
}

void writeBigEndian(std::string& out, uint32_t v) {
    const char bytes[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 8), static_cast<char>(v)};
    out.append(bytes, 4);
}

}  // namespace

namespace framing {

void append(std::string& out, int32_t command, std::string_view body) {
    writeBigEndian(out, static_cast<uint32_t>(body.size() + kCommandBytes));
    writeBigEndian(out, static_cast<uint32_t>(command));
    out.append(body.data(), body.size());
}

std::string encode(int32_t command, std::string_view body) {
    std::string out;
    out.reserve(kHeaderBytes + body.size());
    append(out, command, body);
    return out;
}

}  // namespace framing

void PacketFramer::feed(const char* data, size_t size) {
    if (bad_ || size == 0) return;
    // Drop what has been handed out before growing, so the buffer holds one burst at most.
    if (readPos_ > 0 && (readPos_ == buffer_.size() || readPos_ >= buffer_.size() / 2)) {
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(readPos_));
        readPos_ = 0;
    }
    buffer_.insert(buffer_.end(), data, data + size);
}

PacketFramer::Result PacketFramer::next(int32_t& command, std::string_view& body) {
    if (bad_) return Result::Bad;
    const size_t available = buffer_.size() - readPos_;
    if (available < framing::kHeaderBytes) return Result::NeedMore;
    const char* head = buffer_.data() + readPos_;
    const uint32_t length = readBigEndian(head);
    if (length < framing::kCommandBytes || length > framing::kMaxLength) {
        bad_ = true;
        return Result::Bad;
    }
    if (available < 4 + size_t{length}) return Result::NeedMore;
    command = static_cast<int32_t>(readBigEndian(head + 4));
    body = std::string_view(head + framing::kHeaderBytes, length - framing::kCommandBytes);
    readPos_ += 4 + size_t{length};
    return Result::Packet;
}

void PacketFramer::reset() {
    buffer_.clear();
    readPos_ = 0;
    bad_ = false;
}

}  // namespace qorex
