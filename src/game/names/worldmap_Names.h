// The names by which floors below the module `SceneMap/worldmap` reach it; it defines them.
// Including this header ties no floor to that module.
#pragma once

#include "qorex/HostCalls.h"
#include "qorex/WildMapCalls.h"
#include "script/Registry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace engine {
class Widget;
enum class TouchEventType;
}  // namespace engine
namespace qorex {
// The declaration suffices for the pointer returned by WildMap_GetCurrSelectedMapActor; reading
// the building's members needs the full class.
class CWildMapBuilding;
}  // namespace qorex
namespace protocol {
class RebelTileDetail;
}  // namespace protocol

namespace byname {
inline const script::Fn<qorex::calls::Plain> worldmap_CloseCurActivePanel{
    "worldmap_CloseCurActivePanel"};
inline const script::Fn<qorex::calls::Plain> StartClosePanel{"StartClosePanel"};
inline const script::Fn<qorex::calls::Plain> WorldmapBuilding_EventOpenTeleportPage{
    "WorldmapBuilding_EventOpenTeleportPage"};
inline const script::Fn<qorex::calls::PacketHandler> WorldMapMsg_OnREQUEST_SIMPLE_ALLIANCE_LIST_ACK{
    "WorldMapMsg_OnREQUEST_SIMPLE_ALLIANCE_LIST_ACK"};
inline const script::Fn<qorex::calls::PacketHandler> WorldMapMsg_OnREQUEST_SIMPLEUSER_LIST_ACK{
    "WorldMapMsg_OnREQUEST_SIMPLEUSER_LIST_ACK"};
inline const script::Fn<qorex::calls::PacketHandler> WorldMapMsg_OnGET_RES_TROOPS_ACK{
    "WorldMapMsg_OnGET_RES_TROOPS_ACK"};
inline const script::Fn<qorex::calls::PacketHandler> WorldMapMsg_OnNtfUserForceRelocate{
    "WorldMapMsg_OnNtfUserForceRelocate"};
// The alliance id is an int while the user id in the next handle is 64-bit, so keep a user id in
// an int64_t all the way to the call.
inline const script::Fn<void(int)> worldmap_RequestSimpleAlliance{"worldmap_RequestSimpleAlliance"};
inline const script::Fn<void(int64_t)> worldmap_RequestSimpleUser{"worldmap_RequestSimpleUser"};
// An empty optional is a different answer from an empty string, so test for a value before using
// the text. The two bools sit side by side and can be swapped without a compile error.
inline const script::Fn<std::optional<std::string>(int, bool, bool)> WorldMap_GetResShowAnimType{
    "WorldMap_GetResShowAnimType"};
// The selection comes back as a raw pointer; test it for null before use, as the signature allows
// there to be none.
inline const script::Fn<qorex::CWildMapBuilding*()> WildMap_GetCurrSelectedMapActor{
    "WildMap_GetCurrSelectedMapActor"};
}  // namespace byname
