// What the code reads by key, against the folders it reads it from: every game constant the client
// and the server read is a row of the constants table; every item, soldier, monster and building
// a constant or a table names is a row of its table; every text key the code, the layouts, the
// scripts and the tables name has an English row; every layout a page opens by name and every
// sprite the loaders name is a file there. The seed's keys are SeedKeys' part.
#pragma once

#include <string>
#include <vector>

namespace polis::test {

// The folders the game reads its data from.
struct DataFolders {
    std::string data;     // the data tables
    std::string text;     // the text tables
    std::string layouts;  // the page layouts
    std::string sprites;  // the animation sprites
};

// The shipped folders (assets/...).
DataFolders shippedDataFolders();

// One line per key without its row or file ("constant Chat_Limit_time is no row of
// GdConstData"), empty when every key has its own. The tables are loaded from `folders` as the
// game loads them (LoadDataFiles, LoadText); the keys are those the code declares (the constants'
// names, the loaders' sprite lists) or names in its source (text keys, layout names).
std::vector<std::string> dataKeyFaults(const DataFolders& folders);

}  // namespace polis::test
