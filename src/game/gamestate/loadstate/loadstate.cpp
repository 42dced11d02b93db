// The module `gamestate/loadstate`: the start functions of the five loading sequences, the
// frame dispatch and the leaving of the loading state. The host loads it beside the start
// module, so the logout's reload leaves its state as it was.
#include "game/gamestate/loadstate/loadstate.h"

#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/PageTimeline.h"
#include "game/Util/Util.h"
#include "game/gamestate/loadstate/loadstate_internal.h"
#include "game/names/Cinematic_main_Names.h"
#include "game/names/Gamelogic_Names.h"
#include "game/names/Loading_Names.h"

#include "engine/Timeline.h"
#include "qorex/CGameLogic.h"
#include "qorex/CQXUtils.h"
#include "qorex/HostCalls.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

namespace game::loading {
namespace {

// Starts, dispatches and ends the five loading sequences, which all work on the one LoadState held
// here. A start function sets the kind, zeroes the counter, puts up its display and asks the core
// for the loading state. gamestate_Load_Update then runs one step of the chosen sequence per call,
// and gamestate_Load_Leave closes the pages and winds up a guided run. Loading the module resets
// the state and defines the entry points in the registry, so they can be called by name.
script::ModuleState<LoadState>& moduleState() {
    // Made on first use and not deleted, so it exists whenever static code asks for it and no
    // destructor runs at exit.
    static auto* s = new script::ModuleState<LoadState>();
    return *s;
}

// Without a game logic instance this does nothing; the kind and counter set by start() stay as
// they are.
void askForLoading() {
    if (qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance())
        logic->SetNextState(enGameState_Loading);
}

// Leaves the guide flags and isLoadingFromBaseData alone, so a guide flag set before the start
// still holds during the sequence.
void start(int kind) {
    LoadState& s = loadState();
    s.currentLoadingType = kind;
    s.loadStep = 0;
}

// Looks the page up anew on each call, so no pointer to a closed page is kept between frames.
engine::Timeline* guideTimeline() {
    if (!loadState().hasGuideAction) return nullptr;
    return game::util::pageTimeline(UI_GetPageLayerByName(kGuideLoadingPage));
}

void loadLoadstate() {
    moduleState().reset();
    auto& r = script::Registry::instance();
    r.define(byname::gamestate_Start_load_Base, gamestate_Start_load_Base);
    r.define(byname::gamestate_Load_Enter, gamestate_Load_Enter);
    r.define(byname::gamestate_Load_Update, gamestate_Load_Update);
    r.define(byname::gamestate_Load_Leave, gamestate_Load_Leave);
    r.define(byname::gamestate_Start_load_WorldMap, gamestate_Start_load_WorldMap);
    // By name the city is entered from the other map: the end of the world map's cloud
    // closing passes no origin.
    r.define(byname::gamestate_Start_load_MainCity, [] { gamestate_Start_load_MainCity(0); });
    r.define(byname::gamestate_Start_logout, gamestate_Start_logout);
    r.define(byname::gamestate_Start_load_beginMap, gamestate_Start_load_beginMap);
}

script::ModuleRegistrar loadstateModule({"gamestate/loadstate", {}, loadLoadstate, nullptr});

}  // namespace

LoadState& loadState() {
    return *moduleState();
}

// The call gives no result back, so a sequence cannot tell from it whether the named function did
// anything.
void callByName(std::string_view name) {
    script::Registry::instance().call<void()>(name);
}

bool GuideAnimation::playing() {
    const engine::Timeline* timeline = guideTimeline();
    return timeline && timeline->isPlaying();
}

void GuideAnimation::pauseAt(int frame) {
    if (engine::Timeline* timeline = guideTimeline()) timeline->gotoFrameAndPause(frame);
}

// A negative `to` becomes the frame count: play(170, -1) on a timeline of 240 frames runs from 170
// to 240.
void GuideAnimation::play(int from, int to) {
    engine::Timeline* timeline = guideTimeline();
    if (!timeline) return;
    timeline->gotoFrameAndPlay(from, to < 0 ? timeline->getFrameCount() : to, false);
}

}  // namespace game::loading

using game::loading::loadState;

