// The rows of the watchtower pages.
#include "game/ui/tower/Tower_Enemy/TowerRows.h"

#include "game/Enum/const.h"
#include "game/Util/Saturating.h"
#include "game/ui/tower/Tower_Enemy/Tower_Enemy.h"

#include <algorithm>

// Turns warnings into plain row data, without touching widgets or shared state. TowerRows_ListRows
// and TowerRows_TroopRows build the rows of the list and detail pages, while the look and position
// helpers give the keys, icons and text that go on them. The title keys are text keys that the
// page still has to look up.
TowerTypeLook TowerRows_TypeLook(int type) {
    switch (type) {
        case WARNING_TYPE_COLLISION:
            return {"LC_COMMON_Radar_CollisionTitle", "ui_button_attacking.png"};
        case WARNING_TYPE_BE_ATTACK:
        case WARNING_TYPE_BE_RALLY:
            return {"LC_COMMON_Radar_Momument2", "ui_button_attacking.png"};
        case WARNING_TYPE_BE_SCOUT:
            return {"LC_COMMON_Radar_Momument1", "ui_button_Scouting.png"};
        case WARNING_TYPE_BE_REINFORCE:
            return {"LC_HINT_Combat_defense_title", "ui_button_aidding.png"};
        default:
            return {"LC_COMMON_Radar_CollisionTitle2", "ui_button_Trading.png"};
    }
}

std::vector<TowerListRow> TowerRows_ListRows(const std::vector<protocol::WarningInfo>& warnings,
                                             int64_t nowMs) {
    std::vector<TowerListRow> rows;
    // The cap cuts from the end, so entry i still matches warnings[i] and the first warnings in
    // the caller's order are kept.
    const size_t n = std::min<size_t>(warnings.size(), kTowerWarningLenMax);
    rows.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const protocol::WarningInfo& w = warnings[i];
        TowerListRow row;
        row.marchId = w.marchid();
        row.type = w.type();
        row.targetX = w.dstpos().xpos();
        row.targetY = w.dstpos().ypos();
        row.countdown = w.progstart() > 0 && w.progend() > 0;
        // Whole seconds, cut towards zero: 10500 - 8000 = 2500 ms gives 2. A past arrival gives a
        // negative number.
        if (row.countdown) row.seconds = game::util::SaturatingSub(w.progend(), nowMs) / 1000;
        row.detailButton = w.type() != WARNING_TYPE_COLLISION;
        rows.push_back(row);
    }
    return rows;
}

std::string TowerRows_PositionText(const std::string& location, const std::string& placeholder,
                                   int64_t x, int64_t y) {
    // One missing coordinate hides both: x 0 and y 45 give the placeholder.
    if (x <= 0 || y <= 0) return location + " " + placeholder;
    return location + " X:" + std::to_string(x) + " Y:" + std::to_string(y);
}

std::vector<std::vector<protocol::ProArmyInfo>> TowerRows_TroopRows(
    const protocol::WarningInfo& warning, const std::vector<int>& troopKeys,
    const std::function<int(int type)>& starLevel) {
    std::vector<protocol::ProArmyInfo> ordered;
    // Troops whose type is not among the keys are left out. When a type is listed twice, the first
    // entry counts.
    for (int key : troopKeys)
        for (const protocol::ProArmyInfo& army : warning.armylist())
            if (army.armytype() == key) {
                ordered.push_back(army);
                break;
            }
    std::vector<std::vector<protocol::ProArmyInfo>> rows;
    int rowLevel = 0;
    for (const protocol::ProArmyInfo& army : ordered) {
        const int level = starLevel(army.armytype());
        // Levels 1, 1, 1, 1, 1, 2 give rows of four, one and one. The empty test must come first,
        // as back() needs an element.
        if (rows.empty() || rows.back().size() == 4 || level != rowLevel) {
            rows.emplace_back();
            rowLevel = level;
        }
        rows.back().push_back(army);
    }
    return rows;
}
