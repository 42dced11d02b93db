// The harvest bubbles of the city. So far the table of amounts shown before a change, which the
// resource, power and player-record handlers write and the menu bar's number animation reads.
#pragma once

#include <unordered_map>

// Resource type (RES_FOOD .. RES_DIAMOND, RES_POWER) to the amount shown before the last change.
std::unordered_map<int, double>& g_Harvest_Res_PerNum();
