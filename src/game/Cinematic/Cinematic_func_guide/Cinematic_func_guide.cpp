// The module `Cinematic/Cinematic_func_guide`: guide commands of the tutorial, entered in the
// command table when the module loads.
#include "game/Cinematic/Cinematic_func_guide/Cinematic_func_guide.h"
#include "game/Cinematic/Cinematic_Guide.h"
#include "game/Cinematic/Cinematic_func_guide/Cinematic_func_menubar.h"

#include "CProto1.pb.h"
#include "game/Cinematic/Guide_StepFunctions.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/gamestate/loadstate/loadstate.h"
#include "game/names/BuildingLvup_Names.h"
#include "game/names/Gamelogic_Names.h"
#include "game/names/TrainPage_Names.h"
#include "game/names/hero_Names.h"
#include "game/names/worldmap_Names.h"

#include "engine/Director.h"
#include "engine/Lookup.h"
#include "engine/ScrollView.h"
#include "game/names/MainMenuBar_Names.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CGameLogic.h"
#include "qorex/CGameMapLevel.h"
#include "qorex/CMapManager.h"
#include "qorex/CQXUtils.h"
#include "qorex/QuestStores.h"
#include "script/Clock.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <cmath>

namespace {

using Json = qorex::Cjson::Json;

// Implements the tutorial's steps as functions that return true when the script may go on and
// false when the step has to be tried again. Cinematic_AddGuideCommands enters them in the command
// table and wraps those that point at a control in waitingForControl, which ends the guide through
// Cinematic_Guide_GiveUp once the wait is too long. Focus, lock, text box and touch steps share
// the state behind Cinematic_Guide_State, so a lock works with the rectangle already held there.
// Saving has two halves: Cinematic_func_FinishGuide clears the success event and sends the
// request, and clientFinishGuide waits for that event.
const Json* member(const CinematicStep& step, const char* key) {
    const Json& json = step.json();
    if (!json.is_object()) return nullptr;
    auto it = json.find(key);
    return it == json.end() || it->is_null() ? nullptr : &*it;
}

// An open page at rest: not found while its open or close movement runs.
engine::Widget* restingPage(const std::string& name) {
    engine::Widget* page = UI_GetPageLayerByName(name);
    if (!page) {
        script::log().debug("guide: page {} is not open", name);
        return nullptr;
    }
    // A moving page gives null just like a missing one, so the calling focus step fails for this
    // try and is tried again later.
    if (page->checkSubFlag(static_cast<uint32_t>(EUIWidgetFlag_HasUIAction))) return nullptr;
    return page;
}

// Only the value 2 selects the second type. A missing field, 0 or 7 all end as 1, so callers get
// nothing but 1 or 2.
int focusTypeOf(const CinematicStep& step) {
    const int type = static_cast<int>(step.intField("FocusType").value_or(1));
    return type == 2 ? 2 : 1;
}

// The control a focus step may ring: one the player can press, drawn with every ancestor and
// enabled. A ring on a hidden or disabled control would stand on nothing the player can do, so
// the step waits for it as for a missing one, and gives its guide up the same way.
engine::Widget* guidedControl(engine::Node* node) {
    // The cast gives null for a null node as well as for a node that is no widget, so the result
    // of a failed path walk can be passed in unchecked.
    auto* control = dynamic_cast<engine::Widget*>(node);
    if (!control) return nullptr;
    if (!control->isVisibleInTree() || !control->isEnabled()) {
        script::log().debug("guide: control {} is {}", control->getTag(),
                            control->isVisibleInTree() ? "disabled" : "hidden");
        return nullptr;
    }
    return control;
}

// A hidden or disabled control reaches Cinematic_Guide_FocusControl as null, and what that call
// returns becomes the result of the step.
bool focusOnPage(engine::Node* control, int focusType) {
    return Cinematic_Guide_FocusControl(guidedControl(control), false, false, enZorderUI, true,
                                        focusType);
}

bool focusPageControl(const CinematicStep& step) {
    engine::Widget* page = restingPage(step.textField("Name").value_or(""));
    if (!page) return false;
    // Without a TagList the walk returns the page itself, and the page is then what gets the ring.
    engine::Node* control = Cinematic_Guide_WalkTagPath(page, step);
    return control && focusOnPage(control, focusTypeOf(step));
}

bool focusListControl(const CinematicStep& step) {
    engine::Widget* page = restingPage(step.textField("Name").value_or(""));
    if (!page) return false;
    // Walked with numericOnly, so the last path element is read as a tag whatever IsTagTag says.
    // The node found must be a ListView or the step fails.
    auto* list = dynamic_cast<engine::ListView*>(Cinematic_Guide_WalkTagPath(page, step, true));
    if (!list) return false;
    // The layout is brought up to date before an item is taken, so that the ring is placed by the
    // list's current arrangement and not by one still pending.
    list->doLayout();
    engine::Node* at = list->getItem(static_cast<int>(step.intField("Index").value_or(0)));
    if (!at) {
        script::log().debug("guide: the list has no item {}", step.intField("Index").value_or(0));
        return false;
    }
    // Tag may be one number or an array. Tag 5 gives the path {5}; [5, 12] finds 5 in the item and
    // then 12 inside that node. Entries that are not numbers are skipped, and with no Tag the path
    // stays empty and the item itself is ringed.
    const Json* tags = member(step, "Tag");
    std::vector<int> path;
    if (tags && tags->is_number()) path.push_back(tags->get<int>());
    if (tags && tags->is_array()) {
        for (const Json& t : *tags) {
            if (t.is_number()) path.push_back(t.get<int>());
        }
    }
    for (int tag : path) {
        at = UI_GetNode(at, tag);
        if (!at) {
            script::log().debug("guide: no control {} in the list item", tag);
            return false;
        }
    }
    return focusOnPage(at, focusTypeOf(step));
}

// The ring menu now shown on the scene, at rest.
engine::Node* restingPanel() {
    engine::Node* panel = qorex::CQXUtils::GetCurrentControlPanel();
    if (!panel || !panel->isVisible() ||
        panel->checkSubFlag(static_cast<uint32_t>(EUIWidgetFlag_HasUIAction)))
        return nullptr;
    return panel;
}

// Rings a control of the ring menu, with the focus type fixed at 2: a FocusType in the step is not
// read here. The walk's result needs no check, since guidedControl turns null into null.
bool focusPanelControl(const CinematicStep& step) {
    engine::Node* panel = restingPanel();
    if (!panel) return false;
    engine::Node* control = Cinematic_Guide_WalkTagPath(panel, step);
    return Cinematic_Guide_FocusControl(guidedControl(control), true, false, enZorderUI, true, 2);
}

// BuildingType is a precondition only. Once such a building is found, the control is looked up in
// the ring menu shown at the moment.
bool focusCityBuildingPageControl(const CinematicStep& step) {
    const int type = static_cast<int>(step.intField("BuildingType").value_or(0));
    if (!qorex::CActorManger::GetInstance()->FindMainCityBuildingByType(type)) return false;
    return focusPanelControl(step);
}

bool focusMapBuildingPageControl(const CinematicStep& step) {
    // A by-name call that yields no value and one that yields a null actor both count as nothing
    // selected, and the step fails.
    if (!byname::WildMap_GetCurrSelectedMapActor().value_or(nullptr)) return false;
    return focusPanelControl(step);
}

// Null while there is no game logic or no current level, so callers have to check the result.
qorex::CGameMapLevel* scene() {
    qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
    return logic ? logic->GetCurGameMapLevel() : nullptr;
}

// Dragging and multi-touch are switched together, and nothing happens while no level is present.
void setSceneMovable(bool on) {
    if (qorex::CGameMapLevel* level = scene()) {
        level->SetMapLevelTouchMoveEnable(on);
        level->setMultiTouchEnable(on);
    }
}

// Freezes the map and stores how the lock may be undone. A step that names neither field can be
// unlocked, with a count of 9. Both lock commands call this before Cinematic_Guide_LockRect, so
// the settings are in place when the lock is set up.
void takeLockCount(const CinematicStep& step) {
    setSceneMovable(false);
    GuideOverlayState& s = Cinematic_Guide_State();
    s.canUnlock = step.boolField("CanUnlock").value_or(true);
    s.unLockClickCnt = static_cast<int>(step.intField("UnLockCnt").value_or(9));
}

// Keeps focusRect as the preceding focus step left it, so a focus has to come before this lock.
bool lockFocusControl(const CinematicStep& step) {
    takeLockCount(step);
    return Cinematic_Guide_LockRect(false);
}

bool lockScreen(const CinematicStep& step) {
    // Reset first, so that a rectangle left by an earlier focus step does not carry over into the
    // lock of the whole screen.
    Cinematic_Guide_State().focusRect = GuideRect{};
    takeLockCount(step);
    return Cinematic_Guide_LockRect(true);
}

bool unLockFocusControl(const CinematicStep&) {
    // Both locks may be up at once, so the map is released only if the other lock's page is
    // absent. With both open, this call closes its own page and leaves the map frozen until
    // unLockScreen runs.
    if (!UI_HasPageLayer(kGuideScreenLockPage)) setSceneMovable(true);
    UI_ClosePageLayerByName(kGuideFocusLockPage);
    return true;
}

bool unLockScreen(const CinematicStep&) {
    // The same check the other way round: the lock that goes last frees the map.
    if (!UI_HasPageLayer(kGuideFocusLockPage)) setSceneMovable(true);
    UI_ClosePageLayerByName(kGuideScreenLockPage);
    return true;
}

// Reuses the box if it is already open, so a following text step replaces the texts in the same
// page. Entries of Text that are not strings are skipped.
bool openTextBox(const CinematicStep& step) {
    engine::Widget* page = UI_GetPageLayerByName(kGuideTipBoxPage);
    if (!page)
        page = UI_CreatePageLayerByFileName(kGuideTipBoxPage, EUIOpenAction_None, enZorderUI);
    if (!page) return false;
    std::vector<std::string> texts;
    if (const Json* list = member(step, "Text"); list && list->is_array()) {
        for (const Json& key : *list) {
            if (key.is_string()) texts.push_back(key.get<std::string>());
        }
    }
    if (texts.empty()) {
        script::log().warn("guide: a text box step without texts");
        return false;
    }
    engine::Node* speaker = UI_GetNode(page, 10);
    engine::Node* textPanel = speaker ? UI_GetNode(speaker, 9) : nullptr;
    engine::Node* name = speaker ? UI_GetNode(speaker, 900) : nullptr;
    engine::Node* next = UI_GetNode(page, 11);
    // All the nodes are checked before the shared state is touched, so a failure here leaves the
    // earlier texts and index as they were.
    if (!textPanel || !name || !next) return false;
    GuideOverlayState& s = Cinematic_Guide_State();
    // The list is moved out of the local variable, so everything after this must read
    // s.textBoxTexts. The release handler captures nothing, which means
    // Cinematic_Guide_TextBoxNext depends on this state. The index starts at 1 while the front
    // text is drawn below.
    s.textBoxTexts = std::move(texts);
    s.textBoxIndex = 1;
    UI_SetTextByTag(speaker, 900, GetGameTextChar("LC_TUT_Agnes"));
    Cinematic_Guide_DrawTextBoxText(textPanel, s.textBoxTexts.front(), true);
    UI_OnRelease(next, [] { Cinematic_Guide_TextBoxNext(); });
    return true;
}

bool popTips(const CinematicStep&) {
    // An open tip page counts as success, so a repeated step does not create a second one.
    if (UI_HasPageLayer(kGuidePopTipPage)) return true;
    return UI_CreatePageLayerByFileName(kGuidePopTipPage) != nullptr;
}

bool lockPageListSlide(const CinematicStep& step) {
    engine::Widget* page = UI_GetPageLayerByName(step.textField("Name").value_or(""));
    if (!page) return false;
    auto* list = dynamic_cast<engine::ScrollView*>(Cinematic_Guide_WalkTagPath(page, step));
    if (!list) return false;
    // With no direction the list cannot be scrolled, so a control ringed in it stays where the
    // ring is. The setting lasts until another direction is set on the list.
    list->setDirection(engine::ScrollView::Direction::None);
    return true;
}

// One page name has an effect. For every other name the step still returns true, so it cannot hold
// the script up.
bool signPageAsGuide(const CinematicStep& step) {
    if (step.textField("Name").value_or("") == "UI/SoldierCamp_Train") {
        byname::SoldierCamp_SetOpenForGuide(true);
    }
    return true;
}

bool focusMapBuilding(const CinematicStep& step) {
    // A tile's map point is its top corner; its ground, where the map takes a tap for what stands
    // on it, lies below, so the box stands on the tile's middle as the camera shows it.
    const engine::Vec2 middle{static_cast<float>(step.intField("x").value_or(0)) + 0.5f,
                              static_cast<float>(step.intField("y").value_or(0)) + 0.5f};
    // The tile point is turned into a map position and then into a screen position. The second
    // conversion depends on the camera, so the box matches the view as it is at this moment. For x
    // 12 and y 7 the tile point is (12.5, 7.5).
    const engine::Vec2 at =
        qorex::CQXUtils::GetScreenPosition(qorex::CQXUtils::GetMapPosByTilePos(middle));
    const float s = scene() ? scene()->GetCurrentScale() : 1.0f;
    // The box grows with the map's scale. At scale 1 it spans at.x - 80 to at.x + 80 and at.y - 30
    // to at.y + 70. At scale 0.5 with the tile's middle at (400, 300), it starts at (360, 285) and
    // measures 80 by 50.
    Cinematic_Guide_State().focusRect = GuideRect{at.x - 80 * s, at.y - 30 * s, 160 * s, 100 * s};
    Cinematic_Guide_ShowFocus();
    return true;
}

// The out parameter tells a missing senate from one at level 0, since the return value is 0 in
// both cases.
int senateLevel(bool& has) {
    const qorex::CQXBaseData* senate =
        qorex::CAccountData::GetInstance()->GetBuildingInfoByType(MainCity_Type_Senate);
    has = senate != nullptr;
    return senate ? senate->GetSubParam()->GetInt("Level") : 0;
}

// Ends the guide for a player already past the given level. With Level 5, a senate at 5 lets the
// script go on, while one at 6 finishes the guide by force. The step returns true either way and
// is held only while there is no senate.
bool checkLevelToBreakScript(const CinematicStep& step) {
    bool has = false;
    const int level = senateLevel(has);
    if (!has) return false;
    if (level > step.intField("Level").value_or(0)) {
        Cinematic_Guide_ForcedFinish(Cinematic_Guide_GetCurrRunGuideID());
    }
    return true;
}

// A hidden page counts as closed, the same as an absent one, so a wait for closing passes at once
// if the page was never opened.
bool pageOpen(const std::string& name) {
    engine::Widget* page = UI_GetPageLayerByName(name);
    return page && page->isVisible();
}

struct CinematicFuncGuideState {
    // The step whose unregistered event was logged last, so a waiting step logs once.
    const void* loggedUnknownEventAt = nullptr;
};

// Created on first use and never deleted, so no destructor runs for it at program exit. The
// module's load and drop callbacks change what it holds, not the object itself.
script::ModuleState<CinematicFuncGuideState>& cinematicFuncGuideState() {
    static auto* s = new script::ModuleState<CinematicFuncGuideState>();
    return *s;
}

// An event id must be one of the registered ones; another holds its step, logged once.
bool knownEvent(const CinematicStep& step, int& id) {
    id = static_cast<int>(step.intField("EventID").value_or(0));
    if (Cinematic_Guide_IsWaitingEventRegistered(id)) return true;
    // A reference, so the assignment below writes to the module state. Steps are told apart by
    // address: a retry of the same step stays silent, and a different step with an unknown event
    // is logged again.
    const void*& logged = cinematicFuncGuideState()->loggedUnknownEventAt;
    if (logged != &step) {
        script::log().warn("guide: waiting event {} is not one; the step waits", id);
        logged = &step;
    }
    return false;
}

// The order matters: an id that is not registered never reaches the query for a finished event.
bool waitingEvent(const CinematicStep& step) {
    int id = 0;
    return knownEvent(step, id) && Cinematic_Guide_IsWaitingEventFinished(id);
}

bool resetEvent(const CinematicStep& step) {
    int id = 0;
    if (!knownEvent(step, id)) return false;
    Cinematic_Guide_ResetWaitingEvent(id);
    return true;
}

bool checkTask(const CinematicStep& step) {
    const qorex::stQuestBasicInfo* quest =
        qorex::CAccountData::GetInstance()->GetQuestListInfo()->GetQuestByID(
            static_cast<int>(step.intField("ID").value_or(0)));
    // A quest the player does not have is treated like one in the wrong status. If the step asks
    // for status 2, a missing quest and one at 1 both stop the script. A step without Status
    // expects 0.
    if (!quest || quest->GetSubParam()->GetInt("Status") != step.intField("Status").value_or(0))
        Cinematic_Stop();
    return true;
}

bool checkJoinedAlliance(const CinematicStep&) {
    // An id of zero or below means no alliance. The step itself returns true in either case, since
    // the stop is made by the call.
    if (qorex::CAccountData::GetInstance()->GetIntParam("AllianceID") <= 0) Cinematic_Stop();
    return true;
}

bool runSpecialFunc(const CinematicStep& step) {
    const int id = static_cast<int>(step.intField("ID").value_or(0));
    const Json* param = member(step, "PARAM");
    // There are three outcomes: no value means the id is unknown, false holds the step for another
    // try, and true completes it. A PARAM that is missing or JSON null is passed on as no
    // parameter.
    const std::optional<bool> done =
        Guide_SpecialProcessFunc_Run(id, param ? std::optional<Json>(*param) : std::nullopt);
    if (!done) {
        script::log().warn("guide: special function {} is not one", id);
        return false;
    }
    return *done;
}

// Uses up the recorded touch. If the step waits for tag 7, a touch on 7 completes it and is
// cleared, so the same touch cannot complete a second step. A touch on 8 is left in place and the
// step goes on waiting.
bool waitingCtrlTouchEnd(const CinematicStep& step) {
    GuideOverlayState& s = Cinematic_Guide_State();
    if (!s.isTouchendCall || s.touchedTag != step.intField("Tag").value_or(0)) return false;
    s.isTouchendCall = false;
    s.touchedTag = 0;
    return true;
}

// Throws away a touch recorded earlier, so that a following waitingCtrlTouchEnd reacts only to one
// that comes after this step.
bool resetCtrlTouchEnd(const CinematicStep&) {
    GuideOverlayState& s = Cinematic_Guide_State();
    s.isTouchendCall = false;
    s.touchedTag = 0;
    return true;
}

bool clientFinishGuide(const CinematicStep&) {
    if (!Cinematic_Guide_IsWaitingEventFinished(Cinematic_WaitingEvent_GuideUpdateSucc))
        return false;
    // Another guide's confirmation does not end this one while its own save is still pending.
    const int running = Cinematic_Guide_GetCurrRunGuideID();
    // With guide 12 running, the step waits for as long as the unfinished id is also 12. A running
    // id of 0 means there is nothing to compare, and the check is skipped.
    if (running != 0 && Cinematic_Guide_GetUnFinishGuideID() == running) return false;
    byname::Gamelogic_SetRunningGuide(false);
    byname::Gamelogic_InitGuide(false);
    return true;
}

// Whether a captain of the player is out on a march. A page may hold its control back until the
// captain is home (the heroes page offers the advance to a captain in the city), and the captain
// comes home by the server's clock, which the client's estimate may run ahead of by any amount.
bool captainMarching() {
    // If the by-name call gives no value, no captain counts as marching and the time limit of
    // waitingForControl keeps running.
    return byname::Hero_GetCountByType(HERO_MARCH).value_or(0) > 0;
}

// A step that points at a control: retried while the control is not there, the guide given up
// when it has not come within the bound. The wait starts on the step's first try, and again
// while a captain marches, so the bound runs only once every captain is home.
CinematicFunction waitingForControl(bool (*focus)(const CinematicStep&)) {
    // The closure holds just the focus function. The wait is kept in the shared overlay state, so
    // there is one wait at a time, tied to a step by its address.
    return [focus](const CinematicStep& step) {
        GuideOverlayState& s = Cinematic_Guide_State();
        if (focus(step)) {
            s.waitingStep = nullptr;
            return true;
        }
        const int64_t now = script::clock().nowMs();
        // A different step and a marching captain both start the time again. Without the second
        // test, a guide could be given up while its page is still holding the control back.
        if (s.waitingStep != &step || captainMarching()) {
            s.waitingStep = &step;
            s.waitingSinceMs = now;
            return false;
        }
        // The limit is measured from the stored start. If the wait began at 1000 ms, a try at 4000
        // ms compares 3000 with the limit, and reaching it exactly is enough to give up.
        if (now - s.waitingSinceMs < kGuideControlWaitMs) return false;
        // Cleared before giving up, so that the same step starts a new wait when the guide is
        // triggered again and does not fail at once on the old start time.
        s.waitingStep = nullptr;
        Cinematic_Guide_GiveUp("command " + std::to_string(step.command()) +
                               " found no control within " +
                               std::to_string(kGuideControlWaitMs / 1000) + " s");
        return false;
    };
}

void loadCinematicFuncGuide() {
    // Reset before the commands are entered, because knownEvent reads this state when an event
    // step runs.
    cinematicFuncGuideState().reset();
    Cinematic_AddGuideCommands();
    Cinematic_AddMenuBarCommands();
    // Also entered in the registry, so that callers going by name reach the same function.
    script::Registry::instance().define(byname::Cinematic_func_FinishGuide,
                                        Cinematic_func_FinishGuide);
}

script::ModuleRegistrar cinematicFuncGuideModule({"Cinematic/Cinematic_func_guide",
                                                  {"Cinematic/Cinematic_main",
                                                   "Cinematic/Cinematic_Guide"},
                                                  loadCinematicFuncGuide,
                                                  [] { cinematicFuncGuideState().drop(); }});

}  // namespace

