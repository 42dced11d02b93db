// The rule for a text a player sets for others to read.
#include "devserver/PlayerText.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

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

// Characters that draw nothing where they stand: joiners and zero-width marks outside the
// punctuation block, the Hangul and Khmer fillers, variation selectors, the byte-order mark,
// format controls of the musical and shorthand blocks, tags, private use and noncharacters.
bool drawsNothing(uint32_t cp) {
    return cp == 0x034F || cp == 0x061C || cp == 0x115F || cp == 0x1160 || cp == 0x17B4 ||
           cp == 0x17B5 || (cp >= 0x180B && cp <= 0x180F) || cp == 0x3164 ||
           (cp >= 0xFE00 && cp <= 0xFE0F) || cp == 0xFEFF || cp == 0xFFA0 ||
           (cp >= 0xFFF0 && cp <= 0xFFFF) || (cp >= 0xFDD0 && cp <= 0xFDEF) ||
           (cp & 0xFFFE) == 0xFFFE || cp == 0x1D159 || (cp >= 0x1D173 && cp <= 0x1D17A) ||
           (cp >= 0x1BCA0 && cp <= 0x1BCA3) || (cp >= 0xE0000 && cp <= 0xE0FFF) ||
           (cp >= 0xE000 && cp <= 0xF8FF) || cp >= 0xF0000;
}

// Letters drawn as the Latin ones in another guise: the full-width forms and the mathematical
// alphabets.
bool posesAsLatin(uint32_t cp) {
    return (cp >= 0xFF01 && cp <= 0xFF5E) || (cp >= 0x1D400 && cp <= 0x1D7FF);
}

