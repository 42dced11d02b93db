// The module `ui/BuildingInfo`: the information page of a city building with the levels of its
// kind, one panel layout of three per kind.
#include "game/ui/city/BuildingInfo.h"

#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/city/BuildingLvupInfo.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CDataManager.h"
#include "qorex/CMainCityBuilding.h"
#include "qorex/CMapManager.h"
#include "qorex/CQXUtils.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

namespace {

// Tags for node lookups on the page. kClose is searched inside the kFrame node, and kExtraTemplate
// inside the panel being filled; the other tags are searched from the page itself.
enum : int {
    kFrame = 2,
    kClose = 30,
    kCloseSecond = 374,
    kName = 3,
    kDesc = 1172,
    kExtraTemplate = 235,
};

// Tags of one panel layout.
struct PanelTags {
    // The tag is 1000 times BuildInfoType::panel. BuildingInfo_OpenInfoPage relies on that
    // relation to choose the panel it shows, so a new layout has to keep it.
    int panel;
    int bar;  // the title bar, holding the title texts
    std::vector<int> titles;
    int list;
    int normal;
    // Cell i shows column i of the kind's layout row; addRow stops at the shorter of the two
    // lists.
    std::vector<int> normalCells;
    int normalHighlight;
    int separator;
    // Same column order as normalCells, but with the tags found in a clone of kExtraTemplate.
    std::vector<int> extraCells;
    int extraText;
    int extraHighlight;
};
// The highlight tag comes before the separator tag in the struct, so 1012 is the highlight and
// 1011 the separator, although the numbers run the other way.
const PanelTags kPanel1{1000, 1002, {1003, 1004, 1005}, 1006, 1007, {1008, 1009, 1010},
                        1012, 1011, {238, 239, 240},    242,  236};
const PanelTags kPanel2{2000, 2003, {2004, 2005}, 2002, 2006, {2007, 2008},
                        2010, 2009, {252, 253},   255,  250};
// Tag 106 appears twice, as the last title and as the row separator. The lookups stay apart
// because titles are searched under the bar and the separator inside a cloned row. The last two
// cell tags are in column order, 108 before 107.
const PanelTags kPanel4{4000, 96,  {97, 98, 99, 176, 106},    100, 101, {103, 104, 105, 108, 107},
                        102,  106, {259, 260, 261, 264, 265}, 266, 257};
// No layout row selects 3000; it is listed so that showing another panel also hides this one.
constexpr int kPanelTags[] = {1000, 2000, 3000, 4000};

constexpr engine::Vec2 kDesignPoint{320, 850};
constexpr float kFocusScale = 1.2f;
constexpr double kFocusSeconds = 0.25;
constexpr double kBackSeconds = 0.2;

// Written when the page opens and before any row is built, because addRow reads the level from
// here to find the row to highlight.
struct BuildingInfoState {
    int kind = 0;
    int level = 0;
};
// The holder is created on first use and is not deleted, so it does not depend on the order in
// which static objects are built or destroyed. The contents are reset and dropped by the module's
// load and unload functions.
script::ModuleState<BuildingInfoState>& buildingInfoState() {
    static auto* s = new script::ModuleState<BuildingInfoState>();
    return *s;
}

// Undoes the opening steps: the page goes, the camera returns to where it was, and the menu bar
// hidden on opening comes back.
void closePage() {
    UI_ClosePageLayerByName(kBuildingInfoPage);
    qorex::CQXUtils::FocusDesBack(kBackSeconds, "");
    MainMenu_ShowMainMenuBar();
}

// Adds one level's row: the extra row at the last level when the kind has an extra line.
void addRow(engine::Widget* panel, const PanelTags& tags, int level, int last,
            const std::vector<std::string>& cells, const char* extraKey) {
    auto* list = UI_GetListView(panel, tags.list);
    engine::Layout* extraTemplate = UI_GetLayout(panel, kExtraTemplate);
    // Three things must hold: this is the last level, the panel has the extra template, and the
    // key is not empty. With last = 21 and a key, levels 1 to 20 clone the normal row and 21 the
    // extra one. Without the template, level 21 falls back to a normal row and its extra line is
    // not shown. The key is dereferenced, so it must not be null; "" means none.
    const bool isExtra = level == last && extraTemplate && *extraKey;
    std::shared_ptr<engine::Layout> row =
        UI_GetCloneLayout(isExtra ? extraTemplate : UI_GetLayout(panel, tags.normal));
    if (!row || !list) return;
    row->setTag(level);
    const std::vector<int>& cellTags = isExtra ? tags.extraCells : tags.normalCells;
    // A cell with nothing to say (a senate level that unlocks nothing) is left out of the row.
    for (size_t i = 0; i < cellTags.size() && i < cells.size(); ++i) {
        UI_SetTextByTag(row.get(), cellTags[i], cells[i]);
        UI_SetVisible(UI_GetNode(row.get(), cellTags[i]), !cells[i].empty());
    }
    if (isExtra) {
        UI_SetTextByTag(row.get(), tags.extraText, GetGameTextChar(extraKey));
    } else {
        UI_SetVisible(UI_GetNode(row.get(), tags.separator), true);
    }
    // Set on each row, on or off. Levels do not repeat within one fill, so at most one row is
    // highlighted, and none if the building's level lies outside the listed range, such as level 0
    // in a list starting at 1.
    UI_SetVisible(UI_GetNode(row.get(), isExtra ? tags.extraHighlight : tags.normalHighlight),
                  level == buildingInfoState()->level);
    list->pushBackCustomItem(row);
}

// Turns the kind's data table into rows, lowest level first. The list is not emptied beforehand,
// so a second call on the same page would append the rows again.
void fillPanel(engine::Widget* page, const BuildInfoType& t, int kind) {
    // Anything but 1 or 2 ends up as panel 4; the caller has already turned away values other than
    // 1, 2 and 4.
    const PanelTags& tags = t.panel == 1 ? kPanel1 : t.panel == 2 ? kPanel2 : kPanel4;
    auto* panel = dynamic_cast<engine::Widget*>(UI_GetNode(page, tags.panel));
    if (!panel) return;
    for (size_t i = 0; i < tags.titles.size() && i < t.titles.size(); ++i)
        UI_SetTextByTag(UI_GetNode(panel, tags.bar), tags.titles[i], GetGameTextChar(t.titles[i]));
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    // DataFileCityBuildingData is keyed by kind and level, so its row count would cover several
    // kinds together. The kind's own maximum level is used for it instead; the other tables belong
    // to one layout and their row count is the number of levels.
    const int count = t.table == DataFileCityBuildingData
                          ? qorex::CMapManager::GetInstance()->GetMainCityBuildMaxLevel(kind)
                          : data->GetGameDataCount(t.table);
    // With a count of 22, a table from zero gives levels 0 to 21 and any other gives 1 to 22. A
    // count of 0 gives an empty range in both cases.
    const int first = t.fromZero ? 0 : 1;
    const int last = t.fromZero ? count - 1 : count;
    for (int level = first; level <= last; ++level) {
        const qorex::CDataRow* row = t.byKindAndLevel ? data->GetGameData(t.table, kind, level)
                                                      : data->GetGameData(t.table, level);
        // If the missing row is the last level's, no row takes the extra template and the extra
        // line is not shown.
        if (!row) continue;  // a level without its row is left out
        std::vector<std::string> cells;
        for (size_t c = 0; c < t.columns.size(); ++c) {
            // The panel 4 layout has an empty mode list, so it must not be indexed and its columns
            // count as mode 0. For panels 1 and 2 the index is unchecked: modes needs at least as
            // many entries as columns.
            const int mode = t.panel == 4 ? 0 : t.modes[c];
            // The first column reads an integer in mode 0 and the string otherwise.
            cells.push_back(c == 0 && mode != 0 ? row->GetChar(t.columns[c])
                                                : BuildInfo_CellText(*row, t.columns[c], mode));
        }
        addRow(panel, tags, level, last, cells, t.extraKey);
    }
}

// Starts with fresh state and publishes the opening function under its script name, so that other
// modules can call it by name.
void loadBuildingInfo() {
    buildingInfoState().reset();
    script::Registry::instance().define(byname::BuildingInfo_OpenInfoPage,
                                        BuildingInfo_OpenInfoPage);
}

script::ModuleRegistrar buildingInfoModule({"ui/BuildingInfo", {}, loadBuildingInfo, [] {
                                                buildingInfoState().drop();
                                            }});

}  // namespace

