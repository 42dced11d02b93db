// The page check: every page a player reaches by taps, against the development server, held to
// the screen as the player reads it once its answers have come, its texts as the server's data
// fills them and again widened to the widest values a player meets (PageWidest.h). The game is
// walked by areas: each area's roads open its pages, and the layouts an area says it reaches must
// open on its roads. A fault a page shows fails its area unless the area's list of faults known
// names it; a layout no area reaches is listed with why no player can open it against this server
// (PageCheckUnreached.cpp), and the reach check holds every shipped layout to one of the two.
// Every text and control of every layout is seen shown by a road or listed with why
// (PageCheckUnseen.cpp): each walk leaves what its roads showed under the build's folder, and the
// node test reads every area's.
#pragma once

#include "engine/Types.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/ScreenFit.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace devserver {
class Server;
}
namespace engine {
class Node;
class Widget;
}  // namespace engine

namespace polis::test {

class PeerClient;

// One road: what the server's seed holds first, then the player's taps from the city.
struct PageRoad {
    const char* name;
    std::function<void(devserver::Server&)> seed;
    std::function<void(EndToEnd&)> taps;
    bool newcomer = false;  // a new guest from the splash on, its taps from there
    // The taps start from the splash, before the login (a road through the login's own pages):
    // the client is started and nothing more.
    bool fromSplash = false;
    // The server's clock moves on with the client's (for a road that waits on timed work).
    bool clockFollows = false;
};

// An area of the game as a player walks it.
struct PageArea {
    const char* name;
    std::vector<PageRoad> roads;
    // The layouts the roads open: each must open, and no other area need list it.
    std::vector<std::string> reaches;
    // What a page of the area shows with its data in that is not what the page means yet, and
    // why. Each must still show.
    std::vector<FitException> knownFaults;
};

// Registers an area for the reach check (a static initialiser's call: it returns true).
bool PageCheckRegister(const PageArea& (*area)());
// The registered areas, each built on first call.
std::vector<const PageArea*> PageCheckAreas();

// Walks each of the area's roads from a fresh start (the seeded grown player in the city, or a
// newcomer at the splash), checking every page each opens; then fails for each fault not known,
// each known fault that showed no more, each layout of `reaches` that did not open and each
// opened layout that the list of layouts not reached names.
void PageCheckWalk(const PageArea& area);

// A layout no player can open against the development server, and why.
struct Unreached {
    const char* layout;
    const char* why;
};
const std::vector<Unreached>& PageCheckUnreached();

// --- The nodes the roads show ---

// A layout's text or control (the layout, a path of tags below its root as the failures name
// them, "/" for all of it: every node below is covered) that no road shows, and why no player
// sees it against this server.
struct Unseen {
    const char* layout;
    const char* widget;
    const char* why;
};
const std::vector<Unseen>& PageCheckUnseen();
// Every text and control of every shipped layout, as "layout<TAB>path", sorted (untagged rows
// of one list that a path does not tell apart are one).
std::vector<std::string> PageCheckLayoutNodes();
// Where an area's walk leaves the layout nodes its roads showed (one "layout<TAB>path" a line),
// for the test that gathers every area's: under the build's folder.
std::string PageCheckSeenFile(const std::string& area);
// Writes the nodes numbered `seen` (engine::Node::getLayoutNode) to the area's file.
void PageCheckWriteSeen(const std::string& area, const std::vector<int>& seen);

// A placement made so by design on pages many areas meet (the menu bar, the map's parts),
// allowed everywhere; it must show on the roads of the area it names, whose walk fails when it
// shows no more.
struct PageByDesign {
    const char* area;
    FitException allowance;
};
const std::vector<PageByDesign>& PageCheckByDesign();

// --- The numbers the pages show ---

// Every number a player is shown that the shared seed leaves at 0 given a value above it (kills,
// land, alliance coins, event points), so that a number a page shows as 0 is one lost on the way
// (FitFault::ZeroValue): each road's world gets it before the road's own seed.
void PageCheckSeedNumbers(devserver::Server& server);
// A number a page shows as 0 because the road's player truly has none of it, and why (a count the
// player has not begun, one the road's own seed takes away); allowed everywhere, it must show on
// the roads of the area it names.
const std::vector<PageByDesign>& PageCheckTrueZeros();

// --- The steps roads are made of ---

// Checks every page open now, as shown and with its texts widened (only the page on top takes
// presses), and the layouts the city shows on its ground (a building's ring menu, its bubbles);
// given `which`, only the layouts it takes.
void PageCheckOpenPages(const std::function<bool(const std::string&)>& which = {});
// Checks a part the map scene shows from `layout` (the ring menu, a tile's overlay, a banner, a
// shout): it stands in map points, so it is held to its own boxes and texts, and with `onScreen`
// (the ring the player's tap opened) to the screen where the camera shows it.
void PageCheckMapPart(const std::string& layout, engine::Widget& part, bool onScreen = false);
// The pages open now on the layers pages open on, from the bottom up.
std::vector<std::string> PageCheckOpenPageNames();
// A layout a page builds inside itself (the chat page's windows), shown now: checked with that
// page, and counted as opened.
void PageCheckNoteLayout(const std::string& layout);
// The answers in, the pages' open movements done.
bool PageSettle(EndToEnd& e2e);
bool PageSettleAndCheck(EndToEnd& e2e);
// The tabs of a page: each pressed in turn, the page checked on each.
void PagePressTabsAndCheck(EndToEnd& e2e, const char* page, int bar,
                           std::initializer_list<int> tabs);
// The scroll view `view` (a page's tree or list) moved from its start to its end a view's length
// at a time, as the player's swipes move it, the open pages checked at each stop.
void PageScrollThroughAndCheck(EndToEnd& e2e, engine::Node* view);
// Whether a page opens over `below` (the one whose row was pressed) within 300 frames.
bool PageOpensOver(EndToEnd& e2e, const char* below);
// The item reward pop-up, which closes itself soon after it opens, checked as it shows: true once
// it has shown and gone.
bool PageRewardShownAndGone(EndToEnd& e2e);
// Checks the open pages whenever what they show changes (a page opens or closes, a shown text of
// the watched pages goes on): for a road that plays on by itself, a speech or a guide's step at
// a time. Called on every frame of that road.
class PageWatch {
  public:
    explicit PageWatch(std::vector<std::string> textPages) : textPages_(std::move(textPages)) {}
    // `which` as for PageCheckOpenPages.
    void look(const std::function<bool(const std::string&)>& which = {});

