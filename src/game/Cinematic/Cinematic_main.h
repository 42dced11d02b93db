// The tutorial's step-script runner: the command table (step functions by command number, which
// the command modules add while they load), the running script with its step, the one queued
// script, the general commands 1 to 7, the guide now running and the waiting events.
#pragma once

#include "game/names/Cinematic_main_Names.h"

// A step record: `cmd` and the fields its command reads, by name, as JSON; a hand-over (command
// 1) also holds the script it queues, taken when its script was built. A field that is absent
// differs from one that holds 0: the readers below answer nothing for it.
struct CinematicStep : qorex::Cjson {
    CinematicStep() = default;
    // From a plain JSON record, as callers outside the runner make them.
    CinematicStep(qorex::Cjson value) : qorex::Cjson(std::move(value)) {}
    CinematicScript nextScript;

    int command() const { return static_cast<int>(GetValueInt("cmd")); }
    std::optional<int64_t> intField(std::string_view key) const;
    std::optional<double> numberField(std::string_view key) const;
    std::optional<bool> boolField(std::string_view key) const;
    std::optional<std::string> textField(std::string_view key) const;
    // A member {"x": .., "y": ..}; nothing when absent or without both numbers.
    std::optional<engine::Vec2> pointField(std::string_view key) const;
    // Members as records of their own (a list's elements, a side record).
    std::vector<CinematicStep> listField(std::string_view key) const;
    CinematicStep recordField(std::string_view key) const;
    // The same readers on a plain JSON value.
    static std::optional<engine::Vec2> pointOf(const qorex::Cjson::Json& value);
};

// A step function: true when its step is done; false has the runner call it again on the next
// frame with the same record. Other modules also call one directly, as a plain operation.
using CinematicFunction = std::function<bool(const CinematicStep& step)>;
using CinematicFunctionList = std::unordered_map<int, CinematicFunction>;

// Cinematic_Function_List: empty when this module loads, then commands 1 to 7; the command
// modules loaded after it add theirs. A reload builds it again.
CinematicFunctionList& Cinematic_Function_List();
// Calls the step function of `command` with `step` as a plain operation (its result, false for
// a number with no function).
bool Cinematic_CallCommand(int command, const CinematicStep& step = CinematicStep{});

// The general commands.
inline constexpr int Cinematic_CMD_SetNextScript = 1;
inline constexpr int Cinematic_CMD_OpenPage = 2;
inline constexpr int Cinematic_CMD_ClosePage = 3;
inline constexpr int Cinematic_CMD_CameraMoveTo = 4;
inline constexpr int Cinematic_CMD_IsCameraMoveEnd = 5;
inline constexpr int Cinematic_CMD_StartShack = 6;
inline constexpr int Cinematic_CMD_StopShack = 7;
inline constexpr float kCinematicShakeFirst = 10000.0f;

// Marks a registered waiting event as happened: true; false for an id that is not one.
bool Cinematic_Guide_FinishWaitingEvent(int eventId);
// Whether the id is one of the waiting events (1 to 21).
bool Cinematic_Guide_IsWaitingEventRegistered(int eventId);
// Whether the event has been marked since it was last reset.
bool Cinematic_Guide_IsWaitingEventFinished(int eventId);
void Cinematic_Guide_ResetWaitingEvent(int eventId);

// Remembers the guide now running and reports the platform mission "newbie" + id as begun.
void Cinematic_Guide_SetCurrRunGuideID(int guideId);
int Cinematic_Guide_GetCurrRunGuideID();

// Makes `script` the running script at step 1 at once (the queue untouched); false, with nothing
// changed, for no script. Its first step runs on the next Cinematic_Run.
bool Cinematic_StartScript(CinematicScript script);
// Queues a script as command 1 does; with none, nothing is left queued. True.
bool Cinematic_SetNextScript(CinematicScript script);
// The script queued and not yet taken up (nothing when none).
CinematicScript Cinematic_GetNextScript();

// One frame of the runner (`Cinematic_Run` by name): nothing while no script runs or is queued;
// a set opening-skip flag clears the runner and ends the opening; a queued script is taken up;
// a script past its last step is dropped; otherwise the current step's function runs and the
// step moves on when it reports done, and the guides' duty runs while steps remain. A step whose
// command has no function is logged once per script and counts as done.
void Cinematic_Run();
// The script running now (nothing when none) and the number of the step to run next (from 1).
CinematicScript Cinematic_GetRunningScript();
int Cinematic_GetStepIndex();
bool IsCinematicRuning();
// Moves the running script past its last step and drops it; a queued script stays queued.
void Cinematic_Stop();
// Resets the opening's skip flag, empties the queue and the running script, index back to 1.
void Cinematic_Clear();

// Command 208: removes the standalone focus overlay of the recommended-task hint.
inline constexpr int Cinematic_CMD_UnFocusPageControl = 208;
bool Cinematic_Func_UnFocusPageControl(const CinematicStep& step);
