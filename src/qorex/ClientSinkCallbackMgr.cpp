// The registry of answer handlers.
#include "qorex/ClientSinkCallbackMgr.h"

#include "qorex/HostCalls.h"
#include "script/Log.h"

#include <algorithm>

namespace qorex {

// Binding stores handler names in lists_ and points the command's entry in routes_ at its list;
// dispatch goes from the number through both tables to the calls. Packets that the inline path of
// Dispatch does not settle come to dispatchToAll, which gives them to the map side or to the bound
// handlers in turn. Handlers may call back into the registry while they run, so dispatch keeps
// copies and indexes across a call, not references into the tables.
ClientSinkCallbackMgr* ClientSinkCallbackMgr::GetInstance() {
    static ClientSinkCallbackMgr mgr;
    return &mgr;
}

// The pointer is into routes_ and holds only until the table next grows or is cleared. Command 500
// on an empty table makes 501 entries, the first 500 of them blank.
ClientSinkCallbackMgr::Route* ClientSinkCallbackMgr::routeFor(int command, const char* what) {
    if (command < 0 || command >= kCommandLimit) {
        script::log().error("command {} is outside the command table; {} ignored", command, what);
        return nullptr;
    }
    const auto at = static_cast<size_t>(command);
    if (at >= routes_.size()) routes_.resize(at + 1);
    return &routes_[at];
}

void ClientSinkCallbackMgr::RegisterScriptFunc(int command, std::string_view functionName) {
    if (functionName.empty()) {
        script::log().warn("handler for command {} has no name; not registered", command);
        return;
    }
    const std::type_info* declared = script::Registry::instance().declaredAs(functionName);
    const script::FuncName name(functionName);
    // A declared type decides alone, so a handler can be bound before it is defined; the
    // definition counts only for an undeclared name.
    const bool handler =
        declared
            ? *declared == typeid(calls::PacketHandler) || *declared == typeid(calls::PacketView)
            : name.holds<calls::PacketHandler>() || name.holds<calls::PacketView>();
    if (!handler) {
        script::log().error(
            "handler '{}' for command {} refused: it is not {} as an answer handler", functionName,
            command, declared ? "declared" : "defined");
        return;
    }
    bind(command, functionName);
}

void ClientSinkCallbackMgr::bind(int command, std::string_view functionName) {
    Route* r = routeFor(command, "handler");
    if (!r) return;
    if (r->list == 0) {
        lists_.emplace_back();
        // Index plus one, so that 0 can mean no list: the first list gets 1 and sits at lists_[0].
        // A command makes its list once and there are at most 65535 commands, so 16 bits are
        // enough.
        r->list = static_cast<uint16_t>(lists_.size());
    }
    const script::FuncName name(functionName);
    auto& names = lists_[r->list - 1u];
    if (std::find(names.begin(), names.end(), name) != names.end()) return;
    names.push_back(name);
    // A second name blanks this, which sends the command's packets from the inline path to
    // dispatchToAll, where every name is called.
    r->only = names.size() == 1 ? name : script::FuncName{};
}

const std::vector<script::FuncName>* ClientSinkCallbackMgr::namesOf(int command) const {
    const Route* r = route(command);
    if (!r || r->list == 0 || lists_[r->list - 1u].empty()) return nullptr;
    return &lists_[r->list - 1u];
}

std::vector<int> ClientSinkCallbackMgr::RegisteredCommands() const {
    std::vector<int> commands;
    for (size_t c = 0; c < routes_.size(); ++c)
        if (namesOf(static_cast<int>(c))) commands.push_back(static_cast<int>(c));
    return commands;
}

bool ClientSinkCallbackMgr::HasScriptFunc(int command) const {
    return namesOf(command) != nullptr;
}

std::vector<std::string> ClientSinkCallbackMgr::ScriptFuncsOf(int command) const {
    std::vector<std::string> out;
    if (const auto* names = namesOf(command))
        for (const auto& name : *names) out.push_back(name.name());
    return out;
}

void ClientSinkCallbackMgr::dispatchToAll(int command, std::string_view body) {
    // A negative number wraps to one past every table.
    const auto at = static_cast<size_t>(static_cast<uint32_t>(command));
    const Route r = at < routes_.size() ? routes_[at] : Route{};
    if (r.special) {
        toMap(command, body);
        return;
    }
    // Without a list this wraps to the largest size_t, but count is then 0 and the function
    // returns before the index is used.
    const size_t list = r.list - size_t{1};
    const size_t count = r.list == 0 ? 0 : lists_[list].size();
    if (count == 0) {
        script::log().debug("no handler for command {} ({} bytes)", command, body.size());
        return;
    }
    ++depth_;
    // A copy, because a handler that binds another name to this command can move the list's
    // elements while it runs.
    const script::FuncName first = lists_[list].front();
    call(first, command, body);
    for (size_t i = 1; i < count; ++i) {
        // A handler may bind more names, or empty the table, while it runs: the names are read
        // again for each call, and the ones bound when the packet came are called.
        if (list >= lists_.size() || i >= lists_[list].size()) break;
        const script::FuncName name = lists_[list][i];
        call(name, command, body);
    }
    --depth_;
}

void ClientSinkCallbackMgr::call(const script::FuncName& name, int command, std::string_view body) {
    auto failure = FailureOf([&] {
        if (name.holds<calls::PacketView>()) {
            name.call<calls::PacketView>(body);
            return;
        }
        // A handler that takes a string gets a copy; a packet handed out from inside a handler
        // gets its own, so the outer handler's bytes stay as they were.
        std::string nested;
        // The inline path of Dispatch raises depth_ too, so a packet handed out by a handler
        // reading in place arrives here at depth 2 and uses nested.
        std::string& bytes = depth_ == 1 ? body_ : nested;
        bytes.assign(body.data(), body.size());
        name.call<calls::PacketHandler>(bytes);
    });
    if (failure) [[unlikely]]
        failed(name, command, *failure);
}

void ClientSinkCallbackMgr::failed(script::FuncName name, int command, const std::string& why) {
    script::log().error("handler {} of command {} failed: {}", name.name(), command, why);
}

void ClientSinkCallbackMgr::toMap(int command, std::string_view body) {
    if (mapSink_) {
        mapSink_(command, body);
        return;
    }
    // With 4096 packets waiting, the front one goes before the new one is added, so the size stays
    // at 4096.
    if (mapQueue_.size() >= kMapQueueLimit) {
        mapQueue_.pop_front();
        if (!mapOverflowLogged_) {
            script::log().warn("map packets not taken; the oldest are dropped");
            mapOverflowLogged_ = true;
        }
    }
    mapQueue_.push_back(Packet{command, std::string(body)});
}

void ClientSinkCallbackMgr::SetSpecialProcess(int command, bool on) {
    if (!on) {
        // Unmarking never grows the table. Names bound to the command were kept while it was
        // marked and get its packets again.
        if (route(command)) routes_[static_cast<size_t>(command)].special = false;
        return;
    }
    if (Route* r = routeFor(command, "map marking")) r->special = true;
}

std::vector<Packet> ClientSinkCallbackMgr::TakeMapPackets() {
    std::vector<Packet> out(std::make_move_iterator(mapQueue_.begin()),
                            std::make_move_iterator(mapQueue_.end()));
    mapQueue_.clear();
    // Arms the overflow warning again for the next backlog.
    mapOverflowLogged_ = false;
    return out;
}

void ClientSinkCallbackMgr::reset() {
    routes_.clear();
    lists_.clear();
    mapSink_ = nullptr;
    mapQueue_.clear();
    mapOverflowLogged_ = false;
    body_.clear();  // depth_ stays: a reset from inside a handler is followed by its return
}

}  // namespace qorex
