// Whether a building can be built or raised a level, the ghosts of buildings that can be built,
// and the green or red level signs over standing buildings.
#include "engine/Text.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/SceneMap/maincity/maincity.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/CGameMapLevel.h"
#include "qorex/CMapManager.h"
#include "qorex/CQXUtils.h"
#include "qorex/CityChangeCounts.h"
#include "script/ModuleState.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

void maincity_placeActorOnSlot(qorex::CMainCityBuilding* actor, const qorex::CMapPosInfo& slot,
                               const qorex::CTouchWidgetInfo& touch);

namespace {

constexpr float kBuildingEffectScale = 1.0f;
constexpr int kLastEffectType = 24;

// A prerequisite building: none when its type or level is 0; else a standing (not upgrading)
// building of that type at that level or higher.
bool buildingMet(const qorex::CAccountData& account, int type, int level) {
    if (type == 0 || level == 0) return true;
    const qorex::CQXBaseData* b = account.GetBuildingInfoByTypeGreaterOrEqualLevel(type, level);
    return b && b->GetSubParam()->GetInt("Status") == BSTATUS_NORMAL;
}

bool itemMet(const qorex::CAccountData& account, int id, int count) {
    if (id == 0 || count == 0) return true;
    const qorex::CProItemData* item = account.GetProItemById(id);
    return item && item->GetItemCnt() >= count;
}

// Only a cost above the amount owned fails.
bool resourceMet(int resType, int cost) {
    return static_cast<double>(cost) <= CommUIFunc_GetResNumByResType(resType);
}

// One level sign and its parts, found once per sign and scene: the signs refresh on every
// resource notice. A scene keeps its signs while it lives and their parts are never taken off
// them, so they stay valid while the same sign lives.
struct KeptSign {
    const qorex::CGameMapLevel* scene = nullptr;
    int posId = 0;
    engine::Node* sign = nullptr;
    std::weak_ptr<const engine::Node> alive;
    engine::Node* green = nullptr;
    engine::Node* red = nullptr;
    engine::Text* greenText = nullptr;
    engine::Text* redText = nullptr;
};

// The resources a raise costs, in the order they are checked.
constexpr std::array<int, 4> kCostResources = {RES_FOOD, RES_WOOD, RES_IRON, RES_COIN};
using Amounts = std::array<double, kCostResources.size()>;

Amounts amountsNow() {
    Amounts a{};
    for (size_t i = 0; i < kCostResources.size(); ++i)
        a[i] = CommUIFunc_GetResNumByResType(kCostResources[i]);
    return a;
}

// What a standing sign's mark was worked out from: the raise's row read once, so that a change
// of resources or items alone is checked against these instead of the tables and buildings.
struct SignNeeds {
    bool shown = false;   // the sign stands over a building (else it is hidden)
    int level = 0;        // the level it shows
    bool rowMet = false;  // the next level has its row and its prerequisite buildings stand
    std::array<int, kCostResources.size()> costs{};
    std::array<std::pair<int, int>, 2> items{};  // item id and count; id 0 for none
    bool ok = false;                             // the green mark shows
};

struct SignsState {
    std::vector<KeptSign> signs;  // by the sign's index in the map's list
    std::vector<SignNeeds> needs;
    // Where the last full check left things: the city's inputs' change count, the scene and
    // the amounts it saw. While the count and scene stay, only resources and items are read.
    bool checked = false;
    uint64_t inputs = 0;
    const qorex::CGameMapLevel* scene = nullptr;
    Amounts amounts{};
    bool needItems = false;  // a standing sign's raise needs items
    // The inputs' change count the ghosts were last placed at (they depend on nothing else).
    bool ghostsPlaced = false;
    uint64_t ghostInputs = 0;
};

script::ModuleState<SignsState>& signsState() {
    static auto* s = new script::ModuleState<SignsState>();
    return *s;
}

// The sign of `posId` in `scene` with its parts; nullptr in `sign` when the scene has none.
const KeptSign& keptSign(KeptSign& kept, const qorex::CGameMapLevel* scene, int posId) {
    if (kept.sign && kept.scene == scene && kept.posId == posId && !kept.alive.expired())
        return kept;
    kept = KeptSign{};
    engine::Node* sign = qorex::CQXUtils::GetBuildLvNode(posId);
    if (!sign) return kept;
    kept.scene = scene;
    kept.posId = posId;
    kept.sign = sign;
    kept.alive = sign->weak_from_this();
    kept.green = UI_GetNode(sign, kLevelSignGreen);
    kept.red = UI_GetNode(sign, kLevelSignRed);
    kept.greenText = UI_GetText(kept.green, kLevelSignGreenText);
    kept.redText = UI_GetText(kept.red, kLevelSignRedText);
    return kept;
}

}  // namespace

void maincity_forgetLevelSigns() {
    signsState().reset();
}

