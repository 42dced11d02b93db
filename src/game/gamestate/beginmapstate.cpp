// The module `gamestate/beginmapstate`.
#include "game/gamestate/beginmapstate.h"

#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/names/Script_Begin_Names.h"

#include "engine/Particles.h"
#include "qorex/CParticleManager.h"
#include "qorex/HostCalls.h"
#include "script/Module.h"
#include "script/Registry.h"

namespace {
// Runs the begin map's entry and leave, opens its sand page and tells sky layers from the rest by
// tag. It keeps no state of its own: pages are found by name, so leaving works whether or not the
// sand page was opened by this code. The functions are registered by name at module load.
constexpr int kSkyLayers[] = {528, 529};
}  // namespace

void gamestate_beginmapstate_Enter() {
    Util_PlayBackgroundMusic(kBeginMapMusic);
}

void gamestate_beginmapstate_Leave() {
    UI_ClosePageLayerByName(kBeginMapScenePage);
    UI_ClosePageLayerByName(kBeginMapSandPage);
    byname::Clear_Begin_Scripts();
    ClearAllParticles();
}

void gamestate_beginmapstate_OpenSand() {
    engine::Widget* page =
        UI_CreatePageLayerByFileName(kBeginMapSandPage, EUIOpenAction_None, enZorderUI);
    engine::Node* holder = page ? UI_GetNode(page, EUIBeginMapSand_ParticleNode) : nullptr;
    qorex::CParticleManager* particles = qorex::CParticleManager::GetInstance();
    // The page stays open when its node or the particle manager is missing; only the effect is
    // left out.
    if (!holder || !particles) return;
    std::shared_ptr<engine::ParticleSystem> sand =
        particles->CreateParticleEffect(kBeginMapSandParticle, true);
    if (!sand) return;
    sand->setTag(kBeginMapSandEffectTag);
    sand->setPosition(0, 0);
    // The negative order draws the sand behind the node's other children, and the node shares
    // ownership from here on.
    holder->addChild(sand, -1);
    sand->resetSystem();  // plays from time 0
}

bool gamestate_beginmapstate_IsSkyLayer(int layerTag) {
    // A new sky layer needs only its tag in the array.
    for (int sky : kSkyLayers) {
        if (layerTag == sky) return true;
    }
    return false;
}

namespace {
void loadBeginmapstate() {
    script::Registry& r = script::Registry::instance();
    r.define(byname::gamestate_beginmapstate_Enter, gamestate_beginmapstate_Enter);
    r.define(byname::gamestate_beginmapstate_Leave, gamestate_beginmapstate_Leave);
    r.define(byname::gamestate_beginmapstate_OpenSand, gamestate_beginmapstate_OpenSand);
    r.define(byname::gamestate_beginmapstate_IsSkyLayer, gamestate_beginmapstate_IsSkyLayer);
}
// No unload step, as there is no module state to drop.
script::ModuleRegistrar beginmapstateModule(
    {"gamestate/beginmapstate", {}, loadBeginmapstate, nullptr});
}  // namespace
