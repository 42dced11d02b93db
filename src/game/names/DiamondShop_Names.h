// The names by which floors below the module `ui/MainMenuBar` reach it; it defines them. Including
// this header ties no floor to that module.
#pragma once

#include "engine/Touch.h"
#include "engine/Widget.h"
#include "qorex/HostCalls.h"
#include "script/Registry.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace engine {
class Layout;
class Widget;
}  // namespace engine
namespace protocol {
class IAPListInfo;
class IAPPackageInfo;
}  // namespace protocol
namespace qorex {
class Cjson;
}  // namespace qorex

namespace byname {
inline const script::Fn<void(engine::Widget*, engine::TouchEventType)> MaiMenuBar_ClickDiamondShop{
    "MaiMenuBar_ClickDiamondShop"};
inline const script::Fn<void(const qorex::Cjson&)> MaiMenuBar_IAPListPrice{
    "MaiMenuBar_IAPListPrice"};
inline const script::Fn<void()> ClearIAPInfo{"ClearIAPInfo"};
inline const script::Fn<qorex::calls::PacketHandler> MaiMenuBar_IAPListRsp{"MaiMenuBar_IAPListRsp"};
inline const script::Fn<qorex::calls::PacketHandler> MaiMenuBar_IAPSignRsp{"MaiMenuBar_IAPSignRsp"};
}  // namespace byname
