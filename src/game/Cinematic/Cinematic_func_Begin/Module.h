// The names the module in Module.cpp is reached by.
#pragma once

#include "game/names/Cinematic_func_Begin_Names.h"
