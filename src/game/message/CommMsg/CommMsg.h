// The common notifications: the server clock and the handlers of server pushes and answers that
// no feature page owns (resources, power, shield, city state, bonuses, buffs, god, kicks, rewards,
// buildings and their timers, troops, map groups and users, items, tutorial saves). Each handler
// parses one message, stores what it carries in the account data, then refreshes the pages and
// menu-bar widgets that show it, in a fixed order; a closed page is simply skipped. The hottest
// ones (RES_NTF, SYNC_RES_NTF, BUILD_PROG_NTF) only mark what they changed, and the marked
// refreshes run once per frame (CommMsg_RunMarkedRefreshes).
#pragma once

#include <string>
#include <string_view>
#include <vector>

// One binding of the module: a command and the handler's name.
struct CommMsgRegistration {
    int command;
    const char* handler;
};
// The 32 bindings in the order the module makes them at load.
const std::vector<CommMsgRegistration>& CommMsg_Registrations();

// The refreshes the resource and build-timer notices marked since the last call, once each, in
// the order one notice refreshes in; then nothing is marked. The host calls it by this name in
// every frame right after the frame's packets; a reload of the module drops what was marked.
void CommMsg_RunMarkedRefreshes();

// TIME_NTF: the one setter of the server clock. In the main city and on the world map it also
// asks the device for the store receipts it still holds.
void CommMsg_OnTimeNtf(const std::string& body);

// Account state. The hottest notices (resource changes and snapshots, build-timer lists) read
// their bodies where the socket put them.
void CommMsg_OnSyncMiscInfo(const std::string& body);
void CommMsg_OnResNtf(std::string_view body);
void CommMsg_OnNewResNtf(std::string_view body);
void CommMsg_OnUserInfoNtf(const std::string& body);
void CommMsg_OnBuffListNtf(const std::string& body);
void CommMsg_OnUserPVEInfoNtf(const std::string& body);
void CommMsg_OnCONNECT_KICK_NTF(const std::string& body);
void CommMsg_OnMyGodInfoNtf(const std::string& body);
void CommMsg_OnSyncUserBonus(const std::string& body);
void CommMsg_OnSyncResearchSwitch(const std::string& body);
void CommMsg_OnPowerUpdateNtf(const std::string& body);
void CommMsg_OnUserShieldNtf(const std::string& body);
void CommMsg_OnChangeMiscNtf(const std::string& body);
void CommMsg_OnChgUserMiscNtf(const std::string& body);

// Buildings, troops, map groups and users, items, the tutorial.
void CommMsg_OnBuildingNtf(const std::string& body);
void CommMsg_OnBuildingProgNtf(std::string_view body);
void CommMsg_OnBuildingCompleteNtf(const std::string& body);
void CommMsg_OnTroopNtf(const std::string& body);
void CommMsg_OnUserMapInfoNtf(const std::string& body);
void CommMsg_OnBuildUpdateNtf(const std::string& body);
void CommMsg_OnMapUserListNtf(const std::string& body);
void CommMsg_OnUserItemsNtf(const std::string& body);
void CommMsg_OnUpdateUserItem(const std::string& body);
void CommMsg_OnBUILDING_FREE_INFO_NTF(const std::string& body);
void CommMsg_OnBuyItemAck(const std::string& body);
void CommMsg_OnUseItemAck(const std::string& body);
void CommMsg_OnSaveGuideAck(const std::string& body);
void CommMsg_OnPrivateRebelAck(const std::string& body);
void CommMsg_OnGuideRebelAck(const std::string& body);
void CommMsg_OnReloginPLayerGuideAck(const std::string& body);
