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
    if (poisoned_ || size == 0) return;
    // Drop what has been handed out before growing, so the buffer holds one burst at most: a
    // growth from a buffer still holding handed-out bytes would size itself by them too.
    const bool wouldGrow = buffer_.size() + size > buffer_.capacity();
    if (readPos_ > 0 &&
        (wouldGrow || readPos_ == buffer_.size() || readPos_ >= buffer_.size() / 2)) {
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(readPos_));
        scanPos_ -= readPos_;
        readPos_ = 0;
    }
    buffer_.insert(buffer_.end(), data, data + size);
    scanHeaders();
}

void PacketFramer::scanHeaders() {
    // scanPos_ may lie past the end while a packet's body is still coming.
    while (scanPos_ + framing::kHeaderBytes <= buffer_.size()) {
        const uint32_t length = readBigEndian(buffer_.data() + scanPos_);
        if (length < framing::kCommandBytes || length > framing::kMaxLength) {
            poisoned_ = true;
            buffer_.resize(scanPos_);  // nothing after a bad header is ever read
            return;
        }
        scanPos_ += 4 + size_t{length};
    }
}

bool PacketFramer::hasPacket() const {
    // Every header before scanPos_ has been checked; the one at readPos_ is among them once
    // its 8 bytes are in.
    if (readPos_ >= scanPos_) return false;
    const size_t available = buffer_.size() - readPos_;
    return available >= framing::kHeaderBytes &&
           available >= 4 + size_t{readBigEndian(buffer_.data() + readPos_)};
}

PacketFramer::Result PacketFramer::next(int32_t& command, std::string_view& body) {
    if (bad()) return Result::Bad;
    if (!hasPacket()) return Result::NeedMore;
    const char* head = buffer_.data() + readPos_;
    const uint32_t length = readBigEndian(head);
    command = static_cast<int32_t>(readBigEndian(head + 4));
    body = std::string_view(head + framing::kHeaderBytes, length - framing::kCommandBytes);
    readPos_ += 4 + size_t{length};
    return Result::Packet;
}

void PacketFramer::reset() {
    buffer_.clear();
    buffer_.shrink_to_fit();  // a large packet's room is not kept for the next connection
    readPos_ = 0;
    scanPos_ = 0;
    poisoned_ = false;
}

}  // namespace qorex
