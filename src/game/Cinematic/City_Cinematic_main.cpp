// The module `Cinematic/City_Cinematic_main`: the city's ambient scripts in their seven slots.
#include "game/Cinematic/City_Cinematic_main.h"

#include "game/Cinematic/CinematicScriptData.h"
#include "game/Cinematic/Cinematic_func_Begin/Cinematic_func_Begin.h"
#include "game/Enum/enumdata.h"
#include "game/Util/Util.h"

#include "qorex/CActorManger.h"
#include "qorex/CGameLogic.h"
#include "qorex/CTeam.h"
#include "qorex/HostCalls.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <array>

namespace {

// A null `script` means the slot is free. `index` is empty before the first start, 0 when stopped,
// and otherwise the number of the next step from 1; a slot with a script and index 0 is halted but
// still taken.
struct Slot {
    CinematicScript script;
    std::optional<int> index;
    bool loop = false;
};

// The arrays have one extra element so that nodes and slots are reached by their own numbers from
// 1. `scripts` keeps the built scripts for reuse, while `slots` holds what is playing.
struct CityCinematicState {
    std::array<engine::Vec2, kCityPathNodes + 1> nodes;
    std::array<Slot, kCityScriptSlots + 1> slots;  // 1 to 7
    std::array<CinematicScript, kCityScriptSlots + 1> scripts;
    std::optional<CinematicStep> createArmy;
    CityCinematicState() { nodes.fill(kCityDefaultNode); }
};

script::ModuleState<CityCinematicState>& cityCinematicMainState() {
    static auto* s = new script::ModuleState<CityCinematicState>();
    return *s;
}

// The position is the slot number, and City_Cinematic_StartMoveToPark relies on 4 to 7 being
// infantry, cavalry, archer and catapult in that order.
constexpr const char* kSlotScripts[kCityScriptSlots + 1] = {nullptr,
                                                            "city_patrol",
                                                            "city_guard",
                                                            "city_soldiers",
                                                            "city_infantry_move",
                                                            "city_cavalry_move",
                                                            "city_archer_move",
                                                            "city_catapult_move"};

// City_Cinematic_InitScript: the army record and the seven scripts from the nodes known now.
void initScripts() {
    // Nodes must be set before this runs, since positions are asked for while the scripts are
    // built; a node in range that was never set gives kCityDefaultNode, one out of range gives
    // nothing.
    CityCinematicState& s = *cityCinematicMainState();
    CinematicScriptSources sources;
    sources.node = [](int node) -> std::optional<engine::Vec2> {
        if (node < 1 || node > kCityPathNodes) return std::nullopt;
        return cityCinematicMainState()->nodes[static_cast<size_t>(node)];
    };
    for (int slot = 1; slot <= kCityScriptSlots; ++slot)
        s.scripts[static_cast<size_t>(slot)] = Cinematic_LoadScript(kSlotScripts[slot], sources);
    CinematicScript army = Cinematic_LoadScript("city_army", sources);
    // Only the first step of the army script is kept, to be called directly as a plain operation
    // and not played in a slot.
    if (army && !army->empty()) s.createArmy = army->front();
}

bool inMainCity() {
    const qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
    return logic && logic->GetCurrentStateType() == enGameState_MainCity;
}

// One step of a slot, as City_Cinematic_Run_OneScript.
void runSlot(Slot& slot) {
    // Passes over slots that are free, never started or halted at index 0.
    if (!slot.script || !slot.index || *slot.index <= 0) return;
    const int length = static_cast<int>(slot.script->size());
    // Wrapping round takes a frame of its own: after step 4 of 4 the index is 5, this call sets it
    // to 1, and step 1 runs on the next frame. Without the loop flag the slot becomes free for
    // another script.
    if (*slot.index > length) {
        if (slot.loop) {
            slot.index = 1;
        } else {
            slot.script = nullptr;
            slot.index = 0;
        }
        return;
    }
    // The copy keeps the record behind `step` alive through the call, even if the slot's own
    // pointer is replaced meanwhile.
    const CinematicScript held = slot.script;
    const CinematicStep& step = (*held)[static_cast<size_t>(*slot.index - 1)];
    if (!step.HasMember("cmd")) {
        // A gap in the script: the slot stops and stays taken until the slots are cleared.
        slot.index = 0;
        return;
    }
    // An unknown command is passed over so that it cannot hold the slot; a looping script logs it
    // again on each round.
    if (!Cinematic_Function_List().count(step.command())) {
        script::log().warn("city script step {} names command {}, which has none; passed over",
                           *slot.index, step.command());
        slot.index = *slot.index + 1;
        return;
    }
    // A step that reports false is called again next frame. Only this slot waits; the others go
    // on.
    if (Cinematic_CallCommand(step.command(), step)) slot.index = *slot.index + 1;
}

void loadCityCinematicMain() {
    cityCinematicMainState().reset();
    script::Registry& r = script::Registry::instance();
    r.define(byname::City_Cinematic_Run, City_Cinematic_Run);
    r.define(byname::City_Cinematic_InitNodePath, City_Cinematic_InitNodePath);
    // Wrapped to discard the result, so callers by name are not told whether the actor manager was
    // there.
    r.define(byname::City_Cinematic_NormalScript, [] { City_Cinematic_NormalScript(); });
    r.define(byname::City_Cinematic_Clear, City_Cinematic_Clear);
    r.define(byname::City_Cinematic_RefreshBuildSoldier, City_Cinematic_RefreshBuildSoldier);
    r.define(byname::City_Cinematic_StartMoveToPark, City_Cinematic_StartMoveToPark);
}

// Both modules are named as dependencies because the slots run through the command table, which
// must be filled before they play.
script::ModuleRegistrar cityCinematicMainModule({"Cinematic/City_Cinematic_main",
                                                 {"Cinematic/Cinematic_main",
                                                  "Cinematic/Cinematic_func_Begin"},
                                                 loadCityCinematicMain,
                                                 [] { cityCinematicMainState().drop(); }});

}  // namespace

