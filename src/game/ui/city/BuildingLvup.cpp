// The module `ui/BuildingLvup`: the upgrade page of a city building and the end of a camera move
// to a city building, which opens that building's ring menu.
#include "game/ui/city/BuildingLvup.h"

#include "CProto.pb.h"
#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Cinematic/Cinematic_main.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/SceneMap/maincity/maincity.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/TipsManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/BuildTime.h"
#include "game/Util/ServerTime.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/protobuf/MessageOps.h"
#include "game/ui/city/BuildingFuncMenu/BuildingFuncMenu.h"
#include "game/ui/city/BuildingLvupInfo.h"
#include "game/ui/city/SpeedUpPage.h"
#include "game/ui/items/Material_List.h"
#include "game/ui/items/Material_Single.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/CGameMapLevel.h"
#include "qorex/CMainCityBuilding.h"
#include "qorex/CMapManager.h"
#include "qorex/CProgManager.h"
#include "qorex/CQXUtils.h"
#include "qorex/CTimedWidgets.h"
#include "qorex/CityLayout.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Some numbers repeat, so the parent node matters: 306 is both kPower and kProgPanel. kPower is
// searched inside the title panel and kProgPanel from the page. The row tags are searched inside a
// cloned row, where they cannot meet the page's own tags.
enum : int {
    kFrame = 117,
    kClose = 30,
    kCloseSecond = 325,
    kPower = 306,  // inside the title panel
    kLevel = 89,
    kName = 90,
    kDesc = 35,
    kReqPanel = 1127,
    kReqTitle = 1128,
    kRowTemplate = 40,
    kBaseTitle = 48,
    kRealTitle = 51,
    kBaseBack = 52,
    kRealBack = 53,
    kBaseTime = 54,
    kRealTime = 55,
    kInstantLabel = 100,
    kInstantPrice = 102,
    kUpgradeLabel = 103,
    kProgPanel = 306,  // below the page
    kProgBar = 307,
    kProgWhat = 309,
    kProgCount = 310,
    kProgCancel = 917,
    kProgSpeedUp = 918,
    // Row template.
    kRowIcon = 42,
    kRowName = 41,
    kRowNumber = 83,
    kRowMet = 106,
    kRowBusy = 107,
    kRowGoto = 44,
    kRowGotoLabel = 108,
};

// The design point a page about one building holds it at, the zoom and the times.
constexpr engine::Vec2 kDesignPoint{320, 850};
constexpr float kFocusScale = 1.2f;
constexpr double kFocusSeconds = 0.25;
constexpr double kBackSeconds = 0.2;
constexpr double kGotoSeconds = 0.5;
// Zoom for a go-to move when the zoom to return to is 1 or more.
constexpr float kGotoScaleAtOne = 0.89f;
// The Senate's level at which an upgrade request asks for confirmation first.
constexpr int kSenateConfirmLevel = 5;
constexpr int kWaitingEventFocusBackEnd = 18;
constexpr engine::Color4B kBlack{0, 0, 0, 255};
constexpr engine::Color4B kRed{255, 0, 0, 255};

// Outlives the page: the values stay after it closes, and later replies, camera callbacks and
// go-to moves read them.
struct BuildingLvupState {
    // Empty until a slot is first chosen. It is not cleared after use, so it keeps naming the last
    // chosen slot.
    std::optional<int> nextFocusBuildPos;  // _nextFocusBuildPos
    int curActiveBuildType = 0;            // _curActiveBuildType
    // The building under construction, which need not be the one the page shows.
    // BuildingLvup_RefreshPage sets it from the queue and the cancel request sends it.
    int currBuildingBuildingID = 0;        // m_currBuildingBuildingID
    std::vector<int> extraBuildingType;    // m_tableExtraBuildingType: empty
    int openedLevel = 0;                   // the level when the page opened
    int instantPrice = 0;
    std::optional<float> focusBackScale;  // the zoom before the page's opening move
};

script::ModuleState<BuildingLvupState>& buildingLvupState() {
    static auto* s = new script::ModuleState<BuildingLvupState>();
    return *s;
}

// Callers take a null result to mean that the page is not open.
engine::Widget* buildingLvupPage() {
    return UI_GetPageLayerByName(kBuildingLvupPage);
}

// A missing node or one that is no widget is ignored, so callers need no check of their own.
void setEnabled(engine::Node* node, bool on) {
    if (auto* w = dynamic_cast<engine::Widget*>(node)) w->setEnabled(on);
}
qorex::CMainCityBuilding* actorOfType(int type) {
    return qorex::CActorManger::GetInstance()->FindMainCityBuildingByType(type);
}

