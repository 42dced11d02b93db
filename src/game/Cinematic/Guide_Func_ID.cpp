// The module `Cinematic/Guide_Func_ID`: the guide scripts by guide id, read from their data files
// ("guide_<id>.json" beside the other scripts) when the module loads.
#include "game/Cinematic/Guide_Func_ID.h"

#include "game/Cinematic/CinematicScriptData.h"

#include "script/Module.h"
#include "script/ModuleState.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace {

struct GuideFuncIDState {
    std::unordered_map<int, CinematicScript> scripts;
};

script::ModuleState<GuideFuncIDState>& guideFuncIDState() {
    static auto* s = new script::ModuleState<GuideFuncIDState>();
    return *s;
}

void loadGuideFuncID() {
    guideFuncIDState().reset();
    script::Registry::instance().define(byname::Guide_Func_ID_GetScript, Guide_Func_ID_GetScript);
    // Layouts without the scripts beside them (a test's own set): no guide has a script.
    std::error_code missing;
    if (!std::filesystem::is_directory(Cinematic_ScriptFolder(), missing)) return;
    for (int id : kGuideIdsWithScripts) {
        if (CinematicScript script = Cinematic_LoadScript("guide_" + std::to_string(id))) {
            guideFuncIDState()->scripts[id] = std::move(script);
        }
    }
}

script::ModuleRegistrar guideFuncIDModule(
    {"Cinematic/Guide_Func_ID", {"Cinematic/Cinematic_main"}, loadGuideFuncID, nullptr});

}  // namespace

std::unordered_map<int, CinematicScript>& Guide_Func_ID_Table() {
    return guideFuncIDState()->scripts;
}

CinematicScript Guide_Func_ID_GetScript(int guideId) {
    auto it = guideFuncIDState()->scripts.find(guideId);
    return it == guideFuncIDState()->scripts.end() ? nullptr : it->second;
}
