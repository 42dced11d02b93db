// The ring menu's open, close, button choice by form, state and level, its two forms, the
// information state, the open animation, the camera fit and the buttons' actions.
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Text.h"
#include "engine/Timeline.h"
#include "engine/Tweens.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/enumdata.h"
#include "game/SceneMap/maincity/Neighbours.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Saturating.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/shopbag/shopbag/ShopDock.h"
#include "game/ui/city/BuildingFuncMenu/BuildingFuncMenu.h"
#include "game/ui/city/BuildingFuncMenu/MenuState.h"
#include "game/ui/tower/Tower_Enemy/TowerPages.h"
#include "game/ui/troops/SoldierCamp_Train/SoldierCamp_Train.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/CMapManager.h"
#include "qorex/CParticleEffect.h"
#include "qorex/CParticleManager.h"
#include "qorex/CProgManager.h"
#include "qorex/CQXUtils.h"
#include "script/Registry.h"

#include <string>

namespace {

using qorex::CMainCityBuilding;

// A touch on a building leads through closing the old menu, storing the new selection and
// snapshot, making or reusing the scene's panel, choosing buttons, animating, placing and fitting
// the camera. Later steps find the building again through the stored type and the panel through
// its tag, so both must be set before the buttons are chosen. The button handlers act on touch end
// and look up the building or its progress at that moment, not when the button was made. Closing
// keeps the selection, which the close itself needs to find the building.
constexpr int kMaxMenuLevel = 21;
constexpr double kOpenSeconds = 0.2;
constexpr double kCircleFadeSeconds = 0.1;
constexpr double kDotSeconds = 0.4;
constexpr int kPointerZ = 999;
constexpr int kInfoLabelActionTag = 0x4d454e;

// One row of the menu table: form 0 function only, 1 upgrade only, 2 both.
struct MenuRow {
    int form;
    const char* label;
    const char* icon;
    const char* page;  // opened by the function button; nullptr: the training page
    float offsetX, offsetY;
};

// The table is indexed by type minus one, so the rows must stay in the order of the building type
// numbers: type 4 reads kRows[3], the Barracks row. Inserting or removing a row shifts every row
// behind it to another building. Types below 1 or above 18 give null.
const MenuRow* rowOf(int type) {
    static const MenuRow kRows[] = {
        /* 1 Agora */ {2, "LC_COMMON_View", "ui_button_detail.png", "union_OpenUnionGarrisonPage",
                       0, 0},
        /* 2 ArcheryRange */ {2, "LC_COMMON_Train", "ui_button_train.png", nullptr, 14, -36},
        /* 3 Arena */ {1, "", "", "", 4, 0},
        /* 4 Barracks */ {2, "LC_COMMON_Train", "ui_button_train.png", nullptr, 3, -36},
        /* 5 BathHouse */
        {2, "LC_OTHER_File_Button3", "ui_button_info2.png", "Hero_OpenPage", -22, -24},
        /* 6 Dock */ {0, "LC_STORE_Button1", "ui_button_DockShop.png", "Shop_Open", -10, 4},
        /* 7 Granary */ {1, "", "", "", -10, -20},
        /* 8 Hospital */
        {2, "LC_COMMON_Heal", "ui_button_recovery.png", "Hospital_Repair_OpenRepairPage", 10, -30},
        /* 9 Library */
        {2, "LC_COMMON_Research", "ui_button_research.png",
         "Library_Research_OpenLibraryResearchPage", -10, -26},
        /* 10 Market */ {1, "", "", "", -8, -12},
        /* 11 Senate */ {1, "", "", "", -20, 0},
        /* 12 SiegeWorkshop */ {2, "LC_COMMON_Train", "ui_button_train.png", nullptr, -7, -10},
        /* 13 Stable */ {2, "LC_COMMON_Train", "ui_button_train.png", nullptr, -6, -34},
        /* 14 Station */ {-1, "", "", "", 0, 0},
        /* 15 Temple */
        {2, "LC_COMMON_Power", "ui_button_power.png", "Temple_Believe_OpenTalentPage", 2, -15},
        /* 16 Tower */
        {2, "LC_COMMON_View", "ui_button_detail.png", "Tower_Enemy_OpenTowerPage", -30, 2},
        /* 17 Trade */ {2, "LC_COMMON_View", "ui_button_detail.png", "Trade_View_OpenPage", 0, -10},
        /* 18 Walls */
        {2, "LC_BUILD_Walls_repair", "ui_button_repair.png", "CityWall_Repair_OpenPage", -5, -30},
    };
    if (type < 1 || type > static_cast<int>(std::size(kRows))) return nullptr;
    const MenuRow* row = &kRows[type - 1];
    // A negative form marks a type without a ring menu. Type 14 has -1, so callers get null for it
    // just as for an unknown type.
    return row->form < 0 ? nullptr : row;
}

BuildingFuncMenuState& st() {
    return *buildingFuncMenuState();
}

// Looked up on each call and not stored, so each caller has to test for null before using the
// building.
CMainCityBuilding* selectedActor() {
    return qorex::CActorManger::GetInstance()->FindMainCityBuildingByType(st().selectedType);
}

qorex::CGameMapLevel* scene() {
    return qorex::CGameLogic::GetInstance()->GetCurGameMapLevel();
}

// The scene's map actor panel when it is the city ring menu, shown or hidden (the upgrade page
// hides it and shows it again).
engine::Widget* menuPanel() {
    qorex::CGameMapLevel* level = scene();
    engine::Widget* panel = level ? level->GetMapActorPanel() : nullptr;
    // A panel without the ring menu's tag counts as no menu, so the functions that come through
    // here leave it alone.
    return panel && panel->getTag() == kBuildingMenuPanelMark ? panel : nullptr;
}

bool ended(engine::TouchEventType type) {
    return type == engine::TouchEventType::Ended;
}

// ---- Actions of the buttons

void eventUpgrade(engine::Widget*, engine::TouchEventType type) {
    if (!ended(type) || !selectedActor()) return;
    neighbour::BuildingLvup_OpenLvupPage(st().selectedType);
    BuildFuncMenu_SetMenuFuncVisible(false);
}

void eventSpeedUp(engine::Widget*, engine::TouchEventType type) {
    if (!ended(type)) return;
    // The build progress is found in two steps: the building's record gives an ID, and that ID
    // gives the progress entry. If either is missing, no page opens and the menu stays as it is.
    const qorex::CQXBaseData* record = GetAccountData()->GetBuildingInfoByType(st().selectedType);
    const qorex::CProgData* prog = record
                                       ? qorex::CProgManager::GetInstance()->GetProgData(
                                             enProgType_Build, record->GetSubParam()->GetInt("ID"))
                                       : nullptr;
    if (!prog) return;
    neighbour::SpeedUp_OpenSpeedUpPage(enProgType_Build, prog->GetProgID());
    StartCloseMainCityBuildPanel();
}

void eventInfo(engine::Widget*, engine::TouchEventType type) {
    if (!ended(type)) return;
    // The Temple gets a notice instead of an information page, and the menu stays open behind it.
    if (st().selectedType == MainCity_Type_Temple) {
        MessageBox_CreateOne("Function Not Open!", "Notice", "OK");
        return;
    }
    if (CMainCityBuilding* actor = selectedActor()) {
        neighbour::BuildingInfo_OpenInfoPage(actor);
        StartCloseMainCityBuildPanel();
    }
}

BuildingMenuAction functionAction(const MenuRow& row) {
    // A null page selects the training page, which is told the type of the building selected at
    // the touch. The menu closes even if that building is no longer found.
    if (!row.page) {
        return [](engine::Widget*, engine::TouchEventType type) {
            if (!ended(type)) return;
            if (CMainCityBuilding* actor = selectedActor())
                neighbour::SoldierCamp_Train_OpenTrainPage(actor->GetBuildType());
            StartCloseMainCityBuildPanel();
        };
    }
    // Copies the pointer to a string literal of the static table, so the action does not hold a
    // reference to the row it was made from.
    const char* page = row.page;
    return [page](engine::Widget*, engine::TouchEventType type) {
        if (!ended(type)) return;
        neighbour::OpenPage(page);
        StartCloseMainCityBuildPanel();
    };
}

// Standing alone, the button brings its own background. As the second of a pair it passes an empty
// name, which leaves the texture in place.
BuildingMenuButton functionButton(const MenuRow& row, bool alone) {
    return {row.icon, row.label, functionAction(row), alone ? "ui_button_5.png" : "", {}};
}
BuildingMenuButton buildButton() {
    return {"ui_button_upgrade2.png", "LC_COMMON_Build", BuildingFunc_EventBuild, "", {}};
}
BuildingMenuButton upgradeButton() {
    return {"ui_button_upgrade2.png", "LC_COMMON_Upgrade", eventUpgrade, "ui_button_5.png", {}};
}
BuildingMenuButton speedUpButton() {
    return {"ui_button_speedup.png", "LC_COMMON_Speed_Up", eventSpeedUp, "ui_button_5.png", {}};
}
BuildingMenuButton freeFinishButton() {
    return {"ui_button_speedup.png",
            "LC_COMMON_Speed_Up",
            BuildFuncMenu_EventFreeFinish,
            "ui_button_5_green.png",
            {}};
}

// ---- Widgets

// The pointing particle on a ring button, if any. The guide's focus ring on the same button bears
// the same tag, so the pointer is told from it by its kind.
qorex::CParticleEffect* pointerOn(const engine::Node* button) {
    for (const engine::NodePtr& child : button->getChildren())
        if (child->getTag() == kBuildingMenuPointer)
            if (auto* pointer = dynamic_cast<qorex::CParticleEffect*>(child.get())) return pointer;
    return nullptr;
}

// A pointer already on the button is shown and played again, so repeated calls leave one particle
// and not a stack. A new one is set at the button's centre: on a button of 80 by 60 it sits at
// (40, 30).
void pointAt(engine::Node* button) {
    if (!button) return;
    auto* pointer = pointerOn(button);
    if (!pointer) {
        auto made =
            qorex::CParticleManager::GetInstance()->CreateParticleEffect("UI_touch_notice.bin");
        if (!made) return;
        made->setTag(kBuildingMenuPointer);
        const engine::Size size = button->getContentSize();
        made->setPosition({size.width / 2, size.height / 2});
        pointer = made.get();
        // From here the button holds the particle, which keeps the raw pointer valid once `made`
        // goes out of scope.
        button->addChild(made, kPointerZ);
    }
    pointer->setVisible(true);
    qorex::PlayParticleEffect(*pointer, 0);
}

void removePointers(engine::Node* panel) {
    for (int tag : {kBuildingMenuSingleButton, kBuildingMenuPairFirst, kBuildingMenuPairSecond}) {
        // The search over the children has ended before the pointer is detached, so the removal
        // cannot disturb that loop.
        if (engine::Node* b = UI_GetNode(panel, tag))
            if (qorex::CParticleEffect* pointer = pointerOn(b)) pointer->removeFromParent(true);
    }
}

void setButton(engine::Button* button, const BuildingMenuButton& entry) {
    if (!button) return;
    if (auto* icon = UI_GetImageView(button, kBuildingMenuButtonIcon))
        icon->loadTexture(entry.icon, engine::TextureResType::Plist);
    if (engine::Text* text = UI_GetText(button, kBuildingMenuButtonText))
        text->setString(GetGameTextChar(entry.label));
    if (!entry.background.empty()) {
        // The size is read before the texture is changed and put back afterwards, so a background
        // image of other dimensions does not change the button's size in the layout.
        const engine::Size size = button->getContentSize();
        button->loadTextureNormal(entry.background, engine::TextureResType::Plist);
        button->setContentSize(size);
    }
    if (entry.param) button->setUserInt(*entry.param);
    button->addTouchEventListener(entry.action);
    button->setVisible(true);
}

// Both button forms end here, so each new choice of buttons also renews the name, the information
// button and the progress state.
void fillInfoPanel(engine::Widget* panel) {
    if (engine::Text* name = UI_GetText(panel, kBuildingMenuName))
        name->setString(CommUIFunc_GetCityBuildingNameByType(st().selectedType));
    const bool dock = st().selectedType == MainCity_Type_Dock;
    if (engine::Button* info = UI_GetButton(panel, kBuildingMenuInfoButton)) {
        info->addTouchEventListener(eventInfo);
        info->setVisible(!dock);
    }
    if (engine::Node* image = UI_GetNode(panel, kBuildingMenuInfoImage)) image->setVisible(!dock);
    BuildFuncMenu_RefreshInfoState(UI_GetNode(panel, kBuildingMenuPanel));
}

void tickProgressLabel(engine::Text* label) {
    BuildingFuncMenuState& s = st();
    // Without a stored key, or with an empty text for it, the label keeps what it shows and the
    // counter does not move.
    if (!s.progressLabelKey) return;
    const std::string text = GetGameTextChar(*s.progressLabelKey);
    if (text.empty()) return;
    label->setString(text + std::string(static_cast<size_t>(s.dotCounter), '.'));
    // The counter runs 0, 1, 2, 3 and back to 0, so the text gets no dot, then one, two and three.
    // With a tick each 0.4 seconds a full round takes 1.6 seconds.
    s.dotCounter = (s.dotCounter + 1) % 4;
}

// What the progress button and label need to show a building's current work. The kind and id are
// handed to the speed-up page, the label is a text key and not the text itself, and an empty image
// leaves the button's picture unchanged.
struct RunningWork {
    int kind = 0;
    int64_t id = 0;
    const char* label = "";
    std::string image;
};

// Training buildings are tried first, then the Library and the Hospital; other types have no work
// to show. The construction or upgrade of the building itself is not looked at here, since the
// ring buttons deal with it.
std::optional<RunningWork> runningWorkOf(const CMainCityBuilding& actor) {
    const qorex::CProgManager* progs = qorex::CProgManager::GetInstance();
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    const int type = actor.GetBuildType();
    // A nonzero attacker type means the building trains troops, and the same value then finds its
    // training progress.
    if (const int attacker = SoldierCamp_Train_AttackerTypeOfBuilding(type)) {
        const qorex::CProgData* prog = progs->GetTroopProgDataByAttackerType(attacker);
        if (!prog) return std::nullopt;
        RunningWork w{enProgType_Troops, prog->GetProgID(), "LC_BUILD_Library_button_product", ""};
        const qorex::QXPropertyList& troops = prog->GetTroops();
        // The first troop entry alone supplies the icon. With an empty list or no matching data
        // row the work is still returned, only without an image.
        if (troops.Count() > 0) {
            const qorex::CDataRow* row =
                data->GetGameData(DataFileWarriorData, troops.At(0)->GetInt("ArmyType"));
            if (row) w.image = row->GetChar("Icon");
        }
        return w;
    }
    if (type == MainCity_Type_Library) {
        const qorex::CProgData* prog = progs->GetProgDataByTypeIndex(enProgType_Research, 0);
        if (!prog) return std::nullopt;
        RunningWork w{enProgType_Research, prog->GetProgID(), "LC_BUILD_Info_Researching", ""};
        // The progress ID also serves as the key of the research row, read at level 1 whatever
        // level is being researched.
        if (const qorex::CDataRow* row = data->GetGameData(DataFileResearch, prog->GetProgID(), 1))
            w.image = row->GetChar("Icon");
        return w;
    }
    if (type == MainCity_Type_Hospital) {
        const qorex::CProgData* prog = progs->GetProgDataByTypeIndex(enProgType_Treat, 0);
        if (!prog) return std::nullopt;
        return RunningWork{enProgType_Treat, prog->GetProgID(), "LC_COMMON_Heal",
                           "icon_research_Stamina.png"};
    }
    return std::nullopt;
}

}  // namespace

