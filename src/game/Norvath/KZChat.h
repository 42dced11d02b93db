// The chat service's client. So far its once-a-second timer, which feeds the menu bar's chat
// strip with the public channels that received messages and takes expired marks down.
#pragma once

// Whether the chat service is logged in; the timer does nothing while it is not.
void KZChat_SetLoggedIn(bool loggedIn);
bool KZChat_IsLoggedIn();

// The chat service's timer, `KZ_Chat_OnUpdate` by name: at most once per whole second of the
// client clock and only in the main city and on the world map, hands a non-zero dirty flag to
// the strip and clears it, and hides the red-envelope and rally marks whose expiry has come.
void KZ_Chat_OnUpdate();
