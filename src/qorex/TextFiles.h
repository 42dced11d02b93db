// Which text tables ship: a look at the data manager's text folder without reading a table.
#pragma once

#include <string_view>

namespace qorex {

// Whether `fileName` (a plain file name) is a file in the text folder.
bool TextFileExists(std::string_view fileName);

}  // namespace qorex
