// The English text table against the source tree: every text key that the code, the layouts,
// the guide and opening scripts and the data tables name has a row a player can read, and every
// placeholder in a row is one that its callers fill.
#include "game/Enum/const.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "qorex/CDataManager.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TextKeyUses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using polis::test::textKeysNamed;
using polis::test::textKeysRead;
using polis::test::textKeysRoot;

// What a player sees for each key its callers fill: the placeholders they replace. A row may
// hold only these, and must hold each of them, so that no value is lost and none left raw.
const std::map<std::string, std::set<std::string>>& textKeysFilled() {
    // An exact match is asked of each row, so a key missing here counts as a row without
    // placeholders, and a new filling call needs a new entry. Names are compared as written:
    // LC_VIP_VIP_Unlock counts from "[p0]", the other bracketed ones from "[p1]". The map is
    // static, so the references and iterators handed out stay valid for the whole run.
    static const std::map<std::string, std::set<std::string>> filled = {
        {"LC_ALLIANCE_Fight_together", {"[p1]"}},
        {"LC_COMMON_Refused_action", {"[p1]"}},
        {"LC_ALLIANCE_GuildRC_page2_tips", {"[p1]"}},
        {"LC_ALLIANCE_alliance_applicationAndinvite18", {"[p1]"}},
        {"LC_ALLIANCE_alliance_comments4", {"[p1]"}},
        {"LC_ALLIANCE_alliance_comments6", {"[p1]"}},
        {"LC_ALLIANCE_alliance_comments8", {"[p1]"}},
        {"LC_ALLIANCE_guild_Helpcoins", {"[p1]"}},
        {"LC_BUILD_Tower_detail7", {"[p1]"}},
        {"LC_CHAT_channe_Blocked_2", {"[p1]"}},
        {"LC_CHAT_channe_muted", {"[p1]"}},
        {"LC_CHAT_package_name", {"[p1]"}},
        {"LC_CHAT_role_change7", {"[p1]"}},
        {"LC_COMMON_NationTitle", {"[p1]"}},
        {"LC_COMMON_Ordnance_training", {"[p1]"}},
        {"LC_COMMON_Reparing_title", {"[p1]"}},
        {"LC_EVENT_EVENT_World_BOSS_11", {"[p1]"}},
        {"LC_EVENT_EVENT_lowest_score", {"[p1]"}},
        {"LC_EVENT_EVENT_lowest_score_3", {"[p1]"}},
        {"LC_EVENT_army_unlock", {"[p1]", "[p2]"}},
        {"LC_EVENT_special_rule_1", {"[p1]", "[p2]"}},
        {"LC_EVENT_special_rule_2", {"[p1]"}},
        {"LC_HERO_Senate_require", {"[p1]"}},
        {"LC_HERO_Talent_detail", {"[p1]"}},
        {"LC_HINT_Combat_rallyed", {"[p1]"}},
        {"LC_HINT_Guild_Broadcast4", {"[p1]", "[p2]"}},
        {"LC_HINT_Have_Rank_1_Title", {"[p1]", "[p2]"}},
        {"LC_HINT_Have_Rank_1_Title_Unnamed", {"[p1]"}},
        {"LC_HINT_Have_Title", {"[p1]", "[p2]"}},
        {"LC_HINT_Have_Title_Unnamed", {"[p1]"}},
        {"LC_HINT_Monument7", {"[p1]"}},
        {"LC_HINT_Power_Of_GOD2", {"[p1]"}},
        {"LC_HINT_Power_Of_GOD3", {"[p1]"}},
        {"LC_HINT_Power_Of_GOD5", {"[p1]"}},
        {"LC_HINT_Power_Of_GOD6", {"[p1]"}},
        {"LC_HINT_Rezerur17", {"[p1]"}},
        {"LC_HINT_Rezerur4", {"[p1]"}},
        {"LC_HINT_Rezerur5", {"[p1]", "[p2]"}},
        {"LC_MAIL_Mail_Honor_1", {"[p1]"}},
        {"LC_MAIL_Mail_Honor_2", {"[p1]"}},
        {"LC_MAIL_Mail_reports_player_scout", {"[p1]"}},
        {"LC_MAIL_Mail_teleport_2", {"[p1]"}},
        {"LC_MAIL_Scout_Fail", {"[p1]"}},
        {"LC_MAIL_Scout_Fail2", {"[p1]"}},
        {"LC_OTHER_Army_Cured_Tips", {"[p1]", "[p2]"}},
        {"LC_OTHER_Army_Trained_Tips", {"[p1]", "[p2]"}},
        {"LC_OTHER_Download_notice", {"[p1]"}},
        {"LC_OTHER_FactionGift_Points", {"[p1]"}},
        {"LC_OTHER_Monster_alert", {"[p1]"}},
        {"LC_OTHER_PrizeCenter_Tips1", {"[p1]"}},
        {"LC_OTHER_Reinforce_Queue_Lv", {"[p1]"}},
        {"LC_OTHER_Reinforce_Queue_Vip", {"[p1]"}},
        {"LC_OTHER_union_Funded", {"[p1]"}},
        {"LC_POPBOX_transfer_text1", {"[p1]"}},
        {"LC_VIP_VIP_Unlock", {"[p0]"}},
        {"LC_VIP_VIP_pack", {"[p1]"}},
        // The story's lines take the player's name for "%1".
        {"LC_TUT_Player", {"%1"}},
        {"LC_TUT_guide_2_23", {"%1"}},
        {"LC_TUT_guide_2_8", {"%1"}},
    };
    return filled;
}

