// The guides' numbered step functions 1 to 11 (module `Cinematic/Guide_SpecialProcessFunc`), the
// guide monster's tile and the camera that follows the player's latest march.
#include "game/Cinematic/Guide_StepFunctions.h"

#include "CProto.pb.h"
#include "game/Cinematic/Cinematic_func_guide/Cinematic_func_guide.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/login/Login/AccountCentre.h"
#include "game/login/Login/LoginSteps.h"
#include "game/names/Chat_Main_Names.h"
#include "game/names/MainMenuBar_Names.h"
#include "game/names/hero_Names.h"

#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CArmy.h"
#include "qorex/CChatManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/CGameMapLevel.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <functional>
#include <map>

namespace {

using Param = std::optional<qorex::Cjson::Json>;
using SpecialFunc = std::function<std::optional<bool>(const Param&)>;

// The follow flag and the army id are set separately, and the camera moves only when both are in
// place. The monster's tile counts as unknown while neither coordinate is above 0.
struct GuideSpecialState {
    std::map<int, SpecialFunc> functions;  // g_Guide_SpecialProcessFunc_tableFuncID
    int monsterX = 0, monsterY = 0;
    int lockScreenArmyUid = 0;
    bool isRunLockScreenArmy = false;
};

script::ModuleState<GuideSpecialState>& guideStepFunctionsState() {
    static auto* s = new script::ModuleState<GuideSpecialState>();
    return *s;
}

// Gives nothing both for an absent parameter and for one that is not a number; each caller decides
// whether that means a default or a step left undone.
std::optional<int> intParam(const Param& p) {
    if (!p || !p->is_number()) return std::nullopt;
    return p->get<int>();
}

// Ends a guide: saved as done at the server, the running one stopped.
void endGuide(int guideId) {
    Cinematic_Guide_ForcedFinish(guideId);
}

// Without a numeric parameter it asks for id 1. The step counts as done once the request is handed
// over; the tile comes separately through Guide_SpecialProcessFunc_SetGuideMonsterPos and is read
// by function 2.
std::optional<bool> createGuideMonster(const Param& p) {
    protocol::SingleInt32 ask;
    ask.set_id(intParam(p).value_or(1));
    Packet_Full(REQUEST_ONE_REBEL_POS_REQ, ask);
    return true;
}

std::optional<bool> focusGuideMonster(const Param&) {
    const GuideSpecialState& s = *guideStepFunctionsState();
    // Both coordinates must be 0 or less to count as no tile, so (0, 5) is still pointed at. With
    // no tile the running guide is stopped and guide 3 finished, and the step is still answered as
    // done.
    if (s.monsterX <= 0 && s.monsterY <= 0) {
        Cinematic_CallCommand(Cinematic_CMD_StopGuide);
        Cinematic_func_FinishGuide(3);
        return true;
    }
    const qorex::Cjson::Json step = {
        {"cmd", Cinematic_CMD_FocusMapBuilding}, {"x", s.monsterX}, {"y", s.monsterY}};
    // The command's own answer is dropped here, unlike in function 5, so this step is done
    // whatever the command reports.
    Cinematic_CallCommand(Cinematic_CMD_FocusMapBuilding, CinematicStep(qorex::Cjson(step)));
    return true;
}

std::optional<bool> focusMenuBarBuildingProg(const Param&) {
    engine::Widget* bar = UI_GetPageLayerByName("ui_mainmenubar");
    // With the bar or its list absent there is nothing to point at, and answering done keeps the
    // guide from waiting on it.
    if (!bar || !UI_GetListView(bar, 52)) return true;
    int row = 0;
    const auto rows =
        byname::g_MainMenuBar_tableProgListData().value_or(std::unordered_map<int, int>{});
    // The map is unordered and keyed from 1, so positions are tried in rising order and the lowest
    // match wins. The list index starts at 0: a building row at position 3 gives row 2. With no
    // match, row stays 0, the first row.
    for (int position = 1; position <= static_cast<int>(rows.size()); ++position) {
        auto it = rows.find(position);
        if (it != rows.end() && it->second == enProgType_Build) {
            row = position - 1;
            break;
        }
    }
    const qorex::Cjson::Json step = {{"cmd", Cinematic_CMD_FocusListControl},
                                     {"Name", "ui_mainmenubar"},
                                     {"TagList", {52}},
                                     {"Index", row},
                                     {"Tag", 576}};
    // While the bar is open the step is done only when the ring is on the button.
    return Cinematic_CallCommand(Cinematic_CMD_FocusListControl, CinematicStep(qorex::Cjson(step)));
}

// For a guest account guide 15 is ended; in both cases the step itself is done.
std::optional<bool> judgeBindAccount(const Param&) {
    if (g_isGuestAcc()) endGuide(15);
    return true;
}

std::optional<bool> openBindAccountPage(const Param&) {
    Login_AccountCenterOpen();
    return true;
}

std::optional<bool> openLandOccupyPage(const Param&) {
    engine::Widget* page = UI_CreatePageLayerByFileName("UI/Guide_occupy", EUIOpenAction_None);
    if (!page) return true;
    UI_SetTextByTag(page, 83, GetGameTextChar("LC_TUT_Occupy_Territories_Title"));
    UI_SetTextByTag(page, 46, GetGameTextChar("LC_TUT_Occupy_Territories_text"));
    UI_SetTextByTag(page, 90, GetGameTextChar("LC_TUT_Occupy_Territories_Des"));
    // The handler finds the page by name and captures no pointer, so it does not depend on the
    // widget still being alive.
    UI_OnRelease(UI_GetNode(page, 258), [] { UI_ClosePageLayerByName("UI/Guide_occupy"); });
    return true;
}

// The parameter is the id of the guide to end. Without it there is no answer, which
// Guide_SpecialProcessFunc_Run turns into a step not done.
std::optional<bool> judgeCanSendSoldier(const Param& p) {
    const std::optional<int> guide = intParam(p);
    if (!guide) return std::nullopt;
    const qorex::CTroopInfo* troops = qorex::CAccountData::GetInstance()->GetTroopInfo();
    if (!troops) return true;
    // Sending needs both a hero and troops in the city, so lacking either ends the guide. A hero
    // list that yields no value counts as empty.
    if (byname::Hero_GetListByType(HERO_IN_CITY)
            .value_or(std::vector<protocol::BaseHero>{})
            .empty() ||
        troops->GetCityTroops().empty()) {
        endGuide(*guide);
    }
    return true;
}

std::optional<bool> setChatPageTab(const Param& p) {
    const std::optional<int> channel = intParam(p);
    if (!channel) return std::nullopt;
    byname::Chat_Main_SetActiveChannel(*channel);
    return true;
}

std::optional<bool> judgeChatServerOk(const Param&) {
    const qorex::CChatManager* chat = qorex::CChatManager::GetInstance();
    // No chat manager is treated like one that is not logged in: guide 27 ends.
    if (!chat || !chat->IsLogin()) endGuide(27);
    return true;
}

void init() {
    auto& f = guideStepFunctionsState()->functions;
    // A filled table is left as it is, so calling this again changes nothing.
    if (!f.empty()) return;
    f[1] = createGuideMonster;
    f[2] = focusGuideMonster;
    // Turns following on without touching the stored army id, so an army stored earlier is
    // followed from the next update.
    f[3] = [](const Param&) -> std::optional<bool> {
        guideStepFunctionsState()->isRunLockScreenArmy = true;
        return true;
    };
    // Clears the id as well as the flag; otherwise the next use of function 3 would follow the old
    // army again.
    f[4] = [](const Param&) -> std::optional<bool> {
        guideStepFunctionsState()->isRunLockScreenArmy = false;
        guideStepFunctionsState()->lockScreenArmyUid = 0;
        return true;
    };
    f[5] = focusMenuBarBuildingProg;
    f[6] = judgeBindAccount;
    f[7] = openBindAccountPage;
    f[8] = openLandOccupyPage;
    f[9] = judgeCanSendSoldier;
    f[10] = setChatPageTab;
    f[11] = judgeChatServerOk;
}

void loadGuideStepFunctions() {
    // The reset comes before init, which fills the table only when it finds it empty.
    guideStepFunctionsState().reset();
    script::Registry& r = script::Registry::instance();
    r.define(byname::Guide_SpecialProcessFunc_SetLockScreenArmyUID,
             Guide_SpecialProcessFunc_SetLockScreenArmyUID);
    r.define(byname::Guide_SpecialProcessFunc_SetGuideMonsterPos,
             Guide_SpecialProcessFunc_SetGuideMonsterPos);
    r.define(byname::Guide_SpecialProcessFunc_Update, Guide_SpecialProcessFunc_Update);
    init();
}

script::ModuleRegistrar guideStepFunctionsModule(
    {"Cinematic/Guide_SpecialProcessFunc", {}, loadGuideStepFunctions, nullptr});

}  // namespace

