// The cloud transitions between the city and the world map: the clouds close while the camera
// zooms, stay closed while the other map loads, open while the camera zooms on the new map. The
// transition's touch lock (the waiting page with lock 9527) holds while they move.
#include "game/Cinematic/Cinematic_main.h"
#include "game/Cinematic/City_Cinematic_main.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/enumdata.h"
#include "game/Gamelogic/GamelogicSession.h"
#include "game/Rezerur/Rezerur_Job.h"
#include "game/Util/Util.h"
#include "game/gamestate/loadstate/loadstate.h"
#include "game/ui/loading/Loading/Loading.h"
#include "game/ui/loading/Loading/LoadingMist.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"

#include "engine/Action.h"
#include "engine/Particles.h"
#include "engine/Tweens.h"
#include "game/ui/menubar/MainMenuBar/PushOffers.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CGameLogic.h"
#include "qorex/CMainCityBuilding.h"
#include "qorex/CMapCameraScale.h"
#include "qorex/CParticleManager.h"
#include "qorex/CQXUtils.h"
#include "script/KeptGlobals.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <memory>

namespace game::loading {
namespace {

using Effect = std::shared_ptr<engine::ParticleSystem>;

// Made once per run; a kept global, so the logout's reload leaves them.
Effect& kept(const char* name) {
    return script::KeptGlobals::instance().keep<Effect>(name);
}
Effect& mistOpen() {
    return kept("g_mistOpenParticle");
}
Effect& mistClose() {
    return kept("g_mistCloseParticle");
}
Effect& mistContinue() {
    return kept("g_mistContinueParticle");
}
Effect& waterfall() {
    return kept("g_waterfallParticle");
}
Effect& shoreLine() {
    return kept("g_shoreLineParticle");
}
Effect& planBScene() {
    return kept("g_packageBSceneParticle");
}

struct MistState {
    int64_t cardCheck = 0;  // the schedule of the card check after an opening
    // Destroying the state cancels a check still waiting, so it cannot run after the state it
    // writes to is gone. An id of 0 means none is waiting.
    ~MistState() { RemoveSchedule(cardCheck); }
};

script::ModuleState<MistState>& mistState() {
    // Allocated once and not deleted, so the state does not depend on the order in which statics
    // are destroyed at exit.
    static auto* s = new script::ModuleState<MistState>();
    return *s;
}

// Shows the effect before restarting it, because makeCloud and hide() leave clouds invisible. A
// missing effect is skipped, so a particle file that failed to load costs only its picture.
void play(const Effect& effect) {
    if (!effect) return;
    effect->setVisible(true);
    effect->resetSystem();
}

// Leaves visibility alone, while hide() below leaves the emitter alone. The city effects are
// stopped and the clouds are hidden.
void stop(const Effect& effect) {
    if (effect) effect->stopSystem();
}

void hide(const Effect& effect) {
    if (effect) effect->setVisible(false);
}

// Gives a centred cloud that is stopped and hidden, so nothing shows until play(). A node that is
// not a particle system gives nullptr, which leaves its slot empty.
Effect makeCloud(const char* file, bool loop) {
    auto node = qorex::CQXUtils::CreateMistParicleByName(file, loop);
    auto effect = std::dynamic_pointer_cast<engine::ParticleSystem>(node);
    if (!effect) return nullptr;
    effect->setPosition(qorex::CQXUtils::GetScreenCenterPos());
    effect->stopSystem();
    effect->setVisible(false);
    return effect;
}

// Only stops the effect. Its position, size and parent are set later by placeInCity, because they
// belong to the city map and that is not up yet when the effects are made.
Effect makeCityEffect(const char* file) {
    Effect effect = qorex::CParticleManager::GetInstance()->CreateParticleEffect(file, false);
    if (effect) effect->stopSystem();
    return effect;
}

// Runs at each opening on the city, since the kept effect has to be put into the map that has just
// been loaded.
void placeInCity(const Effect& effect, engine::Vec2 at, engine::Size size) {
    if (!effect) return;
    play(effect);
    effect->setPosition(at);
    effect->setContentSize(size);
    qorex::CQXUtils::AddInMap(effect, enMapZorder_Paricle);
}

// The player's home tile on the world map, as the menu bar keeps it.
engine::Vec2 homeTile() {
    return {static_cast<float>(g_MainMenuBar_HomePosX), static_cast<float>(g_MainMenuBar_HomePosY)};
}

}  // namespace

void mistModuleLoaded() {
    mistState().reset();
}

// The 0.5 s camera action of a transition, centred by the current scene.
engine::ActionPtr Loading_MistCreateAction(double startScale, double endScale) {
    // Both callers in this file return early without a game logic, so it is used here unchecked.
    const qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
    qorex::CGameMapLevel* level = logic->GetCurGameMapLevel();
    // With no level the camera action gets tile (0, 0) and a zero anchor, so the sequence around
    // it still runs to its last step.
    engine::Vec2 centre{0, 0};
    engine::Vec2 anchor{0, 0};
    bool isTile = true;
    if (level && level->GetMapLevelType() == GameMapLevelType_City) {
        centre = {1920, 2500};
        anchor = {320, 1136};
        // The city's centre is a fixed point on the map, while the world map's centre is a tile.
        // This flag tells the camera action which of the two it gets.
        isTile = false;
    } else if (level) {
        const int x = logic->GetEnterWildMapFocusTileX();
        const int y = logic->GetEnterWildMapFocusTileY();
        // Only the pair (-1, -1) means that no focus tile was set, and then the camera centres on
        // the player's home. A pair such as (-1, 5) would be used as it stands.
        centre = (x == -1 && y == -1) ? homeTile()
                                      : engine::Vec2{static_cast<float>(x), static_cast<float>(y)};
        anchor = {320, 568};
    }
    // Closing and opening both take their zoom time from this constant, so changing it changes
    // both.
    return qorex::CMapCameraScale::create(kLoadingMistCloseSeconds, static_cast<float>(startScale),
                                          static_cast<float>(endScale), centre.x, centre.y,
                                          anchor.x, anchor.y, isTile);
}

}  // namespace game::loading

