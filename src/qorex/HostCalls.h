// The signatures under which the core calls the layer by name. A layer function reached by the
// core is defined in the registry with exactly one of these, or the call is logged and skipped.
#pragma once

#include <cstdint>
#include <string>

namespace qorex::calls {

// Every frame: Gamelogic_Update (current game state, frame time in seconds).
using FrameUpdate = void(int state, double seconds);
// Game-state entry, per-frame and leave functions; gamestate_Start_GameLogo; the socket's
// Gamelogic_SocketClosed and Login_SocketConnectFailed; gamestate_Start_load_Base.
using Plain = void();
// The Download state's entry, gamestate_downloadSendRequest (channel id, version code, 1 when
// the native downloader is not in use).
using DownloadEnter = void(int channelId, const std::string& versionCode, int useLbSdk);
// An answer handler registered with ClientSinkCallbackMgr: the body bytes.
using PacketHandler = void(const std::string& body);
// A timer's function: the timer id.
using TimerFired = void(int64_t id);
// OnRefreshChatList: the user whose head picture has just become ready.
using HeadIconReady = void(int64_t userId);
// Gamelogic_dealCmd: one JSON command text from the device.
using DeviceCommand = void(const std::string& json);

}  // namespace qorex::calls
