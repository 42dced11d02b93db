// The rule for a text a player sets for others to read (a name, an alliance's name): it must be
// valid UTF-8 without control or direction-override characters, so that every answer carrying it
// can be written and shows it as typed.
#pragma once

#include <string_view>

namespace devserver {

bool isShowableText(std::string_view text);

// What breaks the rename page's rule for a player's name: 3 to 16 characters (kLength), each a
// letter (of any script), a digit or a space, not only spaces, and showable as above
// (kCharacters). Outside ASCII, the blocks of punctuation, symbols and pictures count as no
// letters.
enum class NameFault { kNone, kLength, kCharacters };
NameFault playerNameFault(std::string_view name);

}  // namespace devserver
