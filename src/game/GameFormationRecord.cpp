// The module `GameFormationRecord`: the current user's formations in memory and their file.
#include "game/GameFormationRecord.h"

#include "game/Util/Util.h"

#include "qorex/CAccountData.h"
#include "qorex/LocalFiles.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/ModuleState.h"

#include <nlohmann/json.hpp>

namespace {

// A load is tried once per state: with `loaded` and `failed` both true, loading, reading, setting
// and saving all refuse without going back to the disk, until the module resets or drops the
// state.
struct FormationState {
    bool loaded = false;
    bool failed = false;
    std::string file;  // "<user id>/GameFormationRecord", fixed at load
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
};

// Built at first use and never deleted, so it does not depend on the order in which static objects
// are constructed or destroyed.
script::ModuleState<FormationState>& gameFormationRecordState() {
    static auto* s = new script::ModuleState<FormationState>();
    return *s;
}

}  // namespace

bool GameFormationRecord_LoadData() {
    FormationState& s = *gameFormationRecordState();
    if (s.loaded) return !s.failed;
    // Set before the work, so that an early return below still counts as the one attempt and the
    // next call answers from `failed`.
    s.loaded = true;
    const qorex::CAccountData* account = GetAccountData();
    // User id 42 gives "42/GameFormationRecord"; without account data the folder is "0". Saving
    // reuses this path and does not ask for the account again.
    const std::string folder = std::to_string(account ? account->GetPlayerUserID() : 0);
    s.file = folder + "/" + kGameFormationRecordFile;
    if (!qorex::CreateLocalFolder(folder)) {
        s.failed = true;
        return false;
    }
    // No value and an empty text differ: the first marks the load failed, which blocks saving over
    // the file, the second is a valid record with no heroes.
    const std::optional<std::string> text = qorex::ReadLocalFile(s.file);
    if (!text) {
        script::log().error("GameFormationRecord cannot be read; it is left as it is");
        s.failed = true;
        return false;
    }
    if (text->empty()) return true;
    // With exceptions off, malformed text yields a discarded value, so the one `is_object` test
    // catches both broken JSON and valid JSON of another kind, such as "[]".
    const auto parsed = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (!parsed.is_object()) {
        script::log().error("GameFormationRecord is not a record ({} bytes); read as empty",
                            text->size());
        return true;
    }
    // Only texts get into `values`, and the getter relies on that, since `get<std::string>` throws
    // on another type. {"7":"1#10","8":5} keeps hero 7 and skips hero 8.
    for (const auto& [key, value] : parsed.items()) {
        if (value.is_string()) {
            s.values[key] = value.get<std::string>();
        } else {
            script::log().warn("GameFormationRecord: hero {} has no formation text; ignored", key);
        }
    }
    return true;
}

bool GameFormationRecord_SaveData() {
    FormationState& s = *gameFormationRecordState();
    if (!s.loaded || s.failed) return false;
    // Formations are stored unchecked, and by default `dump` throws on invalid UTF-8; `replace`
    // writes a substitute character instead. A record without heroes comes out as "{}".
    const std::string text =
        s.values.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.empty()) return false;
    script::log().info("GameFormationRecord   save size {}", text.size());
    return qorex::WriteLocalFileAtomically(s.file, text);
}

std::string GameFormationRecord_GetConfByHeroID(std::string_view heroId) {
    if (heroId.empty() || !GameFormationRecord_LoadData()) return {};
    const auto& values = gameFormationRecordState()->values;
    auto it = values.find(heroId);
    return it == values.end() ? std::string() : it->template get<std::string>();
}

bool GameFormationRecord_SetConf(std::string_view heroId, std::string_view formation) {
    if (heroId.empty() || !GameFormationRecord_LoadData()) return false;
    // Replaces the hero's earlier text or adds a new entry, in memory until the next save. An
    // empty formation is stored too, but the getter's answer for it is the same as for an unknown
    // hero.
    gameFormationRecordState()->values[std::string(heroId)] = std::string(formation);
    return true;
}

namespace {
// The load callback only clears the state; the file is read when a getter, a setter or an explicit
// load next asks for it.
script::ModuleRegistrar gameFormationRecordModule({"GameFormationRecord",
                                                   {},
                                                   [] { gameFormationRecordState().reset(); },
                                                   [] { gameFormationRecordState().drop(); }});
}  // namespace
