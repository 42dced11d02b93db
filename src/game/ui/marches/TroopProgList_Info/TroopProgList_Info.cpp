// The module `ui/TroopProgList_Info`: the march list page, its rows built from the march records
// and the map groups, and the rows' handlers. The answers that update rows in place are in
// troopproglist/MarchListAnswers.cpp.
#include "game/ui/marches/TroopProgList_Info/TroopProgList_Info.h"

#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/ProgManager/ProgManager.h"
#include "game/SceneMap/gamelevel_common.h"
#include "game/SceneMap/worldmap/worldmap.h"
#include "game/SceneMap/worldmap_view/worldmap_view.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/MessageBox/MessageBoxItem.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/ServerTime.h"
#include "game/Util/Util.h"
#include "game/actor/Army/ArmyEngage.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/city/SpeedUpPage.h"
#include "game/ui/common/UI_Touch.h"
#include "game/ui/marches/Soldier_Send/Soldier_Send.h"
#include "game/ui/marches/TroopProgList_Info/MarchListAnswers.h"
#include "game/ui/marches/TroopProgList_Info/MarchListRules.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/union/union/union.h"
#include "game/union/union_rally.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/CGameMapLevel.h"
#include "qorex/CProgManager.h"
#include "qorex/CQXBaseData.h"
#include "qorex/CTimedWidgets.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <memory>
#include <vector>

