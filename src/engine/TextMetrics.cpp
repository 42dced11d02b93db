// Deterministic text metrics.
#include "engine/TextMetrics.h"

#include <algorithm>

namespace engine::text {

// The caller keeps i below s.size(), since s[i] is read unchecked. The result is 1 to 4, never 0,
// so loops that step by it move forward on broken text too.
size_t charLength(std::string_view s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t n = 1;
    // Bytes 0xF5 to 0xFF fail this test, land in the next branch and get 1 there. Continuation
    // bytes and 0xC0 and 0xC1 match no branch and keep 1.
    if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
    } else if (c >= 0xE0) {
        n = c <= 0xEF ? 3 : 1;
    } else if (c >= 0xC2) {
        n = 2;
    }
    // A sequence cut off by the end of the text counts byte by byte; returning here also keeps the
    // loop below inside s.
    if (i + n > s.size()) return 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

// The result is a view into the same bytes as s, so it lasts no longer than they do.
std::string_view cutUtf8(std::string_view s, size_t maxBytes) {
    if (s.size() <= maxBytes) return s;
    // The character that holds the first byte left out starts at most 3 bytes before it; if
    // it is a whole sequence reaching past the limit, it goes with that byte.
    size_t start = maxBytes;
    while (start > 0 && maxBytes - start < 3 &&
           (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80)
        --start;
    // With the bytes 61 E2 82 AC and a limit of 3, start walks back from 3 to 1; 1 + 3 reaches
    // past 3, so only the first byte is kept. Stray continuation bytes have length 1 and are cut
    // right at the limit.
    return s.substr(0, start + charLength(s, start) > maxBytes ? start : maxBytes);
}

bool keepWithin(std::string& s, size_t maxBytes) {
    if (s.size() <= maxBytes) return false;
    s.resize(cutUtf8(s, maxBytes).size());
    return true;
}

size_t countChars(std::string_view s) {
    size_t count = 0;
    for (size_t i = 0; i < s.size(); i += charLength(s, i)) ++count;
    return count;
}

std::vector<LineRange> breakLines(const std::vector<Glyph>& glyphs, float maxWidth,
                                  float emptyHeight) {
    std::vector<LineRange> lines;
    const bool wrap = maxWidth > 0;
    size_t begin = 0;
    while (true) {
        LineRange line{begin, begin, 0, 0};
        size_t lastSpace = SIZE_MAX;  // index of the last space on the line
        float widthBeforeSpace = 0;
        size_t i = begin;
        size_t next = glyphs.size();  // where the next line begins
        bool ended = false;
        for (; i < glyphs.size(); ++i) {
            const Glyph& g = glyphs[i];
            if (g.newline) {
                line.end = i;
                // The height loop below stops before the newline glyph, so its height is taken
                // here; a blank line gets its height this way.
                line.height = std::max(line.height, g.height);
                next = i + 1;
                ended = true;
                break;
            }
            // A space never causes a wrap, it may hang over the edge. The small tolerance absorbs
            // rounding in the summed widths, and i > begin gives a line at least one glyph,
            // without which a too narrow width would loop forever.
            if (wrap && !g.space && line.width + g.advance > maxWidth + 1e-4f && i > begin) {
                if (lastSpace != SIZE_MAX) {
                    // With advances of 5 and a width of 12, "ab cd" overflows at c: the line
                    // becomes [0, 2) with width 10, and the next one starts at 3, past the space.
                    line.end = lastSpace;
                    line.width = widthBeforeSpace;
                    next = lastSpace + 1;
                } else {
                    line.end = i;
                    next = i;
                }
                ended = true;
                break;
            }
            if (g.space) {
                lastSpace = i;
                widthBeforeSpace = line.width;
            }
            line.width += g.advance;
            line.end = i + 1;
        }
        if (!ended) line.end = glyphs.size();
        // The height of what stays on the line.
        float h = 0;
        // Measured only now, because a wrap at a space moves the end back and the glyphs after it
        // belong to the next line. It also runs before the trimming, so a line of spaces keeps
        // their height.
        for (size_t k = line.begin; k < line.end; ++k) h = std::max(h, glyphs[k].height);
        line.height = std::max(h, line.height);
        if (line.height <= 0) line.height = emptyHeight;
        // Trailing spaces at a wrap take no room.
        if (wrap) {
            size_t e = line.end;
            while (e > line.begin && glyphs[e - 1].space) {
                --e;
                line.width -= glyphs[e].advance;
            }
            line.end = e;
        }
        lines.push_back(line);
        if (!ended) break;
        begin = next;
        // Only a closing newline leads here, since a wrap leaves at least glyph i for the next
        // line.
        if (begin >= glyphs.size()) {
            // A text that ends in a newline has an empty last line.
            if (glyphs.empty() || glyphs.back().newline)
                lines.push_back({begin, begin, 0, emptyHeight});
            break;
        }
    }
    return lines;
}

Layout layout(std::string_view text, float fontSize, float maxWidth) {
    std::vector<Glyph> glyphs;
    std::vector<size_t> offsets;  // byte offset of each glyph
    glyphs.reserve(text.size());
    for (size_t i = 0; i < text.size(); i += charLength(text, i)) {
        Glyph g;
        g.height = lineHeight(fontSize);
        if (text[i] == '\n') {
            g.newline = true;
        } else {
            g.advance = advance(fontSize);
            g.space = text[i] == ' ' || text[i] == '\t';
        }
        offsets.push_back(i);
        glyphs.push_back(g);
    }
    // One extra offset, so that offsets[line.end] is valid for a line that ends with the last
    // glyph.
    offsets.push_back(text.size());
    Layout out;
    for (const auto& line : breakLines(glyphs, maxWidth, lineHeight(fontSize))) {
        out.lines.emplace_back(
            text.substr(offsets[line.begin], offsets[line.end] - offsets[line.begin]));
        out.size.width = std::max(out.size.width, line.width);
        out.size.height += line.height;
    }
    return out;
}

Size measure(std::string_view text, float fontSize) {
    // Summed as layout's lines are, so the two agree to the bit.
    const float step = advance(fontSize);
    const float height = lineHeight(fontSize);
    Size out;
    float width = 0;
    for (size_t i = 0; i < text.size(); i += charLength(text, i)) {
        if (text[i] == '\n') {
            out.width = std::max(out.width, width);
            out.height += height;
            width = 0;
        } else {
            width += step;
        }
    }
    // The last line has no newline to close it, so it is added here; an empty text measures 0 wide
    // and one line high.
    out.width = std::max(out.width, width);
    out.height += height;
    return out;
}

}  // namespace engine::text
