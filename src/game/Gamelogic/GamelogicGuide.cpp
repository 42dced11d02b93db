// Which tutorial guide starts, and when; the one flag that says a guide runs.
#include "game/Cinematic/Cinematic_main.h"
#include "game/Cinematic/Guide_Filter.h"
#include "game/Cinematic/Guide_Func_ID.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/Gamelogic/GamelogicSession.h"
#include "game/Gamelogic/GamelogicSessionState.h"
#include "game/names/Cinematic_Guide_Names.h"
#include "game/names/Task_List_Names.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CMainCityBuilding.h"
#include "qorex/CProgManager.h"
#include "script/Log.h"
#include "script/Registry.h"

#include <utility>

namespace {

// Done, or its save on its way: a guide played again before the server's confirmation came
// would be saved twice (a reconnect sends a save still unconfirmed again).
bool finished(int guideId) {
    return qorex::CAccountData::GetInstance()->IsGuideFinished(guideId) ||
           byname::Cinematic_Guide_GetUnFinishGuideID().value_or(0) == guideId;
}

// Starts guide G with its script: the tutorial learns which guide runs, the script is queued
// and the recommended-task focus is removed.
void startGuide(int guideId, CinematicScript script) {
    Cinematic_Guide_SetCurrRunGuideID(guideId);
    Cinematic_SetNextScript(std::move(script));
    Cinematic_Func_UnFocusPageControl(CinematicStep{});
}

// Starts G when it is not finished and has a script.
bool startIfPending(int guideId) {
    if (finished(guideId)) return false;
    CinematicScript script = Guide_Func_ID_GetScript(guideId);
    if (!script) return false;
    startGuide(guideId, std::move(script));
    return true;
}

// The level of the player's building of `type`; nothing when none stands.
std::optional<int> buildingLevel(int type) {
    const qorex::CQXBaseData* info =
        qorex::CAccountData::GetInstance()->GetBuildingInfoByType(type);
    if (!info) return std::nullopt;
    return info->GetSubParam()->GetInt("Level");
}

// The main quest kind of training soldiers (its first parameter the troop).
constexpr int kQuestKindTrain = 4;

// Whether the player can work on a recommended quest now, so that its guide's lesson can be done:
// a finished quest waits only for its claim, and a troop building trains one batch at a time, so
// a training quest waits while its troop's building trains.
bool questCanBeWorkedOn(int questId, int status) {
    if (status != QSTATUS_NORMAL) return false;
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    const qorex::CDataRow* quest = data->GetGameData(DataFileQuest, questId);
    if (!quest || quest->GetInt("INT_Type") != kQuestKindTrain) return true;
    const qorex::CDataRow* troop =
        data->GetGameData(DataFileWarriorData, quest->GetInt("INT_Param1"));
    return !troop || !qorex::CProgManager::GetInstance()->GetTroopProgDataByAttackerType(
                         troop->GetInt("INT_AtkType"));
}

}  // namespace

void Gamelogic_SetRunningGuide(bool running) {
    game::session::sessionState().guideRunning = running;
}

bool Gamelogic_IsGuideRunning() {
    return game::session::sessionState().guideRunning;
}

bool Gamelogic_UpdateAndRunNewbieGuide() {
    const auto& table = Guide_Filter_Tables().newbie;
    auto it = table.find(1);
    return it != table.end() && startIfPending(it->second);
}

bool Gamelogic_UpdateAndRunNextGuide() {
    for (const auto& [previous, next] : Guide_Filter_Tables().next) {
        if (!finished(previous) || finished(next)) continue;
        CinematicScript script = Guide_Func_ID_GetScript(next);
        if (!script) {
            script::log().info("follow-up guide {} has no script", next);
            return false;
        }
        startGuide(next, std::move(script));
        return true;
    }
    return false;
}

bool Gamelogic_UpdateAndRunSenateGuide() {
    const std::optional<int> senate = buildingLevel(MainCity_Type_Senate);
    if (!senate) return false;
    for (const auto& [level, guide] : Guide_Filter_Tables().senate) {
        if (level != *senate || finished(guide)) continue;
        CinematicScript script = Guide_Func_ID_GetScript(guide);
        if (!script) return false;
        startGuide(guide, std::move(script));
        return true;
    }
    return false;
}

bool Gamelogic_UpdateAndRunTaskGuide() {
    // The recommended main quest's id and status.
    const auto task = byname::Task_List_GetCurrRecommendTaskID();
    if (!task || !questCanBeWorkedOn(task->first, task->second)) return false;
    const auto& table = Guide_Filter_Tables().task;
    auto it = table.find(task->first);
    return it != table.end() && startIfPending(it->second);
}

bool Gamelogic_InitGuide(bool withTask) {
    if (Gamelogic_IsGuideRunning()) return true;
    const bool started = Gamelogic_UpdateAndRunNewbieGuide() || Gamelogic_UpdateAndRunNextGuide() ||
                         Gamelogic_UpdateAndRunSenateGuide() ||
                         (withTask && Gamelogic_UpdateAndRunTaskGuide());
    if (started) Gamelogic_SetRunningGuide(true);
    return started;
}

bool Gamelogic_UpdateAndRunBuildingGuide(const qorex::CMainCityBuilding* building) {
    if (Gamelogic_IsGuideRunning()) return false;
    if (!building) return false;
    const int type = building->GetBuildType();
    const int level = building->GetBuildLevel();
    const auto& table = Guide_Filter_Tables().building;
    auto it = table.find(Guide_Filter_BuildingKey(type, level));
    if (it == table.end() || finished(it->second)) return false;
    const int guide = it->second;

    // The next level's two prerequisites, each of a type above 0.
    if (const qorex::CDataRow* next = qorex::CDataManager::GetInstance()->GetGameData(
            DataFileCityBuildingData, type, level + 1)) {
        static constexpr std::pair<const char*, const char*> kPrerequisites[] = {
            {"INT_PreBuild1Type", "INT_PreBuild1Level"},
            {"INT_PreBuild2Type", "INT_PreBuild2Level"},
        };
        for (const auto& [typeColumn, levelColumn] : kPrerequisites) {
            const int needType = next->GetInt(typeColumn);
            if (needType <= 0) continue;
            const std::optional<int> has = buildingLevel(needType);
            if (!has || *has < next->GetInt(levelColumn)) return false;
        }
    }
    CinematicScript script = Guide_Func_ID_GetScript(guide);
    if (!script) return false;
    startGuide(guide, std::move(script));
    Gamelogic_SetRunningGuide(true);
    return true;
}