void BuildingFuncMenu_OpenFuncMenu(int buildingType) {
    qorex::CGameMapLevel* level = scene();
    if (!level) return;
    // In this variant a touch while a panel is visible only closes it, so the next touch is needed
    // to open another menu. A panel that exists but is hidden is closed and the opening goes on.
    // In the other variant the old menu is closed and the new one opens within the same touch.
    if (Util_IsGooglePlay_PlanB()) {
        const engine::Widget* panel = level->GetMapActorPanel();
        if (panel && panel->isVisible()) {
            StartCloseMainCityBuildPanel();
            return;
        }
        if (panel) StartCloseMainCityBuildPanel();
    } else {
        StartCloseMainCityBuildPanel();
    }
    CMainCityBuilding* actor =
        qorex::CActorManger::GetInstance()->FindMainCityBuildingByType(buildingType);
    if (!actor || !rowOf(buildingType)) return;

    BuildingFuncMenuState& s = st();
    // The type changes only after the close above, which shows the bubbles of the previously
    // selected building again. Stored earlier, it would make the close act on the new building and
    // leave the old one's bubbles hidden.
    s.selectedType = buildingType;
    s.snapshot = {actor->GetBuildingStatus(), actor->GetBuildType(), actor->GetBuildPosId(),
                  actor->GetBuildLevel()};
    // With the finish mark over the building, the touch asks for the free finish and no menu
    // opens. The selection and snapshot are already stored by then.
    if (actor->GetTopFloatState(enMainCityTopFloatFinish)) {
        BuildingFunc_SendFreeFinish(actor->GetUniID());
        return;
    }
    qorex::CQXUtils::StopAllSound();
    CommUIFunc_PlayEffAudioByBuildingType(buildingType);
    // A Dock that has been built leads straight to the shop. At level 0 it goes on to the menu,
    // where it can be given the Build button.
    if (buildingType == MainCity_Type_Dock && actor->GetBuildLevel() > 0) {
        byname::Shop_Open();
        return;
    }

    engine::Widget* panel = level->GetMapActorPanel();
    if (!panel) {
        level->InitMapActorPanel(kBuildingFuncMenuLayout);
        panel = level->GetMapActorPanel();
        // The layout's looping timeline is started only for a newly made panel; a reused one goes
        // on as it was.
        if (panel && panel->getLayoutTimeline())
            panel->getLayoutTimeline()->gotoFrameAndPlay(0, true);
    }
    if (!panel) return;
    // The inverse of the map's zoom cancels it out, so the menu keeps its size on the screen: at a
    // level scale of 0.5 the panel is scaled by 2.
    panel->setScale(1.0f / qorex::CQXUtils::GetCurrentLevelScale());
    panel->setVisible(true);
    // The tag has to be set before the refresh below, because the button forms and the camera fit
    // find the panel through it and return at once without it.
    panel->setTag(kBuildingMenuPanelMark);
    if (engine::Node* background = UI_GetNode(panel, kBuildingMenuBackground))
        background->setUserInt(buildingType);
    const engine::Vec2 at = actor->GetPosition();

    // Comes before the placing because it also stores the offsets used there. Passing true clears
    // pointers left from an earlier opening before the present focus request adds its own.
    BuildingFuncMenu_RefreshCurrSelBuildingFuncMenu(true);
    BuildFuncMenu_RunMenuAction(UI_GetNode(panel, kBuildingMenuPanel));
    if (Util_IsGooglePlay_PlanB()) {
        const qorex::CMapPosInfo* sign =
            qorex::CMapManager::GetInstance()->GetBuildLvInfoByPosId(actor->GetBuildPosId());
        // This variant places the menu at the building's level sign, or at the building itself
        // when the position has no sign entry, and ignores the table's offsets.
        panel->setPosition(sign ? sign->GetPosition() : at);
    } else {
        panel->setPosition({at.x + s.offsetX, at.y + s.offsetY});
    }
    // Runs after the panel has its final position, since it measures where the menu lies on the
    // screen.
    BuildFuncMenu_AjustCamera();
    if (engine::Node* bubbles = actor->GetTopFloatLayerNode()) bubbles->setVisible(false);
    // A focus request serves one opening: the refresh above has used it, and clearing it keeps the
    // next menu unmarked. The early returns further up leave it waiting.
    s.focusRequest = kBuildingMenuFocusNone;
}