namespace {

// Builds the march list from two sources: the running march records and the account's groups
// standing on map tiles. Each is first reduced to RowValues, then fillRow writes them into a clone
// of the row template and stores ids, tile and tile kind on the row's nodes. The tap handlers read
// these stored values back instead of searching for the record, and the answer handlers find their
// rows by them. A refresh empties the list, adds marches and then groups, asks for the progress of
// gathering and occupying groups, and closes the page when no row came out.
enum : int {
    kDescriptionText = 396,
    kRowTargetCaption = 232,
    kRowTroopCaption = 79,
};
constexpr const char* kScoutIcon = "icon_Scouting.png";
// The row kinds, stored as the row's user int. The recall tap branches on them, and the progress
// answer passes over rows that are not station rows.
constexpr int kMarchRow = 0;
constexpr int kStationRow = 1;

struct ListState {
    int recallMarchId = 0;  // kept from the recall tap until the item box is confirmed
};

// Reset at the module's load and dropped at its end; the recall handlers may use it only in
// between.
script::ModuleState<ListState>& troopProgListInfoState() {
    static auto* s = new script::ModuleState<ListState>();
    return *s;
}

// Null while the page is closed. The page is looked up at each use and not kept, since it can
// close between two events.
engine::Widget* marchListPage() {
    return UI_GetPageLayerByName(kMarchListPage);
}

// Takes a text key, not a finished text; texts already looked up go straight to UI_SetTextByTag.
void setKeyText(engine::Node* parent, int tag, std::string_view key) {
    UI_SetTextByTag(parent, tag, GetGameTextChar(key));
}

void centreCamera(int x, int y) {
    qorex::CGameMapLevel* level = qorex::CGameLogic::GetInstance()->GetCurGameMapLevel();
    if (level) level->SetToCamera({static_cast<float>(x), static_cast<float>(y)}, true);
}

// The row's icon value unpacked as a tile.
std::pair<int, int> iconTile(const engine::Node* row) {
    // Meant for station rows: their icon holds the packed tile, while a march row with an army
    // holds the army id there. A missing icon reads as tile (0, 0).
    const engine::Node* icon = UI_GetNode(row, EUIMarchList_RowIcon);
    const int64_t key = icon ? icon->getUserInt64() : 0;
    return {TroopProgList_TileKeyX(key), TroopProgList_TileKeyY(key)};
}

// ---- Handlers

void TroopProgList_ConfirmRecallButton() {
    // The message box callback brings no id along, so the march is the one remembered at the tap.
    protocol::MarchRecallInfo request;
    request.set_marchid(troopProgListInfoState()->recallMarchId);
    Packet_Full(MARCH_RECALL_REQ, request);
}

// One button serves both kinds of row. A march only opens the item box and sends nothing until
// that is confirmed; a stationed group is recalled at once, the map moves to its tile and the list
// closes.
void TroopProgList_EventClickRecallButton(engine::Widget* sender) {
    engine::Node* row = sender->getParent();
    const engine::Node* separator = row ? UI_GetNode(row, EUIMarchList_RowSeparator) : nullptr;
    if (!separator) return;
    const int tileKind = separator->getUserInt();
    const int id = sender->getUserInt();
    troopProgListInfoState()->recallMarchId = id;
    if (row->getUserInt() == kMarchRow) {
        MessageBoxItem_Create(RECALL_MARCH_ITEM_ID,
                              [](const MessageBoxParam&) { TroopProgList_ConfirmRecallButton(); });
        return;
    }
    // Tile, kind and id are copied out of the widgets before the page closes, as the row goes with
    // it.
    const auto [x, y] = iconTile(row);
    TroopProgList_RecallStation(tileKind, x, y, id);
    centreCamera(x, y);
    TroopProgList_CloseThisPage();
}

// Sends the bare command without a rally id. fillRow offers this path only when the player is the
// rally's leader.
void TroopProgList_ConfirmRecallRally() {
    Packet_Cmd(RALLY_CANCEL_REQ);
    TroopProgList_CloseThisPage();
    Union_CloseAllPage();
}

// Asks first; the request leaves only from the Ok callback.
void TroopProgList_EventClickRecallRallyButton(engine::Widget*) {
    MessageBox_CreateTwo(GetGameTextChar("LC_POPBOX_Confirm_RallyCancel"),
                         GetGameTextChar("LC_COMMON_Warning"), GetGameTextChar("LC_COMMON_Cancel"),
                         {}, {}, GetGameTextChar("LC_COMMON_Ok"),
                         [](const MessageBoxParam&) { TroopProgList_ConfirmRecallRally(); }, {});
}

// Withdraws the player's troops from someone else's rally. The leader's id is on the activity
// node, not on the button, which holds the troop id.
void TroopProgList_EventClickRecallRallyReinForceButton(engine::Widget* sender) {
    engine::Node* row = sender->getParent();
    const engine::Node* activity = row ? UI_GetNode(row, EUIMarchList_RowActivity) : nullptr;
    if (!activity) return;
    union_Rally_RecallTroopByRallyUserId(activity->getUserInt64());
    TroopProgList_CloseThisPage();
}

// Takes the tile from the row's icon and the troop id from the button itself. Works because group
// rows have no army id, so their icon holds the tile.
void TroopProgList_EventClickRecallReinForceButton(engine::Widget* sender) {
    engine::Node* row = sender->getParent();
    if (!row) return;
    const auto [x, y] = iconTile(row);
    Soldier_Send_ReinForceBack(x, y, 0, sender->getUserInt());
    centreCamera(x, y);
    TroopProgList_CloseThisPage();
}

// The button is shown on march rows only, so its user int is a ProgID.
void TroopProgList_EventClickSpeedUpButton(engine::Widget* sender) {
    SpeedUp_OpenSpeedUpPage(enProgType_March, sender->getUserInt());
}

// The sender is the row's icon, holding the packed tile. Without a current map level the camera
// stays, but the page closes all the same.
void TroopProgList_EventClickJumpToDst(engine::Widget* sender) {
    const int64_t key = sender->getUserInt64();
    const int x = TroopProgList_TileKeyX(key), y = TroopProgList_TileKeyY(key);
    if (qorex::CGameLogic::GetInstance()->GetCurGameMapLevel()) {
        centreCamera(x, y);
        CommUIFunc_PlayMapFocusAnim(x, y);
    }
    TroopProgList_CloseThisPage();
}

// The sender is the same icon, this time holding an army id. An id of 0 or less moves nothing and
// only closes the page.
void TroopProgList_EventClickJumpToArmy(engine::Widget* sender) {
    const int64_t armyId = sender->getUserInt64();
    if (armyId > 0) {
        UI_Touch_OpenPage();
        GameLevel_SetWildLevelCameraFollowArmyID(armyId);
    }
    TroopProgList_CloseThisPage();
}

// ---- Rows

// What a row shows, from a march record or a map group.
struct RowValues {
    // True for a map group, false for a march; it decides how id is to be read.
    bool station = false;
    int tileKind = 0;
    bool inBattle = false;
    int heroId = 0;
    int64_t count = 0;
    // ProgID of a march or MapTroopID of a group, sent back by the matching recall request.
    int id = 0;
    // Stays 0 for groups. When not 0, a tap on the icon follows the army instead of jumping to the
    // tile.
    int armyId = 0;
    // The packed tile: where a march is going, or where a group stands.
    int64_t tileKey = 0;
    // Set from groups only; above 0 it marks a rally and selects the rally texts and recall
    // handlers.
    int64_t rallyLeader = 0;
    // Set from groups only: the group stands in a city that is not the player's own.
    bool reinforcingOther = false;
    int marchType = 0;
    // Filled for marches only; a group's period arrives later with the progress answer.
    int64_t start = 0, end = 0, userId = 0;
};

// Tile and tile kind are those of the destination. The rally leader and reinforcing flag keep
// their defaults, so a march row ends up with the plain recall handler.
RowValues marchValues(const qorex::CProgData& record) {
    const qorex::QXProperty* bag = record.GetSubParam();
    RowValues v;
    v.tileKind = bag->GetInt("DstTileType");
    // A record whose progress may not be shown is treated as being in battle.
    v.inBattle = !CheckProgCanShow(&record);
    v.heroId = bag->GetInt("HeroID");
    v.count = bag->GetInt64("MarchTotalCount");
    v.id = bag->GetInt("ProgID");
    v.armyId = bag->GetInt("ArmyID");
    v.tileKey = TroopProgList_TileKey(bag->GetInt("EndTilePosX"), bag->GetInt("EndTilePosY"));
    v.marchType = bag->GetInt("MarchType");
    v.start = bag->GetInt64("ProgStart");
    v.end = bag->GetInt64("ProgEnd");
    v.userId = bag->GetInt64("UserID");
    return v;
}

RowValues groupValues(const qorex::CQXBaseData& group) {
    const qorex::QXProperty* bag = group.GetSubParam();
    RowValues v;
    v.station = true;
    v.tileKind = bag->GetInt("TileType");
    const int x = bag->GetInt("TilePosX"), y = bag->GetInt("TilePosY");
    const qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    // -1 means no fight on the tile. A refresh writes that mark for some tiles just before the row
    // is built.
    v.inBattle = actors && actors->GetTileInFightingData(x, y) != -1;
    v.heroId = bag->GetInt("HeroID");
    v.count = bag->GetInt64("TotalCount");
    v.id = bag->GetInt("MapTroopID");
    v.tileKey = TroopProgList_TileKey(x, y);
    v.rallyLeader = bag->GetInt64("RallyUserID");
    // A city counts as the player's own only if both coordinates match: with home at (100, 200), a
    // group in a city at (100, 201) reinforces another.
    v.reinforcingOther =
        v.tileKind == TILE_CITY && (x != g_MainMenuBar_HomePosX || y != g_MainMenuBar_HomePosY);
    return v;
}

// Works from the top down: the flags derived in the middle decide which texts, buttons and bars
// appear below. Missing widgets are passed over one by one, so an incomplete row still shows the
// rest.
void fillRow(engine::Widget* row, const RowValues& v) {
    row->setUserInt(v.station ? kStationRow : kMarchRow);
    // Each filling asks for the rally's details. The answer comes back to this row through the
    // leader id stored on the activity node.
    if (v.rallyLeader > 0) {
        protocol::SingleUserID request;
        request.set_userid(v.rallyLeader);
        Packet_Full(RALLY_GET_REQ, request);
    }
    // Scouts get a fixed icon. Otherwise the captain's head is shown, or the default image when
    // his data row is missing.
    const bool scout =
        !v.station && (v.marchType == MARCH_SCOUT || v.marchType == MARCH_SCOUT_BACK);
    if (engine::ImageView* icon = UI_GetImageView(row, EUIMarchList_RowIcon)) {
        const qorex::CDataRow* hero =
            qorex::CDataManager::GetInstance()->GetGameData(DataFileHero, v.heroId, 1);
        icon->loadTexture(
            scout ? kScoutIcon : (hero ? hero->GetChar("Head_Icon") : Util_GetIconImageFile(0)),
            engine::TextureResType::Plist);
        // The icon's value is either an army id or a packed tile, and the handler is bound
        // together with it so that the two always fit.
        if (v.armyId != 0) {
            icon->setUserInt64(v.armyId);
            UI_OnRelease(icon, TroopProgList_EventClickJumpToArmy);
        } else {
            icon->setUserInt64(v.tileKey);
            UI_OnRelease(icon, TroopProgList_EventClickJumpToDst);
        }
    }
    if (engine::Node* separator = UI_GetNode(row, EUIMarchList_RowSeparator))
        separator->setUserInt(v.tileKind);
    // Holds 0 on rows without a rally, a value the rally answer never matches.
    engine::Node* activity = UI_GetNode(row, EUIMarchList_RowActivity);
    if (activity) activity->setUserInt64(v.rallyLeader);

    // A march in battle counts as neither returning nor a rally march for what follows.
    const bool march = !v.station;
    const bool moving = march && !v.inBattle;
    // Being part of moving, this is false in battle even for a march on its way back; such a row
    // shows the battle text and not the returning one.
    const bool returning =
        moving && (v.marchType == MARCH_OCCUPY_BACK || v.marchType == MARCH_REINFORCE_BACK ||
                   v.marchType == MARCH_SCOUT_BACK || v.marchType == MARCH_SEND_RES_BACK);
    const bool rallyMarch = moving && v.marchType == MARCH_RALLY;
    const bool joining = moving && v.marchType == MARCH_RALLY_REINFORCE;
    std::string activityText;
    if (march) {
        // The first match wins, so battle hides what the march is for; whatever is left over shows
        // the general marching text.
        activityText = v.inBattle                   ? "LC_MAP_In_Battle"
                       : v.marchType == MARCH_SCOUT ? "LC_MAP_Map_act_scout"
                       : returning                  ? "LC_COMMON_Returning"
                       : rallyMarch                 ? "LC_COMMON_Rally"
                       : joining                    ? "LC_MAP_Joining_Rally"
                                                    : "LC_COMMON_Marching1";
        setKeyText(row, EUIMarchList_RowActivity, activityText);
    } else if (v.rallyLeader > 0) {
        // Tested before the battle state: a rally group keeps this text even while its tile is
        // fought over.
        setKeyText(row, EUIMarchList_RowActivity, "LC_MAP_Ui_button7");
    } else if (v.inBattle) {
        setKeyText(row, EUIMarchList_RowActivity, "LC_MAP_In_Battle");
    } else {
        UI_SetTextByTag(row, EUIMarchList_RowActivity,
                        TroopProgList_GetMapGroupTypeNameByTileType(v.tileKind));
    }
    if (UI_GetNode(row, kRowTargetCaption) && UI_GetNode(row, kRowTroopCaption)) {
        setKeyText(row, kRowTargetCaption, "LC_COMMON_Target");
        setKeyText(row, kRowTroopCaption, "LC_COMMON_Troops1");
    }
    const auto& names = g_WildResTileStructureName();
    const auto name = names.find(v.tileKind);
    // Again the first match wins. A returning march shows home although its record still names a
    // tile, and a tile kind missing from the name table falls back to the last text.
    setKeyText(row, EUIMarchList_RowTarget,
               returning             ? "LC_COMMON_Go_Home"
               : v.inBattle          ? "LC_MAP_In_Battle"
               : v.reinforcingOther  ? "LC_ALLIANCE_Function9"
               : name != names.end() ? std::string_view(name->second)
                                     : "LC_MAP_Map_tile_7");
    UI_SetTextByTag(row, EUIMarchList_RowCount, std::to_string(v.count));

    const double seconds = SecondsUntilServerTime(v.end);
    engine::TextBMFont* countDown = UI_GetTextBMFont(row, EUIMarchList_RowCountDown);
    if (countDown) {
        countDown->setVisible(moving);
        // Started here as well, so that it runs even when the bar's widgets are incomplete;
        // otherwise TroopProgList_StartRowCountDown below starts it again with the same seconds.
        if (moving) qorex::StartCountDown(countDown, seconds);
    }

    if (engine::Node* recall = UI_GetNode(row, EUIMarchList_RowRecall)) {
        // A march can be recalled unless it is returning, in battle, a rally march or joining a
        // rally. For a group only battle stands in the way.
        const bool hide = march ? (returning || v.inBattle || rallyMarch || joining) : v.inBattle;
        recall->setVisible(!hide);
        UI_SetVisibleByTag(recall, 82, !hide);
        if (!hide) {
            recall->setUserInt(v.id);
            const qorex::CAccountData* account = GetAccountData();
            const int64_t me = account ? account->GetPlayerUserID() : 0;
            // The leader cancels the whole rally, anyone else withdraws only the own troops.
            // Without an account me is 0, which no leader above 0 equals, so the second handler is
            // bound. The rally test comes before the reinforcing one because a rally group in
            // another city meets both.
            if (v.station && v.rallyLeader > 0) {
                UI_OnRelease(recall, v.rallyLeader == me
                                         ? TroopProgList_EventClickRecallRallyButton
                                         : TroopProgList_EventClickRecallRallyReinForceButton);
            } else if (v.reinforcingOther) {
                UI_OnRelease(recall, TroopProgList_EventClickRecallReinForceButton);
            } else {
                UI_OnRelease(recall, TroopProgList_EventClickRecallButton);
            }
        }
    }

    auto* bar = UI_GetLoadingBar(row, EUIMarchList_RowBar);
    engine::Node* caption = UI_GetNode(row, EUIMarchList_RowBarCaption);
    auto* label = UI_GetTextBMFont(row, EUIMarchList_RowBarLabel);
    engine::Node* barBack = UI_GetNode(row, EUIMarchList_RowBarBack);
    engine::Node* decor = UI_GetNode(row, EUIMarchList_RowBarDecor);
    // The group of widgets is handled only when complete. Station rows begin with it hidden, and
    // the progress answer shows it again where there is something to report.
    if (bar && caption && label && barBack && countDown && decor) {
        for (engine::Node* n :
             {static_cast<engine::Node*>(bar), caption, static_cast<engine::Node*>(label), barBack,
              static_cast<engine::Node*>(countDown), decor})
            n->setVisible(moving);
        if (moving) {
            setKeyText(row, EUIMarchList_RowBarCaption, "LC_COMMON_Marching1");
            qorex::StartTimedLoadingBar(bar, v.start, v.end);
            TroopProgList_StartRowCountDown(row, seconds);
        }
    }

    if (engine::Node* speedUp = UI_GetNode(row, EUIMarchList_RowSpeedUp)) {
        const qorex::CAccountData* account = GetAccountData();
        // A rally march that belongs to another user gets no speed-up button. Without an account
        // the owner cannot be compared and the button stays.
        const bool others = rallyMarch && account && v.userId != account->GetPlayerUserID();
        const bool show = march && !v.inBattle && !others;
        speedUp->setVisible(show);
        if (show) {
            speedUp->setUserInt(v.id);
            UI_OnRelease(speedUp, TroopProgList_EventClickSpeedUpButton);
        }
    }
    UI_SetVisibleByTag(row, EUIMarchList_RowConflict, false);
}

void TroopProgList_EventClose() {
    TroopProgList_CloseThisPage();
}

// The state is reset before the entries that use it are published under their names.
void loadTroopProgListInfo() {
    troopProgListInfoState().reset();
    script::Registry& r = script::Registry::instance();
    r.define(byname::TroopProgList_OpenInfoPage, TroopProgList_OpenInfoPage);
    r.define(byname::TroopProgList_RefreshInfoPage, TroopProgList_RefreshInfoPage);
    r.define(byname::TroopProgList_CloseThisPage, TroopProgList_CloseThisPage);
    r.define(byname::TroopProgList_EventClickRecallRallyButton,
             [](engine::Widget* sender, engine::TouchEventType t) {
                 // Callers by name pass each touch phase, so only the release may act; the rows
                 // bind the plain handler through UI_OnRelease instead.
                 if (t == engine::TouchEventType::Ended)
                     TroopProgList_EventClickRecallRallyButton(sender);
             });
    TroopProgList_LoadAnswers();
}

script::ModuleRegistrar troopProgListInfoModule(
    {"ui/TroopProgList_Info", {}, loadTroopProgListInfo, [] { troopProgListInfoState().drop(); }});

}  // namespace