bool latinLetter(uint32_t cp) {
    return (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') ||
           (cp >= 0xC0 && cp <= 0x24F && cp != 0xD7 && cp != 0xF7) ||
           (cp >= 0x1E00 && cp <= 0x1EFF) || (cp >= 0x2C60 && cp <= 0x2C7F) ||
           (cp >= 0xA720 && cp <= 0xA7FF);
}

bool nameCodePoint(uint32_t cp) {
    if (cp < 0x80)
        return (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9') ||
               cp == ' ';
    return !hiddenCodePoint(cp) && !symbolCodePoint(cp) && !drawsNothing(cp) && !posesAsLatin(cp);
}

constexpr size_t kNameMinChars = 3, kNameMaxChars = 16;
constexpr std::string_view kBlanks = " \t\n\r\f\v";

// Letters of other scripts drawn like a Latin one, and Latin letters drawn like another (the
// small capitals, the IPA's alpha), with that Latin letter (small); by code point.
struct LookAlike {
    uint32_t cp;
    char latin;
};
constexpr LookAlike kLookAlikes[] = {
    {0x131, 'i'},  {0x237, 'j'},  {0x251, 'a'},  {0x261, 'g'},  {0x262, 'g'},  {0x26A, 'i'},
    {0x274, 'n'},  {0x280, 'r'},  {0x28F, 'y'},  {0x299, 'b'},  {0x29C, 'h'},  {0x29F, 'l'},
    {0x391, 'a'},  {0x392, 'b'},  {0x395, 'e'},  {0x396, 'z'},  {0x397, 'h'},  {0x399, 'l'},
    {0x39A, 'k'},  {0x39C, 'm'},  {0x39D, 'n'},  {0x39F, 'o'},  {0x3A1, 'p'},  {0x3A4, 't'},
    {0x3A5, 'y'},  {0x3A7, 'x'},  {0x3B1, 'a'},  {0x3B9, 'i'},  {0x3BA, 'k'},  {0x3BD, 'v'},
    {0x3BF, 'o'},  {0x3C1, 'p'},  {0x3C5, 'u'},  {0x3C7, 'x'},  {0x405, 's'},  {0x406, 'l'},
    {0x408, 'j'},  {0x410, 'a'},  {0x412, 'b'},  {0x415, 'e'},  {0x41A, 'k'},  {0x41C, 'm'},
    {0x41D, 'h'},  {0x41E, 'o'},  {0x420, 'p'},  {0x421, 'c'},  {0x422, 't'},  {0x423, 'y'},
    {0x425, 'x'},  {0x430, 'a'},  {0x435, 'e'},  {0x43E, 'o'},  {0x440, 'p'},  {0x441, 'c'},
    {0x443, 'y'},  {0x445, 'x'},  {0x455, 's'},  {0x456, 'i'},  {0x458, 'j'},  {0x4BB, 'h'},
    {0x4C0, 'l'},  {0x4CF, 'l'},  {0x501, 'd'},  {0x51B, 'q'},  {0x51D, 'w'},  {0x54D, 'u'},
    {0x54F, 's'},  {0x555, 'o'},  {0x561, 'w'},  {0x566, 'q'},  {0x570, 'h'},  {0x575, 'j'},
    {0x578, 'n'},  {0x57D, 'u'},  {0x581, 'g'},  {0x585, 'o'},  {0x13A0, 'd'}, {0x13A1, 'r'},
    {0x13A2, 't'}, {0x13A5, 'i'}, {0x13A9, 'y'}, {0x13AA, 'a'}, {0x13AB, 'j'}, {0x13AC, 'e'},
    {0x13B3, 'w'}, {0x13B7, 'm'}, {0x13BB, 'h'}, {0x13C0, 'g'}, {0x13C2, 'h'}, {0x13C3, 'z'},
    {0x13CF, 'b'}, {0x13D2, 'r'}, {0x13DA, 's'}, {0x13DE, 'l'}, {0x13DF, 'c'}, {0x13E2, 'p'},
    {0x13E6, 'k'}, {0x13F4, 'b'}, {0x1D00, 'a'}, {0x1D04, 'c'}, {0x1D05, 'd'}, {0x1D07, 'e'},
    {0x1D0A, 'j'}, {0x1D0B, 'k'}, {0x1D0D, 'm'}, {0x1D0F, 'o'}, {0x1D18, 'p'}, {0x1D1B, 't'},
    {0x1D1C, 'u'}, {0x1D20, 'v'}, {0x1D21, 'w'}, {0x1D22, 'z'}, {0x2C9E, 'o'}, {0x2C9F, 'o'},
    {0x2CA2, 'p'}, {0x2CA3, 'p'}, {0xA4D0, 'b'}, {0xA4D1, 'p'}, {0xA4D2, 'd'}, {0xA4D3, 'd'},
    {0xA4D4, 't'}, {0xA4D6, 'g'}, {0xA4D7, 'k'}, {0xA4DA, 'c'}, {0xA4DC, 'z'}, {0xA4DD, 'f'},
    {0xA4DF, 'm'}, {0xA4E0, 'n'}, {0xA4E1, 'l'}, {0xA4E2, 's'}, {0xA4E3, 'r'}, {0xA4E6, 'v'},
    {0xA4E7, 'h'}, {0xA4EA, 'w'}, {0xA4EB, 'x'}, {0xA4EC, 'y'}, {0xA4EE, 'a'}, {0xA4F0, 'e'},
    {0xA4F2, 'i'}, {0xA4F3, 'o'}, {0xA4F4, 'u'},
};

char lookAlikeOf(uint32_t cp) {
    const auto* it =
        std::lower_bound(std::begin(kLookAlikes), std::end(kLookAlikes), cp,
                         [](const LookAlike& l, uint32_t code) { return l.cp < code; });
    return it != std::end(kLookAlikes) && it->cp == cp ? it->latin : 0;
}

// The combining marks of the common blocks (diacritics, the Cyrillic, Hebrew, Arabic and Thai
// marks, the vowel signs and marks of the Indic scripts from Devanagari to Malayalam, the marks
// for symbols and the half marks): drawn over or under the character before them.
bool combiningMark(uint32_t cp) {
    if (cp >= 0x900 && cp <= 0xD7F) {  // one layout in each Indic block
        const uint32_t at = cp & 0x7F;
        return at <= 0x03 || (at >= 0x3A && at <= 0x4F && at != 0x3D) ||
               (at >= 0x51 && at <= 0x57) || at == 0x62 || at == 0x63;
    }
    return (cp >= 0x300 && cp <= 0x36F) || (cp >= 0x483 && cp <= 0x489) ||
           (cp >= 0x591 && cp <= 0x5BD) || cp == 0x5BF || cp == 0x5C1 || cp == 0x5C2 ||
           cp == 0x5C4 || cp == 0x5C5 || cp == 0x5C7 || (cp >= 0x610 && cp <= 0x61A) ||
           (cp >= 0x64B && cp <= 0x65F) || cp == 0x670 || (cp >= 0x6D6 && cp <= 0x6DC) ||
           (cp >= 0x6DF && cp <= 0x6E4) || cp == 0x6E7 || cp == 0x6E8 ||
           (cp >= 0x6EA && cp <= 0x6ED) || cp == 0xE31 || (cp >= 0xE34 && cp <= 0xE3A) ||
           (cp >= 0xE47 && cp <= 0xE4E) || (cp >= 0x1AB0 && cp <= 0x1AFF) ||
           (cp >= 0x1DC0 && cp <= 0x1DFF) || (cp >= 0x20D0 && cp <= 0x20FF) ||
           (cp >= 0xFE20 && cp <= 0xFE2F);
}

// The most combining marks a name may stack on one letter (a vowel and a tone, say).
constexpr int kMostMarksOnALetter = 2;

void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::string trimmedName(std::string_view name) {
    const size_t first = name.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return "";
    return std::string(name.substr(first, name.find_last_not_of(kBlanks) - first + 1));
}

NameFault playerNameFault(std::string_view name) {
    size_t chars = 0;
    bool blankOnly = true;
    // Latin letters beside another script's letter drawn like a Latin one: the name poses as
    // another's ("Thаlia" with a Cyrillic a, "Ꭲhalia" with a Cherokee T). Other letters of those
    // scripts may stand beside Latin ones ("Ωmega").
    bool latin = false, posingLetter = false;
    // Combining marks stand on a letter, a few at most.
    int marks = 0;
    bool markable = false;
    for (size_t i = 0; i < name.size(); ++chars) {
        size_t length = 0;
        const uint32_t cp = decodeUtf8At(name, i, length);
        if (length == 0 || !nameCodePoint(cp)) return NameFault::kCharacters;
        if (combiningMark(cp)) {
            if (!markable || ++marks > kMostMarksOnALetter) return NameFault::kCharacters;
        } else {
            marks = 0;
            markable = cp != ' ';
        }
        blankOnly = blankOnly && cp == ' ';
        const bool latinOne = latinLetter(cp);
        latin = latin || latinOne;
        posingLetter = posingLetter || (!latinOne && lookAlikeOf(cp) != 0);
        i += length;
    }
    if (latin && posingLetter) return NameFault::kCharacters;
    if (chars < kNameMinChars || chars > kNameMaxChars) return NameFault::kLength;
    return blankOnly ? NameFault::kCharacters : NameFault::kNone;
}

namespace {

// The name with capitals as small letters, runs of spaces as one, the look-alikes of every
// script as their Latin letters and without its combining marks (a dot under a letter reads as
// the letter); by shape also the capital I, the 1 and the bar as an l and the 0 as an o (which
// capitals alone would not tell: "THALIA" reads as "Thalia", "ThaIia" too).
std::string keyOf(std::string_view name, bool byShape) {
    const std::string trimmed = trimmedName(name);
    std::string key;
    bool lastBlank = false;
    for (size_t i = 0; i < trimmed.size();) {
        size_t length = 0;
        uint32_t cp = decodeUtf8At(trimmed, i, length);
        if (length == 0) {  // not text: compared as it stands
            key += trimmed[i++];
            lastBlank = false;
            continue;
        }
        i += length;
        if (combiningMark(cp)) continue;
        const bool blank = cp == ' ';
        if (blank && lastBlank) continue;
        lastBlank = blank;
        if (byShape && (cp == 'I' || cp == '1' || cp == '|')) cp = 'l';
        if (byShape && cp == '0') cp = 'o';
        if (cp >= 'A' && cp <= 'Z') cp += 'a' - 'A';
        if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) cp += 0x20;  // Latin-1's capitals
        if (const char latin = lookAlikeOf(cp)) cp = static_cast<unsigned char>(latin);
        appendUtf8(key, cp);
    }
    return key;
}

}  // namespace

bool namesReadAlike(std::string_view a, std::string_view b) {
    return keyOf(a, false) == keyOf(b, false) || keyOf(a, true) == keyOf(b, true);
}

bool isShowableText(std::string_view text, bool lineBreaks) {
    for (size_t i = 0; i < text.size();) {
        size_t length = 0;
        const uint32_t cp = decodeUtf8At(text, i, length);
        if (length == 0 || (hiddenCodePoint(cp) && !(lineBreaks && cp == '\n'))) return false;
        i += length;
    }
    return true;
}

}  // namespace devserver
