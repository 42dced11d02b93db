// Prices, charges and the player's factors of the development server.
#include "devserver/Costs.h"

#include "devserver/Buildings.h"
#include "devserver/Items.h"
#include "devserver/Resources.h"
#include "devserver/World.h"
#include "game/Enum/Cmd.h"
#include "script/Log.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace devserver {
namespace {

// The client's stepped price: the first row at or above the amount, the top row above them all.
int64_t steppedPrice(const std::map<std::pair<int, int>, int64_t>& steps,
                     const std::map<std::pair<int, int>, int64_t>& prices, int64_t amount) {
    // An empty price table makes everything free, and this test also keeps the rbegin() below off
    // an empty map.
    if (amount <= 0 || prices.empty()) return 0;
    // Rows are walked in key order, so the steps must grow with the key. With steps 60, 300, 900
    // at prices 1, 4, 10, an amount of 61 or 300 costs 4. A row that has a step but no price costs
    // 0.
    for (const auto& [key, step] : steps)
        if (step >= amount) return prices.count(key) ? prices.at(key) : 0;
    // Past the last step the price stays flat: in the same example 901 and 90000 both cost 10.
    return prices.rbegin()->second;
}

// Nullptr for a type without a column, diamonds among them; diamondsForResource then prices it at
// 0.
const char* resourceColumn(int resType) {
    switch (resType) {
        case kFood:
            return "INT_Food";
        case kWood:
            return "INT_Wood";
        case kIron:
            return "INT_Iron";
        case kCoin:
            return "INT_Coin";
        default:
            return nullptr;
    }
}

// Filled by factorsOf. A std::map keeps its nodes in place, so the references factorsOf hands out
// stay valid while other users are added.
struct FactorsState {
    std::map<int64_t, UserFactors> users;
};

// A missing member, or one that is no number, leaves the fallback; find() on a document that is no
// object finds nothing.
double number(const nlohmann::json& j, const char* key, double fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<double>() : fallback;
}

}  // namespace

int shortageCode(int resType) {
    switch (resType) {
        case kDiamond:
            return kCodeNotEnoughDiamonds;
        case kCoin:
            return 20;
        case kFood:
            return 22;
        case kIron:
            return 24;
        case kWood:
            return 25;
        default:
            return kCodeRefused;
    }
}

void refuseShortage(Context& ctx, int api, int resType) {
    ctx.refuse(api, shortageCode(resType),
               resType == kDiamond ? TextKey("LC_ALERT_not_enough_diamond")
                                   : TextKey("LC_COMMON_Resouece_lack"));
}

int64_t diamondsForSeconds(int64_t seconds) {
    // Both columns come from the same file, so that a step and its price share a row key. They are
    // read at the first call and kept.
    static const auto steps = sampleTableColumn("SuexchgData.bin", "INT_SpeedUp", false);
    static const auto prices = sampleTableColumn("SuexchgData.bin", "INT_CostDiamond", false);
    return steppedPrice(steps, prices, seconds);
}

int64_t diamondsForResource(int resType, int64_t amount) {
    static const auto prices = sampleTableColumn("ResexchgData.bin", "INT_CostDiamond", false);
    static std::map<int, std::map<std::pair<int, int>, int64_t>> steps;
    const char* column = resourceColumn(resType);
    if (!column) return 0;
    // Each resource has its own column of steps against the one shared price column, so the steps
    // are cached by type, read when that type is first priced.
    auto it = steps.find(resType);
    if (it == steps.end())
        it = steps.emplace(resType, sampleTableColumn("ResexchgData.bin", column, false)).first;
    return steppedPrice(it->second, prices, amount);
}

bool charge(Context& ctx, int api, const Price& price, TextKey itemText) {
    // Without a user nothing is refused to the client here; the caller only gets false.
    if (ctx.session().userId == 0) return false;
    // Diamonds first: the client's diamond box is what an instant order lacks most.
    if (auto d = price.resources.find(kDiamond);
        d != price.resources.end() && d->second > resourceOf(ctx, kDiamond)) {
        refuseShortage(ctx, api, kDiamond);
        return false;
    }
    // All checks come before the first taking, so a refused price leaves the player untouched. A
    // negative amount is refused as well, since taking it would add to what is held. Diamonds pass
    // through here again, which catches a negative diamond amount.
    for (const auto& [type, amount] : price.resources) {
        if (amount < 0 || amount > resourceOf(ctx, type)) {
            refuseShortage(ctx, api, type);
            return false;
        }
    }
    for (const auto& [item, count] : price.items) {
        if (count < 0 || count > itemCountOf(ctx, item)) {
            ctx.refuse(api, kCodeRefused, itemText);
            return false;
        }
    }
    // From here on the whole price is known to be held. The flag lets one notice cover all
    // resources, and none goes out for a price of items alone.
    bool resources = false;
    for (const auto& [type, amount] : price.resources) {
        if (amount == 0) continue;
        addResource(ctx, type, -amount);
        resources = true;
    }
    if (resources) sendResources(ctx);
    // The cast loses nothing: the count was found to be at most itemCountOf, which is an int.
    for (const auto& [item, count] : price.items)
        if (count > 0) takeItem(ctx, item, static_cast<int>(count));
    return true;
}

