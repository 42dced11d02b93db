// The chat markup reader.
#include "game/ChatMarkup.h"

#include "engine/RichText.h"
#include "engine/TextMetrics.h"
#include "script/Log.h"

namespace {

// Appends elements to a rich text up to the element bound; one more becomes the cut mark.
struct ChatMarkupSink {
    engine::RichText& rich;
    int tag;
    float fontSize;
    int pushed = 0;
    bool full = false;

    // The false return tells the caller to stop. The cut mark goes in once, on the first element
    // past the bound, and takes a tag of its own so that the returned next tag stays free.
    bool push(engine::RichElement element) {
        if (full) return false;
        if (pushed >= kChatMarkupMaxElements) {
            rich.pushBackElement(engine::RichElement::makeText(
                tag++, {255, 255, 255}, 255, std::string(kChatCutMark), "", fontSize));
            full = true;
            return false;
        }
        rich.pushBackElement(std::move(element));
        ++tag;
        ++pushed;
        return true;
    }
};

// Text goes in pieces that each end right after a "<", so no piece holds a link opening.
void pushText(ChatMarkupSink& sink, const std::string& text, engine::Color3B colour) {
    size_t start = 0;
    while (start < text.size()) {
        const size_t lt = text.find('<', start);
        const size_t end = lt == std::string::npos ? text.size() : lt + 1;
        if (!sink.push(engine::RichElement::makeText(
                sink.tag, colour, 255, text.substr(start, end - start), "", sink.fontSize)))
            return;
        start = end;
    }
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

// A digit without a colour of its own is drawn white and is not rejected, so the run's text still
// appears.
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

std::string ChatMarkup_BoundBody(std::string_view body) {
    if (body.size() <= kChatBodyMaxBytes) return std::string(body);
    // The flag lives as long as the process, which keeps a flood of long bodies from flooding the
    // log.
    static bool logged = false;
    if (!logged) {
        logged = true;
        script::log().warn("chat: a body of {} bytes is shown cut to {}", body.size(),
                           kChatBodyMaxBytes);
    }
    // The mark is added after the cut, so the result may exceed kChatBodyMaxBytes by the mark's
    // three bytes.
    std::string cut(engine::text::cutUtf8(body, kChatBodyMaxBytes));
    cut += kChatCutMark;
    return cut;
}

int ChatMarkup_Push(engine::RichText& rich, std::string_view m, int tag, engine::Color3B colour,
                    float fontSize) {
    ChatMarkupSink sink{rich, tag, fontSize};
    std::string plain;
    size_t pos = 0;
    // Plain characters are gathered and pushed together. This must happen before each picture or
    // run, or the text ahead of it would appear after it.
    auto flush = [&] {
        if (!plain.empty()) pushText(sink, plain, colour);
        plain.clear();
    };
    while (pos < m.size() && !sink.full) {
        const char c = m[pos];
        // The escape test has to come first: it consumes the backslash with its character, so an
        // escaped "/" or "{" never takes part in the openings tested below.
        if (c == '\\' && pos + 1 < m.size()) {
            plain += m[pos + 1];
            pos += 2;
        } else if (m.substr(pos, 5) == "ICON{") {
            flush();
            pos += 5;
            const std::string file = readUntil(m, pos, '#');
            const std::string w = readUntil(m, pos, '#');
            const std::string h = readUntil(m, pos, '}');
            // The leading "0" lets std::stof parse a size that starts with a letter, as "0abc"
            // gives 0 where "abc" would throw; "32" becomes "032" and still reads as 32.
            const float fw = w.empty() ? 0 : std::stof("0" + w);
            const float fh = h.empty() ? 0 : std::stof("0" + h);
            sink.push(engine::RichElement::makeImage(sink.tag, colour, 255, file, {fw, fh}));
        } else if (m.substr(pos, 2) == "//" && pos + 2 < m.size() && m[pos + 2] >= '0' &&
                   m[pos + 2] <= '9') {
            flush();
            const int digit = m[pos + 2] - '0';
            pos += 3;
            pushText(sink, readUntil(m, pos, '/'), ChatMarkup_RunColour(digit));
        } else {
            plain += c;
            ++pos;
        }
    }
    // Text after the last picture or run is still waiting in the buffer.
    flush();
    return sink.tag;
}
