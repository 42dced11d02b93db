// The names by which floors below the module `ui/UserOption_language` reach it; it defines them.
// Including this header ties no floor to that module.
#pragma once

#include "script/Registry.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Widget;
}  // namespace engine

namespace byname {
inline const script::Fn<std::string()> userOption_Language_GetCurFlagImage{
    "userOption_Language_GetCurFlagImage"};
inline const script::Fn<int(std::optional<std::string_view>, std::optional<int>)>
    UserOption_language_GetShortenNumByLanguageAndUIType{
        "UserOption_language_GetShortenNumByLanguageAndUIType"};
inline const script::Fn<std::string()> userOption_Language_GetLanguage{
    "userOption_Language_GetLanguage"};
inline const script::Fn<int()> userOption_Language_GetUserSetFlag{
    "userOption_Language_GetUserSetFlag"};
inline const script::Fn<void(std::optional<std::string_view>)>
    UserOption_language_SetFontTTFByLanguage{"UserOption_language_SetFontTTFByLanguage"};
inline const script::Fn<std::string(std::optional<int>)> UserOption_language_GetFlagImageByFlag{
    "UserOption_language_GetFlagImageByFlag"};
}  // namespace byname