void City_Cinematic_Run() {
    CityCinematicState& s = *cityCinematicMainState();
    for (int slot = 1; slot <= kCityScriptSlots; ++slot)
        runSlot(s.slots[static_cast<size_t>(slot)]);
}

// An index outside 1 to 100 is ignored. Setting a node after the scripts were built does not
// change those scripts.
void City_Cinematic_InitNodePath(int index, float posX, float posY) {
    if (index < 1 || index > kCityPathNodes) return;
    cityCinematicMainState()->nodes[static_cast<size_t>(index)] = {posX, posY};
}

engine::Vec2 City_Cinematic_GetNode(int index) {
    if (index < 1 || index > kCityPathNodes) return kCityDefaultNode;
    return cityCinematicMainState()->nodes[static_cast<size_t>(index)];
}

// A null script leaves the slot free: the index becomes 1, but runSlot passes over a slot with no
// script, and a later start still succeeds.
void City_Cinematic_StartScript(int index, CinematicScript script, bool loop) {
    if (index < 1 || index > kCityScriptSlots) return;
    Slot& slot = cityCinematicMainState()->slots[static_cast<size_t>(index)];
    if (slot.script) return;
    slot.script = std::move(script);
    slot.index = 1;
    slot.loop = loop;
}

CinematicScript City_Cinematic_GetSlotScript(int index) {
    if (index < 1 || index > kCityScriptSlots) return nullptr;
    return cityCinematicMainState()->slots[static_cast<size_t>(index)].script;
}

std::optional<int> City_Cinematic_GetSlotIndex(int index) {
    if (index < 1 || index > kCityScriptSlots) return std::nullopt;
    return cityCinematicMainState()->slots[static_cast<size_t>(index)].index;
}

bool City_Cinematic_NormalScript() {
    CityCinematicState& s = *cityCinematicMainState();
    // The patrol script in slot 1 stands as the sign that all seven were built.
    if (!s.scripts[1]) initScripts();
    // The army is made before the slots start and before the refreshes below, which look up its
    // teams.
    if (s.createArmy) Cinematic_CallCommand(Cinematic_CMD_CreateArmy, *s.createArmy);
    // Calling this again while slots 1 to 3 are taken does not restart them, because
    // City_Cinematic_StartScript leaves a taken slot alone.
    for (int slot = 1; slot <= 3; ++slot)
        City_Cinematic_StartScript(slot, s.scripts[static_cast<size_t>(slot)], true);
    City_Cinematic_RefreshBuildSoldier();
    City_Cinematic_RefreshParkTeam();
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    if (!actors) return false;
    // Teams 19 to 22 start hidden; one that is missing is skipped and the rest are still handled.
    for (int team = 19; team <= 22; ++team) {
        if (qorex::CTeam* t = actors->FindTeamByUID(kCityArmyUID, team)) t->SetVisible(false);
    }
    return true;
}

// Only the slots are emptied. The nodes, built scripts and army record stay, so the next
// City_Cinematic_NormalScript starts without building them again.
void City_Cinematic_Clear() {
    for (Slot& slot : cityCinematicMainState()->slots) slot = Slot{};
}

void City_Cinematic_RefreshBuildSoldier() {
    if (!inMainCity()) return;
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    if (!actors) return;
    // One entry per team from 13: cavalry for 13, archers for 14 and 15, catapults for 16,
    // infantry for 17 and 18. Team 16, for example, reads element 3.
    constexpr int kArmOf[] = {enArmService_Cavalry,  enArmService_Archer,   enArmService_Archer,
                              enArmService_Catapult, enArmService_Infantry, enArmService_Infantry};
    for (int team = 13; team <= 18; ++team) {
        qorex::CTeam* t = actors->FindTeamByUID(kCityArmyUID, team);
        // The first missing team ends the refresh, leaving the teams after it as they were.
        if (!t) return;
        t->SetVisible(HasTroopProgsBySoldierAttackType(kArmOf[team - 13]));
    }
}

// Does nothing outside the main city, and like the builders' refresh it stops at the first team
// that cannot be found.
void City_Cinematic_RefreshParkTeam() {
    if (!inMainCity()) return;
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    if (!actors) return;
    for (int team = 23; team <= 26; ++team) {
        qorex::CTeam* t = actors->FindTeamByUID(kCityArmyUID, team);
        if (!t) return;
        t->RefreshDisplayNumByAccountData();
    }
}

// Slot 0 marks an arm with no march and ends the call before any script is touched.
void City_Cinematic_StartMoveToPark(int attackType) {
    int slot = 0;
    if (attackType == enArmService_Infantry) slot = 4;
    if (attackType == enArmService_Cavalry) slot = 5;
    if (attackType == enArmService_Archer) slot = 6;
    if (attackType == enArmService_Catapult) slot = 7;
    if (slot == 0) return;
    // A training may finish before the ambient life was started, so the scripts are built here if
    // needed.
    if (!cityCinematicMainState()->scripts[1]) initScripts();
    // Played once without looping, so the slot frees itself at the end. A second finish of the
    // same arm during its march is dropped, not queued.
    City_Cinematic_StartScript(slot, cityCinematicMainState()->scripts[static_cast<size_t>(slot)],
                               false);
}
