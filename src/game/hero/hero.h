// The player's captains (heroes). So far the least the world map needs: the captain records and
// their counts by status (HERO_IN_CITY and the others of Enum/const.h); the hero pages complete
// this module.
#pragma once

#include "CProto.pb.h"

#include <vector>

// Replaces the captain records (the login's hero list and its updates).
void Hero_SetHeroList(const std::vector<protocol::BaseHero>& heroes);
int Hero_GetCountByType(int status);
// The captains of that status, highest advance level first.
std::vector<protocol::BaseHero> Hero_GetListByType(int status);
const protocol::BaseHero* Hero_GetHeroByID(int heroId);