// Follows TagList from start, each node found being the place where the next lookup begins. A
// missing, empty or non-array list returns start itself, and a null start comes back as null. With
// [3, 8, "btn"] it finds tag 3, then tag 8 inside it, then the widget named btn inside that. The
// first lookup that fails ends the walk with null.
engine::Node* Cinematic_Guide_WalkTagPath(engine::Node* start, const CinematicStep& step,
                                          bool numericOnly) {
    const Json* list = member(step, "TagList");
    if (!start || !list || !list->is_array() || list->empty()) return start;
    const bool lastIsTag = numericOnly || step.boolField("IsTagTag").value_or(false);
    engine::Node* at = start;
    const size_t n = list->size();
    for (size_t i = 0; i < n; ++i) {
        const Json& element = (*list)[i];
        // Only the last element can be a name, and only if neither numericOnly nor IsTagTag asks
        // for a tag. A number in that place is turned into text, so 15 looks for a widget named
        // "15".
        if (i + 1 == n && !lastIsTag) {
            const std::string name =
                element.is_string() ? element.get<std::string>() : element.dump();
            at = UI_GetNodeByName(at, name);
            if (!at) script::log().debug("guide: no widget named {} on the path", name);
        } else {
            const int tag = element.is_number() ? element.get<int>() : -1;
            at = UI_GetNode(at, tag);
            if (!at) script::log().debug("guide: no widget tagged {} on the path", tag);
        }
        if (!at) return nullptr;
    }
    return at;
}

