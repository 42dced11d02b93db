// The names the module in UserOption_language_Push.cpp is reached by.
#pragma once

#include "game/names/UserOption_language_Push_Names.h"
