// The chat helper's language table for the translation service and its names by which the
// language page and the mail pages reach the chat.
#include "game/ChatHelper/Translate.h"

#include "game/ChatHelper/ChatHelper.h"
#include "game/names/UserOption_language_Names.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <array>
#include <utility>

namespace {

struct LanguageState {
    std::string userLanguage;  // the last code looked up or set
};

// Created on first use and never destroyed, so it can be reached during start-up or shutdown
// whatever the order of static objects.
script::ModuleState<LanguageState>& translateState() {
    static auto* s = new script::ModuleState<LanguageState>();
    return *s;
}

// Option codes on the left, service codes on the right; several differ, as "kr" to "ko" and "sp"
// to "es". The array size has to grow with each added row, or the table does not compile.
constexpr std::array<std::pair<std::string_view, std::string_view>, 19> kServiceCodes = {{
    {"en", "en"},    {"de", "de"}, {"fr", "fr"}, {"ru", "ru"},  {"cn", "zh-CN"},
    {"zh", "zh-TW"}, {"kr", "ko"}, {"jp", "ja"}, {"sp", "es"},  {"po", "pt"},
    {"it", "it"},    {"nl", "nl"}, {"tr", "tr"}, {"pls", "pl"}, {"id", "id"},
    {"thai", "th"},  {"ar", "ar"}, {"ro", "ro"}, {"fa", "fa"},
}};

}  // namespace

// The match is exact, case included, so "EN" finds nothing and gives "".
std::string Chat_Helper_GoogleLanguageCode(std::string_view optionCode) {
    for (const auto& [option, service] : kServiceCodes)
        if (option == optionCode) return std::string(service);
    return "";
}

// Each call reads the option again and overwrites the kept code, including one put there by
// SetUserLanguage. An unavailable option becomes "", which matches no row.
std::string Chat_Helper_GetUserLanguageInGoogleFormat() {
    translateState()->userLanguage =
        Chat_Helper_GoogleLanguageCode(byname::userOption_Language_GetLanguage().value_or(""));
    return translateState()->userLanguage;
}

void SetUserLanguage(const std::string& code) {
    translateState()->userLanguage = code;
}

// This refers to the live state, so the next lookup or set changes what the caller sees; copy it
// to keep a value.
const std::string& Chat_Helper_GetLastUserLanguage() {
    return translateState()->userLanguage;
}

void Chat_Helper_LoadTranslationHooks() {
    translateState().reset();
    script::Registry& r = script::Registry::instance();
    r.define(byname::SetUserLanguage, [](std::string code) { SetUserLanguage(code); });
    r.define(byname::Chat_Helper_GetUserLanguageInGoogleFormat,
             [] { return Chat_Helper_GetUserLanguageInGoogleFormat(); });
    r.define(byname::Chat_Helper_ShareMail2PublicChannel,
             [](int tag, const std::string& shareData, const std::string& text) {
                 Chat_Helper_ShareMail2PublicChannel(tag, shareData, text);
             });
}