void Cinematic_func_FinishGuide(int guideId) {
    // Must come before the request is sent: a success left from an earlier save would let
    // clientFinishGuide pass before this one is confirmed. The id stored next is what
    // clientFinishGuide compares with the running guide.
    Cinematic_Guide_ResetWaitingEvent(Cinematic_WaitingEvent_GuideUpdateSucc);
    Cinematic_Guide_SetUnFinishGuideID(guideId);
    protocol::PlayerGuide save;
    save.set_guideid(guideId);
    Packet_Full(SAVE_PLAYER_GUIDE_REQ, save);
}

void Cinematic_Guide_StopGuide() {
    Cinematic_Stop();
    byname::Gamelogic_SetRunningGuide(false);
    // Both unlocks are needed. While the screen lock is up, the first leaves the map frozen, and
    // the second then frees it. Neither reads its step, so an empty one will do.
    unLockFocusControl(CinematicStep{});
    unLockScreen(CinematicStep{});
    Cinematic_Func_UnFocusPageControl(CinematicStep{});
}

// Sends the save before stopping, so the guide is reported as finished although its remaining
// steps did not run. Cinematic_Guide_GiveUp stops without any save.
void Cinematic_Guide_ForcedFinish(int guideId) {
    Cinematic_func_FinishGuide(guideId);
    Cinematic_Guide_StopGuide();
}

