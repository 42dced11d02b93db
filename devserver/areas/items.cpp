// The items' area of the development server: each player's items, VIP points and chests and the
// dock's offers, seeded from seed/items.json by user id. A purchase checks and takes its price
// once; a use checks the count held and applies what the item does (resources from the sample
// ItemsData's INT_ResType and INT_OpValue, shields for INT_OpValue seconds, VIP points, commander
// experience), and refuses, taking nothing, an item whose effect another page owns; the
// dock sells each offer once and renews its offers on request (free a few times, then for
// diamonds); each VIP chest is sold once, from the level reached.
#include "devserver/Items.h"
#include "CProto.pb.h"
#include "devserver/Area.h"
#include "devserver/Costs.h"
#include "devserver/JsonMessage.h"
#include "devserver/SampleTables.h"
#include "devserver/Temple.h"
#include "devserver/World.h"
#include "devserver/areas/quests.h"
#include "game/Enum/Cmd.h"
#include "script/Log.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace devserver {
namespace {

constexpr int kResDiamond = 6;
constexpr int kItemResource = 1;
constexpr int kItemShield = 3;
constexpr int kItemVipPoints = 7;
constexpr int kItemGodExp = 8;
constexpr int kItemQuestReset = 10;  // INT_OpValue: the timed quests' class it renews
constexpr int kCityStatusShieldBit = 1;
constexpr int kMaxBuyCount = 99;
// The refusal of a use that belongs to another page.
constexpr TextKey kItemsNotUsedHere = "LC_ALERT_item_not_used_here";
// The refusal of a use that cannot be made now (a quest list that still holds quests).
constexpr TextKey kItemsNotNow = "LC_ALERT_item_not_used_now";
constexpr int kMaxUseCount = 5000;
constexpr int64_t kItemsMaxGrantCount = 1'000'000;  // of one item in one grant

using Row = SampleRow;

struct ItemKind {
    int type = 0, opValue = 0, resType = 0, use = 0, price = 0;  // price 0: not sold
};
const std::map<int, ItemKind>& itemKinds() {
    static const std::map<int, ItemKind> kinds = [] {
        std::map<std::string, int> prices;
        for (const Row& r : readSampleTable("ShopData.bin")) {
            if (auto key = r.find("Key"); key != r.end())
                prices[key->second] = cellInt(r, "INT_ShopPrice");
        }
        std::map<int, ItemKind> out;
        for (const Row& r : readSampleTable("ItemsData.bin")) {
            ItemKind k{cellInt(r, "INT_Type"), cellInt(r, "INT_OpValue"), cellInt(r, "INT_ResType"),
                       cellInt(r, "INT_Use"), 0};
            // As the client prices it: the row under the item's shop key, else under key "_1".
            if (auto key = r.find("ItemID"); key != r.end()) {
                if (auto exact = prices.find(key->second); exact != prices.end()) {
                    k.price = exact->second;
                } else if (auto first = prices.find(key->second + "_1"); first != prices.end()) {
                    k.price = first->second;
                }
            }
            out[cellInt(r, "ID")] = k;
        }
        return out;
    }();
    return kinds;
}
const ItemKind* itemKind(int itemId) {
    auto it = itemKinds().find(itemId);
    return it == itemKinds().end() ? nullptr : &it->second;
}

struct VipLevel {
    int point = 0, price = 0;
    std::vector<std::pair<int, int>> chest;
};
const std::map<int, VipLevel>& vipLevels() {
    static const std::map<int, VipLevel> levels = [] {
        std::map<int, VipLevel> out;
        for (const Row& r : readSampleTable("VipData.bin")) {
            VipLevel v{cellInt(r, "Point"), cellInt(r, "Price"), {}};
            std::stringstream entries(r.count("Chest") ? r.at("Chest") : "");
            for (std::string e; std::getline(entries, e, ';');) {
                const size_t hash = e.find('#');
                if (hash != std::string::npos)
                    v.chest.emplace_back(std::atoi(e.c_str()), std::atoi(e.c_str() + hash + 1));
            }
            out[cellInt(r, "ID")] = v;
        }
        return out;
    }();
    return levels;
}

struct PlayerItems {
    std::map<int, int> items;
    int vipPoints = 0, freeVipLevel = 0;
    int64_t freeVipStart = 0, freeVipEnd = 0;
    std::set<int> boughtChests;
    protocol::DockInfo dock;
    int dockRound = 0, nextOfferId = 1;
    int64_t shieldEnd = 0;
};
struct ItemsAreaState {
    std::map<int64_t, PlayerItems> players;
};

// The seed's dock section; an empty one when the seed has none.
nlohmann::json dockSeed(World& world) {
    const nlohmann::json& dock = world.doc("items")["dock"];
    return dock.is_object() ? dock : nlohmann::json::object();
}

// The dock's offers of a round: the pool from that round's place on, under fresh offer ids.
void renewDock(Context& ctx, PlayerItems& p) {
    const nlohmann::json seed = dockSeed(ctx.world());
    const nlohmann::json pool = seed.value("pool", nlohmann::json::array());
    protocol::DockInfo& dock = p.dock;
    dock.clear_items();
    dock.set_freshtime(ctx.nowMs() + seed.value("refreshSeconds", 21600) * int64_t{1000});
    const size_t size = pool.is_array() ? pool.size() : 0;
    const size_t count = std::min<size_t>(size, seed.value("offers", 6));
    for (size_t i = 0; i < count; ++i) {
        protocol::ProDockItemInfo* offer = dock.add_items();
        fillFromJson(*offer, pool[(i + static_cast<size_t>(p.dockRound)) % size]);
        offer->set_id(p.nextOfferId++);
        offer->set_status(0);
    }
    ++p.dockRound;
}

PlayerItems& itemsOf(Context& ctx) {
    auto& players = ctx.world().areaState<ItemsAreaState>().players;
    const int64_t userId = ctx.session().userId;
    auto found = players.find(userId);
    if (found != players.end()) return found->second;
    PlayerItems& p = players[userId];
    const nlohmann::json& seeded = ctx.world().doc("items")["players"][std::to_string(userId)];
    // A player the seed does not list (a newcomer) starts with the items of its own record.
    const nlohmann::json* player = ctx.world().player(userId);
    const nlohmann::json& seed = seeded.is_object() || !player ? seeded : *player;
    if (seed.is_object()) {
        const nlohmann::json items = seed.value("items", nlohmann::json::object());
        for (auto it = items.begin(); it != items.end(); ++it) {
            if (it->is_number_integer() && it->get<int>() > 0)
                p.items[std::atoi(it.key().c_str())] = it->get<int>();
        }
        const nlohmann::json vip = seed.value("vip", nlohmann::json::object());
        p.vipPoints = vip.value("points", 0);
        p.freeVipLevel = vip.value("freeLevel", 0);
        p.freeVipStart = ctx.nowMs();
        p.freeVipEnd = ctx.nowMs() + vip.value("freeSeconds", 0) * int64_t{1000};
    }
    const nlohmann::json dock = dockSeed(ctx.world());
    p.dock.set_freetimes(dock.value("freeTimes", 0));
    p.dock.set_frestcost(dock.value("refreshCost", 0));
    renewDock(ctx, p);
    return p;
}

int vipLevelOf(int points) {
    int level = 0;
    for (const auto& [id, v] : vipLevels()) {
        if (id > 0 && points >= v.point) level = std::max(level, id);
    }
    return level;
}

// The player's resource total, kept in the seeded player record.
int64_t resource(Context& ctx, int type) {
    nlohmann::json* me = ctx.world().player(ctx.session().userId);
    if (!me) return 0;
    const nlohmann::json& v = (*me)["resources"][std::to_string(type)];
    return v.is_number() ? v.get<int64_t>() : 0;
}
void addResourceInto(Context& ctx, int type, int64_t amount, protocol::SyncResourceInfo& sync) {
    nlohmann::json* me = ctx.world().player(ctx.session().userId);
    if (!me) return;
    const int64_t total = std::max<int64_t>(0, resource(ctx, type) + amount);
    (*me)["resources"][std::to_string(type)] = total;
    protocol::SimpleRes* r = sync.add_list();
    r->set_type(type);
    r->set_amount(total);
}

void addItem(PlayerItems& p, int itemId, int count, protocol::UserItems& update) {
    int& held = p.items[itemId];
    held = std::max(0, held + count);
    protocol::ProItemInfo* info = update.add_items();
    info->set_id(itemId);
    info->set_amount(held);
    if (held == 0) p.items.erase(itemId);
}

protocol::VIPNtfInfo vipNotice(const PlayerItems& p) {
    protocol::VIPNtfInfo ntf;
    ntf.mutable_freevip()->set_level(p.freeVipLevel);
    ntf.mutable_freevip()->set_progstart(p.freeVipStart);
    ntf.mutable_freevip()->set_progend(p.freeVipEnd);
    ntf.set_curpoint(p.vipPoints);
    ntf.set_curlevel(vipLevelOf(p.vipPoints));
    for (int level : p.boughtChests) ntf.add_boughtlevel(level);
    return ntf;
}

// Whether a use request does something with the item: resources, shields, VIP points and
// commander experience (the god page uses its items through the same request). Speed-ups, cards,
// talent and god-change items and the red envelope are used through the pages that own their effect
// (the speed-up page, the temple, the chat).
bool itemsHaveUseEffect(const ItemKind& kind) {
    return (kind.type == kItemResource && kind.resType > 0) || kind.type == kItemShield ||
           kind.type == kItemVipPoints || kind.type == kItemGodExp || kind.type == kItemQuestReset;
}

// Whether `count` uses may be made now, checked before anything is taken: a quest reset is one
// use on a list the quests' area lets renew.
bool itemsMayUseNow(Context& ctx, const ItemKind& kind, int count) {
    return kind.type != kItemQuestReset || (count == 1 && questsMayResetTimed(ctx, kind.opValue));
}

// What `count` uses of the item do; the answers go out afterwards.
void applyItem(Context& ctx, PlayerItems& p, int itemId, int count,
               protocol::SyncResourceInfo& sync) {
    const ItemKind* kind = itemKind(itemId);
    if (!kind) return;
    const int64_t total = int64_t{kind->opValue} * count;
    if (kind->type == kItemResource && kind->resType > 0) {
        addResourceInto(ctx, kind->resType, total, sync);
    } else if (kind->type == kItemShield) {
        p.shieldEnd = std::max(p.shieldEnd, ctx.nowMs()) + total * 1000;
        protocol::UserShieldInfo shield;
        shield.set_shieldstart(ctx.nowMs());
        shield.set_shieldend(p.shieldEnd);
        ctx.reply(USER_SHIELD_NTF, shield);
        protocol::SyncMisc misc;
        misc.set_citystatus(1 << kCityStatusShieldBit);
        ctx.reply(SYNC_MISC, misc);
    } else if (kind->type == kItemVipPoints) {
        p.vipPoints += static_cast<int>(total);
        ctx.reply(VIP_NTF, vipNotice(p));
    } else if (kind->type == kItemGodExp) {
        addGodExp(ctx, total);
    } else if (kind->type == kItemQuestReset) {
        questsResetTimed(ctx, kind->opValue);
    }
}

void sendChanges(Context& ctx, const protocol::UserItems& update,
                 const protocol::SyncResourceInfo& sync) {
    if (update.items_size() > 0) ctx.reply(ITEM_UPDATE_NTF, update);
    if (sync.list_size() > 0) ctx.reply(SYNC_RES_NTF, sync);
}

void onUseItem(Context& ctx, const std::string& body) {
    protocol::UseItemInfo ask;
    if (!parseBody(ask, body, "USE_ITEM_REQ") || ctx.session().userId == 0) return;
    PlayerItems& p = itemsOf(ctx);
    const ItemKind* kind = itemKind(ask.itemid());
    auto held = p.items.find(ask.itemid());
    if (!kind || ask.optype() != 0 || ask.itemcnt() <= 0 || ask.itemcnt() > kMaxUseCount ||
        held == p.items.end() || held->second < ask.itemcnt()) {
        ctx.refuse(USE_ITEM_REQ, kCodeRefused, "LC_ALERT_not_have_itemtype");
        return;
    }
    if (!itemsHaveUseEffect(*kind)) {
        ctx.refuse(USE_ITEM_REQ, kCodeRefused, kItemsNotUsedHere);
        return;
    }
    if (!itemsMayUseNow(ctx, *kind, ask.itemcnt())) {
        ctx.refuse(USE_ITEM_REQ, kCodeRefused, kItemsNotNow);
        return;
    }
    protocol::UserItems update;
    protocol::SyncResourceInfo sync;
    addItem(p, ask.itemid(), -ask.itemcnt(), update);
    applyItem(ctx, p, ask.itemid(), ask.itemcnt(), sync);
    sendChanges(ctx, update, sync);
    ctx.reply(USE_ITEM_ACK, ask);
}

// Buys into the bag (operation 0) or buys and uses at once (1); a purchase without a count buys
// one. Only plain shop purchases are sold here (no discount ids).
void onBuyItem(Context& ctx, const std::string& body) {
    protocol::BuyItemInfo ask;
    if (!parseBody(ask, body, "BUY_ITEM_REQ") || ctx.session().userId == 0) return;
    const int count = ask.has_cnt() ? ask.cnt() : 1;
    const ItemKind* kind = itemKind(ask.itemid());
    if (!kind || kind->price <= 0 || count <= 0 || count > kMaxBuyCount || ask.discountid() != 0 ||
        (ask.operation() != 0 && ask.operation() != 1)) {
        ctx.refuse(BUY_ITEM_REQ, kCodeRefused, "LC_HINT_market_buy_fail");
        return;
    }
    // Bought to be used at once: only an item that does something when used, checked before
    // anything is charged.
    if (ask.operation() == 1 && !itemsHaveUseEffect(*kind)) {
        ctx.refuse(BUY_ITEM_REQ, kCodeRefused, kItemsNotUsedHere);
        return;
    }
    if (ask.operation() == 1 && !itemsMayUseNow(ctx, *kind, count)) {
        ctx.refuse(BUY_ITEM_REQ, kCodeRefused, kItemsNotNow);
        return;
    }
    const int64_t price = int64_t{kind->price} * count;
    if (resource(ctx, kResDiamond) < price) {
        refuseShortage(ctx, BUY_ITEM_REQ, kResDiamond);
        return;
    }
    PlayerItems& p = itemsOf(ctx);
    protocol::UserItems update;
    protocol::SyncResourceInfo sync;
    addResourceInto(ctx, kResDiamond, -price, sync);
    if (ask.operation() == 0) {
        addItem(p, ask.itemid(), count, update);
    } else {
        applyItem(ctx, p, ask.itemid(), count, sync);
    }
    sendChanges(ctx, update, sync);
    ctx.reply(BUY_ITEM_ACK, ask);
}

void onDockRefresh(Context& ctx, const std::string&) {
    if (ctx.session().userId == 0) return;
    PlayerItems& p = itemsOf(ctx);
    protocol::SyncResourceInfo sync;
    if (p.dock.freetimes() > 0) {
        p.dock.set_freetimes(p.dock.freetimes() - 1);
    } else if (resource(ctx, kResDiamond) < p.dock.frestcost()) {
        refuseShortage(ctx, DOCK_REFRESH_REQ, kResDiamond);
        return;
    } else {
        addResourceInto(ctx, kResDiamond, -p.dock.frestcost(), sync);
    }
    renewDock(ctx, p);
    sendChanges(ctx, {}, sync);
    ctx.reply(DOCK_REFRESH_ACK);
    ctx.reply(DOCK_NTF, p.dock);
}

void onDockBuy(Context& ctx, const std::string& body) {
    protocol::SingleInt32 ask;
    if (!parseBody(ask, body, "DOCK_BUY_ITEM_REQ") || ctx.session().userId == 0) return;
    PlayerItems& p = itemsOf(ctx);
    protocol::ProDockItemInfo* offer = nullptr;
    for (auto& o : *p.dock.mutable_items()) {
        if (o.id() == ask.id()) offer = &o;
    }
    if (!offer || offer->status() > 0) {
        ctx.refuse(DOCK_BUY_ITEM_REQ, kCodeRefused, "LC_HINT_market_buy_fail");
        return;
    }
    const int64_t price = int64_t{offer->cost()} * offer->discount() / 100;
    if (resource(ctx, offer->costtype()) < price) {
        refuseShortage(ctx, DOCK_BUY_ITEM_REQ, offer->costtype());
        return;
    }
    protocol::UserItems update;
    protocol::SyncResourceInfo sync;
    addResourceInto(ctx, offer->costtype(), -price, sync);
    addItem(p, offer->item().id(), offer->item().amount(), update);
    offer->set_status(1);
    sendChanges(ctx, update, sync);
    ctx.reply(DOCK_BUY_ITEM_ACK, ask);
    ctx.reply(DOCK_NTF, p.dock);
}

// A chest of a level reached, bought once for its price.
void onVipChest(Context& ctx, const std::string& body) {
    protocol::SingleInt32 ask;
    if (!parseBody(ask, body, "VIP_CHEST_REQ") || ctx.session().userId == 0) return;
    PlayerItems& p = itemsOf(ctx);
    auto level = vipLevels().find(ask.id());
    if (ask.id() < 1 || level == vipLevels().end() || ask.id() > vipLevelOf(p.vipPoints) ||
        p.boughtChests.count(ask.id()) > 0) {
        ctx.refuse(VIP_CHEST_REQ, kCodeRefused, "LC_VIP_VIP_pack_bought");
        return;
    }
    if (resource(ctx, kResDiamond) < level->second.price) {
        refuseShortage(ctx, VIP_CHEST_REQ, kResDiamond);
        return;
    }
    protocol::UserItems update;
    protocol::SyncResourceInfo sync;
    addResourceInto(ctx, kResDiamond, -level->second.price, sync);
    for (const auto& [itemId, count] : level->second.chest) addItem(p, itemId, count, update);
    p.boughtChests.insert(ask.id());
    sendChanges(ctx, update, sync);
    ctx.reply(VIP_NTF, vipNotice(p));
}

void onLoginPushItems(Context& ctx) {
    PlayerItems& p = itemsOf(ctx);
    protocol::UserItems all;
    for (const auto& [id, count] : p.items) {
        protocol::ProItemInfo* info = all.add_items();
        info->set_id(id);
        info->set_amount(count);
    }
    ctx.reply(USER_ITEMS_NTF, all);
    ctx.reply(VIP_NTF, vipNotice(p));
    ctx.reply(DOCK_NTF, p.dock);
}

}  // namespace

