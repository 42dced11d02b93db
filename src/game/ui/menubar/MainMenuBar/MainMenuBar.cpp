// The module `ui/MainMenuBar`: the bar's construction and per-state set-up, its buttons and the
// world-map controls. Rows, refreshers and slides, the chat strip and the recommended task are
// in the files of ui/menubar/MainMenuBar/, driven from here.
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/Util/GameConstant.h"

#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/Particles.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "engine/Timeline.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/Cinematic/Cinematic_main.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/Gamelogic/Gamelogic.h"
#include "game/Rezerur/Rezerur_Msg.h"
#include "game/Rezerur/Rezerur_SkillEffect.h"
#include "game/Rezerur/Rezerur_UI.h"
#include "game/SceneMap/maincity/maincity.h"
#include "game/SceneMap/worldmap/worldmap.h"
#include "game/SceneMap/worldmap_view/worldmap_view.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/MessageBox/MessageBoxItem.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/ServerTime.h"
#include "game/Util/Util.h"
#include "game/event/event/event.h"
#include "game/event/prize.h"
#include "game/gamestate/loadstate/loadstate.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/shopbag/shopbag/shopbag.h"
#include "game/ui/city/BuildingFuncMenu/BuildingFuncMenu.h"
#include "game/ui/items/Material_List.h"
#include "game/ui/items/Vip.h"
#include "game/ui/loading/Loading/Loading.h"
#include "game/ui/mail/Mail_Main_List.h"
#include "game/ui/marches/TroopProgList_Info/TroopProgList_Info.h"
#include "game/ui/menubar/MainMenuBar/DiamondShop.h"
#include "game/ui/menubar/MainMenuBar/MenuBarState.h"
#include "game/ui/options/OptionPage/OptionPage.h"
#include "game/ui/tasks/Task_List.h"
#include "game/ui/tower/Tower_Enemy/TowerPages.h"
#include "game/ui/worldmap/MapSearchPage.h"
#include "game/union/union/union.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/CGameMapLevel.h"
#include "qorex/CMapManager.h"
#include "qorex/CParticleManager.h"
#include "qorex/CTimedWidgets.h"
#include "script/Module.h"
#include "script/ModuleState.h"

// Puts the menu bar on screen and dresses it for the city or the world map each time a game state
// opens it. MainMenuBar_OpenMainMenuBarForState drives the rest: on the first open it creates the
// page, binds the touches and records the layout, and on later opens it finds the same page again
// and only switches effects and visibility before running the refreshers. What must outlast one
// call (layout and bag positions, the red-point schedule, cached rows) sits in the State reached
// through menuBarState(). The module's load at the end has to run first, since it renews that
// state and defines the names under which other modules call in.
int g_MainMenuBar_HomePosX = 0;
// The two coordinates are one position: MainMenuBar_SetHomePos writes them together and the
// module's load sets both back to 0. They lie outside State, so a reset of the state does not
// touch them.
int g_MainMenuBar_HomePosY = 0;

using mainmenubar::bar;
using mainmenubar::find;
using mainmenubar::menuBarState;
using mainmenubar::onChatTouch;
using mainmenubar::onClick;
using mainmenubar::onTaskClaim;
using mainmenubar::onTaskTouch;
using mainmenubar::sceneKind;
using mainmenubar::screenSize;
using mainmenubar::setUpChatStrip;
using mainmenubar::State;

namespace {

// Allocated once and never deleted, so no destructor runs at program exit. State's destructor
// calls RemoveSchedule, which at that point could reach a scheduler already torn down.
script::ModuleState<State>& menuBarModuleState() {
    static auto* s = new script::ModuleState<State>();
    return *s;
}

// Tags used only inside the bar.
enum : int {
    kFood = 1838,
    kWood = 1839,
    kIron = 1840,
    kCoin = 1841,
    kShield = 453,
    kHead = 68,
    kDiamondButton = 133,
    kGiftPanel = 29900,
    kDiamondImage = 38,
    kVip = 134,
    kExtendPanel = 71,
    kExtendControl = 9000,
    kBackdrop = 28,
    kWorldLabel = 78,
    kHomeLabel = 197,
    kAllianceLabel = 83,
    kClaimButton = 193,
    kTaskListButton = 13,
    kAwardCentre = 1949,
    kMailPanel = 233,
    kMailButton = 14,
    kBagButton = 12,
    kRedWarning = 20000,
    kBlueWarning = 30000,
    kRedWarningImage = 276,
    kBlueWarningImage = 430,
    kHelpAll = 415,
    kHelpAllBack = 416,
    kHelpAllCount = 417,
    kMarchList = 266,
    kEvents = 566,
    kRezerur = 945,
    kRezerurCountDown = 235,
    kRezerurText = 236,
    kHeroPreview = 164,
    kLocationButton = 111,
    kSearchButton = 109,
    kGodPenalty = 332,
    // Effects hung on the bar.
    kLightEffect = 333,
    kScreenBloodEffect = 198402,
    // The effect tags also serve as the "already made" mark: menuBarEffect and stopEffect find an
    // effect by its tag, so a tag must stay different from those of its siblings under the same
    // parent.
    kGiftEffect = 521463,
    kDiamondEffect = 521863,
};

// The pause between two runs of MainMenuBar_CheckRedPoint. buildMenuBarOnce makes the first check
// itself, so a new bar does not wait out these seconds.
constexpr double kRedPointSeconds = 5;
// The city's load from the other map (neither the login's nor the guide's).
constexpr int kFromOtherMap = 0;
// The tutorial's waiting event of a tap on the world or home button.
constexpr int Cinematic_WaitingEvent_WorldHomeBtnClickSucc = 13;

// Camera zooms of the cloud transitions.
constexpr double kToWorldStartScale = 0.60, kToWorldEndScale = 0.45;
// Start and end scale handed to Loading_MistClose. Going home the scale rises from 0.89 to 1.22,
// while leaving for the world it falls from 0.60 to 0.45.
constexpr double kToCityStartScale = 0.89, kToCityEndScale = 1.22;

}  // namespace

