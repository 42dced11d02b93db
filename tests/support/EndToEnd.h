// End-to-end fixture: the development server in this process on free loopback ports, and the
// client's headless harness on real sockets pointed at it. Frames run with the client's manual
// clock moving on by the frame time; between frames the fixture waits (with a bound) for the
// network, so nothing sleeps and nothing hangs.
#pragma once

#include "devserver/Server.h"
#include "tests/support/Harness.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qorex {
class CMainCityBuilding;
}

namespace polis::test {

// What the server's seed (devserver/seed) holds, as the road tests lean on it.
// The seeded player the client plays unless a test asks for a new guest, reached through its
// seeded account: captains 1 and 2, god 1 with three talent pages, alliance 7.
inline constexpr int64_t kSeededPlayer = 1001;
inline constexpr const char* kSeededAccount = "lysander";
inline constexpr const char* kSeededPassword = "lysander-secret";
inline constexpr const char* kSeededDevice = "lysander-device";
inline constexpr int kBarracksId = 4;  // the guest's barracks, level 2
inline constexpr int kHourItem = 59;   // a one-hour speed-up, 36 diamonds; the guest holds one
// Tier-1 archers, 12 s each, unlocked by the guest's archery range (level 3: 60 at once).
inline constexpr int kArcher = 3;
// Another player, whose city stands at (205, 178).
inline constexpr int64_t kKleon = 2001;
inline constexpr int kKleonX = 205, kKleonY = 178;

// Gives a player (the seeded one by default) a building of `type` at `level` in the server's
// world, on the slot the city's layout keeps for that type (the type's number, the walls' 82), or
// sets the level of the one it holds; before the login, which reads the city.
void seedBuilding(devserver::Server& server, int type, int level, int64_t player = kSeededPlayer);

// The invasion (event 104), which the seeded world does not run, running from now with a reward
// tier at each of `scores` (the speed-up items 101, 102, ... in turn), for a player's alliance to
// join; before the login, which lists the events.
void seedRunningInvasion(devserver::Server& server, const std::vector<int>& scores);

class EndToEnd {
  public:
    struct Options {
        // The server clock starts here and moves only by server().advanceClock.
        int64_t serverClockStartMs = 1'800'000'000'000;
        bool boot = true;  // load the layer (false: the core alone)
        // The client's device stores the seeded player's account (kSeededAccount), and every
        // login of the road goes through it; set, the device stores nothing and comes in as a
        // new guest, a newcomer of its own that plays the opening.
        bool asNewGuest = false;
        // The server clock moves on with the client's, as a real server's runs beside it: after
        // each frame the fixture runs, by what the client's clock moved since the one before.
        bool serverClockFollowsClient = false;
    };
    EndToEnd() : EndToEnd(Options{}) {}
    explicit EndToEnd(Options options);
    ~EndToEnd();

    devserver::Server& server() { return *server_; }
    // The server stops as on SIGTERM (each session is told before it is closed).
    void stopServer();
    // A new server, with a fresh world from the seed, on the ports of the one before (and the
    // bounds given, else those of the one before); false when it cannot listen there.
    bool startServerAgain();
    bool startServerAgain(const devserver::Server::Options::Limits& limits);
    // Sets the level of a player's building of `type` (the seeded player's by default) in the
    // server's world, and in the city the server keeps once a login has read it; the client
    // hears of it at its next login.
    void setBuildingLevel(int type, int level, int64_t player = kSeededPlayer);
    Harness& client() { return *harness_; }
    bool started() const { return started_; }

    // Connects the client's socket to the game server and runs frames until both sides hold
    // the connection; false when that takes more than `maxFrames`.
    bool connectClient(int maxFrames = 300);

    // Runs frames of `dt` until `done` holds after a frame; false after `maxFrames` frames (and at
    // least 30 seconds of real time, for a peer slowed by a loaded machine).
    bool runUntil(const std::function<bool()>& done, int maxFrames = 3000, double dt = 1.0 / 30.0);
    // Runs exactly `frames` frames of `dt`, letting the peers answer between them.
    void runFrames(int frames, double dt = 1.0 / 30.0);
    // With serverClockFollowsClient: the client's clock jumps `ms` ahead and the server's does
    // not, as after a long hitch of the device, so the client's estimate of the server's time runs
    // that far ahead until its next time sync; both clocks then move on together again.
    void putClientClockAhead(int64_t ms);