// The requirements of an upgrade are stored with the level it leads to: a building at level 4
// reads row 5. The result is null when the table has no such row, and callers check for that.
const qorex::CDataRow* targetRow(int type, int level) {
    return qorex::CDataManager::GetInstance()->GetGameData(DataFileCityBuildingData, type,
                                                           level + 1);
}

// Moves the camera so that the map point shows at the screen point `destination` at `scale`.
void focusDesByScale(engine::Vec2 destination, engine::Vec2 mapPoint, float scale, double seconds,
                     std::string_view callback) {
    const engine::Vec2 centre = qorex::CQXUtils::GetScreenCenterPos();
    // The offset on screen is divided by the zoom to get map units. With the centre at y 490,
    // destination y 850, scale 1.2 and a map point at y 1000, the offset is 360 / 1.2 = 300 and
    // the camera aims at y 700. The point then shows 300 * 1.2 = 360 above the centre, at 850. A
    // scale of 0 is not allowed.
    const engine::Vec2 at{mapPoint.x - (destination.x - centre.x) / scale,
                          mapPoint.y - (destination.y - centre.y) / scale};
    qorex::CQXUtils::FocusDestinationToScreenCenter(at, scale, seconds, callback);
}

// The building of the type at its highest level, or nothing.
const qorex::CQXBaseData* highestOfType(int type) {
    const qorex::CAccountData* account = GetAccountData();
    const qorex::CQXBaseData* best = nullptr;
    for (int i = 0; i < account->GetBuildingCount(); ++i) {
        const qorex::CQXBaseData* b = account->GetBuildingInfoByIndex(i);
        if (!b || b->GetSubParam()->GetInt("Type") != type) continue;
        // Strictly greater, so among buildings of equal level the first in the account's order is
        // kept.
        if (!best || b->GetSubParam()->GetInt("Level") > best->GetSubParam()->GetInt("Level"))
            best = b;
    }
    return best;
}

// The current scene's zoom; 1 without a scene.
float currentZoom() {
    const qorex::CGameMapLevel* level = qorex::CGameLogic::GetInstance()->GetCurGameMapLevel();
    return level ? level->GetCurrentScale() : 1.0f;
}

// ---- Go-to buttons

void gotoBuilding(int type) {
    // The page is closed directly, not through BuildingLvup_ClosePage, because that would send the
    // camera back while this function is about to send it to another building. The menu bar
    // therefore has to be restored here as well.
    UI_ClosePageLayerByName(kBuildingLvupPage);
    MainMenu_ShowMainMenuBar();
    StartCloseMainCityBuildPanel();
    int slot = 0;
    engine::Vec2 target;
    // The account's buildings come first, and the highest level wins since it is the nearest to
    // meeting the requirement. If the account has none of this type, the actor standing on the map
    // supplies slot and position. With neither, a tip is shown and the camera returns.
    if (const qorex::CQXBaseData* b = highestOfType(type)) {
        slot = b->GetSubParam()->GetInt("Pos");
        const qorex::CMapPosInfo* info =
            qorex::CMapManager::GetInstance()->GetBuildingPosInfoByPosId(slot);
        if (!info) {
            TipsManager_ShowTips(GetGameTextChar("LC_ALERT_prev_building_check_err"));
            qorex::CQXUtils::FocusDesBack(kBackSeconds, "");
            return;
        }
        target = info->GetPosition();
    } else if (const qorex::CMainCityBuilding* actor = actorOfType(type)) {
        slot = actor->GetBuildPosId();
        target = actor->GetPosition();
    } else {
        TipsManager_ShowTips(GetGameTextChar("LC_ALERT_prev_building_check_err"));
        qorex::CQXUtils::FocusDesBack(kBackSeconds, "");
        return;
    }
    BuildingFunc_Menu_SetNeedFocusMenuType(1);
    // Has to be stored before the camera starts, because Event_ScaleEndOpenBuildMenu reads the
    // slot when the move ends.
    buildingLvupState()->nextFocusBuildPos = slot;
    // This is the zoom from before the page opened, not the page's own 1.2. A saved 0.7 is used as
    // it is, while 1.0 or 1.1 becomes 0.89.
    float scale = GetFocusBackScaleValue();
    if (scale >= 1) scale = kGotoScaleAtOne;
    // The destination is the centre itself, so the offset is zero and the target building ends in
    // the middle of the screen.
    focusDesByScale(qorex::CQXUtils::GetScreenCenterPos(), target, scale, kGotoSeconds,
                    kEventScaleEndOpenBuildMenu);
}