namespace mainmenubar {

// A state that goes away takes its repeating check with it; otherwise the check would run on
// beside the one the next bar starts.
State::~State() {
    RemoveSchedule(redPointSchedule);
}

State& menuBarState() {
    return *menuBarModuleState();
}

// Looked up by name at each call instead of being stored, so no pointer can outlive the page.
// nullptr means the bar is not built, and MainMenuBar_OpenMainMenuBarForState takes that as the
// order to create it.
engine::Widget* bar() {
    return UI_GetPageLayerByName(kMainMenuBarPage);
}

// Walks the tags one level at a time, so a path of {a, b} means child b of child a of the page,
// and remembers the result in `kept`. The remembered node is returned without looking at `path`,
// so one KeptWidget must be used with one path only. A tag that is not found gives nullptr and
// leaves `kept` as it was.
engine::Node* findKeptNode(KeptWidget& kept, const engine::Node* page,
                           std::initializer_list<int> path) {
    if (!page) return nullptr;
    // The reference is weak, so keeping a node here does not prolong its life; once the node is
    // destroyed, lock() gives null and the path is walked again.
    if (std::shared_ptr<engine::Node> known = kept.node.lock()) {
        // Being alive is not enough: a node may still be held elsewhere after it left the page, or
        // belong to a page closed earlier. Climbing the parents until `page` is met proves that it
        // is still part of this one.
        for (const engine::Node* up = known.get(); up; up = up->getParent())
            if (up == page) return known.get();
    }
    const engine::Node* at = page;
    for (int tag : path) {
        at = UI_GetNode(at, tag);
        if (!at) return nullptr;
    }
    // The walk uses const pointers because `page` is const, but callers want a node they can
    // change. shared_from_this also requires that the node is already owned by a shared_ptr.
    auto* found = const_cast<engine::Node*>(at);
    kept.node = found->shared_from_this();
    return found;
}

// A null node, or one that is no widget, is passed over silently, so the binding code can hand in
// the result of a lookup unchecked. Touch is switched on here as well, because a widget without it
// would not receive the click.
void onClick(engine::Node* widget, std::function<void(engine::Widget*)> fn) {
    auto* w = dynamic_cast<engine::Widget*>(widget);
    if (!w) return;
    w->setTouchEnabled(true);
    w->addClickEventListener(std::move(fn));
}

engine::Size screenSize() {
    return engine::Director::instance().getVisibleSize();
}

// Gives the place a panel had when the bar was built, not where a movement may have put it since.
// Only the five panels listed in buildMenuBarOnce are recorded; another panel gives its current
// position, and null gives (0, 0).
engine::Vec2 layoutPosition(const engine::Node* panel) {
    if (!panel) return {};
    const auto it = menuBarState().layoutPos.find(panel->getTag());
    return it == menuBarState().layoutPos.end() ? panel->getPosition() : it->second;
}

// The result is empty while no map level exists. Comparing it directly with a level type then
// counts as "different", which MainMenu_RefreshRezerurWarButton relies on to stay hidden.
std::optional<int> sceneKind() {
    const qorex::CGameMapLevel* level = qorex::CGameLogic::GetInstance()->GetCurGameMapLevel();
    if (!level) return std::nullopt;
    return level->GetMapLevelType();
}

}  // namespace mainmenubar

