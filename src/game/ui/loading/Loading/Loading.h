// The loading page, the guide animation page and the cloud transitions between the city and
// the world map. The page shows the loading sequences' progress; the clouds close over the
// screen while the camera zooms, stay closed while the other map loads and open on the new map,
// and their end hands over to the tutorial, the waiting announcement and offers.
#pragma once

#include "game/names/Loading_Names.h"

// Widgets of the loading page by tag.
enum LoadingPageTag {
    kLoadingTagBar = 1,      // loading bar, 0 to 100
    kLoadingTagText = 2,     // loading text
    kLoadingTagPercent = 3,  // the percentage and "%"
    kLoadingTagTip = 4,      // a random tip
};

// The number of random tips ("LC_OTHER_Start_Random1" to "...10").
inline constexpr int kLoadingTipCount = 10;

// How long the camera zooms while the clouds close or open, in seconds.
inline constexpr double kLoadingMistCloseSeconds = 0.5;
// The pause before the clouds open, in seconds.
inline constexpr double kLoadingMistOpenDelaySeconds = 0.5;
// The card check after an opening, in seconds.
inline constexpr double kLoadingCardCheckDelaySeconds = 5.0;

// Cloud and city particle files.
inline constexpr const char* kMistOpenFile = "UI_cloud01_opening.bin";
inline constexpr const char* kMistCloseFile = "UI_cloud01_closeing.bin";
inline constexpr const char* kMistContinueFile = "UI_cloud01_closed.bin";
inline constexpr const char* kWaterfallFile = "UI_city_waterfall.bin";
inline constexpr const char* kShoreLineFile = "UI_city_shoreline.bin";
inline constexpr const char* kPlanBSceneFile = "UI_planB_scene.bin";
inline constexpr const char* kDockShopFile = "UI_shop.bin";

// Opens (or finds) the loading page for `maxStep` steps and refreshes it; clears the guide flag.
void Loading_OpenLoadingPage(int maxStep);
// Opens the guide animation page for `maxStep` steps and plays its frames 0 to 40 once.
void Loading_OpenGuideLoadingPage(int maxStep);
// Writes the running sequence's percentage into the open loading page.
void Loading_Refresh();
// The percentage the page shows for the counter of the given kind (rounded down).
int Loading_Percent(int kind, int step, int maxStep, bool firstRun);

// Makes the cloud and city particles once per run of the client.
void Loading_InitMistParticle();
// Closes the clouds: touch lock, the city's ambience stopped, the closing clouds, then the
// 0.5 s camera zoom from `startScale` to `endScale`, after which `callBackFunc` runs.
void Loading_MistClose(std::function<void()> callBackFunc, double startScale, double endScale);
// Keeps the clouds closed while the other map loads.
void Loading_MistContinue();
// Opens the clouds: after 0.5 s the camera zooms from `startScale` to `endScale`, then
// Loading_MistOpenEnd.
void Loading_MistOpen(double startScale, double endScale);
// The end of an opening: the lock off, the tutorial's hand-over, the waiting announcement and
// offers, and the card check 5 s later.
void Loading_MistOpenEnd();