// May be called with no menu open: the scene and the building are each tested, and the tutorial
// event is reported in any case.
void StartCloseMainCityBuildPanel() {
    if (qorex::CGameMapLevel* level = scene()) level->CloseMapActorPanel();
    if (CMainCityBuilding* actor = selectedActor()) {
        if (engine::Node* bubbles = actor->GetTopFloatLayerNode()) bubbles->setVisible(true);
    }
    neighbour::Cinematic_Guide_FinishWaitingEvent(Cinematic_WaitingEvent_CityBuildingMenuClose);
}

void BuildingFuncMenu_RefreshCurrSelBuildingFuncMenu(std::optional<bool> removeFocus) {
    CMainCityBuilding* actor = selectedActor();
    if (!actor) return;
    BuildingFuncMenuState& s = st();
    // Stored in the shared state because the button forms, called further down, read it from there
    // and take no such argument.
    s.removeFocus = removeFocus.value_or(false);
    const MenuRow* row = rowOf(s.selectedType);
    if (!row) return;
    const int64_t now = GetCurrServerTime();
    s.offsetX = row->offsetX;
    s.offsetY = row->offsetY;
    // Tested before level and form, so a building that can be built gets the single Build button
    // whatever its row says.
    if (actor->GetBuildShowState() == enMainCityBuildingCanBuild) {
        BuildingFuncMenu_OpenFor1Button(buildButton());
        return;
    }
    const qorex::CQXBaseData* first = GetAccountData()->GetBuildingProgInfoByIndex(0);
    const qorex::QXProperty* bag = first ? first->GetSubParam() : nullptr;
    // Only the account's first build record is compared. The building counts as under construction
    // when the record's ProgID equals its unique ID.
    const bool runs = bag && bag->GetInt64("ProgID") == actor->GetUniID();
    // Free means that less time is left than the user's free time. With ProgEnd 1000, now 800 and
    // a free time of 300, 200 is left and the finish is free; at 700 exactly 300 is left and it is
    // not. Testing `runs` first also keeps a null bag from being read.
    const bool free =
        runs && game::util::SaturatingSub(bag->GetInt64("ProgEnd"), now) < GetUserFreeTime();

    // From level 21 on no upgrade is offered. An upgrade-only row then passes an empty entry,
    // which leaves just the information panel, while other rows keep their function button alone.
    if (actor->GetBuildLevel() >= kMaxMenuLevel) {
        if (row->form == 1) {
            BuildingFuncMenu_OpenFor1Button({});
        } else {
            BuildingFuncMenu_OpenFor1Button(functionButton(*row, true));
        }
        return;
    }
    if (row->form == 0) {
        BuildingFuncMenu_OpenFor1Button(functionButton(*row, true));
        return;
    }
    // The free finish is tested first because a free build is also a running one; the other way
    // round the speed-up button would always win.
    const BuildingMenuButton first_ = free   ? freeFinishButton()
                                      : runs ? speedUpButton()
                                             : upgradeButton();
    if (row->form == 1) {
        BuildingFuncMenu_OpenFor1Button(first_);
    } else {
        BuildingFuncMenu_OpenFor2Button(first_, functionButton(*row, false));
    }
}

