// The temple's god choice: the choose-god list "UI/Temple_ChooseGod", the god detail page
// "UI/Temple_GodDetail", the faith request and the answer every sender of it gets (a first
// choice lets the tutorial go on; a change of god logs the player out), and the clearing of the
// talent pages the account keeps.
#pragma once

#include "game/names/Temple_ChooseGod_Names.h"

// God ids and the faith operations of the answer are the server's constants.
#include "game/Enum/const.h"

inline constexpr const char* kTempleChooseGodPage = "UI/Temple_ChooseGod";
inline constexpr const char* kTempleGodDetailPage = "UI/Temple_GodDetail";

void Temple_ChooseGod_OpenGodPage();
// Opens the detail page of one god (a list picture's tap).
void Temple_ChooseGod_OpenGodDetail(int godId);
// The detail page's believe button: asks before sending.
void Temple_ChooseGod_EventBelieve();
// Sends SET_FAITH_REQ with the god of the detail page opened last.
void Temple_ChooseGod_SendBelieve();
int Temple_ChooseGod_GetSelectedGod();
void Temple_ChooseGod_OnGodBelieveAck(const std::string& body);
void Temple_ChooseGod_Close();
void Temple_ChooseGod_GodDetailClose();
void Temple_ChooseGod_PerClear();
// The number of list rows made so far (kept for reuse until the logout's clearing).
int Temple_ChooseGod_CachedRows();
void Temple_ClearTalentsInfo();
