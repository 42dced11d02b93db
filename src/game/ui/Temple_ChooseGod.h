// The temple's god choice: the choose-god list "UI/Temple_ChooseGod", the god detail page
// "UI/Temple_GodDetail", the faith request and the answer every sender of it gets (a first
// choice lets the tutorial go on; a change of god logs the player out), and the clearing of the
// talent pages the account keeps.
#pragma once

#include <string>

inline constexpr const char* kTempleChooseGodPage = "UI/Temple_ChooseGod";
inline constexpr const char* kTempleGodDetailPage = "UI/Temple_GodDetail";

// God ids and the faith operations of the answer.
inline constexpr int APOLLO_ID = 1;
inline constexpr int ARES_ID = 2;
inline constexpr int ATHENA_ID = 3;
inline constexpr int GOD_ID_BEGIN = 0;
inline constexpr int GOD_ID_END = 4;
inline constexpr int FIRST_SET_FAITH = 1;
inline constexpr int RESET_FAITH = 2;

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
