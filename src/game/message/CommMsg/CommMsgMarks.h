// What the hot notifications (resource changes and snapshots, build-timer lists) leave for the
// frame: each stores its data at once and marks the pages and menu-bar widgets that show it; the
// marked refreshes run once, in their fixed order, when the next frame has taken its packets
// (CommMsg_RunMarkedRefreshes). A burst of notices in one frame thus costs one refresh of each,
// and leaves what refreshing after every notice would leave.
#pragma once

#include "game/Enum/const.h"

#include <array>
#include <cstdint>

namespace game::commmsg {

// The five resources the menu bar shows, in the order their refreshes run.
inline constexpr std::array<int, 5> kShownResources = {RES_FOOD, RES_WOOD, RES_IRON, RES_COIN,
                                                       RES_DIAMOND};

struct RefreshMarks {
    bool any = false;
    // Bit i: the label of kShownResources[i] rolls, from rollFrom[i] (the amount shown before the
    // last notice that changed it).
    uint32_t rolls = 0;
    std::array<double, kShownResources.size()> rollFrom{};
    // The amounts shown before the last resource notice: the previous-amount table's entries.
    bool previousPending = false;
    std::array<double, kShownResources.size()> shownBefore{};
    bool itemPages = false;      // a change made by using an item: training and hospital pages
    bool diamondPages = false;   // the pages that show the diamonds
    bool domino = false;         // the alliance shop's domino
    bool resourcePages = false;  // the dock shop and the level signs
    bool buildTimers = false;    // the progress rows and bars, ghosts, upgrade and speed-up pages
};

// The marks of the module's state (emptied when the module loads).
RefreshMarks& refreshMarks();
void resetRefreshMarks();

}  // namespace game::commmsg
