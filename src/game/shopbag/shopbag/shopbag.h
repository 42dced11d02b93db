// The item bag "UI/ui_bag": the player's items and the shop's items on five pages, their use
// and their purchase, the new-item marks and the menu bar's red point; and the dialog
// "UI/ui_bag_buy" that buys or uses many of one item at once.
// Kept across openings until logout (ShopBag_Clear): the bag page itself (it is resident and
// only hidden) and its rows, built once per item id.
#pragma once

#include <string>

#include "script/Registry.h"

inline constexpr const char* kShopBagPage = "UI/ui_bag";
inline constexpr const char* kShopBagBuyPage = "UI/ui_bag_buy";
inline constexpr int K_MAX_PAGEINDEX = 5;

// Widget tags of the bag page.
enum EUIShopBag {
    EUIShopBag_BackNode = 305,
    EUIShopBag_Back = 30,
    EUIShopBag_DiamondShop = 1076,
    EUIShopBag_Title = 1111,
    EUIShopBag_Diamonds = 757,
    EUIShopBag_EmptyNote = 382,
    EUIShopBag_FirstList = 10001,  // page i's list is 10000 + i
    EUIShopBag_TabBar = 163,       // tab i: title 20+i, button 10+i, selection image i, mark 30+i
    EUIShopBag_RowTemplate = 70,
    // A row.
    EUIShopBag_RowIcon = 71,
    EUIShopBag_RowCaption = 102,
    EUIShopBag_RowName = 206,
    EUIShopBag_RowDesc = 108,
    EUIShopBag_RowUse = 75,
    EUIShopBag_RowUseLabel = 76,
    EUIShopBag_RowGet = 173,
    EUIShopBag_RowPrice = 176,
    EUIShopBag_RowOwnLabel = 171,
    EUIShopBag_RowOwnCount = 172,
    EUIShopBag_RowNewMark = 303,
};

// Widget tags of the buy-or-use dialog.
enum EUIShopBagBuy {
    EUIShopBagBuy_Icon = 262,
    EUIShopBagBuy_Name = 265,
    EUIShopBagBuy_OwnLabel = 475,
    EUIShopBagBuy_OwnCount = 529,
    EUIShopBagBuy_Title = 214,
    EUIShopBagBuy_Get = 131,
    EUIShopBagBuy_GetLabel = 252,
    EUIShopBagBuy_Price = 132,
    EUIShopBagBuy_Ok = 274,
    EUIShopBagBuy_OkLabel = 27,
    EUIShopBagBuy_Slider = 232,
    EUIShopBagBuy_Field = 29,
    EUIShopBagBuy_Plus = 153,
    EUIShopBagBuy_Minus = 155,
    EUIShopBagBuy_Close = 258,
};

// Item ids the bag's use button treats apart: the god change opens the god carousel, and the
// shields ask before replacing a shield that is up.
inline constexpr int kShopBagGodChangeItemId = 716;
inline constexpr int kShopBagFirstShieldItemId = 96;
inline constexpr int kShopBagLastShieldItemId = 99;
// Items with up to this many owned are used one at a time, without the dialog.
inline constexpr int kShopBagUseOneUpTo = 3;
inline constexpr int kShopBagBuyMax = 99;
inline constexpr int kShopBagUseMax = 5000;

void ShopBag_Open();
// Rebuilds the five page lists of the account's items (the full item list arrived).
void ShopBag_InitData();
// The menu bar's bag red point: shown while any page holds a new item.
void ShopBag_CheckRedPoint();
void ShopBag_RefreshDiamond();
// Releases every cached row (logout).
void ShopBag_Clear();
// The item notice's refresh: while the bag shows, its page is filled again (its counts and
// buttons follow the change) and the other pages at their next selection.
void ShopBag_RefreshShown();
void ShopBag_ChangeIndex(int page);
void ShopBag_Refresh(int page);
// The price text of rows and of the dialog: empty for 0 or less, the digits padded on the left
// to four characters below 1000, the number formatter's text from 1000.
std::string ShopBag_PriceStr(int price);
// The confirmation of the shield box: uses the remembered shield.
void Shopbag_UseShield();
// The use button's routing for an item (the bag's rows call it with their item).
void ShopBag_UseItem(int itemId);
// The current page, 1 to 5.
int ShopBag_GetCurrentPage();

// Opens the dialog for an item in buy mode (true) or use mode (false); nothing without the
// item's row, or in buy mode without its shop row.
void ShopBag_BuyOrUseMoreOpen(int itemId, bool buy);
// The dialog's count and maximum; 0 while it is closed.
int ShopBag_BuyOrUseMoreCount();
int ShopBag_BuyOrUseMoreMax();

// Reached by name.
namespace byname {
inline const script::Fn<void()> ShopBag_Open{"ShopBag_Open"};
inline const script::Fn<void()> ShopBag_InitData{"ShopBag_InitData"};
inline const script::Fn<void()> ShopBag_CheckRedPoint{"ShopBag_CheckRedPoint"};
inline const script::Fn<void()> ShopBag_RefreshDiamond{"ShopBag_RefreshDiamond"};
inline const script::Fn<void()> ShopBag_Clear{"ShopBag_Clear"};
inline const script::Fn<void()> ShopBag_RefreshShown{"ShopBag_RefreshShown"};
inline const script::Fn<void()> Shopbag_UseShield{"Shopbag_UseShield"};
}  // namespace byname
