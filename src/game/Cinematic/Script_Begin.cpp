// The module `Cinematic/Script_Begin`: the opening battle's four scripts and its start and end.
#include "game/Cinematic/Script_Begin.h"

#include "game/Cinematic/CinematicScriptData.h"
#include "game/Cinematic/Cinematic_func_Begin.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger.h"
#include "game/Util.h"
#include "game/gamestate/loadstate.h"

#include "qorex/CGameLogic.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

namespace {

constexpr const char* kMission = "firstFight";

struct BeginScripts {
    CinematicScript first, second, third, fourth;
};

script::ModuleState<BeginScripts>& scriptBeginState() {
    static auto* s = new script::ModuleState<BeginScripts>();
    return *s;
}

// Hand-overs name the next script; it is taken as it stands when the naming script is built.
CinematicScript byName(std::string_view name) {
    const BeginScripts& s = *scriptBeginState();
    if (name == "begin_secondFight") return s.second;
    if (name == "begin_thirdFight") return s.third;
    if (name == "begin_fourthFight") return s.fourth;
    if (name == "begin_firstFight") return s.first;
    return nullptr;
}

void build(CinematicScript& slot, const char* name) {
    if (slot) return;
    slot = Cinematic_LoadScript(name, {byName, {}});
}

void loadScriptBegin() {
    scriptBeginState().reset();
    script::Registry& r = script::Registry::instance();
    r.define(byname::Init_Begin_Scripts, Init_Begin_Scripts);
    r.define(byname::Run_Begin_FirstFight, Run_Begin_FirstFight);
    r.define(byname::End_Begin_Scripts, End_Begin_Scripts);
    r.define(byname::Clear_Begin_Scripts, Clear_Begin_Scripts);
}

script::ModuleRegistrar scriptBeginModule({"Cinematic/Script_Begin",
                                           {"Cinematic/Cinematic_main",
                                            "Cinematic/Cinematic_func_Begin"},
                                           loadScriptBegin,
                                           [] { scriptBeginState().drop(); }});

}  // namespace

CinematicScript Script_Begin_GetFirstFight() {
    return scriptBeginState()->first;
}
CinematicScript Script_Begin_GetSecondFight() {
    return scriptBeginState()->second;
}
CinematicScript Script_Begin_GetThirdFight() {
    return scriptBeginState()->third;
}
CinematicScript Script_Begin_GetFourthFight() {
    return scriptBeginState()->fourth;
}

void Init_Begin_Scripts() {
    BeginScripts& s = *scriptBeginState();
    build(s.fourth, "begin_fourthFight");
    build(s.third, "begin_thirdFight");
    build(s.second, "begin_secondFight");
    build(s.first, "begin_firstFight");
}

bool Run_Begin_FirstFight() {
    Util_MissionOnBegin(kMission);
    return Cinematic_StartScript(scriptBeginState()->first);
}

void End_Begin_Scripts() {
    UI_CloseAllPageLayerByZOrder(enZorderUI);
    UI_CloseAllPageLayerByZOrder(enZorderMsgBox);
    gamestate_Start_load_MainCity(enLoadMainCity_FromGuide);
    Util_MissionOnCompleted(kMission);
}

void Clear_Begin_Scripts() {
    *scriptBeginState() = BeginScripts{};
    Cinematic_Clear();
    Cinematic_Func_PauseFight(false);
}
