// The names by which floors below the module `shopbag/shopbag` reach it; it defines them. Including
// this header ties no floor to that module.
#pragma once

#include "engine/Types.h"
#include "qorex/HostCalls.h"
#include "script/Registry.h"

#include <cstdint>
#include <string>

namespace protocol {
class DockInfo;
class ProDockItemInfo;
}  // namespace protocol

namespace byname {
inline const script::Fn<void()> Shop_Open{"Shop_Open"};
inline const script::Fn<void()> Shop_Refresh{"Shop_Refresh"};
inline const script::Fn<void()> Shop_RefreshRes{"Shop_RefreshRes"};
inline const script::Fn<bool()> DackShop_CheckNeedSaleNotice{"DackShop_CheckNeedSaleNotice"};
inline const script::Fn<qorex::calls::PacketHandler> Shop_DockNtf{"Shop_DockNtf"};
inline const script::Fn<qorex::calls::PacketHandler> Shop_DockRefreshAck{"Shop_DockRefreshAck"};
inline const script::Fn<qorex::calls::PacketHandler> Shop_DockBuyItemAck{"Shop_DockBuyItemAck"};
}  // namespace byname
