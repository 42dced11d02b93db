// The world-map side of the module `other/CommonUIFunc`: tile icons and names, building sprites,
// the jump to a tile and the focus animation, the city status, march and map-group lookups, the
// royal city and the world boss.
#include "engine/Node.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/GameConstant.h"
#include "game/Util/Util.h"
#include "game/names/BuildingFuncMenu_Names.h"
#include "game/names/Loading_Names.h"
#include "game/names/MainMenuBar_Names.h"
#include "game/names/loadstate_Names.h"
#include "game/names/worldmap_Names.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/COldSpriteInstance.h"
#include "qorex/CProgManager.h"

namespace {

constexpr const char* kTileBuildingSprites = "wild_tilebuilding.bsprite";
constexpr const char* kLandLineSprites = "wild_landlines.bsprite";

// The tint of a god's land lines; nothing for an id that is no god.
std::optional<engine::Color3B> godColour(int godId) {
    switch (godId) {
        case enGodApollo:
            return engine::Color3B{0xFD, 0xFF, 0x4A};
        case enGodAres:
            return engine::Color3B{0xFE, 0x53, 0x23};
        case enGodAthena:
            return engine::Color3B{0x59, 0xD5, 0xFF};
        default:
            // An unknown id is not an error: CommUIFunc_CreateSpritInstanceForLand then leaves the
            // sprite in its own colours.
            return std::nullopt;
    }
}

// A new sprite of the file at (0, 0), visible and looping the animation; nothing when the file
// or the animation is missing.
std::shared_ptr<qorex::COldSpriteInstance> loopingSprite(const char* file,
                                                         std::string_view animation) {
    std::shared_ptr<qorex::COldSpriteInstance> sprite = qorex::COldSpriteInstance::Create(file);
    // The null test must come first, since only a created sprite can be asked to play.
    // PlayAnimation reporting failure counts as a missing animation, so callers get either a
    // running sprite or nullptr, never an idle one.
    if (!sprite || !sprite->PlayAnimation(animation, true)) return nullptr;
    sprite->setPosition(0, 0);
    sprite->setVisible(true);
    return sprite;
}

// The camera zoom of the cloud closing from the city to the world map.
constexpr double kCityToWorldStartScale = 0.60;
constexpr double kCityToWorldEndScale = 0.45;

// Calls `visit` with the bag of each of the player's map groups, in the account data's order,
// until it returns true.
template <class Visit>
bool anyMapGroup(const qorex::CAccountData& account, Visit visit) {
    // The count is read once, before the walk, so a visitor must not add or remove groups while it
    // runs.
    const int count = account.GetMapGroupInfoLen();
    for (int i = 0; i < count; ++i) {
        const qorex::CQXBaseData* group = account.GetMapGroupInfoByIndex(i);
        // An index without a record is skipped rather than ending the walk. The visitor's true
        // means "stop here", so one helper serves both searches for the first match and full
        // collections, whose visitor returns false throughout.
        if (group && visit(*group->GetSubParam())) return true;
    }
    return false;
}

// The same over the march progress records.
template <class Visit>
bool anyMarch(Visit visit) {
    const qorex::CProgManager* progs = qorex::CProgManager::GetInstance();
    // Without a progress manager the answer is the same as with no marches at all.
    if (!progs) return false;
    const int count = progs->GetProgDataCount(qorex::enProgType_March);
    for (int i = 0; i < count; ++i) {
        const qorex::CProgData* march = progs->GetProgDataByTypeIndex(qorex::enProgType_March, i);
        if (march && visit(*march->GetSubParam())) return true;
    }
    return false;
}

engine::Vec2 tilePoint(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

// Tests where the march is heading, not where it is now. Both coordinates must agree: a march to
// (10, 20) does not match the tile (20, 10).
bool endsOn(const qorex::QXProperty& march, int x, int y) {
    return march.GetInt("EndTilePosX") == x && march.GetInt("EndTilePosY") == y;
}

// Unlike endsOn, this reads the tile recorded as the group's own position, not a destination.
bool standsOn(const qorex::QXProperty& group, int x, int y) {
    return group.GetInt("TilePosX") == x && group.GetInt("TilePosY") == y;
}

}  // namespace

// The result is never empty, so a caller can load it without a check. TILE_MONUMENT and TILE_REBEL
// have an entry in the name table below but no case here, so they get the food icon.
std::string CommUIFunc_GetBigIconByTileType(int tileType) {
    switch (tileType) {
        case TILE_LOGGINGCAMP:
            return "icon_Wood.png";
        case TILE_MINECAMP:
            return "icon_Iron.png";
        case TILE_THEATRE:
            return "icon_Coin.png";
        case TILE_DIAMOND_MINE:
            return "icon_Dimond_mine.png";
        case TILE_BARRACKS:
            return "icon_Barracks.png";
        case TILE_ARCHERY_RANGE:
            return "icon_range.png";
        case TILE_STABLE:
            return "icon_Race.png";
        case TILE_SIEGE_WORKSHOP:
            return "icon_Appliance factory.png";
        case TILE_ARENA:
            return "icon_Private_Arena.png";
        case TILE_NEST:
            return "icon_Training_Camp.png";
        case TILE_ALTAR:
            return "icon_Ancient_Altar.png";
        case TILE_FORT:
        case TILE_LAND:
            return "icon_Occupy.png";
        case TILE_TEMPLE:
            return "icon_temple.png";
        default:
            return "icon_Food.png";  // TILE_FARM and every kind without a picture
    }
}

// Built on the first call and kept until the program ends, so the returned reference may be held.
// The values are text keys, not display text; a caller still has to look the text up.
const std::unordered_map<int, std::string>& g_WildResTileStructureName() {
    static const std::unordered_map<int, std::string> names = {
        {TILE_FARM, "LC_MAP_Map_tile_11"},
        {TILE_LOGGINGCAMP, "LC_MAP_Map_tile_12"},
        {TILE_MINECAMP, "LC_MAP_Map_tile_14"},
        {TILE_THEATRE, "LC_MAP_Map_tile_15"},
        {TILE_DIAMOND_MINE, "LC_MAP_Map_tile_16"},
        {TILE_BARRACKS, "LC_MAP_Map_tile_17"},
        {TILE_ARCHERY_RANGE, "LC_MAP_Map_tile_18"},
        {TILE_STABLE, "LC_MAP_Map_tile_19"},
        {TILE_SIEGE_WORKSHOP, "LC_MAP_Map_tile_20"},
        {TILE_ARENA, "LC_MAP_Map_tile_21"},
        {TILE_NEST, "LC_MAP_Map_tile_22"},
        {TILE_ALTAR, "LC_MAP_Map_tile_23"},
        {TILE_FORT, "LC_MAP_Encampment"},
        {TILE_TEMPLE, "LC_BUILD_Trade_Temple_self"},
        {TILE_MONUMENT, "LC_OTHER_More_government_title"},
        {TILE_REBEL, "LC_MAP_Mark_Button4"},
    };
    return names;
}

std::string CommUIFunc_GetResNameByTileType(int tileType) {
    const auto& names = g_WildResTileStructureName();
    auto it = names.find(tileType);
    // A kind without an entry, such as TILE_LAND, gives an empty key, so a caller has to be ready
    // for one even where the icon lookup above succeeds.
    return it == names.end() ? "" : it->second;
}

std::shared_ptr<qorex::COldSpriteInstance> CommUIFunc_CreateSpritInstanceByBuildingName(
    std::string_view buildingName) {
    return loopingSprite(kTileBuildingSprites, buildingName);
}

std::shared_ptr<qorex::COldSpriteInstance> CommUIFunc_CreateSpritInstanceForLand(
    std::string_view animName, int godId) {
    std::shared_ptr<qorex::COldSpriteInstance> sprite = loopingSprite(kLandLineSprites, animName);
    if (!sprite) return nullptr;
    if (const std::optional<engine::Color3B> tint = godColour(godId)) sprite->setColor(*tint);
    return sprite;
}

std::shared_ptr<qorex::COldSpriteInstance> CommUIFunc_CreateSpritInstanceByResType(
    int resTileType) {
    // The call gives an optional within an optional. value_or flattens the two, so a call that
    // yields nothing and a call that yields no animation both end as an empty optional, and the
    // function returns nullptr for either.
    const std::optional<std::string> animation =
        byname::WorldMap_GetResShowAnimType(resTileType, false, false).value_or(std::nullopt);
    return animation ? loopingSprite(kTileBuildingSprites, *animation) : nullptr;
}

// The menu bar is shown first, whatever the state and even without game logic. From the city the
// jump goes through a loading transition; on the world map the camera moves at once. In any other
// state nothing more happens.
void CommUIFunc_JumpToWorldMap(int tilePosX, int tilePosY) {
    byname::MainMenu_ShowMainMenuBar();
    qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
    if (!logic) return;
    switch (logic->GetCurrentStateType()) {
        case enGameState_MainCity:
            // The world map opens centred on its entry focus, so the tile is set before the
            // transition starts.
            logic->SetEnterWildMapFocusTilePos(tilePosX, tilePosY);
            byname::StartCloseMainCityBuildPanel();
            // The load is handed over as a callback together with the zoom range from 0.60 to
            // 0.45. The lambda captures nothing, so it stays valid after this function has
            // returned.
            byname::Loading_MistClose([] { byname::gamestate_Start_load_WorldMap(); },
                                      kCityToWorldStartScale, kCityToWorldEndScale);
            break;
        case enGameState_WildMap:
            UI_CloseAllPageLayerByZOrder(enZorderUI);
            // The pages above are closed even when there is no current level; only the camera move
            // and the animation depend on it.
            if (qorex::CGameMapLevel* level = logic->GetCurGameMapLevel()) {
                level->SetToCamera(tilePoint(tilePosX, tilePosY), true);
                CommUIFunc_PlayMapFocusAnim(tilePosX, tilePosY);
            }
            break;
        default:
            break;
    }
}

// Plays the animation only and does not move the camera, so a caller that needs the tile in view
// moves the camera first, as CommUIFunc_JumpToWorldMap does. Without a level it does nothing.
void CommUIFunc_PlayMapFocusAnim(int tileX, int tileY) {
    const qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
    qorex::CGameMapLevel* level = logic ? logic->GetCurGameMapLevel() : nullptr;
    if (level) level->PlayMapClickFocusAnim(tilePoint(tileX, tileY), true);
}

bool CommUIFunc_IsCityStatusOpened(int statusFlagType) {
    const qorex::CAccountData* account = GetAccountData();
    // While there is no account data every status reads as not opened.
    if (!account) return false;
    return Util_CheckFlag(account->GetIntParam("CityStatus"), statusFlagType);
}

// Gives the army of the first matching march in progress order, or 0 when none matches. Suppose
// two marches end on (5, 7), the first of another user and the second the player's: with
// checkMySelf the second one's ArmyID is returned, without it the first one's. Account data is
// required in both cases.
int CommUIFunc_GetArmyIDByTargetTilePos(int targetX, int targetY, bool checkMySelf) {
    const qorex::CAccountData* account = GetAccountData();
    if (!account) return 0;
    const int64_t me = account->GetPlayerUserID();
    int armyId = 0;
    anyMarch([&](const qorex::QXProperty& march) {
        if (!endsOn(march, targetX, targetY)) return false;
        if (checkMySelf && march.GetInt64("UserID") != me) return false;
        armyId = march.GetInt("ArmyID");
        return true;
    });
    return armyId;
}

// True when one of the player's groups stands on the tile or one of the player's marches is
// heading there. The groups come from the player's own account data and need no owner test; the
// march records can belong to other users, hence the UserID comparison.
bool CommUIFunc_CheckMeHasArmyWidthPosition(int targetX, int targetY) {
    const qorex::CAccountData* account = GetAccountData();
    if (!account) return false;
    if (anyMapGroup(*account, [&](const qorex::QXProperty& group) {
            return standsOn(group, targetX, targetY);
        })) {
        return true;
    }
    const int64_t me = account->GetPlayerUserID();
    return anyMarch([&](const qorex::QXProperty& march) {
        return endsOn(march, targetX, targetY) && march.GetInt64("UserID") == me;
    });
}

// The first group led by the hero decides, and both ids are taken from that same group. Without a
// match or account data the result keeps its default values.
CommUIFuncMarchOfHero CommUIFunc_GetMarchIDByHeroId(int heroId) {
    CommUIFuncMarchOfHero found;
    const qorex::CAccountData* account = GetAccountData();
    if (!account) return found;
    anyMapGroup(*account, [&](const qorex::QXProperty& group) {
        if (group.GetInt("HeroID") != heroId) return false;
        found.mapTroopId = group.GetInt("MapTroopID");
        found.rallyUserId = group.GetInt64("RallyUserID");
        return true;
    });
    return found;
}

std::vector<int> CommUIFunc_GetMarchIDByMapGroupTilePos(int tileX, int tileY) {
    std::vector<int> troops;
    const qorex::CAccountData* account = GetAccountData();
    if (!account) return troops;
    anyMapGroup(*account, [&](const qorex::QXProperty& group) {
        if (standsOn(group, tileX, tileY)) troops.push_back(group.GetInt("MapTroopID"));
        // Returning false keeps the walk going, so every group on the tile is collected, in
        // account order.
        return false;
    });
    return troops;
}

bool CommUIFunc_CheckPosIsRezerur(int tileX, int tileY) {
    return tileX == kRezerurTileX && tileY == kRezerurTileY;
}

bool CommUIFunc_CheckIsWorldBossCfgId(int cfgId) {
    return cfgId == GameConstant_Int(gameconst::MonsterBossId, kDefaultWorldBossCfgId);
}

// Two lookups in a row: the enemy row names its warriors, and the first of them gives the row
// returned. A missing enemy row ends it with nullptr.
const qorex::CDataRow* CommUIFunc_GetWarriorDataByCfgId(int cfgId) {
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    if (!data) return nullptr;
    const qorex::CDataRow* monster = data->GetGameData(DataFileTypePVEEnemy, cfgId);
    if (!monster) return nullptr;
    const std::string& list = monster->GetChar("WarriorList");
    // Takes the part before the first '#': "1203#1204" gives "1203". Without a '#', find returns
    // npos and substr keeps the whole text. The view points into list and must not outlive it.
    const std::string_view first = std::string_view(list).substr(0, list.find('#'));
    return data->GetGameData(DataFileWarriorData, GetIntPartOfNumber(ToNumber(first)));
}