int gamestate_GetCurrentLoadingType() {
    return loadState().currentLoadingType;
}
int gamestate_GetLoadStep() {
    return loadState().loadStep;
}
int gamestate_GetLoadingMaxStep() {
    return loadState().loadingMaxStep;
}
// Keeps the divisor at 1 or more: 0 and -3 both become 1, while 11 stays 11.
void gamestate_SetLoadingMaxStep(int maxStep) {
    loadState().loadingMaxStep = maxStep > 0 ? maxStep : 1;
}
bool gamestate_IsLoadingFromBaseData() {
    return loadState().isLoadingFromBaseData;
}
void gamestate_SetIsLoadingFromBaseData(bool on) {
    loadState().isLoadingFromBaseData = on;
}
bool gamestate_IsGuideLoading() {
    return loadState().isGuideLoading;
}
// Switching the guide off also drops the timeline flag, so GuideAnimation finds nothing to drive
// afterwards. Switching it on leaves that flag alone.
void gamestate_SetGuideLoading(bool on) {
    loadState().isGuideLoading = on;
    if (!on) loadState().hasGuideAction = false;
}
void gamestate_SetGuideAction(bool on) {
    loadState().hasGuideAction = on;
}

void gamestate_Start_load_Base() {
    game::loading::start(LOADING_BASE_DATA);
    // The end constant doubles as the step count: steps 0 to 9 make 10.
    byname::Loading_OpenLoadingPage(LOADING_BASE_STEP_END);
    game::loading::askForLoading();
}

void gamestate_Start_load_WorldMap() {
    game::loading::start(LOADING_WORLDMAP_DATA);
    byname::Loading_MistContinue();
    game::loading::askForLoading();
}

// The origin picks just the display. stepMainCity goes by isGuideLoading, which is not set here,
// so a guided entry needs that flag set separately.
void gamestate_Start_load_MainCity(int fromType) {
    game::loading::start(LOADING_MAIN_CITY);
    if (fromType == enLoadMainCity_FromLogin) {
        byname::Loading_OpenLoadingPage(LOADING_MAINCITY_STEP_END);
    } else if (fromType == enLoadMainCity_FromGuide) {
        byname::Loading_OpenGuideLoadingPage(LOADING_MAINCITY_STEP_END);
    } else {
        byname::Loading_MistContinue();
    }
    game::loading::askForLoading();
}

void gamestate_Start_logout() {
    game::loading::start(LOADING_LOGOUT);
    byname::Loading_OpenLoadingPage(LOADING_LOGOUT_STEP_END);
    game::loading::askForLoading();
}

void gamestate_Start_load_beginMap() {
    game::loading::start(LOADING_BEGIN_MAP);
    byname::Loading_OpenLoadingPage(LOADING_BEGINMAP_STEP_END);
    game::loading::askForLoading();
}

// Zeroes the counter again on entry but keeps the kind, so the chosen sequence begins at its step
// 0.
void gamestate_Load_Enter() {
    loadState().loadStep = 0;
}

void gamestate_Load_Update() {
    game::loading::LoadState& s = loadState();
    switch (s.currentLoadingType) {
        case LOADING_BASE_DATA:
            game::loading::stepBase(s);
            break;
        case LOADING_WORLDMAP_DATA:
            game::loading::stepWorldMap(s);
            return;  // no page to refresh
        case LOADING_MAIN_CITY:
            game::loading::stepMainCity(s);
            break;
        case LOADING_LOGOUT:
            game::loading::stepLogout(s);
            break;
        case LOADING_BEGIN_MAP:
            game::loading::stepBeginMap(s);
            break;
        default:
            script::log().warn("loading kind {} is not known; nothing loads", s.currentLoadingType);
            return;
    }
    // Runs after the step, so the refresh comes when the counter has already moved.
    byname::Loading_Refresh();
}

void gamestate_Load_Leave() {
    game::loading::LoadState& s = loadState();
    // Returning here also keeps isLoadingFromBaseData on, for the sequence that follows the login.
    if (s.currentLoadingType == LOADING_BASE_DATA) return;  // the page stays for the login
    s.isLoadingFromBaseData = false;
    UI_ClosePageLayerByName(kLoadingPage);
    UI_ClosePageLayerByName(kGuideLoadingPage);
    if (!s.isGuideLoading) return;
    game::loading::callByName("ClearBeginMapLoadResource");
    qorex::CQXUtils::purgeCachedData();
    // Done before the two calls below, so code they run that asks gamestate_IsGuideLoading gets
    // false.
    gamestate_SetGuideLoading(false);
    byname::Cinematic_Guide_FinishWaitingEvent(Cinematic_WaitingEvent_SwitchCityStateSucc);
    byname::Gamelogic_InitGuide(false);
}