// Packs a tile into one number, y * 1024 + x, so that it fits a node's user value: (10, 5) becomes
// 5130. Unpacking gives the same tile only while x is within 0 and 1023.
int64_t TroopProgList_TileKey(int x, int y) {
    return static_cast<int64_t>(y) * 1024 + x;
}

int TroopProgList_TileKeyX(int64_t key) {
    // In C++ the remainder of a negative number is not positive, so 1024 is added and the
    // remainder taken again: key -1 gives x 1023, not -1.
    return static_cast<int>(((key % 1024) + 1024) % 1024);
}

int TroopProgList_TileKeyY(int64_t key) {
    // With x taken off first the division is exact. Key -1 gives (-1 - 1023) / 1024 = -1, where
    // dividing directly would give 0.
    return static_cast<int>((key - TroopProgList_TileKeyX(key)) / 1024);
}

// The tile kinds whose groups have a progress to ask the server for; a refresh puts only these
// into its request.
bool TroopProgList_NeedTestProgTileType(int tileKind) {
    return WorldMap_TileTypeIsRes(tileKind) || tileKind == TILE_FORT || tileKind == TILE_LAND;
}

// Returns the finished text, not a key. For a fort or land tile the progress answer later replaces
// it with the occupying text.
std::string TroopProgList_GetMapGroupTypeNameByTileType(int tileKind) {
    return GetGameTextChar(WorldMap_TileTypeIsRes(tileKind) ? "LC_MAP_Gathering"
                                                            : "LC_MAP_Reinforcing");
}

