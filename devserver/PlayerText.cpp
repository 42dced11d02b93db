// The rule for a text a player sets for others to read.
#include "devserver/PlayerText.h"

#include <cstdint>

namespace devserver {
namespace {

// The code point at text[i] and its length; 0 length for a sequence that is not valid UTF-8
// (overlong, a surrogate, past U+10FFFF, cut short).
uint32_t decodeUtf8At(std::string_view text, size_t i, size_t& length) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char lead = byte(0);
    length = 0;
    size_t n = 0;
    uint32_t cp = 0, least = 0;
    if (lead < 0x80) {
        length = 1;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0) {
        n = 2, cp = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        n = 3, cp = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        n = 4, cp = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (i + n > text.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((byte(k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(k) & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    length = n;
    return cp;
}

bool hiddenCodePoint(uint32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) ||  // controls
           (cp >= 0x202A && cp <= 0x202E) ||           // embeddings and overrides
           (cp >= 0x2066 && cp <= 0x2069);             // isolates
}

// Outside ASCII: Latin-1's signs, the multiplication and division signs, general punctuation up
// to the arrows and symbols blocks, the ideographic punctuation, the half- and full-width
// punctuation and signs, and the planes of pictures and emoji.
bool symbolCodePoint(uint32_t cp) {
    return (cp >= 0xA0 && cp <= 0xBF) || cp == 0xD7 || cp == 0xF7 ||
           (cp >= 0x2000 && cp <= 0x2BFF) || (cp >= 0x3000 && cp <= 0x303F) ||
           (cp >= 0xFE30 && cp <= 0xFE6F) || (cp >= 0xFF00 && cp <= 0xFF0F) ||
           (cp >= 0xFF1A && cp <= 0xFF20) || (cp >= 0xFF3B && cp <= 0xFF40) ||
           (cp >= 0xFF5B && cp <= 0xFF65) || (cp >= 0x1F000 && cp <= 0x1FAFF);
}

bool nameCodePoint(uint32_t cp) {
    if (cp < 0x80)
        return (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9') ||
               cp == ' ';
    return !hiddenCodePoint(cp) && !symbolCodePoint(cp);
}

constexpr size_t kNameMinChars = 3, kNameMaxChars = 16;

}  // namespace

NameFault playerNameFault(std::string_view name) {
    size_t chars = 0;
    bool blankOnly = true;
    for (size_t i = 0; i < name.size(); ++chars) {
        size_t length = 0;
        const uint32_t cp = decodeUtf8At(name, i, length);
        if (length == 0 || !nameCodePoint(cp)) return NameFault::kCharacters;
        blankOnly = blankOnly && cp == ' ';
        i += length;
    }
    if (chars < kNameMinChars || chars > kNameMaxChars) return NameFault::kLength;
    return blankOnly ? NameFault::kCharacters : NameFault::kNone;
}

bool isShowableText(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        size_t length = 0;
        const uint32_t cp = decodeUtf8At(text, i, length);
        if (length == 0 || hiddenCodePoint(cp)) return false;
        i += length;
    }
    return true;
}

}  // namespace devserver
