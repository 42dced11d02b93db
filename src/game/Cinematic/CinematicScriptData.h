// Step scripts as data: a script is read from its JSON file under assets/cinematic/ (beside the
// layouts) into an immutable shared list of step records. A hand-over's `nextScript` names a
// script, resolved when the script is built (a name that gives none is kept in the record); a point
// written {"node": N, "dx": .., "dy": ..} is a path node of the city map, resolved to {"x", "y"}
// when the script is built.
#pragma once

#include "game/Cinematic/Cinematic_main.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct CinematicScriptSources {
    // The script a hand-over names (nothing: logged, and the hand-over ends its chain).
    std::function<CinematicScript(std::string_view name)> script;
    // The point of a path node (nothing: the node reference stays as it is).
    std::function<std::optional<engine::Vec2>(int node)> node;
};

// The folder of the script files: "cinematic" beside the layouts' folder.
std::string Cinematic_ScriptFolder();
// The script in "<name>.json"; nothing (logged) when the file is missing or is not a list of
// step objects each with a whole-number "cmd".
CinematicScript Cinematic_LoadScript(std::string_view name,
                                     const CinematicScriptSources& sources = {});
// One step record from its JSON (for records made in code).
CinematicStep Cinematic_MakeStep(const qorex::Cjson::Json& json,
                                 const CinematicScriptSources& sources = {});
