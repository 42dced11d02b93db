// The module `ui/TroopProgList_Info`: the structure names by tile kind.
#include "game/ui/TroopProgList_Info.h"

#include "game/Enum/const.h"
#include "script/Module.h"

// Maps tile kinds to text keys in a table built on the first call and returned by reference from
// then on. The values are keys, not display text, so a caller still has to look the text up. The
// map is const: read it with find, and expect no entry for a kind that is not listed.
const std::unordered_map<int, std::string>& g_WildResTileStructureName() {
    static const std::unordered_map<int, std::string> names = {
        {TILE_FARM, "LC_MAP_Map_tile_11"},
        {TILE_LOGGINGCAMP, "LC_MAP_Map_tile_12"},
        {TILE_MINECAMP, "LC_MAP_Map_tile_14"},
        {TILE_THEATRE, "LC_MAP_Map_tile_15"},
        {TILE_DIAMOND_MINE, "LC_MAP_Map_tile_16"},
        {TILE_BARRACKS, "LC_MAP_Map_tile_17"},
        {TILE_ARCHERY_RANGE, "LC_MAP_Map_tile_18"},
        {TILE_STABLE, "LC_MAP_Map_tile_19"},
        {TILE_SIEGE_WORKSHOP, "LC_MAP_Map_tile_20"},
        {TILE_ARENA, "LC_MAP_Map_tile_21"},
        {TILE_NEST, "LC_MAP_Map_tile_22"},
        {TILE_ALTAR, "LC_MAP_Map_tile_23"},
        {TILE_FORT, "LC_MAP_Encampment"},
        {TILE_TEMPLE, "LC_BUILD_Trade_Temple_self"},
        {TILE_MONUMENT, "LC_OTHER_More_government_title"},
        {TILE_REBEL, "LC_MAP_Mark_Button4"},
    };
    return names;
}

namespace {
// The load step is empty because the table builds itself on first use.
script::ModuleRegistrar registrar({"ui/TroopProgList_Info", {}, [] {}, nullptr});
}  // namespace
