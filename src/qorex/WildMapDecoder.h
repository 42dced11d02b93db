// The core's own decoding of the world map's view notices: the grid of tiles (GRID_INFO_NTF),
// single tile updates (TILE_UPDATE_NTF), the simple tiles of the overall view
// (SIMPLE_GRID_VIEW_NTF), the map's size (SIMPLE_MAP_INFO) and zlib-packed copies of these
// (COMPRESSED_NTF). Tiles become world-map actors of CActorManger; docs/worldmap.md gives the
// bodies field by field. The core reads the wire format itself and knows no generated class.
#pragma once

#include <string_view>

#include "qorex/WildMapCalls.h"
#include "script/Registry.h"

namespace qorex {

// Command numbers of the notices, agreed with the server (the layer's command table holds the
// same numbers).
inline constexpr int kCmdGridInfoNtf = 26;
inline constexpr int kCmdTileUpdateNtf = 33;
inline constexpr int kCmdSimpleGridViewNtf = 52;
inline constexpr int kCmdSimpleMapInfo = 53;
inline constexpr int kCmdCompressedNtf = 1309;

class WildMapDecoder {
  public:
    // Decodes one notice; false (logged, nothing changed) for a body that is not one.
    static bool Decode(int command, std::string_view body);
    // From now on the marked commands are decoded as they arrive; packets kept while no world
    // map was shown are decoded first. Stop hands them back to the queue.
    static void Start();
    static void Stop();
};

}  // namespace qorex

// Reached by name.
namespace byname {
inline const script::Fn<void(qorex::CWildMapBuilding*)> Rezerur_SetRezerurUIDisplay{
    "Rezerur_SetRezerurUIDisplay"};
inline const script::Fn<qorex::calls::WildResAnims> WorldMap_SetWildResBuildingAnims{
    "WorldMap_SetWildResBuildingAnims"};
inline const script::Fn<qorex::calls::WildActorCall> WoldMapMsg_SetCityCommUI{
    "WoldMapMsg_SetCityCommUI"};
inline const script::Fn<qorex::calls::WildActorCall> WoldMapMsg_SetCityBuffUI{
    "WoldMapMsg_SetCityBuffUI"};
inline const script::Fn<qorex::calls::WildActorCall> WoldMapMsg_SetTempleCommUI{
    "WoldMapMsg_SetTempleCommUI"};
inline const script::Fn<qorex::calls::WildActorCall> WoldMapMsg_SetRebelCommUI{
    "WoldMapMsg_SetRebelCommUI"};
inline const script::Fn<qorex::calls::WildActorCall> WoldMapMsg_SetResLandCommUI{
    "WoldMapMsg_SetResLandCommUI"};
}  // namespace byname
