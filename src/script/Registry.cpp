// The registry of functions called by name.
#include "script/Registry.h"

#include "script/Log.h"

#include <cxxabi.h>

namespace script {
namespace {

std::string readableType(const std::type_info& t) {
    int status = 0;
    char* name = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : t.name();
    std::free(name);
    return out;
}

}  // namespace

Registry& Registry::instance() {
    static Registry registry;
    return registry;
}

Slot& Registry::slot(std::string_view name) {
    if (auto it = index_.find(name); it != index_.end()) return *it->second;
    Slot& s = slots_.emplace_back();
    s.name = std::string(name);
    index_.emplace(s.name, &s);
    return s;
}

bool Registry::defined(std::string_view name) const {
    auto it = index_.find(name);
    return it != index_.end() && it->second->callable;
}

void Registry::undefine(std::string_view name) {
    if (auto it = index_.find(name); it != index_.end()) it->second->replace(nullptr);
}

void Registry::clear() {
    // What was reported as missing stays reported: a name that no module defines is logged once
    // per process, not once per fresh start of the layer.
    for (Slot& s : slots_) {
        s.replace(nullptr);
        s.mismatchLogged = nullptr;
    }
}

void Registry::reportUnusable(Slot& s, const std::type_info& wanted) {
    if (!s.callable) {
        if (!s.missingLogged) log().warn("call of undefined function '{}' skipped", s.name);
        s.missingLogged = true;
        return;
    }
    if (s.mismatchLogged != &wanted) {
        log().error("call of '{}' as {} skipped: it is defined as {}", s.name, readableType(wanted),
                    readableType(*s.callable->signature));
    }
    s.mismatchLogged = &wanted;
}

FuncName::FuncName(std::string_view name)
    : slot_(name.empty() ? nullptr : &Registry::instance().slot(name)) {}

const std::string& FuncName::name() const {
    static const std::string none;
    return slot_ ? slot_->name : none;
}

}  // namespace script
