// The module `ui/Soldier_Send`: the send-troops page's model and rules, the march and rally
// requests and the recalls.
#include "game/ui/marches/Soldier_Send/Soldier_Send.h"
#include "game/Util/GameConstant.h"
#include "game/ui/marches/Soldier_Send/MarchNotices.h"
#include "game/ui/marches/Soldier_Send/SendPage.h"

#include "CProto1.pb.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/GameFormationRecord.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/hero/hero/hero.h"
#include "game/ui/troops/SoldierCamp_Train/SoldierCamp_Train.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CDataManager.h"
#include "qorex/CQXUtils.h"
#include "qorex/CWildMapBuilding.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <algorithm>

namespace {

// Keeps the model of the send-troops page and turns it into limits, march times and requests. The
// counting, clamping and time rules are the MarchRules functions, which work on values handed to
// them; the functions here collect those values from the model, the account, the data tables and
// the map. The captain and the city's stocks have to be in the model first, then the maximum, and
// only then can rows be filled or clamped. Confirming turns the model into one request, stores the
// rows as the captain's formation and marks the page closed. Recalls do not touch the model.
struct SendState {
    SoldierSendPage page;
    std::vector<MarchRow> loadTable;  // type -> INT_Load, filled once
    // World boss time limits, read from the game constants when first needed. 0 stands for not
    // read yet.
    int64_t bossMaxMs = 0, bossMinMs = 0;
};

// The holder is created at first use and never freed; only the state inside it is reset at load
// and dropped at the module's end.
script::ModuleState<SendState>& soldierSendState() {
    static auto* s = new script::ModuleState<SendState>();
    return *s;
}

script::ModuleRegistrar soldierSendModule(
    {"ui/Soldier_Send",
     {},
     [] {
         // The state is reset before the widgets load, so nothing of an earlier login, such as old
         // rows, is there when they start.
         soldierSendState().reset();
         Soldier_Send_LoadPage();
         script::Registry& r = script::Registry::instance();
         r.define(byname::Soldier_Send_PerClear, Soldier_Send_PerClear);
         r.define(byname::Soldier_Send_OpenSendPage, Soldier_Send_OpenSendPage);
         r.define(byname::Soldier_Send_OpenSendPage_ReqRally, Soldier_Send_OpenSendPage_ReqRally);
         r.define(byname::Soldier_Send_OpenSendPage_JoinRally, Soldier_Send_OpenSendPage_JoinRally);
         r.define(byname::Soldier_Send_GetMarchBonus, Soldier_Send_GetMarchBonus);
         r.define(byname::Soldier_Send_OccupyBack, Soldier_Send_OccupyBack);
         r.define(byname::Soldier_Send_ReinForceBack, Soldier_Send_ReinForceBack);
         Soldier_Send_LoadMarchNotices();
     },
     [] {
         // The widgets go first because they read the model, which is dropped after them.
         Soldier_Send_DropPage();
         soldierSendState().drop();
     }});

// Copies the chosen rows into a request's army list, for all three kinds of request. Rows at 0 add
// no entry: counts of 500, 0 and 20 give two entries.
void addTroops(google::protobuf::RepeatedPtrField<protocol::ProArmyInfo>* list) {
    for (const MarchRow& row : soldierSendState()->page.rows) {
        if (row.count <= 0) continue;
        protocol::ProArmyInfo* army = list->Add();
        army->set_armytype(row.type);
        army->set_armycount(row.count);
    }
}

// A recall is a march request whose source is the tile the group stands on. The target stays (0,
// 0) and no troops or captain are set; the troop id in param tells which group is meant.
void sendRecall(int x, int y, int marchType, int subType, int troopId) {
    protocol::MarchReqInfo request;
    request.set_srcx(x);
    request.set_srcy(y);
    request.set_dstx(0);
    request.set_dsty(0);
    request.set_marchtype(marchType);
    request.set_subtype(subType);
    request.set_param(troopId);
    Packet_Full(MARCH_REQ, request);
}

// The gids that make either end of a march count as ruinEnd in Soldier_Send_CalculateMarchTime.
bool isRuinGid(int gid) {
    return gid == enPlusMapGIDTempleTile || gid == enPlusMapGIDOlmpusEnableTile ||
           gid == enPlusMapGIDOlmpusCenterMountainTile || gid == enPlusMapGIDOlmpusCloudTile;
}

}  // namespace