// An open page is reused and not created twice. The refresh at the end may close the page again at
// once when there is nothing to list.
void TroopProgList_OpenInfoPage() {
    engine::Widget* p = marchListPage();
    if (!p) p = UI_CreatePageLayerByFileName(kMarchListPage);
    if (!p) return;
    p->addSubFlag(EUIWidgetFlag_HideMapLevel);
    StartClosePanel();
    TroopProgList_RefreshInfoPage();
}

// Does nothing when the page is already closed, so handlers and the refresh may call it without
// checking; the script collection runs only after a real close.
void TroopProgList_CloseThisPage() {
    if (!UI_HasPageLayer(kMarchListPage)) return;
    UI_ClosePageLayerByName(kMarchListPage);
    Script_gc();
}

void TroopProgList_AddProgItemToList(engine::ListView* list, engine::Widget* rowTemplate,
                                     const qorex::CProgData* march,
                                     const qorex::CQXBaseData* group) {
    // Exactly one of march and group must be given; with both or neither no row is added.
    if (!list || !rowTemplate || (march == nullptr) == (group == nullptr)) return;
    std::shared_ptr<engine::Layout> row =
        UI_GetCloneLayout(dynamic_cast<const engine::Layout*>(rowTemplate));
    if (!row) return;
    // Filled before it enters the list, so the list holds no row without its stored ids.
    fillRow(row.get(), march ? marchValues(*march) : groupValues(*group));
    list->pushBackCustomItem(row);
}

