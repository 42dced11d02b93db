// The code's keys against the tables, layouts and sprites it reads them from.
#include "tests/support/DataKeys.h"

#include "game/Enum/DataFileType.h"
#include "game/Enum/GameConstants.h"
#include "game/gamestate/loadresource.h"
#include "qorex/CDataManager.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TextKeyUses.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string_view>

namespace polis::test {
namespace {

namespace fs = std::filesystem;

// Loads tables and texts from the given folders and collects one line for each key that finds
// nothing there. dataKeyFaults points the shared data manager at the folders, loads, and runs the
// five checks of one Gatherer, which append to the same list. Ids from table cells go through
// idsOf and end in Gatherer::id, while required buildings are looked up by type and level
// together. The check of files reads the game's sources as plain text and searches them for quoted
// names. The data manager keeps the given folders and tables after the call.
qorex::CDataManager* data() {
    return qorex::CDataManager::GetInstance();
}

// A file that cannot be opened gives an empty string, so a search in it finds no names.
std::string readWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The ids a cell names: one id ("201", 0 for none), "id#count;id#count" pairs, or "id#id" ids.
enum class Cell { Id, Pairs, Ids };

// As Pairs, "201#5;202#1" is split at ';' and cut at '#', giving 201 and 202. As Ids, "301#302" is
// split at '#' itself and gives 301 and 302. A plain Id holds no separator and passes through
// whole.
std::vector<int64_t> idsOf(const std::string& cell, Cell form) {
    std::vector<int64_t> ids;
    auto add = [&](const std::string& part) {
        // atoll gives 0 for text that does not start with a number, so empty parts drop out
        // together with the 0 that means none.
        const int64_t id = std::atoll(part.c_str());
        if (id != 0) ids.push_back(id);
    };
    std::stringstream entries(cell);
    for (std::string entry; std::getline(entries, entry, form == Cell::Ids ? '#' : ';');)
        add(entry.substr(0, entry.find('#')));  // a pair's first part is its id
    return ids;
}

// A row as a fault names it: its key cells.
std::string rowName(const qorex::CDataRow& row) {
    std::string name = row.GetChar("ID");
    // The first of these columns that is filled completes the name: ID 5 with Level 3 reads "5/3".
    for (const char* second : {"ID1", "Level", "AdvLevel"})
        if (!row.GetChar(second).empty()) return name + "/" + row.GetChar(second);
    // Tables keyed by a string have no ID cell, so the name falls back on Key.
    return name.empty() ? row.GetChar("Key") : name;
}

// Joins the number used for lookups to the name printed in a fault.
struct Table {
    int id;
    const char* name;
};
// These four are the targets of the id checks; tables that are just read from are written out
// where they are used.
constexpr Table kItems{DataFileItem, "ItemsData"};
constexpr Table kSoldiers{DataFileWarriorData, "WarriorData"};
constexpr Table kMonsters{DataFileTypePVEEnemy, "PVEEnemyData"};
constexpr Table kQuests{DataFileQuest, "QuestData"};

class Gatherer {
  public:
    std::vector<std::string> faults;

    void constants();
    void tableIds();
    void buildings();
    void texts();
    void files(const DataFolders& folders);

