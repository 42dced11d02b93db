// Timed events. So far the least the world map needs: the world-boss event record, the last
// invasion status and its handler, which opens or refreshes the invasion page.
#pragma once

#include "CProto1.pb.h"

#include <optional>
#include <string>

// The world-boss event while one runs: hit points, position and boss number.
struct MonsterEventInfo {
    int64_t curHp = 0, maxHp = 0;
    int x = 0, y = 0;
    int boss = 0;
};
std::optional<MonsterEventInfo>& g_MonsterEventInfo();
// The last invasion status notice; nothing until the first.
std::optional<protocol::PersianInvasionStatusNtf>& g_PersianInvasionStatusNtf();
// Set by the world map when it asks for the status in order to open the invasion page.
bool& g_isNeedOpenEventPersinMonster();

// PERSIAN_INVASION_STATUS_NTF.
void Event_PersianInvasionStatusNtf(const std::string& body);