namespace {

// An effect under `parent`, made when it is missing; nullptr when the file gives none.
engine::ParticleSystem* menuBarEffect(engine::Node* parent, int tag, const char* file, int z,
                                      engine::Vec2 at, bool loop = true) {
    if (!parent) return nullptr;
    // An existing effect is returned as it stands: `file`, `z`, `at` and `loop` count only when it
    // is made. A caller that needs a new position has to set it afterwards.
    if (auto* existing = dynamic_cast<engine::ParticleSystem*>(parent->getChildByTag(tag))) {
        return existing;
    }
    std::shared_ptr<engine::ParticleSystem> made =
        qorex::CParticleManager::GetInstance()->CreateParticleEffect(file, loop);
    if (!made) return nullptr;
    made->setPosition(at);
    parent->addChild(made, z, tag);
    // The effect was handed to the parent as a shared pointer, so the raw pointer stays usable
    // after `made` goes out of scope, for as long as the effect remains a child.
    return made.get();
}

// The stopped effect is not removed from its parent here, so the next menuBarEffect call can find
// it by tag, and resetSystem starts it again without loading the file a second time.
void stopEffect(engine::Node* parent, int tag) {
    if (!parent) return;
    if (auto* e = dynamic_cast<engine::ParticleSystem*>(parent->getChildByTag(tag))) {
        e->stopSystem();
    }
}

// The head button shows the player's uploaded picture once the cache holds it, else the icon.
void setHeadImage(engine::Node* top) {
    auto* head = find<engine::Button>(top, kHead);
    if (!head) return;
    const qorex::CAccountData* account = GetAccountData();
    const int64_t me = account ? account->GetPlayerUserID() : 0;
    // All three must hold: an account, a picture set in it, and the picture's texture ready in the
    // cache. The account test comes first because `me` is merely 0 without one, and because it
    // guards the call on the pointer.
    const bool picture = account && !account->GetStringParam("Avatar").empty() &&
                         Chat_Helper_GetIconTextureReady(me);
    if (picture) {
        const std::string file = Chat_Helper_GetIconTexture(me);
        // The uploaded picture is a file of its own, hence Local, while the icon below is a frame
        // of a sprite sheet, hence Plist. Both button states are changed together, or a press
        // would flash the other image.
        head->loadTextureNormal(file, engine::TextureResType::Local);
        head->loadTexturePressed(file, engine::TextureResType::Local);
    } else {
        const std::string icon = Util_GetMyIconImageFile();
        head->loadTextureNormal(icon, engine::TextureResType::Plist);
        head->loadTexturePressed(icon, engine::TextureResType::Plist);
    }
}

void onShield() {
    // With a shield already running, the player is first asked whether to replace it; without one,
    // the item's own box opens. Both ways end in MainMenuBar_OpenShieldConfirm, so the item is
    // used in one place only.
    if (CommUIFunc_IsCityStatusOpened(CITY_STATUS_SHIELD)) {
        MessageBox_CreateTwo(
            GetGameTextChar("LC_POPBOX_Buff_Replace_Detail1"), GetGameTextChar("LC_COMMON_Warning"),
            GetGameTextChar("LC_COMMON_Cancel"), {}, {}, GetGameTextChar("LC_COMMON_Ok"),
            [](const MessageBoxParam&) { MainMenuBar_OpenShieldConfirm(); }, {});
        return;
    }
    MessageBoxItem_Create(kMainMenuBarShieldItemId,
                          [](const MessageBoxParam&) { MainMenuBar_OpenShieldConfirm(); });
}

void onAlliance() {
    // No page is opened here. The waiting display starts before the request goes out, and the
    // alliance id decides the request: above 0 it asks for the members, otherwise for the list of
    // alliances to join.
    WaitingConnnect_Start();
    if (Union_GetMyAllianceID() > 0) {
        Union_MemberReq();
    } else {
        Packet_Cmd(ALLIANCE_LIST_REQ);
    }
}

void onHelpAll(engine::Widget* sender) {
    maincity_ALLIANCE_OFFER_HELPALL_REQ();
    // The button goes at once, without waiting for the server. The others' help entries are then
    // cleared locally, so that a following MainMenu_RefreshAllianceHelpButton does not count them
    // again and bring the button back.
    UI_SetVisible(sender, false);
    if (qorex::CAccountData* account = GetAccountData()) account->ClearAllianceHelpInfoExceptSelf();
}

void onWorld() {
    Gamelogic_MainCityNoTouchTime(0);
    StartCloseMainCityBuildPanel();
    Cinematic_Guide_FinishWaitingEvent(Cinematic_WaitingEvent_WorldHomeBtnClickSucc);
    // The scene change is handed over as a callback, so that the loading step decides when the
    // world map's load starts and the clouds can cover the switch.
    Loading_MistClose([] { gamestate_Start_load_WorldMap(); }, kToWorldStartScale,
                      kToWorldEndScale);
}

void onHome() {
    worldmap_CloseCurActivePanel();
    // Before leaving the world map, the camera's focus is stored as the tile for the next entry,
    // so the player can return to the same spot. Without a level or a focus nothing is stored.
    if (qorex::CGameMapLevel* level = qorex::CGameLogic::GetInstance()->GetCurGameMapLevel()) {
        if (const auto& centre = level->GetCameraFocus()) {
            // The focus may be given in tiles or in map units, and only the latter needs
            // converting. The casts below cut off fractions: a tile position of (312.7, 88.2) is
            // stored as (312, 88).
            const engine::Vec2 tile = centre->isTilePos
                                          ? centre->position
                                          : level->GetTilePosFromMapPos(centre->position);
            qorex::CGameLogic::GetInstance()->SetEnterWildMapFocusTilePos(static_cast<int>(tile.x),
                                                                          static_cast<int>(tile.y));
        }
    }
    Cinematic_Guide_FinishWaitingEvent(Cinematic_WaitingEvent_WorldHomeBtnClickSucc);
    Loading_MistClose([] { gamestate_Start_load_MainCity(kFromOtherMap); }, kToCityStartScale,
                      kToCityEndScale);
}

// Every binding made once, when the bar is built.
void bindMenuBarOnce(engine::Widget* page) {
    qorex::CMapManager::GetInstance()->InitClickEffect(page);
    engine::Node* top = UI_GetNode(page, EUIMainMenuBar_TopPanel);
    const std::pair<int, int> resources[] = {
        {kFood, RES_FOOD}, {kWood, RES_WOOD}, {kIron, RES_IRON}, {kCoin, RES_COIN}};
    for (const auto& [tag, res] : resources) {
        // The lambda gets its own copy of the resource type, because the loop variable is gone by
        // the time the button is clicked.
        onClick(UI_GetNode(top, tag),
                [res = res](engine::Widget*) { Material_List_OpenPage(res); });
    }
    onClick(UI_GetNode(top, kShield), [](engine::Widget*) { onShield(); });
    engine::Node* extend = UI_GetNode(top, kExtendControl);
    UI_OnRelease(extend, EventProgListButtonClick);
    onClick(UI_GetNode(top, kHead), [](engine::Widget*) { byname::OptionPage_OpenPage(); });
    // The diamond button and the gift panel share one handler, bound by name. It receives the
    // touch type and sorts out the clicks itself, so it is not wrapped in onClick like its
    // neighbours.
    UI_OnTouchByName(UI_GetNode(top, kDiamondButton), "MaiMenuBar_ClickDiamondShop");
    UI_OnTouchByName(UI_GetNode(top, kGiftPanel), "MaiMenuBar_ClickDiamondShop");
    onClick(UI_GetNode(top, kVip), [](engine::Widget*) { byname::Vip_OpenPage(); });

    engine::Node* bottom = UI_GetNode(page, EUIMainMenuBar_BottomPanel);
    onClick(UI_GetNode(bottom, EUIMainMenuBar_WorldButton), [](engine::Widget*) { onWorld(); });
    onClick(UI_GetNode(bottom, EUIMainMenuBar_HomeButton), [](engine::Widget*) { onHome(); });

    if (engine::Node* left = UI_GetNode(page, EUIMainMenuBar_LeftPanel)) {
        onClick(UI_GetNode(left, kAwardCentre), [](engine::Widget*) { byname::Prize_Open(); });
    }
    if (engine::Node* right = UI_GetNode(page, EUIMainMenuBar_RightPanel)) {
        onClick(UI_GetNode(right, kMailButton),
                [](engine::Widget*) { byname::Mail_Main_List_OpenMailPage(); });
        onClick(UI_GetNode(right, kBagButton), [](engine::Widget*) { byname::ShopBag_Open(); });
        for (int warning : {kRedWarning, kBlueWarning}) {
            onClick(UI_GetNode(right, warning), [](engine::Widget*) {
                byname::Tower_Enemy_OpenTowerPage();
                StartCloseMainCityBuildPanel();
            });
        }
        onClick(UI_GetNode(right, kHelpAll), onHelpAll);
        onClick(UI_GetNode(right, kMarchList),
                [](engine::Widget*) { byname::TroopProgList_OpenInfoPage(); });
        onClick(UI_GetNode(right, kEvents), [](engine::Widget*) { byname::Event_Open(); });
        onClick(UI_GetNode(right, kRezerur),
                [](engine::Widget*) { byname::Rezerur_UI_OpenCountDownPage(); });
    }
    onClick(UI_GetNode(bottom, EUIMainMenuBar_AllianceButton),
            [](engine::Widget*) { onAlliance(); });

    engine::Node* task = UI_GetNode(page, EUIMainMenuBar_TaskPanel);
    UI_OnRelease(UI_GetNode(task, EUIMainMenuBar_TaskButton),
                 [](engine::Widget*) { onTaskTouch(); });
    UI_OnRelease(UI_GetNode(task, kClaimButton), [](engine::Widget*) { onTaskClaim(); });
    UI_OnRelease(UI_GetNode(task, kTaskListButton), [](engine::Widget* sender) {
        // The task list's function is shaped like a touch handler and expects a touch type. A
        // release has already been established here, so Ended is passed by hand.
        byname::Task_List_EventOpenTask(sender, static_cast<int>(engine::TouchEventType::Ended));
    });
    engine::Node* chat = UI_GetNode(page, EUIMainMenuBar_ChatStrip);
    UI_OnRelease(UI_GetNode(chat, EUIMainMenuBar_ChatTouch), onChatTouch);
    UI_OnRelease(UI_GetNode(page, kGodPenalty),
                 [](engine::Widget*) { byname::Rezerur_SkillOpenGodPenaltyInfoPage(); });
}

// What is built once with the bar besides the bindings.
void buildMenuBarOnce(engine::Widget* page) {
    // These positions are what layoutPosition later answers with, so they must be read while the
    // panels still stand where the page file put them; recorded after a slide, the slid place
    // would become the resting place.
    for (int tag : {EUIMainMenuBar_TopPanel, EUIMainMenuBar_RightPanel, EUIMainMenuBar_LeftPanel,
                    EUIMainMenuBar_BottomPanel, EUIMainMenuBar_ChatStrip}) {
        if (const engine::Node* panel = UI_GetNode(page, tag)) {
            menuBarState().layoutPos[tag] = panel->getPosition();
        }
    }
    setHeadImage(UI_GetNode(page, EUIMainMenuBar_TopPanel));
    if (const engine::Node* right = UI_GetNode(page, EUIMainMenuBar_RightPanel)) {
        if (const engine::Node* bag = UI_GetNode(right, EUIMainMenuBar_BagPanel)) {
            // The first position wins, whether it comes from here or from
            // MainMenuBar_RecordBagPos, and it survives a rebuilding of the bar. It is a world
            // position, so it can be used outside the bar's own nodes.
            if (!menuBarState().bagPos) menuBarState().bagPos = bag->getWorldPosition();
        }
        if (engine::Timeline* timeline = page->getLayoutTimeline())
            timeline->gotoFrameAndPlay(0, true);
        for (int tag : {kRedWarning, kBlueWarning, kRedWarningImage, kBlueWarningImage}) {
            UI_SetVisible(UI_GetNode(right, tag), false);
        }
    }
    // One red-point check per login: a schedule left from before is replaced, not doubled.
    MainMenuBar_CheckRedPoint();
    RemoveSchedule(menuBarState().redPointSchedule);
    menuBarState().redPointSchedule =
        AddSchedule([](double) { MainMenuBar_CheckRedPoint(); }, kRedPointSeconds);
    setUpChatStrip(page);
}

// The state's effects and the diamond button's touch.
void configureEffects(engine::Widget* page, bool city) {
    engine::Node* top = UI_GetNode(page, EUIMainMenuBar_TopPanel);
    const engine::Size screen = screenSize();
    if (city) {
        stopEffect(page, kLightEffect);
        if (const engine::Node* gift = UI_GetNode(top, kGiftPanel)) {
            // The effect may be new or may have been stopped by an earlier stay on the world map;
            // resetSystem starts it in either case.
            if (auto* e = menuBarEffect(top, kGiftEffect, "UI_gift.bin", 0, gift->getPosition()))
                e->resetSystem();
        }
        if (const engine::Node* diamond = UI_GetNode(top, kDiamondImage)) {
            if (auto* e = menuBarEffect(top, kDiamondEffect, "UI_diamond.bin", 0,
                                        diamond->getPosition())) {
                e->resetSystem();
            }
        }
    } else {
        if (auto* e = menuBarEffect(page, kLightEffect, "scene_light_1.bin", -1,
                                    {screen.width, screen.height})) {
            // An effect found from an earlier open keeps its old position, so the corner is set
            // again in case the visible size has changed since.
            e->setPosition({screen.width, screen.height});
            e->resetSystem();
        }
        // Prepared once and stopped straight away, so that it exists without playing. On later
        // opens the block is skipped, which leaves an effect that is running at that moment alone.
        if (!page->getChildByTag(kScreenBloodEffect)) {
            if (auto* e = menuBarEffect(page, kScreenBloodEffect, "UI_screen_blood.bin", -1,
                                        {screen.width / 2, screen.height / 2}, false)) {
                e->stopSystem();
            }
        }
        stopEffect(top, kGiftEffect);
        stopEffect(top, kDiamondEffect);
    }
    // The diamond button accepts touches in the city only; this is set at every open because the
    // same page serves both states.
    if (auto* diamond = find<engine::Widget>(top, kDiamondButton)) diamond->setTouchEnabled(city);
}

// What each state shows.
void configureVisibility(engine::Widget* page, bool city) {
    UI_SetVisible(UI_GetNode(page, kBackdrop), !city);
    engine::Node* bottom = UI_GetNode(page, EUIMainMenuBar_BottomPanel);
    engine::Node* world = UI_GetNode(bottom, EUIMainMenuBar_WorldButton);
    engine::Node* home = UI_GetNode(bottom, EUIMainMenuBar_HomeButton);
    auto* worldLabel = find<engine::Text>(world, kWorldLabel);
    auto* homeLabel = find<engine::Text>(home, kHomeLabel);
    if (worldLabel) worldLabel->setString(GetGameTextChar("LC_CHAT_Button_nations"));
    if (homeLabel) homeLabel->setString(GetGameTextChar("LC_COMMON_Go_Home"));
    // World and home button exclude each other: in the city the way out is shown, on the world map
    // the way back. The labels are switched along with their buttons.
    UI_SetVisible(world, city);
    UI_SetVisible(worldLabel, city);
    UI_SetVisible(home, !city);
    UI_SetVisible(homeLabel, !city);
    if (auto* alliance =
            find<engine::Text>(UI_GetNode(bottom, EUIMainMenuBar_AllianceButton), kAllianceLabel)) {
        alliance->setString(GetGameTextChar("LC_COMMON_Alliance"));
    }
    if (engine::Node* right = UI_GetNode(page, EUIMainMenuBar_RightPanel)) {
        // Only a first setting. MainMenu_RefreshAllianceHelpButton runs later in the same open and
        // hides the button again when there is nobody to help.
        UI_SetVisible(UI_GetNode(right, kHelpAll), city);
        UI_SetVisible(UI_GetNode(right, kMarchList), !city);
        UI_SetVisible(UI_GetNode(right, kEvents), city);
        engine::Node* preview = UI_GetNode(right, kHeroPreview);
        UI_SetVisible(preview, city);
        UI_OnRelease(preview, [](engine::Widget*) { MainMenuBar_HeroPreview(); });
    }
    engine::Node* task = UI_GetNode(page, EUIMainMenuBar_TaskPanel);
    UI_SetVisible(task, city);
    if (city) MainMenuBar_RefreshRecommandTask();
    UI_SetVisible(UI_GetNode(page, EUIMainMenuBar_RowTemplate), false);
    UI_SetVisible(UI_GetNode(page, EUIMainMenuBar_WildControl), !city);
}

}  // namespace