// Hands out the live model, not a copy, so writes change what is counted and sent. Whoever fills
// rows must fill rowMax in the same order, since the two are matched by index.
SoldierSendPage& Soldier_Send_Page() {
    return soldierSendState()->page;
}

// Works out how many soldiers the selected captain may lead, from the ArmyCnt of his advance level
// and the account's percent bonus. It has to run again whenever heroId changes, before rows are
// filled or clamped.
void Soldier_Send_GetMaxSendNum() {
    SoldierSendPage& page = soldierSendState()->page;
    // Zeroed first, so that a missing captain, account or table row leaves 0 and not the previous
    // captain's maximum.
    page.maximum = 0;
    const protocol::BaseHero* hero = Hero_GetHeroByID(page.heroId);
    qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    if (!hero || !account) return;
    const qorex::CDataRow* advance =
        qorex::CDataManager::GetInstance()->GetGameData(DataFileHeroAdvance, hero->advlevel());
    if (!advance) return;
    page.maximum = MarchRules_MaxSendNum(advance->GetInt("ArmyCnt"),
                                         account->GetFloatParam("MaxArmyCountPercent"));
}

// Fills the load table once; the totals need it to know what each troop type carries. Types
// without a data row are left out, and a table that came out empty is tried again at the next
// call.
void Soldier_Send_InitSoldierLoadData() {
    std::vector<MarchRow>& table = soldierSendState()->loadTable;
    if (!table.empty()) return;
    for (int type : g_SoldierCamp_tableTroopKeyList()) {
        const qorex::CDataRow* row =
            qorex::CDataManager::GetInstance()->GetGameData(DataFileWarriorData, type);
        if (row) table.push_back({type, row->GetInt("INT_Load")});
    }
}

MarchTotals Soldier_Send_GetCurrTotalSendTroopsNum() {
    // The rows stay in the model after the page closes, so the flag and not the rows decides
    // whether there is anything to count.
    if (!soldierSendState()->page.open) return {};
    return MarchRules_Totals(soldierSendState()->page.rows, soldierSendState()->loadTable);
}

// Stores the row counts under the captain's id written as digits. Saving is tried only if setting
// the record worked; a failure of either is logged and does not stop the caller.
void Soldier_Send_SaveTroopsData() {
    const SoldierSendPage& page = soldierSendState()->page;
    const std::string hero = std::to_string(page.heroId);
    if (!GameFormationRecord_SetConf(hero, MarchRules_EncodeFormation(page.rows)) ||
        !GameFormationRecord_SaveData())
        script::log().warn("formation of captain {} not saved", hero);
}

// Replaces the row counts by the captain's saved formation, cut to what the city holds now and to
// his maximum. Needs heroId, rowMax and maximum to be up to date.
void Soldier_Send_RefreshSoldierList() {
    SoldierSendPage& page = soldierSendState()->page;
    if (!page.open) return;
    // A copy of the rows in which the count is the city's stock instead of the choice, the form in
    // which the rule takes its limits. A row without an entry in rowMax gets the limit 0.
    std::vector<MarchRow> limits = page.rows;
    for (size_t i = 0; i < limits.size(); ++i)
        limits[i].count = i < page.rowMax.size() ? page.rowMax[i] : 0;
    const std::vector<int> counts = MarchRules_ApplyFormation(
        GameFormationRecord_GetConfByHeroID(std::to_string(page.heroId)), limits, page.maximum);
    // Relies on the rule returning one count per limit, in the same order.
    for (size_t i = 0; i < page.rows.size(); ++i) page.rows[i].count = counts[i];
}

// The slowest chosen type sets the pace, however few soldiers it has: 1000 soldiers of speed 90
// and one of speed 60 give 60. The result is -1 when the page is closed, nothing is chosen or no
// chosen type has a data row.
int Soldier_Send_CalcSpeed() {
    const SoldierSendPage& page = soldierSendState()->page;
    if (!page.open) return -1;
    int slowest = -1;
    for (const MarchRow& row : page.rows) {
        if (row.count <= 0) continue;
        const qorex::CDataRow* data =
            qorex::CDataManager::GetInstance()->GetGameData(DataFileWarriorData, row.type);
        if (!data) continue;
        const int speed = data->GetInt("INT_Speed");
        if (slowest < 0 || speed < slowest) slowest = speed;
    }
    return slowest;
}