void BuildingFuncMenu_OpenFor1Button(const BuildingMenuButton& entry) {
    engine::Widget* panel = menuPanel();
    if (!selectedActor() || !panel) return;
    engine::Node* menu = UI_GetNode(panel, kBuildingMenuPanel);
    if (menu) menu->setPosition({0, 0});
    // All ring parts are hidden first and shown again only for an entry with an icon, so an empty
    // entry also clears the buttons of an earlier choice.
    for (int tag : {kBuildingMenuCircle, kBuildingMenuSingleButton, kBuildingMenuPairFirst,
                    kBuildingMenuPairSecond})
        if (engine::Node* n = UI_GetNode(panel, tag)) n->setVisible(false);
    // Old pointers go before a new one is added; in the reverse order the fresh pointer would be
    // removed at once.
    if (st().removeFocus) removePointers(panel);
    if (!entry.icon.empty()) {
        if (engine::Node* circle = UI_GetNode(panel, kBuildingMenuCircle)) circle->setVisible(true);
        engine::Button* single = UI_GetButton(panel, kBuildingMenuSingleButton);
        setButton(single, entry);
        // With a single button any request marks it, whether it named the upgrade or the function.
        if (st().focusRequest != kBuildingMenuFocusNone) pointAt(single);
    }
    fillInfoPanel(panel);
}

