// The module `gamestate/maincitystate`.
#include "game/gamestate/maincitystate.h"

#include "game/Cinematic/Cinematic_main.h"
#include "game/Cinematic/City_Cinematic_main.h"
#include "game/Gamelogic/Gamelogic.h"
#include "game/Gamelogic/GamelogicSession.h"
#include "game/UISystem/UIManger.h"
#include "game/Util/Util.h"

#include "engine/Audio.h"
#include "qorex/HostCalls.h"
#include "script/Module.h"
#include "script/Registry.h"

void gamestate_maincitystate_Enter() {
    engine::Audio::instance().stopMusic();
    Util_PlayBackgroundMusic(kMainCityMusic);
}

void gamestate_maincitystate_Leave() {
    byname::City_Cinematic_Clear();
    Gamelogic_MainCityNoTouchTime(0);
    if (!Gamelogic_IsGuideRunning()) UI_ClosePageLayerByName(kGuideFocusPage);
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
