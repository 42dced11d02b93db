// The module `other/CommonUIFunc`: its load work and state (the building-name cache), and the
// resource, building, soldier, god and shop lookups. Labels, bubbles and the world-map side live
// in the files beside this one.
#include "game/other/CommonUIFunc/CommonUIFunc.h"

#include "engine/Audio.h"
#include "engine/Text.h"
#include "engine/Widget.h"
#include "game/AccountData.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/names/MainMenuBar_Names.h"
#include "game/other/CommonUIFunc/CommonUIFuncState.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "script/Module.h"

#include <cmath>

namespace game::commonui {

// The state is created on the first call and never deleted. It can thus be used while other static
// objects are still being set up or already being destroyed, and the returned reference stays
// valid for the whole run.
script::ModuleState<State>& commonUIState() {
    static auto* s = new script::ModuleState<State>();
    return *s;
}

}  // namespace game::commonui

namespace {

using game::commonui::commonUIState;

// What a resource kind shows by amount: the upper bounds of its six grades (the sixth is -1 and
// only closes the list) and its big pictures by pile size (grades 1-2, 3-4 and 5-6).
using GradeBounds = std::array<double, 6>;
using PilePictures = std::array<const char*, 3>;
// Position i in `bounds` stands for grade i + 1, and a picture covers two grades. The grade search
// takes the first bound that fits, so bounds before the closing -1 must not decrease.
struct ResourcePiles {
    GradeBounds bounds;
    PilePictures pictures;
};

// The tables are function statics, so the pointer stays valid for good and callers do not free it.
// A kind without a table, such as RES_POWER, gives nullptr, which both callers test.
const ResourcePiles* pilesOf(int resType) {
    static const ResourcePiles kFood{{149999, 1499999, 14999999, 29999999, 59999999, -1},
                                     {"icon_Food.png", "icon_Food_1.png", "icon_Food_2.png"}};
    static const ResourcePiles kWood{{79999, 799999, 7999999, 15999999, 31999999, -1},
                                     {"icon_Wood.png", "icon_Wood_1.png", "icon_Wood_2.png"}};
    static const ResourcePiles kIron{{59999, 599999, 5999999, 11999999, 23999999, -1},
                                     {"icon_Iron.png", "icon_Iron_1.png", "icon_Iron_2.png"}};
    static const ResourcePiles kCoin{{49999, 499999, 4999999, 9999999, 19999999, -1},
                                     {"icon_Coin.png", "icon_Coin_1.png", "icon_Coin_2.png"}};
    // Bounds are inclusive: 50 diamonds are still grade 1 and 51 are grade 2.
    static const ResourcePiles kDiamond{
        {50, 99, 999, 9999, 99999, -1},
        {"icon_Dimond_mine.png", "icon_Dimond_mine_1.png", "icon_Dimond_mine_2.png"}};
    // The three pictures are the same, so for this kind the amount changes the grade but not the
    // big picture.
    static const ResourcePiles kDomino{
        {5000, 9999, 99999, 999999, 999999, -1},
        {"ui_icon_HonorCoin.png", "ui_icon_HonorCoin.png", "ui_icon_HonorCoin.png"}};
    static const ResourcePiles kExp{
        {49999, 499999, 4999999, 9999999, 19999999, -1},
        {"icon_Build_temple.png", "icon_Build_temple.png", "icon_Build_temple.png"}};
    switch (resType) {
        case RES_FOOD:
            return &kFood;
        case RES_WOOD:
            return &kWood;
        case RES_IRON:
            return &kIron;
        case RES_COIN:
            return &kCoin;
        case RES_DIAMOND:
            return &kDiamond;
        case RES_DOMINO:
            return &kDomino;
        case RES_EXP:
            return &kExp;
        default:
            return nullptr;
    }
}

constexpr const char* kFallbackBigIcon = "icon_Food.png";

// Where a resource sits on the menu bar: the button that holds it (0: straight in the resource
// panel), the icon's tag and the number label's tag (0: none).
struct MenuBarSlot {
    int button = 0;
    int icon = 0;
    int number = 0;
};

constexpr int kMenuBarResourcePanel = 55;

// An empty result means that the kind has no place on the bar, as with RES_DOMINO. A zero inside a
// slot means only that this one part is absent: RES_EXP has an icon but no number label.
std::optional<MenuBarSlot> menuBarSlotOf(int resType) {
    switch (resType) {
        case RES_FOOD:
            return MenuBarSlot{1838, 43, 48};
        case RES_WOOD:
            return MenuBarSlot{1839, 44, 49};
        case RES_IRON:
            return MenuBarSlot{1840, 46, 47};
        case RES_COIN:
            return MenuBarSlot{1841, 60, 61};
        case RES_DIAMOND:
            return MenuBarSlot{0, 38, 41};
        case RES_EXP:
            return MenuBarSlot{0, 68, 0};
        case RES_POWER:
            return MenuBarSlot{0, 9999, 42};
        default:
            return std::nullopt;
    }
}

// The widget of a resource on the open menu bar: the resource panel, then the button when the
// resource has one, then the tag.
engine::Widget* menuBarWidget(int resType, int MenuBarSlot::*which) {
    // `which` selects the slot field to look up, so icons and number labels share this one path.
    // The wood number is found through panel 55, then button 1839, then tag 49.
    const std::optional<MenuBarSlot> slot = menuBarSlotOf(resType);
    // Zero is a marker, not a tag, so it must be turned away before any node search.
    if (!slot || (*slot).*which == 0) return nullptr;
    engine::Widget* bar = UI_GetPageLayerByName(kMainMenuBarPage);
    if (!bar) return nullptr;
    const engine::Node* holder = UI_GetNode(bar, kMenuBarResourcePanel);
    // With button 0 the search stays in the panel itself, as for diamonds.
    if (holder && slot->button != 0) holder = UI_GetNode(holder, slot->button);
    if (!holder) return nullptr;
    // The cast yields nullptr both for a missing node and for one that is not a widget.
    return dynamic_cast<engine::Widget*>(UI_GetNode(holder, (*slot).*which));
}

// Registers the module during static initialisation. Its function resets the state, which drops
// the cached building names so that they are looked up afresh.
script::ModuleRegistrar commonUIFuncModule(
    {"other/CommonUIFunc", {}, [] { commonUIState().reset(); }, nullptr});

}  // namespace