void BuildingFuncMenu_OpenFor2Button(const BuildingMenuButton& first,
                                     const BuildingMenuButton& second) {
    engine::Widget* panel = menuPanel();
    if (!selectedActor() || !panel) return;
    if (st().removeFocus) removePointers(panel);
    if (engine::Node* menu = UI_GetNode(panel, kBuildingMenuPanel)) menu->setPosition({0, 0});
    if (engine::Node* single = UI_GetNode(panel, kBuildingMenuSingleButton))
        single->setVisible(false);
    engine::Button* a = UI_GetButton(panel, kBuildingMenuPairFirst);
    engine::Button* b = UI_GetButton(panel, kBuildingMenuPairSecond);
    setButton(a, first);
    setButton(b, second);
    // With two buttons the request decides: 1 marks the first, which holds upgrade, speed-up or
    // free finish, and 2 marks the function button.
    if (st().focusRequest == kBuildingMenuFocusUpgrade) pointAt(a);
    if (st().focusRequest == kBuildingMenuFocusFunction) pointAt(b);
    fillInfoPanel(panel);
}

void BuildFuncMenu_RefreshInfoState(engine::Node* menu) {
    CMainCityBuilding* actor = selectedActor();
    if (!menu || !actor) return;
    // Level 0 has its text read from the level 1 row, so a building not yet built still shows a
    // description.
    const int level = std::max(1, actor->GetBuildLevel());
    const qorex::CDataRow* row = qorex::CDataManager::GetInstance()->GetGameData(
        DataFileCityBuildingData, st().selectedType, level);
    if (!row) return;
    engine::Text* detail = UI_GetText(menu, kBuildingMenuDetail);
    engine::Button* button = UI_GetButton(menu, kBuildingMenuProgressButton);
    engine::Text* label = UI_GetText(menu, kBuildingMenuProgressLabel);
    if (detail) {
        detail->setString(GetGameTextChar(row->GetChar("Detail")));
        detail->setVisible(true);
    }
    // The panel is reused, so progress parts from an earlier building are hidden before it is
    // known whether this one has work.
    if (button) button->setVisible(false);
    if (label) label->setVisible(false);

    const std::optional<RunningWork> work = runningWorkOf(*actor);
    if (!work) return;
    if (button) {
        // Kind and id travel on the button itself. The handler reads them from its sender and
        // captures nothing, so it opens the page for whatever work was stored last.
        button->setUserInt(work->kind);
        button->setUserInt64(work->id);
        if (!work->image.empty()) {
            const engine::Size size = button->getContentSize();
            button->loadTextureNormal(work->image, engine::TextureResType::Plist);
            button->setContentSize(size);
        }
        button->addTouchEventListener([](engine::Widget* sender, engine::TouchEventType type) {
            if (!ended(type)) return;
            neighbour::SpeedUp_OpenSpeedUpPage(sender->getUserInt(), sender->getUserInt64());
            StartCloseMainCityBuildPanel();
        });
        button->setVisible(true);
    }
    // Description and progress exclude each other: the text set above gives way once work is
    // found.
    if (detail) detail->setVisible(false);
    // The ticking callback reads the key from the shared state, so a later refresh can change the
    // text without a new callback.
    st().progressLabelKey = work->label;
    if (!label) return;
    label->setVisible(true);
    label->setString(GetGameTextChar(work->label));
    // Ends the cycle of an earlier refresh. Otherwise each refresh would add one more cycle and
    // the dots would run faster and faster.
    label->stopAllActions();
    // The raw pointer is usable in the callback because the action runs on this same label.
    engine::Text* target = label;
    auto cycle = engine::RepeatForever::create(engine::Sequence::create(
        {engine::DelayTime::create(kDotSeconds),
         engine::CallFunc::create([target] { tickProgressLabel(target); })}));
    cycle->setTag(kInfoLabelActionTag);
    label->runAction(cycle);
}