void Cinematic_Guide_GiveUp(const std::string& why) {
    // Logged before the stop, while the guide id and step index still describe the step that
    // failed.
    script::log().warn("guide {} at step {}: {}; given up until its next trigger",
                       Cinematic_Guide_GetCurrRunGuideID(), Cinematic_GetStepIndex(), why);
    Cinematic_Guide_StopGuide();
    // A ring attached to a control stays with it otherwise: one scan, once.
    if (engine::Scene* scene = engine::Director::instance().getRunningScene()) {
        // Each search returns one ring, and removing it lets the next search find another. The
        // loop ends when none is left, so the removal has to take the node out of the tree.
        while (engine::Node* ring = engine::findByName(scene, kGuideFocusRingName))
            ring->removeFromParent(true);
    }
    byname::MainMenu_ShowMainMenuBar();
}

// Entries are assigned by command number, so a second call overwrites them and adds no duplicates.
// The wrapped commands have a time limit; an unwrapped one that returns false, such as
// waitingEvent, has none here.
void Cinematic_AddGuideCommands() {
    CinematicFunctionList& t = Cinematic_Function_List();
    t[Cinematic_CMD_ReturnToCity] = Cinematic_Func_ReturnToCity;
    t[Cinematic_CMD_ReturnToMap] = Cinematic_Func_ReturnToMap;
    t[Cinematic_CMD_CheckLevelToBreakScript] = checkLevelToBreakScript;
    t[Cinematic_CMD_FocusCityBuilding] = waitingForControl(Cinematic_Func_FocusCityBuilding);
    t[Cinematic_CMD_WaitingForPageOpen] = [](const CinematicStep& step) {
        return pageOpen(step.textField("Name").value_or(""));
    };
    t[Cinematic_CMD_WaitingForPageClose] = [](const CinematicStep& step) {
        return !pageOpen(step.textField("Name").value_or(""));
    };
    t[Cinematic_CMD_FocusPageControl] = waitingForControl(focusPageControl);
    t[Cinematic_CMD_LockFocusControl] = lockFocusControl;
    t[Cinematic_CMD_UnLockFocusControl] = unLockFocusControl;
    t[Cinematic_CMD_WaitingEvent] = waitingEvent;
    t[Cinematic_CMD_FocusListControl] = waitingForControl(focusListControl);
    t[Cinematic_CMD_OpenTextBox] = openTextBox;
    t[Cinematic_CMD_StopGuide] = [](const CinematicStep&) {
        Cinematic_Guide_StopGuide();
        return true;
    };
    t[Cinematic_CMD_CheckTask] = checkTask;
    t[Cinematic_CMD_CheckJoinedAlliance] = checkJoinedAlliance;
    t[Cinematic_CMD_PopTips] = popTips;
    t[Cinematic_CMD_ResetEvent] = resetEvent;
    t[Cinematic_CMD_FocusCityBuildingPageControl] = waitingForControl(focusCityBuildingPageControl);
    t[Cinematic_CMD_FocusMapBuildingPageControl] = waitingForControl(focusMapBuildingPageControl);
    // The guide to save is taken from the step's GuideID, not from the guide that is running.
    t[Cinematic_CMD_FinishGuide] = [](const CinematicStep& step) {
        Cinematic_func_FinishGuide(static_cast<int>(step.intField("GuideID").value_or(0)));
        return true;
    };
    t[Cinematic_CMD_SignPageAsGuide] = signPageAsGuide;
    t[Cinematic_CMD_FocusMapBuilding] = focusMapBuilding;
    t[Cinematic_CMD_RunSpecialFunc] = runSpecialFunc;
    t[Cinematic_CMD_WaitingCtrlTouchEnd] = waitingCtrlTouchEnd;
    t[Cinematic_CMD_ClientFinishGuide] = clientFinishGuide;
    t[Cinematic_CMD_ResetCtrlTouchEnd] = resetCtrlTouchEnd;
    t[Cinematic_CMD_LockScreen] = lockScreen;
    t[Cinematic_CMD_UnLockScreen] = unLockScreen;
    t[Cinematic_CMD_CloseAllUIPage] = [](const CinematicStep&) {
        UI_CloseAllPageLayerByZOrder(enZorderUI);
        return true;
    };
    t[Cinematic_CMD_LockPageListSlide] = lockPageListSlide;
}

