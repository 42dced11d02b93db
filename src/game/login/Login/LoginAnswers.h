// The login answers (session keys, player record, translation and sharing switches, temple,
// client configuration that ends the login) and the player record they write. Part of the
// module `login/Login`.
#pragma once

#include "CProto.pb.h"
#include "qorex/HostCalls.h"
#include "script/Registry.h"

#include <string>
#include <utility>
#include <vector>

void Login_OnSessionTokenNtf(const std::string& body);
void Login_OnACK(const std::string& body);
void Login_OnConfigToClientNtf(const std::string& body);
void Login_OnShareOpenNtf(const std::string& body);
void Login_OnShowInviteSignNtf(const std::string& body);
void Login_OnMailShareCntNtf(const std::string& body);
void Login_OnClientConfigInfo(const std::string& body);
void Login_OnTempleNtf(const std::string& body);

void Login_SendLanguageToServer();
void Login_SetMapSizeByNetData(bool bIsBigMap);
void Login_InitMapConfig();
bool Check_IsUsingSmallMap();

// The player record from a UserInfo (LOGIN_ACK, USER_INFO_NTF).
void SetUsetInfo(const protocol::UserInfo& info);

// Translation switches of the last CONFIG_TO_CLIENT_NTF.
struct TranslateSwitches {
    bool autoTranslateOpen = false, freeTranslateOpen = false, baiduFreeTranslate = false,
         googleFreeTranslate = false;
    std::string clientKeepStr;
};
const TranslateSwitches& Login_GetTranslateSwitches();

// What the login keeps for the core beside the account data: the client configuration, the
// map titles, and the world map's configuration for its size.
struct MapTitleEntry {
    int serverId = 0, titleId = 0, titleRank = 0;
};
struct WorldMapConfig {
    bool bigMap = false;
    std::vector<double> constants;  // in the order handed to the map manager
    std::vector<std::string> waterGids;
    std::string boundaryTile;
};
struct LoginStore {
    std::vector<std::pair<std::string, std::string>> clientConfig;
    std::vector<MapTitleEntry> mapTitles;
    WorldMapConfig mapConfig;
    protocol::SimpleAlliance simpleAllianceInfo;  // g_SimpleAllianceInfo
    std::string fbIconUrl, fbIconUrlWithTS;       // g_FBiconurl, g_FBiconurlWithTS
    bool vipDisplay = true;
};
LoginStore& Login_Store();

// Called once from the login module's load.
void LoginAnswers_Load();

// Reached by name.
namespace byname {
inline const script::Fn<void(const protocol::UserInfo&)> SetUsetInfo{"SetUsetInfo"};
inline const script::Fn<qorex::calls::PacketHandler> Login_OnSessionTokenNtf{
    "Login_OnSessionTokenNtf"};
inline const script::Fn<qorex::calls::PacketHandler> Login_OnACK{"Login_OnACK"};
inline const script::Fn<qorex::calls::PacketHandler> Login_OnConfigToClientNtf{
    "Login_OnConfigToClientNtf"};
inline const script::Fn<qorex::calls::PacketHandler> Login_OnShareOpenNtf{"Login_OnShareOpenNtf"};
inline const script::Fn<qorex::calls::PacketHandler> Login_OnShowInviteSignNtf{
    "Login_OnShowInviteSignNtf"};
inline const script::Fn<qorex::calls::PacketHandler> Login_OnMailShareCntNtf{
    "Login_OnMailShareCntNtf"};
inline const script::Fn<qorex::calls::PacketHandler> Login_OnClientConfigInfo{
    "Login_OnClientConfigInfo"};
inline const script::Fn<qorex::calls::PacketHandler> Login_OnTempleNtf{"Login_OnTempleNtf"};
}  // namespace byname