// Safe to repeat for a bar that is already open: `created` separates what may happen once per page
// from what each open renews. The order matters, as the refreshers come last and correct what
// configureVisibility has set broadly.
void MainMenuBar_OpenMainMenuBarForState(int gameState) {
    engine::Widget* page = bar();
    const bool created = page == nullptr;
    if (created) {
        page =
            UI_CreatePageLayerByFileName(kMainMenuBarPage, EUIOpenAction_None, enZorderMainMenuBar);
    }
    if (!page) return;
    // Every state other than the world map counts as the city, so a new game state would get the
    // city's bar unless it is treated here.
    const bool city = gameState != enGameState_WildMap;
    if (created) bindMenuBarOnce(page);
    if (auto* list = find<engine::ListView>(UI_GetNode(page, EUIMainMenuBar_TopPanel),
                                            EUIMainMenuBar_ProgList)) {
        list->setScrollBarEnabled(false);
    }
    if (auto* bg =
            dynamic_cast<engine::Widget*>(UI_GetNodeByName(page, g_UIManager_BGLayoutName))) {
        // The background layout would otherwise take touches that are meant for the map beneath
        // the bar.
        bg->setTouchEnabled(false);
    }
    configureEffects(page, city);
    if (created) buildMenuBarOnce(page);
    configureVisibility(page, city);
    MainMenu_InitWildControl(UI_GetNode(page, EUIMainMenuBar_WildControl), created);

    MainMenuBar_UnionLogoRefresh();
    MainMenuBar_RefreshResource();
    MainMenuBar_RefreshPower();
    MainMenuBar_RefreshMailUnreadRedTip();
    MainMenuBar_RefreshTaskUnGettedRedTip();
    MainMenu_RefreshMarchListButton();
    MainMenu_RefreshAllianceHelpButton();
    MainMenu_RefreshRezerurWarButton();
    MainMenu_RefreshBuildProgressBar();
    MainMenuBar_RefreshShield();
    MainMenuBar_RefreshVip();
    MainMenuBar_RefreshRedPoint(page);
    MainMenuBar_RefreshAwardCenter(gameState);
    MainMenuBar_RefreshEventResPoint();
    MainMenuBar_RefreshGodPenaltySkill();
    MainMenuBar_RefreshMonterPanle(gameState);

    // The requests go out once per built page, after the refreshers, so switching between city and
    // world does not repeat them.
    if (created) {
        protocol::SingleInt64 prizes;
        prizes.set_id(0);
        Packet_Full(GET_PRIZE_LIST, prizes);
        MainMenuBar_ShopOnBarCreated();
    }
}

