// The chat markup reader.
#include "game/ChatMarkup.h"

#include "engine/RichText.h"

#include <string>

namespace {

// Text goes in pieces that each end right after a "<", so no piece holds a link opening.
int pushText(engine::RichText& rich, const std::string& text, int tag, engine::Color3B colour,
             float fontSize) {
    size_t start = 0;
    while (start < text.size()) {
        const size_t lt = text.find('<', start);
        const size_t end = lt == std::string::npos ? text.size() : lt + 1;
        rich.pushBackElement(engine::RichElement::makeText(
            tag++, colour, 255, text.substr(start, end - start), "", fontSize));
        start = end;
    }
    return tag;
}

// Reads up to an unescaped `stop` (or the end) from `pos`, unescaping; `pos` ends past it.
std::string readUntil(std::string_view m, size_t& pos, char stop) {
    std::string out;
    while (pos < m.size()) {
        const char c = m[pos];
        if (c == '\\' && pos + 1 < m.size()) {
            out += m[pos + 1];
            pos += 2;
            continue;
        }
        if (c == stop) {
            ++pos;
            return out;
        }
        out += c;
        ++pos;
    }
    return out;
}

}  // namespace

engine::Color3B ChatMarkup_RunColour(int digit) {
    switch (digit) {
        case 6:
            return {0, 160, 255};  // positions, report titles, [Join]
        case 8:
            return {255, 96, 0};  // rally calls
        case 9:
            return {230, 40, 40};  // red envelopes
        default:
            return {255, 255, 255};
    }
}

int ChatMarkup_Push(engine::RichText& rich, std::string_view m, int tag, engine::Color3B colour,
                    float fontSize) {
    std::string plain;
    size_t pos = 0;
    auto flush = [&] {
        if (!plain.empty()) tag = pushText(rich, plain, tag, colour, fontSize);
        plain.clear();
    };
    while (pos < m.size()) {
        const char c = m[pos];
        if (c == '\\' && pos + 1 < m.size()) {
            plain += m[pos + 1];
            pos += 2;
        } else if (m.substr(pos, 5) == "ICON{") {
            flush();
            pos += 5;
            const std::string file = readUntil(m, pos, '#');
            const std::string w = readUntil(m, pos, '#');
            const std::string h = readUntil(m, pos, '}');
            const float fw = w.empty() ? 0 : std::stof("0" + w);
            const float fh = h.empty() ? 0 : std::stof("0" + h);
            rich.pushBackElement(
                engine::RichElement::makeImage(tag++, colour, 255, file, {fw, fh}));
        } else if (m.substr(pos, 2) == "//" && pos + 2 < m.size() && m[pos + 2] >= '0' &&
                   m[pos + 2] <= '9') {
            flush();
            const int digit = m[pos + 2] - '0';
            pos += 3;
            tag =
                pushText(rich, readUntil(m, pos, '/'), tag, ChatMarkup_RunColour(digit), fontSize);
        } else {
            plain += c;
            ++pos;
        }
    }
    flush();
    return tag;
}
