// The module `ui/Library_Research`: the research store kept in the native account data, the list,
// progress and completion answers, the page's opening and the focus on one research.
#include "game/ui/research/Library_Research/Library_Research.h"

#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/enumdata.h"
#include "game/ProgManager/ProgManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/protobuf/MessageOps.h"
#include "game/ui/city/SpeedUpPage.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/ui/research/Library_Research/Library_Research_State.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/CMainCityBuilding.h"
#include "qorex/CProgManager.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/Registry.h"

#include "CProto.pb.h"

namespace game::research {

// Keeps the player's research records in the account data in step with the server and opens the
// research page on them. Opening before a list has been received only sends the request; the
// answer then refills the records and opens the page. A focus asked for while the page is closed
// waits in the shared module state until the page is open, and is then used once. Later notices
// replace the running progress or raise a level, and refresh the views that show them. The
// module's load has to come first, as it sets up the state and registers the answer handlers.
script::ModuleState<ResearchState>& researchState() {
    static auto* s = new script::ModuleState<ResearchState>();
    return *s;
}

// Research rows are keyed by id and level together. The result is null without the data manager,
// so callers test it before reading a column.
const qorex::CDataRow* researchRow(int id, int level) {
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    return data ? data->GetGameData(DataFileResearch, id, level) : nullptr;
}

// Looks at the first research entry of the progress manager only; 0 means that nothing is running.
int runningId() {
    const qorex::CProgManager* progs = qorex::CProgManager::GetInstance();
    const qorex::CProgData* prog =
        progs ? progs->GetProgDataByTypeIndex(enProgType_Research, 0) : nullptr;
    return prog ? prog->GetProgID() : 0;
}

}  // namespace game::research

namespace {

using game::research::researchState;

// Null while there is no account data, so every user of the records tests the result first.
qorex::stResearchInfo* store() {
    qorex::CAccountData* account = GetAccountData();
    return account ? account->GetResearchInfo() : nullptr;
}

// Sending this also leads to the page being opened, because the answer's handler opens it after
// filling the records.
void requestList() {
    protocol::GetResearchListReqInfo req;
    req.set_starttype(0);
    Packet_Full(GET_RESEARCH_LIST_REQ, req);
}

// Focuses the pending target on the page just opened, then forgets it.
void consumePendingFocus() {
    auto& s = *researchState();
    // Tab 0 and id 0 count as real targets; a negative value in either field means that nothing is
    // pending.
    if (s.needFocusTab < 0 || s.needFocusId < 0) return;
    const int tab = s.needFocusTab;
    const int id = s.needFocusId;
    // Cleared before the call, because the focus function writes these fields again if it finds
    // the page closed, and clearing afterwards would wipe that new target.
    s.needFocusTab = s.needFocusId = -1;
    Library_Research_SetFocus(tab, id);
}

// Turns one server entry into a record of the account store. The keys are plain strings shared
// with the readers: "Level" is read by the level query and rewritten on completion, so a renamed
// key has to change there too.
std::unique_ptr<qorex::CQXBaseData> recordOf(const protocol::ResearchBaseInfo& info) {
    auto record = qorex::CQXBaseData::create();
    qorex::QXProperty* bag = record->GetSubParam();
    bag->SetInt("Type", info.type());
    bag->SetInt("Level", info.curlevel());
    bag->SetInt("MaxLevel", info.maxlevel());
    bag->SetInt("Status", info.status());
    return record;
}

// Defines the handler under its name first, then points the command at that name, so the name
// already resolves when the command is registered.
void registerHandler(int command, const script::Fn<qorex::calls::PacketHandler>& name,
                     void (*handler)(const std::string&)) {
    script::Registry::instance().define(name, handler);
    qorex::ClientSinkCallbackMgr::GetInstance()->RegisterScriptFunc(command, name);
}

void loadLibraryResearch() {
    researchState().reset();
    auto& r = script::Registry::instance();
    r.define(byname::Library_Research_OpenLibraryResearchPage,
             Library_Research_OpenLibraryResearchPage);
    r.define(byname::Library_Research_SetFocus, Library_Research_SetFocus);
    r.define(byname::Library_Research_ClearDataForVMBug, Library_Research_ClearDataForVMBug);
    game::research::loadPages();
    registerHandler(GET_RESEARCH_LIST_ACK, byname::Library_Research_OnResAck,
                    Library_Research_OnResAck);
    registerHandler(UPGRADE_RESEARCH_ACK, byname::Library_Research_OnResUpgradeAck,
                    Library_Research_OnResUpgradeAck);
    registerHandler(UPGRADE_RESEARCH_NTF, byname::Library_Research_OnUpgradeResearchNtfInfo,
                    Library_Research_OnUpgradeResearchNtfInfo);
    registerHandler(RESEARCH_COMPLETE_NTF, byname::Library_Research_OnResearchCompleteNtf,
                    Library_Research_OnResearchCompleteNtf);
}

// Hands the module its load function and, as the counterpart of the reset done there, a function
// that drops the state.
script::ModuleRegistrar libraryResearchModule({"ui/Library_Research", {}, loadLibraryResearch, [] {
                                                   researchState().drop();
                                               }});

}  // namespace

void Library_Research_OpenLibraryResearchPage() {
    // This flag is set by the list answer, not by the request, so opening again before the answer
    // arrives sends another request.
    if (!researchState()->hasPullMsg) {
        requestList();
        return;
    }
    Library_Research_OpenPage();
}

