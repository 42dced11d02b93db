// The module `hero/hero`: the player's captain records.
#include "game/hero/hero.h"

#include "script/Module.h"
#include "script/ModuleState.h"

#include <algorithm>

namespace {

// Holds the captain records in module state and answers the count, list and id queries by scanning
// them in stored order. The setter replaces the whole vector, so a pointer from the id lookup must
// not be kept across the next set or a reload of the module.
struct HeroState {
    std::vector<protocol::BaseHero> heroes;
};

script::ModuleState<HeroState>& state() {
    static auto* s = new script::ModuleState<HeroState>();
    return *s;
}

script::ModuleRegistrar registrar(
    {"hero/hero", {}, [] { state().reset(); }, [] { state().drop(); }});

}  // namespace

void Hero_SetHeroList(const std::vector<protocol::BaseHero>& heroes) {
    state()->heroes = heroes;
}

int Hero_GetCountByType(int status) {
    const auto& heroes = state()->heroes;
    return static_cast<int>(
        std::count_if(heroes.begin(), heroes.end(),
                      [&](const protocol::BaseHero& h) { return h.status() == status; }));
}

std::vector<protocol::BaseHero> Hero_GetListByType(int status) {
    std::vector<protocol::BaseHero> out;
    for (const protocol::BaseHero& h : state()->heroes) {
        if (h.status() == status) out.push_back(h);
    }
    // The stable sort keeps captains of equal advance level in stored order: levels 1, 3, 1 come
    // out as 3, then the two 1s as they stood.
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.advlevel() > b.advlevel(); });
    return out;
}

const protocol::BaseHero* Hero_GetHeroByID(int heroId) {
    for (const protocol::BaseHero& h : state()->heroes) {
        if (h.id() == heroId) return &h;
    }
    return nullptr;
}
