// Rules of the march list's rows that the page will use: the recall of a stationed group by tile
// kind and the gathering percent.
#pragma once

#include <cstdint>

// The recall subtype of a group stationed on a tile: temple, royal city (511, 511) or none.
int TroopProgList_StationRecallSubType(int tileKind, int x, int y);
// Recalls a stationed group: MARCH_REQ of kind MARCH_OCCUPY_BACK from its tile.
void TroopProgList_RecallStation(int tileKind, int x, int y, int mapTroopId);
// Gathering progress in whole percent: the maximum taken as 1 when not above 0, the count held
// within 0 and the maximum.
int TroopProgList_GatherPercent(int64_t count, int64_t maxCount);
