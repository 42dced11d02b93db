// Deterministic text metrics: every character (UTF-8 code point) advances half the font size and
// every line is one font size high, so sizes and wrapping can be computed and asserted exactly.
// Lines break at "\n"; with a width to wrap in, a line breaks at its last space that fits, or
// between characters when a word alone is too wide.
#pragma once

#include "engine/Types.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

inline constexpr float kAdvanceRatio = 0.5f;
inline constexpr float kLineHeightRatio = 1.0f;

inline float advance(float fontSize) {
    return fontSize * kAdvanceRatio;
}
inline float lineHeight(float fontSize) {
    return fontSize * kLineHeightRatio;
}

// No widget holds more text than this: a longer one (a server's text gone wrong) is cut, so a
// frame never lays out megabytes. Callers with a tighter limit (a box) cut before.
inline constexpr size_t kMaxWidgetTextBytes = 64 * 1024;

// The longest start of `utf8` of at most `maxBytes` bytes that splits no character.
std::string_view cutUtf8(std::string_view utf8, size_t maxBytes);
// Cuts `utf8` in place the same way; true when it was cut.
bool keepWithin(std::string& utf8, size_t maxBytes);

// Code points in a UTF-8 text; a byte that starts no valid sequence counts as one.
size_t countChars(std::string_view utf8);
// The byte length of the code point that starts at `utf8[i]`.
size_t charLength(std::string_view utf8, size_t i);

// One laid-out glyph for the line breaker.
struct Glyph {
    float advance = 0;
    float height = 0;
    bool space = false;
    bool newline = false;
};
struct LineRange {
    size_t begin = 0;  // glyph indices [begin, end); spaces at a wrap are left out
    size_t end = 0;
    float width = 0;
    float height = 0;
};
// Breaks glyphs into lines; `maxWidth` <= 0 breaks only at newlines. An empty input still has
// one line, of `emptyHeight`.
std::vector<LineRange> breakLines(const std::vector<Glyph>& glyphs, float maxWidth,
                                  float emptyHeight);

struct Layout {
    std::vector<std::string> lines;
    Size size;  // widest line, and lines x line height
};
Layout layout(std::string_view text, float fontSize, float maxWidth = 0);
// The size layout(text, fontSize) gives (no wrapping), without making its lines: labels that
// only size themselves to their text are set on every frame of a countdown or a number roll.
Size measure(std::string_view text, float fontSize);

}  // namespace engine::text
