// The layouts no area of the page check reaches, each with why.
#include "tests/support/PageCheck.h"

namespace polis::test {
namespace {

// Why a layout is not reached yet, by the kind of road it needs.
constexpr const char* kNoSand =
    "the opening's sand storm: no step of the opening's scripts asks for it "
    "(gamestate_beginmapstate_OpenSand is defined, never called), so the opening never shows it";
// This rests on the guide scripts alone: a tutorial script that gained the step would open the
// tip, and the reason would no longer hold.
constexpr const char* kNoPopTip =
    "a guide's pop tip: no guide script of the tutorial has its step (command 217), so no guide "
    "the newcomer plays opens it";
// Only the defender's half of the shouts is meant. An attacker's shout does show, so this reason
// must not be reused for it.
constexpr const char* kNoDefenderShout =
    "the shout over a defender or a monster: the development server fights only its rebels, map "
    "objects whose fights play the attacker's skills alone (its reports carry no defender's "
    "release), so only an attacker's shout, below it, shows";
// Three rows share this, the boss's own page and its two award pages, so a server that ran a boss
// would put all three out of date at once.
constexpr const char* kNoWorldBoss =
    "the world boss's page: the development server runs no world boss, so none stands on its map";
constexpr const char* kNoBareLand =
    "the page of land held with no group on it: the development server's land is held only by a "
    "group standing there, whose own page its ring opens";
constexpr const char* kNoNewCaptain =
    "the new captain's page: shown when the server grants a captain the player did not hold; "
    "this server's captains are the seeded ones and it grants none";
// Both temple rows lean on two facts together: the page opens only for a player without a god, and
// such a player is sent to the opening first.
constexpr const char* kNoGod =
    "the temple's choice of a god: opened only for a player who worships none, and this server "
    "sends such a player to the opening, whose own god page chooses one before the city";
// No change on the server would lift this one, as the layout itself is never put up and only its
// copies are.
constexpr const char* kTemplate =
    "a template cloned into other pages' rows (an item's icon, frame and count), never shown as "
    "a page: the pages that hold its copies are checked with them";
constexpr const char* kTimelineOnly =
    "only its timeline is read, run on other pages' two-state sliders: the layout is never shown";
constexpr const char* kWaiting =
    "the waiting cover (a turning circle, no text, no control) over a page while its answer is "
    "on its way: each page is read once its answers are in, when the cover is gone";
constexpr const char* kTileMarker =
    "a world-map tile's marker while the tile's information is asked: on the world map's "
    "ground, which the world map's area walks";

}  // namespace

// The table is built on the first call and the same one is returned after that, read-only to its
// callers.
const std::vector<Unreached>& PageCheckUnreached() {
    // A row excuses a whole layout. Once a road opens one, its row has to go, and any node still
    // unshown needs its own row in PageCheckUnseen.
    static const std::vector<Unreached> table = {
        {"UI/Map_BeginMap_Sand", kNoSand},
        {"ui_guide_PopTip", kNoPopTip},
        {"UI/SkillSpeakUp", kNoDefenderShout},
        {"UI/Ui_attack_boss", kNoWorldBoss},
        {"UI/wildempty_info", kNoBareLand},
        {"UI/Soldier_GetHero", kNoNewCaptain},
        {"UI/Temple_ChooseGod", kNoGod},
        {"UI/Temple_GodDetail", kNoGod},
        {"UI/ChatRoom_Main",
         "the chat rooms' list: the chat page keeps its rooms button hidden, so no player opens "
         "it"},
        {"UI/Boss_hurtaward", kNoWorldBoss},
        {"UI/Boss_rankaward", kNoWorldBoss},
        {"UI/Event_persin_monster",
         "the invasion's page on the world map: it opens from an invading group's tile, and the "
         "development server sets no group of its rebels invading"},
        {"UI/99999", kTileMarker},
        {"UI/ItemIcon", kTemplate},
        {"UI/Waiting_connect", kWaiting},
        {"UI/app_slider", kTimelineOnly},
    };
    return table;
}

}  // namespace polis::test
