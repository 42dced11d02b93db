// Inside the game-logic module's session files: the flags they share.
#pragma once

namespace game::session {

struct SessionState {
    bool tryReconnect = false;
    bool quickReconnect = false;
    bool guideRunning = false;
    bool lostWhileLoading = false;  // the socket went during a loading into a map
    bool kicked = false;            // the server's kick notice stands until the logout
};

SessionState& sessionState();

}  // namespace game::session
