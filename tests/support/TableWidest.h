// The longest text a page can draw where it draws one from a table: a text of a data table's
// column of text keys (an item's name, a soldier's, a quest's title) or of a family of text keys
// the code numbers (TextKeyUses' prefixes) stands for every text of that column or family, so the
// page check reads the page again with the longest of them.
#pragma once

#include <string>

namespace polis::test {

// The longest text of the column or family `shown` is a text of, or nullptr when it is none or
// none is longer. A text of several columns or families stands for the shortest of their
// longest (the one it is drawn from is at least that long), and a text that is also the text of
// a key the code, a layout or a seed names as it stands is none (a page may draw it as a fixed
// caption). The map is built once, from the tables as the game loaded them.
const std::string* TableWidest(const std::string& shown);

}  // namespace polis::test
