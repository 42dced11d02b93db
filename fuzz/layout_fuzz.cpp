// Page layouts from any text: the reader builds a widget tree or refuses with a log line, and
// whatever it builds can be cloned and its timeline played frame by frame.
#include "engine/Engine.h"
#include "fuzz/FuzzSupport.h"
#include "qorex/UILayoutReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    polis::fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::WidgetPtr root = qorex::UILayoutReader::buildFromText(text, "fuzz");
    if (!root) return 0;
    engine::WidgetPtr copy = root->cloneAs<engine::Widget>();
    POLIS_FUZZ_CHECK(copy != nullptr);
    if (engine::Timeline* tl = copy->getLayoutTimeline()) {
        for (int frame = 0; frame <= 64; frame += 3) tl->gotoFrameAndPause(frame);
        tl->gotoFrameAndPlay(0, true);
        for (int i = 0; i < 8; ++i) tl->advance(0.05);
    }
    return 0;
}
