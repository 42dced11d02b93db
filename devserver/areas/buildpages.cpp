// The building pages' area of the development server: building upgrades and their cancel, the
// speed-ups of every running progress (a march's by march speed-ups only) and the trading post's
// harvest, charged as a real server charges them. An upgrade needs its prerequisites and its price
// (CityBuildingData), taken once; an instant one takes what the player holds and the rest in
// diamonds, with the time priced as the client prices it. A speed-up item must be a speed-up the
// player holds, or one the shop sells, bought with diamonds in the same request. The auto speed-up
// pays the time left in diamonds, or spends the player's own speed-ups. The harvest needs a trading
// post and gives its income once per ResReservTime.
#include "CProto.pb.h"
#include "devserver/Area.h"
#include "devserver/Buildings.h"
#include "devserver/Costs.h"
#include "devserver/Items.h"
#include "devserver/Progress.h"
#include "devserver/Research.h"
#include "devserver/Resources.h"
#include "devserver/SampleTables.h"
#include "devserver/Troops.h"
#include "devserver/World.h"
#include "devserver/areas/alliance_help.h"
#include "devserver/areas/marches.h"
#include "devserver/areas/quests.h"
#include "devserver/areas/trade.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/enumdata.h"
#include "game/Util/BuildTime.h"
#include "game/ui/city/SpeedUpItems.h"
#include "script/Log.h"

