// The seed's keys against the client's tables.
#include "tests/support/SeedKeys.h"

#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/Buildings.h"
#include "devserver/JsonMessage.h"
#include "devserver/Resources.h"
#include "devserver/World.h"
#include "devserver/areas/worldmap.h"
#include "game/Enum/DataFileType.h"
#include "qorex/CDataManager.h"
#include "qorex/CMapManager.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string_view>

namespace polis::test {
namespace {

using nlohmann::json;
using Visit = std::function<void(const json& value, const std::string& where)>;

// Every value at `path` below `node`: members named between slashes, "*" for each element of a
// list or each member of a record, "#" (last) for each member's name.
void walk(const json& node, std::string_view path, const std::string& where, const Visit& visit) {
    if (path.empty()) {
        visit(node, where);
        return;
    }
    const size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
    auto down = [&](const std::string& name) { return where.empty() ? name : where + "/" + name; };
    if (step == "*" && node.is_array()) {
        for (size_t i = 0; i < node.size(); ++i)
            walk(node[i], rest, down(std::to_string(i)), visit);
    } else if (step == "*" && node.is_object()) {
        for (const auto& [name, value] : node.items()) walk(value, rest, down(name), visit);
    } else if (step == "#" && node.is_object()) {
        for (const auto& [name, value] : node.items()) visit(json(name), down(name));
    } else if (node.is_object()) {
        const std::string name(step);
        if (node.contains(name)) walk(node[name], rest, down(name), visit);
    }
}

// A key as a whole number, given as one or as its digits (a record's member name).
std::optional<int64_t> keyOf(const json& value) {
    if (value.is_number_integer()) return value.get<int64_t>();
    if (!value.is_string()) return std::nullopt;
    const std::string& s = value.get_ref<const std::string&>();
    if (s.empty() || s.find_first_not_of("0123456789-") != std::string::npos) return std::nullopt;
    return std::stoll(s);
}

class Gatherer {
  public:
    explicit Gatherer(const devserver::World& world) : world_(world) {}

    std::vector<std::string> faults;

    void fault(const std::string& doc, const std::string& where, const std::string& what) {
        faults.push_back(doc + ".json " + where + ": " + what);
    }

    // Every key at `path` of a seed document is a row of `table`, which the client reads it from.
    void rows(const char* doc, const char* path, int table, const char* tableName,
              const char* what) {
        walk(world_.doc(doc), path, "", [&](const json& value, const std::string& where) {
            const std::optional<int64_t> key = keyOf(value);
            if (!key) {
                fault(doc, where, std::string(what) + " " + value.dump() + " is not a number");
            } else if (!data()->GetGameData(table, *key)) {
                fault(
                    doc, where,
                    std::string(what) + " " + std::to_string(*key) + " is no row of " + tableName);
            }
        });
    }
    void item(const std::string& doc, const std::string& where, int64_t id) {
        if (!data()->GetGameData(DataFileItem, id))
            fault(doc, where, "item " + std::to_string(id) + " is no row of ItemsData");
    }
    void text(const std::string& doc, const std::string& where, const std::string& key) {
        if (key.empty() || data()->GetTextChar(key).empty())
            fault(doc, where, "text key \"" + key + "\" has no English row");
    }

    void items();
    void packages();
    void buildings();
    void tiles();
    void events();
    void monsters();

