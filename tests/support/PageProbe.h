// Test helpers over the open pages: find a widget by page and tag (or a path of tags, panel
// first), read its text and visibility, tap it as a player does (a touch through the engine's
// touch dispatcher at the place it is drawn, qorex/PlayerTouch.h), and step the engine's frame.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Types.h"

namespace engine {
class Node;
class Widget;
}  // namespace engine

namespace polis::test {

// The page the layer shows while it waits for an answer (Util/WaitingPage keeps its name to
// itself).
inline constexpr const char* kWaitingPage = "UI/Waiting_connect";

// One widget a layout must hold: the page, the tags followed from its root (each looked up below
// the one before) and the kind the code expects there.
struct LayoutTag {
    std::string page;
    std::vector<int> path;
    std::string kind;
};

// The same within one page.
struct PageTag {
    std::vector<int> path;
    std::string kind;
};

class PageProbe {
  public:
    // Reads the layouts of the source tree (assets/layouts), whatever the working folder.
    static void useSourceLayouts();
    // Reads the layouts of a fixture folder (below tests/fixtures) instead.
    static void useFixtureLayouts(const std::string& relative);
    // Opens a page of a fixture folder's layouts (a stand-in page, or a faulty layout) on the UI
    // layer or `zOrder` (kept through closes of the layer when `kept`), then reads the source
    // tree's layouts again; nullptr when it does not open.
    static engine::Widget* openFixturePage(const std::string& folder, std::string_view name);
    static engine::Widget* openFixturePage(const std::string& folder, std::string_view name,
                                           int zOrder, bool kept = false);
    // An empty screen: a fresh scene and page manager, no touches down, no sounds recorded, the
    // layouts of the source tree.
    static void freshScreen();

    // The open page of that name (its close not asked yet), or nullptr.
    static engine::Widget* page(std::string_view name);
    static bool isOpen(std::string_view name);
    // Names of the open pages of a layer, from the bottom up.
    static std::vector<std::string> openPages(int zOrder);

    // The widget under the page found by following the tags in order (each looked up below the
    // one before), or nullptr.
    static engine::Node* widget(std::string_view page, std::initializer_list<int> tags);
    static engine::Node* widget(std::string_view page, const std::vector<int>& tags);
    static engine::Node* widget(std::string_view page, int tag) { return widget(page, {tag}); }

    // What a widget shows: a label's text, a button's title, an edit box's content, or a rich
    // text's lines joined by "\n". The empty text for a missing widget.
    static std::string text(std::string_view page, std::initializer_list<int> tags);
    static std::string text(std::string_view page, int tag) { return text(page, {tag}); }
    static std::string textOf(const engine::Node* node);

    // The kind of the widget at `tags` (each looked up below the one before) in a fresh copy of
    // the page's layout under assets/layouts: "no layout" or "missing" when there is none.
    static std::string layoutKind(std::string_view page, const std::vector<int>& tags);
    // Expects every case to resolve to its kind; a failure names the page and the tag path.
    static void expectLayoutKinds(const std::vector<LayoutTag>& cases);
    static void expectLayoutKinds(std::string_view page, const std::vector<PageTag>& cases);

    // Visible with every ancestor; false for a missing widget.
    static bool visible(std::string_view page, std::initializer_list<int> tags);
    static bool visible(std::string_view page, int tag) { return visible(page, {tag}); }

    // A tap on the middle of the widget, through the touch dispatcher (so what lies above it
    // sees the touch first), whatever lies there. False when the widget is missing.
    static bool tap(std::string_view page, std::initializer_list<int> tags);
    static bool tap(std::string_view page, int tag) { return tap(page, {tag}); }
    // A touch that begins, moves and ends at `at` (world points), through the touch dispatcher.
    static void tapAt(engine::Vec2 at);

    // The player's press: a tap on the centre of the widget where it is drawn, through the touch
    // dispatcher. A widget the player could not press there (hidden, taking no touches, disabled,
    // outside the screen or its list's view, covered by another page or a lock) is not touched,
    // and the test fails saying why. False when the widget is missing or was not pressed.
    static bool press(std::string_view page, std::initializer_list<int> tags);
    static bool press(std::string_view page, int tag) { return press(page, {tag}); }
    // The same on a widget found already (a list's row, say).
    static bool press(engine::Node* node);
    // The player's scroll of every list or scroll view `node` lies in, innermost first, until
    // its middle shows in the view (as far as the view scrolls).
    static void scrollIntoView(engine::Node* node);
    // The same at the world point `at` of the widget (a carousel's side, say); the test fails,
    // and nothing is touched, when the point lies outside it or does not reach it.
    static bool pressAt(engine::Node* node, engine::Vec2 at);
    // The player's swipe over `node` from its centre by `by` world points (a carousel turned);
    // the test fails, and nothing is touched, when a press at its centre would not reach it.
    static bool swipe(engine::Node* node, engine::Vec2 by);
    // Why the player could not press `node` now, or the empty text when a press would reach it.
    // The touch dispatcher is asked what a touch at its centre would reach; nothing is told.
    static std::string whyNotPressable(engine::Node* node);
    // A began and an ended event handed to the widget itself: no hit test, nothing above it sees
    // them. Only for unit tests of one widget that is not on the screen as a player sees it; a
    // test failure when `node` is no widget.
    static void fireEventsDirectly(engine::Node* node);
    static bool fireEventsDirectly(std::string_view page, std::initializer_list<int> tags);
    static bool fireEventsDirectly(std::string_view page, int tag) {
        return fireEventsDirectly(page, {tag});
    }
    // The player's tap on the ground of the current map scene at the map point `mapPosition`,
    // where the camera shows it, through the touch dispatcher: in the city the building or
    // touch area there, on the world map the tile's actor or the empty tile. The test fails,
    // and nothing is touched, when there is no map scene, the point is off the screen, or
    // something else (a page, the ring menu) takes the touch there.
    static bool tapMap(engine::Vec2 mapPosition);
    // A press on a button of the message box shown now.
    enum class BoxButton { Only, Left, Right };
    static bool pressBox(BoxButton button);
    // Closes the box shown now as the player declines it: its only button, else its left one.
    static bool dismissBox();
    // The message of the box shown now as the player reads it: its body's lines when they lie in
    // a box that holds them inside the body panel; the empty text when there is no body, or its
    // lines are drawn outside its box or the panel.
    static std::string boxBody();
    // Whether the screen is busy as a player sees it: the waiting page (an answer awaited, or the
    // clouds of a map change) or the loading page lies over everything. A press waits for it; a
    // player who waits may find the page gone after it, so a road that presses only what is
    // there asks this first.
    static bool screenBusy();
    // How a press waits, before it touches, while the screen is busy:
    // `waiter` runs frames until the condition it is given holds (false when it does not come).
    // The end-to-end fixture sets it, as a player waits; without one those pages cover what
    // lies below them. A press also waits, by engine frames, for its page's open movement.
    static void setAnswerWaiter(std::function<bool(const std::function<bool()>&)> waiter);

    // One engine frame of `dt` seconds: actions, timelines and schedules move on.
    static void frame(double dt);
    // Frames of `dt` until `seconds` have passed.
    static void run(double seconds, double dt = 1.0 / 60.0);
};

}  // namespace polis::test
