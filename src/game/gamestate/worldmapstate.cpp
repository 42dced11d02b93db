// The module `gamestate/worldmapstate`.
#include "game/gamestate/worldmapstate.h"

#include "game/Util.h"
#include "game/ui/MainMenuBar.h"

#include "qorex/HostCalls.h"
#include "script/Module.h"
#include "script/Registry.h"

void gamestate_worldmapstate_Enter() {
    Util_PlayBackgroundMusic(kWorldMapMusic);
    MainMenuBar_RefreshGodPenaltySkill();
}

void gamestate_worldmapstate_Leave() {
    script::Registry::instance().call<void()>("Rezerur_SkillClearPresidentSkillEffect");
}

namespace {
void loadWorldmapstate() {
    script::Registry& r = script::Registry::instance();
    r.define<qorex::calls::Plain>("gamestate_worldmapstate_Enter", gamestate_worldmapstate_Enter);
    r.define<qorex::calls::Plain>("gamestate_worldmapstate_Leave", gamestate_worldmapstate_Leave);
}
script::ModuleRegistrar worldmapstateModule(
    {"gamestate/worldmapstate", {}, loadWorldmapstate, nullptr});
}  // namespace
