// The module `Cinematic/Guide_RedTaskIDs`: the set of main quests the recommended task highlights.
#include "game/Cinematic/Guide_RedTaskIDs.h"

#include "script/Module.h"

// The set is built on the first call and the same constant object is returned each time, so
// callers may keep the reference.
const std::unordered_set<int>& g_Guide_RedTaskIDs_RedTaskIDs() {
    static const std::unordered_set<int> ids{1,   3,   22,  23,  24,  43,  64,  127, 130,  131,
                                             148, 149, 169, 170, 171, 172, 173, 189, 192,  193,
                                             231, 232, 252, 273, 378, 400, 401, 402, 403,  445,
                                             446, 447, 448, 449, 450, 451, 595, 788, 1036, 1041};
    return ids;
}

namespace {
// The load step is empty because the set builds itself when first asked for.
script::ModuleRegistrar guideRedTaskIdsModule({"Cinematic/Guide_RedTaskIDs", {}, [] {}, nullptr});
}  // namespace
