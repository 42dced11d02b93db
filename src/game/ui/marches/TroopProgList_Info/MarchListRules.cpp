// The march list's row rules: recall of stationed groups and gathering progress.
#include "game/ui/marches/TroopProgList_Info/MarchListRules.h"

#include "game/Enum/const.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/marches/Soldier_Send/Soldier_Send.h"

#include <algorithm>

// Picks the recall subtype for a stationed group, passes it to the recall request and computes
// gathering percents; the temple kind is tested before the position.
int TroopProgList_StationRecallSubType(int tileKind, int x, int y) {
    if (tileKind == TILE_TEMPLE) return OCCUPY_TEMPLE;
    if (CommUIFunc_CheckPosIsRezerur(x, y)) return OCCUPY_MONUMENT_MARCH;
    return 0;
}

void TroopProgList_RecallStation(int tileKind, int x, int y, int mapTroopId) {
    Soldier_Send_OccupyBack(x, y, TroopProgList_StationRecallSubType(tileKind, x, y), mapTroopId);
}

// Multiplies before dividing, so 1 of 3 gives 33; 5 of 0 gives 100.
int TroopProgList_GatherPercent(int64_t count, int64_t maxCount) {
    const int64_t max = maxCount > 0 ? maxCount : 1;
    const int64_t cnt = std::clamp<int64_t>(count, 0, max);
    return static_cast<int>(cnt * 100 / max);
}