// Nothing is changed until the main city state, the map, the building and its slot have all been
// found. A false result therefore leaves no trace, and the wrapper in the command table can repeat
// the call freely.
bool Cinematic_Func_FocusCityBuilding(const CinematicStep& step) {
    const qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
    if (!logic || logic->GetCurrentStateType() != enGameState_MainCity) return false;
    const qorex::CMapManager* map = qorex::CMapManager::GetInstance();
    if (!map) return false;
    const int type = static_cast<int>(step.GetValueInt("BuildingType"));
    const qorex::CMainCityBuilding* building =
        qorex::CActorManger::GetInstance()->FindMainCityBuildingByType(type);
    // The target is the position of the slot the building stands on, found through its position
    // id. A building without a slot is treated like a missing building.
    const qorex::CMapPosInfo* slot =
        building ? map->GetBuildingPosInfoByPosId(building->GetBuildPosId()) : nullptr;
    if (!slot) {
        script::log().debug("focus on a city building: no building or slot of type {}", type);
        return false;
    }
    // Set before the branch, because the function that opens the menu takes no argument and both
    // paths rely on the stored id.
    byname::BuildingLvup_SetNextFocusBuildPos(slot->GetPosId());
    const engine::Vec2 at = slot->GetPosition();
    const engine::Vec2 onScreen = qorex::CQXUtils::GetScreenPosition(at);
    const engine::Vec2 middle = qorex::CQXUtils::GetScreenCenterPos();
    // The distance is taken on the screen, per axis. Offsets of 4 and 5 points skip the camera
    // move, but 0 and 6 do not, and the menu then waits for the event at the end of the move.
    if (std::fabs(onScreen.x - middle.x) <= kFocusNearPoints &&
        std::fabs(onScreen.y - middle.y) <= kFocusNearPoints) {
        byname::Event_ScaleEndOpenBuildMenu();
    } else {
        qorex::CQXUtils::FocusDestinationToScreenCenter(
            at, kFocusCityBuildingScale, kFocusCityBuildingSeconds, kEventScaleEndOpenBuildMenu);
    }
    return true;
}

// Returns true as soon as the load has been started, not when the city is ready. A later step that
// needs the city has to test for it, as Cinematic_Func_FocusCityBuilding does with the game state.
bool Cinematic_Func_ReturnToCity(const CinematicStep&) {
    UI_CloseAllPageLayerByZOrder(enZorderUI);
    gamestate_Start_load_MainCity(0);
    return true;
}

// Closes the pages before the load begins and, like the return to the city, does not wait for the
// map to be ready.
bool Cinematic_Func_ReturnToMap(const CinematicStep&) {
    UI_CloseAllPageLayerByZOrder(enZorderUI);
    gamestate_Start_load_WorldMap();
    return true;
}