// ---- Rows

void BuildingLvup_SetConditionListItem(engine::ListView* list, engine::Widget* templ,
                                       const std::string& icon, const std::string& name,
                                       const std::string& number, int kind, int gotoValue) {
    // A template that is missing or is no layout gives no row, and the condition is then left out
    // of the list. It still counts, since the caller works out its flags and price separately.
    std::shared_ptr<engine::Layout> row = UI_GetCloneLayout(dynamic_cast<engine::Layout*>(templ));
    if (!row || !list) return;
    if (auto* image = UI_GetImageView(row.get(), kRowIcon)) {
        image->loadTexture(icon, engine::TextureResType::Plist);
        image->ignoreContentAdaptWithSize(true);
    }
    UI_SetTextByTag(row.get(), kRowName, name);
    // A row with no number of its own (the busy builder's) shows no empty label.
    if (engine::Text* n = UI_GetText(row.get(), kRowNumber)) {
        n->setString(number);
        n->setVisible(!number.empty());
        n->setTextColor(kind == EBuildingLvupCondition_Met ? kBlack : kRed);
    }
    UI_SetVisible(UI_GetNode(row.get(), kRowMet), kind == EBuildingLvupCondition_Met);
    UI_SetVisible(UI_GetNode(row.get(), kRowBusy), kind == EBuildingLvupCondition_QueueBusy);
    engine::Node* go = UI_GetNode(row.get(), kRowGoto);
    // Leans on the order of the condition enum: kinds at or above EBuildingLvupCondition_Building
    // get a go-to button. A new kind without a button has to be placed below it.
    const bool hasGoto = kind >= EBuildingLvupCondition_Building;
    UI_SetVisible(go, hasGoto);
    if (hasGoto && go) {
        UI_SetTextByTag(
            go, kRowGotoLabel,
            GetGameTextChar(kind == EBuildingLvupCondition_Resource ? "LC_COMMON_Get_More"
                                                                    : "LC_COMMON_Position"));
        // What the value means depends on the kind: a building type, an item id or a resource
        // type.
        go->setUserInt(gotoValue);
        // The handlers run long after this call has returned, so they hold the value by copy.
        // Resource conditions take the default branch.
        switch (kind) {
            case EBuildingLvupCondition_Building:
                UI_OnRelease(go, [gotoValue] { gotoBuilding(gotoValue); });
                break;
            case EBuildingLvupCondition_Item:
                UI_OnRelease(go, [gotoValue] { byname::Material_Single_OpenPage(gotoValue); });
                break;
            default:
                UI_OnRelease(go, [gotoValue] { Material_List_OpenPage(gotoValue); });
                break;
        }
    }
    list->pushBackCustomItem(row);
}

// ---- Requests

void sendUpgrade(bool instant) {
    // The actor is looked up when the request is sent, not when the page opens, as a confirmation
    // box may have stood in between. If the building is gone by then, nothing is sent.
    const qorex::CMainCityBuilding* actor = actorOfType(buildingLvupState()->curActiveBuildType);
    if (!actor) return;
    protocol::BuildingUpgradeInfo info;
    info.set_id(static_cast<int32_t>(actor->GetUniID()));
    info.set_instant(instant);
    // An instant upgrade blocks on the reply; BuildingLvup_OnACKUpGrade ends the waiting.
    if (instant) WaitingConnnect_Start();
    Packet_Full(BUILDING_UPGRADE_REQ, info);
}

// The Senate at level 5 asks first; everything else sends at once.
void askThenUpgrade(bool instant) {
    const BuildingLvupState& s = *buildingLvupState();
    // Compares the level at which the page opened. A Senate opened at level 5 asks before going to
    // 6, while one opened at 4 or 6 sends at once.
    if (s.curActiveBuildType != MainCity_Type_Senate || s.openedLevel != kSenateConfirmLevel) {
        sendUpgrade(instant);
        return;
    }
    // The Ok button alone has a handler, so cancelling sends nothing. The handler keeps its own
    // copy of the instant flag for when the answer comes.
    MessageBox_CreateTwo(GetGameTextChar("LC_POPBOX_Upgrade_Detail"),
                         GetGameTextChar("LC_COMMON_Warning"), GetGameTextChar("LC_COMMON_Cancel"),
                         {}, {}, GetGameTextChar("LC_COMMON_Ok"),
                         [instant](const MessageBoxParam&) { sendUpgrade(instant); }, {});
}

