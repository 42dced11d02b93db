// The royal city's own screens: the hook the core calls when it shows the royal building, the
// title banner over it, the royal-city menu "UI/Rezerur_Menu" (countdown, president, title
// occupancy, the actions that fit its owner and window) and the countdown page.
#pragma once

#include "game/names/Rezerur_UI_Names.h"

namespace qorex {
class CWildMapBuilding;
}

inline constexpr const char* kRezerurMenuPage = "UI/Rezerur_Menu";
inline constexpr std::string_view kRezerurCountdownPage = "UI/Rezerur_Countdown";
inline constexpr std::string_view kRezerurTitleUILayout = "UI/Rezerur_TitleUI";

// Tags of "UI/Rezerur_Menu" that other modules reach.
enum RezerurMenuTag {
    kRezerurMenuPanel = 88,  // the menu side, flipped away for the titles
    kRezerurMenuSlot1 = 97,  // the three action slots
    kRezerurMenuSlot2 = 104,
    kRezerurMenuSlot3 = 111,
    kRezerurMenuTitles = 11111,  // the title panel
};

void Rezerur_SetRezerurUIDisplay(qorex::CWildMapBuilding* royal);
void Rezerur_RefreshRezerurTitleUI();
void Rezerur_OpenMenuPage();
void Rezerur_UI_CloseRezerurMenuPage();
void Rezerur_UI_OpenCountDownPage();
// The window's texts, countdowns and the menu's buttons of whichever of the menu and countdown
// pages is open, after a new detail.
void Rezerur_UI_RefreshWindow();
void Rezerur_UI_Donation();
void Rezerur_UI_ClickTurnPageToTitleDetail();
