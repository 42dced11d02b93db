// The registry of answer handlers.
#include "qorex/ClientSinkCallbackMgr.h"

#include "qorex/HostCalls.h"
#include "script/Log.h"

#include <algorithm>

namespace qorex {

ClientSinkCallbackMgr* ClientSinkCallbackMgr::GetInstance() {
    static ClientSinkCallbackMgr mgr;
    return &mgr;
}

void ClientSinkCallbackMgr::RegisterScriptFunc(int command, std::string_view functionName) {
    if (functionName.empty()) {
        script::log().warn("handler for command {} has no name; not registered", command);
        return;
    }
    const script::FuncName name(functionName);
    auto& names = handlers_[command];
    if (std::find(names.begin(), names.end(), name) != names.end()) return;
    names.push_back(name);
}

std::vector<int> ClientSinkCallbackMgr::RegisteredCommands() const {
    std::vector<int> commands;
    commands.reserve(handlers_.size());
    for (const auto& [command, names] : handlers_)
        if (!names.empty()) commands.push_back(command);
    std::sort(commands.begin(), commands.end());
    return commands;
}

bool ClientSinkCallbackMgr::HasScriptFunc(int command) const {
    auto it = handlers_.find(command);
    return it != handlers_.end() && !it->second.empty();
}

std::vector<std::string> ClientSinkCallbackMgr::ScriptFuncsOf(int command) const {
    std::vector<std::string> out;
    if (auto it = handlers_.find(command); it != handlers_.end()) {
        for (const auto& name : it->second) out.push_back(name.name());
    }
    return out;
}

void ClientSinkCallbackMgr::Dispatch(int command, std::string_view body) {
    if (special_.count(command)) {
        if (mapSink_) {
            mapSink_(command, body);
            return;
        }
        if (mapQueue_.size() >= kMapQueueLimit) {
            mapQueue_.pop_front();
            if (!mapOverflowLogged_) {
                script::log().warn("map packets not taken; the oldest are dropped");
                mapOverflowLogged_ = true;
            }
        }
        mapQueue_.push_back(Packet{command, std::string(body)});
        return;
    }
    auto it = handlers_.find(command);
    if (it == handlers_.end() || it->second.empty()) {
        script::log().debug("no handler for command {} ({} bytes)", command, body.size());
        return;
    }
    std::string local;
    std::string& bytes = depth_ == 0 ? body_ : local;
    bytes.assign(body.data(), body.size());
    ++depth_;
    // A handler may bind more names while it runs; the ones bound now are called. One name, the
    // usual case, is copied without an allocation.
    if (it->second.size() == 1) {
        const script::FuncName name = it->second.front();
        call(name, command, bytes);
    } else {
        const std::vector<script::FuncName> names = it->second;
        for (const auto& name : names) call(name, command, bytes);
    }
    --depth_;
}

void ClientSinkCallbackMgr::call(const script::FuncName& name, int command,
                                 const std::string& body) {
    if (auto failure = FailureOf([&] { name.call<calls::PacketHandler>(body); })) {
        script::log().error("handler {} of command {} failed: {}", name.name(), command, *failure);
    }
}

void ClientSinkCallbackMgr::SetSpecialProcess(int command, bool on) {
    if (on) {
        special_.insert(command);
    } else {
        special_.erase(command);
    }
}

std::vector<Packet> ClientSinkCallbackMgr::TakeMapPackets() {
    std::vector<Packet> out(std::make_move_iterator(mapQueue_.begin()),
                            std::make_move_iterator(mapQueue_.end()));
    mapQueue_.clear();
    mapOverflowLogged_ = false;
    return out;
}

void ClientSinkCallbackMgr::reset() {
    handlers_.clear();
    special_.clear();
    mapSink_ = nullptr;
    mapQueue_.clear();
    mapOverflowLogged_ = false;
    body_.clear();
    depth_ = 0;
}

}  // namespace qorex
