// The page check's walk, its record of what the pages showed and the steps roads are made of.
#include "tests/support/PageCheck.h"

#include "engine/RichText.h"
#include "engine/ScrollView.h"
#include "game/Enum/Cmd.h"
#include "game/SceneMap/worldmap/worldmap.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/RewardShowManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/names/BuildingFuncMenu_Names.h"
#include "game/names/SpeedUpPage_Names.h"
#include "game/ui/city/BuildingLvup.h"
#include "game/ui/city/SpeedUpPage.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CActorManger.h"
#include "qorex/CGameLogic.h"
#include "qorex/CGameMapLevel.h"
#include "qorex/CProgManager.h"
#include "qorex/CQXUtils.h"
#include "qorex/CUIManger.h"
#include "qorex/Host.h"
#include "qorex/UIConstants.h"
#include "tests/support/MarchOrders.h"
#include "tests/support/PageProbe.h"
#include "tests/support/PageWidest.h"
#include "tests/support/PeerClient.h"
#include "tests/support/WorldMapFixture.h"

#include <cmath>
#include <iostream>
#include <map>
#include <set>

namespace polis::test {
namespace {

// The layers on which pages open, from the bottom up.
constexpr int kPageLayers[] = {
    qorex::enZorderMainMenuBar, qorex::enZorderUI,     qorex::enZorderLoading,
    qorex::enZorderAwardDrop,   qorex::enZorderMsgBox, qorex::enZorderPopUp,
    qorex::enZorderSystem,      qorex::enZorderTouch,  qorex::enZorderWarning};
// The layers of covers over the pages (the loading, the touch catcher, the alarm's tint): read,
// but the page below still takes the player's presses.
constexpr int kCoverLayers[] = {qorex::enZorderLoading, qorex::enZorderTouch,
                                qorex::enZorderWarning};

// What the check found on the area's roads walked so far.
struct PageCheckRecord {
    // Set while a road is walked and null otherwise; with no server there are no widest values to
    // draw on, and checkShown stops after the pass over the texts as they are.
    devserver::Server* server = nullptr;  // the road's
    // Names of pages, ground layouts and map parts, gathered over the area's roads together: a
    // layout in `reaches` has to open on one of them, not on each.
    std::set<std::string> opened;
    std::set<size_t> byDesignShown;   // the entries of PageCheckByDesign that covered a fault
    std::set<size_t> trueZerosShown;  // the entries of PageCheckTrueZeros that covered one
    std::vector<int> seen;            // the layout nodes shown, as FitOptions::seen gathers them
    // page -> "widget|fault" -> the failure, the first time it showed
    std::map<std::string, std::map<std::string, FitFailure>> failures;
};

// One record serves the whole program, so the steps need no handle to it; PageCheckWalk empties it
// before an area's first road.
PageCheckRecord& record() {
    static PageCheckRecord r;
    return r;
}

// `onScreen`: a part of the map held to the screen where the camera shows it, whose layer the
// exceptions allow off the screen only as the layout is read at 0,0.
void note(const std::string& page, const FitFailure& f, bool onScreen = false) {
    // The general exceptions come first and end the matter: a fault they cover is not counted for
    // the tables below, so an entry there that covers only such faults would be reported as
    // showing no more. A part held to the screen gets no such pardon for being off it.
    for (const FitException& e : FitExceptions())
        if (FitCovers(e, page, f) && !(onScreen && f.fault == FitFault::OffScreen)) return;
    bool byDesign = false;
    const auto allowedBy = [&](const std::vector<PageByDesign>& table, std::set<size_t>& shown) {
        // The loop goes on after a match, so that when two entries cover the same fault both are
        // marked as shown. The marks are indices into the table, which holdShown reads back in the
        // same order.
        for (size_t i = 0; i < table.size(); ++i) {
            if (!FitCovers(table[i].allowance, page, f)) continue;
            shown.insert(i);
            byDesign = true;
        }
    };
    allowedBy(PageCheckByDesign(), record().byDesignShown);
    allowedBy(PageCheckTrueZeros(), record().trueZerosShown);
    if (byDesign) return;
    // emplace keeps the first failure under a key. The same widget with the same fault, met again
    // on a later road or in the widened pass, adds nothing, while a second kind of fault on that
    // widget gets its own entry.
    record().failures[page].emplace(f.widget + "|" + FitFaultName(f.fault), f);
}

// The body text of the message box shown now.
std::string boxBody() {
    // The text is put together from the direct children of the rich text node. A box without that
    // node gives an empty string too, which checkShown reports like an empty body.
    constexpr int kBoxBody = 1485;  // the layout whose rich text the box fills
    engine::Node* body = PageProbe::widget(kMessageBoxPage, kBoxBody);
    std::string text;
    if (body)
        for (const engine::NodePtr& child : body->getTreeChildren())
            text += PageProbe::textOf(child.get());
    return text;
}

// A function's static rather than a global: areas register from static initialisers of other
// source files, whose order against this one is not fixed, and the list is made by whichever call
// comes first.
std::vector<const PageArea& (*)()>& registered() {
    static std::vector<const PageArea& (*)()> areas;
    return areas;
}

}  // namespace

bool PageCheckRegister(const PageArea& (*area)()) {
    // Only the function is kept. The area itself is built when PageCheckAreas calls it, after
    // static initialisation, so an area may use other statics freely.
    registered().push_back(area);
    return true;
}

std::vector<const PageArea*> PageCheckAreas() {
    std::vector<const PageArea*> out;
    for (auto area : registered()) out.push_back(&area());
    return out;
}

const std::vector<PageByDesign>& PageCheckByDesign() {
    constexpr const char* kRewardShow =
        "a reward show plays over whatever page is open for a moment and goes by itself";
    // Built once and constant, since PageCheckRecord refers to entries by index. The first field
    // only says which area's walk must show the placement; `note` applies the allowance whatever
    // area is being walked.
    static const std::vector<PageByDesign> table = {
        {"the city's buildings",
         {"UI/UI_Reward_Res_Show", "/354$", {FitFault::ControlCovered}, kRewardShow}},
        {"chat", {"UI/UI_Reward_RedBag_Show", "/196$", {FitFault::ControlCovered}, kRewardShow}},
        {"shops and rewards",
         {"UI/UI_Tips",
          "/999/111$",
          {FitFault::ControlCovered},
          "a tip floats over the page's middle for a moment and fades by itself, taking no touch"}},
        {"a newcomer",
         {"ui_guide_TipBox",
          "/10/*$",
          {FitFault::ControlCovered},
          "the advisor's speech box stands over the foot of the screen while the advisor speaks; "
          "the player reads it and taps on"}},
        {"shops and rewards",
         {"UI/item_info",
          "/213/90/*$",
          {FitFault::TextOverflow},
          "the item's bubble is laid out around its description as it opens: a longer one opens "
          "a larger bubble, held to the screen, and never shows in the box a shorter one took"}},
        {"the city",
         {"ui_mainmenubar",
          "/260/*/225/3$",
          {FitFault::BlankText},
          "the chat strip's line of a channel shows nothing while no message has come on it"}},
        {"mail",
         {"ui_mainmenubar",
          "/230/233/14/180",
          {FitFault::OutsideParent},
          "the unread mail count sits over its button's corner by design"}},
        {"the city",
         {"ui_mainmenubar",
          "/59/13/476",
          {FitFault::OutsideParent},
          "the quest count sits over its button's corner by design"}},
        {"the world map",
         {"ui_mainmenubar",
          "/230/266/458",
          {FitFault::OutsideParent},
          "the march count sits over its button's corner by design"}},
        {"the royal city",
         {"ui_mainmenubar",
          "/230/945/235",
          {FitFault::OutsideParent},
          "the royal button's countdown stands under the button by design"}},
        {"the city",
         {"ui_mainmenubar",
          "/230/945/236",
          {FitFault::OutsideParent},
          "the royal button's caption of a war under way stands under the button, where the "
          "countdown stands before the war, by design"}},
        {"the city",
         {"ui_mainmenubar",
          "/260/2",
          {FitFault::OffScreen, FitFault::OutsideParent},
          "the chat strip's other channels wait beside the screen for the swipe that brings "
          "them in"}},
        {"the city",
         {"ui_mainmenubar",
          "/260/3",
          {FitFault::OffScreen, FitFault::OutsideParent},
          "the chat strip's other channels wait beside the screen for the swipe that brings "
          "them in"}},
        {"the city",
         {"UI/BuildTopFloat",
          "/*$",
          {FitFault::OutsideParent},
          "a building's bubbles are centred on the corner of their layer, which the city places "
          "on the building's point"}},
        {"the city's buildings",
         {"UI/SoldierCamp_Train",
          "/BGLayout/392",
          {FitFault::OffScreen, FitFault::OutsideParent},
          "the carousel's side soldiers wait beside the screen and the middle one stands out of "
          "the strip, by design"}},
        {"the city's buildings",
         {"UI/BuildingFuncNewMenu.csb",
          "/1000/64/302",
          {FitFault::OutsideParent},
          "the circle under the single button turns: its box at an angle is larger than it"}},
        {"the world map",
         {"ui_newcitymenu",
          "/64/*/4",
          {FitFault::OutsideParent},
          "a ring button's mark sits over its button's corner by design"}},
        {"the world map",
         {"ui_newcitymenu",
          "/300$",
          {FitFault::OffScreen},
          "the ring's close area spreads past the screen around the ring, so that a tap anywhere "
          "beside the ring closes it"}},
        {"the world map",
         {"ui_newcitymenu",
          "/64$",
          {FitFault::OffScreen},
          "the ring's frame draws nothing: by a tile at the screen's edge it reaches past it, "
          "while its buttons and texts are held to the screen"}},
        {"the world map",
         {"UI/Map_ui",
          "/364/18/30/33",
          {FitFault::OutsideParent},
          "the title icon and the nation flag stand before the name they mark, by design"}},
        {"the world map",
         {"UI/Map_ui",
          "/364/18/30/1094",
          {FitFault::OutsideParent},
          "the title icon and the nation flag stand before the name they mark, by design"}},
    };
    return table;
}

// The order matters to callers: layers go from the bottom up, and PageCheckOpenPages takes the
// last name that is not a cover as the page on top.
std::vector<std::string> PageCheckOpenPageNames() {
    std::vector<std::string> pages;
    for (int layer : kPageLayers)
        for (const std::string& name : PageProbe::openPages(layer)) pages.push_back(name);
    return pages;
}

namespace {

// Checks one page (or a part of the map) as shown and with its texts widened. A part of the map
// stands in map points, where the camera shows it: it is held to its own boxes and texts, and to
// the screen only where the camera shows it to the player (`onScreen`); the map's taps reach it
// through the camera.
void checkShown(const std::string& name, engine::Widget& page, bool onTop, bool onMap,
                bool onScreen = false) {
    // Counted as opened before anything is checked, so a page with faults still satisfies
    // `reaches`.
    record().opened.insert(name);
    FitOptions texts;
    texts.texts = true;
    texts.zeros = true;
    // Presses are asked only of the page on top. One below it is rightly covered, and a part of
    // the map takes its taps through the camera.
    texts.pressable = onTop && !onMap;
    texts.seen = &record().seen;
    // The failure is taken by value because the suffix is added to its detail. A map part not held
    // to the screen has its OffScreen faults dropped here, before they reach the record.
    const auto noteShown = [&](FitFailure f, const char* suffix) {
        if (onMap && !onScreen && f.fault == FitFault::OffScreen) return;
        f.detail += suffix;
        note(name, f, onScreen);
    };
    for (const FitFailure& f : FitCheck(page, texts)) noteShown(f, "");
    for (const FitFailure& f : FitEmptyTexts(page, name)) noteShown(f, "");
    // An empty body has its own check, because the rich text's children are made as the box is
    // filled: with none made there is no text node to find at fault.
    if (name == kMessageBoxPage && boxBody().empty())
        note(name, {"/1485", FitFault::EmptyText, "a message box with no body text"});
    if (!record().server) return;
    // FitWiden changes the page's own texts in place and returns what is needed to put them back.
    // Nothing widened means nothing to restore, and the second pass would only repeat the first.
    const std::vector<FitWidened> widened = FitWiden(page, PageWidest(*record().server));
    if (widened.empty()) return;
    // The nodes shown were gathered in the first pass; the widened one looks only for faults.
    texts.seen = nullptr;
    for (const FitFailure& f : FitCheck(page, texts)) noteShown(f, " (widened)");
    // The road plays on with this same page, so the real texts must be back before checkShown
    // returns; an early return between FitWiden and here would leave the widest values on the
    // page.
    FitRestore(widened);
}

// The open pages composed as drawn: a page over others draws its own panel under what it shows.
void checkComposed(const std::vector<std::string>& pages,
                   const std::function<bool(const std::string&)>& which) {
    // `drawn` runs in step with `pages`, so the page index in a failure serves for both. The whole
    // stack is composed even when `which` is given: the filter only chooses whose failures are
    // noted, since a page shows through because of its neighbours.
    std::vector<engine::Widget*> drawn;
    for (const std::string& name : pages) drawn.push_back(PageProbe::page(name));
    for (const FitPageFailure& f : FitShowThrough(drawn))
        if (!which || which(pages[f.page])) note(pages[f.page], f.failure);
}

// The layouts shown on the current map's ground below `node` (a building's ring menu, bubbles,
// level sign and progress bars), each by the layout name its copy carries.
void checkGroundLayouts(engine::Node& node, const std::function<bool(const std::string&)>& which) {
    // The set of shipped layout names is gathered on the first call and kept, as this function
    // calls itself for each branch of the ground.
    static const std::set<std::string> shipped = [] {
        const std::vector<std::string> names = FitShippedLayouts();
        return std::set<std::string>(names.begin(), names.end());
    }();
    for (const engine::NodePtr& child : node.getTreeChildren()) {
        // A hidden node ends its branch, so a layout inside a hidden holder is not taken as shown.
        if (!child->isVisible()) continue;
        auto* widget = dynamic_cast<engine::Widget*>(child.get());
        // A widget counts as a layout's copy only by its name. The search stops at it, whether or
        // not `which` takes it, because checkShown reads what stands below; other nodes are
        // searched further down.
        if (widget && shipped.count(child->getName())) {
            if (!which || which(child->getName()))
                checkShown(child->getName(), *widget, false, true);
        } else {
            checkGroundLayouts(*child, which);
        }
    }
}

// Every text shown below `node`, in drawing order.
std::string shownTexts(const engine::Node* node) {
    // A hidden child adds its separator but no text, so showing it changes the string once it has
    // a text. For a node reading A with a child reading B and a hidden one, the result is "A|B|".
    if (!node || !node->isVisible()) return {};
    std::string out = PageProbe::textOf(node);
    for (const engine::NodePtr& child : node->getTreeChildren())
        out += "|" + shownTexts(child.get());
    return out;
}

}  // namespace

void PageCheckOpenPages(const std::function<bool(const std::string&)>& which) {
    std::set<std::string> covers;
    // Covers are gathered by name first, so that the loop below can pass over them when it looks
    // for the page on top.
    for (int layer : kCoverLayers)
        for (const std::string& name : PageProbe::openPages(layer)) covers.insert(name);
    std::vector<std::string> pages;
    std::string top;
    for (const std::string& name : PageCheckOpenPageNames()) {
        // The waiting page is left out altogether: it is neither checked, nor composed with the
        // others, nor able to be the top.
        if (name == kWaitingPage || !PageProbe::page(name)) continue;
        pages.push_back(name);
        // The last name that is not a cover wins. With the menu bar, a shop above it and a page on
        // the touch layer, the shop is the top: the other two are still checked, but not for their
        // presses.
        if (!covers.count(name)) top = name;
    }
    for (const std::string& name : pages)
        if (!which || which(name)) checkShown(name, *PageProbe::page(name), name == top, false);
    checkComposed(pages, which);
    // The city's ground; the world map's parts are read by its roads' own steps
    // (PageCheckMapPart), where the camera shows them.
    qorex::CGameMapLevel* level = qorex::CGameLogic::GetInstance()->GetCurGameMapLevel();
    // Only the city's map has its ground read here, and only when a level stands and has a map
    // node; at the splash there may be neither.
    if (level && level->GetMapLevelType() == qorex::GameMapLevelType_City)
        if (engine::Node* ground = level->GetMapNode()) checkGroundLayouts(*ground, which);
}

void PageWatch::look(const std::function<bool(const std::string&)>& which) {
    std::string now;
    // The state is boiled down to one string: the shown texts of the watched pages, then the names
    // of the open pages. A watched page that is not open adds only its "#", so its opening and
    // closing count as changes as well.
    for (const std::string& page : textPages_) now += shownTexts(PageProbe::page(page)) + "#";
    for (const std::string& name : PageCheckOpenPageNames()) now += "|" + name;
    // look is called on each frame, and the full check reads and widens whole pages, so an
    // unchanged string ends the call here. With no watched pages only the list of open pages can
    // set off a check.
    if (now == seen_) return;
    PageCheckOpenPages(which);
    seen_ = std::move(now);
}

void PageCheckMapPart(const std::string& layout, engine::Widget& part, bool onScreen) {
    checkShown(layout, part, false, true, onScreen);
}

void PageCheckNoteLayout(const std::string& layout) {
    record().opened.insert(layout);
}

bool PageSettle(EndToEnd& e2e) {
    // Settled means that the waiting page is gone, within 300 frames. The 30 frames after it run
    // even when that wait fails, and the result tells only of the wait, not of the movements.
    const bool answered = e2e.runUntil([] { return !PageProbe::isOpen(kWaitingPage); }, 300);
    e2e.runFrames(30);
    return answered;
}

bool PageSettleAndCheck(EndToEnd& e2e) {
    // The pages are checked even if the answers did not come in time, so their faults are recorded
    // beside the step that failed.
    const bool ok = PageSettle(e2e);
    PageCheckOpenPages();
    return ok;
}

void PagePressTabsAndCheck(EndToEnd& e2e, const char* page, int bar,
                           std::initializer_list<int> tabs) {
    for (int tab : tabs) {
        // EXPECT rather than ASSERT: a tab that does not take its press fails the test, but the
        // remaining tabs are still visited.
        EXPECT_TRUE(PageProbe::press(page, {bar, tab})) << page << " tab " << tab;
        EXPECT_TRUE(PageSettleAndCheck(e2e));
    }
}

void PageScrollThroughAndCheck(EndToEnd& e2e, engine::Node* view) {
    auto* scroll = dynamic_cast<engine::ScrollView*>(view);
    // The ASSERT leaves only this function. The test is marked as failed, yet the calling step
    // goes on, as PageSpeedUpRead does when it returns true afterwards.
    ASSERT_TRUE(scroll) << "no scroll view to move through";
    const bool across = scroll->getDirection() == engine::ScrollView::Direction::Horizontal;
    const engine::Size shown = scroll->getContentSize();
    const engine::Size whole = scroll->getInnerContainerSize();
    const float length = across ? shown.width : shown.height;
    const float beyond = (across ? whole.width : whole.height) - length;
    // One stop for the start and one for each view's length, or part of one, beyond it. A view 400
    // high over contents 1000 high has 600 beyond: 600 / 400 rounds up to 2, so 3 stops at 0, 50
    // and 100 percent. Contents that fit, or a view of no length, get a single stop, which also
    // avoids dividing by zero.
    const int stops =
        beyond > 0 && length > 0 ? 1 + static_cast<int>(std::ceil(beyond / length)) : 1;
    for (int i = 0; i < stops; ++i) {
        // The last stop lands exactly on 100, so the final row is seen whatever the length. A
        // single stop stays at 0, as stops - 1 would be a zero divisor.
        const float percent = stops > 1 ? 100.0f * i / (stops - 1) : 0;
        if (across)
            scroll->jumpToPercentHorizontal(percent);
        else
            scroll->jumpToPercentVertical(percent);
        e2e.runFrames(2);
        PageCheckOpenPages();
    }
}

bool PageOpensOver(EndToEnd& e2e, const char* below) {
    return e2e.runUntil(
        [below] {
            // Only the last page of the UI layer is compared, so a page that opens on another
            // layer does not end the wait.
            const std::vector<std::string> open = PageProbe::openPages(qorex::enZorderUI);
            return !open.empty() && open.back() != below;
        },
        300);
}

bool PageRewardShownAndGone(EndToEnd& e2e) {
    PageWatch watch({});
    bool shown = false;
    return e2e.runUntil(
        [&] {
            // The look comes before the test for the pop-up, in the same call, so the pop-up is
            // checked on the frame where it first appears in the list and not when it is already
            // closing.
            watch.look([](const std::string& page) { return page == kRewardItemPage; });
            // The flag stays true once set. Without it the wait would end at once, since the
            // pop-up is also not open before it has come.
            shown = shown || PageProbe::isOpen(kRewardItemPage);
            return shown && !PageProbe::isOpen(kRewardItemPage);
        },
        600);
}

bool PageSpeedUpRead(EndToEnd& e2e) {
    // The wait for the page comes first: PageSettle alone would be content with no waiting page,
    // even if the speed-up page had not opened yet.
    if (!e2e.runUntil([] { return PageProbe::isOpen(kSpeedUpPage); }, 300) ||
        !PageSettleAndCheck(e2e))
        return false;
    PageScrollThroughAndCheck(e2e, PageProbe::widget(kSpeedUpPage, EUISpeedUpPage_List));
    return true;
}

engine::Node* PageSpeedUpUsed(int itemId) {
    auto* list =
        dynamic_cast<engine::ListView*>(PageProbe::widget(kSpeedUpPage, EUISpeedUpPage_List));
    const qorex::CDataRow* item = Util_GetItemRow(itemId);
    if (!list || !item) return nullptr;
    // A row is found by the name the player reads, so the item's name is taken from the game's
    // text table and compared with the text shown in the row.
    const std::string name = GetGameTextChar(item->GetChar("STR_LC_T"));
    constexpr int kRowName = 3004;
    for (const auto& row : list->getItems()) {
        if (PageProbe::textOf(UI_GetNode(row.get(), kRowName)) != name) continue;
        engine::Node* use = UI_GetNode(row.get(), EUISpeedUpPage_RowUseButton);
        PageProbe::scrollIntoView(use);
        // The first row with the name decides. If its button does not take the press the answer is
        // nullptr, and no later row is tried.
        return PageProbe::press(use) ? use : nullptr;
    }
    return nullptr;
}

bool PageSpeedUpBack(EndToEnd& e2e) {
    constexpr int kBackHolder = 4000, kBack = 30;
    // The three steps run from left to right and stop at the first that fails; settling is reached
    // only when the page has closed.
    return PageProbe::press(kSpeedUpPage, {kBackHolder, kBack}) &&
           e2e.runUntil([] { return !PageProbe::isOpen(kSpeedUpPage); }, 300) && PageSettle(e2e);
}

bool PageRingWorkSpeedUp(EndToEnd& e2e, int buildingType) {
    if (!e2e.tapCityBuilding(buildingType)) return false;
    // PageSettleAndCheck then waits for the answers and checks the open ring before its progress
    // button is pressed, as that press leads away from it.
    e2e.runFrames(15);  // the ring opens with a movement the player sees end
    return PageSettleAndCheck(e2e) &&
           e2e.tapBuildingMenu(buildingType, kBuildingMenuProgressButton) && PageSpeedUpRead(e2e) &&
           PageSpeedUpBack(e2e);
}

bool PageTapCityGround(engine::Vec2 at) {
    qorex::CGameMapLevel* level = qorex::CGameLogic::GetInstance()->GetCurGameMapLevel();
    if (!level) return false;
    // A tap on the map needs its point in view, so the camera moves before the tap and not after
    // it.
    level->SetToCamera(at, false);
    return PageProbe::tapMap(at);
}

std::function<void(EndToEnd&)> PageBuildingRoad(int buildingType, int button) {
    // The two numbers are captured by value, as the road runs long after this function has
    // returned. A failed step leaves this lambda only: the road ends, and the walk goes on to the
    // next one.
    return [buildingType, button](EndToEnd& e2e) {
        PAGE_ROAD_STEP(e2e.tapBuildingMenu(buildingType, button));
        PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    };
}

// The type picks the building whose ring menu is tapped, the id the progress record waited for.
// The building must have no build record beforehand, or the last wait would be met at once and
// prove nothing.
bool PageUpgradeStarted(EndToEnd& e2e, int buildingType, int buildingId) {
    return e2e.tapBuildingMenu(buildingType, kBuildingMenuPairFirst) && PageSettle(e2e) &&
           PageProbe::press(PageProbe::widget(kBuildingLvupPage, EUIBuildingLvup_UpgradeButton)) &&
           e2e.runUntil(
               [buildingId] {
                   return qorex::CProgManager::GetInstance()->GetProgData(qorex::enProgType_Build,
                                                                          buildingId) != nullptr;
               },
               300);
}

bool PageMemberAsksHelp(EndToEnd& e2e, PeerClient& member, const std::string& device) {
    constexpr int kBarHelpAll = 415;  // the menu bar's help-all, in its right panel
    // Each step depends on the one before it: the member has to be logged in to join the alliance,
    // and in the alliance to ask its help. Only then is it worth waiting for the button on the
    // player's side.
    return member.logIn(device) && member.joinAlliance(7) && member.trainAndAskHelp(kArcher, 10) &&
           e2e.runUntil(
               [] {
                   return PageProbe::visible(kMainMenuBarPage,
                                             {EUIMainMenuBar_RightPanel, kBarHelpAll});
               },
               300);
}

bool PageWorldMapByBar(EndToEnd& e2e) {
    // The count is taken before the press, so that the request the press brings about is told
    // apart from earlier ones.
    const int views = e2e.server().receivedCount(GRID_VIEW_REQ);
    if (!PageProbe::press(kMainMenuBarPage,
                          {EUIMainMenuBar_BottomPanel, EUIMainMenuBar_WorldButton}))
        return false;
    qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
    return e2e.runUntil(
               [&] {
                   // Both are needed: the state can change before the view around the city has
                   // been asked for. The request has then reached the server, and PageSettle lets
                   // its answer come in.
                   return logic->GetCurrentStateType() == qorex::enGameState_WildMap &&
                          e2e.server().receivedCount(GRID_VIEW_REQ) > views;
               },
               900) &&
           PageSettle(e2e);
}

bool PagePeerHoldsLand(EndToEnd& e2e, PeerClient& peer, int x, int y) {
    if (!peer.send(MARCH_REQ, OccupyOrder(x, y, 40, {206, 184})) || !peer.waitFor(MARCH_NTF))
        return false;
    // The march is brought to its end by moving time on instead of running frames. Both clocks
    // move by the same 60,000, so the times the server sends still agree with the client's own
    // clock.
    e2e.server().advanceClock(60'000);
    e2e.client().clock().advance(60'000);
    // The peer's arrival is awaited before the player opens the world map, so the land is already
    // held when the map asks for its view; the later wait is for the map to have built it.
    return peer.waitFor(MARCH_COMPLETE_NTF) && PageWorldMapByBar(e2e) &&
           e2e.runUntil(
               [x, y] {
                   return qorex::CActorManger::GetInstance()->FindWildMapLandingByTilePos(x, y) !=
                          nullptr;
               },
               300) &&
           PageSettle(e2e);
}

bool PageCityByBar(EndToEnd& e2e) {
    if (!PageProbe::press(kMainMenuBarPage,
                          {EUIMainMenuBar_BottomPanel, EUIMainMenuBar_HomeButton}))
        return false;
    qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
    // Unlike the way out to the world map, no request is counted here: the state alone ends the
    // wait, and PageSettle sees to the answers.
    return e2e.runUntil([&] { return logic->GetCurrentStateType() == qorex::enGameState_MainCity; },
                        900) &&
           PageSettle(e2e);
}

engine::Widget* PageRingAndCheck(EndToEnd& e2e, int x, int y) {
    if (!e2e.tapTile(x, y)) return nullptr;
    // The control panel is the game's current one, whatever opened it; a tap that opened none, or
    // left it hidden, gives nullptr and checks nothing.
    auto* ring = dynamic_cast<engine::Widget*>(qorex::CQXUtils::GetCurrentControlPanel());
    if (!ring || !ring->isVisible()) return nullptr;
    PageSettle(e2e);  // the bloom ended and the owner's name answered
    PageCheckMapPart(kWorldMapMenuLayout, *ring, true);
    return ring;
}

bool PageRingClose() {
    // With no ring open the result is false, so a road that closes a ring it did not open stops
    // there.
    engine::Node* ring = qorex::CQXUtils::GetCurrentControlPanel();
    return ring && PageProbe::press(UI_GetNode(ring, kMenuCloseArea));
}

void PageCheckWalk(const PageArea& area) {
    // What an earlier area's walk in the same run recorded must not count for this one, either as
    // its faults or as its opened layouts.
    record() = {};
    for (const PageRoad& road : area.roads) {
        SCOPED_TRACE(road.name);
        EndToEnd::Options options;
        options.asNewGuest = road.newcomer;
        options.serverClockFollowsClient = road.clockFollows;
        // Each road gets a client and server of its own, so no road sees what another did; only
        // the record lasts from one to the next.
        EndToEnd e2e(options);
        // A fatal failure here or on the way to the city ends the whole walk, so neither the later
        // roads nor the comparisons with the lists are run.
        ASSERT_TRUE(e2e.started());
        record().server = &e2e.server();
        PageCheckSeedNumbers(e2e.server());
        // The road's own seed comes after the shared numbers, so it can overwrite them, for
        // instance to take a number back to 0.
        if (road.seed) road.seed(e2e.server());
        // There are three ways to start: from the splash, where the client is only started; as a
        // newcomer, where the road's taps do everything; or as the grown player, brought to the
        // city and checked there first. A road marked both fromSplash and newcomer takes the
        // first.
        if (road.fromSplash) {
            qorex::Host::instance().start();
            e2e.runFrames(12);
        } else if (!road.newcomer) {
            ASSERT_TRUE(e2e.playToCity());
            ASSERT_TRUE(PageSettleAndCheck(e2e));
        }
        road.taps(e2e);
        // The server ends with this round of the loop, so the record lets go of it first.
        record().server = nullptr;
    }
    const PageCheckRecord& r = record();
    // The ledger sets each recorded failure against the area's known faults, and `finish` then
    // reports known faults that no road showed. It runs after the last road, as a fault may show
    // on just one of them.
    FitLedger ledger(area.knownFaults);
    for (const auto& [page, faults] : r.failures)
        for (const auto& [key, f] : faults) ledger.hold(page, f);
    ledger.finish("the known fault of", "shows no more: take it off the list");
    const auto holdShown = [&](const std::vector<PageByDesign>& table,
                               const std::set<size_t>& shown, const char* what) {
        for (size_t i = 0; i < table.size(); ++i) {
            const PageByDesign& d = table[i];
            // Indices are those of the whole table, so other areas' entries are skipped rather
            // than filtered out beforehand. The string_view makes this a comparison of the names'
            // characters and not of two pointers.
            if (std::string_view(d.area) != area.name) continue;
            EXPECT_TRUE(shown.count(i))
                << what << d.allowance.layout << " " << d.allowance.widget
                << " shows no more on this area's roads: take it off the list";
        }
    };
    holdShown(PageCheckByDesign(), r.byDesignShown, "the placement by design of ");
    holdShown(PageCheckTrueZeros(), r.trueZerosShown, "the true zero of ");
    for (const std::string& layout : area.reaches)
        EXPECT_TRUE(r.opened.count(layout)) << layout << " did not open on this area's roads";
    // This list is held against every area's walk: a layout listed as out of reach fails whichever
    // area opens it, so the list cannot go stale unnoticed.
    for (const Unreached& u : PageCheckUnreached())
        EXPECT_FALSE(r.opened.count(u.layout))
            << u.layout << " is opened by a road now: take it off the list of pages not reached";
    // Written even when the checks above have failed, since they are EXPECTs: the test that
    // gathers the areas' nodes still gets this area's part.
    PageCheckWriteSeen(area.name, r.seen);
    std::cout << "[ page check ] " << area.name << ": " << r.opened.size() << " pages opened:";
    for (const std::string& p : r.opened) std::cout << " " << p;
    std::cout << "\n";
}

}  // namespace polis::test
