// The wall module "ui/CityWall_Repair": the wall's maximum endurance (cached per level) and the
// repair page with its three states (intact, normal recovery, hastened recovery), the coloured
// endurance bar, the recovery rate, the diamond price and the two repair requests.
#pragma once

#include "game/names/CityWall_Repair_Names.h"

// Widget tags of "UI/CityWall_Repair".
enum CityWallRepairTag {
    kWallFrame = 117,         // node: holds the close button 30
    kWallClose = 30,          // button: closes the page
    kWallDiamondRepair = 56,  // button: repair at once; 100 caption, 102 price
    kWallDiamondCaption = 100,
    kWallDiamondPrice = 102,
    kWallNormalRepair = 57,  // button: start the hastened recovery; 103 caption, 52 rate
    kWallNormalCaption = 103,
    kWallNormalRate = 52,
    kWallBuyDiamonds = 971,   // button: the diamond shop
    kWallDiamondsHeld = 780,  // text
    kWallDescription = 397,   // text
    kWallPerfect = 191,       // text: shown while the wall is intact
    kWallStatePanel = 306,    // panel: 307 bar, 69 endurance, 309 rate, 973/266 arrows
    kWallBar = 307,
    kWallEndurance = 69,
    kWallRate = 309,
    kWallArrowHasten = 973,
    kWallArrowNormal = 266,
};

int CityWall_Repair_CurMaxWallEndure();
// The bar colour of an endurance percentage: green from 60, yellow from 30, red below.
engine::Color3B CityWall_Repair_BarColor(double percent);
// The diamonds of an instant repair from `current` to `maximum`: (maximum - current) x 100 /
// wallrepaircost, a part diamond charged whole, as the server charges it; 0 without the constant.
int64_t CityWall_Repair_DiamondPrice(int64_t current, int64_t maximum);
void CityWall_Repair_OpenPage();
void CityWall_Repair_RefreshPage();
// The close handler's steps: close the page, move the camera back, show the menu bar. Also run
// when the back key closed the page.
void CityWall_Repair_Close();