  private:
    static qorex::CDataManager* data() { return qorex::CDataManager::GetInstance(); }
    const devserver::World& world_;
};

void Gatherer::items() {
    static const std::pair<const char*, const char*> kItems[] = {
        {"items", "players/*/items/#"},
        {"items", "dock/pool/*/Item/ID"},
        {"alliance_extras", "research/dailyAward/*/ID"},
        {"alliance_extras", "chests/players/*/*/Item/ID"},
        {"alliance_extras", "shop/goods/*/ItemID"},
        {"chat_pages", "redBag/senderItems/*/id"},
        {"events", "weekRankRewards/*/Items/*/ID"},
        {"mail", "*/*/items/*/id"},
        {"newcomer", "newcomer/items/#"},
        {"platform", "bindReward/*/ID"},
        {"quests", "users/*/eventItem/ID"},
        {"quests", "users/*/rebelPrize/ID"},
        {"quests", "users/*/prizes/*/info/Item/*/ID"},
    };
    for (const auto& [doc, path] : kItems) rows(doc, path, DataFileItem, "ItemsData", "item");
    // An alliance shop good is the row of its id, and sells that row's item.
    walk(world_.doc("alliance_extras"), "shop/goods/*", "", [&](const json& good, const auto& at) {
        const int id = good.value("GoodsID", 0);
        const qorex::CDataRow* row = data()->GetGameData(DataFileAllianceShop, id);
        if (!row)
            fault("alliance_extras", at,
                  "good " + std::to_string(id) + " is no row of AllianceShopData");
        else if (row->GetInt("ItemID") != good.value("ItemID", 0))
            fault("alliance_extras", at,
                  "good " + std::to_string(id) + " sells item " +
                      std::to_string(row->GetInt("ItemID")) + " in AllianceShopData");
    });
    // A chest's kind names its text.
    walk(world_.doc("alliance_extras"), "chests/players/*/*/GiftType", "",
         [&](const json& kind, const std::string& at) {
             text("alliance_extras", at, "LC_ALLIANCE_FactionGift_Type" + kind.dump());
         });
    rows("players", "players/*/troops/*/type", DataFileWarriorData, "WarriorData", "troop kind");
    rows("newcomer", "newcomer/troops/*/type", DataFileWarriorData, "WarriorData", "troop kind");
    rows("troops", "players/*/wounded/*/type", DataFileWarriorData, "WarriorData", "troop kind");
    rows("quests", "users/*/main/*", DataFileQuest, "QuestData", "quest");
    rows("quests", "users/*/timed/*", DataFileDailyQuest, "DailyquestData", "timed quest");
    rows("quests", "users/*/events/*/ID", DataFileDailyEventDesc, "DailyeventDData", "activity");
    rows("newcomer", "newcomer/quests/main/*", DataFileQuest, "QuestData", "quest");
}

// The shop's packages as the server's list answer carries them: the title and subtitle are text
// keys, a gift-box entry names its box's text, any other entry an item.
void Gatherer::packages() {
    constexpr int kGiftBoxEntry = 2;
    walk(world_.doc("platform"), "iapPackages/*", "", [&](const json& seeded, const auto& at) {
        protocol::IAPPackageInfo package;
        devserver::fillFromJson(package, seeded);
        text("platform", at + "/Title", package.title());
        if (!package.subtitle1().empty()) text("platform", at + "/SubTitle1", package.subtitle1());
        for (int i = 0; i < package.list_size(); ++i) {
            const protocol::IAPItemInfo& entry = package.list(i);
            const std::string where = at + "/List/" + std::to_string(i);
            if (entry.type() == kGiftBoxEntry)
                text("platform", where,
                     "LC_IAP_FactionGift_Type" + std::to_string(entry.item().id()));
            else
                item("platform", where, entry.item().id());
        }
    });
}

// A building stands on a slot of the city layout that takes its type, at a level its table has.
void Gatherer::buildings() {
    const qorex::CMapManager* layout = qorex::CMapManager::GetInstance();
    for (const auto& where : {std::pair{"players", "players/*/buildings/*"},
                              std::pair{"newcomer", "newcomer/buildings/*"}}) {
        // Named, not bound: a lambda may not capture a structured binding before C++20's
        // compilers all allow it.
        const char* doc = where.first;
        walk(world_.doc(doc), where.second, "", [&](const json& b, const std::string& at) {
            const protocol::BuildingInfo info = devserver::buildingInfo(
                {b.value("id", 0), b.value("type", 0), devserver::kBuildingNormal,
                 b.value("level", 1), b.value("slot", 0), 0});
            const std::string type = std::to_string(info.type());
            const qorex::CMapPosInfo* slot = layout->GetBuildingPosInfoByPosId(info.pos());
            if (!slot)
                fault(doc, at, "slot " + std::to_string(info.pos()) + " is not in the city layout");
            else if (slot->GetBuildingType() != info.type())
                fault(doc, at,
                      "slot " + std::to_string(info.pos()) + " takes type " +
                          std::to_string(slot->GetBuildingType()) + ", not type " + type);
            if (!data()->GetGameData(DataFileCityBuildingData, info.type(), info.level()))
                fault(doc, at,
                      "type " + type + " level " + std::to_string(info.level()) +
                          " is no row of CityBuildingData");
        });
    }
}

// A resource tile's kind, as the map answer carries it, and its level are a row of MapTileData.
void Gatherer::tiles() {
    auto tile = [&](const char* doc, const std::string& at, int kind, int level) {
        if (!data()->GetGameData(DataFileMapTile, kind, level))
            fault(doc, at,
                  "tile kind " + std::to_string(kind) + " level " + std::to_string(level) +
                      " is no row of MapTileData");
    };
    walk(world_.doc("tiles"), "tiles/*", "", [&](const json& t, const std::string& at) {
        tile("tiles", at, devserver::resourceTileType(t.value("type", "")), t.value("level", 1));
    });
    walk(world_.doc("alliance_extras"), "territory/*/resources/*", "",
         [&](const json& t, const std::string& at) {
             tile("alliance_extras", at, t.value("TileType", 0), t.value("ResLv", 1));
         });
}

// Each event as the server's list and detail carry it: its kind has a client row whose name and
// descriptions are texts of that kind alone, its scoring actions and special rule have theirs,
// and its rewards are items.
void Gatherer::events() {
    std::map<std::pair<std::string, std::string>, int> kindOfText;  // (column, text) -> kind
    walk(world_.doc("events"), "events/*", "", [&](const json& seeded, const std::string& at) {
        protocol::EventInfo e;
        devserver::fillFromJson(e, seeded);
        const std::string kind = std::to_string(e.type());
        const qorex::CDataRow* row = data()->GetGameData(DataFileEventClient, e.type());
        if (!row) {
            fault("events", at, "event kind " + kind + " is no row of EventClientData");
        } else {
            for (const char* column : {"Name", "shortDesc", "Desc"}) {
                text("events", at + "/" + column, row->GetChar(column));
                const std::string& shown = data()->GetTextChar(row->GetChar(column));
                if (shown.empty()) continue;
                const auto [seen, fresh] = kindOfText.emplace(std::pair{column, shown}, e.type());
                if (!fresh && seen->second != e.type())
                    fault("events", at + "/" + column,
                          "event kind " + kind + " shows \"" + shown + "\" of kind " +
                              std::to_string(seen->second));
            }
        }
        for (const protocol::EventParamInfo& p : e.params())
            text("events", at + "/Params", "LC_EVENT_EVENT_func_" + std::to_string(p.effectid()));
        if (e.effectid() > 0 && !data()->GetGameData(DataFileEventBonus, e.effectid()))
            fault("events", at,
                  "special rule " + std::to_string(e.effectid()) + " is no row of EventBonusData");
        for (const protocol::EventRewardParamInfo& tier : e.rewards())
            for (const protocol::ProItemInfo& i : tier.items())
                item("events", at + "/Rewards", i.id());
        for (const protocol::EventRankRewardInfo& band : e.rankrewards())
            for (const protocol::ProItemInfo& i : band.items())
                item("events", at + "/RankRewards", i.id());
    });
}

// The monsters the map shows (a rebel, an unowned temple's guard) are rows of PVEEnemyData.
void Gatherer::monsters() {
    for (const char* doc : {"rebels", "temples"}) {
        walk(world_.doc(doc), std::string(doc) + "/*", "", [&](const json& m, const auto& at) {
            const int monster = m.value("cfgId", devserver::kWorldmapDefaultMonster);
            if (!data()->GetGameData(DataFileTypePVEEnemy, monster))
                fault(doc, at, "monster " + std::to_string(monster) + " is no row of PVEEnemyData");
        });
    }
}

}  // namespace

std::vector<std::string> seedKeyFaults(const std::string& seedDir) {
    devserver::World world;
    if (!world.load(seedDir)) return {"the seed folder " + seedDir + " does not load"};
    Gatherer g(world);
    g.items();
    g.packages();
    g.buildings();
    g.tiles();
    g.events();
    g.monsters();
    return g.faults;
}

}  // namespace polis::test