// Only works out a price and takes nothing; `out` has the form charge() takes. With 1000 food
// needed and 600 held, `out` gets 600 food and the diamonds for the other 400. After false, `out`
// may be partly filled and is not a price to charge.
bool instantPrice(Context& ctx, const Price& need, int64_t diamondsForTime, Price& out) {
    out = Price{};
    int64_t diamonds = std::max<int64_t>(diamondsForTime, 0);
    for (const auto& [type, amount] : need.resources) {
        // Diamonds that are asked for directly are passed on whole, without a look at what is
        // held; charge() does that check.
        if (type == kDiamond) {
            diamonds += amount;
            continue;
        }
        const int64_t held = std::max<int64_t>(resourceOf(ctx, type), 0);
        const int64_t taken = std::min(held, amount);
        if (taken > 0) out.resources[type] = taken;
        // When nothing is missing the remainder is 0, which costs 0. Each resource is priced on
        // its own step, not on the sum of all that is missing.
        diamonds += diamondsForResource(type, amount - taken);
    }
    for (const auto& [item, count] : need.items) {
        const int64_t taken = std::min<int64_t>(itemCountOf(ctx, item), count);
        if (taken > 0) out.items[item] = taken;
        if (count > taken) {
            // With 5 needed, 2 held and a shop price of 30, 2 are taken and 3 × 30 = 90 diamonds
            // are added.
            const int price = shopPriceOf(item);
            if (price <= 0) return false;
            diamonds += price * (count - taken);
        }
    }
    if (diamonds > 0) out.resources[kDiamond] = diamonds;
    return true;
}

const UserFactors& factorsOf(Context& ctx) {
    const int64_t userId = ctx.session().userId;
    auto& users = ctx.world().areaState<FactorsState>().users;
    // The seed is read once per user; later calls return the stored factors.
    if (auto it = users.find(userId); it != users.end()) return it->second;
    const nlohmann::json& players = ctx.world().doc("bonus")["players"];
    const std::string id = std::to_string(userId);
    nlohmann::json seed = nlohmann::json::object();
    // The user's own record replaces "default" as a whole and is not merged with it: a member it
    // lacks takes the initial value in UserFactors. The contains() tests must come first, because
    // operator[] on a const document needs an existing key.
    if (players.is_object()) {
        if (players.contains(id) && players[id].is_object())
            seed = players[id];
        else if (players.contains("default") && players["default"].is_object())
            seed = players["default"];
    }
    UserFactors f;
    f.marchSpeed = number(seed, "MarchSpeedPercent", f.marchSpeed);
    f.rebelMarchSpeed = number(seed, "RebelSpeedPercent", f.rebelMarchSpeed);
    f.buildTime = number(seed, "BuidlingTimePercent", f.buildTime);
    f.researchTime = number(seed, "ResearchTimePercent", f.researchTime);
    f.trainTime = number(seed, "TrainTimePercent", f.trainTime);
    f.trainCost = number(seed, "TrainCostPercent", f.trainCost);
    f.maxArmyCount = number(seed, "MaxArmyCountPercent", f.maxArmyCount);
    f.hospitalMax = number(seed, "HospitalMaxPercent", f.hospitalMax);
    f.hospitalCostTime = number(seed, "HospitalCostTimePercent", f.hospitalCostTime);
    f.munitionsCapacity = number(seed, "MunitionsFactoryCapacity", f.munitionsCapacity);
    // Read as a double and cut to a whole number, so a fraction is dropped.
    f.rallyTime = static_cast<int64_t>(number(seed, "RallyTime", 0));
    f.maxMarches = static_cast<int>(number(seed, "MaxMapTroopCount", f.maxMarches));
    return users.emplace(userId, f).first->second;
}

protocol::UserBonus userBonusOf(Context& ctx) {
    // The message carries floats while the server's own rules read the doubles; maxMarches is not
    // sent with it.
    const UserFactors& f = factorsOf(ctx);
    protocol::UserBonus b;
    b.set_marchspeedpercent(static_cast<float>(f.marchSpeed));
    b.set_rebelspeedpercent(static_cast<float>(f.rebelMarchSpeed));
    b.set_buidlingtimepercent(static_cast<float>(f.buildTime));
    b.set_researchtimepercent(static_cast<float>(f.researchTime));
    b.set_traintimepercent(static_cast<float>(f.trainTime));
    b.set_traincostpercent(static_cast<float>(f.trainCost));
    b.set_maxarmycountpercent(static_cast<float>(f.maxArmyCount));
    b.set_hospitalmaxpercent(static_cast<float>(f.hospitalMax));
    b.set_hospitalcosttimepercent(static_cast<float>(f.hospitalCostTime));
    b.set_munitionsfactorycapacity(static_cast<float>(f.munitionsCapacity));
    b.set_rallytime(f.rallyTime);
    return b;
}

int64_t scaled(int64_t value, double factor) {
    // A factor that is not finite, is negative or exceeds a million leaves the value as it is. The
    // test must precede llround, whose result is unspecified for such input as NaN.
    if (!std::isfinite(factor) || factor < 0 || factor > 1e6) return value;
    // Multiplying before dividing keeps the fraction, and 128 bits hold the largest product. For 7
    // × 0.5 that is 7 × 500000 = 3500000, which divides to 3.
    const __int128 product = static_cast<__int128>(value) * std::llround(factor * 1e6);
    return static_cast<int64_t>(product / 1'000'000);
}

}  // namespace devserver
