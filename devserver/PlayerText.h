// The rule for a text a player sets for others to read (a name, an alliance's name): it must be
// valid UTF-8 without control or direction-override characters, so that every answer carrying it
// can be written and shows it as typed.
#pragma once

#include <string_view>

namespace devserver {

bool isShowableText(std::string_view text);

}  // namespace devserver