const std::array<std::string, 4> g_CommUIFunc_GODIcon = {
    "", "icon_BelongGod_1.png", "icon_BelongGod_2.png", "icon_BelongGod_3.png"};

// Hands out the live map, not a copy: whatever a caller writes into it is what
// CommUIFunc_GetCityBuildingNameByType later returns.
std::unordered_map<int, std::string>& g_CommUIFunc_MainCityBuildingName() {
    return commonUIState()->buildingNames;
}

std::string CommUIFunc_GetSmallIconByResType(int resType) {
    switch (resType) {
        case RES_WOOD:
            return "ui_icon_Wood.png";
        case RES_IRON:
            return "ui_icon_Iron.png";
        case RES_COIN:
            return "ui_icon_Coin.png";
        case RES_DIAMOND:
            return "ui_icon_diamond.png";
        case RES_EXP:
            return "ui_icon_exp.png";
        case RES_POWER:
            return "ui_icon_Fight.png";
        // Food has no case of its own and arrives here together with the unlisted kinds, such as
        // RES_DOMINO.
        default:
            return "ui_icon_food.png";
    }
}

// Food at 1500000 exceeds 149999 and 1499999 but not 14999999, so it is grade 3. NaN has to be
// caught beforehand because each comparison with it is false, which would let it fall through to
// grade 6.
int CommUIFunc_GetResGradeByAmount(std::optional<int> resType, std::optional<double> resAmount) {
    // A number that is no number counts as missing.
    if (!resType || !resAmount || std::isnan(*resAmount)) return 1;
    const ResourcePiles* piles = pilesOf(*resType);
    if (!piles) return 1;
    // The closing -1 never matches: an amount that low has already met the first bound. Anything
    // above the fifth bound therefore leaves the loop and becomes grade 6.
    for (size_t i = 0; i < piles->bounds.size(); ++i) {
        if (piles->bounds[i] >= *resAmount) return static_cast<int>(i) + 1;
    }
    return 6;
}

std::string CommUIFunc_GetBigIconByResType(std::optional<int> resType,
                                           std::optional<double> resAmount) {
    if (!resType) return kFallbackBigIcon;
    const int grade = resAmount ? CommUIFunc_GetResGradeByAmount(resType, resAmount) : 1;
    const ResourcePiles* piles = pilesOf(*resType);
    if (!piles) return kFallbackBigIcon;
    // Integer division maps grades 1-2, 3-4 and 5-6 to indexes 0, 1 and 2, so a grade from 1 to 6
    // stays inside the array. Wood at 20000000 is grade 5, and (5 - 1) / 2 = 2 picks
    // "icon_Wood_2.png".
    return piles->pictures[static_cast<size_t>((grade - 1) / 2)];
}

double CommUIFunc_GetResNumByResType(int resType) {
    // Power is read from the account object, not from the script-side amounts, and counts as 0
    // while there is no account. As a double it is exact up to 2^53.
    if (resType == RES_POWER) {
        const qorex::CAccountData* account = GetAccountData();
        return account ? static_cast<double>(account->GetInt64Param("Power")) : 0;
    }
    return AccountData_GetResNumByType(resType);
}

engine::Widget* CommUIFunc_GetMainMenuBarResIconUI(int resType) {
    return menuBarWidget(resType, &MenuBarSlot::icon);
}

