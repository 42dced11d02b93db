// The module `union/union_research_info`: the alliance research store and the effect texts.
#include "game/union/union_research_info.h"

#include "game/Util/Util.h"
#include "script/Module.h"
#include "script/ModuleState.h"

#include <map>

namespace {

// The optionals start unset, not zeroed, and that is how the getters tell "nothing synced yet"
// from a record whose fields are all zero.
struct Store {
    std::map<int, protocol::AllianceResearchBase> items;     // tabResearchItems
    std::optional<protocol::AllianceResearchProgInfo> prog;  // pProg
    std::optional<protocol::AllianceExchangeInfo> exchange;  // pMyExchgInfo
    std::string topDonor;                                    // strTopDonateUserName
};

// The state is reached through a pointer that is never deleted, so no destructor runs for it at
// program exit.
script::ModuleState<Store>& store() {
    static auto* s = new script::ModuleState<Store>();
    return *s;
}

script::ModuleRegistrar unionResearchInfoModule(
    {"union/union_research_info", {}, [] { store().reset(); }, [] { store().drop(); }});

}  // namespace

// The pointer leads into the map itself. Syncing other ids leaves it valid, since std::map nodes
// do not move, while a sync of the same id changes the record under it. Do not keep it across
// AsResearchInfo_Clear.
const protocol::AllianceResearchBase* AsResearchInfo_GetResearchInfo(std::optional<int> id) {
    if (!id) return nullptr;
    const auto& items = store()->items;
    const auto it = items.find(*id);
    return it == items.end() ? nullptr : &it->second;
}

void AsResearchInfo_SyncOneResearchInfo(std::optional<int> id,
                                        const protocol::AllianceResearchBase* record) {
    if (!id || !record) return;
    store()->items[*id] = *record;
}

const protocol::AllianceResearchProgInfo* AsResearchInfo_GetResearchProg() {
    const auto& prog = store()->prog;
    return prog ? &*prog : nullptr;
}

void AsResearchInfo_SyncResearchProg(const protocol::AllianceResearchProgInfo* record) {
    if (record) {
        store()->prog = *record;
    } else {
        store()->prog.reset();
    }
}

void AsResearchInfo_SyncResearchExchgData(const protocol::AllianceExchangeInfo* record) {
    if (record) store()->exchange = *record;
}

const protocol::AllianceExchangeInfo* AsResearchInfo_GetResearchExchgInfo() {
    const auto& exchange = store()->exchange;
    return exchange ? &*exchange : nullptr;
}

void AsResearchInfo_SyncTopDoanteUserName(const std::string& name) {
    if (!name.empty()) store()->topDonor = name;
}

const std::string& AsResearchInfo_GetTopDoanteUserName() {
    return store()->topDonor;
}

// Returns early when no store is live, so a call after the unload does not bring one back.
// Otherwise the old store goes before the collection runs, and the reset then gives the accessors
// an empty one to work on.
void AsResearchInfo_Clear() {
    if (!store().live()) return;
    store().drop();
    Script_gc();
    store().reset();
}

// The sign comes from the rule, not from the value: 15 gives "+15%" under rule 1 and "-15%" under
// rule 2. Rule 0 ignores the number but still needs one to be present.
std::string AsResearchInfo_GetEffectStr(std::optional<int> rule, std::optional<int64_t> value) {
    if (!rule || !value) return "";
    const std::string v = std::to_string(*value);
    switch (*rule) {
        case 0:
            return GetGameTextChar("LC_VIP_VIP_max");
        case 1:
            return "+" + v + "%";
        case 2:
            return "-" + v + "%";
        case 3:
            return "+" + v;
        case 4:
            return "-" + v;
        default:
            return v;
    }
}