// Reduces a text or key to its letters and digits in lower case, so that spacing, underscores and
// case don't hide a respelled key: "ALERT diamond limit" and "ALERT_diamond_limit" both give
// "alertdiamondlimit".
std::string textKeysNormal(const std::string& s) {
    std::string out;
    // The cast to unsigned char matters: bytes above 127 may be negative as char, and the
    // character functions are undefined for those.
    for (char c : s)
        if (std::isalnum(static_cast<unsigned char>(c)))
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The lower-case words of a text or a key: runs of letters or of digits, split where a lower-case
// letter meets an upper-case one ("FactionGift_Type5" gives faction, gift, type, 5).
std::set<std::string> textKeysWords(const std::string& s) {
    // A set, so repeats and word order are lost: "MAP Map tile 12" gives 12, map and tile. Its
    // sorted order is what the std::includes call in textKeysUnreadable relies on.
    std::set<std::string> words;
    std::string word;
    // 1 for a digit, 2 for a letter, 0 for a separator; the 0 also serves as "false" where a
    // character is appended below.
    auto kind = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return std::isdigit(u) ? 1 : std::isalpha(u) ? 2 : 0;
    };
    // Runs one step past the end, where a space stands in for the next character, so the last word
    // is closed by the same split as the others.
    for (size_t i = 0; i <= s.size(); ++i) {
        const char c = i < s.size() ? s[i] : ' ';
        // A word ends when the class changes or an upper-case letter follows a lower-case one. A
        // run of capitals stays joined to what follows: "VIPPack" is the one word "vippack".
        const bool split =
            !word.empty() && (kind(c) != kind(word.back()) ||
                              (std::isupper(static_cast<unsigned char>(c)) &&
                               std::islower(static_cast<unsigned char>(word.back()))));
        if (split) {
            std::string lower;
            for (char w : word)
                lower += static_cast<char>(std::tolower(static_cast<unsigned char>(w)));
            words.insert(lower);
            word.clear();
        }
        // Separators are never added, so a word holds only letters or only digits and is never
        // stored empty; textKeysUnreadable reads w[0] on that ground.
        if (kind(c)) word += c;
    }
    return words;
}

// The placeholders a row holds: [pN], %N, %d, %s and {N}.
std::set<std::string> textKeysPlaceholders(const std::string& text) {
    // "%" takes a single digit, so "%12" is found as "%1", while the bracketed forms take a number
    // of any length. The same pattern is repeated in textKeysUnreadable to strip placeholders;
    // change both together.
    static const std::regex token(R"re(\[p\d+\]|%\d|%[ds]|\{\d+\})re");
    // A placeholder used twice in a row counts once, so a translation may repeat a value.
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), token);
         it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