void Loading_InitMistParticle() {
    using namespace game::loading;
    // Each slot is filled only while it is empty. Calling this again is harmless and tries once
    // more to make an effect that failed before.
    if (!mistOpen()) mistOpen() = makeCloud(kMistOpenFile, false);
    if (!mistClose()) mistClose() = makeCloud(kMistCloseFile, false);
    if (!mistContinue()) mistContinue() = makeCloud(kMistContinueFile, true);
    // The same test guards the effects wherever they are stopped or placed. The branches must stay
    // in step, or an effect would be placed that was not made here.
    if (Util_IsGooglePlay_PlanB()) {
        if (!planBScene()) planBScene() = makeCityEffect(kPlanBSceneFile);
    } else {
        if (!waterfall()) waterfall() = makeCityEffect(kWaterfallFile);
        if (!shoreLine()) shoreLine() = makeCityEffect(kShoreLineFile);
    }
}

void Loading_MistClose(std::function<void()> callBackFunc, double startScale, double endScale) {
    using namespace game::loading;
    qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
    // Leaving before the lock is taken keeps the screen usable, but `callBackFunc` does not run in
    // this case.
    if (!logic) return;
    // This lock is not released here. Loading_MistOpenEnd ends it by the same id, so a closing has
    // to be followed by an opening.
    WaitingConnnect_Start(kWaitingConnectDefaultSeconds, true, {}, kLoadingMistLockId);
    if (Util_IsGooglePlay_PlanB()) {
        stop(planBScene());
    } else {
        stop(waterfall());
        stop(shoreLine());
    }
    play(mistClose());
    // The callback comes after the zoom in the sequence, so whatever it starts begins 0.5 s later,
    // once the camera has stopped.
    logic->runAction(engine::Sequence::create(
        {Loading_MistCreateAction(startScale, endScale),
         engine::CallFunc::create([callBackFunc = std::move(callBackFunc)] {
             if (callBackFunc) callBackFunc();
         })}));
}