// Nothing is sent until the player confirms; BuildingLvup_CancelBuildConfirm then makes the
// request.
void BuildingLvup_EventCancelBuild() {
    MessageBox_CreateTwo(GetGameTextChar("LC_POPBOX_Confirm_Cancel"),
                         GetGameTextChar("LC_COMMON_Warning"), GetGameTextChar("LC_COMMON_Cancel"),
                         {}, {}, GetGameTextChar("LC_COMMON_Ok"),
                         [](const MessageBoxParam&) { BuildingLvup_CancelBuildConfirm(); }, {});
}

// Reads the queue again at the press, since the construction may have ended after the last
// refresh. Without an entry the press does nothing.
void BuildingLvupEventSpeedupBuild() {
    const qorex::CQXBaseData* prog = GetAccountData()->GetBuildingProgInfoByIndex(0);
    if (!prog) return;
    byname::SpeedUp_OpenSpeedUpPage(int{qorex::enProgType_Build},
                                    prog->GetSubParam()->GetInt64("ProgID"));
}

// Resets the state, then publishes the functions that scripts, camera callbacks and network
// replies reach by name.
void loadBuildingLvup() {
    buildingLvupState().reset();
    script::Registry& r = script::Registry::instance();
    r.define(byname::Event_ScaleEndOpenBuildMenu, Event_ScaleEndOpenBuildMenu);
    r.define(byname::BuildingLvup_SetNextFocusBuildPos, BuildingLvup_SetNextFocusBuildPos);
    r.define(byname::BuildingLvup_OpenLvupPage, BuildingLvup_OpenLvupPage);
    r.define(byname::GetFocusBackScaleValue, GetFocusBackScaleValue);
    r.define(byname::BuildingLvup_RefreshPage, BuildingLvup_RefreshPage);
    r.define(byname::BuildingLvup_ClosePage, BuildingLvup_ClosePage);
    r.define(byname::BuildingLvup_LvupFocusBackCallBack, BuildingLvup_LvupFocusBackCallBack);
    r.define(byname::BuildingLvup_OnACKUpGrade, BuildingLvup_OnACKUpGrade);
    r.define(byname::BuildingLvup_OnCancelBuildAck, BuildingLvup_OnCancelBuildAck);
    // Replies are tied to function names, not pointers, so both names must also be defined in the
    // registry above. Renaming one means changing both places.
    qorex::ClientSinkCallbackMgr* callbacks = qorex::ClientSinkCallbackMgr::GetInstance();
    callbacks->RegisterScriptFunc(BUILDING_UPGRADE_ACK, byname::BuildingLvup_OnACKUpGrade);
    callbacks->RegisterScriptFunc(BUILDING_CANCEL_ACK, byname::BuildingLvup_OnCancelBuildAck);
}

script::ModuleRegistrar buildingLvupModule({"ui/BuildingLvup", {}, loadBuildingLvup, [] {
                                                buildingLvupState().drop();
                                            }});

}  // namespace

// For callers that start a camera move themselves: set the slot first, and the end of the move
// opens the menu of the building standing there.
void BuildingLvup_SetNextFocusBuildPos(int posId) {
    buildingLvupState()->nextFocusBuildPos = posId;
}

std::optional<int> BuildingLvup_GetNextFocusBuildPos() {
    return buildingLvupState()->nextFocusBuildPos;
}

// Runs when a camera move to a building ends. It does nothing when no slot was chosen or no
// building stands on it.
void Event_ScaleEndOpenBuildMenu() {
    const std::optional<int> pos = buildingLvupState()->nextFocusBuildPos;
    if (!pos) return;
    const qorex::CMainCityBuilding* building =
        qorex::CActorManger::GetInstance()->FindMainCityBuildingByPos(*pos);
    if (!building) return;
    // The ring menu is the building menu's; its opening is reached by name.
    byname::BuildingFuncMenu_OpenFuncMenu(building->GetBuildType());
}

// Until the upgrade page has opened once there is no saved zoom, and the current one is returned.
float GetFocusBackScaleValue() {
    return buildingLvupState()->focusBackScale.value_or(currentZoom());
}

