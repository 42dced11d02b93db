// The local record's values. They outlive a reload, as the record's file does.
#include "game/GameRecord.h"

#include "script/KeptGlobals.h"
#include "script/Module.h"

#include <map>

namespace {

using Record = std::map<std::string, std::string, std::less<>>;

Record& record() {
    return script::KeptGlobals::instance().keep<Record>("g_GameRecord");
}

}  // namespace

std::string GetGameRecordConf(std::string_view key) {
    const Record& r = record();
    auto it = r.find(key);
    return it == r.end() ? std::string() : it->second;
}

void SetGameRecordConf(std::string_view key, std::string_view value) {
    record()[std::string(key)] = std::string(value);
}

namespace {
script::ModuleRegistrar registrar({"GameRecord", {}, [] { record(); }, nullptr});
}  // namespace
