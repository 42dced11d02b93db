// UI helpers over game data, the same for every page: resource icons and grades, the resource
// widgets of the menu bar, building names and sounds, star badges and god icons, shop prices,
// user and alliance labels, the bubbles over a city building, and the world-map side: tile icons
// and names, building sprites, the jump to a tile, march and map-group lookups, the royal city's
// tile and the world boss. Nothing here fails: where nothing matches a fixed fallback comes back.
#pragma once

#include "engine/Types.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
class Node;
class Widget;
class Button;
class Text;
class ImageView;
class TextBMFont;
class Sprite;
}  // namespace engine
namespace qorex {
class CDataRow;
class CMainCityBuilding;
class COldSpriteInstance;
}  // namespace qorex

// ---------------------------------------------------------------------------------------------
// Resources

// The small picture of a resource kind; the food picture for a kind without one.
std::string CommUIFunc_GetSmallIconByResType(int resType);
// How rich an amount looks, 1 to 6: the place of the first bound of the kind's list that is at
// least the amount, 6 above them all. A missing kind or amount, or a kind without bounds, is 1.
int CommUIFunc_GetResGradeByAmount(std::optional<int> resType, std::optional<double> resAmount);
// The big picture of a resource kind at the grade of the amount (grade 1 without an amount);
// "icon_Food.png" for a missing kind or one without pictures.
std::string CommUIFunc_GetBigIconByResType(std::optional<int> resType,
                                           std::optional<double> resAmount = std::nullopt);
// The amount the player holds: the account's Power for RES_POWER, else the script-side amount.
double CommUIFunc_GetResNumByResType(int resType);

// The resource's icon and number label on the open menu bar; nullptr while the bar is closed,
// for a kind the bar does not show, or a widget the bar lacks.
engine::Widget* CommUIFunc_GetMainMenuBarResIconUI(int resType);
engine::TextBMFont* CommUIFunc_GetMainMenuBarResNumUI(int resType);
// Where the resource's icon sits on the screen (its anchor point in world space); (0, 0)
// without the icon.
engine::Vec2 CommUIFunc_GetMainMenuResScreenPositionByResType(int resType);

// ---------------------------------------------------------------------------------------------
// Buildings, soldiers, gods, items

// The localised name of a city building type from its level-1 row; "" without that row.
std::string CommUIFunc_GetCityBuildingNameByType(int buildType);
// The badge of a soldier's star level 1 to 4; the level-1 badge for any other level.
std::string CommUIFunc_GetSoldierStartIconByStarLv(int starLv);
// The icon of god 1 to 3; the first god's icon for any other id.
std::string CommUIFunc_GetGodIconByID(int godID);
// Plays the building type's selection sound once; types without a sound play nothing.
void CommUIFunc_PlayEffAudioByBuildingType(int buildingType);
// The diamonds an item costs in the shop (its shop key, else the key with "_1"); 0 without one.
int CommUIFunc_GetShopPrice(int itemID);

// God icons by god id; index 0 holds nothing.
extern const std::array<std::string, 4> g_CommUIFunc_GODIcon;
// Building type to its localised name, filled as names are asked for; empty after every load.
std::unordered_map<int, std::string>& g_CommUIFunc_MainCityBuildingName();

// ---------------------------------------------------------------------------------------------
// Labels

// Label colours: the player and the player's alliance, fellow members, everybody else.
inline constexpr engine::Color4B kCommUIFuncColourOwn{0xED, 0xED, 0xD7, 0xFF};
inline constexpr engine::Color4B kCommUIFuncColourAlly{0x5F, 0xD4, 0x56, 0xFF};
inline constexpr engine::Color4B kCommUIFuncColourOther{0xE2, 0x50, 0x41, 0xFF};

// Writes an alliance into a label: the prefix, then "(tag)name". The label keeps the id it shows
// (its user value), so the answer to a request for an alliance not yet known can refill it.
// An id of 0 or less shows the unoccupied text and keeps 0 as the label's id. The prefix is
// already localised; `colour` colours the label by relation to the player.
void CommUIFunc_SetTextAllianceInfo(engine::Text* label, int allianceId, std::string_view prefix,
                                    bool colour);
