// What the development server charges and the factors it times and prices with, as a real server
// would: one place that checks a price (resources, diamonds, items) in full and takes it once,
// the diamond prices of time, resources and items from the client's own tables, and the
// player's factors (seed/bonus.json) that the login's user bonus sends and every rule uses.
#pragma once

#include "CProto.pb.h"
#include "devserver/Area.h"

#include <cstdint>
#include <map>
#include <string>

namespace devserver {

// Refusal codes the client answers with its boxes: a plain one-button box, and the shortage
// boxes (21 diamonds; 20 coin, 22 food, 24 iron, 25 wood).
inline constexpr int kCodeRefused = 1;
inline constexpr int kCodeNotEnoughDiamonds = 21;
int shortageCode(int resType);
// Refuses `api` for want of `resType` with its shortage code and the text key of what is short,
// so the client's box says what is missing.
void refuseShortage(Context& ctx, int api, int resType);

// Diamonds for finishing `seconds` at once (the speed-up price table, as the client prices it).
int64_t diamondsForSeconds(int64_t seconds);
// Diamonds for `amount` of a resource the player lacks (the resource price table).
int64_t diamondsForResource(int resType, int64_t amount);

// A price: resources by type (diamonds are type 6) and items by id.
struct Price {
    std::map<int, int64_t> resources;
    std::map<int, int64_t> items;
};

// Checks that the session user holds all of `price`; when something is short, refuses `api`
// with its shortage code (items: kCodeRefused with `itemText`) and takes nothing. Otherwise takes
// it all once, announces the new amounts (SYNC_RES_NTF, ITEM_UPDATE_NTF) and returns true.
bool charge(Context& ctx, int api, const Price& price,
            TextKey itemText = "LC_ALERT_not_have_itemtype");

// The price of doing at once what `need` asks, `seconds` early: what the player holds of each
// resource and item is taken, the rest is bought in diamonds (resources by the resource price
// table, items at their shop price), plus the time's diamonds. False when an item that is short
// is not sold.
bool instantPrice(Context& ctx, const Price& need, int64_t diamondsForTime, Price& out);

// The player's factors: time and cost factors (1: none) and bonuses in percent (0: none).
struct UserFactors {
    double marchSpeed = 0, rebelMarchSpeed = 0;
    double buildTime = 1, researchTime = 1, trainTime = 1, trainCost = 1;
    double maxArmyCount = 1, hospitalMax = 1, hospitalCostTime = 0, munitionsCapacity = 1;
    int64_t rallyTime = 0;
    int maxMarches = 5;  // marches and groups out at once
};
// The session user's factors: seed/bonus.json under the user's id, else its "default".
const UserFactors& factorsOf(Context& ctx);
// The same as the login's SYNC_USER_BONUS carries them.
protocol::UserBonus userBonusOf(Context& ctx);
// `value` × `factor`, the factor counted in millionths, rounded down (an exact product).
int64_t scaled(int64_t value, double factor);

}  // namespace devserver