// Sets up the parts that stay fixed while the page is open: close buttons, camera, titles and
// button handlers. Whatever depends on stock, queue or time is left to BuildingLvup_RefreshPage,
// which can run again without repeating this setup.
void BuildingLvup_OpenLvupPage(int buildingType) {
    qorex::CMainCityBuilding* actor = actorOfType(buildingType);
    if (!actor) return;
    BuildingLvupState& s = *buildingLvupState();
    s.curActiveBuildType = buildingType;
    const int level = actor->GetBuildLevel();
    // With a maximum of 21, level 20 still opens the page (21 > 21 is false), while level 21 gets
    // the tip instead.
    if (level + 1 > qorex::CMapManager::GetInstance()->GetMainCityBuildMaxLevel(buildingType)) {
        TipsManager_ShowTips(GetGameTextChar("LC_BUILD_Max_Level"));
        return;
    }
    engine::Widget* p =
        UI_CreatePageLayerByFileName(kBuildingLvupPage, EUIOpenAction_None, enZorderUI);
    if (!p) return;
    s.openedLevel = level;
    MainMenu_HideMainMenuBar();
    // The close handlers are attached before the data row is checked, so the page can be closed
    // even when that check ends the setup early.
    UI_OnRelease(UI_GetNode(UI_GetNode(p, kFrame), kClose), BuildingLvup_ClosePage);
    UI_OnRelease(UI_GetNode(p, kCloseSecond), BuildingLvup_ClosePage);
    BuildingLvupInfo_Refresh(p, buildingType, level);
    // A camera move still under way would leave a zoom in passing, so it is stopped before the
    // zoom is saved.
    qorex::CQXUtils::StopMapCameraMoving();
    // Must come before the focus move below; otherwise go-to moves would use the page's own zoom
    // of 1.2 instead of the player's.
    s.focusBackScale = currentZoom();
    focusDesByScale(kDesignPoint, actor->GetPosition(), kFocusScale, kFocusSeconds, "");

    const qorex::CDataRow* row = targetRow(buildingType, level);
    if (!row) return;
    engine::Node* title = UI_GetNode(p, EUIBuildingLvup_TitlePanel);
    // Searched under the title panel because the progress panel carries the same tag number on the
    // page.
    UI_SetTextByTag(title, kPower, "+" + GetFormatNumberString(row->GetInt("INT_PowerAward")));
    UI_SetTextByTag(p, kLevel, GetGameTextChar("LC_COMMON_Lv") + " " + std::to_string(level));
    UI_SetTextByTag(p, kName, CommUIFunc_GetCityBuildingNameByType(buildingType));
    UI_SetTextByTag(UI_GetNode(p, kReqPanel), kReqTitle, GetGameTextChar("LC_COMMON_Requirements"));
    UI_SetTextByTag(p, kBaseTitle, GetGameTextChar("LC_COMMON_Main_originaltime"));
    UI_SetTextByTag(p, kRealTitle, GetGameTextChar("LC_COMMON_Main_realtime"));
    UI_SetTextByTag(UI_GetNode(p, EUIBuildingLvup_InstantButton), kInstantLabel,
                    GetGameTextChar("LC_COMMON_Instant_upgrade"));
    UI_SetTextByTag(p, kDesc, GetGameTextChar(row->GetChar("Detail")));
    engine::Node* prog = UI_GetNode(p, kProgPanel);
    UI_OnRelease(UI_GetNode(prog, kProgCancel), BuildingLvup_EventCancelBuild);
    UI_OnRelease(UI_GetNode(prog, kProgSpeedUp), BuildingLvupEventSpeedupBuild);
    // Finds its building through curActiveBuildType, which therefore has to be set by now.
    BuildingLvup_RefreshPage();
    // Both handlers are attached once. Refreshing changes only whether the buttons are visible and
    // enabled.
    UI_OnRelease(UI_GetNode(p, EUIBuildingLvup_UpgradeButton), [] { askThenUpgrade(false); });
    UI_OnRelease(UI_GetNode(p, EUIBuildingLvup_InstantButton), [] { askThenUpgrade(true); });
}

