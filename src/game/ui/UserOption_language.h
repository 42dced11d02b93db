// The client's languages: which one is in use and how far its texts are shortened for display.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The kind of display of mail previews, the one kind with a length per language.
inline constexpr int g_UserOption_language_ShortenUIType_MailInboxAndCombat = 1;

// The language code in use: the one the player chose (local record "language"), else the
// device language's code, "en" when the device language is not one the client offers.
std::string userOption_Language_GetLanguage();
// The number of characters a text keeps when shortened for that language and kind of display;
// 25 for any other kind, an unknown language or absent arguments.
int UserOption_language_GetShortenNumByLanguageAndUIType(std::optional<std::string_view> language,
                                                         std::optional<int> kind);
// Tells the engine whether to use the full font: the language list's flag for the code, true
// for a code that is missing or not listed.
void UserOption_language_SetFontTTFByLanguage(std::optional<std::string_view> code);

// The national flag picture of a flag number: "icon_flag_<n>.png" for 1 to 93, else the first.
std::string UserOption_language_GetFlagImageByFlag(std::optional<int> flag);