// Collects the input of the time rule: tiles, slowest speed, bonus and special targets. Returns 0
// when no soldiers are chosen, the page is closed, or the account or the actor manager is missing.
double Soldier_Send_CalculateMarchTime() {
    SendState& s = *soldierSendState();
    const SoldierSendPage& page = s.page;
    MarchTimeInput in;
    in.total = Soldier_Send_GetCurrTotalSendTroopsNum().count;
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    if (in.total <= 0 || !actors || !account) return 0;
    in.srcX = page.srcX, in.srcY = page.srcY, in.dstX = page.dstX, in.dstY = page.dstY;
    in.slowestSpeed = Soldier_Send_CalcSpeed();
    const qorex::CWildMapBuilding* target =
        actors->FindWildMapBuildingByTilePos(page.dstX, page.dstY);
    // Without a building on the target tile the kind is -1, which must differ from the actor types
    // below: target is used only after one of them matched.
    const int kind = target ? target->GetType() : -1;
    const bool monster =
        kind == enActorType_WildGroupWarrior || kind == enActorType_WildSingleWarrior;
    // Monsters count as rebels, and so do resource buildings while rebels hold them. For these the
    // account's rebel march speed joins the bonus.
    const bool rebels =
        monster || (kind == enActorType_WildResBuilding && target->GetInRebelState());
    in.speedBonus = Soldier_Send_GetMarchBonus(rebels);
    // One such tile at either end is enough.
    in.ruinEnd = isRuinGid(qorex::CQXUtils::GetGIDFromTile(page.srcX, page.srcY)) ||
                 isRuinGid(qorex::CQXUtils::GetGIDFromTile(page.dstX, page.dstY));
    in.worldBoss = monster && target->GetRebelStat() == MONSTER_REBEL;
    // Only a world boss gets the two limits; for other targets they keep the defaults of
    // MarchTimeInput.
    if (in.worldBoss) {
        if (s.bossMaxMs == 0) s.bossMaxMs = GameConstant_Int(gameconst::MaxBossCostTime);
        if (s.bossMinMs == 0) s.bossMinMs = GameConstant_Int(gameconst::MinBossCostTime);
        in.bossMaxMs = s.bossMaxMs, in.bossMinMs = s.bossMinMs;
    }
    return MarchRules_MarchTime(in);
}

double Soldier_Send_ChangeBaseByMit(double base, double bonus) {
    return MarchRules_ChangeBaseByMit(base, bonus);
}

// Applies the march speed and extraBonus, added together, to a base of 1. Without an account only
// extraBonus counts.
double Soldier_Send_GetUserMarchSpeedPercent(double extraBonus) {
    qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    return MarchRules_ChangeBaseByMit(1, (account ? account->GetMarchSpeed() : 0) + extraBonus);
}

// A percent, not a factor: a march speed of 20 and a rebel speed of 15 give 35 toward rebels and
// 20 otherwise.
double Soldier_Send_GetMarchBonus(bool rebels) {
    const qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    if (!account) return 0;
    return account->GetMarchSpeed() + (rebels ? account->GetRebelMarchSpeed() : 0);
}

// The same speed as a factor: 25 gives 1.25, and a missing account gives 1.
double Soldier_Send_GetMarchSpeedPercent() {
    qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    return 1 + (account ? account->GetMarchSpeed() : 0) / 100.0;
}

// Both speeds are added before the division, so 20 and 15 give 1.35, not 1.2 times 1.15.
double Soldier_Send_GetRebelSpeedPercent() {
    qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    if (!account) return 1;
    return 1 + (account->GetMarchSpeed() + account->GetRebelMarchSpeed()) / 100.0;
}

// The rule gets all rows, since the room left for one depends on what the others hold. The return
// value is the count stored, which may differ from the value asked for. An index past the rows
// changes nothing and gives 0.
int Soldier_Send_SetRowCount(size_t index, int64_t value) {
    SoldierSendPage& page = soldierSendState()->page;
    if (index >= page.rows.size()) return 0;
    const int rowMax = index < page.rowMax.size() ? page.rowMax[index] : 0;
    page.rows[index].count =
        MarchRules_ClampRowCount(page.rows, index, value, rowMax, page.maximum);
    return page.rows[index].count;
}