void Loading_MistContinue() {
    using namespace game::loading;
    // The closing cloud plays once, while the one that replaces it was made looping and so covers
    // a load of any length.
    hide(mistClose());
    play(mistContinue());
}

void Loading_MistOpen(double startScale, double endScale) {
    using namespace game::loading;
    MainMenuBar_ResetMenuBarAction();
    qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
    if (!logic) return;
    // Asked for again under the same id, so an opening that no closing came before is locked as
    // well.
    WaitingConnnect_Start(kWaitingConnectDefaultSeconds, true, {}, kLoadingMistLockId);
    hide(mistContinue());
    // The delay and the zoom add up to 0.5 + 0.5 = 1.0 s before Loading_MistOpenEnd, while the
    // opening cloud below starts at once.
    logic->runAction(
        engine::Sequence::create({engine::DelayTime::create(kLoadingMistOpenDelaySeconds),
                                  Loading_MistCreateAction(startScale, endScale),
                                  engine::CallFunc::create([] { Loading_MistOpenEnd(); })}));
    play(mistOpen());
    qorex::CGameMapLevel* level = logic->GetCurGameMapLevel();
    // Only the city carries ambience effects. The loading type tells which map is being opened,
    // and without a level there is nothing to attach them to.
    if (gamestate_GetCurrentLoadingType() != LOADING_MAIN_CITY || !level) return;
    if (Util_IsGooglePlay_PlanB()) {
        const engine::Size size = level->GetInnerContainerSize();
        placeInCity(planBScene(), {0, 0}, size);
    } else {
        placeInCity(shoreLine(), {1170, 400}, {4400, 2500});
        placeInCity(waterfall(), {2500, 1600}, {400, 400});
    }
}

namespace {

// The shop's effect on the dock, once the dock stands.
void playDockShopEffect() {
    qorex::CMainCityBuilding* dock =
        qorex::CActorManger::GetInstance()->FindMainCityBuildingByType(MainCity_Type_Dock);
    if (dock && dock->GetBuildLevel() > 0) dock->PlayEmptyParticle(kDockShopFile);
}

}  // namespace

void Loading_MistOpenEnd() {
    using namespace game::loading;
    // Ends the lock by the id that closing and opening took it with, before the tutorial or an
    // offer can need a touch.
    WaitingConnnect_End(kLoadingMistLockId);
    // Read when the opening ends, so the steps below follow the state the game is in now.
    const int state = qorex::CGameLogic::GetInstance()->GetCurrentStateType();
    if (state == enGameState_MainCity) {
        if (!Util_IsGooglePlay_PlanB()) {
            byname::City_Cinematic_NormalScript();
            playDockShopEffect();
        }
        // The event is finished before the guide is set up, so a tutorial step waiting for the
        // city is settled first. Announcement and offers come after both.
        Cinematic_Guide_FinishWaitingEvent(Cinematic_WaitingEvent_SwitchCityStateSucc);
        Gamelogic_InitGuide(false);
        byname::Rezerur_Job_ShowAnnounce();
        byname::MainMenuBar_OpenWaitingPushOffers();
    } else if (state == enGameState_WildMap) {
        Cinematic_Guide_FinishWaitingEvent(Cinematic_WaitingEvent_SwitchMapStateSucc);
    }
    // Two openings within 5 s leave one check, 5 s after the second, because the earlier schedule
    // is dropped first.
    RemoveSchedule(mistState()->cardCheck);
    mistState()->cardCheck = AddSchedule(
        [](double) {
            // Cleared as the check runs, so a later RemoveSchedule is not given the id of a
            // schedule that has already fired.
            mistState()->cardCheck = 0;
            byname::MaiMenuBar_CheckWeeklyOrMonthlyCardCanGet();
        },
        kLoadingCardCheckDelaySeconds, 0);
}
