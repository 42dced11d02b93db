// The chat service's client. So far its once-a-second timer, which feeds the menu bar's chat
// strip with the public channels that received messages and takes expired marks down.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Whether the chat service is logged in; the timer does nothing while it is not.
void KZChat_SetLoggedIn(bool loggedIn);
bool KZChat_IsLoggedIn();

// The chat service's timer, `KZ_Chat_OnUpdate` by name: at most once per whole second of the
// client clock and only in the main city and on the world map, hands a non-zero dirty flag to
// the strip and clears it, and hides the red-envelope and rally marks whose expiry has come.
void KZ_Chat_OnUpdate();

// ---- Blocked users (KZChat_Blacklist.cpp) ----------------------------------------------------
// The blocked users, oldest first: JSON texts with "jid", "name", "headIcon" and "time". A user
// blocked during play is appended at the end; emptied when the module loads.
std::vector<std::string>& g_blacklist();
// Drops the entry with that chat address and tells the chat service to unblock the user,
// handing it the stored entry; nothing when the address is not listed.
void OnRemoveBlockUser(std::string_view jid);