void BuildFuncMenu_RunMenuAction(engine::Node* menu) {
    if (!menu) return;
    engine::Node* centre = UI_GetNode(menu, kBuildingMenuCentreMark);
    // All parts start from the centre mark and fly outwards; without that mark they start from the
    // origin.
    const engine::Vec2 from = centre ? centre->getPosition() : engine::Vec2{0, 0};
    struct Part {
        int tag, mark;
    };
    // Pairs each moving part with an invisible-to-the-code partner node whose position is its
    // target, so the end positions come from the layout and not from numbers here.
    const Part parts[] = {{kBuildingMenuInfoPanel, kBuildingMenuInfoMark},
                          {kBuildingMenuSingleButton, kBuildingMenuSingleMark},
                          {kBuildingMenuPairFirst, kBuildingMenuFirstMark},
                          {kBuildingMenuPairSecond, kBuildingMenuSecondMark}};
    // The circle stays transparent until the parts have arrived, then fades in from the callback
    // below.
    if (engine::Node* circle = UI_GetNode(menu, kBuildingMenuCircle)) circle->setOpacity(0);
    for (const Part& p : parts) {
        engine::Node* node = UI_GetNode(menu, p.tag);
        if (!node) continue;
        // A menu opened again during its animation would otherwise have two sets of moves pulling
        // at the same part.
        node->stopAllActions();
        node->setPosition(from);
        node->setScale(0);
        node->setOpacity(0);
        engine::Node* mark = UI_GetNode(menu, p.mark);
        // A part without a mark grows and fades in at the starting point.
        const engine::Vec2 to = mark ? mark->getPosition() : from;
        std::vector<engine::ActionPtr> steps{engine::Spawn::create(
            {engine::MoveTo::create(kOpenSeconds, to), engine::ScaleTo::create(kOpenSeconds, 1.0f),
             engine::FadeIn::create(kOpenSeconds)})};
        // Only the information panel carries the follow-up, so the circle's fade, the tutorial
        // event and the building guide run once per opening, after the 0.2 seconds of movement.
        if (p.tag == kBuildingMenuInfoPanel) {
            steps.push_back(engine::CallFunc::create([menu] {
                if (engine::Node* circle = UI_GetNode(menu, kBuildingMenuCircle)) {
                    circle->stopAllActions();
                    circle->runAction(engine::FadeIn::create(kCircleFadeSeconds));
                }
                neighbour::Cinematic_Guide_FinishWaitingEvent(
                    Cinematic_WaitingEvent_CityBuildingMenuOpen);
                neighbour::Gamelogic_UpdateAndRunBuildingGuide(selectedActor());
            }));
        }
        node->runAction(engine::Sequence::create(steps));
    }
}

