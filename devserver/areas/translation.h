// The development server's translation proxy: a deterministic word-table translator served by
// the portal at "google/translate" in the answer form of Google's translation API, version 2,
// for the client's chat translation in the demo and the end-to-end tests.
#pragma once

#include <string>

namespace devserver {

class World;

// The translate address handed out with the chat token: the portal's own address without its
// trailing "/", "" until the first login push has set it.
std::string TranslateAddress(World& world);

// The word table's translation of `text` into `target`, the source language detected; unknown
// words are kept as they are.
struct Translated {
    std::string text;
    std::string source;
};
Translated TranslateWords(const World& world, const std::string& text, const std::string& target);

}  // namespace devserver
