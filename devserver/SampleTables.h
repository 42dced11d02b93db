// The client's sample data tables (assets/data/*.bin, tab-separated text with a header row) as
// the development server reads them, for the rules it takes from the same data as the client.
#pragma once

#include "game/Enum/GameConstants.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace devserver {

// One row: its cells by column name.
using SampleRow = std::map<std::string, std::string>;

// Every row of the table `file` (a log line, and none, when it cannot be read).
std::vector<SampleRow> readSampleTable(const std::string& file);

// A cell as a whole number (0 when the column is missing or not a number).
int cellInt(const SampleRow& row, const char* column);

// A named game constant of the sample GdConstData (its INT_value), or `fallback` without one
// (an error in the log).
int64_t gameConstant(GameConstantName name, int64_t fallback);
// A named game constant's list (its StrValue), or "" without one (an error in the log).
std::string gameConstantList(GameConstantName name);

}  // namespace devserver
