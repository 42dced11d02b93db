// What the watchtower pages show of the warnings: the list rows (at most 30, in order) and the
// detail page's troop rows. Pure functions of the warnings; the pages put them on widgets.
#pragma once

#include "CProto1.pb.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The title key and icon of a warning type.
struct TowerTypeLook {
    const char* titleKey;
    const char* icon;
};
TowerTypeLook TowerRows_TypeLook(int type);

// One row of the list page.
struct TowerListRow {
    int marchId = 0;
    int type = 0;
    int64_t targetX = 0, targetY = 0;  // <= 0: not revealed (the placeholder shows)
    bool countdown = false;            // false: bar at 0 % and the placeholder
    int64_t seconds = 0;               // left until arrival, when counting down
    bool detailButton = true;          // not on collisions
};
std::vector<TowerListRow> TowerRows_ListRows(const std::vector<protocol::WarningInfo>& warnings,
                                             int64_t nowMs);

// "<location> X:x Y:y", or "<location> <placeholder>" when x or y is not revealed.
std::string TowerRows_PositionText(const std::string& location, const std::string& placeholder,
                                   int64_t x, int64_t y);

// The troop rows of the detail page: the warning's troops in troop-key order, cut into rows of
// one star level each, at most four to a row.
std::vector<std::vector<protocol::ProArmyInfo>> TowerRows_TroopRows(
    const protocol::WarningInfo& warning, const std::vector<int>& troopKeys,
    const std::function<int(int type)>& starLevel);
