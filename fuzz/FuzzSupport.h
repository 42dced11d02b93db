// What the fuzz targets share: quiet logs, a fault that libFuzzer sees as a crash, and a reader
// that takes small numbers off the front of the input.
#pragma once

#include "script/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace polis::fuzz {

// Logging every refused input would be most of the work; POLIS_LOG_LEVEL still wins.
inline void quietLogs() {
    if (!std::getenv("POLIS_LOG_LEVEL")) script::log().set_level(spdlog::level::off);
}

// A broken promise of the code under test: abort, so libFuzzer keeps the input.
#define POLIS_FUZZ_CHECK(cond)                                                                  \
    do {                                                                                        \
        if (!(cond)) {                                                                          \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__); \
            std::abort();                                                                       \
        }                                                                                       \
    } while (0)

class Input {
  public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return pos_ >= size_; }
    size_t left() const { return size_ - pos_; }
    uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    uint16_t u16() { return static_cast<uint16_t>(byte() << 8 | byte()); }
    uint64_t u64() {
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v = v << 8 | byte();
        return v;
    }
    // Up to `n` bytes, as they are.
    std::string_view bytes(size_t n) {
        n = n < left() ? n : left();
        std::string_view out(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n;
        return out;
    }
    std::string_view rest() { return bytes(left()); }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

}  // namespace polis::fuzz