// Why a row is not English a player can read, or "" when it is: empty, the key itself, the key
// respelled ("ALERT diamond limit"), or code words in it (an underscore, "allianceAuthority",
// "Random1").
std::string textKeysUnreadable(const std::string& key, const std::string& text) {
    // Must come first: an empty text has no words and no code word, so it would pass the tests
    // below as readable.
    if (text.empty()) return "no English row";
    // Placeholders go first, so that the digits and letters in "[p1]" count neither as words of
    // the text nor as the key's number.
    std::string plain =
        std::regex_replace(text, std::regex(R"re(\[p\d+\]|%\d|%[ds]|\{\d+\})re"), "");
    // Drops the "LC_" in front. A key shorter than three characters would make substr throw, so
    // callers must pass whole keys.
    if (textKeysNormal(plain) == textKeysNormal(key.substr(3))) return "respells its key";
    // "Event 1" for LC_EVENT_Type_1: nothing but the key's own words and its number.
    const std::set<std::string> keyWords = textKeysWords(key.substr(3));
    const std::set<std::string> words = textKeysWords(plain);
    // A number shared with the key is required because a good label often consists of the key's
    // own words: "Cancel" for LC_COMMON_Cancel has no number and stays readable.
    const bool keyNumber = std::any_of(words.begin(), words.end(), [&](const std::string& w) {
        return std::isdigit(static_cast<unsigned char>(w[0])) && keyWords.count(w);
    });
    // With "Event 1" the words {1, event} all lie within {1, event, type}, so it is refused; "Rank
    // 1: Recruits" brings "recruits", which LC_ALLIANCE_Members_Rank1 lacks, and passes.
    if (keyNumber && std::includes(keyWords.begin(), keyWords.end(), words.begin(), words.end()))
        return "respells its key";
    // Three signs of code: an underscore, a lower-case letter directly before a capital, or two
    // letters directly before a digit. "Tier 2" passes thanks to its space, "Tier2" does not. The
    // runs on both sides widen the match to the whole word for the message.
    static const std::regex codeWord(
        R"re([A-Za-z0-9]*(_|[a-z][A-Z]|[A-Za-z]{2}[0-9])[A-Za-z0-9_]*)re");
    std::smatch m;
    // The match points into `plain`, which is why that is a named string and not a temporary.
    if (std::regex_search(plain, m, codeWord)) return "holds the code word \"" + m.str() + "\"";
    return "";
}

// At a string literal's opening quote: the position of its closing quote (commas and brackets
// inside it are not the call's); elsewhere `at` itself.
size_t textKeysSkipString(const std::string& text, size_t at) {
    if (text[at] != '"') return at;
    // A backslash skips the character after it, so an escaped quote doesn't end the literal.
    for (++at; at < text.size() && text[at] != '"'; ++at)
        if (text[at] == '\\') ++at;
    // An unterminated literal would leave `at` past the end; it is held to the last character
    // because callers read text[at] straight after.
    return std::min(at, text.size() - 1);
}

// Loads the English table into the shared data manager for each test and clears it afterwards, so
// no rows linger for other tests in the same process.
class TextKeys : public ::testing::Test {
  protected:
    void SetUp() override {
        // Set before the load is asserted: gtest runs TearDown even after a fatal failure in
        // SetUp, and TearDown uses this pointer. The failed assertion keeps the test body from
        // running on a missing table.
        data = qorex::CDataManager::GetInstance();
        data->SetTextPath((textKeysRoot() / "assets" / "text").string());
        ASSERT_TRUE(
            data->LoadDataFile(qorex::kDataFileText, "text_en.bin", qorex::enDataKeyType_text));
    }
    void TearDown() override { data->ClearDataFile(qorex::kDataFileText); }

    qorex::CDataManager* data = nullptr;
};

TEST_F(TextKeys, EveryKeyTheGameNamesHasEnglishAPlayerCanRead) {
    std::map<std::string, std::string> unlisted;
    const std::map<std::string, std::string> keys = textKeysNamed(&unlisted);
    for (const auto& [prefix, where] : unlisted)
        ADD_FAILURE() << where << ": key built from \"" << prefix
                      << "\" and a number: list the numbers it can take";
    // A floor, not an exact count: if the gathering found few or no keys, the loop below would
    // pass with nothing checked.
    EXPECT_GT(keys.size(), 1400u) << "the gathering lost its way in the tree";
    int bad = 0;
    for (const auto& [key, where] : keys) {
        // Failures don't stop the loop, so one run reports each bad key with the place that names
        // it.
        const std::string why = textKeysUnreadable(key, data->GetTextChar(key));
        if (!why.empty()) {
            ++bad;
            ADD_FAILURE() << where << ": " << key << " " << why << ": \"" << data->GetTextChar(key)
                          << "\"";
        }
    }
    EXPECT_EQ(bad, 0) << "of " << keys.size() << " keys";
}

