// The royal city's message hub: the client's copy of the royal-city detail, the president checks,
// the two state requests and every royal-city answer and notice of the server (stored here when
// they concern the state, turned into marquees, or handed to the module that owns the page).
#pragma once

#include "game/names/Rezerur_Msg_Names.h"

// The cached detail (absent until the first MONUMENT_ACK of the login); readers test for null.
void Rezerur_Msg_SetRezerurDetail(const protocol::MonumentDetailInfo& detail);
const protocol::MonumentDetailInfo* Rezerur_Msg_GetRezerurDetail();
// False while no detail is cached; otherwise whether the id is the president's.
bool Rezerur_Msg_CheckIsPresident(int64_t userId);
// The president in the peace window (MONUMENT_STAT_CLOSE) only.
bool Rezerur_Msg_CheckCanUsePresidentSkill(int64_t userId);
// The detail's god and owning alliance to the overall view (0 for each without them).
void Rezerur_Msg_SetRezerurOverallMap();
// MONUMENT_REQ and GOVERNMENT_REQ for the player's kingdom; no waiting page; nothing without
// account data.
void Rezerur_Msg_ReqForMOUNUMENT_Detail();
void Rezerur_Msg_ReqForGOVERNMENTInfo();
// The native war flag and the royal building's look.
void Rezerur_Msg_SetRezerurWarEnable(bool on);

// "(abbr)name" when the abbreviation is not empty, else the bare name.
std::string Rezerur_Msg_NameWithTag(std::string_view abbr, std::string_view name);
// A text with [p1], [p2] ... filled in one pass, so a value holding "[p2]" stays as it is.
std::string Rezerur_Msg_FillOnce(std::string_view text, const std::vector<std::string>& values);
// The title's name (text of DESC_LC of its row), empty without a row.
std::string Rezerur_Msg_TitleName(int titleId);
