// The development server's battle rule (see battles.h).
#include "devserver/areas/battles.h"

#include <algorithm>
#include <map>

namespace devserver {
namespace {

// Settles a battle by headcount alone: battlesFight compares both sides, then writes each force's
// dead and wounded in place. The troops themselves stay as they were, so a caller subtracts the
// losses through battlesSurvivors.
constexpr int64_t kBattlesLossPercent = 40;

int64_t battlesStrength(const std::vector<BattleForce>& side) {
    int64_t sum = 0;
    for (const BattleForce& f : side)
        for (const auto& [type, count] : f.troops) sum += std::max<int64_t>(0, count);
    return sum;
}

// Each force of the side loses `num / den` of each kind of soldier, half wounded.
void battlesLose(std::vector<BattleForce>& side, int64_t num, int64_t den) {
    for (BattleForce& f : side) {
        // Clearing first keeps a force that fights again from adding to its earlier losses.
        f.dead.clear();
        f.wounded.clear();
        if (den <= 0) continue;
        for (const auto& [type, count] : f.troops) {
            // The product is taken in 128 bits because `num` already holds the weaker side's
            // strength; the division rounds down, so 3 soldiers at 40/100 lose 1, who is killed.
            const int64_t lost = static_cast<int64_t>(
                static_cast<__int128>(std::max<int64_t>(0, count)) * num / den);
            const int64_t wounded = lost / 2;
            if (wounded > 0) f.wounded.emplace_back(type, wounded);
            if (lost - wounded > 0) f.dead.emplace_back(type, lost - wounded);
        }
    }
}

int64_t battlesSum(const TroopCounts& troops) {
    int64_t sum = 0;
    for (const auto& [type, count] : troops) sum += count;
    return sum;
}

}  // namespace

bool battlesFight(std::vector<BattleForce>& attackers, std::vector<BattleForce>& defenders) {
    const int64_t a = battlesStrength(attackers), d = battlesStrength(defenders);
    // A tie goes to the defenders, two empty sides included.
    const bool won = a > d;
    std::vector<BattleForce>& winner = won ? attackers : defenders;
    std::vector<BattleForce>& loser = won ? defenders : attackers;
    const int64_t strong = std::max(a, d), weak = std::min(a, d);
    battlesLose(loser, kBattlesLossPercent, 100);
    // With 1000 against 500 the winner loses 40 * 500 / (100 * 1000), or 20 %: 100 wounded and 100
    // dead. The floor of 1 keeps the divisor above zero when both sides are empty.
    battlesLose(winner, kBattlesLossPercent * weak, 100 * std::max<int64_t>(1, strong));
    return won;
}

BattleTotals battlesTotals(const std::vector<BattleForce>& side) {
    BattleTotals t;
    for (const BattleForce& f : side) {
        t.troops += battlesSum(f.troops);
        t.dead += battlesSum(f.dead);
        t.wounded += battlesSum(f.wounded);
    }
    return t;
}

TroopCounts battlesSurvivors(const TroopCounts& troops, const TroopCounts& dead,
                             const TroopCounts& wounded) {
    // The map merges repeated kinds and returns them in ascending order.
    std::map<int, int64_t> left;
    for (const auto& [type, count] : troops) left[type] += count;
    for (const auto& [type, count] : dead) left[type] -= count;
    for (const auto& [type, count] : wounded) left[type] -= count;
    TroopCounts out;
    for (const auto& [type, count] : left)
        if (count > 0) out.emplace_back(type, count);
    return out;
}

}  // namespace devserver
