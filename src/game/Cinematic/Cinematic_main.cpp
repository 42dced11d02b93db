// The module `Cinematic/Cinematic_main`: the tutorial's command table, the queued script, the
// running guide and the waiting events.
#include "game/Cinematic/Cinematic_main.h"

#include "game/UISystem/UIManger.h"
#include "game/Util.h"

#include "script/Log.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <string>
#include <unordered_set>

namespace {

// The waiting events steps can wait for; another id is not one.
const std::unordered_set<int>& registeredEvents() {
    static const std::unordered_set<int> events = {
        Cinematic_WaitingEvent_BuildingLvup,
        Cinematic_WaitingEvent_MapMenuOpen,
        Cinematic_WaitingEvent_MapMenuClose,
        Cinematic_WaitingEvent_CityBuildingMenuOpen,
        Cinematic_WaitingEvent_CityBuildingMenuClose,
        Cinematic_WaitingEvent_TrainSoldierSucc,
        Cinematic_WaitingEvent_GuideMonsterCreateSucc,
        Cinematic_WaitingEvent_SwitchMapStateSucc,
        Cinematic_WaitingEvent_SwitchCityStateSucc,
        Cinematic_WaitingEvent_GuideUpdateSucc,
        Cinematic_WaitingEvent_StartFightMonster,
        Cinematic_WaitingEvent_EndFightMonster,
        Cinematic_WaitingEvent_BuildingFreeLvupOpen,
        Cinematic_WaitingEvent_BuildingLvupAckMsgRecv,
    };
    return events;
}

struct CinematicMainState {
    CinematicFunctionList functions;
    CinematicScript running;
    CinematicScript next;
    int stepIndex = 0;
    bool skip = false;
    int currentGuide = 0;
    std::unordered_set<int> finishedEvents;
};

script::ModuleState<CinematicMainState>& state() {
    static auto* s = new script::ModuleState<CinematicMainState>();
    return *s;
}

void load() {
    state().reset();
    script::Registry::instance().define<void()>("Cinematic_Run", Cinematic_Run);
    state()->functions[Cinematic_CMD_UnFocusPageControl] = Cinematic_Func_UnFocusPageControl;
}

script::ModuleRegistrar registrar({"Cinematic/Cinematic_main", {}, load, [] { state().drop(); }});

}  // namespace

CinematicFunctionList& Cinematic_Function_List() {
    return state()->functions;
}

bool Cinematic_Guide_FinishWaitingEvent(int eventId) {
    if (!registeredEvents().count(eventId)) {
        script::log().warn("tutorial waiting event {} is not one; not marked", eventId);
        return false;
    }
    state()->finishedEvents.insert(eventId);
    return true;
}

bool Cinematic_Guide_IsWaitingEventFinished(int eventId) {
    return state()->finishedEvents.count(eventId) > 0;
}

void Cinematic_Guide_ResetWaitingEvent(int eventId) {
    state()->finishedEvents.erase(eventId);
}

void Cinematic_Guide_SetCurrRunGuideID(int guideId) {
    state()->currentGuide = guideId;
    Util_MissionOnBegin("newbie" + std::to_string(guideId));
}

int Cinematic_Guide_GetCurrRunGuideID() {
    return state()->currentGuide;
}

bool Cinematic_SetNextScript(CinematicScript script) {
    state()->next = std::move(script);
    return true;
}

CinematicScript Cinematic_GetNextScript() {
    return state()->next;
}

void Cinematic_Clear() {
    CinematicMainState& s = *state();
    s.skip = false;
    s.running = nullptr;
    s.next = nullptr;
    s.stepIndex = 0;
}

bool Cinematic_Func_UnFocusPageControl(const CinematicStep&) {
    UI_ClosePageLayerByName(kGuideFocusPage);
    return true;
}

void Cinematic_Run() {
    CinematicMainState& s = *state();
    if (s.next) {
        s.running = std::move(s.next);
        s.next = nullptr;
        s.stepIndex = 0;
    }
    if (!s.running) return;
    if (s.stepIndex >= static_cast<int>(s.running->size())) {
        s.running = nullptr;
        s.stepIndex = 0;
        return;
    }
    // The script is held for the call: a step may queue another or clear the runner.
    const CinematicScript script = s.running;
    const CinematicStep& step = (*script)[static_cast<size_t>(s.stepIndex)];
    const int command = static_cast<int>(step.GetValueInt("cmd"));
    auto it = s.functions.find(command);
    bool done = true;
    if (it == s.functions.end() || !it->second) {
        script::log().warn("tutorial step {} has no command {}; passed over", s.stepIndex, command);
    } else {
        done = it->second(step);
    }
    CinematicMainState& after = *state();
    if (done && after.running == script) ++after.stepIndex;
}

CinematicScript Cinematic_GetRunningScript() {
    return state()->running;
}

int Cinematic_GetStepIndex() {
    return state()->stepIndex;
}
