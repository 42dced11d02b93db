// The longest text a page can draw where it draws one from a table: a text of a data table's
// column of text keys (an item's name, a soldier's, a quest's title) or of a family of text keys
// the code numbers (TextKeyUses' prefixes) stands for every text of that column or family, so the
// page check reads the page again with the longest of them.
#pragma once

#include <string>

namespace polis::test {

// The longest text of the column or family `shown` is a text of (of all of them, when it is a
// text of several), or nullptr when it is none or none is longer. The map is built once, from
// the tables as the game loaded them.
const std::string* TableWidest(const std::string& shown);

}  // namespace polis::test