#include <algorithm>
#include <climits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace devserver {
namespace {

constexpr int kItemSpeedUp = 2;       // ItemsData's INT_Type of a speed-up
constexpr int kItemMarchSpeedUp = 9;  // of a march speed-up (INT_OpValue: percent of the rest)
constexpr int kUseItems = 0, kUseDiamonds = 1;
constexpr int kMaxSpeedUpUses = 5000;       // items of one speed-up request, as the bag's use
constexpr int64_t kHarvestIntervalS = 300;  // GdConstData's ResReservTime when it lacks one

struct SpeedUpItem {
    int id = 0;
    int64_t seconds = 0;
};
// The speed-up items of the sample ItemsData, by id.
const std::map<int, int64_t>& speedUpSeconds() {
    static const std::map<int, int64_t> items = [] {
        std::map<int, int64_t> out;
        for (const SampleRow& r : readSampleTable("ItemsData.bin"))
            if (cellInt(r, "INT_Type") == kItemSpeedUp && cellInt(r, "INT_OpValue") > 0)
                out[cellInt(r, "ID")] = cellInt(r, "INT_OpValue");
        return out;
    }();
    return items;
}

// The march speed-up items of the sample ItemsData: the percent of the time left one use takes.
const std::map<int, int64_t>& buildpagesMarchSpeedUps() {
    static const std::map<int, int64_t> items = [] {
        std::map<int, int64_t> out;
        for (const SampleRow& r : readSampleTable("ItemsData.bin"))
            if (cellInt(r, "INT_Type") == kItemMarchSpeedUp && cellInt(r, "INT_OpValue") > 0)
                out[cellInt(r, "ID")] = cellInt(r, "INT_OpValue");
        return out;
    }();
    return items;
}

void onUpgradeBuildpages(Context& ctx, const std::string& body) {
    protocol::BuildingUpgradeInfo req;
    if (!parseBody(req, body, "BUILDING_UPGRADE_REQ") || ctx.session().userId == 0) return;
    UserBuildings& u = buildingsOf(ctx);
    Building* b = buildingById(u, req.id());
    const LevelNeeds* needs = b ? levelNeeds(b->type, b->level + 1) : nullptr;
    if (!b || b->status != kBuildingNormal || (u.running && u.running->id == b->id)) {
        ctx.refuse(BUILDING_UPGRADE_REQ, kCodeRefused,
                   b ? TextKey("LC_ALERT_build_running") : TextKey("LC_ALERT_build_unknown"));
        return;
    }
    if (!needs) {
        ctx.refuse(BUILDING_UPGRADE_REQ, kCodeRefused, "LC_BUILD_Max_Level");
        return;
    }
    if (!prerequisitesMet(u, *needs)) {
        ctx.refuse(BUILDING_UPGRADE_REQ, kCodeRefused, "LC_ALERT_prev_building_check_err");
        return;
    }
    const int64_t seconds = BuildTime_RealSeconds(needs->seconds, factorsOf(ctx).buildTime);
    if (req.instant()) {
        // The client's price: the time's diamonds (one inside the free time) and the shortfall.
        const int64_t timeDiamonds = seconds * 1000 > kFreeTimeMs ? diamondsForSeconds(seconds) : 1;
        Price price;
        if (!instantPrice(ctx, needs->price, timeDiamonds, price)) {
            ctx.refuse(BUILDING_UPGRADE_REQ, kCodeRefused, "LC_ALERT_not_have_itemtype");
            return;
        }
        if (!charge(ctx, BUILDING_UPGRADE_REQ, price)) return;
        b->level += 1;
        ctx.reply(BUILDING_UPGRADE_ACK, buildingInfo(*b));
        questsOnBuildingLevel(ctx, b->type, b->level);
        return;
    }
    if (u.running) {
        ctx.refuse(BUILDING_UPGRADE_REQ, kCodeRefused, "LC_BUILD_Main_queuefull");
        return;
    }
    if (!charge(ctx, BUILDING_UPGRADE_REQ, needs->price)) return;
    b->status = kBuildingUpgrade;
    ctx.reply(BUILDING_UPGRADE_ACK, buildingInfo(*b));
    startBuild(ctx, u, *b, seconds);
}

// A cancelled upgrade or build gives its price back whole.
void onCancelBuildpages(Context& ctx, const std::string& body) {
    protocol::BuildingCancelInfo req;
    if (!parseBody(req, body, "BUILDING_CANCEL_REQ") || ctx.session().userId == 0) return;
    UserBuildings& u = buildingsOf(ctx);
    if (!u.running || u.running->id != req.id()) {
        ctx.refuse(BUILDING_CANCEL_REQ, kCodeRefused, "LC_ALERT_build_not_running");
        return;
    }
    const int ended = u.running->id;
    u.running.reset();
    allianceHelpEnded(ctx, kProgBuild, ended);
    if (Building* b = buildingById(u, req.id())) {
        if (const LevelNeeds* needs = levelNeeds(b->type, b->level + 1)) {
            for (const auto& [type, amount] : needs->price.resources)
                addResource(ctx, type, amount);
            for (const auto& [item, count] : needs->price.items)
                giveItem(ctx, item, static_cast<int>(count));
            sendResources(ctx);
        }
        b->status = kBuildingNormal;
    }
    protocol::BuildingInfo ack;
    ack.set_id(req.id());
    ctx.reply(BUILDING_CANCEL_ACK, ack);
    ctx.reply(BUILD_PROG_NTF, buildProgress(u));
}

// One speed-up item used `ItemCnt` times on a running progress; the items the player lacks are
// bought at their shop price in the same request.
void onSpeedUp(Context& ctx, const std::string& body) {
    protocol::SpeedUpInfo req;
    if (!parseBody(req, body, "SPEEDUP_REQ") || ctx.session().userId == 0) return;
    // Only an item the speed-up page offers for that progress (SpeedUpItems.h): a march takes
    // march speed-ups, every other progress the typed ones of its kind and the common ones.
    const bool march = req.speeduptype() == enProgType_March;
    const std::map<int, int64_t>& items = march ? buildpagesMarchSpeedUps() : speedUpSeconds();
    const auto item = items.find(req.speedupitemtype());
    const std::optional<int64_t> end = progressEnd(ctx, req.speeduptype(), req.target());
    if (!end || req.itemcnt() <= 0 || req.itemcnt() > kMaxSpeedUpUses) {
        ctx.refuse(SPEEDUP_REQ, kCodeRefused, "LC_ALERT_speedup_nothing");
        return;
    }
    if (item == items.end() || !SpeedUp_OffersItem(req.speeduptype(), item->first)) {
        ctx.refuse(SPEEDUP_REQ, kCodeRefused, "LC_ALERT_not_have_itemtype");
        return;
    }
    Price need;
    need.items[item->first] = req.itemcnt();
    Price price;
    if (!instantPrice(ctx, need, 0, price)) {
        ctx.refuse(SPEEDUP_REQ, kCodeRefused, "LC_ALERT_not_have_itemtype");
        return;
    }
    if (!charge(ctx, SPEEDUP_REQ, price, "LC_ALERT_not_have_itemtype")) return;
    if (march) {
        marchesSpeedUp(ctx, req.target(), static_cast<int>(item->second), req.itemcnt(),
                       SPEEDUP_ACK);
        return;
    }
    progressSpeedUp(ctx, req.speeduptype(), req.target(), item->second * 1000 * req.itemcnt(),
                    SPEEDUP_ACK);
}

// The auto speed-up: with diamonds the time left (past the free time of a build) at the client's
// price; with items, the player's own speed-ups of the page's lists for that progress that fit the
// time left, the longest first.
void onAutoSpeedUp(Context& ctx, const std::string& body) {
    protocol::AutoSpeedUp req;
    if (!parseBody(req, body, "AUTO_SPEEDUP_REQ") || ctx.session().userId == 0) return;
    const std::optional<int64_t> end = progressEnd(ctx, req.speeduptype(), req.id());
    if (!end || (req.optype() != kUseItems && req.optype() != kUseDiamonds)) {
        ctx.refuse(AUTO_SPEEDUP_REQ, kCodeRefused, "LC_ALERT_speedup_nothing");
        return;
    }
    const int64_t free = req.speeduptype() == kProgBuild ? kFreeTimeMs : 0;
    const int64_t left = std::max<int64_t>(0, (*end - ctx.nowMs() - free) / 1000);
    if (req.optype() == kUseDiamonds) {
        Price price;
        if (left > 0) price.resources[kDiamond] = diamondsForSeconds(left);
        if (!charge(ctx, AUTO_SPEEDUP_REQ, price)) return;
        progressSpeedUp(ctx, req.speeduptype(), req.id(), -1, AUTO_SPEEDUP_ACK);
        return;
    }
    std::vector<SpeedUpItem> owned;
    for (const std::vector<int>* list : SpeedUp_ItemListsFor(req.speeduptype())) {
        for (const int id : *list) {
            const auto item = speedUpSeconds().find(id);
            if (item == speedUpSeconds().end()) continue;
            for (int n = itemCountOf(ctx, id); n > 0; --n) owned.push_back({id, item->second});
        }
    }
    std::sort(owned.begin(), owned.end(),
              [](const SpeedUpItem& a, const SpeedUpItem& b) { return a.seconds > b.seconds; });
    Price price;
    int64_t covered = 0;
    for (const SpeedUpItem& it : owned) {
        if (covered + it.seconds > left) continue;
        covered += it.seconds;
        price.items[it.id] += 1;
    }
    if (covered == 0) {
        ctx.refuse(AUTO_SPEEDUP_REQ, kCodeRefused, "LC_ALERT_not_have_itemtype");
        return;
    }
    if (!charge(ctx, AUTO_SPEEDUP_REQ, price, "LC_ALERT_not_have_itemtype")) return;
    progressSpeedUp(ctx, req.speeduptype(), req.id(), covered * 1000, AUTO_SPEEDUP_ACK);
}

// The trading post's harvest: its income once per interval since the last harvest, moved into
// the resources; the building's new CDTime tells the client when the next one is due.
void onHarvest(Context& ctx, const std::string&) {
    if (ctx.session().userId == 0) return;
    Building* post = nullptr;
    for (Building& b : buildingsOf(ctx).buildings)
        if (b.type == MainCity_Type_Trade && b.status != kBuildingBuild) post = &b;
    const int64_t interval = gameConstant(gameconst::ResReservTime, kHarvestIntervalS) * 1000;
    if (!post) {
        ctx.refuse(HARVEST_RES_REQ, kCodeRefused, "LC_COMMON_Error");
        return;
    }
    if (ctx.nowMs() - post->cdTime < interval) {
        ctx.refuse(HARVEST_RES_REQ, kCodeRefused, "LC_COMMON_Error");
        return;
    }
    post->cdTime = ctx.nowMs();
    protocol::HarvestResAckInfo ack;
    const std::pair<int, const char*> kinds[] = {
        {kFood, "food"}, {kWood, "wood"}, {kIron, "iron"}, {kCoin, "coin"}};
    for (const auto& [type, name] : kinds) {
        const int64_t amount = tradeIncomeOf(ctx, name);
        if (amount > 0) addResource(ctx, type, amount);
        const int32_t shown = static_cast<int32_t>(std::clamp<int64_t>(amount, 0, INT32_MAX));
        if (type == kFood) ack.set_foodnum(shown);
        if (type == kWood) ack.set_woodnum(shown);
        if (type == kIron) ack.set_ironnum(shown);
        if (type == kCoin) ack.set_coinnum(shown);
    }
    ack.set_crit(0);
    sendResources(ctx);
    ctx.reply(BUILD_UPDATE_NTF, buildingInfo(*post));
    ctx.reply(HARVEST_RES_ACK, ack);
}

AreaRegistrar buildpagesArea("buildpages", {{BUILDING_UPGRADE_REQ, onUpgradeBuildpages},
                                            {BUILDING_CANCEL_REQ, onCancelBuildpages},
                                            {SPEEDUP_REQ, onSpeedUp},
                                            {AUTO_SPEEDUP_REQ, onAutoSpeedUp},
                                            {HARVEST_RES_REQ, onHarvest}});

}  // namespace
std::optional<int64_t> progressEnd(Context& ctx, int progType, int progId) {
    if (progType == kProgBuild) {
        const UserBuildings& u = buildingsOf(ctx);
        if (u.running && u.running->id == progId) return u.running->end;
        return std::nullopt;
    }
    if (progType == enProgType_March) return marchesProgressEnd(ctx, progId);
    if (progType == enProgType_DailyQuest) return questsTimedProgressEnd(ctx, progId);
    if (auto end = troopProgressEnd(ctx, progType, progId)) return end;
    return researchProgressEnd(ctx, progType, progId);
}

void progressSpeedUp(Context& ctx, int progType, int progId, int64_t ms, int ack) {
    if (progType == kProgBuild) {
        UserBuildings& u = buildingsOf(ctx);
        if (ack != 0) ctx.reply(ack);
        if (ms < 0)
            finishBuild(ctx, u);
        else
            shortenBuild(ctx, u, ms);
        return;
    }
    if (progType == enProgType_DailyQuest) {
        questsSpeedUpTimed(ctx, progId, ms, ack);
        return;
    }
    if (speedUpTroopProgress(ctx, progType, progId, ms, ack)) return;
    speedUpResearchProgress(ctx, progType, progId, ms, ack);
}

}  // namespace devserver
