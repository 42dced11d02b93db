// Reading step scripts from their data files (see the header); each file is read and parsed once
// per run, and every build makes fresh records from it.
#include "game/Cinematic/CinematicScriptData.h"

#include "qorex/UILayoutReader.h"
#include "script/Log.h"

#include <fstream>
#include <sstream>
#include <string>
#include <unordered_map>

namespace {

using Json = qorex::Cjson::Json;

}  // namespace

std::string Cinematic_ScriptFolder() {
    return qorex::UILayoutReader::instance().getFolder() + "/../cinematic";
}

namespace {

// The parsed steps of a file, or null when it could not be had.
const Json& stepsOf(std::string_view name) {
    // By path: another folder of scripts (another set of assets) is read anew.
    static std::unordered_map<std::string, Json> files;
    const std::string path = Cinematic_ScriptFolder() + "/" + std::string(name) + ".json";
    auto found = files.find(path);
    if (found != files.end()) return found->second;
    std::ifstream in(path);
    if (!in) {
        // Not kept: the folder may be another one on the next try.
        script::log().error("tutorial script {}: no file {}", name, path);
        static const Json none;
        return none;
    }
    Json& steps = files[path];
    std::stringstream text;
    text << in.rdbuf();
    Json parsed = Json::parse(text.str(), nullptr, false);
    const Json* list = parsed.is_object() && parsed.contains("steps") ? &parsed["steps"] : nullptr;
    if (!list || !list->is_array()) {
        script::log().error("tutorial script {}: not a list of steps", name);
        return steps;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& step = (*list)[i];
        if (step.is_null()) continue;  // a gap: the runner that meets it decides
        if (!step.is_object() || !step.contains("cmd") || !step["cmd"].is_number_integer()) {
            script::log().error("tutorial script {}: step {} has no command", name, i + 1);
            return steps;
        }
    }
    steps = *list;
    return steps;
}

void resolveNodes(Json& value, const CinematicScriptSources& sources) {
    if (value.is_array()) {
        for (Json& element : value) resolveNodes(element, sources);
        return;
    }
    if (!value.is_object()) return;
    if (sources.node && value.contains("node") && value["node"].is_number_integer() &&
        !value.contains("x")) {
        if (auto point = sources.node(value["node"].get<int>())) {
            const float dx = value.value("dx", 0.0f), dy = value.value("dy", 0.0f);
            value = Json{{"x", point->x + dx}, {"y", point->y + dy}};
        }
        return;
    }
    for (auto& [key, member] : value.items()) resolveNodes(member, sources);
}

}  // namespace

CinematicStep Cinematic_MakeStep(const Json& json, const CinematicScriptSources& sources) {
    Json copy = json;
    CinematicScript next;
    if (copy.is_object() && copy.contains("nextScript")) {
        if (copy["nextScript"].is_string() && sources.script)
            next = sources.script(copy["nextScript"].get<std::string>());
        // A name that gives no script stays in the record: the hand-over ends its chain.
        if (next) {
            copy.erase("nextScript");
        } else {
            script::log().error(
                "tutorial hand-over to script {}, which cannot be had; its chain "
                "ends there",
                copy["nextScript"].dump());
        }
    }
    resolveNodes(copy, sources);
    CinematicStep step{qorex::Cjson(std::move(copy))};
    step.nextScript = std::move(next);
    return step;
}

CinematicScript Cinematic_LoadScript(std::string_view name, const CinematicScriptSources& sources) {
    const Json& steps = stepsOf(name);
    if (!steps.is_array()) return nullptr;
    std::vector<CinematicStep> records;
    records.reserve(steps.size());
    for (const Json& step : steps) {
        records.push_back(step.is_null() ? CinematicStep{} : Cinematic_MakeStep(step, sources));
    }
    return std::make_shared<const std::vector<CinematicStep>>(std::move(records));
}