void BuildFuncMenu_AjustCamera() {
    engine::Widget* panel = menuPanel();
    engine::Node* menu = panel ? UI_GetNode(panel, kBuildingMenuPanel) : nullptr;
    if (!selectedActor() || !menu) return;
    const engine::Vec2 anchor = menu->getAnchorPoint();
    const engine::Vec2 corner =
        qorex::CQXUtils::GetScreenPosition(menu->convertToWorldSpace(anchor));
    const engine::Size size = menu->getContentSize();
    const float left = corner.x, bottom = corner.y;
    const float right = left + size.width * menu->getScaleX();
    const float top = bottom + size.height * menu->getScaleY();
    const float width = qorex::CQXUtils::GetScreenWidth();
    const float height = qorex::CQXUtils::GetScreenHeight();
    // Gives the shift that brings the menu back inside the screen. A left edge at -30 gives 30; a
    // right edge at 1300 on a width of 1280 gives -20; a menu inside gives 0. If both sides stick
    // out, the left edge decides, and likewise the bottom edge for the height.
    const float dx = left < 0 ? -left : right > width ? width - right : 0;
    const float dy = bottom < 0 ? -bottom : top > height ? height - top : 0;
    // The camera moves for as long as the parts fly out, so both end together.
    if (dx != 0 || dy != 0) qorex::CQXUtils::MoveCameraByOffset(dx, dy, kOpenSeconds, false, "");
}

