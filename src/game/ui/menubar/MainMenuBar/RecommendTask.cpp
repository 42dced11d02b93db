// The recommended task on the menu bar: the main quest the game recommends next, its claim once
// finished, the tap that leads to where the quest is done, and the prompt after 30 s idle.
#include "CProto.pb.h"
#include "engine/Particles.h"
#include "engine/Text.h"
#include "game/Cinematic/Cinematic_Guide.h"
#include "game/Cinematic/Cinematic_func_guide/Cinematic_func_guide.h"
#include "game/Cinematic/Cinematic_main.h"
#include "game/Cinematic/Guide_RedTaskIDs.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/Gamelogic/Gamelogic.h"
#include "game/Gamelogic/GamelogicSession.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/hero/hero/HeroPage.h"
#include "game/ui/city/BuildingFuncMenu/BuildingFuncMenu.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/ui/menubar/MainMenuBar/MenuBarState.h"
#include "game/ui/options/Rename/Rename.h"
#include "game/ui/research/Library_Research/Library_Research.h"
#include "game/ui/tasks/Task_Detail.h"
#include "game/ui/tasks/Task_List.h"
#include "game/ui/troops/SoldierCamp_Train/TrainPage.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CDataManager.h"
#include "qorex/CMainCityBuilding.h"
#include "qorex/CParticleManager.h"
#include "qorex/CProgManager.h"

#include <string>
#include <utility>

using mainmenubar::bar;
using mainmenubar::find;
using mainmenubar::menuBarState;

namespace {

// Tags looked up under the task panel, except kEffectTag, which playEffect gives to the effect it
// adds to a holder.
enum : int {
    kBrief = 74,
    kHighlightHolder = 302,
    kTickHolder = 192,
    kClaimButton = 193,
    kEffectTag = 999,
};

// Quest kinds the tap acts on.
constexpr int kQuestBuild = 1, kQuestTrain = 4, kQuestAchievement = 5, kQuestResearch = 7;
// Achievement targets with a page of their own.
constexpr int kAchievementHeroes = 5, kAchievementRename = 999;

// Runs a guide command from the tutorial's table; false when it has none.
bool runGuideCommand(int command, int buildingType = 0) {
    // The command travels as a small JSON step. A building type of 0 means none and leaves the key
    // out. False can also come from the command itself, not just from a missing table entry.
    auto& table = Cinematic_Function_List();
    const auto it = table.find(command);
    if (it == table.end()) return false;
    auto step = qorex::Cjson::Create();
    step->SetValueInt("cmd", command);
    if (buildingType != 0) step->SetValueInt("BuildingType", buildingType);
    return it->second(*step);
}

// Plays the holder's effect, making it on first use behind the holder's content.
void playEffect(engine::Node* holder, const char* file, bool loop) {
    // Null is accepted, so callers can pass a node lookup's result straight in.
    if (!holder) return;
    // A holder keeps the first effect it was given. Later calls restart that one and ignore file
    // and loop, so a holder must always be used with the same effect.
    if (auto* e = dynamic_cast<engine::ParticleSystem*>(holder->getChildByTag(kEffectTag))) {
        e->resetSystem();
        return;
    }
    auto e = qorex::CParticleManager::GetInstance()->CreateParticleEffect(file, loop);
    if (!e) return;
    e->setPosition({0, 0});
    holder->addChild(e, -1, kEffectTag);
    e->resetSystem();
}

// Null when the table has no such quest. The refresh relies on this to tell whether there is a
// task to show.
const qorex::CDataRow* questRow(int id) {
    return qorex::CDataManager::GetInstance()->GetGameData(DataFileQuest, id);
}

// A building quest's target: the building under construction when the quest's building is not
// built yet and a build runs (its build button marked), else the quest's building.
void focusBuildingQuest(const qorex::CDataRow& quest) {
    // Say the quest wants type 7, not built yet, while a build runs on a type 3 site: the focus
    // goes to type 3 with the upgrade button marked. Were type 7 already at level 1, the focus
    // would go there with the quest's own Guide mark.
    const int type = quest.GetInt("INT_Param1");
    const qorex::CAccountData* account = GetAccountData();
    const qorex::CQXBaseData* building = account ? account->GetBuildingInfoByType(type) : nullptr;
    const qorex::CProgData* build =
        qorex::CProgManager::GetInstance()->GetProgDataByTypeIndex(qorex::enProgType_Build, 0);
    int target = type;
    int mark = quest.GetInt("Guide");
    // A building record can exist at level 0, which counts as not built, the same as having no
    // record.
    if ((!building || building->GetSubParam()->GetInt("Level") == 0) && build) {
        // If the build's site cannot be found, target and mark keep the quest's own values.
        if (const qorex::CMainCityBuilding* site =
                qorex::CActorManger::GetInstance()->FindMainCityBuildingById(build->GetProgID())) {
            target = site->GetBuildType();
            mark = kBuildingMenuFocusUpgrade;
        }
    }
    // Set before the focus command runs, so the mark is already in place if the command brings up
    // the building's menu.
    BuildingFunc_Menu_SetNeedFocusMenuType(mark);
    runGuideCommand(Cinematic_CMD_FocusCityBuilding, target);
}

// Works from the task id stored by the last refresh. An id without a quest row, or a quest kind
// not listed, opens nothing.
void actOnQuest() {
    const qorex::CDataRow* quest = questRow(menuBarState().taskId);
    if (!quest) return;
    // Drops a mark left by an earlier tap; only the build case sets a new one.
    BuildingFunc_Menu_SetNeedFocusMenuType(kBuildingMenuFocusNone);
    const int param = quest->GetInt("INT_Param1");
    switch (quest->GetInt("INT_Type")) {
        case kQuestBuild:
            focusBuildingQuest(*quest);
            break;
        case kQuestTrain:
            // The quest's parameter is a troop id, not a building. The troop's row gives the
            // building type whose training page opens.
            if (const qorex::CDataRow* troop =
                    qorex::CDataManager::GetInstance()->GetGameData(DataFileWarriorData, param)) {
                byname::SoldierCamp_Train_OpenTrainPage(troop->GetInt("INT_PreBuildType"));
            }
            break;
        case kQuestAchievement:
            // Other achievement targets have no page here, so the tap does nothing for them.
            if (param == kAchievementHeroes) byname::Hero_OpenPage();
            if (param == kAchievementRename) byname::Rename_OpenPage(true);
            break;
        case kQuestResearch:
            byname::Library_Research_OpenLibraryResearchPage();
            break;
        default:
            break;
    }
}

}  // namespace

