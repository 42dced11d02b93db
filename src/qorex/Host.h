// The host's frame: what the native core does every frame around the layer's own tick.
#pragma once

#include "qorex/HostCalls.h"
#include "script/Registry.h"

namespace qorex {

class Host {
  public:
    static Host& instance();

    // Once, after the layer is loaded: the core asks the layer for its first state
    // (gamestate_Start_GameLogo).
    void start();

    // One frame of `dt` seconds, in this order: the connection (whole packets to their
    // handlers, a loss reported), the timers that have ended, the device's queued commands,
    // a requested game-state switch and the state's own per-frame function, then the layer's
    // `Gamelogic_Update` (current game state, frame time in seconds), called by name.
    void frame(double dt);
    long long frameCount() const { return frames_; }

    // A key of the device was released (engine key code): the back key first closes the page
    // on top (CUIManger::OnBackKey); when it closed none, and for every other key, the layer's
    // Gamelogic_keyKeyBoardReleaseCallBack gets the code (HostKeys.cpp).
    void keyReleased(int keyCode);
    static constexpr int kBackKey = 6;

    void reset() { frames_ = 0; }

  private:
    long long frames_ = 0;
};

}  // namespace qorex

// Reached by name.
namespace byname {
inline const script::Fn<qorex::calls::FrameUpdate> Gamelogic_Update{"Gamelogic_Update"};
inline const script::Fn<void()> KZ_Chat_OnUpdate{"KZ_Chat_OnUpdate"};
inline const script::Fn<qorex::calls::Plain> CommMsg_RunMarkedRefreshes{
    "CommMsg_RunMarkedRefreshes"};
}  // namespace byname
