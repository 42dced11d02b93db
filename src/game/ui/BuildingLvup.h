// The upgrade page of a city building, "UI/BuildingLvup". So far only what the camera moves to a
// building rely on: the slot whose building gets its ring menu when such a move ends, and the
// move's end callback.
#pragma once

#include <optional>

// The end callback's name, under which the core calls it when a camera move ends.
inline constexpr const char* kEventScaleEndOpenBuildMenu = "Event_ScaleEndOpenBuildMenu";

// The slot (`_nextFocusBuildPos`) whose building's ring menu opens at the end of the next camera
// move that ends in Event_ScaleEndOpenBuildMenu: nothing at load, kept until overwritten.
void BuildingLvup_SetNextFocusBuildPos(int posId);
std::optional<int> BuildingLvup_GetNextFocusBuildPos();

// Opens the ring menu of the city building standing at that slot; nothing when none does.
void Event_ScaleEndOpenBuildMenu();
