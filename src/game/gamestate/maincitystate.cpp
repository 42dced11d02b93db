// The module `gamestate/maincitystate`.
#include "game/gamestate/maincitystate.h"

#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/names/Cinematic_main_Names.h"
#include "game/names/City_Cinematic_main_Names.h"
#include "game/names/Gamelogic_Names.h"

#include "engine/Audio.h"
#include "qorex/HostCalls.h"
#include "script/Module.h"
#include "script/Registry.h"

// Brackets the main city with two hooks registered by name: entering swaps the running music for
// the town's, and leaving clears the city's cinematics, zeroes the no-touch time and may close the
// guide's focus page.
void gamestate_maincitystate_Enter() {
    engine::Audio::instance().stopMusic();
    Util_PlayBackgroundMusic(kMainCityMusic);
}

void gamestate_maincitystate_Leave() {
    byname::City_Cinematic_Clear();
    byname::Gamelogic_MainCityNoTouchTime(0);
    // An empty answer counts as no guide running, so the page is closed then too.
    if (!byname::Gamelogic_IsGuideRunning().value_or(false))
        UI_ClosePageLayerByName(kGuideFocusPage);
}

namespace {
void loadMaincitystate() {
    script::Registry& r = script::Registry::instance();
    r.define(byname::gamestate_maincitystate_Enter, gamestate_maincitystate_Enter);
    r.define(byname::gamestate_maincitystate_Leave, gamestate_maincitystate_Leave);
}
script::ModuleRegistrar maincitystateModule(
    {"gamestate/maincitystate", {}, loadMaincitystate, nullptr});
}  // namespace
