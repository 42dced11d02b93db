// The client's languages: the language in use and the shortening length of its texts.
#include "game/ui/UserOption_language.h"

#include "game/GameRecord.h"

#include "qorex/CGameLogic.h"
#include "qorex/CQXUtils.h"
#include "script/Module.h"

#include <array>

namespace {

struct Language {
    std::string_view code;
    int shortenChars;       // for g_UserOption_language_ShortenUIType_MailInboxAndCombat
    bool fullFont = false;  // its glyphs need the full font
};

// The languages the client offers, in the order whose row numbers the server knows.
constexpr std::array<Language, 19> kLanguages = {{
    {"en", 25},         {"de", 25},       {"fr", 25},       {"ru", 18},  {"cn", 18, true},
    {"zh", 18, true},   {"kr", 25, true}, {"jp", 20, true}, {"sp", 25},  {"po", 25},
    {"it", 25},         {"nl", 25},       {"tr", 25},       {"pls", 25}, {"id", 25, true},
    {"thai", 40, true}, {"ar", 40},       {"ro", 25},       {"fa", 40},
}};

constexpr int kDefaultShortenChars = 25;

const Language* findLanguage(std::string_view code) {
    for (const Language& l : kLanguages) {
        if (l.code == code) return &l;
    }
    return nullptr;
}

// The device language's code: the core numbers the device's language from 0 in the table's
// order; a number outside the table is a language the client does not offer.
std::string systemLanguage() {
    const int number = qorex::CQXUtils::GetDeviceLanguage();
    if (number < 0 || number >= static_cast<int>(kLanguages.size())) return "en";
    return std::string(kLanguages[static_cast<size_t>(number)].code);
}

}  // namespace

std::string userOption_Language_GetLanguage() {
    std::string chosen = GetGameRecordConf("language");
    return chosen.empty() ? systemLanguage() : chosen;
}

int UserOption_language_GetShortenNumByLanguageAndUIType(std::optional<std::string_view> language,
                                                         std::optional<int> kind) {
    if (!language || !kind || *kind != g_UserOption_language_ShortenUIType_MailInboxAndCombat) {
        return kDefaultShortenChars;
    }
    const Language* l = findLanguage(*language);
    return l ? l->shortenChars : kDefaultShortenChars;
}

void UserOption_language_SetFontTTFByLanguage(std::optional<std::string_view> code) {
    const Language* l = code ? findLanguage(*code) : nullptr;
    qorex::CGameLogic::GetInstance()->SetUseFullFont(l ? l->fullFont : true);
}

namespace {
script::ModuleRegistrar registrar({"ui/UserOption_language", {}, [] {}, nullptr});
}  // namespace
