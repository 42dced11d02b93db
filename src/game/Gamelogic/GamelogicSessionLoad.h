// The names the module in GamelogicSessionLoad.cpp is reached by: declared with the module's
// other names, which floors below it call.
#pragma once

#include "game/names/Gamelogic_Names.h"