  private:
    std::vector<std::string> textPages_;
    std::string seen_;
};
// A button of a city building's ring menu (its information, upgrade or function button).
std::function<void(EndToEnd&)> PageBuildingRoad(int buildingType, int button);
// The speed-up page, once open, checked and moved through to its last row.
bool PageSpeedUpRead(EndToEnd& e2e);
// The use button of the speed-up page's row of an item (found by its name), brought into view and
// pressed: the button, or nullptr when no such row shows it or the press did not land.
engine::Node* PageSpeedUpUsed(int itemId);
// The building's ring menu, checked once open, then its running work's button: its speed-up page
// read and closed by its back button.
bool PageRingWorkSpeedUp(EndToEnd& e2e, int buildingType);
// The speed-up page closed by its back button.
bool PageSpeedUpBack(EndToEnd& e2e);
// The player's tap on the city's ground at `at` (a touch area of the city's layout), the camera
// brought there first: false when no city stands or the map did not take the tap.
bool PageTapCityGround(engine::Vec2 at);
// The upgrade of the city's building of that type asked on its upgrade page (the ring menu's
// first button): true once the build record of the building `buildingId` has come.
bool PageUpgradeStarted(EndToEnd& e2e, int buildingType, int buildingId);

// A member of the player's alliance, logged in on `member` from `device`, trains archers and
// asks the alliance's help: true once the menu bar's help-all offers it.
bool PageMemberAsksHelp(EndToEnd& e2e, PeerClient& member, const std::string& device);

// The player `peer`, whose city stands at (206, 184), sends 40 infantry under his first captain
// from his own client to hold the land at (x, y), a short march; once they stand there, the
// player goes to the world map by the menu bar, until the map shows the held land.
bool PagePeerHoldsLand(EndToEnd& e2e, PeerClient& peer, int x, int y);

// The menu bar's world button from the city, until the world map stands with the view around
// the player's city answered.
bool PageWorldMapByBar(EndToEnd& e2e);
// The menu bar's home button from the world map, until the city stands with its answers in.
bool PageCityByBar(EndToEnd& e2e);
// The player's tap on tile (x, y) of the world map: its ring menu, once bloomed, checked as a
// part of the map (nullptr when no ring opened).
engine::Widget* PageRingAndCheck(EndToEnd& e2e, int x, int y);
// The ring menu closed by a tap beside it.
bool PageRingClose();

// A step of a road that did not come: the test fails saying which, and the road stops.
#define PAGE_ROAD_STEP(step)                                 \
    do {                                                     \
        if (!(step)) {                                       \
            ADD_FAILURE() << "the road stops at: " << #step; \
            return;                                          \
        }                                                    \
    } while (0)

}  // namespace polis::test
