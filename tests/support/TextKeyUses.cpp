// The text keys the source tree names.
#include "tests/support/TextKeyUses.h"

#include "tests/support/SourceDir.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace polis::test {

// Finds text keys by reading the source tree as plain text. textKeysGather scans the code and
// seeds, then the layouts and scripts, then the data tables, and sorts what it finds into whole
// keys and prefixes. textKeysNamed joins that result with the numbers of textKeysPrefixes to get
// the full set of keys, and reports prefixes that have no numbers there. All paths start from
// textKeysRoot.
const std::filesystem::path& textKeysRoot() {
    static const std::filesystem::path root(sourceDir());
    return root;
}

std::string textKeysRead(const std::filesystem::path& file) {
    // Binary mode keeps the bytes as they are, "\r" included, which is why the table scan strips
    // it from cells.
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

namespace {

namespace fs = std::filesystem;

// Text-key literals that are not keys: a column name read from a data row.
bool textKeysIsColumn(const std::string& literal) {
    // Such a literal is skipped only where "GetChar(" stands before it on its line; elsewhere it
    // counts as a key.
    return literal == "LC_D";
}

// Both ends are included: (1, 3) gives 1, 2, 3. A `from` above `to` gives an empty list.
std::vector<int> textKeysRange(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}

}  // namespace

const std::map<std::string, std::vector<int>>& textKeysPrefixes() {
    // Each entry must equal the literal in the code to the letter, closing underscore or not,
    // because textKeysNamed looks it up by exact match.
    static const std::map<std::string, std::vector<int>> prefixes = {
        {"LC_ALLIANCE_Approval_", textKeysRange(1, 3)},            // the three join rules
        {"LC_ALLIANCE_FactionGift_Type", textKeysRange(1, 5)},     // chest kinds
        {"LC_ALLIANCE_Members_Rank", textKeysRange(1, 5)},         // member ranks
        {"LC_ALLIANCE_allianceAuthority_", textKeysRange(1, 10)},  // permission ids
        {"LC_ALLIANCE_guild_recruit_words_", textKeysRange(1, 10)},
        {"LC_BUILD_Library_Scout_Detail_", textKeysRange(1, 10)},  // scouting levels
        {"LC_COMMON_Geekgod_name_", textKeysRange(1, 3)},          // the three gods
        {"LC_EVENT_EVENT_func_", textKeysRange(1, 6)},             // scoring actions
        {"LC_EVENT_special_rule_", textKeysRange(1, 2)},           // EventBonusData RuleID
        {"LC_IAP_FactionGift_Type", textKeysRange(1, 6)},          // gift boxes of packages
        {"LC_MAP_state_n_", textKeysRange(1, 9)},                  // kingdoms below 10
        {"LC_OTHER_PUSH_timer_text", textKeysRange(1, 3)},         // push setting keys
        {"LC_OTHER_PrizeCenter_Type",
         {1,  8,  9,  10, 11, 12, 13, 14, 15, 16, 20, 24, 25, 26, 27, 28,
          29, 30, 31, 32, 33, 34, 35, 36, 37, 39, 40, 41, 42, 43, 44, 45}},  // prize type - 400
        {"LC_OTHER_Start_Random", textKeysRange(1, 10)},                     // loading tips
        {"LC_STORE_Button", textKeysRange(1, 5)},                            // shop tabs
        {"LC_TUT_God_", textKeysRange(1, 3)},
    };
    return prefixes;
}

TextKeysGathered textKeysGather() {
    TextKeysGathered out;
    // At least one letter or digit must follow "LC_", so a bare "LC_" used in a comparison is not
    // taken for a key. A literal holding a backslash does not match either.
    const std::regex literal(R"re("(LC_[A-Za-z0-9][^"\\\n]*)")re");
    auto scanCode = [&](const fs::path& file, bool code) {
        const std::string text = textKeysRead(file);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), literal);
             it != std::sregex_iterator(); ++it) {
            const std::string key = (*it)[1].str();
            const size_t at = static_cast<size_t>(it->position(0));
            const size_t end = at + static_cast<size_t>(it->length(0));
            const std::string where =
                fs::relative(file, textKeysRoot()).string() + ":" +
                std::to_string(
                    std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n') +
                    1);
            if (code) {
                // On the first line rfind gives npos, and adding 1 wraps it to 0, the start of the
                // text.
                const size_t lineStart = text.rfind('\n', at) + 1;
                const std::string before = text.substr(lineStart, at - lineStart);
                if (textKeysIsColumn(key) && before.find("GetChar(") != std::string::npos) continue;
                // Only spaces and tabs are passed over, so the "+" counts when it is on the
                // literal's own line. "LC_STORE_Button" followed by + is thus a prefix even
                // without a closing underscore.
                size_t next = text.find_first_not_of(" \t", end);
                const bool joined = next != std::string::npos && text[next] == '+';
                if (joined || key.back() == '_' || before.find("Prefix") != std::string::npos) {
                    // emplace keeps the first place for a prefix, while `keys` below takes every
                    // use, repeats included.
                    out.prefixes.emplace(key, where);
                    continue;
                }
            }
            out.keys.push_back({key, where});
        }
    };
    // The iterators throw when a folder does not exist, so a moved folder stops the gathering
    // instead of giving fewer keys.
    for (const char* folder : {"src", "devserver"}) {
        for (const auto& e : fs::recursive_directory_iterator(textKeysRoot() / folder)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file()) continue;
            if (ext == ".cpp" || ext == ".h") scanCode(e.path(), true);
            // With `code` false the prefix rules are off: a JSON text ending in "_" is kept as a
            // whole key.
            if (ext == ".json") scanCode(e.path(), false);  // the dev server's seeds
        }
    }
    for (const char* folder : {"assets/layouts", "assets/cinematic"}) {
        for (const auto& e : fs::recursive_directory_iterator(textKeysRoot() / folder))
            if (e.is_regular_file() && e.path().extension() == ".json") scanCode(e.path(), false);
    }
    // Does not go into subfolders, and reads each regular file as a table whatever its extension.
    for (const auto& e : fs::directory_iterator(textKeysRoot() / "assets" / "data")) {
        if (!e.is_regular_file()) continue;
        std::istringstream lines(textKeysRead(e.path()));
        std::string line;
        bool header = true;
        while (std::getline(lines, line)) {
            // Tested before the header, so comments above the column names do not use up the
            // header's turn.
            if (line.empty() || line[0] == '#') continue;
            if (header) {  // column names
                header = false;
                continue;
            }
            std::istringstream cells(line);
            std::string cell;
            while (std::getline(cells, cell, '\t')) {
                // In a file with CRLF line ends the last cell carries the "\r", which would make
                // it a different key.
                if (!cell.empty() && cell.back() == '\r') cell.pop_back();
                // The place has no line number. TableWidest tells table cells from fixed uses by
                // the "assets/data/" it starts with, so that beginning must stay.
                if (cell.rfind("LC_", 0) == 0)
                    out.keys.push_back({cell, "assets/data/" + e.path().filename().string()});
            }
        }
    }
    return out;
}

std::map<std::string, std::string> textKeysNamed(std::map<std::string, std::string>* unlisted) {
    const TextKeysGathered gathered = textKeysGather();
    std::map<std::string, std::string> keys;
    // Literal keys go in first, so a key that a prefix also yields keeps the place where it is
    // written out.
    for (const TextKeysUse& u : gathered.keys) keys.emplace(u.key, u.where);
    for (const auto& [prefix, where] : gathered.prefixes) {
        const auto known = textKeysPrefixes().find(prefix);
        // Without an `unlisted` map, a prefix that has no numbers is left out and nothing reports
        // it.
        if (known == textKeysPrefixes().end()) {
            if (unlisted) unlisted->emplace(prefix, where);
            continue;
        }
        // "LC_STORE_Button" becomes five keys, "LC_STORE_Button1" to "LC_STORE_Button5", all with
        // the prefix's place.
        for (int n : known->second) keys.emplace(prefix + std::to_string(n), where);
    }
    return keys;
}

}  // namespace polis::test
