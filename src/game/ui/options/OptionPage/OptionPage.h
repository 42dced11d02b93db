// The player page "UI/UserOption": the profile (head, name, id, tiles, power, god, diamonds), the
// grid of ten functions, the settings sub-page "UI/UserOption_music" with its music, sound-effect
// and VIP-badge switches, and the blacklist page "UI/Blacklist" over the chat's blocked users.
// The refreshers find the open page by name and do nothing while it is closed.
#pragma once

#include "game/names/OptionPage_Names.h"

inline constexpr const char* kOptionPage = "UI/UserOption";
inline constexpr const char* kOptionMusicPage = "UI/UserOption_music";
inline constexpr const char* kBlacklistPage = "UI/Blacklist";

// Widget tags of "UI/UserOption" (the settings sub-page shares the top bar and diamond tags).
enum EUIUserOptionTag {
    EUIUserOption_TopBar = 305,        // node holding the close button
    EUIUserOption_Close = 30,          // button in the top bar
    EUIUserOption_Diamonds = 513,      // text: the diamond count, shortened
    EUIUserOption_BuyDiamonds = 832,   // button: the diamond shop
    EUIUserOption_Profile = 250,       // layout holding the profile widgets
    EUIUserOption_Head = 251,          // button: the head icon, opens the head-icon page
    EUIUserOption_Name = 259,          // text
    EUIUserOption_UserId = 253,        // text: "id: " and the user id
    EUIUserOption_Tiles = 254,         // text: owned tiles
    EUIUserOption_Power = 267,         // text: power in full
    EUIUserOption_GodIcon = 264,       // image
    EUIUserOption_GodBack = 155,       // image tinted in the faction's colour
    EUIUserOption_Rename = 830,        // button
    EUIUserOption_Sign = 831,          // button: closes the page
    EUIUserOption_Declaration = 261,   // text
    EUIUserOption_Grid = 70,           // layout: the function grid
    EUIUserOption_GuestPoint = 1218,   // node: red point on the account entry
    EUIUserOption_LanguageImage = 13,  // image of the language entry; its child 1 the flag
    EUIUserOption_LanguageFlag = 1,
    EUIUserOption_FlagImage = 9,  // image of the national-flag entry; its child 785 the flag
    EUIUserOption_NationalFlag = 785,
};

// Widget tags of "UI/UserOption_music" below its rows.
enum EUIUserOptionMusicTag {
    EUIUserOptionMusic_Title = 241,
    EUIUserOptionMusic_MusicRow = 236,  // layout: 240 title, 2172 switch node, 16300 button
    EUIUserOptionMusic_MusicText = 240,
    EUIUserOptionMusic_MusicSwitch = 2172,
    EUIUserOptionMusic_MusicButton = 16300,
    EUIUserOptionMusic_SoundRow = 2179,  // layout: 2182 title, 2183 switch node, 16500 button
    EUIUserOptionMusic_SoundText = 2182,
    EUIUserOptionMusic_SoundSwitch = 2183,
    EUIUserOptionMusic_SoundButton = 16500,
    EUIUserOptionMusic_VipRow = 429,  // layout: 432 title, 433 switch node, 440 button
    EUIUserOptionMusic_VipText = 432,
    EUIUserOptionMusic_VipSwitch = 433,
    EUIUserOptionMusic_VipButton = 440,
};

// Widget tags of "UI/Blacklist".
enum EUIBlacklistTag {
    EUIBlacklist_Title = 99,
    EUIBlacklist_TopBar = 208,  // node holding the close button 30
    EUIBlacklist_Empty = 6333,  // text shown only for an empty list
    EUIBlacklist_List = 108,    // list view
    EUIBlacklist_Row = 44,      // row template: 112 head, 111 name, 231 time, 430 remove
    EUIBlacklist_RowHead = 112,
    EUIBlacklist_RowName = 111,
    EUIBlacklist_RowTime = 231,
    EUIBlacklist_RowRemove = 430,
};

// One entry of the function grid: its touch image and name text below the grid panel, whether
// it is open, its icon picture (empty: the layout's), its name key and its action.
struct OptionPageGridEntry {
    int imageTag;
    int textTag;
    bool open;
    const char* icon;
    const char* nameKey;
    void (*action)();
};
// The ten entries in the grid's order.
const OptionPageGridEntry* OptionPage_GridEntries(int* count);

void OptionPage_OpenPage();
// Refreshers of the player page: the given page, else the open one; nothing while closed.
void OptionPage_RefreshDiamond(engine::Widget* page = nullptr);
void OptionPage_RefreshUserHead(engine::Widget* page = nullptr);
void OptionPage_RefreshUserName(engine::Widget* page = nullptr);
void OptionPage_RefreshUserBaseInfo(engine::Widget* page = nullptr);
void OptionPage_InitButtonFunctions(engine::Widget* page);
// Wires and labels the grid of the open player page, the guest point and both flag pictures.
void OptionPage_InitSubFunctions();

// Grid actions.
void OptionPage_EventShowAccountCenter();
void OptionPage_EventOpenSetPage();
void OptionPage_EventOpenHelpShift();
void OptionPage_EventOpenLanguage();
void OptionPage_EventPush();
void OptionPage_EventOpenFlag();
void OptionPage_EventNotOpen();
void OptionPage_EventOpenBlacklist();
void OptionPage_EventOpenRank();

// The settings sub-page and its switches.
void OptionPage_OpenMusicOption();
void OptionPage_EventOnOffMusic(engine::Widget* sender, engine::TouchEventType type);
void OptionPage_EventOnOffSoundEff(engine::Widget* sender, engine::TouchEventType type);
void OptionPage_EventOnOffVip(engine::Widget* sender, engine::TouchEventType type);
// SET_USER_MISC_BIT_REQ for the VIP badge bit: true hides the badge.
void OptionPage_SendVipSetToServer(bool hide);
// Saves "MusicEnable" and "SoundEffEnable" ("1" on, "0" off) and writes the record.
void OpitonPage_Close();

// The blacklist page, newest entry first; opened again it rebuilds its rows.
void OptionPage_OpenBlacklist();

// Profile buttons: the rename page, the head-icon page, and the signature (closes the page).
void OptionPage_EventChangeName(engine::Widget* sender, engine::TouchEventType type);
void OptionPage_EventChangeHeader(engine::Widget* sender, engine::TouchEventType type);
void OptionPage_EventChangeSign(engine::Widget* sender, engine::TouchEventType type);