namespace {

// The needs of raising `buildingType` to `level` (rowMet false without a row or with a
// prerequisite building missing).
void readNeeds(const qorex::CAccountData& account, int buildingType, int level, SignNeeds& needs) {
    needs.rowMet = false;
    needs.costs = {};
    needs.items = {};
    const qorex::CDataRow* row = qorex::CDataManager::GetInstance()->GetGameData(
        DataFileCityBuildingData, buildingType, level);
    if (!row) return;
    needs.rowMet =
        buildingMet(account, row->GetInt("INT_PreBuild1Type"), row->GetInt("INT_PreBuild1Level")) &&
        buildingMet(account, row->GetInt("INT_PreBuild2Type"), row->GetInt("INT_PreBuild2Level"));
    needs.costs = {row->GetInt("INT_FoodReq"), row->GetInt("INT_WoodReq"),
                   row->GetInt("INT_IronReq"), row->GetInt("INT_CoinReq")};
    needs.items = {std::pair{row->GetInt("INT_Item1Req"), row->GetInt("INT_Item1ReqCnt")},
                   std::pair{row->GetInt("INT_Item2Req"), row->GetInt("INT_Item2ReqCnt")}};
}

// Whether the needs are all met: the same answer as maincity_checkBuildingCanBuildOrLvUp giving
// OK, whose checks are all required.
bool needsMet(const qorex::CAccountData& account, const SignNeeds& needs, const Amounts& amounts) {
    if (!needs.rowMet) return false;
    for (size_t i = 0; i < kCostResources.size(); ++i)
        if (static_cast<double>(needs.costs[i]) > amounts[i]) return false;
    for (const auto& [id, count] : needs.items)
        if (!itemMet(account, id, count)) return false;
    return true;
}

bool needsItems(const SignNeeds& needs) {
    for (const auto& [id, count] : needs.items)
        if (id != 0 && count != 0) return true;
    return false;
}

// Shows a standing sign's green or red part with its level.
void showMark(const KeptSign& parts, bool ok, int level) {
    if (parts.green) parts.green->setVisible(ok);
    if (parts.red) parts.red->setVisible(!ok);
    if (engine::Text* text = ok ? parts.greenText : parts.redText) {
        // Laid out again only when the level changed: the signs refresh on every resource
        // notice.
        std::string shownLevel = std::to_string(level);
        if (text->getString() != shownLevel) text->setString(std::move(shownLevel));
    }
}

// Whether the signs kept are still those of `scene` and its map list.
bool signsStillStand(const SignsState& s, const qorex::CGameMapLevel* scene, int count) {
    if (!s.checked || s.scene != scene || s.inputs != qorex::CityInputsChangeCount() ||
        s.needs.size() != static_cast<size_t>(count) || s.signs.size() < s.needs.size())
        return false;
    // The signs live and die with their scene: one of them alive tells that all are (a scene
    // made anew at the same address has signs of its own).
    for (size_t i = 0; i < s.needs.size(); ++i) {
        const KeptSign& kept = s.signs[i];
        if (kept.sign) return kept.scene == scene && !kept.alive.expired();
    }
    return true;
}

}  // namespace

int maincity_checkBuildingCanBuildOrLvUp(int buildingType, int level) {
    const qorex::CAccountData* account = GetAccountData();
    if (!account) return MainCity_LvUpConditionOtherReason;
    const qorex::CDataRow* row = qorex::CDataManager::GetInstance()->GetGameData(
        DataFileCityBuildingData, buildingType, level);
    if (!row) return MainCity_LvUpConditionOtherReason;
    if (!buildingMet(*account, row->GetInt("INT_PreBuild1Type"), row->GetInt("INT_PreBuild1Level")))
        return MainCity_LvUpConditionLackBuild1;
    if (!buildingMet(*account, row->GetInt("INT_PreBuild2Type"), row->GetInt("INT_PreBuild2Level")))
        return MainCity_LvUpConditionLackBuild2;
    if (!resourceMet(RES_FOOD, row->GetInt("INT_FoodReq"))) return MainCity_LvUpConditionLackFood;
    if (!resourceMet(RES_WOOD, row->GetInt("INT_WoodReq"))) return MainCity_LvUpConditionLackWood;
    if (!resourceMet(RES_IRON, row->GetInt("INT_IronReq"))) return MainCity_LvUpConditionLackIron;
    if (!resourceMet(RES_COIN, row->GetInt("INT_CoinReq"))) return MainCity_LvUpConditionLackCoin;
    if (!itemMet(*account, row->GetInt("INT_Item1Req"), row->GetInt("INT_Item1ReqCnt")))
        return MainCity_LvUpConditionLackItem1;
    if (!itemMet(*account, row->GetInt("INT_Item2Req"), row->GetInt("INT_Item2ReqCnt")))
        return MainCity_LvUpConditionLackItem2;
    return MainCity_LvUpConditionOK;
}

