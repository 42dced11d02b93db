// The one test of a file name that comes from data or from other players before the core keeps a
// file under it: the name must stay a plain name inside the folder it is meant for.
#pragma once

#include <cstddef>
#include <string_view>

namespace qorex {

// Letters, digits, '_', '-' and '.', not starting with '.', 1 to `maxLength` characters: no
// folder, no "..", no absolute path, no control character.
bool IsPlainFileName(std::string_view name, size_t maxLength = 128);

}  // namespace qorex
