// Every refusal box the development server can open says what was refused: its common answer is
// sent only through Context::accept and Context::refuse, a refusal cannot be written without a
// text key (devserver/TextKey.h), every text key that stands in the server's source is one the
// client's text table holds with a text, no refusal shows a confirmation's question, and the
// refusals of the rules below name the rule broken.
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

// The keys a refusal of the server names: the text key literals within a `refuse(` call, and
// those made into a TextKey for one.
std::set<std::string> refusalKeys() {
    const std::regex call(R"re((?:refuse\([^;]*?|TextKey\()"(LC_[A-Za-z0-9_]+)")re");
    std::set<std::string> keys;
    for (const auto& [file, source] : serverSources())
        for (auto it = std::sregex_iterator(source.begin(), source.end(), call);
             it != std::sregex_iterator(); ++it)
            keys.insert((*it)[1]);
    return keys;
}

TEST(DevServerRefusals, NoRefusalShowsAConfirmationsQuestion) {
    const std::set<std::string> keys = refusalKeys();
    ASSERT_GT(keys.size(), 20u) << "the refusal calls were not found";
    for (const std::string& key : keys)
        EXPECT_EQ(key.rfind("LC_POPBOX_Confirm", 0), std::string::npos)
            << key << " asks to confirm; a refusal says what was refused";
}

// Each rule's refusal is sent under its own key, whose text names the rule.
TEST(DevServerRefusals, TheRefusalOfEachRuleNamesIt) {
    struct Rule {
        const char* rule;
        const char* key;
        const char* words;  // what the text must say
    };
    const Rule rules[] = {
        {"an alliance name another alliance holds", "LC_ALLIANCE_Create_fullname_text2", "taken"},
        {"an alliance tag another alliance holds", "LC_ALLIANCE_Create_tag_text2", "taken"},
        {"an alliance tag of other than 3 letters", "LC_ALLIANCE_Create_tag_text1", "tag"},
        {"an alliance logo out of the list", "LC_ALERT_alliance_logo_invalid", "banner"},
        {"a research cancel with none running", "LC_ALERT_research_not_running",
         "no longer running"},
        {"a training cancel with none running", "LC_ALERT_train_not_running", "no longer running"},
        {"a building cancel with none running", "LC_ALERT_build_not_running", "no longer"},
        {"a royal skill or note by another than the president", "LC_ALERT_Rezerur_not_president",
         "president"},
        {"a royal skill the city does not have", "LC_ALERT_Rezerur_skill_unknown", "no such skill"},
        {"a royal skill aimed off the map", "LC_ALERT_Rezerur_target_off_map", "map"},
        {"a royal skill for a city aimed at land", "LC_ALERT_Rezerur_skill_needs_city", "city"},
        {"a heal above the hospital's capacity", "LC_ALERT_heal_over_capacity", "hospital"},
        {"a chest opened already", "LC_ALERT_chest_already_opened", "already open"},
    };
    const std::map<std::string, std::string> texts = clientTexts();
    const std::set<std::string> keys = refusalKeys();
    for (const Rule& r : rules) {
        EXPECT_TRUE(keys.count(r.key)) << r.rule << ": no refusal names " << r.key;
        const auto text = texts.find(r.key);
        ASSERT_NE(text, texts.end()) << r.key;
        EXPECT_NE(text->second.find(r.words), std::string::npos)
            << r.rule << ": \"" << text->second << "\" does not say \"" << r.words << "\"";
    }
}

}  // namespace
}  // namespace polis::test