void MainMenu_InitWildControl(engine::Node* panel, bool createdNow) {
    if (!panel) return;
    // The native map manager is told at every open where the arrow stands on the page; the
    // world map's centre refresh turns the arrow itself (MainMenuBar_RefershDirectionArrow).
    if (const engine::Node* arrow = UI_GetNode(panel, EUIMainMenuBar_HomeArrow)) {
        // The arrow's position is relative to its panel, so the two are added to get its place on
        // the page: a panel at (100, 200) with the arrow at (30, 40) gives (130, 240).
        const engine::Vec2 at = panel->getPosition();
        const engine::Vec2 in = arrow->getPosition();
        qorex::CMapManager::GetInstance()->InitMainMenuBarArrowPosition({at.x + in.x, at.y + in.y});
    }
    // The position above is reported at every open, but the bindings below belong to the page's
    // widgets and are needed only when those are new.
    if (!createdNow) return;
    script::Registry& r = script::Registry::instance();
    // The names are defined before the buttons are bound to them, so they can be resolved no
    // matter whether the lookup happens at binding or at the touch.
    r.define(byname::MainMenu_click_LocationButton, MainMenu_click_LocationButton);
    r.define(byname::MainMenu_click_SearchButton, MainMenu_click_SearchButton);
    UI_OnTouchByName(UI_GetNode(panel, kLocationButton), "MainMenu_click_LocationButton");
    UI_OnTouchByName(UI_GetNode(panel, kSearchButton), "MainMenu_click_SearchButton");
}

