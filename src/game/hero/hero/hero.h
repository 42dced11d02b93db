// The module `hero/hero`: the player's captains. The list as the server sends it (SYNC_HERO_LIST
// whole, SYNC_HERO_INFO one captain), the queries marches and pages ask of it, the advance rule
// and the captains page's sort order, the advance request, and the show page that greets a new
// captain. The list lives in the module's state, so the reload of every module at logout empties
// it: the next account never sees, nor marches by, the previous account's captains.
#pragma once

#include "game/names/hero_Names.h"

// The most captain records kept; a list from the server keeps one record per id, its first.
inline constexpr size_t kHeroListMax = 200;
// Replaces the captain records (the login's hero list and its updates).
void Hero_SetHeroList(const std::vector<protocol::BaseHero>& heroes);
// g_heroList: the records in the server's order until the captains page sorts them.
const std::vector<protocol::BaseHero>& g_heroList();
int Hero_GetCountByType(int status);
// The captains of that status, highest advance level first.
std::vector<protocol::BaseHero> Hero_GetListByType(int status);
// Every captain, highest advance level first.
std::vector<protocol::BaseHero> Hero_GetHeroList();
const protocol::BaseHero* Hero_GetHeroByID(int heroId);
bool Hero_IsOwn(int heroId);
int Hero_GetTotalCount();

// The advance rule: the advance row of `level` exists and the senate reaches its MinSenateLv,
// the captain row (id, level) exists with a non-empty Cost, and every item of the cost is held
// in the needed count.
bool Hero_CanUpGrade(int heroId, int level);
// Whether any captain may be advanced now (the bath house's bubble).
bool Hero_CheckCanUpGrade();
// The captains page's order, applied in place: those that can advance first, then the higher
// advance level, then the lower id.
void Hero_SortHeroList();

// HERO_ADVANCE_REQ for a captain, behind the waiting page.
void Hero_SendAdvance(int heroId);
// Whether SYNC_HERO_INFO has raised an owned captain's advance level since the flag was cleared.
bool Hero_GetLevelUpEffectFlag();
void Hero_ClearLevelUpEffectFlag();

void Hero_SyncHeroList(const std::string& body);
// A captain gained or changed: an owned one is replaced in place, a new one is appended and
// greeted by the show page 0.5 s later.
void Hero_SyncHeroInfo(const std::string& body);
// Opens "UI/Soldier_GetHero" for the captain added last.
void Hero_NewHeroShow();

// Widget tags of "UI/Soldier_GetHero".
enum HeroGetHeroTag {
    kHeroGetHeroClose = 258,     // button: closes the page
    kHeroGetHeroPortrait = 213,  // image: the captain's Icon
    kHeroGetHeroName = 85,       // text: the captain's name
    kHeroGetHeroEffect = 274,    // layout: holds the greeting effect
};
