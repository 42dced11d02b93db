// The client's languages: the language in use, the player's choice and the shortening length
// and font mode of each language.
#include "game/ui/options/UserOption_language/UserOption_language.h"
#include "game/ChatHelper/Translate.h"
#include "game/ui/options/UserOption_language/UserOption_language_State.h"

#include "game/Enum/DataFileType.h"
#include "game/GameRecord.h"
#include "game/Util/Util.h"

#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/CQXUtils.h"
#include "qorex/TextFiles.h"
#include "script/Module.h"
#include "script/Registry.h"

#include <array>

// Turns a language code into a row of two parallel tables, and the row into the code, shortening
// length and font mode the rest of the client asks for. The player's choice is held in this string
// as a cache over the local record's "language" entry: the first read fills it, the setter
// overwrites and saves it, and the module load empties it. Readers go through
// userOption_Language_GetLanguage, which falls back to the device language while nothing is
// chosen. Rows count from 1 and the arrays from 0, so each lookup shifts by one and checks the
// range first.
std::string g_UserOption_language_Lang;

namespace {

// Has no code of its own: an entry belongs to the code at the same index of
// kUserOptionLanguageCodes, so a change of order in one table must be made in both.
struct Language {
    int shortenChars;       // for g_UserOption_language_ShortenUIType_MailInboxAndCombat
    bool fullFont = false;  // its glyphs need the full font
};

// The languages the client offers, row by row as kUserOptionLanguageCodes names them.
constexpr std::array<Language, kUserOptionLanguageCount> kLanguages = {{
    {25}, {25}, {25}, {18}, {18, true}, {18, true}, {25, true}, {20, true}, {25}, {25},
    {25}, {25}, {25}, {25}, {25, true}, {40, true}, {40},       {25},       {40},
}};

constexpr int kDefaultShortenChars = 25;

// Row (1-based) of a code; 0 when not listed.
int rowOf(std::string_view code) {
    // The match is exact and case matters: "cn" at index 4 gives row 5, while "CN" gives 0.
    for (size_t i = 0; i < kUserOptionLanguageCodes.size(); ++i) {
        if (kUserOptionLanguageCodes[i] == code) return static_cast<int>(i) + 1;
    }
    return 0;
}

const Language* findLanguage(std::string_view code) {
    const int row = rowOf(code);
    // Points into the constant table, so the pointer stays valid and nobody frees it. "thai" is
    // row 16, index 15: 40 characters and the full font.
    return row ? &kLanguages[static_cast<size_t>(row - 1)] : nullptr;
}

// The device language as a row: the core numbers the device's language from 0 in the table's
// order.
int deviceRow() {
    return qorex::CQXUtils::GetDeviceLanguage() + 1;
}

}  // namespace

std::string userOption_Language_GetUserSetLanguageName() {
    // Empty stands for both "not read yet" and "never chosen", so while there is no choice the
    // record is asked again on each call.
    if (g_UserOption_language_Lang.empty())
        g_UserOption_language_Lang = GetGameRecordConf("language");
    return g_UserOption_language_Lang;
}

std::string userOption_Language_GetSystemLanguageName() {
    const int n = deviceRow();
    // The device may report a language beyond the table; this check keeps n - 1 inside the array.
    if (n < 1 || n > kUserOptionLanguageCount) return "en";
    return std::string(kUserOptionLanguageCodes[static_cast<size_t>(n - 1)]);
}

std::string userOption_Language_GetLanguage() {
    std::string chosen = userOption_Language_GetUserSetLanguageName();
    return chosen.empty() ? userOption_Language_GetSystemLanguageName() : chosen;
}

void userOption_Language_SetUserSetLanguageName(std::optional<std::string_view> lang) {
    // An absent code leaves the earlier choice, the record and chat translation as they were.
    if (!lang) return;
    g_UserOption_language_Lang = std::string(*lang);
    SetGameRecordConf("language", *lang);
    // Saved at once, because confirmLanguage logs the player out right after this call.
    SaveGameRecord();
    // Chat translation follows the choice once its module stands.
    byname::SetUserLanguage(g_UserOption_language_Lang);
}

void userOption_Language_ClearTextData() {
    qorex::CDataManager::GetInstance()->ClearDataFile(DataFileText);
}

std::string UserOption_language_GetLanguageCode(int row) {
    // Callers may pass any number; chooseLanguage passes 0 when a button has no panel and takes
    // the empty answer as "no row".
    if (row < 1 || row > kUserOptionLanguageCount) return "";
    return std::string(kUserOptionLanguageCodes[static_cast<size_t>(row - 1)]);
}

bool UserOption_language_TextTableShips(std::string_view code) {
    // English passes without a look at the files, so the language page has at least one row to
    // offer.
    if (code == "en") return true;
    // The code must be listed before it becomes part of a file name: "de" leads to a check for
    // "text_de.bin".
    return rowOf(code) && qorex::TextFileExists("text_" + std::string(code) + ".bin");
}

int UserOption_language_GetLanguageIndex(std::optional<std::string_view> langStr) {
    if (!langStr) return 1;
    const double n = ToNumber(*langStr);
    // The cap comes before the cast because converting a double too large for int is undefined.
    // The result is not held to the 19 rows: "40" gives 40. Zero and negative numbers go on to the
    // code lookup.
    if (n > 0) return n < 1e9 ? static_cast<int>(n) : 1000000000;
    const int row = rowOf(*langStr);
    return row ? row : 1;
}

int UserOption_language_GetCurrSelLanguageIndex() {
    const int row = rowOf(userOption_Language_GetLanguage());
    return row ? row : 1;
}

int UserOption_language_GetShortenNumByLanguageAndUIType(std::optional<std::string_view> language,
                                                         std::optional<int> kind) {
    if (!language || !kind || *kind != g_UserOption_language_ShortenUIType_MailInboxAndCombat) {
        return kDefaultShortenChars;
    }
    // For the mail kind "ru" gives 18 and "fa" 40.
    const Language* l = findLanguage(*language);
    return l ? l->shortenChars : kDefaultShortenChars;
}

void UserOption_language_SetFontTTFByLanguage(std::optional<std::string_view> code) {
    const Language* l = code ? findLanguage(*code) : nullptr;
    // An unlisted code gets the full font, since nothing here tells which glyphs it needs. "ru"
    // turns it off, "jp" turns it on.
    qorex::CGameLogic::GetInstance()->SetUseFullFont(l ? l->fullFont : true);
}

namespace {
script::ModuleRegistrar userOptionLanguageModule(
    {"ui/UserOption_language",
     {},
     [] {
         // Emptied so that the first read after a load takes the choice from the record again.
         g_UserOption_language_Lang.clear();
         game::useroption::UserOption_language_LoadPages();
         script::Registry& r = script::Registry::instance();
         r.define(byname::userOption_Language_GetCurFlagImage,
                  [] { return userOption_Language_GetCurFlagImage(); });
         r.define(byname::userOption_Language_GetLanguage, userOption_Language_GetLanguage);
         r.define(byname::userOption_Language_GetUserSetFlag, userOption_Language_GetUserSetFlag);
         r.define(byname::UserOption_language_SetFontTTFByLanguage,
                  UserOption_language_SetFontTTFByLanguage);
         r.define(byname::UserOption_language_GetShortenNumByLanguageAndUIType,
                  UserOption_language_GetShortenNumByLanguageAndUIType);
         r.define(byname::UserOption_language_GetFlagImageByFlag,
                  UserOption_language_GetFlagImageByFlag);
     },
     [] { game::useroption::pagesState().drop(); }});
}  // namespace
