// A hash for the short key texts of property bags and page names: a few multiply-mix steps over
// 8-byte words, cheaper than the library's byte hash on keys of 5 to 40 characters. Transparent,
// so a lookup by string_view makes no std::string.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace qorex {

struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view v) const noexcept {
        constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull;
        const char* p = v.data();
        size_t n = v.size();
        uint64_t h = n * kMul;
        while (n >= 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            h = (h ^ w) * kMul;
            h ^= h >> 29;
            p += 8;
            n -= 8;
        }
        if (n > 0) {
            uint64_t w = 0;
            std::memcpy(&w, p, n);
            h = (h ^ w) * kMul;
            h ^= h >> 29;
        }
        h *= kMul;
        return static_cast<size_t>(h ^ (h >> 32));
    }
};

}  // namespace qorex