// The position in the table is the building kind, so an entry inserted in the middle would shift
// the kinds after it. Kind 15 has an empty entry: its page opens with name and description but no
// level table. The table is built on the first call and the returned reference stays valid
// afterwards.
const std::vector<BuildInfoType>& g_BuildInfo_Type() {
    // Shared by kinds 2, 4, 12 and 13. It has to stand before the table, whose initializer copies
    // it.
    static const BuildInfoType troops{2,
                                      {"LC_COMMON_Level", "LC_COMMON_Quantity"},
                                      false,
                                      DataFileBarracks,
                                      {"ID", "INT_ArmyCnt"},
                                      {0, 0},
                                      "",
                                      false};
    // Entries fill BuildInfoType in declaration order: the flag after the titles is
    // byKindAndLevel, the one at the end is fromZero. Kind 19 alone sets the first; kinds 1 and 18
    // alone set the second.
    static const std::vector<BuildInfoType> table = {
        {},
        {1,
         {"LC_COMMON_Level", "LC_BUILD_UI_DefCapacity", "LC_BUILD_UI_AttCapacity"},
         false,
         DataFileAgora,
         {"ID", "INT_DefCapacity", "INT_AttCapacity"},
         {0, 0, 0},
         "LC_BUILD_Agora_information_lv21_bonus",
         true},
        troops,
        {2,
         {"LC_COMMON_Level", "LC_BUILD_UI_AtkBuff"},
         false,
         DataFileArena,
         {"ID", "INT_AtkBuff"},
         {0, 4},
         "LC_BUILD_Arena_information_lv21_bonus1",
         false},
        troops,
        {1,
         {"LC_COMMON_Level", "LC_BUILD_UI_XPBUFF", "LC_BUILD_UI_XPPRO"},
         false,
         DataFileBathHouse,
         {"ID", "INT_Xpbuff", "INT_Xppro"},
         {0, 0, 1},
         "LC_BUILD_BathHouse_information_lv21_bonus",
         false},
        {2,
         {"LC_COMMON_Level", "LC_COMMON_Funds"},
         false,
         DataFileDock,
         {"ID", "INT_Funds"},
         {0, 0},
         "",
         false},
        {4,
         {"LC_COMMON_Level", "LC_COMMON_Food", "LC_COMMON_Wood", "LC_COMMON_Iron",
          "LC_COMMON_Coin"},
         false,
         DataFileGranary,
         {"ID", "INT_NormalCnt", "INT_NormalCnt", "INT_NormalCnt", "INT_CoinCnt"},
         {},
         "LC_BUILD_Granary_information_lv21_bonus",
         false},
        {2,
         {"LC_COMMON_Level", "LC_COMMON_Capacity"},
         false,
         DataFileHospital,
         {"ID", "INT_ArmyCnt"},
         {0, 0},
         "LC_BUILD_Hospital_information_lv21_bonus",
         false},
        {2,
         {"LC_COMMON_Level", "LC_BUILD_UI_RESBUFF"},
         false,
         DataFileLibrary,
         {"ID", "INT_ResBuff"},
         {0, 0},
         "LC_BUILD_Battle_Lab_information_lv21_bonus",
         false},
        {1,
         {"LC_COMMON_Level", "LC_BUILD_Trade_title_load", "LC_BUILD_Trade_information_tax"},
         false,
         DataFileMarket,
         {"ID", "INT_Capacity", "INT_Tax"},
         {0, 0, 2},
         "LC_BUILD_Trade_information_lv21_bonus",
         false},
        {2,
         {"LC_COMMON_Level", "LC_COMMON_Unlock"},
         false,
         DataFileSenate,
         {"ID", "STR_Info"},
         {0, 3},
         "",
         false},
        troops,
        troops,
        {2,
         {"LC_COMMON_Level", "LC_BUILD_UI_AttCapacity"},
         false,
         DataFileStation,
         {"ID", "INT_AttCapacity"},
         {0, 0},
         "LC_BUILD_Station_information_lv21_bonus",
         false},
        {},
        {2,
         {"LC_COMMON_Level", "LC_COMMON_Information"},
         false,
         DataFileTower,
         {"ID", "STR_Info"},
         {0, 3},
         "",
         false},
        {1,
         {"LC_COMMON_Level", "LC_MAP_Title_effect_10", "LC_BUILD_Trade_Infomation_Storetime"},
         false,
         DataFileTradingPost,
         {"ID", "INT_TrainSpeed", "StoreTime"},
         {0, 2, 0},
         "LC_BUILD_Market_information_lv21_bonus",
         false},
        {2,
         {"LC_COMMON_Level", "LC_COMMON_DEF_Formation"},
         false,
         DataFileWalls,
         {"ID", "INT_DefBuff"},
         {0, 0},
         "LC_BUILD_Walls_information_lv21_bonus",
         true},
        {1,
         {"LC_COMMON_Level", "LC_COMMON_Production", "LC_COMMON_Capacity"},
         true,
         DataFileCityBuildingData,
         {"ID1", "INT_ProductCnt", "INT_Store"},
         {0, 0, 0},
         "LC_BUILD_Coin_information_lv21_bonus",
         false},
    };
    return table;
}