void maincity_refreshBuildingCanBuild() {
    // Which slots get a ghost depends only on the buildings, their actors, the layout and the
    // tables: the refresh runs on every build notice, and most change none of them.
    SignsState& s = *signsState();
    if (s.ghostsPlaced && s.ghostInputs == qorex::CityInputsChangeCount()) return;
    const qorex::CMapManager* map = qorex::CMapManager::GetInstance();
    const qorex::CAccountData* account = GetAccountData();
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    std::unordered_set<int> placed;
    // The slots that hold a building, read once when there are slots: the refresh runs on every
    // build notice.
    std::vector<int> built;
    const int slots = map->GetBuildingPosInfoCount();
    if (slots > 0) {
        built.reserve(static_cast<size_t>(account->GetBuildingInfoLen()));
        for (int i = 0; i < account->GetBuildingInfoLen(); ++i) {
            if (const qorex::CQXBaseData* b = account->GetBuildingInfoByIndex(i))
                built.push_back(b->GetSubParam()->GetInt("Pos"));
        }
    }
    for (int i = 0; i < slots; ++i) {
        const qorex::CMapPosInfo* slot = map->GetBuildingPosInfoByIndex(i);
        if (!slot) continue;
        const int type = slot->GetBuildingType();
        if (std::find(built.begin(), built.end(), slot->GetPosId()) != built.end() ||
            placed.count(type))
            continue;
        const int code = maincity_checkBuildingCanBuildOrLvUp(type, 1);
        if (code == MainCity_LvUpConditionLackBuild1 || code == MainCity_LvUpConditionLackBuild2)
            continue;
        placed.insert(type);
        // The refresh runs after every build-progress notification: a slot that already
        // carries its ghost keeps it, so ghosts never stack.
        if (actors->FindMainCityBuildingByPos(slot->GetPosId())) continue;
        const qorex::CTouchWidgetInfo* touch =
            map->GetBuildingTouchWidgetInfoByPosId(slot->GetPosId());
        if (!touch) continue;
        qorex::CMainCityBuilding* ghost =
            actors->CreateMainCityBuilding(0, type, slot->GetPosId(), enMainCityBuildingCanBuild);
        if (!ghost) continue;
        maincity_placeActorOnSlot(ghost, *slot, *touch);
        ghost->SetBuildingCanBuiltEffect(kCanBuildEffectValue);
        if (type >= 1 && type <= kLastEffectType) ghost->CreateBuildingEffect(kBuildingEffectScale);
    }
    // Read after the ghosts made here moved the count.
    s.ghostsPlaced = true;
    s.ghostInputs = qorex::CityInputsChangeCount();
}

void maincity_refreshBuildingLvSignInfo() {
    const qorex::CMapManager* map = qorex::CMapManager::GetInstance();
    const qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    const qorex::CGameMapLevel* scene = qorex::CGameLogic::GetInstance()->GetCurGameMapLevel();
    const qorex::CAccountData* account = GetAccountData();
    if (!scene || !account) return;  // no scene, no signs
    SignsState& s = *signsState();
    const int count = map->GetMainCityBuildLvInfoCount();
    const Amounts amounts = amountsNow();
    if (signsStillStand(s, scene, count)) {
        // Nothing but resources and items can have changed: the signs refresh on every resource
        // notice, and most change none of the marks.
        if (amounts == s.amounts && !s.needItems) return;
        s.amounts = amounts;
        for (size_t i = 0; i < s.needs.size(); ++i) {
            SignNeeds& needs = s.needs[i];
            if (!needs.shown) continue;
            const bool ok = needsMet(*account, needs, amounts);
            if (ok == needs.ok) continue;
            needs.ok = ok;
            showMark(s.signs[i], ok, needs.level);
        }
        return;
    }
    std::vector<KeptSign>& kept = s.signs;
    if (kept.size() < static_cast<size_t>(count)) kept.resize(static_cast<size_t>(count));
    s.needs.assign(static_cast<size_t>(count), SignNeeds{});
    s.needItems = false;
    for (int i = 0; i < count; ++i) {
        const qorex::CMapPosInfo* spot = map->GetBuildingLvInfoByIndex(i);
        if (!spot) continue;
        const KeptSign& parts = keptSign(kept[static_cast<size_t>(i)], scene, spot->GetPosId());
        engine::Node* sign = parts.sign;
        if (!sign) continue;
        sign->setVisible(false);
        const qorex::CMainCityBuilding* actor = actors->FindMainCityBuildingByPos(spot->GetPosId());
        if (!actor || actor->GetBuildType() == MainCity_Type_Treater ||
            actor->GetBuildShowState() != enMainCityBuildingNormal)
            continue;
        const int level = actor->GetBuildLevel();
        if (level == 0) continue;
        sign->setVisible(true);
        SignNeeds& needs = s.needs[static_cast<size_t>(i)];
        readNeeds(*account, actor->GetBuildType(), level + 1, needs);
        needs.shown = true;
        needs.level = level;
        needs.ok = needsMet(*account, needs, amounts);
        s.needItems = s.needItems || needsItems(needs);
        showMark(parts, needs.ok, level);
    }
    s.checked = true;
    s.inputs = qorex::CityInputsChangeCount();
    s.scene = scene;
    s.amounts = amounts;
}
