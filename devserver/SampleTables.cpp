// Reading the client's sample data tables.
#include "devserver/SampleTables.h"

#include "devserver/SeedDir.h"
#include "script/Log.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace devserver {

// Turns tab-separated text into rows keyed by the header's column names, the header being the
// first line that is neither empty nor a # comment. The two constant getters share one lookup,
// which reads its table on first use and keeps it for the life of the process, so later edits to
// that table need a restart.
std::vector<SampleRow> readSampleTable(const std::string& file) {
    std::vector<SampleRow> rows;
    std::ifstream in(builtInSeedDir() + "/../../assets/data/" + file);
    std::vector<std::string> header;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells;
        std::stringstream cut(line);
        for (std::string cell; std::getline(cut, cell, '\t');) cells.push_back(cell);
        if (header.empty()) {
            header = cells;
            continue;
        }
        SampleRow row;
        // A line shorter than the header leaves its last columns out of the row, so readers must
        // expect a missing key; cells beyond the header are dropped.
        for (size_t i = 0; i < header.size() && i < cells.size(); ++i) row[header[i]] = cells[i];
        rows.push_back(std::move(row));
    }
    if (rows.empty()) script::log().warn("devserver: no rows read from {}", file);
    return rows;
}

int cellInt(const SampleRow& row, const char* column) {
    auto it = row.find(column);
    return it == row.end() ? 0 : std::atoi(it->second.c_str());
}

namespace {

// The constants table's rows by name.
const SampleRow* constantRow(GameConstantName name) {
    static const std::map<std::string, SampleRow, std::less<>> rows = [] {
        std::map<std::string, SampleRow, std::less<>> out;
        for (SampleRow& r : readSampleTable("GdConstData.bin")) {
            auto key = r.find("Key");
            // A repeated Key keeps its first row, since emplace does not overwrite.
            if (key != r.end()) out.emplace(key->second, std::move(r));
        }
        return out;
    }();
    const auto it = rows.find(name.name);
    if (it != rows.end()) return &it->second;
    script::log().error("devserver: the game constant {} is no row of GdConstData", name.name);
    return nullptr;
}

}  // namespace

int64_t gameConstant(GameConstantName name, int64_t fallback) {
    const SampleRow* row = constantRow(name);
    const auto value = row ? row->find("INT_value") : SampleRow::const_iterator();
    // The null test comes first because without a row the iterator is a placeholder that must not
    // be compared.
    if (!row || value == row->end() || value->second.empty()) return fallback;
    const char c = value->second[0];
    // Only the first character is checked: "-5" is read as -5, while "abc" gives the fallback
    // instead of atoll's 0.
    if (!std::isdigit(static_cast<unsigned char>(c)) && c != '-') return fallback;
    return std::atoll(value->second.c_str());
}

std::string gameConstantList(GameConstantName name) {
    const SampleRow* row = constantRow(name);
    const auto list = row ? row->find("StrValue") : SampleRow::const_iterator();
    return row && list != row->end() ? list->second : std::string();
}

}  // namespace devserver
