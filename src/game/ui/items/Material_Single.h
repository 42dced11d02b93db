// The names the module in Material_Single.cpp is reached by.
#pragma once

#include "game/names/Material_Single_Names.h"
