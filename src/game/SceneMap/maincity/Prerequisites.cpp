// Whether a building can be built or raised a level, the ghosts of buildings that can be built,
// and the green or red level signs over standing buildings.
#include "engine/Text.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/SceneMap/maincity.h"
#include "game/UISystem/UIManger.h"
#include "game/Util.h"
#include "game/other/CommonUIFunc.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CDataManager.h"
#include "qorex/CMapManager.h"
#include "qorex/CQXUtils.h"

#include <algorithm>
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
}

void maincity_refreshBuildingLvSignInfo() {
    const qorex::CMapManager* map = qorex::CMapManager::GetInstance();
    const qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    for (int i = 0; i < map->GetMainCityBuildLvInfoCount(); ++i) {
        const qorex::CMapPosInfo* spot = map->GetBuildingLvInfoByIndex(i);
        engine::Node* sign = spot ? qorex::CQXUtils::GetBuildLvNode(spot->GetPosId()) : nullptr;
        if (!sign) continue;
        sign->setVisible(false);
        const qorex::CMainCityBuilding* actor = actors->FindMainCityBuildingByPos(spot->GetPosId());
        if (!actor || actor->GetBuildType() == MainCity_Type_Treater ||
            actor->GetBuildShowState() != enMainCityBuildingNormal)
            continue;
        const int level = actor->GetBuildLevel();
        if (level == 0) continue;
        sign->setVisible(true);
        const bool ok = maincity_checkBuildingCanBuildOrLvUp(actor->GetBuildType(), level + 1) ==
                        MainCity_LvUpConditionOK;
        engine::Node* green = UI_GetNode(sign, kLevelSignGreen);
        engine::Node* red = UI_GetNode(sign, kLevelSignRed);
        engine::Node* shown = ok ? green : red;
        if (green) green->setVisible(ok);
        if (red) red->setVisible(!ok);
        if (engine::Text* text = UI_GetText(shown, ok ? kLevelSignGreenText : kLevelSignRedText)) {
            // Laid out again only when the level changed: the signs refresh on every resource
            // notice.
            std::string shownLevel = std::to_string(level);
            if (text->getString() != shownLevel) text->setString(std::move(shownLevel));
        }
    }
}
