// Every command handler the layer registers, walked from the registry (a handler added later is
// fuzzed the day it lands): the input picks a command and gives its body either raw or as a
// valid encoding made of fields 1 to 16 holding extreme numbers, texts and nested records.
// A handler may refuse what it gets; it may not crash, read out of bounds or invoke undefined
// behaviour.
#include "fuzz/LayerFuzz.h"
#include "qorex/ClientSinkCallbackMgr.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

void varint(std::string& out, uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<char>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
}

constexpr uint64_t kExtremes[] = {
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

// A protobuf encoding built from the input: each step one field of one of the wire kinds the
// schema uses (varint, length-delimited), nested up to `depth` records deep.
std::string encode(polis::fuzz::Input& in, int depth, size_t budget) {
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    polis::test::Harness& harness = polis::fuzz::Layer::get().harness();
    const std::vector<int> commands =
        qorex::ClientSinkCallbackMgr::GetInstance()->RegisteredCommands();
    if (commands.empty()) return 0;
    polis::fuzz::Input in(data, size);
    const int command = commands[in.u16() % commands.size()];
    const bool raw = in.byte() % 4 == 0;
    const std::string body = raw ? std::string(in.rest()) : encode(in, 3, 4096);
    harness.injectPacket(command, body);
    harness.runFrames(1);
    return 0;
}