void MainMenu_click_LocationButton(engine::Widget*, engine::TouchEventType type) {
    // A handler bound this way is also called for the other touch kinds; without the test the
    // camera would jump as soon as the finger goes down.
    if (type != engine::TouchEventType::Ended) return;
    worldmpa_SetToCamera(g_MainMenuBar_HomePosX, g_MainMenuBar_HomePosY);
    CommUIFunc_PlayMapFocusAnim(g_MainMenuBar_HomePosX, g_MainMenuBar_HomePosY);
    MainMenuBar_CloseMenuBarAction(false);
}

void MainMenu_click_SearchButton(engine::Widget*, engine::TouchEventType type) {
    if (type == engine::TouchEventType::Ended) MapSearchPage_OpenPage();
}

engine::Vec2 MainMenuBar_GetBagPos() {
    // Before a position has been recorded the answer is (0, 0), which a caller cannot tell from a
    // real position at the origin.
    return menuBarState().bagPos.value_or(engine::Vec2{});
}

void MainMenuBar_RecordBagPos(engine::Vec2 screenPos) {
    if (!menuBarState().bagPos) menuBarState().bagPos = screenPos;
}

void MainMenuBar_RefershDirectionArrow(float degrees, bool homeVisible) {
    engine::Node* arrow =
        UI_GetNode(UI_GetNode(bar(), EUIMainMenuBar_WildControl), EUIMainMenuBar_HomeArrow);
    if (!arrow) return;
    if (homeVisible) {
        arrow->setVisible(false);
        return;
    }
    arrow->setVisible(true);
    // The sign is turned because the angle passed in runs the opposite way to the node's rotation:
    // 30 becomes -30.
    arrow->setRotation(-degrees);
}

