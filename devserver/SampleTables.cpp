// Reading the client's sample data tables.
#include "devserver/SampleTables.h"

#include "devserver/SeedDir.h"
#include "script/Log.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace devserver {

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

int64_t gameConstant(const std::string& name, int64_t fallback) {
    static const std::map<std::string, int64_t> values = [] {
        std::map<std::string, int64_t> out;
        for (const SampleRow& r : readSampleTable("GdConstData.bin")) {
            auto key = r.find("Key");
            auto value = r.find("INT_value");
            if (key == r.end() || value == r.end() || value->second.empty()) continue;
            const char c = value->second[0];
            if (std::isdigit(static_cast<unsigned char>(c)) || c == '-')
                out[key->second] = std::atoll(value->second.c_str());
        }
        return out;
    }();
    const auto it = values.find(name);
    return it == values.end() ? fallback : it->second;
}

}  // namespace devserver
