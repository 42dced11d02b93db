// The login module: the account name of the current login, and the server's common answer to
// requests of every subsystem, whose refusals become boxes.
#pragma once

#include "game/names/Login_Names.h"

// Handler of COMMON_ACK: a refusal (a code above 0) ends the waiting page and shows one box:
// the code's own box, the not-enough-diamonds box (21), the not-enough-resource box (20, 22 to
// 25) or a one-button box with the refusal's text.
void Login_OnCommonACK(const std::string& body);
