// The guide trigger tables, rebuilt from the guide data table: which guide starts for the new
// player, after which guide, at which senate level, for which main quest, and for which
// building at which level.
#pragma once

#include "game/names/Guide_Filter_Names.h"

#include <map>
#include <string>

struct GuideFilterTables {
    std::map<int, int> newbie;            // g_Guide_Filter_tableNewbie: 1 -> guide id
    std::map<int, int> next;              // g_Guide_Filter_tableNext: previous guide -> next guide
    std::map<int, int> senate;            // g_Guide_Filter_tableSenate: senate level -> guide id
    std::map<int, int> task;              // g_Guide_Filter_tableTask: main quest id -> guide id
    std::map<std::string, int> building;  // g_Guide_Filter_tableBuilding: "type|level" -> id
};

// Trigger kinds of the guide table's INT_Type.
inline constexpr int g_Guide_Filter_TypeBuilding = 1;
inline constexpr int g_Guide_Filter_TypeTask = 2;
inline constexpr int g_Guide_Filter_TypeNext = 3;
inline constexpr int g_Guide_Filter_TypeSenate = 4;
inline constexpr int g_Guide_Filter_TypeNewbie = 5;
// Rows of the guide table read.
inline constexpr int kGuideMaxID = 64;

// The tables, empty when the module loads.
GuideFilterTables& Guide_Filter_Tables();
// Empties and rebuilds the tables from rows 1 to 64 of the guide table (a later row wins a key).
void Guide_Filter_FilterGuide();
// The building table's key: building type, "|", level.
std::string Guide_Filter_BuildingKey(int type, int level);
