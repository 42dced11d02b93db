// The dock shop "UI/dock_shop": the last offer list the server sent (offers by ascending id), its
// page, the refresh and purchase requests and their answers, and the rule of the sale bubble.
// Module state of `shopbag/shopbag`, fresh at every load.
#pragma once

#include "game/names/ShopDock_Names.h"

inline constexpr const char* kDockShopPage = "UI/dock_shop";

enum EUIDockShop {
    EUIDockShop_BackNode = 55,
    EUIDockShop_Back = 30,
    EUIDockShop_Title = 212,
    EUIDockShop_ResPanel = 52,  // button i, total 10+i, images 20+i and 30+i for i of 1 to 4
    EUIDockShop_DiamondShop = 180,
    EUIDockShop_Diamonds = 1810,
    EUIDockShop_RefreshPanel = 166,
    EUIDockShop_RefreshText = 169,
    EUIDockShop_RefreshButton = 170,
    EUIDockShop_CountDown = 185,
    EUIDockShop_CostImage1 = 247,
    EUIDockShop_CostImage2 = 249,
    EUIDockShop_Cost = 248,
    EUIDockShop_FreeTimes = 6520,
    EUIDockShop_SalePanel = 1518,
    EUIDockShop_SaleName = 1522,
    EUIDockShop_SaleSold = 7250,
    EUIDockShop_SaleBuy = 1525,
    EUIDockShop_SaleIcon = 1520,
    EUIDockShop_SaleCaption = 304,
    EUIDockShop_SaleFull = 252,
    EUIDockShop_SalePrice = 253,
    EUIDockShop_SaleCostIcon = 251,
    EUIDockShop_SaleDiscount = 198,
    EUIDockShop_List = 1528,
    EUIDockShop_RowTemplate = 2400,
    EUIDockShop_LockedTemplate = 675,
    EUIDockShop_RowBuy = 255,
    EUIDockShop_RowFull = 258,
    EUIDockShop_RowPrice = 259,
    EUIDockShop_RowCostIcon = 257,
    EUIDockShop_RowName = 689,
    EUIDockShop_RowDesc = 690,
    EUIDockShop_RowIcon = 1868,
    EUIDockShop_RowCaption = 625,
    EUIDockShop_RowSold = 1975,
    EUIDockShop_RowDiscount = 1331,
    EUIDockShop_RowBackground = 1523,
};

// Opens the page; nothing while no offer list is known.
void Shop_Open();
void Shop_Refresh();
void Shop_RefreshRes();
// True while the sale notice is due and the first featured offer is unbought.
bool DackShop_CheckNeedSaleNotice();
// The stored offer list; nullptr before the first DOCK_NTF.
const protocol::DockInfo* Shop_GetDockInfo();
// Cost x Discount / 100, rounded down.
int64_t Shop_DiscountedPrice(const protocol::ProDockItemInfo& offer);
// The background tint of an ordinary row.
engine::Color3B Shop_RowTint(const protocol::ProDockItemInfo& offer);
void Shop_DockNtf(const std::string& body);
void Shop_DockRefreshAck(const std::string& body);
void Shop_DockBuyItemAck(const std::string& body);

// The module's load and unload work for the dock (shopbag/shopbag drives them).
void ShopDock_Load();
void ShopDock_Drop();
