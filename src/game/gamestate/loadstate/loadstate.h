// The loading state: the five sequences that load the base data, the world map, the main city
// and the begin map, and the logout, one step a frame behind the loading page, the guide
// animation page or the closed clouds. The host loads this module beside the start module, so
// its state carries over the logout's reload.
#pragma once

#include "game/names/loadstate_Names.h"

// Loading kinds.
inline constexpr int LOADING_BASE_DATA = 0;
inline constexpr int LOADING_WORLDMAP_DATA = 1;
inline constexpr int LOADING_MAIN_CITY = 2;
inline constexpr int LOADING_LOGOUT = 3;
inline constexpr int LOADING_BEGIN_MAP = 4;

// Base sequence.
inline constexpr int LOADING_BASE_STEP_START = 0;
inline constexpr int LOADING_BASE_CLEAR_BASE_RESOURCE = 1;
inline constexpr int LOADING_BASE_STEP_CONFIG = 2;
inline constexpr int LOADING_BASE_STEP_DOWNLOAD = 3;
inline constexpr int LOADING_BASE_STEP_TEXT = 4;
inline constexpr int LOADING_BASE_STEP_DEFAULT_RESOURCE = 5;
inline constexpr int LOADING_BASE_STEP_NUMERIC_DATA = 6;
inline constexpr int LOADING_BASE_STEP_NUMERIC_RELATIVE_DATA = 7;
inline constexpr int LOADING_BASE_STEP_OTHER_DATA = 8;
inline constexpr int LOADING_BASE_STEP_SWITCH_TO_LOGIN = 9;
inline constexpr int LOADING_BASE_STEP_END = 10;

// World-map sequence.
inline constexpr int LOADING_WORLDMAP_STEP_START = 0;
inline constexpr int LOADING_WORLDMAP_STEP_CLEAR = 1;
inline constexpr int LOADING_WORLDMAP_STEP_WAITING_PAGE_CLOSED = 2;
inline constexpr int LOADING_WORLDMAP_STEP_LOAD_WORLDMAP_ARMATURE = 3;
inline constexpr int LOADING_WORLDMAP_STEP_LOAD_WORLDMAP_BSPRITE = 4;
inline constexpr int LOADING_WORLDMAP_STEP_LOAD_WORLDMAP_PLIST = 5;
inline constexpr int LOADING_WORLDMAP_STEP_CREATE_WORLDMAP = 6;
inline constexpr int LOADING_WORLDMAP_STEP_SWITCH_TO_WORLDMAP = 7;
inline constexpr int LOADING_WORLDMAP_STEP_END = 8;

// Main-city sequence.
inline constexpr int LOADING_MAINCITY_STEP_WAITING_ACTION_FINISH = 0;
inline constexpr int LOADING_MAINCITY_STEP_START = 1;
inline constexpr int LOADING_MAINCITY_STEP_CLEAR_FIGHT_ACTOR = 2;
inline constexpr int LOADING_MAINCITY_STEP_CLOSE_PRE_PAGE = 3;
inline constexpr int LOADING_MAINCITY_STEP_WAITING_PAGE_CLOSE = 4;
inline constexpr int LOADING_MAINCITY_STEP_CLEAR_PRE_RESOURCE = 5;
inline constexpr int LOADING_MAINCITY_STEP_WAITING_ACTION_FINISH_1 = 6;
inline constexpr int LOADING_MAINCITY_STEP_CREATE_TEXTURE_RESOURCE = 7;
inline constexpr int LOADING_MAINCITY_STEP_OPEN_MAINCITY_PAGE = 8;
inline constexpr int LOADING_MAINCITY_STEP_WAITING_ACTION_FINISH_2 = 9;
inline constexpr int LOADING_MAINCITY_STEP_SWITCH_TO_MAINCITY = 10;
inline constexpr int LOADING_MAINCITY_STEP_END = 11;

