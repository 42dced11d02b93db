// Localised texts: lookup, placeholder filling, the kingdom's display name, shortening by
// language, and the "how long ago" text.
#include "game/Util/ServerTime.h"
#include "game/Util/Util.h"
#include "game/names/UserOption_language_Names.h"

#include "qorex/CDataManager.h"
#include "qorex/CQXUtils.h"

#include <cmath>

// Turns text keys and values into the strings the player reads. The functions that build a
// sentence first fetch its text by key, then fill the numbered placeholders through
// GameTextStringReplace. Shortening is a separate path: language and display kind give a character
// count, and the cut is made by that count. Without a data manager a lookup gives the empty text,
// which passes through the filling unchanged.
std::string GetGameTextChar(std::string_view key) {
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    return data ? data->GetTextChar(key) : std::string();
}

std::string GameTextStringReplace(std::string_view text, const TextValue& value, int index) {
    const std::string placeholder = "[p" + std::to_string(index) + "]";
    const std::string& with = value.text();
    std::string out;
    out.reserve(text.size() + with.size());
    // The search resumes behind each placeholder and never rereads inserted text, so a value that
    // itself contains "[p1]" cannot cause an endless loop. The closing bracket is part of the
    // search, so "[p1]" does not match "[p10]".
    for (;;) {
        const size_t at = text.find(placeholder);
        if (at == std::string_view::npos) break;
        out.append(text.substr(0, at));
        out.append(with);
        text.remove_prefix(at + placeholder.size());
    }
    out.append(text);
    return out;
}

std::string GameTextStringReplaceTab(std::string_view text, const std::vector<TextValue>& values) {
    std::string out(text);
    for (size_t i = 0; i < values.size(); ++i) {
        // Placeholders count from 1, so values[0] fills [p1].
        out = GameTextStringReplace(out, values[i], static_cast<int>(i) + 1);
    }
    return out;
}

std::string Util_GetClientDisplayServerName(int serverId) {
    return GameTextStringReplace(GetGameTextChar("LC_COMMON_NationTitle"),
                                 " #" + std::to_string(serverId), 1);
}

std::string ShortenStringByLanguage(std::string_view text, std::optional<std::string_view> language,
                                    std::optional<int> kind) {
    if (!language || !kind) return std::string(text);
    // Without the language module nothing is shortened.
    const int n = byname::UserOption_language_GetShortenNumByLanguageAndUIType(language, kind)
                      .value_or(static_cast<int>(text.size()));
    // The fallback count is the length in bytes, never less than the number of characters, so it
    // cuts nothing.
    return qorex::CQXUtils::GetUtf8String(text, n);
}

std::string ShortenStringByClientLanguage(std::string_view text, std::optional<int> kind) {
    // An unknown language becomes the empty text, not an absent one, so the count is still looked
    // up.
    const std::string language = byname::userOption_Language_GetLanguage().value_or("");
    return ShortenStringByLanguage(text, language, kind);
}

std::string Util_GetTimeAgoStr(int64_t serverTimeMs) {
    double seconds = static_cast<double>(MsSinceServerTime(serverTimeMs)) / 1000.0;
    // Anything under a minute, even a negative span, reads as 1 minute.
    if (seconds < 60) seconds = 60;
    if (seconds < 3600) {
        return GameTextStringReplace(GetGameTextChar("LC_ALLIANCE_alliance_comments4"),
                                     std::floor(seconds / 60), 1);
    }
    if (seconds < 86400) {
        return GameTextStringReplace(GetGameTextChar("LC_ALLIANCE_alliance_comments6"),
                                     std::floor(seconds / 3600), 1);
    }
    // The floored double is a whole number, so TextValue prints it without a decimal point:
    // 200,000 seconds give "2".
    return GameTextStringReplace(GetGameTextChar("LC_ALLIANCE_alliance_comments8"),
                                 std::floor(seconds / 86400), 1);
}
