// The registry of answer handlers: which layer functions, by name, receive the body of each
// incoming command, and which commands the core keeps for its own map decoding instead.
#pragma once

#include "qorex/PacketFramer.h"
#include "script/Registry.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace qorex {

class ClientSinkCallbackMgr {
  public:
    static ClientSinkCallbackMgr* GetInstance();

    // Binds `functionName` to `command`. A command may hold several names; they are called in
    // the order they were first bound, so a later binding never hides an earlier one. Binding a
    // name that the command already holds (a module loaded again) changes nothing.
    void RegisterScriptFunc(int command, std::string_view functionName);
    bool HasScriptFunc(int command) const;
    // Every command with a handler, in ascending order (the handler fuzzer walks them).
    std::vector<int> RegisteredCommands() const;
    // The names bound to `command`, in calling order.
    std::vector<std::string> ScriptFuncsOf(int command) const;

    // Hands one incoming body to the handlers of its command, or to the map decoding when the
    // command is marked. A handler that throws is logged; the others still run.
    void Dispatch(int command, std::string_view body);

    void SetSpecialProcess(int command, bool on);
    bool IsSpecialProcess(int command) const { return special_.count(command) > 0; }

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
    static void call(const script::FuncName& name, int command, const std::string& body);

    std::unordered_map<int, std::vector<script::FuncName>> handlers_;
    std::unordered_set<int> special_;
    std::function<void(int, std::string_view)> mapSink_;
    std::deque<Packet> mapQueue_;
    bool mapOverflowLogged_ = false;
    std::string body_;  // reused between packets, so small bodies cost no allocation
    int depth_ = 0;
};

}  // namespace qorex
