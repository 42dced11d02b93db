// The tutorial's guide commands (command numbers 201 to 234): switching maps, focusing city
// buildings, page controls, list items, ring-menu buttons and map tiles, the locks, the text box,
// the waits for pages, events and taps, the checks that end a guide early, and saving a guide as
// done at the server.
#pragma once

#include "game/names/Cinematic_func_guide_Names.h"

#include "game/Cinematic/Cinematic_main.h"

inline constexpr int Cinematic_CMD_ReturnToCity = 201;
inline constexpr int Cinematic_CMD_ReturnToMap = 202;
inline constexpr int Cinematic_CMD_CheckLevelToBreakScript = 203;
inline constexpr int Cinematic_CMD_WaitingForPageOpen = 205;
inline constexpr int Cinematic_CMD_WaitingForPageClose = 206;
inline constexpr int Cinematic_CMD_FocusPageControl = 207;
inline constexpr int Cinematic_CMD_LockFocusControl = 209;
inline constexpr int Cinematic_CMD_UnLockFocusControl = 210;
inline constexpr int Cinematic_CMD_WaitingEvent = 211;
inline constexpr int Cinematic_CMD_FocusListControl = 212;
inline constexpr int Cinematic_CMD_OpenTextBox = 213;
inline constexpr int Cinematic_CMD_StopGuide = 214;
inline constexpr int Cinematic_CMD_CheckTask = 215;
inline constexpr int Cinematic_CMD_CheckJoinedAlliance = 216;
inline constexpr int Cinematic_CMD_PopTips = 217;
inline constexpr int Cinematic_CMD_ResetEvent = 218;
inline constexpr int Cinematic_CMD_FocusCityBuildingPageControl = 219;
inline constexpr int Cinematic_CMD_FocusMapBuildingPageControl = 220;
inline constexpr int Cinematic_CMD_FinishGuide = 221;
inline constexpr int Cinematic_CMD_SignPageAsGuide = 222;
inline constexpr int Cinematic_CMD_FocusMapBuilding = 223;
inline constexpr int Cinematic_CMD_RunSpecialFunc = 224;
inline constexpr int Cinematic_CMD_WaitingCtrlTouchEnd = 225;
inline constexpr int Cinematic_CMD_ClientFinishGuide = 226;
inline constexpr int Cinematic_CMD_ResetCtrlTouchEnd = 227;
inline constexpr int Cinematic_CMD_LockScreen = 228;
inline constexpr int Cinematic_CMD_UnLockScreen = 229;
inline constexpr int Cinematic_CMD_CloseAllUIPage = 232;
inline constexpr int Cinematic_CMD_LockPageListSlide = 233;

// Close every page of the UI layer but the persistent ones, then load the main city from the
// other map behind the closed clouds, or the world map. Done at once.
bool Cinematic_Func_ReturnToCity(const CinematicStep& step);
bool Cinematic_Func_ReturnToMap(const CinematicStep& step);

// The step's city building (`BuildingType`) is brought to the middle of the screen and its ring
// menu opened: at once when it stands within kFocusNearPoints of the middle on both axes, else
// when a camera move (zoom 0.89, 0.6 s) ends. False, with nothing done, outside the main city
// or while no building of that type stands in it.
bool Cinematic_Func_FocusCityBuilding(const CinematicStep& step);

inline constexpr float kFocusNearPoints = 5;
inline constexpr float kFocusCityBuildingScale = 0.89f;
inline constexpr double kFocusCityBuildingSeconds = 0.6;

// The widget at the end of the step's `TagList` below `start` (numeric tags; the last one a
// widget name unless `IsTagTag`); `start` itself for an empty path; nullptr when one is missing.
engine::Node* Cinematic_Guide_WalkTagPath(engine::Node* start, const CinematicStep& step,
                                          bool numericOnly = false);

// Saves the guide as done at the server (command 221 as a plain operation): event 14 cleared,
// the guide remembered as awaiting its confirmation, SAVE_PLAYER_GUIDE_REQ sent.
void Cinematic_func_FinishGuide(int guideId);
// Stops the running guide (command 214): the runner stopped, the running flag cleared, both
// locks released and the standalone focus page closed.
void Cinematic_Guide_StopGuide();
// Saves `guideId` as done and stops the running guide.
void Cinematic_Guide_ForcedFinish(int guideId);
// Gives the running guide up without saving it, as when a control it points at never comes: a
// warning, the guide stopped, every ring removed and the menu bar shown again. The guide is
// left for its next trigger.
void Cinematic_Guide_GiveUp(const std::string& why);

// How long a step that points at a control (a page's, a list item's, a ring menu's, a city
// building) waits for it before the guide is given up.
inline constexpr int64_t kGuideControlWaitMs = 10'000;

// Enters the commands in the tutorial's command table.
void Cinematic_AddGuideCommands();
