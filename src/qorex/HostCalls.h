// The signatures under which the core calls the layer by name. A layer function reached by the
// core is defined in the registry with exactly one of these, or the call is logged and skipped.
// Also the guard that keeps a failing layer call from ending the core's loop.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "qorex/WildMapCalls.h"
#include "script/Registry.h"

namespace engine {
class ParticleSystem;
}
namespace qorex {
class CMainCityBuilding;
}

namespace qorex::calls {

// Every frame: Gamelogic_Update (current game state, frame time in seconds).
using FrameUpdate = void(int state, double seconds);
// Game-state entry, per-frame and leave functions; gamestate_Start_GameLogo; the socket's
// Gamelogic_SocketClosed and Login_SocketConnectFailed; gamestate_Start_load_Base.
using Plain = void();
// The Download state's entry, gamestate_downloadSendRequest (channel id, version code, 1 when
// the native downloader is not in use).
using DownloadEnter = void(int channelId, const std::string& versionCode, int useLbSdk);
// An answer handler registered with ClientSinkCallbackMgr: the body bytes. A handler defined as
// PacketView reads the body where the socket put it, valid until it returns; one defined as
// PacketHandler gets a copy.
using PacketHandler = void(const std::string& body);
using PacketView = void(std::string_view body);
// A timer's function: the timer id.
using TimerFired = void(int64_t id);
// OnRefreshChatList: the user whose head picture has just become ready.
using HeadIconReady = void(int64_t userId);
// Gamelogic_dealCmd: one JSON command text from the device.
using DeviceCommand = void(const std::string& json);
// Hyperlinkcmd_Callback: the parameter text of the link that was touched.
using HyperlinkTouched = void(const std::string& param);

// Every frame while a map scene exists: GameLevel_RunScript (the scene's kind), then, in the city,
// MainCityBuilding_Update for each city building actor.
using SceneUpdate = void(int sceneKind);
using CityBuildingUpdate = void(CMainCityBuilding* actor);
// A tap on the city map (CGameMapLevel_Touch.cpp): BuildingFuncMenu_OpenFuncMenu with the type of
// the building (or ghost) tapped, maincity_clickTouchAreaObj with the id of the touch area tapped.
using CityBuildingTapped = void(int buildingType);
using CityTouchAreaTapped = void(int touchAreaId);
// A played effect's hit moment and its end (CParticleManager::AddParticleHitEvent and
// AddParticleEndEvent): the effect.
using ParticleEvent = void(engine::ParticleSystem* effect);

}  // namespace qorex::calls

namespace qorex {

// Runs `call` (a call into the layer); what it throws stops here and comes back as the text of
// the failure, for the caller to log in its own words. Nothing when it ran through.
template <class F>
std::optional<std::string> FailureOf(F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        return std::string(e.what());
    } catch (...) {
        return std::string("unknown error");
    }
    return std::nullopt;
}

}  // namespace qorex

// Reached by name.
namespace byname {
inline const script::Fn<void()> City_Cinematic_Run{"City_Cinematic_Run"};
inline const script::Fn<qorex::calls::Plain> maincity_setCityBuildings{"maincity_setCityBuildings"};
inline const script::Fn<qorex::calls::SceneUpdate> GameLevel_RunScript{"GameLevel_RunScript"};
inline const script::Fn<qorex::calls::WildTileCall> WildMap_ReleaseBuildingActor{
    "WildMap_ReleaseBuildingActor"};
inline const script::Fn<qorex::calls::WildTileCall> worldmap_refreshCenterCoordinateWidget{
    "worldmap_refreshCenterCoordinateWidget"};
inline const script::Fn<qorex::calls::WildViewRequest> WorldMapMsg_ReqTileInfo{
    "WorldMapMsg_ReqTileInfo"};
inline const script::Fn<qorex::calls::CityBuildingUpdate> MainCityBuilding_Update{
    "MainCityBuilding_Update"};
inline const script::Fn<qorex::calls::CityBuildingTapped> BuildingFuncMenu_OpenFuncMenu{
    "BuildingFuncMenu_OpenFuncMenu"};
inline const script::Fn<qorex::calls::CityTouchAreaTapped> maincity_clickTouchAreaObj{
    "maincity_clickTouchAreaObj"};
inline const script::Fn<qorex::calls::WildActorCall> WildMap_ClickBaseActor{
    "WildMap_ClickBaseActor"};
inline const script::Fn<qorex::calls::WildEmptyTapped> WildMap_ClickEmptyMap{
    "WildMap_ClickEmptyMap"};
// The Download state's entry and its bulletin page, which the core opens.
inline const script::Fn<qorex::calls::DownloadEnter> gamestate_downloadSendRequest{
    "gamestate_downloadSendRequest"};
inline const script::Fn<void()> gamestate_showAnnounceMentPage{"gamestate_showAnnounceMentPage"};
inline const script::Fn<void(int)> Gamelogic_keyKeyBoardReleaseCallBack{
    "Gamelogic_keyKeyBoardReleaseCallBack"};
}  // namespace byname
