// The framing of the game socket.
#include "qorex/PacketFramer.h"

#include <algorithm>
#include <cstring>

namespace qorex {
namespace {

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
    std::memcpy(prepare(size), data, size);
    commit(size);
}

char* PacketFramer::prepare(size_t size) {
    // Drop what has been handed out before growing, so the buffer holds one burst at most: a
    // growth from a buffer still holding handed-out bytes would size itself by them too.
    const bool wouldGrow = size_ + size > capacity_;
    if (readPos_ > 0 && (wouldGrow || readPos_ == size_ || readPos_ >= size_ / 2)) {
        std::memmove(data_.get(), data_.get() + readPos_, size_ - readPos_);
        size_ -= readPos_;
        scanPos_ -= readPos_;
        readPos_ = 0;
    }
    if (size_ + size > capacity_) {
        // Read into directly, so the new room is not cleared first.
        const size_t grown = std::max(size_ + size, capacity_ * 2);
        auto bigger = std::make_unique_for_overwrite<char[]>(grown);
        if (size_ > 0) std::memcpy(bigger.get(), data_.get(), size_);
        data_ = std::move(bigger);
        capacity_ = grown;
    }
    return data_.get() + size_;
}

void PacketFramer::commit(size_t size) {
    if (poisoned_) return;
    size_ += std::min(size, capacity_ - size_);
    scanHeaders();
}

void PacketFramer::scanHeaders() {
    // scanPos_ may lie past the end while a packet's body is still coming.
    while (scanPos_ + framing::kHeaderBytes <= size_) {
        const uint32_t length = bigEndian32(data_.get() + scanPos_);
        if (length < framing::kCommandBytes || length > framing::kMaxLength) {
            poisoned_ = true;
            size_ = scanPos_;  // nothing after a bad header is ever read
            return;
        }
        scanPos_ += 4 + size_t{length};
    }
}

bool PacketFramer::hasPacket() const {
    // Every header before scanPos_ has been checked; the one at readPos_ is among them once
    // its 8 bytes are in.
    if (readPos_ >= scanPos_) return false;
    const size_t available = size_ - readPos_;
    return available >= framing::kHeaderBytes &&
           available >= 4 + size_t{bigEndian32(data_.get() + readPos_)};
}

void PacketFramer::reset() {
    data_.reset();  // a large packet's room is not kept for the next connection
    size_ = 0;
    capacity_ = 0;
    readPos_ = 0;
    scanPos_ = 0;
    poisoned_ = false;
}

}  // namespace qorex
