// The longest text of a table's column or a text key family (TableWidest.h).
#include "tests/support/TableWidest.h"

#include "game/gamestate/loadresource.h"
#include "qorex/CDataManager.h"
#include "tests/support/ScreenValues.h"
#include "tests/support/TextKeyUses.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

namespace polis::test {
namespace {

using Longest = std::unordered_map<std::string, std::string>;

size_t characters(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// The longest of `group`, nullptr for none. A text with a placeholder is filled by its page
// before it shows: it is not a text the page draws as it is.
const std::string* longestOf(const std::set<std::string>& group) {
    const std::string* longest = nullptr;
    for (const std::string& text : group)
        if (FitValueFault(text).empty() && (!longest || characters(text) > characters(*longest)))
            longest = &text;
    return longest;
}

// Each text of `group` mapped to the group's longest where that is longer, and where the text
// is of another group too, to the shorter of the two longest.
void addGroup(const std::set<std::string>& group, Longest& out) {
    const std::string* longest = longestOf(group);
    if (!longest) return;
    for (const std::string& text : group) {
        const auto [it, first] = out.try_emplace(text, *longest);
        if (!first && characters(*longest) < characters(it->second)) it->second = *longest;
    }
}

// The column names of a table file: its first line that is not blank or a comment.
std::vector<std::string> columnNames(const std::string& file) {
    std::ifstream in(std::filesystem::path(qorex::CDataManager::GetInstance()->GetDataPath()) /
                     file);
    std::string line;
    while (std::getline(in, line) && (line.empty() || line[0] == '#' || line == "\r")) {
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> names;
    for (size_t at = 0; at <= line.size();) {
        const size_t tab = std::min(line.find('\t', at), line.size());
        names.push_back(line.substr(at, tab - at));
        at = tab + 1;
    }
    return names;
}

std::unique_ptr<Longest> build() {
    const qorex::CDataManager& data = *qorex::CDataManager::GetInstance();
    const auto text = [&](const std::string& key) -> const std::string& {
        return data.GetTextChar(key);
    };
    auto out = std::make_unique<Longest>();
    for (const DataTableEntry& table : g_loadData) {
        const int rows = data.GetGameDataCount(table.id);
        for (const std::string& column : columnNames(std::string(table.file))) {
            std::set<std::string> group;
            for (int i = 0; i < rows; ++i) {
                const std::string& cell = data.GetGameDataByIndex(table.id, i)->GetChar(column);
                if (cell.rfind("LC_", 0) == 0 && !text(cell).empty()) group.insert(text(cell));
            }
            addGroup(group, *out);
        }
    }
    for (const auto& [prefix, numbers] : textKeysPrefixes()) {
        std::set<std::string> group;
        for (int n : numbers)
            if (!text(prefix + std::to_string(n)).empty())
                group.insert(text(prefix + std::to_string(n)));
        addGroup(group, *out);
    }
    // A key named as it stands (not a table's cell) is a fixed text wherever it is drawn.
    for (const TextKeysUse& use : textKeysGather().keys)
        if (use.where.rfind("assets/data/", 0) != 0) out->erase(text(use.key));
    for (auto it = out->begin(); it != out->end();)
        it = characters(it->second) > characters(it->first) ? std::next(it) : out->erase(it);
    return out;
}

}  // namespace

const std::string* TableWidest(const std::string& shown) {
    static std::unique_ptr<Longest> longest;
    if (!longest) {
        // Built once the game has loaded its tables (the last of the list, and the texts).
        const qorex::CDataManager& data = *qorex::CDataManager::GetInstance();
        if (!data.IsLoaded(g_loadData.back().id) || !data.IsLoaded(qorex::kDataFileText))
            return nullptr;
        longest = build();
    }
    const auto it = longest->find(shown);
    return it == longest->end() ? nullptr : &it->second;
}

}  // namespace polis::test