// Rebuilds all rows from the current records. It runs at opening and again whenever a row's
// countdown ends.
void TroopProgList_RefreshInfoPage() {
    engine::Widget* p = marchListPage();
    qorex::CAccountData* account = GetAccountData();
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    // A countdown may end after the page was closed; the call then ends here.
    if (!p || !account || !actors) return;
    engine::ListView* list = UI_GetListView(p, EUIMarchList_List);
    engine::Layout* rowTemplate = UI_GetLayout(p, EUIMarchList_Template);
    if (!list || !rowTemplate) return;
    p->addSubFlag(EUIWidgetFlag_HideMapLevel);
    setKeyText(p, EUIMarchList_Title, "LC_BUILD_New_building_info_queue_number");
    setKeyText(UI_GetNode(p, EUIMarchList_Description), kDescriptionText, "LC_OTHER_Combat_tips");
    UI_OnRelease(UI_GetNode(UI_GetNode(p, EUIMarchList_Frame), EUIMarchList_Close),
                 TroopProgList_EventClose);
    // Emptied before the rows are added, or each refresh would list them once more.
    list->removeAllItems();

    // Marches are added first and therefore stand above the groups.
    if (const qorex::CProgManager* manager = qorex::CProgManager::GetInstance()) {
        const int marches = manager->GetProgDataCount(enProgType_March);
        for (int i = 0; i < marches; ++i) {
            if (const qorex::CProgData* record =
                    manager->GetProgDataByTypeIndex(enProgType_March, i))
                TroopProgList_AddProgItemToList(list, rowTemplate, record, nullptr);
        }
    }
    protocol::MyMapTroopsReq progress;
    for (int i = 0; i < account->GetMapGroupInfoLen(); ++i) {
        const qorex::CQXBaseData* group = account->GetMapGroupInfoByIndex(i);
        if (!group) continue;
        const qorex::QXProperty* bag = group->GetSubParam();
        const int x = bag->GetInt("TilePosX"), y = bag->GetInt("TilePosY");
        // Asks only about tiles that can have progress and have no fighting army. When the check
        // gives no answer at all, that counts as no fight.
        if (TroopProgList_NeedTestProgTileType(bag->GetInt("TileType")) &&
            !byname::Army_CheckHasFightArmyAt(x, y).value_or(false)) {
            // The mark has to be cleared before the row is built below, since groupValues reads it
            // to tell whether the group is in battle.
            actors->SetTileInFightingData(x, y, -1);
            protocol::TilePos* pos = progress.add_poslist();
            pos->set_xpos(x);
            pos->set_ypos(y);
        }
        // Every group gets its row, also those whose tile is not asked about.
        TroopProgList_AddProgItemToList(list, rowTemplate, nullptr, group);
    }
    // One request covers all tiles, and it leaves after the rows exist so that the answer finds
    // them. With no tile to ask about nothing is sent.
    if (progress.poslist_size() > 0) Packet_Full(GET_RES_MYTROOPS_REQ, progress);
    // An empty list is not shown: with neither marches nor groups the page closes itself.
    if (list->getItems().empty()) TroopProgList_CloseThisPage();
}
