// The captains page "UI/Soldier_Herolist" of the module `hero/hero`, driven by the module's load.
#pragma once

#include "script/Registry.h"

inline constexpr const char* kHeroListPage = "UI/Soldier_Herolist";

// Widget tags of "UI/Soldier_Herolist".
enum HeroListTag {
    kHeroTopBar = 44,          // holds the back button 30
    kHeroBack = 30,            //
    kHeroBackground = 322,     // holds the background effect
    kHeroBody = 567,           // the carousel's body: template 570, marks 287 and 288
    kHeroCardTemplate = 570,   // image: the card every captain's card is cloned from
    kHeroMiddleMark = 287,     // the middle of the carousel
    kHeroNeighbourMark = 288,  // the next card's place
    kHeroLevelUpHolder = 960,  // in the body: holds the level-up effect
    kHeroSwipe = 102,          // button: the carousel's swipe area
    kHeroTitle = 212,          // text: "LC_HERO_Officer_Title"
    kHeroAdvance = 211,        // button: advance the chosen captain; label 111
    kHeroAdvanceLabel = 111,   //
    kHeroArmyCaption = 205,    // text: "LC_BUILD_UI_ArmyCount"
    kHeroNamePanel = 226,      // name 93, advance level 422, can-advance mark 216
    kHeroName = 93,
    kHeroLevel = 422,
    kHeroCanMark = 216,
    kHeroSenateNeed = 182,  // text: the senate level the advance needs
    kHeroMaxText = 2904,    // text: the highest level is reached
    kHeroCostLeft = 197,    // cost panels: icon 1, owned / needed 2
    kHeroCostMiddle = 198,
    kHeroCostRight = 200,
    kHeroCostIcon = 1,
    kHeroCostText = 2,
    kHeroArmyNow = 209,     // text: the troops led now (when the captain cannot advance)
    kHeroArmyNowCan = 217,  // text: the troops led now (when it can)
    kHeroArmyArrow = 565,   // image: now -> next
    kHeroArmyNext = 218,    // text: the troops led after advancing
};

// Opens the captains page, sorted, the first captain chosen; nothing without captains.
void Hero_OpenPage();
// Redraws the open page for the chosen captain; nothing while it is closed.
void Hero_Refresh();
// The chosen captain, an index into g_heroList from 1.
int Hero_GetSelectIndex();
// Resets the page's state and defines its names; drops it with the module's.
void Hero_LoadPage();
void Hero_DropPage();

// Reached by name.
namespace byname {
inline const script::Fn<void()> Hero_OpenPage{"Hero_OpenPage"};
inline const script::Fn<void()> Hero_Refresh{"Hero_Refresh"};
}  // namespace byname