    // The player at the started client's splash: a first start (asNewGuest) waits for the tap on
    // its enter, which is made; a device with a stored account goes on by itself. False when the
    // splash waits and the tap did not reach its button.
    bool enterFromSplash();
    // The player's road from a cold start: the source tree's city layout, the host started, the
    // splash entered, frames until the main city; false when the city is not reached within
    // `maxFrames`.
    bool playToCity(int maxFrames = 3000);
    // The client's process ended and started again on the same device (its local records kept,
    // nothing of its memory), against the same server, then playToCity: a new login that knows
    // only what the device keeps and what the server gives back. False when the city is not
    // reached.
    bool restartClient(int maxFrames = 3000);
    // A login straight over the socket from that device, through the seeded account (a new guest
    // with asNewGuest): the portal's token, then LOGIN_REQ, frames until LOGIN_ACK; the road's
    // pages and loading do not run. False when the connection, the token or the answer does not
    // come.
    bool logInDirect(const std::string& deviceId);
    // From the main city to the world map as the player goes: frames until the city, the jump to
    // the home tile behind the clouds, then the world map at scale 1 until the view the entry
    // has the core ask for reaches the server. The map commands the base loading hands to the core
    // are set first, for a test that does not run it. False when a state is not reached.
    bool enterWorldMap();
    // On the open speed-up page: taps the use button of the last item row that shows one, then
    // the confirm of the box that warns of time wasted. False when there is no such row or no box.
    bool useSpeedUpItem();
    // In the city, the player's tap on the building of `buildingType` (its first actor, a ghost
    // too): the camera brought to it, as the player scrolls there, and a tap on the middle of its
    // touch shape through the map scene's touch path (PageProbe::tapMap). False when there is no
    // such building or the tap did not reach the map.
    bool tapCityBuilding(int buildingType);
    // The same on a building actor found already (a ghost on its slot, say).
    bool tapCityBuilding(const qorex::CMainCityBuilding* actor);
    // On the world map, the player's tap on the middle of tile (x, y): the camera brought to it
    // when the tile is not on the screen, then PageProbe::tapMap. False when the tap did not
    // reach the map.
    bool tapTile(int x, int y);
    // On the world map, the player's way to typed coordinates: the bar's search button, the tile
    // typed into the search page, its go button. False when a press did not reach its control or
    // the camera does not stand on the tile.
    bool searchTile(int x, int y);
    // tapTile, then, once the ring menu has bloomed, a press on its action button that shows
    // `label` (a localised text). False when no shown button has it or a tap or press did not
    // reach its control.
    bool tapTileMenu(int x, int y, const std::string& label);
    // tapTile, then, once the ring menu has bloomed, a press on its widget `tag` (the god badge).
    bool tapTileMenuPart(int x, int y, int tag);
    // tapCityBuilding, then, once its ring menu has opened, a press on the ring menu's widget
    // `tag` (its single or paired buttons, its progress button). False when the building, the
    // menu or the widget is missing, or a tap or the press did not reach it.
    bool tapBuildingMenu(int buildingType, int tag);
    // In the city, the player's way to the trading post's harvest: the camera brought to the post,
    // its bubble waited for (300 frames at most) and pressed. False when it does not show.
    bool tapHarvestBubble();
    // The same for a building's bubble of another kind: the first building of `buildingType`,
    // its bubble panel `panel` waited for and its control `touch` pressed (the alliance help's).
    bool tapBuildingBubble(int buildingType, int panel, int touch);
    // The bag opened from the menu bar, each tab tapped until one lists `itemId` with its use
    // button, and that button tapped. False when no tab shows it or a press did not reach it.
    bool useFromBag(int itemId);
    // The player's way to a quest group's detail page: back from a detail page shown, the quest
    // list from the menu bar unless it is open, then the group's row. False when a press did
    // not reach its control or the page did not open.
    bool openTaskDetail(int group);

  private:
    // A new client process: the harness on sockets, the device's files copied from
    // `deviceFiles` (none when empty), the demo's data and texts, the portal this server, the
    // layer booted when asked.
    void startClient(bool boot, const std::string& deviceFiles);
    void pumpNetwork();
    // One frame of `dt` on the client, the server's clock brought to where the client's went.
    void frame(double dt);
    bool serverClockFollowsClient_ = false;
    bool asNewGuest_ = false;
    int64_t clientClockFollowedMs_ = 0;  // the client's time the server's clock has followed to
    std::unique_ptr<devserver::Server> server_;
    std::unique_ptr<Harness> harness_;
    bool started_ = false;
};

}  // namespace polis::test
