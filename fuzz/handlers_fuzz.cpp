// Every command handler the layer registers, walked from the registry (a handler added later is
// fuzzed the day it lands): the input picks a command and gives its body either raw or as a
// valid encoding made of fields 1 to 16 holding extreme numbers, texts and nested records.
// A handler may refuse what it gets; it may not crash, read out of bounds or invoke undefined
// behaviour.
#include "fuzz/LayerFuzz.h"
#include "fuzz/ProtoBodies.h"
#include "qorex/ClientSinkCallbackMgr.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    polis::test::Harness& harness = polis::fuzz::Layer::get().harness();
    const std::vector<int> commands =
        qorex::ClientSinkCallbackMgr::GetInstance()->RegisteredCommands();
    if (commands.empty()) return 0;
    polis::fuzz::Input in(data, size);
    const int command = commands[in.u16() % commands.size()];
    harness.injectPacket(command, polis::fuzz::body(in));
    harness.runFrames(1);
    return 0;
}