void MainMenuBar_SetHomePos(int x, int y) {
    g_MainMenuBar_HomePosX = x;
    g_MainMenuBar_HomePosY = y;
}

void MainMenuBar_OpenShieldConfirm() {
    Util_UseAndBuyItem(kMainMenuBarShieldItemId, 1);
}

void MainMenu_RefreshAllianceHelpButton() {
    engine::Node* right = UI_GetNode(bar(), EUIMainMenuBar_RightPanel);
    engine::Node* button = UI_GetNode(right, kHelpAll);
    engine::Node* back = UI_GetNode(button, kHelpAllBack);
    auto* label = find<engine::TextBMFont>(back, kHelpAllCount);
    const std::optional<int> scene = sceneKind();
    // The label sits inside the button, so finding it proves that the button exists and may be
    // used below. Without a map level the button stays as it is, since the scene is not known.
    if (!label || !scene) return;
    const qorex::CAccountData* account = GetAccountData();
    const int n = account ? account->GetOtherAllianceHelpInfoCount() : 0;
    // Shown only in the city and only when others wait for help: a count of 3 shows "3", while 0
    // hides the button, as does any count on the world map.
    if (*scene != GameMapLevelType_City || n <= 0) {
        button->setVisible(false);
        return;
    }
    label->setString(std::to_string(n));
    button->setVisible(true);
}

void MainMenu_RefreshRezerurWarButton() {
    engine::Node* right = UI_GetNode(bar(), EUIMainMenuBar_RightPanel);
    engine::Node* button = UI_GetNode(right, kRezerur);
    if (!button) return;
    // Hidden first, so that each early return below leaves it hidden; only the two branches that
    // have something to show turn it on again.
    button->setVisible(false);
    if (sceneKind() != GameMapLevelType_Wild) return;
    auto* countDown = find<engine::TextBMFont>(button, kRezerurCountDown);
    engine::Node* text = UI_GetNode(button, kRezerurText);
    // An empty result of the call by name and a null detail both end up as nullptr, so the single
    // check below covers them.
    const protocol::MonumentDetailInfo* detail =
        byname::Rezerur_Msg_GetRezerurDetail().value_or(nullptr);
    if (!countDown || !text || !detail) return;
    if (detail->status().status() == MONUMENT_STAT_OPEN) {
        button->setVisible(true);
        text->setVisible(true);
        countDown->setVisible(false);
        return;
    }
    // Milliseconds until the opening. With the fallback of 24 hours the limit is 24 * 3,600,000 =
    // 86,400,000: 90,000,000 (25 hours) stays hidden, as does exactly the limit, while 82,800,000
    // (23 hours) shows the button.
    const int64_t left = MsUntilServerTime(detail->status().opentime());
    const int64_t hours = GameConstant_Int(gameconst::MonumentShowEntryTime, 24);
    if (left >= hours * 3'600'000) return;
    button->setVisible(true);
    text->setVisible(false);
    countDown->setVisible(true);
    // The countdown takes seconds, hence the division: 82,800,000 ms become 82,800.0.
    qorex::StartCountDown(countDown, static_cast<double>(left) / 1000.0);
}

int64_t MainMenuBar_GetRedPointScheduleId() {
    return menuBarState().redPointSchedule;
}

void MainMenuBar_PerClear() {
    RemoveSchedule(menuBarState().redPointSchedule);
    // Set to 0 so that a later RemoveSchedule, from the next building or from State's destructor,
    // does not name a schedule that is already gone. The recorded layout and bag positions are
    // left in place.
    menuBarState().redPointSchedule = 0;
    menuBarState().rowCache.clear();
    menuBarState().rowShown.clear();
}