// With the page closed, a call for tab 2 and research 15 stores both, opens the page, and comes
// back here through the pending focus with the same values; now the page is found, and the tab is
// selected before the research is focused.
void Library_Research_SetFocus(int tab, int researchId) {
    auto& s = *researchState();
    if (!UI_GetPageLayerByName(kLibraryResearchPage)) {
        s.needFocusTab = tab;
        s.needFocusId = researchId;
        const qorex::stResearchInfo* records = store();
        // Tests the records themselves and not the received flag, so an empty store is asked for
        // again even after an answer.
        if (!records || records->GetResearchLen() == 0) {
            requestList();
            return;
        }
        // If the page does not open, the target stays pending, and the next list answer that opens
        // the page uses it.
        if (!Library_Research_OpenPage()) return;
        consumePendingFocus();
        return;
    }
    Library_Research_SetCurSelectedTalent(tab);
    Library_Research_FocusTalent(UI_GetPageLayerByName(kLibraryResearchPage), tab, researchId);
}

// Reads the pending target without clearing it, and gives nothing if either half is negative.
std::optional<std::pair<int, int>> Library_Research_GetFocus() {
    const auto& s = *researchState();
    if (s.needFocusTab < 0 || s.needFocusId < 0) return std::nullopt;
    return std::make_pair(s.needFocusTab, s.needFocusId);
}

// Makes the next opening ask for the list again. The records in the account and a pending focus
// are kept.
void Library_Research_ClearDataForVMBug() {
    researchState()->sel.opened = false;
    researchState()->hasPullMsg = false;
}

// A research without a record counts as level 0, as does every research while there is no account
// data.
int Library_Research_GetLevel(int researchId) {
    const qorex::stResearchInfo* records = store();
    const qorex::CQXBaseData* record = records ? records->GetstResearchByType(researchId) : nullptr;
    return record ? record->GetSubParam()->GetInt("Level") : 0;
}

int Library_Research_RunningId() {
    return game::research::runningId();
}

void Library_Research_OnResAck(const std::string& body) {
    protocol::GetResearchListAckInfo ack;
    if (!game::proto::Parse(ack, body)) {
        script::log().warn("GET_RESEARCH_LIST_ACK: body is not a GetResearchListAckInfo");
        return;
    }
    qorex::stResearchInfo* records = store();
    if (!records) return;
    // Set only once there is a store to fill; without account data the next opening asks again.
    researchState()->hasPullMsg = true;
    // The answer is the complete list, so the old records go first; otherwise entries would be
    // added beside those of an earlier answer. A body that fails to parse has already returned,
    // leaving the old records in place.
    records->ClearResearchInfo();
    for (const auto& info : ack.listinfo()) records->AddResearchScript(recordOf(info));
    if (!Library_Research_OpenPage()) return;
    consumePendingFocus();
}

// The body is not read: this only ends the wait, while progress and levels arrive through the two
// notices below.
void Library_Research_OnResUpgradeAck(const std::string&) {
    WaitingConnnect_End();
}

void Library_Research_OnUpgradeResearchNtfInfo(const std::string& body) {
    protocol::UpgradeResearchNtfInfo ntf;
    if (!game::proto::Parse(ntf, body)) {
        script::log().warn("UPGRADE_RESEARCH_NTF: body is not an UpgradeResearchNtfInfo");
        return;
    }
    // The notice replaces all research progress, so one with no entries leaves nothing running.
    // The three refreshes come last, after the new entries are in place.
    if (qorex::CAccountData* account = GetAccountData()) account->ClearResearchProgInfoScript();
    for (const auto& p : ntf.progs())
        AddResearchProg(p.type(), p.progstart(), p.progend(), p.joinedas(), p.status(),
                        p.currentlevel());
    Library_Research_RefreshProg();
    MainMenu_RefreshBuildProgressBar();
    SpeedUp_UpdateData();
}

void Library_Research_OnResearchCompleteNtf(const std::string& body) {
    protocol::ResearchBaseInfo info;
    if (!game::proto::Parse(info, body)) {
        script::log().warn("RESEARCH_COMPLETE_NTF: body is not a ResearchBaseInfo");
        return;
    }
    qorex::stResearchInfo* records = store();
    if (!records) return;
    // A known research has only its level changed and keeps its other values from the earlier
    // record; an unknown one is added with all four fields.
    if (qorex::CQXBaseData* held = records->GetstResearchByType(info.type()))
        held->GetSubParam()->SetInt("Level", info.curlevel());
    else
        records->AddResearchScript(recordOf(info));
    Library_Research_RefreshResList();
    const qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
    // The library building is looked up only in the main city state. In other states this step is
    // skipped, but the completion message below is still shown.
    if (logic && logic->GetCurrentStateType() == enGameState_MainCity) {
        const qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
        if (qorex::CMainCityBuilding* library =
                actors ? actors->FindMainCityBuildingByType(MainCity_Type_Library) : nullptr) {
            // Switches off the building's alliance help sign, then redraws its floating display so
            // that the change shows.
            library->SetTopFloatState(enMainCityTopFloatAllianceHelp, false);
            CommUIFunc_RefreshMainCityBuildingTopFloatDisplay(library);
        }
    }
    // The icon comes from the row of the level just reached. Without such a row the message is
    // still shown, with an empty icon name.
    const qorex::CDataRow* row = game::research::researchRow(info.type(), info.curlevel());
    Util_BuildingComplete(GetGameTextChar("LC_HINT_Research_complete_title"),
                          row ? row->GetChar("Icon") : std::string());
}
