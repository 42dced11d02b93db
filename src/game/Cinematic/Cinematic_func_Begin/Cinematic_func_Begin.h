// The opening's step commands (101 to 129): armies, teams and fights of a scripted battle, story
// pages, dialogs, timed waits, the end of the opening and its skip control, the naming and the
// first god choice. The module's files are under Cinematic/Cinematic_func_Begin/.
#pragma once

#include "game/Cinematic/Cinematic_main.h"
#include "game/Enum/const.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qorex {
class CArmy;
}

// Armies and fights.
inline constexpr int Cinematic_CMD_CreateArmy = 101;
inline constexpr int Cinematic_CMD_TeamMove = 102;
inline constexpr int Cinematic_CMD_Fight = 103;
inline constexpr int Cinematic_CMD_SetTeamPos = 104;
inline constexpr int Cinematic_CMD_ReleaseSkill = 105;
inline constexpr int Cinematic_CMD_SetTeamCurState = 106;
inline constexpr int Cinematic_CMD_SetArmyCurState = 107;
inline constexpr int Cinematic_CMD_SetTeamEscape = 108;
inline constexpr int Cinematic_CMD_WaitFightFinished = 109;
inline constexpr int Cinematic_CMD_WaitArmyDead = 110;
inline constexpr int Cinematic_CMD_IsTeamCurStateAt = 111;
inline constexpr int Cinematic_CMD_IsArmyCurStateAt = 112;
inline constexpr int Cinematic_CMD_RemoveArmy = 113;
inline constexpr int Cinematic_CMD_PauseFight = 114;
// Story and dialogs.
inline constexpr int Cinematic_CMD_ShowStoryAnim = 115;
inline constexpr int Cinematic_CMD_IsActionTimelineEnd = 116;
inline constexpr int Cinematic_CMD_ShowDialog = 117;
inline constexpr int Cinematic_CMD_WaitingDialogSkip = 118;
// Naming and the first god choice.
inline constexpr int Cinematic_CMD_OpenInputName = 119;
inline constexpr int Cinematic_CMD_WaitingNameReq = 120;
inline constexpr int Cinematic_CMD_OpenSelectGod = 121;
inline constexpr int Cinematic_CMD_WaitingSelectGod = 122;
inline constexpr int Cinematic_CMD_ShowSelectParticle = 123;
// End of the opening, timed wait, team display, skip.
inline constexpr int Cinematic_CMD_EnterLoading = 124;
inline constexpr int Cinematic_CMD_WaitingTime = 125;
inline constexpr int Cinematic_CMD_SetTeamStandAnim = 126;
inline constexpr int Cinematic_CMD_RefreshTeamNumByAccountData = 127;
inline constexpr int Cinematic_CMD_SetTeamVisible = 128;
inline constexpr int Cinematic_CMD_ShowSkipButton = 129;

// Gods: APOLLO_ID, ARES_ID, ATHENA_ID (game/Enum/const.h).

// Pages of the opening and the tags other modules and tests reach.
inline constexpr const char* kBeginDialogPage = "UI/Beginmap_Dialog";
inline constexpr const char* kBeginSkipPage = "UI/Beginmap_skip";
inline constexpr const char* kSelectGodPage = "UI/Beginmap_SelectGeekGods";
inline constexpr const char* kStoryLightParticle = "scene_light_2.bin";
inline constexpr const char* kSelectGodLightParticle = "UI_guide_light.bin";
inline constexpr const char* kAutomaticPlayerName = "Vellorn";
enum EUIBeginDialog {
    EUIBeginDialog_Advance = 232,  // the button that goes on to the next line
    EUIBeginDialog_UpBox = 60,
    EUIBeginDialog_DownBox = 70,
};
enum EUIBeginSkip {
    EUIBeginSkip_Image = 4,  // the skip image that takes the tap
};
enum EUISelectGod {
    EUISelectGod_CardLight = 2,  // inside a card (cards are tagged by god id): the light's holder
    EUISelectGod_CardText = 1,   // inside a card: the god's description
    EUISelectGod_Title = 23,
    EUISelectGod_TouchMask = 4,
    EUISelectGod_ChangePanel = 1440,
    EUISelectGod_ChangeTitle = 277,
    EUISelectGod_ChangeDesc = 139,
    EUISelectGod_ChangeClose = 273,
    EUISelectGod_ChangeBack = 9393,
};

// The opening-skip flag: set by the skip image, read by the runner; an absent value sets false.
bool Cinematic_func_Begin_IsSkipCinematic();
void Cinematic_func_Begin_SetIsSkipCinematic(std::optional<bool> value);

// A wait timer ended (`Cinematic_TimeOver` by name): its low 16 bits name the wait.
void Cinematic_TimeOver(int64_t timeId);
// Wait states by id: TIME_NONE 0, TIME_WAITING 1, TIME_OVER 2; nothing for an id not yet seen.
inline constexpr int TIME_NONE = 0;
inline constexpr int TIME_WAITING = 1;
inline constexpr int TIME_OVER = 2;
std::optional<int> Cinematic_func_Begin_GetTimeState(int waitId);

// The dialogs' player name (nothing while unknown).
const std::optional<std::string>& Cinematic_func_Begin_GetPlayerName();
// Lines shown in the upper and the lower box.
int Cinematic_func_Begin_GetUpDialogNum();
int Cinematic_func_Begin_GetDownDialogNum();

// Keeps the name last sent for renaming.
void Cinematic_func_Begin_SetInputNameCache(std::string_view name);
const std::string& Cinematic_func_Begin_GetInputNameCache();
// The rename was accepted: the kept name becomes the player name and the account's Name.
void Cinematic_func_Begin_SetInputNameSuc();

// The first god choice was accepted: the carousel closes, the wait ends.
void Cinematic_SelectGod_Recv();
// The god whose card stands in the middle (1 when none does).
int Cinematic_func_Begin_GetSelectedGodID();
// Slides the carousel: to the left brings the right card to the middle.
void Cinematic_func_Begin_SelectGodSlide(bool toLeft);
bool Cinematic_func_Begin_IsSliding();

// Configures one team of `army` for a fight from its fight record; false when the army or the
// record is missing, the uid is 0 or less, or no such team is found.
bool Cinematic_SetTeamFightData(qorex::CArmy* army, int teamUid, const CinematicStep& record);
// Casts one skill of `army` now: its god's at its target, or its team's while that team acts.
bool cinematic_releaseSkill(qorex::CArmy* army, const CinematicStep& cast);
// Sets the native fight pause; false only without the game logic.
bool Cinematic_Func_PauseFight(bool pause);

// Enters the opening's commands in the command table (the module's load).
void Cinematic_func_Begin_AddArmyCommands();
void Cinematic_func_Begin_AddStoryCommands();
void Cinematic_func_Begin_AddNamingCommands();