void BuildFuncMenu_SetMenuFuncVisible(std::optional<bool> show) {
    engine::Widget* panel = menuPanel();
    if (!selectedActor() || !panel) return;
    // A call without a value shows the menu. Only visibility changes: the building's bubbles stay
    // as they are and no tutorial event is reported.
    panel->setVisible(show.value_or(true));
}

void BuildFuncMenu_EventFreeFinish(engine::Widget*, engine::TouchEventType type) {
    if (!ended(type)) return;
    CMainCityBuilding* actor = selectedActor();
    if (!actor) return;
    BuildingFunc_SendFreeFinish(actor->GetUniID());
    // The mark is cleared without waiting for an answer, and before the display refresh that
    // follows it. While it is set, a touch on the building sends the request again instead of
    // opening the menu.
    actor->SetTopFloatState(enMainCityTopFloatFinish, false);
    CommUIFunc_RefreshMainCityBuildingTopFloatDisplay(actor);
    StartCloseMainCityBuildPanel();
}

// Needs no selected building to open the page, which lets menus of other features use it as their
// handler.
void BuildFuncMenu_EventOpenTowerPage(engine::Widget*, engine::TouchEventType type) {
    if (!ended(type)) return;
    byname::Tower_Enemy_OpenTowerPage();
    StartCloseMainCityBuildPanel();
}
