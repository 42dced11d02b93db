// Commands from the device (store results, logins, device information) as any text: the layer
// takes them on the next frame and may refuse them, never crash on them.
#include "fuzz/LayerFuzz.h"
#include "qorex/PlatformBridge.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    polis::test::Harness& harness = polis::fuzz::Layer::get().harness();
    const std::string json(reinterpret_cast<const char*>(data), size);
    qorex::PlatformBridge::GetInstance()->receiveFromDevice(json);
    harness.runFrames(1);
    return 0;
}