int vipLevelOfUser(Context& ctx) {
    return vipLevelOf(itemsOf(ctx).vipPoints);
}

bool itemsShielded(World& world, int64_t userId, int64_t nowMs) {
    const auto& players = world.areaState<ItemsAreaState>().players;
    const auto found = players.find(userId);
    return found != players.end() && found->second.shieldEnd > nowMs;
}

namespace {

AreaRegistrar itemsArea("items", {{USE_ITEM_REQ, onUseItem},
                                  {BUY_ITEM_REQ, onBuyItem},
                                  {DOCK_REFRESH_REQ, onDockRefresh},
                                  {DOCK_BUY_ITEM_REQ, onDockBuy},
                                  {VIP_CHEST_REQ, onVipChest}});
LoginPushRegistrar itemsPushes("items", 150, onLoginPushItems);

}  // namespace

int itemCountOf(Context& ctx, int itemId) {
    if (ctx.session().userId == 0) return 0;
    const auto& items = itemsOf(ctx).items;
    auto it = items.find(itemId);
    return it == items.end() ? 0 : it->second;
}

bool takeItem(Context& ctx, int itemId, int count) {
    if (count <= 0 || itemCountOf(ctx, itemId) < count) return false;
    protocol::UserItems update;
    addItem(itemsOf(ctx), itemId, -count, update);
    ctx.reply(ITEM_UPDATE_NTF, update);
    return true;
}

int shopPriceOf(int itemId) {
    const ItemKind* kind = itemKind(itemId);
    return kind ? kind->price : 0;
}

void giveItem(Context& ctx, int itemId, int count) {
    protocol::UserItems update;
    addItem(itemsOf(ctx), itemId, count, update);
    ctx.reply(ITEM_UPDATE_NTF, update);
}

void giveItems(Context& ctx, const std::map<int, int64_t>& items) {
    protocol::UserItems update;
    for (const auto& [itemId, count] : items)
        if (itemId > 0 && count > 0 && count <= kItemsMaxGrantCount)
            addItem(itemsOf(ctx), itemId, static_cast<int>(count), update);
    if (update.items_size() > 0) ctx.reply(ITEM_UPDATE_NTF, update);
}

}  // namespace devserver