// Fractions are cut off, and 0, negative numbers and NaN become 0. The range is limited before the
// cast because converting a double too large for int64_t is undefined: 5e12 becomes 2000000000 and
// is then clamped like a slider value.
int Soldier_Send_SetRowText(size_t index, const std::string& text) {
    const double typed = ToNumber(text);
    // Beyond the int range the slider clamps anyway.
    const int64_t value = typed > 0 ? (typed < 2e9 ? static_cast<int64_t>(typed) : 2000000000) : 0;
    return Soldier_Send_SetRowCount(index, value);
}

// Changes the rows in place and returns nothing, so displayed counts have to be read again
// afterwards.
void Soldier_Send_FillMax() {
    SoldierSendPage& page = soldierSendState()->page;
    MarchRules_FillToMax(page.rows, page.rowMax, page.maximum);
}

int Soldier_Send_RowCount(size_t index) {
    const SoldierSendPage& page = soldierSendState()->page;
    return index < page.rows.size() ? page.rows[index].count : 0;
}

std::string Soldier_Send_RowText(size_t index) {
    return std::to_string(Soldier_Send_RowCount(index));
}

// Works out total and time anew at each call, so the answer must be asked for again after a change
// of count, captain or target.
bool Soldier_Send_CanSend() {
    return MarchRules_CanSend(Soldier_Send_GetCurrTotalSendTroopsNum().count,
                              Soldier_Send_CalculateMarchTime());
}

// Expects a choice that Soldier_Send_CanSend accepts, as neither count nor distance is tested
// here.
void Soldier_Send_ComfirmSend() {
    const SoldierSendPage& page = soldierSendState()->page;
    if (page.mode == REQ_RALLY_ATTACK_SEND_SOLDIER) {
        protocol::RallyReqInfo request;
        addTroops(request.mutable_armylist());
        request.set_preparetime(page.prepareTime);
        request.set_type(page.rallyType);
        // A rally request carries the target tile only; the model's source tile is not sent.
        request.mutable_targetpos()->set_xpos(page.dstX);
        request.mutable_targetpos()->set_ypos(page.dstY);
        request.set_heroid(page.heroId);
        Packet_Full(RALLY_REQ, request);
    } else if (page.mode == JOIN_RALLY_ATTACK_SEND_SOLDIER) {
        protocol::RallyReinforceInfo request;
        addTroops(request.mutable_armylist());
        // Joining names the leader and no tile at all.
        request.set_attackeruserid(page.rallyLeader);
        request.set_heroid(page.heroId);
        Packet_Full(RALLY_REINFORCE_REQ, request);
    } else {
        // Any mode other than the two rally ones is sent as a plain march.
        protocol::MarchReqInfo request;
        request.set_srcx(page.srcX);
        request.set_srcy(page.srcY);
        request.set_dstx(page.dstX);
        request.set_dsty(page.dstY);
        request.set_marchtype(page.marchType);
        request.set_subtype(page.subType);
        addTroops(request.mutable_troops());
        request.set_heroid(page.heroId);
        request.set_param(0);
        Packet_Full(MARCH_REQ, request);
    }
    // Saved while the model still holds the captain and rows of the request just sent.
    Soldier_Send_SaveTroopsData();
    // From here on totals are empty, speed is -1 and time is 0, also for code that runs while the
    // layer closes.
    soldierSendState()->page.open = false;
    if (UI_HasPageLayer(kSoldierSendPage)) UI_ClosePageLayerByName(kSoldierSendPage);
}

// The march list comes here through TroopProgList_RecallStation, which picks the subtype from the
// tile.
void Soldier_Send_OccupyBack(int x, int y, int subType, int troopId) {
    sendRecall(x, y, MARCH_OCCUPY_BACK, subType, troopId);
}

// The march list uses this, with subtype 0, for a group that reinforces another city.
void Soldier_Send_ReinForceBack(int x, int y, int subType, int troopId) {
    sendRecall(x, y, MARCH_REINFORCE_BACK, subType, troopId);
}
