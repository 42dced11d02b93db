// The names by which floors below the module `Cinematic/Cinematic_main` reach it; it defines them.
// Including this header ties no floor to that module.
#pragma once

#include "engine/Types.h"
#include "qorex/Cjson.h"
#include "script/Registry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct CinematicStep;
// A script: its step records in order, shared and never changed, so one script can be started
// again and a record read on many frames.
using CinematicScript = std::shared_ptr<const std::vector<CinematicStep>>;

// Waiting events: a step waits until its event is marked as happened.
inline constexpr int Cinematic_WaitingEvent_BuildingLvup = 1;
inline constexpr int Cinematic_WaitingEvent_MapMenuOpen = 2;
inline constexpr int Cinematic_WaitingEvent_MapMenuClose = 3;
inline constexpr int Cinematic_WaitingEvent_CityBuildingMenuOpen = 6;
inline constexpr int Cinematic_WaitingEvent_CityBuildingMenuClose = 7;
inline constexpr int Cinematic_WaitingEvent_TrainSoldierSucc = 9;
inline constexpr int Cinematic_WaitingEvent_GuideMonsterCreateSucc = 10;
inline constexpr int Cinematic_WaitingEvent_SwitchMapStateSucc = 11;
inline constexpr int Cinematic_WaitingEvent_SwitchCityStateSucc = 12;
inline constexpr int Cinematic_WaitingEvent_WorldHomeBtnClickSucc = 13;
inline constexpr int Cinematic_WaitingEvent_GuideUpdateSucc = 14;
inline constexpr int Cinematic_WaitingEvent_StartFightMonster = 15;  // an own army set out
inline constexpr int Cinematic_WaitingEvent_EndFightMonster = 16;    // an own army's target died
inline constexpr int Cinematic_WaitingEvent_BuildingFreeLvupOpen = 17;
inline constexpr int Cinematic_WaitingEvent_BuildingFocusBackEnd = 18;
inline constexpr int Cinematic_WaitingEvent_BuildingLvupAckMsgRecv = 19;

// The standalone focus overlay of the recommended-task hint.
inline constexpr const char* kGuideFocusPage = "ui_guide_Focus";

namespace byname {
inline const script::Fn<void()> Cinematic_Run{"Cinematic_Run"};
inline const script::Fn<void()> Cinematic_Clear{"Cinematic_Clear"};
inline const script::Fn<bool(int)> Cinematic_Guide_FinishWaitingEvent{
    "Cinematic_Guide_FinishWaitingEvent"};
inline const script::Fn<bool(int, const qorex::Cjson&)> Cinematic_CallCommand{
    "Cinematic_CallCommand"};
inline const script::Fn<void(int)> Cinematic_Guide_SetCurrRunGuideID{
    "Cinematic_Guide_SetCurrRunGuideID"};
inline const script::Fn<bool(CinematicScript)> Cinematic_SetNextScript{"Cinematic_SetNextScript"};
}  // namespace byname
