// The rename page "UI/Rename" (a typed or random name, with its price) and the head icon page
// "UI/UI_ChgHeadIcon" (one of eight portraits or the player's own Facebook picture, with its
// price). In tutorial mode the rename page offers a random name at once and cannot be closed.
// Confirm on the rename page stays disabled until the box holds a new, non-empty name.
#pragma once

#include "game/names/Rename_Names.h"

inline constexpr const char* kRenamePage = "UI/Rename";
inline constexpr const char* kChgHeadIconPage = "UI/UI_ChgHeadIcon";

// The rename item and its price without a shop row; the same for the head icon.
inline constexpr int kRenameItemId = 110;
inline constexpr int kRenameDefaultPrice = 40;
inline constexpr int kChgIconItemId = 116;
inline constexpr int kChgIconDefaultPrice = 200;
inline constexpr int kPortraitCount = 8;

// Widget tags of "UI/Rename".
enum EUIRenameTag {
    EUIRename_Title = 2057,
    EUIRename_Hints = 11,
    EUIRename_Edit = 867,
    EUIRename_Random = 44,
    EUIRename_Confirm = 16,   // holds 23, 731 and 730
    EUIRename_Label = 23,     // text when free or paid by item
    EUIRename_Diamond = 731,  // image when paid by diamonds
    EUIRename_Price = 730,    // text: the diamond price
    EUIRename_Head = 1739,
    EUIRename_HeadButton = 92,
    EUIRename_Close = 4439,
    EUIRename_Close2 = 339,
};

// Widget tags of "UI/UI_ChgHeadIcon".
enum EUIChgHeadIconTag {
    EUIChgHeadIcon_Close = 120,
    EUIChgHeadIcon_Row = 121,  // row template with four cells 1 to 4
    EUIChgHeadIcon_CellPortrait = 126,
    EUIChgHeadIcon_CellMark = 127,
    EUIChgHeadIcon_CellButton = 128,
    EUIChgHeadIcon_Busy = 10086,  // while the picture address is fetched
    EUIChgHeadIcon_Body = 647,
    EUIChgHeadIcon_Title = 649,
    EUIChgHeadIcon_List = 114,
    EUIChgHeadIcon_OwnPicture = 261,
    EUIChgHeadIcon_OwnButton = 4480,
    EUIChgHeadIcon_OwnMark = 4470,
    EUIChgHeadIcon_FbText = 130,
    EUIChgHeadIcon_Fetch = 131,
    EUIChgHeadIcon_FetchText = 132,
    EUIChgHeadIcon_Confirm = 648,
    EUIChgHeadIcon_Label = 192,
    EUIChgHeadIcon_Diamond = 734,
    EUIChgHeadIcon_Price = 733,
};

// The name as sent: blanks, tabs and line breaks cut at both ends, then every "\n", "\t" and "\r"
// inside removed.
std::string Rename_CleanName(std::string_view name);
// The address part of an avatar text: what comes before the first "|" when there are at least
// two parts, else "".
std::string GetUrlFromAvatar(std::string_view avatar);

// True gives tutorial mode. False when no page results or it lacks its confirm button.
bool Rename_OpenPage(bool bCinematicFlag = false);
void Rename_ClosePage();
void Rename_SyncIconImage();
// The name the confirm would send, as typed or drawn.
const std::string& Rename_GetInputName();
void Rename_RefreshChgNameCost(engine::Widget* page = nullptr);
void Rename_RefreshChgIconCost(engine::Widget* page = nullptr);
// Both price displays (the account's misc bits changed).
void Rename_Refresh_CostInfo();
void Rename_SendRandNameReq();
void Rename_RecvRandNameAck(const std::string& body);

void Rename_OpenChgIconPage();
void Rename_CloseChgIconPage();
void Rename_RecvChgUserIconAck(const std::string& body);
// Closes the head icon page and asks for the reward of binding a Facebook account.
void OnFacebookBind();
// A player's picture finished loading.
void OnFBIconReady(int64_t uid);
