// The module `ui/Annouce`: the announcement store and its two handlers.
#include "game/ui/account/Annouce.h"

#include "CProto.pb.h"
#include "game/Enum/Cmd.h"
#include "game/protobuf/MessageOps.h"

#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <algorithm>

namespace {

// Keeps the server's announcements in one list in module state. Loading resets the state, defines
// the two handlers by name and binds their commands to those names; a full list then replaces the
// store, while a single notice updates or adds one entry. Annouce_Comps gives the order for both.
struct AnnouceState {
    std::vector<protocol::AnnouceInfo> list;
};

script::ModuleState<AnnouceState>& annouceState() {
    static auto* s = new script::ModuleState<AnnouceState>();
    return *s;
}

void sortList() {
    std::stable_sort(annouceState()->list.begin(), annouceState()->list.end(), Annouce_Comps);
}

void loadAnnouce() {
    annouceState().reset();
    script::Registry& registry = script::Registry::instance();
    registry.define(byname::Annouce_ListNtf, Annouce_ListNtf);
    registry.define(byname::Annouce_NewNtf, Annouce_NewNtf);
    // Without a callback manager the handlers are still defined by name, only not bound to the
    // commands.
    if (qorex::ClientSinkCallbackMgr* callbacks = qorex::ClientSinkCallbackMgr::GetInstance()) {
        callbacks->RegisterScriptFunc(USER_ANNOUCE_LIST_NTF, byname::Annouce_ListNtf);
        callbacks->RegisterScriptFunc(NEW_ANNOUCE_NTF, byname::Annouce_NewNtf);
    }
}

script::ModuleRegistrar annouceModule({"ui/Annouce", {}, loadAnnouce, [] {
                                           annouceState().drop();
                                       }});

}  // namespace

bool Annouce_Comps(const protocol::AnnouceInfo& first, const protocol::AnnouceInfo& second) {
    // Priority 1 with id 9 comes before priority 2 with id 3; the id counts only between equal
    // priorities.
    if (first.priority() != second.priority()) return first.priority() < second.priority();
    return first.id() < second.id();
}

void Annouce_ListNtf(const std::string& body) {
    protocol::AnnouceListInfo info;
    if (!game::proto::Parse(info, body)) {
        script::log().warn("USER_ANNOUCE_LIST_NTF: body does not parse ({} bytes)", body.size());
        return;
    }
    // Reached only after a good parse into a local message, so a bad body leaves the old list
    // untouched.
    annouceState()->list.assign(info.list().begin(), info.list().end());
    sortList();
}

void Annouce_NewNtf(const std::string& body) {
    protocol::AnnouceInfo info;
    if (!game::proto::Parse(info, body)) {
        script::log().warn("NEW_ANNOUCE_NTF: body does not parse ({} bytes)", body.size());
        return;
    }
    std::vector<protocol::AnnouceInfo>& list = annouceState()->list;
    auto held = std::find_if(list.begin(), list.end(), [&info](const protocol::AnnouceInfo& a) {
        return a.id() == info.id();
    });
    // The entry keeps its slot even if its priority changed; the next new id or full list puts it
    // in order.
    if (held != list.end()) {
        *held = std::move(info);
        return;
    }
    list.push_back(std::move(info));
    sortList();
}

// This is the live list, so a later notice can invalidate references and iterators taken from it.
const std::vector<protocol::AnnouceInfo>& Annouce_GetList() {
    return annouceState()->list;
}