TEST_F(TextKeys, EveryPlaceholderInARowIsOneItsCallersFill) {
    const int rows = data->GetGameDataCount(qorex::kDataFileText);
    // Without rows the loop would check nothing and pass.
    ASSERT_GT(rows, 0);
    for (int i = 0; i < rows; ++i) {
        const qorex::CDataRow* row = data->GetGameDataByIndex(qorex::kDataFileText, i);
        const std::string& key = row->GetChar("Key");
        const std::set<std::string> held = textKeysPlaceholders(row->GetChar("Text"));
        const auto filled = textKeysFilled().find(key);
        // Equality works both ways: a placeholder nobody fills would reach the player raw, and a
        // missing one would lose a value. Rows absent from the table must hold none.
        const std::set<std::string> want =
            filled == textKeysFilled().end() ? std::set<std::string>{} : filled->second;
        EXPECT_EQ(held, want) << key << ": \"" << row->GetChar("Text") << "\"";
    }
}

// A call that fills a key named where it is filled must be in the table above: the same
// number of [pN] as the call gives.
TEST_F(TextKeys, TheFilledTableKnowsEveryCallThatFillsANamedKey) {
    // Stops after the comma behind the key, with the key as group 1. The parenthesis right after
    // the name keeps GameTextStringReplaceTab out. Keys held in variables don't match and aren't
    // checked here.
    const std::regex single(
        R"re(GameTextStringReplace\(\s*(?:GetGameTextChar|text)\(\s*"(LC_[^"]+)"\s*\)\s*,)re");
    // Ends just past the opening brace, so the value count below starts inside the list.
    const std::regex once(
        R"re((?:Rezerur_Msg_FillOnce|GameTextStringReplaceTab)\(\s*GetGameTextChar\(\s*"(LC_[^"]+)"\s*\)\s*,\s*\{)re");
    const std::regex template1(R"re(template1\(\s*"(LC_[^"]+)")re");
    for (const auto& e : fs::recursive_directory_iterator(textKeysRoot() / "src")) {
        if (!e.is_regular_file() || e.path().extension() != ".cpp") continue;
        const std::string text = textKeysRead(e.path());
        // Asks only that the table lists this placeholder, not that it lists no others, since one
        // call may fill just part of a row.
        auto expectFilled = [&](const std::string& key, const std::string& placeholder) {
            const auto it = textKeysFilled().find(key);
            EXPECT_TRUE(it != textKeysFilled().end() && it->second.count(placeholder))
                << e.path().filename().string() << ": " << key << " is filled at " << placeholder;
        };
        // The index is the call's last argument: walk to the call's closing parenthesis.
        for (auto it = std::sregex_iterator(text.begin(), text.end(), single);
             it != std::sregex_iterator(); ++it) {
            size_t at = static_cast<size_t>(it->position(0) + it->length(0));
            int depth = 0;
            // Starts at the first character after the key's comma, so a call with one further
            // argument takes that argument as the index.
            size_t lastComma = at;
            for (; at < text.size(); ++at) {
                // Lands on the closing quote, which is neither bracket nor comma, so the tests
                // below ignore it.
                at = textKeysSkipString(text, at);
                const char c = text[at];
                if (c == '(' || c == '{' || c == '[') ++depth;
                if (c == ')' || c == '}' || c == ']') {
                    // A closing bracket at depth 0 is the call's own. In
                    // `GameTextStringReplace(text("LC_A"), f(a, b), 2)` the comma inside f is at
                    // depth 1 and skipped, leaving " 2" as the last argument, hence "[p2]".
                    if (depth == 0) break;
                    --depth;
                }
                if (c == ',' && depth == 0) lastComma = at + 1;
            }
            std::string index = text.substr(lastComma, at - lastComma);
            index.erase(0, index.find_first_not_of(" \n\t"));
            index.erase(index.find_last_not_of(" \n\t") + 1);
            // Only a literal number can be checked; an index from a variable or expression is
            // passed over. The empty test is needed because all_of holds for an empty string.
            if (!index.empty() && std::all_of(index.begin(), index.end(),
                                              [](char c) { return c >= '0' && c <= '9'; }))
                expectFilled((*it)[1].str(), "[p" + index + "]");
        }
        for (auto it = std::sregex_iterator(text.begin(), text.end(), once);
             it != std::sregex_iterator(); ++it) {
            size_t at = static_cast<size_t>(it->position(0) + it->length(0));
            // Values are one more than the commas between them: `{a, f(b, c)}` has one comma at
            // depth 0, so two values, "[p1]" and "[p2]".
            int depth = 0, values = 1;
            for (; at < text.size() && !(text[at] == '}' && depth == 0); ++at) {
                at = textKeysSkipString(text, at);
                const char c = text[at];
                if (c == '(' || c == '{') ++depth;
                if (c == ')' || c == '}') --depth;
                if (c == ',' && depth == 0) ++values;
            }
            for (int n = 1; n <= values; ++n)
                expectFilled((*it)[1].str(), "[p" + std::to_string(n) + "]");
        }
        for (auto it = std::sregex_iterator(text.begin(), text.end(), template1);
             it != std::sregex_iterator(); ++it)
            expectFilled((*it)[1].str(), "[p1]");
    }
}

// The world map names a tile by the text of its kind's key.
TEST_F(TextKeys, WorldMapTileKindsAreNamedInEnglish) {
    for (int kind :
         {TILE_FARM, TILE_LOGGINGCAMP, TILE_MINECAMP, TILE_THEATRE, TILE_DIAMOND_MINE,
          TILE_BARRACKS, TILE_ARCHERY_RANGE, TILE_STABLE, TILE_SIEGE_WORKSHOP, TILE_ARENA,
          TILE_NEST, TILE_ALTAR, TILE_FORT, TILE_TEMPLE, TILE_MONUMENT, TILE_REBEL}) {
        const std::string key = CommUIFunc_GetResNameByTileType(kind);
        // Compared with "" rather than tested for emptiness, so a failure prints the reason.
        EXPECT_EQ(textKeysUnreadable(key, data->GetTextChar(key)), "") << "tile kind " << kind;
    }
    // One exact text as well, since a readable row alone doesn't show that the kind leads to the
    // right one.
    EXPECT_EQ(data->GetTextChar(CommUIFunc_GetResNameByTileType(TILE_LOGGINGCAMP)), "Lumber camp");
}

TEST_F(TextKeys, TheCheckFindsTheFaultsItGuardsAgainst) {
    EXPECT_EQ(textKeysUnreadable("LC_ALERT_diamond_limit", "ALERT diamond limit"),
              "respells its key");
    EXPECT_EQ(textKeysUnreadable("LC_MAP_Map_tile_12", "MAP Map tile 12"), "respells its key");
    EXPECT_EQ(textKeysUnreadable("LC_ALLIANCE_Research_1", "Alliance research 1"),
              "respells its key");
    // Only some reason is asked for: the shared number 9 makes this a respelled key before the
    // code word test is reached.
    EXPECT_NE(textKeysUnreadable("LC_ALLIANCE_Function9", "Function9"), "");
    EXPECT_EQ(textKeysUnreadable("LC_EVENT_Type_1", "Event 1"), "respells its key");
    EXPECT_EQ(textKeysUnreadable("LC_ALLIANCE_Members_Rank1", "Rank 1: Recruits"), "");
    // Comparing the normal forms misses this one ("lcx" against "x"); the underscore gives it
    // away.
    EXPECT_NE(textKeysUnreadable("LC_X", "LC_X"), "");
    EXPECT_EQ(textKeysUnreadable("LC_X", ""), "no English row");
    EXPECT_EQ(textKeysUnreadable("LC_COMMON_Cancel", "Cancel"), "");
    EXPECT_EQ(textKeysUnreadable("LC_COMMON_Lv", "Lv."), "");
    EXPECT_EQ(textKeysUnreadable("LC_VIP_VIP_pack", "VIP [p1] chest"), "");
    EXPECT_EQ(textKeysPlaceholders("[p1] and [p2], %1 {0} %d"),
              (std::set<std::string>{"[p1]", "[p2]", "%1", "{0}", "%d"}));
}

}  // namespace