// The player's head on a button, normal and pressed: the cached social-network picture when an
// avatar is set and its picture is ready, else the player's own icon from the sprite sheet.
void CommUIFunc_LoadMyHeadIcon(engine::Button* head);
// Writes a user into a label the same way, and, when given, the user's power into `power` (a
// plain or a bitmap-font label) and the user's picture into `avatar`.
void CommUIFunc_SetTextUserInfo(engine::Text* label, int64_t userId, std::string_view prefix,
                                bool colour, engine::Widget* power = nullptr,
                                engine::ImageView* avatar = nullptr);

// Shows exactly one bubble over a city building, by priority: the free-finish panel (tag 138)
// while the building's finish state is on, else the alliance-help panel (146), else the function
// panel (999); none while all three states are off. The layer stands at the building's position;
// in the reduced build above the slot's level sign (the building's position for a slot without
// one), raised by 100, by 280 for the temple. Nothing without the building, its bubble layer, or
// any of the three panels.
void CommUIFunc_RefreshMainCityBuildingTopFloatDisplay(qorex::CMainCityBuilding* building);
inline constexpr int kTopFloatFunctionPanel = 999;
inline constexpr int kTopFloatFinishPanel = 138;
inline constexpr int kTopFloatAllianceHelpPanel = 146;

// ---------------------------------------------------------------------------------------------
// World map

// The big picture of a tile kind; "icon_Food.png" for a kind without one.
std::string CommUIFunc_GetBigIconByTileType(int tileType);
// The text key (not the text) of a tile kind's structure name; "" for a kind without one.
std::string CommUIFunc_GetResNameByTileType(int tileType);
// Tile kind to the text key of the name of the structure standing on it (the march list's rows
// name their targets by it too).
const std::unordered_map<int, std::string>& g_WildResTileStructureName();

// Animated sprites of a world-map building for the info pages: a new sprite at (0, 0), visible
// and looping its animation, or nullptr when the file or the animation is missing. By animation
// name from the tile-building file; from the land-line file, tinted with the god's colour (gods 1
// to 3; any other id untinted); the normal animation of a resource tile kind.
std::shared_ptr<qorex::COldSpriteInstance> CommUIFunc_CreateSpritInstanceByBuildingName(
    std::string_view buildingName);
std::shared_ptr<qorex::COldSpriteInstance> CommUIFunc_CreateSpritInstanceForLand(
    std::string_view animName, int godId);
std::shared_ptr<qorex::COldSpriteInstance> CommUIFunc_CreateSpritInstanceByResType(int resTileType);

// Shows the world map at a tile from wherever the player is: from the city through the cloud
// transition and the loading state; on the world map by closing the UI layer's pages, centring
// the camera on the tile and playing the focus animation there. In any other state it only shows
// the menu bar.
void CommUIFunc_JumpToWorldMap(int tilePosX, int tilePosY);
// The current map scene plays its click-focus animation on the tile; nothing without a scene.
void CommUIFunc_PlayMapFocusAnim(int tileX, int tileY);
// True when the status flag's bit is set in the account's CityStatus.
bool CommUIFunc_IsCityStatusOpened(int statusFlagType);

// The ArmyID of the first march that ends on the tile (only the player's own with checkMySelf);
// 0 when none.
int CommUIFunc_GetArmyIDByTargetTilePos(int targetX, int targetY, bool checkMySelf);
// True when a map group of the player stands on the tile or one of the player's marches ends
// there.
bool CommUIFunc_CheckMeHasArmyWidthPosition(int targetX, int targetY);
// The troop and the rally of the first map group that the hero leads; 0 and 0 when none.
struct CommUIFuncMarchOfHero {
    int mapTroopId = 0;
    int64_t rallyUserId = 0;
};
CommUIFuncMarchOfHero CommUIFunc_GetMarchIDByHeroId(int heroId);
// The MapTroopID of every map group of the player on the tile, in the account data's order.
std::vector<int> CommUIFunc_GetMarchIDByMapGroupTilePos(int tileX, int tileY);
// The royal city's tile, whatever the size of the map.
inline constexpr int kRezerurTileX = 511;
inline constexpr int kRezerurTileY = 511;
bool CommUIFunc_CheckPosIsRezerur(int tileX, int tileY);
// The world boss's config id is the game constant Monster_BOSS_ID, 4001 without it.
inline constexpr int kDefaultWorldBossCfgId = 4001;
bool CommUIFunc_CheckIsWorldBossCfgId(int cfgId);
// The warrior row of the first warrior of a monster; nullptr without the monster or that row.
const qorex::CDataRow* CommUIFunc_GetWarriorDataByCfgId(int cfgId);