// For a stored 15, mode 0 gives "15" and mode 2 gives "15%". An unknown mode is treated as mode 0.
std::string BuildInfo_CellText(const qorex::CDataRow& row, const char* column, int mode) {
    switch (mode) {
        case 1:
            return row.GetChar(column);
        case 2:
            return std::to_string(row.GetInt64(column)) + "%";
        case 3:
            // Two lookups: the column holds a text key, and the key gives the text. When that text
            // is empty, addRow hides the cell.
            return GetGameTextChar(row.GetChar(column));
        case 4:
            // Every digit the table holds, as the upgrade page shows it.
            return BuildingLvupInfo_HundredthsPercent(row.GetInt64(column));
        default:
            return std::to_string(row.GetInt64(column));
    }
}

// Name and description are filled before the kind is checked against the layout table, so a kind
// without a layout still gets a usable page.
void BuildingInfo_OpenInfoPage(qorex::CMainCityBuilding* actor) {
    if (!actor) return;
    engine::Widget* page =
        UI_CreatePageLayerByFileName(kBuildingInfoPage, EUIOpenAction_None, enZorderUI);
    // Leaving here, before the state and the menu bar are touched, keeps the bar visible when the
    // page could not be created.
    if (!page) return;
    BuildingInfoState& s = *buildingInfoState();
    s.kind = actor->GetBuildType();
    s.level = actor->GetBuildLevel();
    MainMenu_HideMainMenuBar();
    UI_SetTextByTag(page, kName, CommUIFunc_GetCityBuildingNameByType(s.kind));
    // Both close nodes get the same handler. The cast skips a node that is missing or is no
    // widget, and reacting to Ended alone makes one tap close the page once.
    for (engine::Node* close :
         {UI_GetNode(UI_GetNode(page, kFrame), kClose), UI_GetNode(page, kCloseSecond)}) {
        if (auto* w = dynamic_cast<engine::Widget*>(close)) {
            w->setTouchEnabled(true);
            w->addTouchEventListener([](engine::Widget*, engine::TouchEventType t) {
                if (t == engine::TouchEventType::Ended) closePage();
            });
        }
    }
    // The building comes to rest at the design point above the page.
    const engine::Vec2 centre = qorex::CQXUtils::GetScreenCenterPos();
    const engine::Vec2 at = actor->GetPosition();
    // The camera takes the map point for the screen centre, so the building's position is shifted
    // by the screen offset divided by the zoom. With the centre at (320, 568), the offset is 850 -
    // 568 = 282 and 282 / 1.2 = 235: the camera aims at a y 235 lower than the building, which
    // then stands 282 above the centre on screen.
    qorex::CQXUtils::FocusDestinationToScreenCenter(
        {at.x - (kDesignPoint.x - centre.x) / kFocusScale,
         at.y - (kDesignPoint.y - centre.y) / kFocusScale},
        kFocusScale, kFocusSeconds, "");
    // The description is taken from the level 1 row whatever level the building has.
    if (const qorex::CDataRow* row =
            qorex::CDataManager::GetInstance()->GetGameData(DataFileCityBuildingData, s.kind, 1))
        UI_SetTextByTag(page, kDesc, GetGameTextChar(row->GetChar("Detail")));
    const std::vector<BuildInfoType>& types = g_BuildInfo_Type();
    if (s.kind < 1 || s.kind >= static_cast<int>(types.size())) return;
    const BuildInfoType& t = types[static_cast<size_t>(s.kind)];
    // The default panel -1 stops here, before any panel's visibility is changed.
    if (t.panel != 1 && t.panel != 2 && t.panel != 4) return;
    for (int tag : kPanelTags) UI_SetVisible(UI_GetNode(page, tag), tag == t.panel * 1000);
    fillPanel(page, t, s.kind);
}