namespace {

void defineMenuBarNames() {
    auto& r = script::Registry::instance();
    r.define(byname::MainMenuBar_OpenMainMenuBarForState, MainMenuBar_OpenMainMenuBarForState);
    r.define(byname::MainMenuBar_RefershDirectionArrow, MainMenuBar_RefershDirectionArrow);
    r.define(byname::MainMenuBar_OpenShieldConfirm, MainMenuBar_OpenShieldConfirm);
    r.define(byname::MainMenu_RefreshAllianceHelpButton, MainMenu_RefreshAllianceHelpButton);
    r.define(byname::MainMenu_RefreshRezerurWarButton, MainMenu_RefreshRezerurWarButton);
    r.define(byname::MainMenuBar_PerClear, MainMenuBar_PerClear);
    r.define(byname::MainMenuBar_SetHomePos, MainMenuBar_SetHomePos);
    r.define(byname::g_MainMenuBar_tableProgListData,
             [] { return g_MainMenuBar_tableProgListData(); });
    // A function instead of the number itself, so a caller gets the position of that moment and
    // not the 0 that holds while the names are being defined.
    r.define(byname::MainMenuBar_GetHomePosX, [] { return g_MainMenuBar_HomePosX; });
    r.define(byname::MainMenuBar_GetHomePosY, [] { return g_MainMenuBar_HomePosY; });
    r.define(byname::MainMenu_RefreshBuildProgressBar, MainMenu_RefreshBuildProgressBar);
    r.define(byname::MainMenu_RefreshMarchListButton, MainMenu_RefreshMarchListButton);
    // This refresher is called with a game state when the bar opens. The lambda offers the form
    // without arguments under the name, as it does for MainMenuBar_RefreshAwardCenter below.
    r.define(byname::MainMenuBar_RefreshMonterPanle, [] { MainMenuBar_RefreshMonterPanle(); });
    r.define(byname::MainMenuBar_UnionLogoRefresh, MainMenuBar_UnionLogoRefresh);
    r.define(byname::MainMenuBar_RefreshResource, MainMenuBar_RefreshResource);
    r.define(byname::MainMenuBar_RefreshPower, MainMenuBar_RefreshPower);
    r.define(byname::MainMenuBar_RefreshMailUnreadRedTip, MainMenuBar_RefreshMailUnreadRedTip);
    r.define(byname::MainMenuBar_RefreshTaskUnGettedRedTip, MainMenuBar_RefreshTaskUnGettedRedTip);
    r.define(byname::MainMenuBar_RefreshShield, MainMenuBar_RefreshShield);
    r.define(byname::MainMenuBar_RefreshVip, MainMenuBar_RefreshVip);
    r.define(byname::MainMenuBar_RefreshAwardCenter, [] { MainMenuBar_RefreshAwardCenter(); });
    r.define(byname::MainMenuBar_RefreshEventResPoint, MainMenuBar_RefreshEventResPoint);
    r.define(byname::MainMenuBar_RefreshGodPenaltySkill, MainMenuBar_RefreshGodPenaltySkill);
    r.define(byname::MainMenuBar_RefreshTowerWarningButton, MainMenuBar_RefreshTowerWarningButton);
    r.define(byname::MainMenuBar_CheckRedPoint, MainMenuBar_CheckRedPoint);
    r.define(byname::MainMenuBar_UpdateHeadIcon, MainMenuBar_UpdateHeadIcon);
    r.define(byname::MainMenuBar_PlayPowerUpPartical, MainMenuBar_PlayPowerUpPartical);
    r.define(byname::MainMenuBar_ShowScreenBlood, MainMenuBar_ShowScreenBlood);
    r.define(byname::MainMenu_HideMainMenuBar, MainMenu_HideMainMenuBar);
    r.define(byname::MainMenu_ShowMainMenuBar, MainMenu_ShowMainMenuBar);
    r.define(byname::MainMenuBar_SetShowHidTaskPanel, MainMenuBar_SetShowHidTaskPanel);
    r.define(byname::MainMenu_HideProgressPanel, MainMenu_HideProgressPanel);
    r.define(byname::MainMenuBar_CloseMenuBarAction, MainMenuBar_CloseMenuBarAction);
    r.define(byname::MainMenuBar_ResetMenuBarAction, MainMenuBar_ResetMenuBarAction);
    r.define(byname::MainManue_ShowRallyChatTips, MainManue_ShowRallyChatTips);
    r.define(byname::MainManue_ShowRedBagChatTips, MainManue_ShowRedBagChatTips);
    r.define(byname::MainMenuBar_UpdateChatMenuMessageWithTranslateRes,
             MainMenuBar_UpdateChatMenuMessageWithTranslateRes);
    r.define(byname::MainMenuBar_GetBagPos, MainMenuBar_GetBagPos);
    r.define(byname::MainMenuBar_ShowChatSimpleInfoPanel, MainMenuBar_ShowChatSimpleInfoPanel);
    r.define(byname::MainMenuBar_RefreshActiveChatPanel, MainMenuBar_RefreshActiveChatPanel);
    r.define(byname::MainMenuBar_RefreshRecommandTask, MainMenuBar_RefreshRecommandTask);
    r.define(byname::MainMenuBar_FocusRecommandTask, MainMenuBar_FocusRecommandTask);
    r.define(byname::MainMenuBar_SetRecommandTaskIgnoreRunningGuide,
             MainMenuBar_SetRecommandTaskIgnoreRunningGuide);
}

script::ModuleRegistrar mainMenuBarModule({"ui/MainMenuBar",
                                           {},
                                           [] {
                                               // The state is renewed before the names are defined,
                                               // so nobody calling by name meets values from the
                                               // previous load.
                                               menuBarModuleState().reset();
                                               g_MainMenuBar_HomePosX = 0;
                                               g_MainMenuBar_HomePosY = 0;
                                               defineMenuBarNames();
                                               MainMenuBar_LoadShop();
                                           },
                                           nullptr});

}  // namespace