// Rebuilds the condition list, price, times and buttons from the current account data. Two flags
// collect the result: canUpgrade falls with any unmet condition or a busy queue, while canInstant
// falls with a missing building or when this building is itself in the queue. Missing resources
// and items do not block an instant upgrade; they raise its price.
void BuildingLvup_RefreshPage() {
    engine::Widget* p = buildingLvupPage();
    BuildingLvupState& s = *buildingLvupState();
    // Without a page the actor is null too, so the next check covers both cases.
    const qorex::CMainCityBuilding* actor = p ? actorOfType(s.curActiveBuildType) : nullptr;
    if (!actor) return;
    const int level = actor->GetBuildLevel();
    if (level + 1 >
        qorex::CMapManager::GetInstance()->GetMainCityBuildMaxLevel(s.curActiveBuildType))
        return;
    const qorex::CDataRow* row = targetRow(s.curActiveBuildType, level);
    if (!row) return;
    qorex::CAccountData* account = GetAccountData();
    bool canUpgrade = true;
    bool canInstant = true;
    const int64_t baseTime = row->GetInt("INT_BuildTime");
    const int64_t realTime =
        BuildTime_RealSeconds(baseTime, account->GetFloatParam("BuidlingTimePercent"));
    // The build time is in seconds and the free time in milliseconds. With a free time of 300000,
    // an upgrade of 300 seconds costs the minimum of 1, and one of 301 seconds is converted to
    // diamonds. Shortfalls are added to this start value further down.
    int price = realTime * 1000 > static_cast<int64_t>(GetUserFreeTime())
                    ? TimeConvertToDiamond(static_cast<double>(realTime))
                    : 1;

    auto* list = UI_GetListView(p, EUIBuildingLvup_List);
    engine::Widget* templ = UI_GetLayout(p, kRowTemplate);
    // The rows of an earlier refresh would otherwise stay and the conditions would appear twice.
    if (list) list->removeAllItems();
    auto add = [&](const std::string& icon, const std::string& name, const std::string& number,
                   int kind, int value) {
        BuildingLvup_SetConditionListItem(list, templ, icon, name, number, kind, value);
    };
    const qorex::CQXBaseData* queue = account->GetBuildingProgInfoByIndex(0);
    if (queue) {
        add("ui_icon_EmptyBuildingQueue.png", GetGameTextChar("LC_BUILD_Main_queuefull"), "",
            EBuildingLvupCondition_QueueBusy, 0);
        canUpgrade = false;
        // The ProgID of a construction entry is the building's id, as the lookup by id further
        // down also assumes.
        if (queue->GetSubParam()->GetInt("ProgID") == actor->GetUniID()) canInstant = false;
    }
    // A type or level of 0 means the table asks for no building, and no row is added. An unmet
    // building blocks both ways of upgrading, since diamonds cannot replace it.
    auto building = [&](int type, int needed) {
        if (type == 0 || needed == 0) return;
        // A higher level also satisfies the condition: with 5 needed, a building at level 7
        // counts.
        const bool met = account->GetBuildingInfoByTypeGreaterOrEqualLevel(type, needed) != nullptr;
        add("ui_icon_EmptyBuildingQueue.png", CommUIFunc_GetCityBuildingNameByType(type),
            " Lv." + std::to_string(needed),
            met ? EBuildingLvupCondition_Met : EBuildingLvupCondition_Building, type);
        if (!met) canUpgrade = canInstant = false;
    };
    building(row->GetInt("INT_PreBuild1Type"), row->GetInt("INT_PreBuild1Level"));
    building(row->GetInt("INT_PreBuild2Type"), row->GetInt("INT_PreBuild2Level"));
    // Applies to the step from 20 to 21. While the list of extra types is empty, the loop adds no
    // condition.
    if (s.curActiveBuildType == MainCity_Type_Library && level == 20) {
        for (int type : s.extraBuildingType) building(type, MAX_BUILDING_LEVEL);
    }
    struct Res {
        const char* need;
        // The key under which ResConvertToDiamond prices the resource; it differs from the column
        // that holds the needed amount.
        const char* column;
        const char* name;
        int type;
    };
    static constexpr Res kRes[] = {{"INT_FoodReq", "INT_Food", "LC_COMMON_Food", RES_FOOD},
                                   {"INT_WoodReq", "INT_Wood", "LC_COMMON_Wood", RES_WOOD},
                                   {"INT_IronReq", "INT_Iron", "LC_COMMON_Iron", RES_IRON},
                                   {"INT_CoinReq", "INT_Coin", "LC_COMMON_Coin", RES_COIN}};
    for (const Res& r : kRes) {
        const double need = static_cast<double>(row->GetInt64(r.need));
        // A resource that is not needed gets no row, instead of one showing 0.
        if (need <= 0) continue;
        const double held = CommUIFunc_GetResNumByResType(r.type);
        const bool met = held >= need;
        add(CommUIFunc_GetSmallIconByResType(r.type), GetGameTextChar(r.name),
            GetFormatNumberString(need),
            met ? EBuildingLvupCondition_Met : EBuildingLvupCondition_Resource, r.type);
        if (!met) {
            canUpgrade = false;
            // Just the missing part is paid for: with 5000 needed and 3200 held, 1800 are
            // converted. Each resource is converted on its own and added to the time's price.
            price += ResConvertToDiamond(r.column, need - held);
        }
    }
    for (const auto& [idColumn, countColumn] : {std::pair{"INT_Item1Req", "INT_Item1ReqCnt"},
                                                std::pair{"INT_Item2Req", "INT_Item2ReqCnt"}}) {
        const int itemID = row->GetInt(idColumn);
        const int need = row->GetInt(countColumn);
        // An id or count of 0 means no item is required. Such a slot, or an item without a data
        // row, is skipped and affects neither the flags nor the price.
        const qorex::CDataRow* item =
            itemID > 0 && need > 0
                ? qorex::CDataManager::GetInstance()->GetGameData(DataFileItem, itemID)
                : nullptr;
        if (!item) continue;
        const int held = Util_GetItemCount(itemID);
        const bool met = held >= need;
        add("ui_button_upgrade2.png", GetGameTextChar(item->GetChar("STR_LC_T")),
            GetFormatNumberString(need),
            met ? EBuildingLvupCondition_Met : EBuildingLvupCondition_Item, itemID);
        if (!met) {
            canUpgrade = false;
            // The shortfall at shop price: 10 needed, 4 held and a price of 20 add 6 * 20 = 120.
            price += CommUIFunc_GetShopPrice(itemID) * (need - held);
        }
    }
    // Kept so that BuildingLvup_GetInstantPrice returns the amount shown on the button.
    s.instantPrice = price;

    UI_SetTextByTag(p, kBaseTime, GetFormatTimeString(baseTime));
    UI_SetTextByTag(p, kRealTime, GetFormatTimeString(realTime));
    const int timeLine[] = {kBaseBack, kRealBack, kBaseTitle, kRealTitle, kBaseTime, kRealTime};
    // An earlier refresh may have hidden the times and buttons, so they are all shown and enabled
    // first; the checks at the end then take away what does not apply.
    for (int tag : timeLine) UI_SetVisible(UI_GetNode(p, tag), true);
    engine::Node* upgrade = UI_GetNode(p, EUIBuildingLvup_UpgradeButton);
    engine::Node* instant = UI_GetNode(p, EUIBuildingLvup_InstantButton);
    for (engine::Node* b : {upgrade, instant}) {
        UI_SetVisible(b, true);
        setEnabled(b, true);
    }
    engine::Node* prog = UI_GetNode(p, kProgPanel);
    UI_SetVisible(prog, false);
    UI_SetTextByTag(instant, kInstantPrice, GetFormatNumberString(price));
    UI_SetTextByTag(upgrade, kUpgradeLabel, GetGameTextChar("LC_COMMON_Upgrade"));
    if (queue) {
        const qorex::QXProperty* bag = queue->GetSubParam();
        UI_SetVisible(prog, true);
        // Remembered for the cancel request, which must name the building in the queue rather than
        // the one on the page.
        s.currBuildingBuildingID = bag->GetInt("ProgID");
        qorex::StartTimedLoadingBar(UI_GetLoadingBar(prog, kProgBar), bag->GetInt64("ProgStart"),
                                    bag->GetInt64("ProgEnd"));
        // The bar takes the start and end times as they are, while the countdown needs the seconds
        // remaining, hence the conversion.
        qorex::StartCountDown(UI_GetTextBMFont(prog, kProgCount),
                              SecondsUntilServerTime(bag->GetInt64("ProgEnd")));
        // The label describes the building under construction, with the level it is being raised
        // to: a stored level 6 is shown as 7.
        if (const qorex::CQXBaseData* b = account->GetBuildingInfoById(s.currBuildingBuildingID)) {
            const qorex::QXProperty* info = b->GetSubParam();
            UI_SetTextByTag(prog, kProgWhat,
                            GetGameTextChar("LC_COMMON_Lv") + " " +
                                std::to_string(info->GetInt("Level") + 1) + " " +
                                CommUIFunc_GetCityBuildingNameByType(info->GetInt("Type")));
        }
    }
    // When only resources or items are missing, the upgrade button stays visible but disabled, and
    // the instant button still works.
    if (!canUpgrade) setEnabled(upgrade, false);
    // With a missing building or any construction running, neither button can be used, so both
    // disappear along with the times. The progress panel takes their place if there is a queue.
    if (!canInstant || queue) {
        setEnabled(instant, false);
        for (int tag : timeLine) UI_SetVisible(UI_GetNode(p, tag), false);
        UI_SetVisible(upgrade, false);
        UI_SetVisible(instant, false);
    }
}

