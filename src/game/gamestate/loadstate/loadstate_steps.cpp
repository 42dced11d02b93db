// The steps of the five loading sequences, one a frame. The base, begin-map and logout
// sequences count up by one; the world-map and main-city sequences name their next step, so a
// waiting step repeats until its page has gone or its animation has stopped.
#include "game/ChatHelper/ChatHelper.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/gamestate/loadresource.h"
#include "game/gamestate/loadstate/loadstate.h"
#include "game/gamestate/loadstate/loadstate_internal.h"
#include "game/names/Cinematic_main_Names.h"
#include "game/names/Gamelogic_Names.h"
#include "game/names/Guide_Filter_Names.h"
#include "game/names/Loading_Names.h"
#include "game/names/MainMenuBar_Names.h"
#include "game/names/UI_Touch_Names.h"
#include "game/names/gamelevel_common_Names.h"
#include "game/names/maincity_Names.h"
#include "game/reload.h"

#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CGameLogic.h"
#include "qorex/CMapManager.h"
#include "qorex/CQXUtils.h"
#include "script/Registry.h"

namespace game::loading {
namespace {

// The world-map view notifications that the core decodes itself, in the order they are marked.
constexpr int kNativeMapCommands[] = {COMPRESSED_NTF, SIMPLE_MAP_INFO, SIMPLE_GRID_VIEW_NTF,
                                      GRID_INFO_NTF, TILE_UPDATE_NTF};

qorex::CGameLogic* logic() {
    return qorex::CGameLogic::GetInstance();
}

// Only a request: the rest of the calling step still runs after it, such as the cloud opening at
// the end of stepWorldMap.
void askFor(int state) {
    logic()->SetNextState(state);
}

// The parameter is a reference to an array of exactly three floats, so a table of another length
// does not compile. The order is normal, lowest, highest.
void zoom(const float (&values)[3]) {
    qorex::CMapManager::GetInstance()->InitMapZoomVal(values[0], values[1], values[2]);
}

// Reads the zoom values back from the map manager, so zoom() has to run before it, in the same
// step or an earlier one. The result can be null, in which case no camera is scaled.
qorex::CGameMapLevel* createScene(int kind) {
    qorex::CGameMapLevel* level = logic()->CreateLevelMap(kind);
    const qorex::CMapManager::ZoomValues& z = qorex::CMapManager::GetInstance()->GetMapZoomVal();
    if (level) level->SetCameraScale(z.normal);
    return level;
}

void resetActors() {
    ClearActorManagerResource();
}

// A page looked up without the check flag: one still closing is found.
bool pageStillThere(const char* name) {
    return UI_GetPageLayerByName(name, false) != nullptr;
}

}  // namespace

void stepBase(LoadState& s) {
    // The counter rests at 10 once step 9 has run, so further calls do nothing while the login
    // state is pending.
    if (s.loadStep >= LOADING_BASE_STEP_END) return;
    switch (s.loadStep) {
        case LOADING_BASE_STEP_START:
            // Drops a timeline flag left by an earlier guided run.
            s.hasGuideAction = false;
            break;
        case LOADING_BASE_STEP_DEFAULT_RESOURCE:
            // Marked in step 5, so the marks are in place before step 9 asks for the login state.
            for (int command : kNativeMapCommands)
                qorex::CQXUtils::SetSecialProcessPacketValue(command, true);
            callByName("LoadDefaultResource");
            break;
        case LOADING_BASE_STEP_NUMERIC_DATA:
            // The data load goes first, so the guide filter and the mail limits run after it.
            callByName("LoadDataFiles");
            byname::Guide_Filter_FilterGuide();
            callByName("Mail_Main_List_InitLimitData");
            break;
        case LOADING_BASE_STEP_OTHER_DATA:
            // The city's slot positions come with the city layout the core reads itself.
            Util_InitItemIconWidget();
            break;
        case LOADING_BASE_STEP_SWITCH_TO_LOGIN:
            askFor(enGameState_Login);
            byname::UI_Touch_OpenPage();
            break;
        default:  // steps 1 to 4 and 7 have nothing left to do here
            break;
    }
    // Empty steps pass through here too and take a call of their own, so the whole sequence needs
    // ten calls.
    ++s.loadStep;
}

// Clears the city, waits for its page to go, loads the map's resources over three calls, then
// builds the scene and switches. Each case names its successor, so leaving loadStep unchanged is
// what makes a step repeat. The run takes at least eight calls, and more while the page lingers.
void stepWorldMap(LoadState& s) {
    switch (s.loadStep) {
        case LOADING_WORLDMAP_STEP_START:
            s.loadStep = LOADING_WORLDMAP_STEP_CLEAR;
            break;
        case LOADING_WORLDMAP_STEP_CLEAR:
            // This starts the close; the page may still be found for some frames, which is why the
            // level is deleted in a later step.
            UI_ClosePageLayerByName(kMainCityScenePage);
            UI_CloseAllPageLayerByZOrder(enZorderUI);
            resetActors();
            callByName("ClearBeginMapBSpriteResource");
            callByName("ClearBeginMapPlistResource");
            ClearAllParticles();
            qorex::CQXUtils::purgeCachedData();
            s.loadStep = LOADING_WORLDMAP_STEP_WAITING_PAGE_CLOSED;
            break;
        case LOADING_WORLDMAP_STEP_WAITING_PAGE_CLOSED:
            // Purges on each call of the wait, including the one that finds the page gone, and
            // before the level is deleted.
            qorex::CQXUtils::purgeCachedData();
            // Breaking here leaves the counter at 2, so the same check runs on the next call.
            // There is no limit on the number of tries.
            if (pageStillThere(kMainCityScenePage)) break;
            logic()->DeleteLevelMap();
            s.loadStep = LOADING_WORLDMAP_STEP_LOAD_WORLDMAP_ARMATURE;
            break;
        case LOADING_WORLDMAP_STEP_LOAD_WORLDMAP_ARMATURE:
            callByName("LoadWildArmatureResource");
            s.loadStep = LOADING_WORLDMAP_STEP_LOAD_WORLDMAP_BSPRITE;
            break;
        case LOADING_WORLDMAP_STEP_LOAD_WORLDMAP_BSPRITE:
            callByName("LoadWildBSpriteResource");
            s.loadStep = LOADING_WORLDMAP_STEP_LOAD_WORLDMAP_PLIST;
            break;
        case LOADING_WORLDMAP_STEP_LOAD_WORLDMAP_PLIST:
            callByName("LoadFightPlistResource");
            callByName("LoadWildPlistResource");
            callByName("LoadFightParticle");
            s.loadStep = LOADING_WORLDMAP_STEP_CREATE_WORLDMAP;
            break;
        case LOADING_WORLDMAP_STEP_CREATE_WORLDMAP:
            // Must come before createScene, which takes the camera scale from these values.
            zoom(kWorldMapZoom);
            createScene(GameMapLevelType_Wild);
            s.loadStep = LOADING_WORLDMAP_STEP_SWITCH_TO_WORLDMAP;
            break;
        case LOADING_WORLDMAP_STEP_SWITCH_TO_WORLDMAP:
            byname::MainMenuBar_OpenMainMenuBarForState(enGameState_WildMap);
            askFor(enGameState_WildMap);
            byname::GameLevel_SetWildLevelCameraFollowArmyID(0);
            byname::Loading_MistOpen(kWorldMistOpenFrom, kWorldMistOpenTo);
            // Moving to the end at once keeps the menu bar and the clouds from being opened again
            // if another call comes before the state changes.
            s.loadStep = LOADING_WORLDMAP_STEP_END;
            break;
        default:  // the end: nothing until the core switches state
            break;
    }
}

// Takes the player from a map, the login or the guide into the city. The guided run visits the
// waits 6 and 9 so that each animation piece can finish; the other run goes from 5 straight to 7
// and from 8 straight to 10. The flag is read afresh on each call, so it has to stay the same for
// the whole run.
void stepMainCity(LoadState& s) {
    const bool guide = s.isGuideLoading;
    switch (s.loadStep) {
        case LOADING_MAINCITY_STEP_WAITING_ACTION_FINISH:
            // Without a guide timeline playing() is false and pauseAt() does nothing, so an
            // unguided run passes this step in one call.
            if (GuideAnimation::playing()) break;
            GuideAnimation::pauseAt(kGuideAnimFirstEnd);
            s.loadStep = LOADING_MAINCITY_STEP_START;
            break;
        case LOADING_MAINCITY_STEP_START:
            // The request goes out once per run, as the counter leaves this step in the same call.
            Packet_Cmd(GOBACK_CITY_REQ);
            callByName("worldmap_CloseCurActivePanel");
            qorex::CQXUtils::StopAllSound();
            s.loadStep = LOADING_MAINCITY_STEP_CLEAR_FIGHT_ACTOR;
            break;
        case LOADING_MAINCITY_STEP_CLEAR_FIGHT_ACTOR:
            UI_CloseAllPageLayerByZOrder(enZorderUI);
            resetActors();
            s.loadStep = LOADING_MAINCITY_STEP_CLOSE_PRE_PAGE;
            break;
        case LOADING_MAINCITY_STEP_CLOSE_PRE_PAGE:
            UI_ClosePageLayerByName(kWorldMapScenePage);
            byname::Loading_InitMistParticle();
            s.loadStep = LOADING_MAINCITY_STEP_WAITING_PAGE_CLOSE;
            break;
        case LOADING_MAINCITY_STEP_WAITING_PAGE_CLOSE:
            // The level is deleted once the world-map page is gone; until then the step repeats.
            if (pageStillThere(kWorldMapScenePage)) break;
            logic()->DeleteLevelMap();
            s.loadStep = LOADING_MAINCITY_STEP_CLEAR_PRE_RESOURCE;
            break;
        case LOADING_MAINCITY_STEP_CLEAR_PRE_RESOURCE:
            // Clears the wild, fight and begin-map resources alike, so the step need not know
            // which map came before. It follows the deletion of the level, so the scene is gone
            // before its resources are cleared.
            callByName("ClearWildArmatureResource");
            callByName("ClearWildBSpriteResource");
            callByName("ClearFightPlistResource");
            callByName("ClearBeginMapBSpriteResource");
            callByName("ClearBeginMapPlistResource");
            callByName("ClearWildPlistResource");
            ClearAllParticles();
            qorex::CQXUtils::purgeCachedData();
            // Started after the clearing calls, so frames 40 to 170 cover the wait that follows
            // and not the clearing itself.
            if (guide) GuideAnimation::play(kGuideAnimFirstEnd, kGuideAnimSecondEnd);
            s.loadStep = guide ? LOADING_MAINCITY_STEP_WAITING_ACTION_FINISH_1
                               : LOADING_MAINCITY_STEP_CREATE_TEXTURE_RESOURCE;
            break;
        case LOADING_MAINCITY_STEP_WAITING_ACTION_FINISH_1:
            if (GuideAnimation::playing()) break;
            // Holds the picture at frame 170 while the next two steps load the resources and build
            // the city; step 8 plays on from there.
            GuideAnimation::pauseAt(kGuideAnimSecondEnd);
            s.loadStep = LOADING_MAINCITY_STEP_CREATE_TEXTURE_RESOURCE;
            break;
        // The braces give the two locals a scope of their own; without them the later case labels
        // would jump past their initialisation, which C++ rejects.
        case LOADING_MAINCITY_STEP_CREATE_TEXTURE_RESOURCE: {
            callByName("LoadDefaultResourceInGame");
            // The chat is prepared just when its page does not exist yet, so a return to the city
            // keeps the one already there.
            if (!UI_HasPageLayer("UI/Chat_Main")) callByName("Chat_Main_PreInit");
            const qorex::CAccountData* account = qorex::CAccountData::GetInstance();
            const std::string& avatar = account->GetStringParam("Avatar");
            // An account without an avatar name asks for no icon.
            if (!avatar.empty()) Chat_Helper_GetIcon(account->GetPlayerUserID(), avatar);
            s.loadStep = LOADING_MAINCITY_STEP_OPEN_MAINCITY_PAGE;
            break;
        }
        case LOADING_MAINCITY_STEP_OPEN_MAINCITY_PAGE:
            zoom(kMainCityZoom);
            // The buildings are set just on a level that was made and reports itself as a city;
            // otherwise the step goes on without them.
            if (qorex::CGameMapLevel* level = createScene(GameMapLevelType_City);
                level && level->GetMapLevelType() == GameMapLevelType_City) {
                level->SetCityBuildings();
            }
            // Holds the wait under the mist lock id. On the guided path step 10 ends it with the
            // same id, so the two calls must keep matching ids.
            WaitingConnnect_Start(kWaitingConnectDefaultSeconds, true, {}, kLoadingMistLockId);
            byname::MainMenuBar_OpenMainMenuBarForState(enGameState_MainCity);
            // Plays the last piece, from 170 to the timeline's end.
            if (guide) GuideAnimation::play(kGuideAnimSecondEnd, -1);
            s.loadStep = guide ? LOADING_MAINCITY_STEP_WAITING_ACTION_FINISH_2
                               : LOADING_MAINCITY_STEP_SWITCH_TO_MAINCITY;
            break;
        case LOADING_MAINCITY_STEP_WAITING_ACTION_FINISH_2:
            // No pause frame is needed here, as this piece runs to the end of the timeline.
            if (GuideAnimation::playing()) break;
            s.loadStep = LOADING_MAINCITY_STEP_SWITCH_TO_MAINCITY;
            break;
        case LOADING_MAINCITY_STEP_SWITCH_TO_MAINCITY:
            askFor(enGameState_MainCity);
            // The guided run has no clouds to open, so it ends the wait itself and turns the
            // camera to a building. The other run opens the clouds, with the zoom going from 0.45
            // to 0.60.
            if (guide) {
                WaitingConnnect_End(kLoadingMistLockId);
                byname::maincity_SetToCamera(MainCity_Type_Senate);
            } else {
                byname::Loading_MistOpen(kCityMistOpenFrom, kCityMistOpenTo);
            }
            s.loadStep = LOADING_MAINCITY_STEP_END;
            break;
        default:
            break;
    }
}

// Closes the pages first, then clears what they and the maps used, then leaves the game and
// reloads the scripts. Later steps count on the earlier ones, so the order of the constants
// matters.
void stepLogout(LoadState& s) {
    switch (s.loadStep) {
        case LOADING_LOGOUT_STEP_START:
            byname::Cinematic_Clear();
            byname::Gamelogic_SetIsQuickReconnect(false);
            byname::Gamelogic_SetTryReconnect(false);
            break;
        case LOADING_LOGOUT_STEP_CLOSE_PAGE:
            for (int layer : {enZorderMap, enZorderMainMenuBar, enZorderUI})
                UI_CloseAllPageLayerByZOrder(layer, true);
            break;
        case LOADING_LOGOUT_STEP_CLEAR_ACTORMANAGER_RESOURCE:
            callByName("ClearIAPInfo");
            resetActors();
            // Comes a step after the page layers were closed, so the cached items are released
            // once those pages have been told to close.
            gamestate_Load_UIPerClear();
            break;
        case LOADING_LOGOUT_STEP_CLEAR_ARMATURE_RESOURCE:
            // The same six clears as in step 5 of the city sequence, so a logout works from the
            // city and from either map.
            callByName("ClearFightPlistResource");
            callByName("ClearBeginMapPlistResource");
            callByName("ClearBeginMapBSpriteResource");
            callByName("ClearWildArmatureResource");
            callByName("ClearWildBSpriteResource");
            callByName("ClearWildPlistResource");
            ClearAllParticles();
            qorex::CQXUtils::purgeCachedData();
            callByName("TranslationPool_Clear");
            break;
        case LOADING_LOGOUT_STEP_CLEAR_GAME_SYSTEM:
            logic()->ExitGameToLogin();
            break;
        case LOADING_LOGOUT_STEP_SWITCH_TO_LOGO:
            // The reload runs inside this step, and `s` is still written below it, so the state
            // must outlive the reload. The Logo state is asked for afterwards, when the scripts
            // have been loaded again.
            game::reload_script_files();
            askFor(enGameState_Logo);
            break;
        default:  // the end
            // Returns instead of breaking, to skip the increment; the counter stays at 6.
            return;
    }
    ++s.loadStep;
}

// Needs eight calls, for steps 0 to 7; after that the counter rests at 8. None of the steps waits
// for a page.
void stepBeginMap(LoadState& s) {
    if (s.loadStep >= LOADING_BEGINMAP_STEP_END) return;
    switch (s.loadStep) {
        case LOADING_BEGINMAP_STEP_CLEAR_RESOURCE:
            qorex::CQXUtils::purgeCachedData();
            break;
        case LOADING_BEGINMAP_STEP_LOAD_PLIST_RESOURCE:
            callByName("LoadFightPlistResource");
            callByName("LoadBeginMapPlistResource");
            break;
        case LOADING_BEGINMAP_STEP_LOAD_SPRITE_RESOURCE:
            callByName("LoadBeginMapBSpriteResource");
            break;
        case LOADING_BEGINMAP_STEP_LOAD_BIN:
            // Set one step ahead of createScene, which reads the zoom values when it makes the
            // begin map.
            zoom(kBeginMapZoom);
            break;
        case LOADING_BEGINMAP_STEP_OPEN_MAP:
            createScene(GameMapLevelType_Begin);
            break;
        case LOADING_BEGINMAP_STEP_SWITCH_TO_BeginMap:
            askFor(enGameState_BeginMap);
            break;
        default:  // steps 0 and 1 have nothing to do
            break;
    }
    ++s.loadStep;
}

}  // namespace game::loading

// Calls the functions in the order of the list. A name must match its registry entry to the
// letter, such as the double underscore in Event_RankAll__PerClear, since the compiler cannot
// check it.
void gamestate_Load_UIPerClear() {
    static constexpr const char* kClears[] = {
        "Hospital_Repair_PerClear",
        "MainMenuBar_PerClear",
        "Soldier_Send_PerClear",
        "SpeedUp_PerClear",
        "Task_Detail_PerClear",
        "Task_List_PerClear",
        "Temple_Believe_PerClear",
        "Temple_ChooseGod_PerClear",
        "Tower_Enemy_PerClear",
        "Material_List_PerClear",
        "Vip_PerClear",
        "UserOption_rank_PerClear",
        "Event_PerClear",
        "Event_RankAll__PerClear",
        "Rezerur_SkillDonateRank_PerClear",
        "ShopBag_Clear",
        "Prize_CachePanelClear",
        "Mail_Main_List_ClearDataForVMBug",
        "Temple_Believe_ClearDataForVMBug",
        "Library_Research_ClearDataForVMBug",
    };
    for (const char* name : kClears) game::loading::callByName(name);
}
