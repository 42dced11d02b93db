// The information page "UI/BuildingInfo" of a city building: its name, description and the table
// of all levels of its kind, by the layout table g_BuildInfo_Type.
#pragma once

#include "game/names/BuildingInfo_Names.h"

inline constexpr const char* kBuildingInfoPage = "UI/BuildingInfo";

// One layout row of g_BuildInfo_Type, by building kind.
struct BuildInfoType {
    int panel = -1;                    // 1, 2 or 4; -1 shows no panel
    std::vector<const char*> titles;   // column title keys
    bool byKindAndLevel = false;       // the lookup takes the building kind as first key
    int table = 0;                     // DataFile table id
    std::vector<const char*> columns;  // one per title
    std::vector<int> modes;            // display mode per column (panels 1 and 2)
    const char* extraKey = "";         // the last level's extra line; empty for none
    bool fromZero = false;             // levels run from 0 to count - 1
};
// Indexed by MainCity_Type_* 1 to 19; entry 0 is unused.
const std::vector<BuildInfoType>& g_BuildInfo_Type();

// A cell by its display mode: 0 integer, 1 string, 2 integer "%", 3 text of the key, 4 the
// integer in hundredths of a percent with all its digits and "%".
std::string BuildInfo_CellText(const qorex::CDataRow& row, const char* column, int mode);

// Opens the page for a city building; nothing for none.
void BuildingInfo_OpenInfoPage(qorex::CMainCityBuilding* actor);
