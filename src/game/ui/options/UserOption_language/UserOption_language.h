// The client's languages and national flags: which language and flag are in use, their images,
// text-shortening lengths and font mode, and the player's choices kept in the local record; and
// the pages on which the player changes them, with the push settings page.
#pragma once

#include "game/names/UserOption_language_Names.h"
#include "game/ui/options/UserOption_language/LanguageRows.h"

namespace engine {
class Widget;
}

// The kind of display of mail previews, the one kind with a length per language.
inline constexpr int g_UserOption_language_ShortenUIType_MailInboxAndCombat = 1;

// The player's chosen language code as last read or set; "" until then (reset at module load).
extern std::string g_UserOption_language_Lang;

// The language code in use: the one the player chose (local record "language"), else the
// device language's code, "en" when the device language is not one the client offers.
std::string userOption_Language_GetLanguage();
// The chosen code, read from the record while none is held; "" while the player never chose.
std::string userOption_Language_GetUserSetLanguageName();
// The device language's code; "en" when it is not one the client offers.
std::string userOption_Language_GetSystemLanguageName();
// Keeps the chosen code, writes and saves the record and hands it to chat translation.
void userOption_Language_SetUserSetLanguageName(std::optional<std::string_view> lang);
// Forgets the loaded text table.
void userOption_Language_ClearTextData();
// Row (1..19) of the language in use; 1 for a code not in the table.
int UserOption_language_GetCurrSelLanguageIndex();
// The value read as a number when above 0; else the row of the code; else 1.
int UserOption_language_GetLanguageIndex(std::optional<std::string_view> langStr);
// The code of a row (1..19); "" outside.
std::string UserOption_language_GetLanguageCode(int row);

// The chosen national flag (record "Flag"; non-numeric text gives 0); while never chosen, the
// device language's default flag.
int userOption_Language_GetUserSetFlag();
// Writes and saves record "Flag".
void userOption_Language_SetUserSetFlat(std::optional<int> flag);
// The national flag picture of a flag number: "icon_flag_<n>.png" for 1 to 93, else the first.
std::string UserOption_language_GetFlagImageByFlag(std::optional<int> flag);
// The picture of the chosen flag.
std::string userOption_Language_GetCurFlagImage();
// A number above 0 is a flag number; else the picture of the language row with that code,
// else the first row's.
std::string UserOption_language_GetFlagImageByLanguage(std::optional<std::string_view> lan);

// The number of characters a text keeps when shortened for that language and kind of display;
// 25 for any other kind, an unknown language or absent arguments.
int UserOption_language_GetShortenNumByLanguageAndUIType(std::optional<std::string_view> language,
                                                         std::optional<int> kind);
// Tells the engine whether to use the full font: the language list's flag for the code, true
// for a code that is missing or not listed.
void UserOption_language_SetFontTTFByLanguage(std::optional<std::string_view> code);

// ---- The language, national flag and push settings pages (UserOption_language_Pages.cpp,
// UserOption_language_Push.cpp) ---------------------------------------------------------------

inline constexpr const char* kUserOptionLanguagePage = "UI/UserOption_language";
inline constexpr const char* kUserOptionFlagPage = "UI/UserOption_Flag";
inline constexpr const char* kUserOptionPushPage = "UI/UserOption_push";

// Widget tags of the language and flag pages. Each language row is a panel whose tag is its row
// (1 to 19); a flag cell of the flag page's rows is tagged 1 to 4; both hold the same three.
enum EUIUserOptionLanguageTag {
    EUIUserOptionLanguage_Title = 154,
    EUIUserOptionLanguage_Back = 151,
    EUIUserOptionLanguage_RowFlag = 1,    // image in a row panel or cell
    EUIUserOptionLanguage_RowMark = 3,    // selection mark
    EUIUserOptionLanguage_RowButton = 4,  // choose this one
    EUIUserOptionFlag_List = 575,         // list view of the flag rows
    EUIUserOptionFlag_Row = 576,          // row template with cells 1 to 4
};

// Widget tags of the push settings page; one panel per setting, tagged by its position from 1.
enum EUIUserOptionPushTag {
    EUIUserOptionPush_TopBar = 305,  // node holding the close button 30
    EUIUserOptionPush_Close = 30,
    EUIUserOptionPush_Label = 1047,
    EUIUserOptionPush_Describe = 241,
    EUIUserOptionPush_Icon = 239,  // in a setting's panel
    EUIUserOptionPush_Text = 240,  // in a setting's panel
    EUIUserOptionPush_Switch = 1,  // in a setting's panel: the switch node
    EUIUserOptionPush_Button = 2,  // in a setting's panel: toggles the switch
    EUIUserOptionPush_Panels = 8,  // the setting panels the page holds, tags 1 to 8
};

// The national flags the flag page offers, in order: 2 to 93 without 10.
std::vector<int> UserOption_Flag_OfferedFlags();

void UserOption_language_OpenPage();
// Marks the row of the language in use on the given page, else on the open one.
void UserOption_language_RefreshList(engine::Widget* mainPage = nullptr);
// The player's own flag without an argument; an alliance's flag being edited with one.
void UserOption_Flag_OpenPage(std::optional<int> unionFlag = std::nullopt);

// GET_SETTING_ACK: keeps the settings and opens the push page.
void UserOption_GetSettingAck(const std::string& body);
void UserOption_PushOpen();
// Sends every setting (SETTING_REQ) when a switch was tapped, then closes the page.
void UserOption_PushClose();
// The kept push settings, as the page edits them.
const std::vector<std::pair<int, bool>>& UserOption_GetPushSettings();
