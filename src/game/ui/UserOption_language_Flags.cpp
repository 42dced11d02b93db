// National flag pictures of the module `ui/UserOption_language`.
#include "game/ui/UserOption_language.h"

std::string UserOption_language_GetFlagImageByFlag(std::optional<int> flag) {
    if (!flag || *flag < 1 || *flag > 93) return "icon_flag_1.png";
    return "icon_flag_" + std::to_string(*flag) + ".png";
}
