// Rally information: RALLY_GET_REQ for one rally by its leader, and RALLY_GET_ACK written into
// the march list's rows of troops waiting in that rally (or handed to the alliance war page).
#pragma once

#include "CProto1.pb.h"

#include <cstdint>
#include <string>

// The march list page and the widgets of its rows that a rally answer writes. A row's activity
// text holds the rally leader's user id (64-bit user data, 0 outside a rally); its icon holds a
// tile key (y * 1024 + x, integer user data) that a touch centres the camera on.
inline constexpr const char* kRallyMarchListPage = "UI/March_List";
inline constexpr const char* kRallyAllianceWarPage = "UI/rally_list";
enum RallyMarchListTag {
    kRallyMarchList = 108,
    kRallyRowActivity = 111,
    kRallyRowIcon = 112,
    kRallyRowTarget = 88,
    kRallyRowTroops = 89,
    kRallyRowBar = 113,
    kRallyRowBarBg = 230,
    kRallyRowCaption = 114,
    kRallyRowBarLabel = 80,  // bitmap-font label inside the bar
    kRallyRowCountdown = 231,
    kRallyRowDecoration = 78,
};

// RALLY_GET_REQ with SingleUserID {UserID = leader}; a leader id of 0 or less sends nothing.
void RallyInfo_SendGetReq(int64_t leaderUserId);
// The handler of RALLY_GET_ACK: to the alliance war page when it is open, else to the march
// list's rows of that leader.
void WorldMapMsg_OnRALLY_GET_ACK(const std::string& body);
// Fills every row of the open march list whose leader id is the rally's attacker.
void RallyInfo_RefreshMarchListRows(const protocol::RallyInfo& rally);
// The target name a rally row shows: the defending player (with his alliance's abbreviation),
// else the target by rally kind; "" for a kind it does not name (the royal city among them).
std::string RallyInfo_TargetName(const protocol::RallyInfo& rally);

// Defines the names above and registers the answer (called by the watchtower module's load,
// the other half of this area).
void RallyInfo_Load();