// Logout sequence.
inline constexpr int LOADING_LOGOUT_STEP_START = 0;
inline constexpr int LOADING_LOGOUT_STEP_CLOSE_PAGE = 1;
inline constexpr int LOADING_LOGOUT_STEP_CLEAR_ACTORMANAGER_RESOURCE = 2;
inline constexpr int LOADING_LOGOUT_STEP_CLEAR_ARMATURE_RESOURCE = 3;
inline constexpr int LOADING_LOGOUT_STEP_CLEAR_GAME_SYSTEM = 4;
inline constexpr int LOADING_LOGOUT_STEP_SWITCH_TO_LOGO = 5;
inline constexpr int LOADING_LOGOUT_STEP_END = 6;

// Begin-map sequence.
inline constexpr int LOADING_BEGINMAP_STEP_START = 0;
inline constexpr int LOADING_BEGINMAP_STEP_CLOSE_PAGE = 1;
inline constexpr int LOADING_BEGINMAP_STEP_CLEAR_RESOURCE = 2;
inline constexpr int LOADING_BEGINMAP_STEP_LOAD_PLIST_RESOURCE = 3;
inline constexpr int LOADING_BEGINMAP_STEP_LOAD_SPRITE_RESOURCE = 4;
inline constexpr int LOADING_BEGINMAP_STEP_LOAD_BIN = 5;
inline constexpr int LOADING_BEGINMAP_STEP_OPEN_MAP = 6;
inline constexpr int LOADING_BEGINMAP_STEP_SWITCH_TO_BeginMap = 7;
inline constexpr int LOADING_BEGINMAP_STEP_END = 8;

// Zoom values (normal, lowest, highest) handed to the map manager before a scene is made.
inline constexpr float kWorldMapZoom[3] = {0.89f, 0.75f, 1.22f};
inline constexpr float kMainCityZoom[3] = {0.60f, 0.45f, 1.0f};
inline constexpr float kBeginMapZoom[3] = {0.89f, 0.6f, 1.22f};
// The cloud transitions' camera zooms.
inline constexpr double kCityMistCloseFrom = 0.60, kCityMistCloseTo = 0.45;
inline constexpr double kCityMistOpenFrom = 0.45, kCityMistOpenTo = 0.60;
inline constexpr double kWorldMistCloseFrom = 0.89, kWorldMistCloseTo = 1.22;
inline constexpr double kWorldMistOpenFrom = 5.3, kWorldMistOpenTo = 0.9;

// The guide animation's pieces: frames 0 to 40 before the teardown, 40 to 170 during it, 170
// to the end once the city stands.
inline constexpr int kGuideAnimFirstEnd = 40;
inline constexpr int kGuideAnimSecondEnd = 170;

// The city and world-map pages whose close the sequences wait for.
inline constexpr const char* kMainCityScenePage = "ui_maincity_real";
inline constexpr const char* kWorldMapScenePage = "ui_wildmap";

// The running kind, its step counter, and the step count the loading page divides by.
int gamestate_GetCurrentLoadingType();
int gamestate_GetLoadStep();
int gamestate_GetLoadingMaxStep();
void gamestate_SetLoadingMaxStep(int maxStep);
// The first-run flag: set by the logo state on every entry; cleared when the loading state is
// left after any kind but the base kind.
bool gamestate_IsLoadingFromBaseData();
void gamestate_SetIsLoadingFromBaseData(bool on);
// The guide flag: a main-city sequence runs behind the guide animation page.
bool gamestate_IsGuideLoading();
void gamestate_SetGuideLoading(bool on);
// Whether the guide page's timeline is in use (set when the guide page opens with one).
void gamestate_SetGuideAction(bool on);

// Start functions: each sets its kind, puts the counter at 0, puts up its display and asks for
// the loading state.
void gamestate_Start_load_Base();
void gamestate_Start_load_WorldMap();
// `fromType`: enLoadMainCity_FromLogin, enLoadMainCity_FromGuide, or anything else for the
// entry from the other map behind the closed clouds.
void gamestate_Start_load_MainCity(int fromType);
void gamestate_Start_logout();
void gamestate_Start_load_beginMap();

// The loading state's entry points, called by the host by name.
void gamestate_Load_Enter();
void gamestate_Load_Update();
void gamestate_Load_Leave();

// Releases the pages' cached list items at logout, in the fixed order of the subsystems.
void gamestate_Load_UIPerClear();
