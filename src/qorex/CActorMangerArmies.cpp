// The army actors of the actor manager, by unique id: made from march records, moved on server
// time every frame, removed once the layer marks them.
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CArmy.h"
#include "qorex/CDataManager.h"
#include "qorex/CFightUserData.h"
#include "qorex/CoreReset.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

namespace qorex {

namespace {

std::unordered_map<int, std::unique_ptr<CArmy>>& armies() {
    static std::unordered_map<int, std::unique_ptr<CArmy>> store;
    return store;
}

int64_t tileKey(int x, int y) {
    return static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(y)) << 32 |
                                static_cast<uint32_t>(x));
}

// Fight tile -> the army fighting there; fight marks and stand-in monsters with their end, and
// the earliest end, so that a frame with nothing due costs one comparison.
struct Fights {
    std::unordered_map<int64_t, int> armyAt;
    struct Mark {
        int x, y;
        int64_t untilMs;
        int sequence = 0;  // of a stand-in monster
    };
    std::unordered_map<int64_t, Mark> marks;
    std::unordered_map<int64_t, Mark> standIns;
    int64_t nextEndMs = std::numeric_limits<int64_t>::max();
};
Fights& fights() {
    static Fights state;
    return state;
}

// The soldier table (the layer's DataFileWarriorData), keyed by soldier kind.
constexpr int kWarriorTable = 2;

// The smallest INT_Speed among the soldier kinds of the record with soldiers in them; 0 when
// none is known.
int slowestSpeedOf(const CFightUserData& record) {
    const CDataManager* data = CDataManager::GetInstance();
    if (!data) return 0;
    int slowest = 0;
    const QXPropertyList& teams = record.GetProArmyList();
    for (int i = 0; i < teams.Count(); ++i) {
        const QXProperty* team = teams.At(i);
        if (!team || team->GetInt64("WarriorNum") <= 0) continue;
        const CDataRow* row = data->GetGameData(kWarriorTable, team->GetInt("WarriorResID"));
        const int speed = row ? row->GetInt("INT_Speed") : 0;
        if (speed > 0 && (slowest == 0 || speed < slowest)) slowest = speed;
    }
    return slowest;
}

engine::Vec2 fightTileOf(const CArmy* army) {
    const QXProperty* base = army->GetFightData()->GetBaseParam();
    return {static_cast<float>(base->GetInt("FightTilePosX")),
            static_cast<float>(base->GetInt("FightTilePosY"))};
}

void expireMarks(CActorManger& actors, int64_t nowMs) {
    Fights& f = fights();
    f.nextEndMs = std::numeric_limits<int64_t>::max();
    for (auto it = f.marks.begin(); it != f.marks.end();) {
        if (it->second.untilMs <= nowMs) {
            actors.SetTileInFightingData(it->second.x, it->second.y, -1);
            it = f.marks.erase(it);
        } else {
            f.nextEndMs = std::min(f.nextEndMs, it->second.untilMs);
            ++it;
        }
    }
    // A stand-in monster goes with its fight (unless the tile holds another object by now).
    std::vector<Fights::Mark> due;
    for (auto it = f.standIns.begin(); it != f.standIns.end();) {
        if (it->second.untilMs <= nowMs) {
            due.push_back(it->second);
            it = f.standIns.erase(it);
        } else {
            f.nextEndMs = std::min(f.nextEndMs, it->second.untilMs);
            ++it;
        }
    }
    for (const Fights::Mark& m : due) {
        const CWildMapBuilding* object = actors.FindWildMapBuildingByTilePos(m.x, m.y);
        if (object && object->GetWildMapBuildingSequnceId() == m.sequence)
            actors.RemoveWildMapBuildingByTilePos(m.x, m.y);
    }
}

// Armies a new one of the same id replaced: kept, marked for removal, until the end-of-frame
// removal, so that a caller still holding one (a callback of this frame) holds a live army.
std::vector<std::unique_ptr<CArmy>>& replaced() {
    static std::vector<std::unique_ptr<CArmy>> store;
    return store;
}

CoreResetRegistrar resetArmies([] {
    replaced().clear();
    armies().clear();
    fights() = Fights{};
});

}  // namespace

void CActorManger::IndexFightArmy(const CArmy* army) {
    if (!army || !army->GetFightData()) return;
    const engine::Vec2 tile = fightTileOf(army);
    fights().armyAt[tileKey(static_cast<int>(tile.x), static_cast<int>(tile.y))] = army->GetUniID();
}

CArmy* CActorManger::GetArmyByFightTilePos(int x, int y) const {
    const auto& at = fights().armyAt;
    auto it = at.find(tileKey(x, y));
    if (it == at.end()) return nullptr;
    CArmy* army = FindArmyByUniID(it->second);
    if (!army || !army->GetFightData()) return nullptr;
    const engine::Vec2 tile = fightTileOf(army);
    return static_cast<int>(tile.x) == x && static_cast<int>(tile.y) == y ? army : nullptr;
}

void CActorManger::AddTileToFightMap(int x, int y, int data, int64_t untilMs) {
    SetTileInFightingData(x, y, data);
    Fights& f = fights();
    f.marks[tileKey(x, y)] = {x, y, untilMs};
    f.nextEndMs = std::min(f.nextEndMs, untilMs);
}

void CActorManger::RemoveTileInFightMap(int x, int y) {
    SetTileInFightingData(x, y, -1);
    fights().marks.erase(tileKey(x, y));
}

