// The module `gamestate/worldmapstate`.
#include "game/gamestate/worldmapstate.h"

#include "game/Util/Util.h"
#include "game/names/MainMenuBar_Names.h"
#include "game/names/Rezerur_SkillEffect_Names.h"

#include "qorex/HostCalls.h"
#include "script/Module.h"
#include "script/Registry.h"

// Brackets the world map with two hooks registered by name: entering starts the map's music and
// then refreshes the god-penalty skill in the menu bar, and leaving clears the president's skill
// effects.
void gamestate_worldmapstate_Enter() {
    Util_PlayBackgroundMusic(kWorldMapMusic);
    byname::MainMenuBar_RefreshGodPenaltySkill();
}

void gamestate_worldmapstate_Leave() {
    byname::Rezerur_SkillClearPresidentSkillEffect();
}

namespace {
void loadWorldmapstate() {
    script::Registry& r = script::Registry::instance();
    r.define(byname::gamestate_worldmapstate_Enter, gamestate_worldmapstate_Enter);
    r.define(byname::gamestate_worldmapstate_Leave, gamestate_worldmapstate_Leave);
}
// The module keeps no state, so there is nothing to drop and the last argument is nullptr.
script::ModuleRegistrar worldmapstateModule(
    {"gamestate/worldmapstate", {}, loadWorldmapstate, nullptr});
}  // namespace
