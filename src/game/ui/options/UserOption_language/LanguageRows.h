// The language rows and national flags the client offers: the language page's rows 1 to
// kUserOptionLanguageCount with their codes (each with the flag of its number) and the flags 1 to
// K_MAX_LANG_NUMBER, each with its picture. The development server keeps only a row, a code or a
// flag of these. Header only, so that the server can use it without the layer.
#pragma once

#include <array>
#include <string_view>

// National flags are numbered 1 to this.
inline constexpr int K_MAX_LANG_NUMBER = 93;
// The number of languages the client offers (rows 1 to 19, each with the flag of its number).
inline constexpr int kUserOptionLanguageCount = 19;

// The codes of the language rows, in the order whose row numbers the server knows.
inline constexpr std::array<std::string_view, kUserOptionLanguageCount> kUserOptionLanguageCodes = {
    "en", "de", "fr", "ru",  "cn", "zh",   "kr", "jp", "sp", "po",
    "it", "nl", "tr", "pls", "id", "thai", "ar", "ro", "fa"};