bool CActorManger::IsFightStandInAt(int x, int y) const {
    const auto& standIns = fights().standIns;
    auto it = standIns.find(tileKey(x, y));
    if (it == standIns.end()) return false;
    const CWildMapBuilding* object = FindWildMapBuildingByTilePos(x, y);
    return object && object->GetWildMapBuildingSequnceId() == it->second.sequence;
}

CWildMapBuilding* CActorManger::CreateFakeWildRebelBuilding(int cfgId, int x, int y,
                                                            int64_t untilMs) {
    if (FindWildMapBuildingByTilePos(x, y)) return nullptr;
    WildTileRecord record;
    record.actorType = enActorType_WildSingleWarrior;
    record.tileX = x;
    record.tileY = y;
    record.cfgId = cfgId;
    CWildMapBuilding* monster = AddWildMapBuilding(std::move(record));
    if (monster && untilMs != std::numeric_limits<int64_t>::max()) {
        Fights& f = fights();
        f.standIns[tileKey(x, y)] = {x, y, untilMs, monster->GetWildMapBuildingSequnceId()};
        f.nextEndMs = std::min(f.nextEndMs, untilMs);
    }
    return monster;
}

std::vector<int> CActorManger::GetArmyIds() const {
    std::vector<int> ids;
    ids.reserve(armies().size());
    for (const auto& [id, army] : armies()) ids.push_back(id);
    return ids;
}

CArmy* CActorManger::CreateArmy(int uniId) {
    auto& slot = armies()[uniId];
    if (slot) {
        slot->SetUseState(enUseState_NeedRemove);
        replaced().push_back(std::move(slot));
    }
    slot = std::make_unique<CArmy>(uniId);
    return slot.get();
}

CArmy* CActorManger::CreateArmyByData(const CFightUserData* record, bool, int fightResult, bool) {
    if (!record) return nullptr;
    const QXProperty* bag = record->GetSubParam();
    CArmy* army = CreateArmy(bag->GetInt("ArmyID"));
    const int64_t owner = bag->GetInt64("UserID");
    army->SetHomeUID(owner);
    const CAccountData* account = CAccountData::GetInstance();
    army->SetTeamFlag(account && owner == account->GetInt64Param("ID") ? kTeamFlagSelf : 0);
    army->SetFightResult(fightResult);
    army->SetTeamCount(static_cast<int>(record->GetProArmyList().Count()));
    if (const int speed = slowestSpeedOf(*record); speed > 0)
        army->SetIntParam("MarchSpeed", speed);
    // Bags of a scripted battle name their team's uid: such an army gets its teams.
    for (int i = 0; i < record->GetProArmyList().Count(); ++i) {
        const QXProperty* team = record->GetProArmyList().At(i);
        if (team && team->GetInt("teamUID") > 0) army->AddScriptedTeam(*team);
    }
    return army;
}

CArmy* CActorManger::FindArmyByUniID(int uniId) const {
    auto it = armies().find(uniId);
    return it == armies().end() ? nullptr : it->second.get();
}

CTeam* CActorManger::FindTeamByUID(int armyUid, int teamUid) const {
    const CArmy* army = FindArmyByUniID(armyUid);
    return army ? army->FindTeamByUID(teamUid) : nullptr;
}

void CActorManger::ReKeyArmy(CArmy* army, int to) {
    if (!army) return;
    auto from = armies().find(army->GetUniID());
    if (from == armies().end() || from->second.get() != army) return;
    std::unique_ptr<CArmy> held = std::move(from->second);
    armies().erase(from);
    auto& slot = armies()[to];
    if (slot) {
        slot->SetUseState(enUseState_NeedRemove);
        replaced().push_back(std::move(slot));
    }
    slot = std::move(held);
}

int CActorManger::GetArmyCount() const {
    return static_cast<int>(armies().size());
}

void CActorManger::ForEachArmy(const std::function<void(const CArmy&)>& visit) const {
    for (const auto& [id, army] : armies()) visit(*army);
}

void CActorManger::UpdateArmies(int64_t nowMs) {
    // The layer may make armies (a defender called out) while the armies step: step the ones of
    // the frame's start, from a list kept between frames.
    static std::vector<CArmy*> stepping;
    stepping.clear();
    for (auto& [id, army] : armies()) stepping.push_back(army.get());
    for (CArmy* army : stepping) {
        army->Update(nowMs);
        TeamsFollowArmy(*army);
    }
    if (nowMs >= fights().nextEndMs) expireMarks(*this, nowMs);
}

void CActorManger::RemoveMarkedArmies() {
    replaced().clear();
    std::erase_if(armies(), [](const auto& entry) {
        const CArmy* army = entry.second.get();
        if (army->GetUseState() != enUseState_NeedRemove) return false;
        if (army->GetFightData()) {
            const engine::Vec2 tile = fightTileOf(army);
            auto& at = fights().armyAt;
            auto it = at.find(tileKey(static_cast<int>(tile.x), static_cast<int>(tile.y)));
            if (it != at.end() && it->second == entry.first) at.erase(it);
        }
        return true;
    });
}

void CActorManger::ClearArmies() {
    replaced().clear();
    armies().clear();
    fights().armyAt.clear();
}

void CActorManger::RemoveArmy(int uniId) {
    armies().erase(uniId);
}

}  // namespace qorex
