// The rankings page "UI/UserOption_rank": the first 100 players or alliances by power or by
// territory, with the player's own entry (or the own alliance's) below the list, a jump to the
// own row and, for a player without an alliance, the way to the alliance join list. Each list is
// fetched once per tab per opening; the page is made by the first answer. Rows are cloned once
// per position and held until the logout's UserOption_rank_PerClear.
#pragma once

#include "game/names/UserOption_rank_Names.h"

inline constexpr const char* kUserOptionRankPage = "UI/UserOption_rank";
inline constexpr int kRankListCount = 100;
// Own ranks above this show as text with a note instead of digit images.
inline constexpr int kRankDigitLimit = 30000;

// Widget tags of "UI/UserOption_rank".
enum EUIUserOptionRankTag {
    EUIRank_Title = 1111,
    EUIRank_TopBar = 305,  // node holding the back button 30
    EUIRank_Back = 30,
    EUIRank_Tabs = 265,  // node: 273 / 274 tab buttons, 276 / 278 labels, 271 / 270 highlights
    EUIRank_Tab1 = 273,
    EUIRank_Tab2 = 274,
    EUIRank_Tab1Text = 276,
    EUIRank_Tab2Text = 278,
    EUIRank_Tab1Light = 271,
    EUIRank_Tab2Light = 270,
    EUIRank_Group = 636,  // button: 1 goes to players, 2 to alliances
    EUIRank_GroupText = 637,
    EUIRank_ListPanel = 534,  // node: 95 list view, 460 / 89 / 90 column headers
    EUIRank_List = 95,
    EUIRank_HeadRank = 460,
    EUIRank_HeadName = 89,
    EUIRank_HeadValue = 90,
    EUIRank_RowTemplate = 70,
    EUIRank_Own = 92,  // node: the own entry, tags below
};

// Tags inside a row (cloned from the template 70).
enum EUIUserOptionRankRowTag {
    EUIRankRow_WideBack = 641,   // top three
    EUIRankRow_SmallBack = 642,  // other rows, in the god's colour
    EUIRankRow_Medal = 409,      // top three
    EUIRankRow_Mark = 643,       // the player's own row
    EUIRankRow_Icon = 2144,
    EUIRankRow_Name = 206,
    EUIRankRow_Value = 172,
    EUIRankRow_Rank = 107,  // digit-image label
};

// Tags inside the own panel 92.
enum EUIUserOptionRankOwnTag {
    EUIRankOwn_Rank = 105,       // digit-image label, ranks up to 30000
    EUIRankOwn_RankText = 9600,  // text, ranks beyond
    EUIRankOwn_Icon = 100,
    EUIRankOwn_SmallBack = 94,
    EUIRankOwn_Mark = 95,
    EUIRankOwn_Name = 98,
    EUIRankOwn_Value = 99,
    EUIRankOwn_NoAlliance = 2000,
    EUIRankOwn_Join = 2001,  // button; its label is tag 98 inside it
    EUIRankOwn_JoinText = 98,
    EUIRankOwn_Jump = 4310,
};

// Medals of positions 1 to 3 and the wide top-three backgrounds by god 1 to 3 (index 0 holds
// the first); the event rankings read them too.
extern const std::array<std::string, 3> g_tableTank3Icon;
extern const std::array<std::string, 3> g_tableTank3ColorIcon;
// The god's colour of a ranking row; god 1's for an id outside 1 to 3.
engine::Color4B UserOption_rank_GetColor(int godID);

void UserOption_rank_OpenPage();
void UserOption_rank_ClosePage();
// DETAIL_RANKLIST_ACK.
void UserOption_rank_OnRankAck(const std::string& body);
// Releases every cached row (the logout loading).
void UserOption_rank_PerClear();

void UserOption_rank_InnerOpenByType(std::optional<int> type);
void UserOption_rank_SendGetMsg(std::optional<int> type);
void UserOption_rank_InnerOpenPage();
void UserOption_rank_RefreshList(engine::Widget* page);
bool UserOption_rank_HasGetted(int type);
void UserOption_rank_SetGetted(int type);
void UserOption_rank_ShowUserOptionPage(bool show);
// The cached row of a position from 1, cloned from the open page's template on first use;
// nullptr without the page or the template.
engine::Widget* UserOption_rank_GetCacheItemBuIndex(int index);
// The rank type shown (0 while closed) and the number of rows held.
int UserOption_rank_GetCurrSelType();
int UserOption_rank_GetCachedRowCount();

void UserOption_rank_EventClosePage();
void UserOption_rank_EventChangeTab(engine::Widget* sender);
void UserOption_rank_EventChangeType(engine::Widget* sender);
void UserOption_rank_EventJumpToMyPos();
void UserOption_rank_EventJumpToAllianceJion();
