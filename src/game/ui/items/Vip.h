// The VIP state from the server's notice (the account's "VIP" and the stored notice, the menu
// bar's level) and the VIP page "UI/Vip": one level at a time with its functions, what is new or
// better than at the level below, the points, the free VIP countdown and the level's chest.
// Kept across openings until logout (Vip_PerClear): the function rows, cloned once per row
// number and list.
#pragma once

#include <string>

#include "qorex/HostCalls.h"
#include "script/Registry.h"

namespace engine {
class Widget;
}

inline constexpr const char* kVipPage = "UI/Vip";

enum EUIVip {
    EUIVip_BackNode = 55,
    EUIVip_Back = 30,
    EUIVip_DiamondShop = 180,
    EUIVip_Diamonds = 1810,
    EUIVip_SlideLower = 156,
    EUIVip_SlideHigher = 96,
    EUIVip_Top = 1518,
    EUIVip_LevelText = 1522,
    EUIVip_PointsText = 472,
    EUIVip_PointsBar = 399,
    EUIVip_FreeText = 1402,
    EUIVip_FreeCountDown = 1403,
    EUIVip_BadgeOne = 490,
    EUIVip_BadgeTens = 817,
    EUIVip_BadgeUnits = 818,
    EUIVip_FuncArea = 10620,
    EUIVip_ListA = 1528,
    EUIVip_ListB = 485,
    EUIVip_Mask = 1580,
    EUIVip_RowTemplate = 2400,
    EUIVip_RowDesc = 486,
    EUIVip_RowValue = 625,
    EUIVip_RowNew = 191,
    EUIVip_Bottom = 166,
    EUIVip_ChestText = 483,
    EUIVip_Price = 248,
    EUIVip_PriceImage = 247,
    EUIVip_Buy = 170,
    EUIVip_ChestCount = 2,  // inside each chest image
};
inline constexpr int kVipChestImages[] = {474, 479, 481};

void Vip_OpenPage();
// The highest VIP level: the ID of the table's last row; 0 when it cannot be read.
int Vip_GetMaxVipLv();
void Vip_RefreshOtherInfo(int level, engine::Widget* page = nullptr);
void Vip_RefreshDiamond(engine::Widget* page = nullptr);
void Vip_SetVipDataToList(int level, int listTag, engine::Widget* page = nullptr);
// The text of a function's value by its "DesType".
std::string Vip_GetVipValByVipEffType(int value, const std::string& desType);
// Starts the slide to the level below (true) or above.
void Vip_SlideProcess(bool lower);
// The level the page shows; 0 while it is closed.
int Vip_GetSelectedLevel();
// The points bar's percent: 0 for a target of 0 or less.
int Vip_PointsPercent(int points, int target);
void Vip_PerClear();
void Vip_OnVipNtf(const std::string& body);

// Reached by name.
namespace byname {
inline const script::Fn<void()> Vip_OpenPage{"Vip_OpenPage"};
inline const script::Fn<void()> Vip_PerClear{"Vip_PerClear"};
inline const script::Fn<void()> Vip_RefreshDiamond{"Vip_RefreshDiamond"};
inline const script::Fn<int()> Vip_GetMaxVipLv{"Vip_GetMaxVipLv"};
inline const script::Fn<qorex::calls::PacketHandler> Vip_OnVipNtf{"Vip_OnVipNtf"};
}  // namespace byname
