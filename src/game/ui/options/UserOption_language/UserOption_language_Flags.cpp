// National flags of the module `ui/UserOption_language`: the player's flag and flag pictures.
#include "game/ui/options/UserOption_language/UserOption_language.h"

#include "game/GameRecord.h"
#include "game/Util/Util.h"

#include "qorex/CQXUtils.h"

namespace {

// The default flag of the device language while the player never chose one.
int deviceDefaultFlag(int row) {
    // A device language past the last row, such as row 20, gets flag 1.
    if (row < 1 || row > kUserOptionLanguageCount) return 1;
    // Rows 1 and 10 need a flag of their own: numbers 1 and 10 are the two that
    // UserOption_Flag_OfferedFlags leaves out.
    if (row == 1) return 20;
    if (row == 10) return 46;
    return row;
}

}  // namespace

int userOption_Language_GetUserSetFlag() {
    const std::string kept = GetGameRecordConf("Flag");
    if (kept.empty()) {
        return deviceDefaultFlag(qorex::CQXUtils::GetDeviceLanguage() + 1);
    }
    const double n = ToNumber(kept);
    // The range is tested on the double, before the cast. A kept "94" gives 0, for which the
    // picture lookup falls back to the first flag.
    return n >= 1 && n <= K_MAX_LANG_NUMBER ? static_cast<int>(n) : 0;
}

void userOption_Language_SetUserSetFlat(std::optional<int> flag) {
    if (!flag) return;
    SetGameRecordConf("Flag", *flag);
    SaveGameRecord();
}

std::string UserOption_language_GetFlagImageByFlag(std::optional<int> flag) {
    if (!flag || *flag < 1 || *flag > K_MAX_LANG_NUMBER) return "icon_flag_1.png";
    return "icon_flag_" + std::to_string(*flag) + ".png";
}

std::string userOption_Language_GetCurFlagImage() {
    return UserOption_language_GetFlagImageByFlag(userOption_Language_GetUserSetFlag());
}

std::string UserOption_language_GetFlagImageByLanguage(std::optional<std::string_view> lan) {
    if (!lan) return UserOption_language_GetFlagImageByFlag(1);
    const double n = ToNumber(*lan);
    // Numbers above 93 are passed on as 0, which avoids casting a huge value and ends at the first
    // picture.
    if (n > 0)
        return UserOption_language_GetFlagImageByFlag(n <= K_MAX_LANG_NUMBER ? static_cast<int>(n)
                                                                             : 0);
    // Only text that is no positive number gets here, so this is a pure code lookup: "fr" gives
    // row 3 and "icon_flag_3.png".
    const int row = UserOption_language_GetLanguageIndex(*lan);
    return UserOption_language_GetFlagImageByFlag(row);
}