// Can also be called when the page is already gone: the camera and menu bar are then left alone,
// and just the build panel is closed.
void BuildingLvup_ClosePage() {
    if (buildingLvupPage()) {
        UI_ClosePageLayerByName(kBuildingLvupPage, EUICloseAction_None);
        qorex::CQXUtils::FocusDesBack(kBackSeconds, "");
        MainMenu_ShowMainMenuBar();
    }
    StartCloseMainCityBuildPanel();
}

// The price from the last completed refresh, or 0 if there has been none since the module was
// loaded.
int BuildingLvup_GetInstantPrice() {
    return buildingLvupState()->instantPrice;
}

// Handles both the start and the completion of an upgrade, told apart by the status in the reply.
// Either way the account and the city display are updated and the page is closed.
void BuildingLvup_OnACKUpGrade(const std::string& body) {
    // Comes before parsing, so that an unreadable reply cannot leave the player waiting.
    WaitingConnnect_End();
    protocol::BuildingInfo info;
    if (!game::proto::Parse(info, body)) {
        script::log().warn("BUILDING_UPGRADE_ACK: body is no valid message, dropped");
        return;
    }
    // The account gets the new values first, so the display refreshes that follow do not work from
    // the old level or status.
    GetAccountData()->AddBuildingInfoScript(info.id(), info.type(), info.status(), info.level(),
                                            info.pos(), info.cdtime(), info.bonus(), info.chest());
    maincity_refreshCityDisplay(info.id(), info.pos());
    UI_ClosePageLayerByName(kBuildingLvupPage);
    // The name given here leads to the function at the end of this file, which reports the
    // finished camera return to the guide.
    qorex::CQXUtils::FocusDesBack(kBackSeconds, "BuildingLvup_LvupFocusBackCallBack");
    MainMenu_ShowMainMenuBar();
    // A normal status means the building is finished. Any other status is taken as the start of
    // construction and plays just the start sound here.
    if (info.status() == BSTATUS_NORMAL) {
        MainMenu_RefreshBuildProgressBar();
        maincity_refreshBuildingLvSignInfo();
        engine::Audio::instance().playEffect("Sfx_Build_Complete.ogg", false);
        Util_BuildingComplete(GetGameTextChar("LC_HINT_Build_complete_titel"),
                              Util_GetBuildingIconByType(info.type()).value_or(""));
        Cinematic_Guide_FinishWaitingEvent(Cinematic_WaitingEvent_BuildingLvup);
        StartCloseMainCityBuildPanel();
        if (info.type() == MainCity_Type_Senate) {
            maincity_openSenateUpgradePage();
            MainMenuBar_RefreshResource();
            BuildingLvup_ClosePage();
        }
    } else {
        engine::Audio::instance().playEffect("Sfx_Build_Start.ogg", false);
    }
    BuildFuncMenu_SetMenuFuncVisible(true);
    // The building actor is looked up only while the main city is the current state; a reply
    // arriving elsewhere skips this step.
    if (qorex::CGameLogic::GetInstance()->GetCurrentStateType() == enGameState_MainCity) {
        if (qorex::CMainCityBuilding* actor =
                qorex::CActorManger::GetInstance()->FindMainCityBuildingByPos(info.pos()))
            maincity_setHideTopFLoatLayerWhenBuildMenuDisplay(actor);
    }
}

// Stops the construction effect on the building and changes nothing in the account data. If the
// building has no actor on the map, nothing happens.
void BuildingLvup_OnCancelBuildAck(const std::string& body) {
    protocol::BuildingInfo info;
    if (!game::proto::Parse(info, body)) {
        script::log().warn("BUILDING_CANCEL_ACK: body is no valid message, dropped");
        return;
    }
    if (qorex::CMainCityBuilding* actor =
            qorex::CActorManger::GetInstance()->FindMainCityBuildingById(info.id()))
        actor->StopInBuildingEffect();
}

// Sends the id stored by the last refresh that found a queue. Cancelling from the page of one
// building therefore cancels the construction running on another.
void BuildingLvup_CancelBuildConfirm() {
    protocol::BuildingCancelInfo info;
    info.set_id(buildingLvupState()->currBuildingBuildingID);
    Packet_Full(BUILDING_CANCEL_REQ, info);
}

// Reached after an upgrade reply. Closing the page by hand starts the same camera return without a
// callback, so that does not report the event.
void BuildingLvup_LvupFocusBackCallBack() {
    Cinematic_Guide_FinishWaitingEvent(kWaitingEventFocusBackEnd);
}
