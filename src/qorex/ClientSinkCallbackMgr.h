// The registry of answer handlers: which layer functions, by name, receive the body of each
// incoming command, and which commands the core keeps for its own map decoding instead.
#pragma once

#include "qorex/HostCalls.h"
#include "qorex/PacketFramer.h"
#include "script/Registry.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace qorex {

class ClientSinkCallbackMgr {
  public:
    static ClientSinkCallbackMgr* GetInstance();

    // Command numbers are looked up in a flat table: 0 up to below this limit (every command of
    // the protocol is). A packet of any other number has no handler.
    static constexpr int kCommandLimit = 0xFFFF;

    // Binds `functionName` to `command`. A command may hold several names; they are called in
    // the order they were first bound, so a later binding never hides an earlier one. Binding a
    // name that the command already holds (a module loaded again) changes nothing. A name given
    // as text (a table of a module's handlers) must be declared, or defined by then, as an
    // answer handler (calls::PacketHandler or calls::PacketView): any other is logged and
    // refused.
    void RegisterScriptFunc(int command, std::string_view functionName);
    template <class Sig>
    void RegisterScriptFunc(int command, const script::Fn<Sig>& handler) {
        static_assert(
            std::is_same_v<Sig, calls::PacketHandler> || std::is_same_v<Sig, calls::PacketView>,
            "an answer handler takes the body");
        bind(command, handler.name());
    }
    bool HasScriptFunc(int command) const;
    // Every command with a handler, in ascending order (the handler fuzzer walks them).
    std::vector<int> RegisteredCommands() const;
    // The names bound to `command`, in calling order.
    std::vector<std::string> ScriptFuncsOf(int command) const;

    // Hands one incoming body to the handlers of its command, or to the map decoding when the
    // command is marked. A handler that throws is logged; the others still run. The body must
    // stay where it is until this returns: handlers defined as calls::PacketView read it there.
    void Dispatch(int command, std::string_view body) {
        // The common case inline: one handler, reading the body in place.
        const auto at = static_cast<size_t>(static_cast<uint32_t>(command));
        if (at < routes_.size()) [[likely]] {
            const Route& r = routes_[at];
            if (!r.special && r.only.holds<calls::PacketView>()) [[likely]] {
                const script::FuncName name = r.only;
                ++depth_;
                if (auto failure = FailureOf([&] { name.call<calls::PacketView>(body); }))
                    [[unlikely]]
                    failed(name, command, *failure);
                --depth_;
                return;
            }
        }
        dispatchToAll(command, body);
    }

    void SetSpecialProcess(int command, bool on);
    bool IsSpecialProcess(int command) const {
        const Route* r = route(command);
        return r && r->special;
    }

    // The map decoding: by default marked packets wait here (at most kMapQueueLimit, the oldest
    // dropped first) until the map takes them; a decoder may take them as they come instead.
    static constexpr size_t kMapQueueLimit = 4096;
    void SetMapPacketSink(std::function<void(int command, std::string_view body)> sink) {
        mapSink_ = std::move(sink);
    }
    std::vector<Packet> TakeMapPackets();
    size_t MapPacketCount() const { return mapQueue_.size(); }

    void reset();

  private:
    // What a command number leads to: its list of names (1 + its index in lists_, 0: none), its
    // one name while it has exactly one (most commands: a packet then reads one entry), and
    // whether the map decoding takes it.
    struct Route {
        script::FuncName only;
        uint16_t list = 0;
        bool special = false;
    };
    const Route* route(int command) const {
        return command >= 0 && static_cast<size_t>(command) < routes_.size()
                   ? &routes_[static_cast<size_t>(command)]
                   : nullptr;
    }
    // The route of `command`, the table grown to hold it; null for a number outside the table.
    Route* routeFor(int command, const char* what);
    const std::vector<script::FuncName>* namesOf(int command) const;
    void toMap(int command, std::string_view body);
    void dispatchToAll(int command, std::string_view body);
    void call(const script::FuncName& name, int command, std::string_view body);
    [[gnu::cold]] void failed(script::FuncName name, int command, const std::string& why);
    void bind(int command, std::string_view functionName);

    std::vector<Route> routes_;
    std::vector<std::vector<script::FuncName>> lists_;
    std::function<void(int, std::string_view)> mapSink_;
    std::deque<Packet> mapQueue_;
    bool mapOverflowLogged_ = false;
    std::string body_;  // the copy for handlers that take a string, reused between packets
    int depth_ = 0;
};

}  // namespace qorex
