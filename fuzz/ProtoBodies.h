// Request and answer bodies made from a fuzz input: either its bytes as they are, or a valid
// protobuf encoding of fields 1 to 16 holding extreme numbers, texts and nested records, which
// reaches past a parser into the code that reads the fields.
#pragma once

#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

namespace polis::fuzz {
namespace detail {
inline void varint(std::string& out, uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<char>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
}

inline constexpr uint64_t kExtremes[] = {
    0,
    1,
    static_cast<uint64_t>(-1),  // -1 as int32 and int64
    0x7FFFFFFF,
    static_cast<uint64_t>(int64_t{INT32_MIN}),
    0x80000000,
    0xFFFFFFFF,
    0x7FFFFFFFFFFFFFFF,
    0x8000000000000000,
    1000000000,
    static_cast<uint64_t>(-1000000000LL),
    1700000000000,  // a time in ms
    2,
    100,
    65535,
    static_cast<uint64_t>(int64_t{-2}),
};

}  // namespace detail

// A protobuf encoding built from the input: each step one field of one of the wire kinds the
// schema uses (varint, length-delimited), nested up to `depth` records deep.
inline std::string encode(Input& in, int depth, size_t budget) {
    using detail::kExtremes;
    using detail::varint;
    std::string out;
    while (!in.empty() && out.size() < budget) {
        const uint8_t op = in.byte();
        const uint32_t field = 1 + (op & 0x0F);
        switch (op >> 4 & 3) {
            case 0:  // an extreme number
                varint(out, field << 3 | 0);
                varint(out, kExtremes[in.byte() % std::size(kExtremes)]);
                break;
            case 1:  // any number
                varint(out, field << 3 | 0);
                varint(out, in.u64());
                break;
            case 2: {  // a text of the input's bytes
                const std::string_view text = in.bytes(in.byte() % 48);
                varint(out, field << 3 | 2);
                varint(out, text.size());
                out.append(text);
                break;
            }
            default: {  // a nested record
                if (depth == 0) break;
                const std::string nested = encode(in, depth - 1, budget / 2);
                varint(out, field << 3 | 2);
                varint(out, nested.size());
                out.append(nested);
                break;
            }
        }
        if ((op & 0xC0) == 0xC0 && depth < 3) break;  // the end of a nested record
    }
    return out;
}

// A body as the input gives it: raw one time in four, otherwise a valid encoding.
inline std::string body(Input& in) {
    return in.byte() % 4 == 0 ? std::string(in.rest()) : encode(in, 3, 4096);
}

}  // namespace polis::fuzz
