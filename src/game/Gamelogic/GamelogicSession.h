// The game logic's share of a session: the guide start and its running flag; the socket loss,
// the quick reconnect to the last gate and the refusal of a login; the logout; the back key.
// The flags belong to the game-logic module and start afresh when it loads.
#pragma once

#include "game/names/Gamelogic_Names.h"

#include <string>

namespace qorex {
class CMainCityBuilding;
}

// Called once from the game-logic module's load: the flags back to false, the names the core
// calls defined.
void Gamelogic_LoadSession();

// ---- Guides ----------------------------------------------------------------------------------
// Starts the first pending guide: newbie, follow-up, senate level, then (with `withTask`) the
// recommended task's. True when a guide runs (already, or started now).
bool Gamelogic_InitGuide(bool withTask);
// Starts the building's guide when its prerequisites hold: true when started; false when not,
// and false with nothing looked at while a guide already runs.
bool Gamelogic_UpdateAndRunBuildingGuide(const qorex::CMainCityBuilding* building);
bool Gamelogic_UpdateAndRunNewbieGuide();
bool Gamelogic_UpdateAndRunNextGuide();
bool Gamelogic_UpdateAndRunSenateGuide();
bool Gamelogic_UpdateAndRunTaskGuide();
void Gamelogic_SetRunningGuide(bool running);
bool Gamelogic_IsGuideRunning();

// ---- Socket loss and reconnect ---------------------------------------------------------------
// The game socket closed (the core), or a quick reconnect's 30 s ran out (the waiting page).
void Gamelogic_SocketClosed();
// Reconnects to the last gate with the last session token, or logs out without a known gate.
void Gamelogic_QuickReconnect();
// LOGIN_REQ refused with a code other than 0 and 20000: the refusal's localised text. Its box
// offers Cancel (a logout) and Retry: after a quick reconnect a fresh login by the logout's road
// (the refused token is not sent again), at a first login the login from the portal request.
void Gamelogic_LoginFailedNotfity(const std::string& text);
// The server has told this device it is put off (its box leads to the logout): the socket the
// server then closes offers no reconnect over that box.
void Gamelogic_SetKicked();
void Gamelogic_SetIsQuickReconnect(bool on);
bool Gamelogic_GetIsQuickReconnect();
void Gamelogic_SetTryReconnect(bool on);
bool Gamelogic_GetTryReconnect();
// The frame tick's poll: once the socket is connected again after a quick reconnect, the
// login request goes out again and the try-reconnect flag is cleared.
void Gamelogic_PollReconnect();

// ---- Logout ----------------------------------------------------------------------------------
// Clears chat, alliance research, talents, mail, the reconnect flags and the president's
// skills, then starts the logout loading.
void Gamelogic_Logout();
void Gamelogic_SwitchAccount();

// ---- Back key --------------------------------------------------------------------------------
// The engine's key code of the device's back key.
inline constexpr int kBackKeyCode = 6;  // qorex::Host::kBackKey
// A key was released: for the back key, the quit box.
void Gamelogic_keyKeyBoardReleaseCallBack(int keyCode);
// The back key closed the page: the page's own close work.
void Gamelogic_closePageByBackKey(const std::string& pageName);
