// Every refusal box the development server can open says what was refused: its common answer is
// sent only through Context::accept and Context::refuse, a refusal cannot be written without a
// text key (devserver/TextKey.h), and every text key that stands in the server's source is one
// the client's text table holds with a text.
#include "tests/support/SourceDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace polis::test {
namespace {

namespace fs = std::filesystem;

std::string readWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The client's English texts by key.
std::map<std::string, std::string> clientTexts() {
    std::map<std::string, std::string> texts;
    std::istringstream in(readWhole(fs::path(sourceDir()) / "assets" / "text" / "text_en.bin"));
    for (std::string line; std::getline(in, line);) {
        const size_t tab = line.find('\t');
        if (tab != std::string::npos) texts[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return texts;
}

// The server's source files, by their path below the source tree.
std::map<std::string, std::string> serverSources() {
    std::map<std::string, std::string> out;
    const fs::path root = fs::path(sourceDir());
    for (const auto& entry : fs::recursive_directory_iterator(root / "devserver")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        out[fs::relative(entry.path(), root).generic_string()] = readWhole(entry.path());
    }
    return out;
}

TEST(DevServerRefusals, EveryTextKeyTheServerNamesIsOneTheClientShows) {
    const std::map<std::string, std::string> texts = clientTexts();
    const std::regex key("\"(LC_[A-Za-z0-9_]+)\"");
    std::set<std::string> named;
    for (const auto& [file, source] : serverSources()) {
        for (auto it = std::sregex_iterator(source.begin(), source.end(), key);
             it != std::sregex_iterator(); ++it) {
            const std::string k = (*it)[1];
            named.insert(k);
            const auto text = texts.find(k);
            EXPECT_TRUE(text != texts.end() && !text->second.empty())
                << file << " names " << k << ", which the client's text table does not hold";
        }
        // The common answer is built in one place, whose refusal takes a text key.
        if (file != "devserver/Area.cpp") {
            EXPECT_EQ(source.find("CommonAckInfo"), std::string::npos)
                << file << " builds a common answer of its own";
        }
    }
    EXPECT_FALSE(named.empty()) << "no text key found in the server's source";
}

}  // namespace
}  // namespace polis::test
