// The diamond shop of the menu bar module: the package list and the store's prices, the shop and
// package-detail pages with the package panels cached by package id, the buy tap's sign request
// and the store purchase it starts; pushed offers with their own page, the purple gift effect and
// the daily claims of the weekly and monthly cards (PushOffers.cpp). The module's load calls
// MainMenuBar_LoadShop.
//
// Kept for the whole run, across logouts (script::KeptGlobals): "g_IAPListInfo" (the last
// package list, protocol::IAPListInfo), "g_IAPListPrice" (product id -> the store's price text),
// "g_needQuery" (true until the first list of the run asked the device for prices) and
// "g_CacheIAPItemPanelTab" (package id -> its panel, for the packages of the latest list and of
// the list shown, emptied by ClearIAPInfo at logout). Every
// other value (the pending order, pushed offers waiting for the city, the card states) starts
// afresh with each load.
#pragma once

#include "game/names/DiamondShop_Names.h"

namespace qorex {
class Cjson;
}

inline constexpr const char* kDiamondShopPage = "UI/diamond_Shop";
inline constexpr const char* kGodsDetailPage = "UI/diamond_GodsDetail";
// The single pushed offer's page is kPushOfferPage (Gamelogic/Store.h).

// Names of the kept globals.
inline constexpr const char* kIAPListInfoGlobal = "g_IAPListInfo";
inline constexpr const char* kIAPListPriceGlobal = "g_IAPListPrice";
inline constexpr const char* kNeedQueryGlobal = "g_needQuery";
inline constexpr const char* kIAPPanelCacheGlobal = "g_CacheIAPItemPanelTab";
using IAPPriceTable = std::unordered_map<std::string, std::string>;
using IAPPanelCache = std::unordered_map<int, std::shared_ptr<engine::Widget>>;

// Tags of the shop page.
enum EUIDiamondShopTag {
    EUIDiamondShop_CloseFrame = 204,       // holds the close button
    EUIDiamondShop_Close = 207,            // under 204
    EUIDiamondShop_List = 266,             // one panel per shown package
    EUIDiamondShop_PlainTemplate = 217,    // a plain diamond offer's panel
    EUIDiamondShop_PackageTemplate = 132,  // a package's or a card's panel
    EUIDiamondShop_PushTemplate = 427,     // a pushed package's panel (also the offer page's)
    EUIDiamondShop_RowTemplate = 274,      // a content row (also on the offer page)
};

// Tags inside a package panel (all three templates and the pushed-offer page's panel).
enum EUIIapPanelTag {
    EUIIapPanel_Diamonds = 46,
    EUIIapPanel_SubTitle2 = 47,    // "+" and the second subtitle
    EUIIapPanel_Rows = 273,        // up to three content rows
    EUIIapPanel_Buy = 201,         // its user data: the package's number in the shown list
    EUIIapPanel_Price = 202,       // under 201
    EUIIapPanel_More = 45,         // the detail page; user data as on 201
    EUIIapPanel_Title = 1650,      // package, card and pushed panels
    EUIIapPanel_SubTitle1 = 1660,  // package, card and pushed panels
    EUIIapPanel_CountDown = 1680,  // time left until the offer ends
    EUIIapPanel_CountDownDeco = 1670,
    EUIIapPanel_Background = 1630,  // pushed panels: purple or red
    EUIIapPanel_PurpleDeco = 5700,  // pushed panels, purple style
    EUIIapPanel_RedDeco = 15800,    // pushed panels, red style
};

// Tags inside a content row of a panel.
enum EUIIapRowTag {
    EUIIapRow_Icon = 216,
    EUIIapRow_Name = 217,
    EUIIapRow_Amount = 219,
};

// Tags of the package detail page.
enum EUIGodsDetailTag {
    EUIGodsDetail_Close = 201,
    EUIGodsDetail_CloseBack = 199,
    EUIGodsDetail_Head = 214,  // holds the panel's 46 and 47
    EUIGodsDetail_List = 95,
    EUIGodsDetail_RowTemplate = 215,
    EUIGodsDetail_RowIcon = 40,
    EUIGodsDetail_RowName = 38,
    EUIGodsDetail_RowAmount = 39,
};

// Tags of the pushed-offer page (its panel is 427, its row template 274).
enum EUIPushOfferTag {
    EUIPushOffer_Close = 1066,
};

// The module load's share: state back to initial values, the run's kept values made when absent,
// the names others call, the answer handlers.
void MainMenuBar_LoadShop();
// The bar has just been built: while the run's prices are still unasked, asks for the list.
void MainMenuBar_ShopOnBarCreated();

// The touch handler of every buy-diamonds button: on a click (and no other touch kind) asks the
// server for the package list; the answer opens the shop.
void MaiMenuBar_ClickDiamondShop(engine::Widget* sender, engine::TouchEventType type);
// IAP_LIST_RSP: stores the list; the run's first only asks the device for prices, later ones
// open the shop.
void MaiMenuBar_IAPListRsp(const std::string& body);
// The device's "skuDetails": the prices by product id; opens the shop with pending pushed offers.
void MaiMenuBar_IAPListPrice(const qorex::Cjson& prices);
// Opens the shop with `list`, or with the stored list when none is given.
void MainMenuBar_OpenDiamondShop(const protocol::IAPListInfo* list = nullptr);
// Fills a panel: diamonds, second subtitle, and (only while it has none) up to three content rows
// cloned from `rowTemplate`.
void MaiMenuBar_IAP_SetPanel(engine::Widget* panel, const protocol::IAPPackageInfo& package,
                             const engine::Layout* rowTemplate);
// Opens the detail page with every content of the package.
void MainMenuBar_OpenGodsDetail(const protocol::IAPPackageInfo& package);
// IAP_SIGN_RSP: code 0 with an order pending starts the store purchase, once.
void MaiMenuBar_IAPSignRsp(const std::string& body);
// The logout's clear: drops every cached panel.
void ClearIAPInfo();

// Pushed offers and cards (PushOffers.cpp).
// IAP_LIST_NTF: shown at once in the main city, else kept for the city; the gift turns purple.
void MainMenBar_IAPNtf(const std::string& body);
// Opens the pushed-offer page for one package of the push kind; nothing while one is open.
void MainMenuBar_OpenOnePushPacket(const protocol::IAPPackageInfo* package);
// The end of the cloud opening into the city: shows the offers kept for it, then forgets them.
void MainMenuBar_OpenWaitingPushOffers();
// IAP_WEEKLY_CARD_NTF and IAP_MONTHLY_CARD_NTF: the card's state.
void MaiMenuBar_IAPWeeklyCardNtf(const std::string& body);
void MaiMenuBar_IAPMonthlyCardNtf(const std::string& body);
// Claims one due card's daily diamonds, the monthly card first; a card claimed waits for its
// next notification.
void MaiMenuBar_CheckWeeklyOrMonthlyCardCanGet();
// IAP_CARD_DAILY_DIAMONDS_ACK: the next check 5 s later.
void MaiMenuBar_IAPCardDailyDiamondsAck(const std::string& body);
