// The tutorial as a player plays it against the development server, by presses only: the
// opening's speeches, its proposed name and its middle god; and on each frame of a guide the
// advisor's text paged on, the control that wears the guide's ring pressed where it is drawn, and
// the guide monster tapped on its tile when the guide waits for its page.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Widget;
}

namespace polis::test {

class EndToEnd;

// The text box's button that pages the advisor's text on.
inline constexpr int kGuideTipBoxNext = 11;
// The page that explains the occupation of land (guide 12 leaves it open), and its close button.
inline constexpr const char* kGuideOccupyPage = "UI/Guide_occupy";
inline constexpr int kGuideOccupyClose = 258;
inline constexpr int kLevelUpNoticeClose = 258;  // on "UI/levelup_notice"

// What the player does on each frame of the opening: presses each speech on, takes the name the
// naming page proposes (once it is shown, or after a look at one that came with the page), taps
// the god in the middle of the carousel once it stands still, and confirms the box that asks.
struct OpeningPlayer {
    static constexpr int kLookFrames = 60;
    bool named = false, chose = false, confirmed = false;
    int framesOnName = 0;
    std::string name, shownFirst;
    void act();
};

// The control that wears the running guide's ring (nullptr: none does).
engine::Widget* GuideRingedControl();

// What the player does on a frame of a running guide, as it is drawn, once the screen is not busy
// (PageProbe::screenBusy): pages the advisor's text on; taps the guide monster's tile on the world
// map once the guide waits for its page; else closes a message box it has read; presses the
// control that wears the ring. A ringed control not drawn yet has the player wait; one drawn that
// cannot be pressed fails the test (PageProbe::press says why).
class GuidePlayer {
  public:
    GuidePlayer(EndToEnd& e2e, int64_t user) : e2e_(e2e), user_(user) {}
    void act();
    // The guide monster the server holds for the player now: its tile, or (0, 0).
    std::pair<int, int> monsterAtServer() const;
    // The last monster tapped or looked for, whether the map showed it, and whether it was tapped.
    std::pair<int, int> monster{0, 0};
    bool sawMonster = false, tappedMonster = false;
    // The texts of the message boxes the player read and closed, in order.
    std::vector<std::string> boxesRead;

  private:
    EndToEnd& e2e_;
    int64_t user_;
    int tappedForGuide_ = 0;  // the guide whose monster was tapped
};

}  // namespace polis::test