// Callers can tell an unknown number from an unfinished step: id 12 gives nothing, while id 10
// without a channel gives false.
std::optional<bool> Guide_SpecialProcessFunc_Run(int id, const Param& param) {
    auto& f = guideStepFunctionsState()->functions;
    auto it = f.find(id);
    if (it == f.end()) return std::nullopt;
    // Calls a copy, so the function object outlives the call even if the table is changed
    // meanwhile.
    const SpecialFunc fn = it->second;
    // A function without an answer leaves its step not done.
    return fn(param).value_or(false);
}

void Guide_SpecialProcessFunc_SetGuideMonsterPos(int x, int y) {
    guideStepFunctionsState()->monsterX = x;
    guideStepFunctionsState()->monsterY = y;
}

// Stored whether or not following is on; the flag is left alone.
void Guide_SpecialProcessFunc_SetLockScreenArmyUID(int armyUid) {
    guideStepFunctionsState()->lockScreenArmyUid = armyUid;
}

int Guide_SpecialProcessFunc_GetLockScreenArmyUID() {
    return guideStepFunctionsState()->lockScreenArmyUid;
}

bool Guide_SpecialProcessFunc_IsLockScreenArmy() {
    return guideStepFunctionsState()->isRunLockScreenArmy;
}

// Whenever something is lacking, the camera stays where it is and the state is unchanged. An army
// that is not found keeps its id, so following resumes if a later update finds it.
void Guide_SpecialProcessFunc_Update() {
    const GuideSpecialState& s = *guideStepFunctionsState();
    if (!s.isRunLockScreenArmy || s.lockScreenArmyUid <= 0) return;
    const qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
    if (!actors || !logic) return;
    qorex::CGameMapLevel* level = logic->GetCurGameMapLevel();
    if (!level) return;
    const qorex::CArmy* army = actors->FindArmyByUniID(s.lockScreenArmyUid);
    if (!army) return;
    level->SetToCamera(army->GetPosition(), false);
}
