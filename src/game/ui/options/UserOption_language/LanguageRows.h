// How many language rows and national flags the client offers: the language page's rows 1 to
// kUserOptionLanguageCount (each with the flag of its number) and the flags 1 to
// K_MAX_LANG_NUMBER, each with its picture. The development server keeps only a row or a flag of
// these. Header only, so that the server can use it without the layer.
#pragma once

// National flags are numbered 1 to this.
inline constexpr int K_MAX_LANG_NUMBER = 93;
// The number of languages the client offers (rows 1 to 19, each with the flag of its number).
inline constexpr int kUserOptionLanguageCount = 19;