engine::TextBMFont* CommUIFunc_GetMainMenuBarResNumUI(int resType) {
    // A second cast is needed because the shared lookup promises only a widget; a label of another
    // type gives nullptr.
    return dynamic_cast<engine::TextBMFont*>(menuBarWidget(resType, &MenuBarSlot::number));
}

engine::Vec2 CommUIFunc_GetMainMenuResScreenPositionByResType(int resType) {
    const engine::Widget* icon = CommUIFunc_GetMainMenuBarResIconUI(resType);
    // The fallback looks like an ordinary position, so a caller that must know whether the icon
    // exists should ask for the icon itself.
    if (!icon) return {0, 0};
    return icon->getWorldPosition();
}

std::string CommUIFunc_GetCityBuildingNameByType(int buildType) {
    auto& names = commonUIState()->buildingNames;
    // Only a non-empty cached name counts as a hit.
    if (auto it = names.find(buildType); it != names.end() && !it->second.empty()) {
        return it->second;
    }
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    const qorex::CDataRow* row =
        data ? data->GetGameData(DataFileCityBuildingData, buildType, 1) : nullptr;
    // A missing row leaves the cache untouched, so the next call searches the data again.
    if (!row) return "";
    // An empty text is kept too; the test above looks it up again next time.
    std::string name = GetGameTextChar(row->GetChar("Name"));
    names[buildType] = name;
    return name;
}

std::string CommUIFunc_GetSoldierStartIconByStarLv(int starLv) {
    switch (starLv) {
        case 2:
            return "ui_icon_star_2.png";
        case 3:
            return "ui_icon_star_3.png";
        case 4:
            return "ui_icon_star_4.png";
        default:
            return "ui_icon_star.png";
    }
}

std::string CommUIFunc_GetGodIconByID(int godID) {
    // The range test comes before the cast because a negative id would turn into a huge index.
    // Starting at 1 also skips the empty entry: ids 1 to 3 use their own icon, while 0 and 4 get
    // the first god's.
    if (godID >= 1 && godID < static_cast<int>(g_CommUIFunc_GODIcon.size())) {
        return g_CommUIFunc_GODIcon[static_cast<size_t>(godID)];
    }
    return g_CommUIFunc_GODIcon[1];
}

void CommUIFunc_PlayEffAudioByBuildingType(int buildingType) {
    const char* sound = nullptr;
    switch (buildingType) {
        case MainCity_Type_Senate:
            sound = "Sfx_select_Senate.ogg";
            break;
        case MainCity_Type_Granary:
            sound = "Sfx_Select_Granary.ogg";
            break;
        case MainCity_Type_Temple:
            sound = "Sfx_Select_Temple.ogg";
            break;
        case MainCity_Type_Dock:
            sound = "Sfx_Select_Port.ogg";
            break;
        case MainCity_Type_Market:
            sound = "Sfx_Selete_Market.ogg";
            break;
        case MainCity_Type_Library:
            sound = "Sfx_Select_Library.ogg";
            break;
        case MainCity_Type_Hospital:
            sound = "Sfx_Select_Hospital.ogg";
            break;
        case MainCity_Type_Arena:
            sound = "Sfx_Selete_Arena.ogg";
            break;
        case MainCity_Type_BathHouse:
            sound = "Sfx_Select_BathHouse.ogg";
            break;
        // The coin-producing building; the trading post (MainCity_Type_Trade) has no sound.
        case MainCity_Type_Treater:
            sound = "Sfx_Select_Trade.ogg";
            break;
        case MainCity_Type_Agora:
            sound = "Sfx_Select_Agora.ogg";
            break;
        case MainCity_Type_Station:
            sound = "Sfx_Select_Station.ogg";
            break;
        case MainCity_Type_Tower:
            sound = "Sfx_Select_Tower.ogg";
            break;
        case MainCity_Type_Walls:
            sound = "Sfx_Select_Wall.ogg";
            break;
        // Returning here means that `sound` is set whenever the play call below is reached. A new
        // building type needs a case with a file name, or it stays silent.
        default:
            return;
    }
    engine::Audio::instance().playEffect(sound, false);
}

// A result of 0 covers missing data, an unknown item and an item without a shop row alike, so it
// does not by itself mean that the item is free.
int CommUIFunc_GetShopPrice(int itemID) {
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    if (!data) return 0;
    const qorex::CDataRow* item = data->GetGameData(DataFileItem, itemID);
    if (!item) return 0;
    // The shop is searched by the item row's text key, not by the numeric id passed in.
    const std::string& key = item->GetChar("ItemID");
    const qorex::CDataRow* shop = data->GetGameDataStrKey(DataFileShop, key);
    // The suffixed key is tried only when the plain one finds nothing, so the plain row wins if
    // both exist. For a key "1200" the order is "1200", then "1200_1".
    if (!shop) shop = data->GetGameDataStrKey(DataFileShop, key + "_1");
    return shop ? shop->GetInt("INT_ShopPrice") : 0;
}
