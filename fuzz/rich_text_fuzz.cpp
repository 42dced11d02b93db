// Rich text from any bytes: texts with links, pictures and line breaks laid out in any width;
// the lines, links and taps that come out stay inside what was given.
#include "engine/Engine.h"
#include "fuzz/FuzzSupport.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    polis::fuzz::Input in(data, size);
    auto rich = engine::RichText::create();
    const uint8_t width = in.byte();
    if (width > 0) {
        rich->ignoreContentAdaptWithSize(false);
        rich->setContentSize({static_cast<float>(width) * 4, 200});
    }
    rich->setVerticalSpace(static_cast<float>(in.byte() % 8));
    int links = 0;
    rich->setHyperlinkCallback([&links](const std::string&) { ++links; });
    while (!in.empty()) {
        const uint8_t op = in.byte();
        const float fontSize = static_cast<float>(op >> 3);  // 0 to 31
        switch (op % 4) {
            case 0:
            case 1: {
                std::string text(in.bytes(in.byte()));
                rich->pushBackElement(
                    engine::RichElement::makeText(op, {1, 2, 3}, 255, text, "", fontSize));
                break;
            }
            case 2:
                rich->pushBackElement(engine::RichElement::makeImage(
                    op, {}, 255, "pic", {fontSize, static_cast<float>(in.byte())}));
                break;
            default:
                if (in.byte() % 4 == 0) {
                    rich->removeElement(static_cast<int>(in.byte()) - 8);
                } else {
                    rich->pushBackElement(engine::RichElement::makeNewLine(op));
                }
        }
    }
    POLIS_FUZZ_CHECK(!rich->getLines().empty());  // even no text is one empty line
    for (const auto& link : rich->getLinks()) {
        for (const engine::Rect& r : link.rects) {
            POLIS_FUZZ_CHECK(r.size.width >= 0 && r.size.height >= 0);
            engine::Touch touch;
            touch.location = rich->convertToWorldSpace({r.getMidX(), r.getMidY()});
            rich->onTouchEnded(touch);
        }
    }
    (void)rich->getVirtualRendererSize();
    return 0;
}
