// The alliance shop `union/union_shop`: the goods the alliance has unlocked, bought with alliance
// coins, then the goods still locked, each leading to the technology that unlocks it; and the
// alliance's purchase records.
#pragma once

#include "CProto.pb.h"
#include "qorex/HostCalls.h"
#include "script/Registry.h"

#include <string>
#include <vector>

inline constexpr const char* kUnionShopPage = "UI/union_shop";
inline constexpr const char* kUnionShopRecordPage = "UI/union_shop_detail";

enum EUIUnionShop {
    EUIUnionShop_TitleBar = 305,  // holds the back button 30
    EUIUnionShop_Record = 1321,
    EUIUnionShop_Coins = 757,
    EUIUnionShop_List = 10001,
    EUIUnionShop_RowTemplate = 70,
    // In a row.
    EUIUnionShop_RowName = 206,
    EUIUnionShop_RowOwned = 172,
    EUIUnionShop_RowBuy = 173,
    EUIUnionShop_RowPrice = 176,
    EUIUnionShop_RowSoldOut = 431,
    EUIUnionShop_RowStock = 432,
    EUIUnionShop_RowDim = 1814,
    EUIUnionShop_RowLock = 2029,
    EUIUnionShop_RowLockedTip = 1320,
    // The record page.
    EUIUnionShopRecord_List = 108,
    EUIUnionShopRecord_Empty = 1820,
    EUIUnionShopRecord_RowBuyer = 232,
    EUIUnionShopRecord_RowTime = 416,
};

// The main page's shop entry: ALLIANCE_SHOP_LIST_REQ behind the waiting page.
void Union_Shop();
void Union_ShopInit();
void Union_ShopOpen();
void Union_ShopRefresh();
void Union_ShopRefreshDomino();
void Union_ShopRecord(const std::vector<protocol::AllianceShopRecord>& records);
void Union_ShopListAck(const std::string& body);
void Union_ShopBuyAck(const std::string& body);
void Union_ShopRecordAck(const std::string& body);
void Union_ShopSoldOutNtf(const std::string& body);
// The stored goods, by GoodsID ascending.
const std::vector<protocol::AllianceShopGoods>& Union_ShopGoods();

// Reached by name.
namespace byname {
inline const script::Fn<void()> Union_Shop{"Union_Shop"};
inline const script::Fn<void()> Union_ShopRefreshDomino{"Union_ShopRefreshDomino"};
inline const script::Fn<qorex::calls::PacketHandler> Union_ShopListAck{"Union_ShopListAck"};
inline const script::Fn<qorex::calls::PacketHandler> Union_ShopBuyAck{"Union_ShopBuyAck"};
inline const script::Fn<qorex::calls::PacketHandler> Union_ShopRecordAck{"Union_ShopRecordAck"};
inline const script::Fn<qorex::calls::PacketHandler> Union_ShopSoldOutNtf{"Union_ShopSoldOutNtf"};
}  // namespace byname
