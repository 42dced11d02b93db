// The tutorial's step-script runner: its command table (the step functions by command number,
// which the command modules add while they load), the script queued to run next, the guide now
// running and the waiting events that steps wait for.
#pragma once

#include "qorex/Cjson.h"

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

// A step record: the command number `cmd` and the fields its command reads, by name.
using CinematicStep = qorex::Cjson;
// A step function: true when its step is done; false has the runner call it again on the next
// frame with the same record. Other modules also call one directly, as a plain operation.
using CinematicFunction = std::function<bool(const CinematicStep& step)>;
using CinematicFunctionList = std::unordered_map<int, CinematicFunction>;
// A script: its steps in order.
using CinematicScript = std::shared_ptr<const std::vector<CinematicStep>>;

// The command table, empty when this module loads; a reload builds it again.
CinematicFunctionList& Cinematic_Function_List();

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
inline constexpr int Cinematic_WaitingEvent_GuideUpdateSucc = 14;
inline constexpr int Cinematic_WaitingEvent_StartFightMonster = 15;  // an own army set out
inline constexpr int Cinematic_WaitingEvent_EndFightMonster = 16;    // an own army's target died
inline constexpr int Cinematic_WaitingEvent_BuildingFreeLvupOpen = 17;
inline constexpr int Cinematic_WaitingEvent_BuildingLvupAckMsgRecv = 19;

// Marks a registered waiting event as happened: true; false for an id that is not one.
bool Cinematic_Guide_FinishWaitingEvent(int eventId);
// Whether the event has been marked since it was last reset.
bool Cinematic_Guide_IsWaitingEventFinished(int eventId);
void Cinematic_Guide_ResetWaitingEvent(int eventId);

// Remembers the guide now running and reports the platform mission "newbie" + id as begun.
void Cinematic_Guide_SetCurrRunGuideID(int guideId);
int Cinematic_Guide_GetCurrRunGuideID();

// Queues a script; the runner switches to it on its next frame, replacing a running one.
bool Cinematic_SetNextScript(CinematicScript script);
// The script queued and not yet taken up (nothing when none).
CinematicScript Cinematic_GetNextScript();

// One step of the runner (`Cinematic_Run` by name): nothing while no script runs; otherwise it
// takes up a queued script, runs the current step's command and moves on when it reports done.
// A step whose command is not in the table is logged and passed over.
void Cinematic_Run();
// The script running now (nothing when none) and the index of its current step.
CinematicScript Cinematic_GetRunningScript();
int Cinematic_GetStepIndex();

// Resets the interpreter: the skip flag, the running and the queued script, the step index.
void Cinematic_Clear();

// Command 208: removes the standalone focus overlay of the recommended-task hint.
inline constexpr int Cinematic_CMD_UnFocusPageControl = 208;
inline constexpr const char* kGuideFocusPage = "ui_guide_Focus";
bool Cinematic_Func_UnFocusPageControl(const CinematicStep& step);
