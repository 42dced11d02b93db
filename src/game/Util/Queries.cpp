// Small questions of the account data, the progress manager and the data tables.
#include "game/Util/GameConstant.h"
#include "game/Util/Util.h"

#include "game/Enum/DataFileType.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/Util/UtilState.h"

#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/CProgManager.h"

#include <array>

namespace {

// Answers read-only questions by fetching the relevant singleton on each call and reading one
// value from it. An absent singleton, record or table row becomes a default, nullptr or an empty
// optional, so callers can ask before the data is loaded. Building levels go through one helper,
// and the senate's level in turn selects the row that limits marches. Only the hero level limit is
// kept between calls, in the shared util state.
constexpr int kHeroMaxLevelFallback = 21;

// The level of the player's building of that type, or nothing without one.
std::optional<int> buildingLevel(int buildingType) {
    const qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    const qorex::CQXBaseData* building =
        account ? account->GetBuildingInfoByType(buildingType) : nullptr;
    if (!building) return std::nullopt;
    return building->GetSubParam()->GetInt("Level");
}

bool shownFrom(GameConstantName constant, int level) {
    const std::optional<int64_t> from = GameConstant_Find(constant);
    // The opening level itself counts: a constant of 5 shows the resource from level 5 on. A
    // missing constant keeps it hidden.
    return from && *from <= level;
}

}  // namespace

int GetSenateBuildLevel() {
    return buildingLevel(MainCity_Type_Senate).value_or(0);
}

int Util_GetMainLevel() {
    // Here -1 tells a missing senate from one at level 0, which GetSenateBuildLevel does not.
    return buildingLevel(MainCity_Type_Senate).value_or(-1);
}

int Util_getMainCityBuildingLvByType(int buildingType) {
    return buildingLevel(buildingType).value_or(0);
}

ResourceShowFlags GetResourceShowFlag(int level) {
    ResourceShowFlags flags;
    flags.food = true;
    flags.wood = shownFrom(gameconst::WoodOpenLv, level);
    flags.iron = shownFrom(gameconst::IronOpenLv, level);
    flags.coin = shownFrom(gameconst::CoinOpenLv, level);
    return flags;
}

bool HasTroopProgsBySoldierAttackType(int attackerType) {
    const qorex::CProgManager* progs = qorex::CProgManager::GetInstance();
    return progs && progs->GetTroopProgDataByAttackerType(attackerType) != nullptr;
}

int Util_GetMaxMarchProgCnt() {
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    const qorex::CDataRow* row =
        data ? data->GetGameData(DataFileSenate, GetSenateBuildLevel()) : nullptr;
    // Without a senate the lookup uses level 0; when no row is found, one march is still allowed.
    return row ? row->GetInt("INT_MarchProgCnt") : 1;
}

int Util_GetCurrentScoutCnt() {
    const qorex::CProgManager* progs = qorex::CProgManager::GetInstance();
    if (!progs) return 0;
    int scouts = 0;
    const int count = progs->GetProgDataCount(qorex::enProgType_March);
    for (int i = 0; i < count; ++i) {
        const qorex::CProgData* march = progs->GetProgDataByTypeIndex(qorex::enProgType_March, i);
        if (!march) continue;
        const int type = march->GetSubParam()->GetInt("MarchType");
        // Both scout march types count, so a scout stays in the total after its march changes to
        // the back type.
        if (type == MARCH_SCOUT || type == MARCH_SCOUT_BACK) ++scouts;
    }
    return scouts;
}

int Util_GetItemCount(int itemId) {
    const qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    const qorex::CProItemData* item = account ? account->GetProItemById(itemId) : nullptr;
    return item ? item->GetItemCnt() : 0;
}

const qorex::CDataRow* Util_GetItemRow(int itemId) {
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    return data ? data->GetGameData(DataFileItem, itemId) : nullptr;
}

const qorex::CDataRow* Util_GetShopItemConfByItemId(int itemId) {
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    if (!data) return nullptr;
    const qorex::CDataRow* item = data->GetGameData(DataFileItem, itemId);
    if (!item) return nullptr;
    // Two lookups: the numeric id finds the item row, whose ItemID text is then the string key
    // into the shop table. Either one can end in nullptr.
    return data->GetGameDataStrKey(DataFileShop, item->GetChar("ItemID"));
}

int Util_HeroMaxLevel() {
    std::optional<int>& cached = game::util::utilState()->heroMaxLevel;
    if (cached) return *cached;
    // This fallback is not cached, so a call made before the data manager exists does not fix the
    // limit at 21 for later calls.
    if (!qorex::CDataManager::GetInstance()) return kHeroMaxLevelFallback;
    // From here on the value stays, even if it came from the fallback because the constant was
    // missing.
    cached = static_cast<int>(GameConstant_Int(gameconst::HeroMaxLv, kHeroMaxLevelFallback));
    return *cached;
}

bool Util_IsGooglePlay_PlanB() {
    const qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
    return logic && logic->GetGameChannelID() == qorex::kReducedBuildChannelId;
}

// Types start at 1, so type 11 reads index 10, the senate icon. Types 14 and 19 are in range but
// have no picture: they return an empty string, not nullopt, and callers must check for both.
std::optional<std::string> Util_GetBuildingIconByType(int buildingType) {
    static constexpr std::array<std::string_view, 19> kIcons = {
        "icon_U_Market.png",
        "icon_Build_ArcheryRange.png",
        "icon_Build_Arena.png",
        "icon_Build_Barrack.png",
        "icon_Build_BathHouse.png",
        "icon_Build_Dock.png",
        "icon_Build_Granary.png",
        "icon_Hospital.png",
        "icon_Build_Library.png",
        "icon_Build_Market.png",
        "icon_Build_Senate.png",
        "icon_Build_SiegeWorkshop.png",
        "icon_Build_Stable.png",
        "",
        "icon_Build_temple.png",
        "icon_Build_Tower.png",
        "icon_Build_TradingPost.png",
        "icon_Build_Wall.png",
        "",
    };
    if (buildingType < 1 || buildingType > static_cast<int>(kIcons.size())) return std::nullopt;
    return std::string(kIcons[static_cast<size_t>(buildingType - 1)]);
}