  private:
    // Each id of a cell in every row of `from` is a row of `to`.
    void ids(Table from, const char* column, Cell form, Table to);
    // A 0 is not let through here. ids() has already lost its zeros in idsOf, but constants()
    // passes what the cell holds, so a 0 from there is looked up like another id.
    void id(const std::string& where, int64_t id, Table to) {
        if (!data()->GetGameData(to.id, id))
            faults.push_back(where + " names " + std::to_string(id) + ", no row of " + to.name);
    }
};

void Gatherer::constants() {
    for (const GameConstantName& c : gameconst::kAll)
        if (!data()->GetGameDataStrKey(DataFileGdConst, c.name))
            faults.push_back("constant " + std::string(c.name) + " is no row of GdConstData");
    // The ids the constants name.
    if (const qorex::CDataRow* boss =
            data()->GetGameDataStrKey(DataFileGdConst, gameconst::MonsterBossId.name))
        id("constant Monster_BOSS_ID", boss->GetInt64("INT_value"), kMonsters);
    // A donation mode: "a#points;resource#price" and then the items it pays, "item#count".
    for (const GameConstantName& mode : gameconst::MonumentDonateModes) {
        const qorex::CDataRow* row = data()->GetGameDataStrKey(DataFileGdConst, mode.name);
        // A mode without a row has no cell to split; missing constants are the business of the
        // loop over kAll above.
        if (!row) continue;
        std::stringstream entries(row->GetChar("StrValue"));
        int index = 0;
        // The first two entries describe points and price, so they are counted but not checked. In
        // "1#10;2#500;301#2;302#1" the lookups are for 301 and 302, as atoll stops at the '#'.
        for (std::string entry; std::getline(entries, entry, ';'); ++index)
            if (index >= 2)
                id("constant " + std::string(mode.name), std::atoll(entry.c_str()), kItems);
    }
}

void Gatherer::ids(Table from, const char* column, Cell form, Table to) {
    const int rows = data()->GetGameDataCount(from.id);
    // Rows are read by position, so no key has to be known. A bad cell yields a line such as
    // "ShopData 5 ShopID names 999, no row of ItemsData".
    for (int i = 0; i < rows; ++i) {
        const qorex::CDataRow* row = data()->GetGameDataByIndex(from.id, i);
        for (int64_t named : idsOf(row->GetChar(column), form))
            id(std::string(from.name) + " " + rowName(*row) + " " + column, named, to);
    }
}

void Gatherer::tableIds() {
    ids({DataFileAllianceShop, "AllianceShopData"}, "ItemID", Cell::Id, kItems);
    ids({DataFileShop, "ShopData"}, "ShopID", Cell::Id, kItems);
    ids({DataFileCityBuildingData, "CityBuildingData"}, "INT_Item1Req", Cell::Id, kItems);
    ids({DataFileCityBuildingData, "CityBuildingData"}, "INT_Item2Req", Cell::Id, kItems);
    ids(kMonsters, "WarriorList", Cell::Ids, kSoldiers);
    ids(kMonsters, "Award", Cell::Pairs, kItems);
    ids(kMonsters, "FirstAward", Cell::Pairs, kItems);
    ids({DataFileSenate, "SenateData"}, "Item", Cell::Pairs, kItems);
    ids({DataFileVIP, "VipData"}, "Chest", Cell::Pairs, kItems);
    ids({DataFileGuide, "GuideData"}, "INT_TaskID", Cell::Id, kQuests);
}

// A building a row requires (type and level; type 0 for none) is a row of CityBuildingData.
void Gatherer::buildings() {
    struct Need {
        Table from;
        const char* type;
        const char* level;
    };
    // A building row can require two others, so its table stands here twice and is checked against
    // itself.
    const Need needs[] = {
        {kSoldiers, "INT_PreBuildType", "INT_PreBuildLevel"},
        {{DataFileCityBuildingData, "CityBuildingData"}, "INT_PreBuild1Type", "INT_PreBuild1Level"},
        {{DataFileCityBuildingData, "CityBuildingData"}, "INT_PreBuild2Type", "INT_PreBuild2Level"},
    };
    for (const Need& n : needs) {
        const int rows = data()->GetGameDataCount(n.from.id);
        for (int i = 0; i < rows; ++i) {
            const qorex::CDataRow* row = data()->GetGameDataByIndex(n.from.id, i);
            const int64_t type = row->GetInt64(n.type), level = row->GetInt64(n.level);
            // Type and level form one key: type 3 with level 5 needs the row (3, 5), and a row for
            // another level of type 3 does not do. A level of 0 is looked up too, once the type is
            // set.
            if (type != 0 && !data()->GetGameData(DataFileCityBuildingData, type, level))
                faults.push_back(std::string(n.from.name) + " " + rowName(*row) +
                                 " needs building " + std::to_string(type) + " level " +
                                 std::to_string(level) + ", no row of CityBuildingData");
        }
    }
}

void Gatherer::texts() {
    // An empty text counts as missing, so a row that exists but holds no words is reported as
    // well.
    for (const auto& [key, where] : textKeysNamed(nullptr))
        if (data()->GetTextChar(key).empty())
            faults.push_back("text key " + key + " (" + where + ") has no English row");
}

// The layouts the code opens by name and the sprites it loads: the literals "UI/<name>" and
// "ui_<name>" (less a prefix joined to a number, "ui_icon_head" + id, and the pages that are no
// layout) and "<name>.bsprite" of src/game, and the loaders' sprite lists.
void Gatherer::files(const DataFolders& folders) {
    // The lookup is by the exact literal, with or without "UI/", so a page written both ways would
    // need two entries. The reasons are for the reader; the code uses just the keys.
    static const std::map<std::string, const char*> kNoLayout = {
        {"UI/ui_logo", "the host's own logo page, which the game only closes"},
        {"ui_beginmap_real", "the opening map's scene, built by the map itself"},
        {"ui_maincity_real", "the city's scene, built by the map itself"},
        {"ui_wildmap", "the world map's scene, built by the map itself"},
    };
    // The "re" delimiter is needed because the pattern itself contains a bracket followed by a
    // quote. The group leaves the quotes out but keeps a ".csb" ending, so "UI/Foo.csb" is later
    // sought as UI/Foo.csb.json.
    const std::regex layout(R"re("((?:UI/|ui_)[A-Za-z0-9_]+(?:\.csb)?)")re");
    const std::regex sprite(R"re("([A-Za-z0-9_]+\.bsprite)")re");
    // emplace keeps the first place found for a name, so a sprite in the loaders' lists stays
    // credited to them. Being maps, they also put the faults in order of name.
    std::map<std::string, std::string> layouts, sprites;  // name -> where
    for (std::string_view s : g_BeginMapResouceBSprite) sprites.emplace(s, "the loaders' lists");
    for (std::string_view s : g_wildResouceBSprite) sprites.emplace(s, "the loaders' lists");
    const fs::path root(sourceDir());
    for (const auto& e : fs::recursive_directory_iterator(root / "src" / "game")) {
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        // The regex iterators point into this string, so it must live until both loops are done.
        // Names quoted inside source comments are found too.
        const std::string text = readWhole(e.path());
        const std::string where = fs::relative(e.path(), root).string();
        for (auto it = std::sregex_iterator(text.begin(), text.end(), layout);
             it != std::sregex_iterator(); ++it) {
            const std::string name = (*it)[1];
            // Looks past blanks and line ends to what follows the closing quote; a '+' there means
            // the literal is just the start of a name. npos means the file ends with the literal.
            const size_t next = text.find_first_not_of(
                " \t\n", static_cast<size_t>(it->position(0) + it->length(0)));
            if (name.back() == '_' || (next != std::string::npos && text[next] == '+')) continue;
            if (!kNoLayout.count(name)) layouts.emplace(name, where);
        }
        for (auto it = std::sregex_iterator(text.begin(), text.end(), sprite);
             it != std::sregex_iterator(); ++it)
            sprites.emplace((*it)[1], where);
    }
    // The "UI/" in a name doubles as its folder: "UI/Foo" is sought as UI/Foo.json, "ui_foo"
    // directly in the layouts folder.
    for (const auto& [name, where] : layouts)
        if (!fs::exists(fs::path(folders.layouts) / (name + ".json")))
            faults.push_back("layout " + name + " (" + where + ") is no file of the layouts");
    for (const auto& [name, where] : sprites)
        if (!fs::exists(fs::path(folders.sprites) / name))
            faults.push_back("sprite " + name + " (" + where + ") is no file of the sprites");
}

}  // namespace

DataFolders shippedDataFolders() {
    const std::string assets = sourceDir() + "/assets";
    // The values are matched to DataFolders by position, so their order must follow its fields.
    return {assets + "/data", assets + "/text", assets + "/layouts", assets + "/sprites"};
}

std::vector<std::string> dataKeyFaults(const DataFolders& folders) {
    // Both paths come before the loads that read from them, and the loads before the checks, which
    // would otherwise report keys that do have rows.
    data()->SetDataPath(folders.data);
    data()->SetTextPath(folders.text);
    LoadDataFiles();
    LoadText();
    Gatherer g;
    g.constants();
    g.tableIds();
    g.buildings();
    g.texts();
    g.files(folders);
    return g.faults;
}

}  // namespace polis::test