namespace mainmenubar {

// A running guide is stopped first, then the game is asked to start one. If one starts, it takes
// over the tap, unless the ignore flag is set, in which case the quest's page opens as well.
void onTaskTouch() {
    if (Gamelogic_IsGuideRunning()) runGuideCommand(Cinematic_CMD_StopGuide);
    const bool guideStarted = Gamelogic_InitGuide(true);
    if (guideStarted && !menuBarState().ignoreRunningGuide) return;
    // The flag serves a single tap: it is cleared whenever the tap gets as far as the quest, even
    // if no guide had started.
    menuBarState().ignoreRunningGuide = false;
    actOnQuest();
}

// Sends only the stored task id and changes nothing on the bar; the button and tick stay until the
// next refresh.
void onTaskClaim() {
    protocol::QuestGetRewardReqInfo claim;
    claim.set_id(menuBarState().taskId);
    Packet_Full(QUEST_GET_REWARD_REQ, claim);
}

}  // namespace mainmenubar

void MainMenuBar_RefreshRecommandTask() {
    engine::Node* panel = UI_GetNode(bar(), EUIMainMenuBar_TaskPanel);
    if (!panel) return;
    // Button and tick are hidden up front and shown again only for a finished quest, so nothing
    // carries over from the previous task.
    UI_SetVisible(UI_GetNode(panel, kClaimButton), false);
    engine::Node* tick = UI_GetNode(panel, kTickHolder);
    UI_SetVisible(tick, false);
    // With no recommendation, id and status both become 0.
    const auto [id, status] = byname::Task_List_GetCurrRecommendTaskID().value_or(std::pair{0, 0});
    // Stored before the row check, so the getters and the tap see the new values even when the
    // panel ends up hidden.
    menuBarState().taskId = id;
    menuBarState().taskStatus = status;
    if (!questRow(id)) {
        panel->setVisible(false);
        return;
    }
    engine::Node* highlight = UI_GetNode(panel, kHighlightHolder);
    // Quests in the red task set get a looping highlight. For the others the holder is hidden, and
    // its effect stays attached for reuse.
    if (g_Guide_RedTaskIDs_RedTaskIDs().contains(id)) {
        UI_SetVisible(highlight, true);
        playEffect(highlight, "UI_yindaotiao.bin", true);
    } else {
        UI_SetVisible(highlight, false);
    }
    if (auto* brief = find<engine::Text>(panel, kBrief)) {
        // Only the second text of the pair is shown. Without texts the label is emptied, so it
        // does not keep the last quest's wording.
        const auto texts = byname::Task_Detail_SetQuestNameAndDesc(id);
        brief->setString(texts ? texts->second : "");
    }
    if (status == QSTATUS_FINISH) {
        UI_SetVisible(UI_GetNode(panel, kClaimButton), true);
        UI_SetVisible(tick, true);
        // Not looped, so each refresh with a finished quest plays the tick once more.
        playEffect(tick, "UI_Recommended_Task_Tick.bin", false);
    }
}

// While a guide runs, this only removes the page control focus and adds none of its own. Otherwise
// it points at the task button, provided the panel is there and visible. The no-touch time is set
// to 0 in both cases, but not when the panel is missing or hidden.
void MainMenuBar_FocusRecommandTask() {
    if (Gamelogic_IsGuideRunning()) {
        runGuideCommand(Cinematic_CMD_UnFocusPageControl);
        Gamelogic_MainCityNoTouchTime(0);
        return;
    }
    engine::Node* panel = UI_GetNode(bar(), EUIMainMenuBar_TaskPanel);
    if (!panel || !panel->isVisible()) return;
    byname::Cinematic_Guide_FocusControl(
        dynamic_cast<engine::Widget*>(UI_GetNode(panel, EUIMainMenuBar_TaskButton)), false, true,
        enZorderMainMenuBar, false, 1);
    Gamelogic_MainCityNoTouchTime(0);
}

// Stays set until a tap gets through to the quest and clears it in onTaskTouch.
void MainMenuBar_SetRecommandTaskIgnoreRunningGuide(bool ignore) {
    menuBarState().ignoreRunningGuide = ignore;
}

// The id as of the last refresh, not a fresh lookup; 0 if that refresh found no recommendation.
int MainMenuBar_GetRecommandTaskID() {
    return menuBarState().taskId;
}

// Comes from the same refresh as the id, so the two belong together. It does not change when a
// claim is sent.
int MainMenuBar_GetRecommandTaskStatus() {
    return menuBarState().taskStatus;
}
