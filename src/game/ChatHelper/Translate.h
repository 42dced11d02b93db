// The chat helper's side of machine translation: the player's language in the translation
// service's codes, and the names other areas reach the chat's shares and language by.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "script/Registry.h"

// The service's code of a language option code ("cn" -> "zh-CN", "pls" -> "pl"); "" for a code
// the service has none for.
std::string Chat_Helper_GoogleLanguageCode(std::string_view optionCode);
// The service's code of the player's language option, kept as the last one looked up; "" when
// it has none (then nothing is translated).
std::string Chat_Helper_GetUserLanguageInGoogleFormat();
// The language page's choice: kept as the last code; every lookup derives it afresh.
void SetUserLanguage(const std::string& code);
const std::string& Chat_Helper_GetLastUserLanguage();

// The end (one past ">") of the emoji tag that starts at `pos` ("<", blanks, digits, blanks,
// ">"), or 0 when none starts there (ChatHelper/Messages.cpp).
size_t Chat_Helper_EmojiTagEnd(std::string_view text, size_t pos);

// From the chat helper's load: the kept code back to "", and the names defined.
void Chat_Helper_LoadTranslationHooks();

// Reached by name.
namespace byname {
inline const script::Fn<void(std::string)> SetUserLanguage{"SetUserLanguage"};
inline const script::Fn<std::string()> Chat_Helper_GetUserLanguageInGoogleFormat{
    "Chat_Helper_GetUserLanguageInGoogleFormat"};
inline const script::Fn<void(int, const std::string&, const std::string&)>
    Chat_Helper_ShareMail2PublicChannel{"Chat_Helper_ShareMail2PublicChannel"};
}  // namespace byname
