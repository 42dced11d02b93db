// The next-level gains panel of the building upgrade page: what the next level of a building
// brings, read from the building kind's own level table, in up to three rows of the current
// value and its increase. The troop buildings also show the warrior kind they unlock next.
#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Widget;
}

// Fills the gains panel 1126 and the heading 39 of the title panel 38 of the upgrade page.
void BuildingLvupInfo_Refresh(engine::Widget* page, int buildType, int currentLevel);

// The number formats of the panel.
std::string BuildingLvupInfo_Plain(int64_t n);
// Groups of three digits with ",": 1,000,000.
std::string BuildingLvupInfo_Grouped(int64_t n);
std::string BuildingLvupInfo_Percent(int64_t n);
// A number of hundredths of a percent: 250 gives "2.5%", 5 "0.05%", 300 "3%".
std::string BuildingLvupInfo_HundredthsPercent(int64_t n);

// The next warrior kind a troop building unlocks above its level (the tier with the lowest
// required level above it), 0 when none.
int BuildingLvupInfo_NextWarriorID(int buildType, int currentLevel);
