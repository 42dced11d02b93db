// The module `Cinematic/Script_Begin`: the opening battle's four scripts, the two that a skip
// leads through (the naming and the first god choice), and the opening's start, skip and end.
#include "game/Cinematic/Script_Begin.h"

#include "game/Cinematic/CinematicScriptData.h"
#include "game/Cinematic/Cinematic_func_Begin/Cinematic_func_Begin.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/gamestate/loadstate/loadstate.h"

#include "qorex/CAccountData.h"
#include "qorex/CGameLogic.h"
#include "qorex/CQXUtils.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

namespace {

constexpr const char* kMission = "firstFight";

struct BeginScripts {
    CinematicScript first, second, third, fourth;
    // What a skip still leads through: the naming (handing over to the god choice), the god
    // choice, each ending the opening.
    CinematicScript skipNaming, skipGod;
    bool built = false;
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
    if (name == "begin_skipGod") return s.skipGod;
    if (name == "begin_skipNaming") return s.skipNaming;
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
    build(s.skipGod, "begin_skipGod");
    build(s.skipNaming, "begin_skipNaming");
    s.built = true;
}

bool Run_Begin_FirstFight() {
    Util_MissionOnBegin(kMission);
    const BeginScripts& s = *scriptBeginState();
    if (!s.built) return false;
    if (!s.first || !s.second || !s.third || !s.fourth) {
        // A script that could not be read (logged by the loader) would leave the player on an
        // empty begin map at every login: the opening ends as a skip does.
        script::log().info("tutorial: the opening cannot be played; it ends as a skip does");
        Skip_Begin_Scripts();
        return true;
    }
    return Cinematic_StartScript(s.first);
}

void Skip_Begin_Scripts() {
    Cinematic_Clear();
    const BeginScripts& s = *scriptBeginState();
    const qorex::CAccountData* account = GetAccountData();
    const bool hasGod = account && account->GetIntParam("GodID") > 0;
    const CinematicScript rest = hasGod                                 ? nullptr
                                 : Cinematic_func_Begin_GetPlayerName() ? s.skipGod
                                                                        : s.skipNaming;
    if (!rest) {
        End_Begin_Scripts();
        return;
    }
    // The battle stands still behind the naming and the choice; its pages and the skip go.
    UI_CloseAllPageLayerByZOrder(enZorderUI);
    UI_CloseAllPageLayerByZOrder(enZorderMsgBox);
    qorex::CQXUtils::StopCameraShake();
    Cinematic_Func_PauseFight(true);
    Cinematic_StartScript(rest);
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
