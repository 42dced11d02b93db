// The march rules of the send-troops page, as pure functions.
#include "game/ui/marches/Soldier_Send/MarchRules.h"

#include "game/ui/marches/Soldier_Send/MarchTime.h"

#include "game/Enum/const.h"
#include "game/Util/Util.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_map>

namespace {

// A number of a saved text as an int, within the int range (a damaged file may hold anything).
int wholeNumber(std::string_view text) {
    const double v = ToNumber(text);
    // The negated comparison also catches NaN, which fails every comparison and so becomes
    // INT32_MIN instead of reaching the cast, where it would be undefined. As a count,
    // ApplyFormation later clamps that to 0.
    if (!(v > INT32_MIN)) return INT32_MIN;
    if (!(v < INT32_MAX)) return INT32_MAX;
    return static_cast<int>(v);
}

}  // namespace

int MarchRules_MaxSendNum(int armyCnt, double factor) {
    const std::optional<int64_t> millionths = Util_FactorMillionths(factor);
    if (armyCnt <= 0 || !millionths || *millionths <= 0) return 0;
    // The product is built in 64 bits and capped before narrowing, so a large capacity with a
    // large factor ends at INT32_MAX and does not wrap.
    const int64_t max = Util_ScaleByMillionths(armyCnt, *millionths);
    return static_cast<int>(std::min<int64_t>(max, INT32_MAX));
}

MarchTotals MarchRules_Totals(const std::vector<MarchRow>& rows,
                              const std::vector<MarchRow>& loadTable) {
    MarchTotals totals;
    for (const MarchRow& row : rows) {
        totals.count += row.count;
        for (const MarchRow& load : loadTable) {
            if (load.type != row.type) continue;
            // One operand is widened before the product: 100000 soldiers with load 30000 give
            // 3000000000, which an int cannot hold.
            totals.load += static_cast<int64_t>(row.count) * load.count;
            // The first load row of a type wins; a duplicate further down is not added.
            break;
        }
    }
    return totals;
}

// Rows (4, 100) and (7, 0) give "4#100#7#0"; no rows give an empty text. ApplyFormation matches by
// type, so the row order may differ when the text is read back.
std::string MarchRules_EncodeFormation(const std::vector<MarchRow>& rows) {
    std::string text;
    for (const MarchRow& row : rows) {
        if (!text.empty()) text += '#';
        text += std::to_string(row.type);
        text += '#';
        text += std::to_string(row.count);
    }
    return text;
}

std::vector<int> MarchRules_ApplyFormation(std::string_view text, const std::vector<MarchRow>& rows,
                                           int maximum) {
    std::unordered_map<int, int> wish;
    if (!text.empty()) {
        std::vector<std::string> pieces;
        size_t start = 0;
        while (true) {
            const size_t hash = text.find('#', start);
            // For the last piece hash is npos; the huge length that results is cut by substr to
            // the rest of the text.
            pieces.emplace_back(text.substr(start, hash - start));
            if (hash == std::string_view::npos) break;
            start = hash + 1;
        }
        if (pieces.size() % 2 == 0) {
            // A type named twice keeps its later count.
            for (size_t i = 0; i < pieces.size(); i += 2)
                wish[wholeNumber(pieces[i])] = wholeNumber(pieces[i + 1]);
        }
    }
    std::vector<int> counts;
    counts.reserve(rows.size());
    int64_t sum = 0;
    for (const MarchRow& row : rows) {
        auto it = wish.find(row.type);
        const int value = std::clamp(it == wish.end() ? 0 : it->second, 0, std::max(0, row.count));
        counts.push_back(value);
        sum += value;
    }
    // The formation is all or nothing: wishes of 300 and 300 under a maximum of 500 give 0 and 0,
    // not a trimmed 300 and 200.
    if (sum > maximum) std::fill(counts.begin(), counts.end(), 0);
    return counts;
}

double MarchRules_MarchTime(const MarchTimeInput& in) {
    if (in.total <= 0) return 0;
    double t = static_cast<double>(MarchTime_Ms(in.dstX - in.srcX, in.dstY - in.srcY,
                                                in.slowestSpeed, in.speedBonus, in.ruinEnd));
    // This must come before the boss limits, which would otherwise lift the too-far mark to
    // bossMinMs.
    if (t < 0) return -1;
    if (in.worldBoss) {
        if (t > static_cast<double>(in.bossMaxMs))
            t = static_cast<double>(in.bossMaxMs);
        else if (t < static_cast<double>(in.bossMinMs))
            t = static_cast<double>(in.bossMinMs);
    }
    return t / 1000.0;
}

double MarchRules_ChangeBaseByMit(double base, double bonus) {
    return base * (1 + bonus / 100.0);
}

int MarchRules_ClampRowCount(const std::vector<MarchRow>& rows, size_t index, int64_t value,
                             int rowMax, int maximum) {
    // The inner max keeps the upper bound at 0 or more, since std::clamp needs ordered bounds.
    int64_t v = std::clamp<int64_t>(value, 0, std::max(0, rowMax));
    int64_t others = 0;
    for (size_t i = 0; i < rows.size(); ++i)
        if (i != index) others += rows[i].count;
    const int64_t excess = others + v - maximum;
    // With a maximum of 500 and 400 in the other rows, a wish of 200 has an excess of 100 and
    // becomes 100. If the others alone pass the maximum, this row gets 0 and they stay as they
    // are.
    if (excess > 0) v = std::max<int64_t>(0, v - excess);
    return static_cast<int>(v);
}

void MarchRules_FillToMax(std::vector<MarchRow>& rows, const std::vector<int>& rowMax,
                          int maximum) {
    int64_t room = maximum;
    for (const MarchRow& row : rows) room -= row.count;
    for (size_t i = 0; i < rows.size() && room > 0; ++i) {
        // A row without an entry in rowMax has a limit of 0 and gets nothing. With a maximum of
        // 500, counts 100 and 0 and limits 300 and 400, the room is 400: the first row gains 200
        // and the second takes the other 200.
        const int64_t free = (i < rowMax.size() ? rowMax[i] : 0) - rows[i].count;
        if (free <= 0) continue;
        const int64_t add = std::min(room, free);
        rows[i].count += static_cast<int>(add);
        room -= add;
    }
}

bool MarchRules_CanSend(int64_t total, double marchSeconds) {
    return total > 0 && marchSeconds != -1;
}
