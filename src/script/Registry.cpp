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

// Callables replaced while a call by name ran, freed once the outermost has returned.
std::vector<std::unique_ptr<detail::Callable>>& retired() {
    static std::vector<std::unique_ptr<detail::Callable>> list;
    return list;
}

}  // namespace

void detail::freeRetired() {
    g_calls.retiredAny = false;
    // A destructor may define or call names again: the list is let go of before it runs.
    std::vector<std::unique_ptr<Callable>> gone = std::move(retired());
    retired().clear();
}

void Slot::replace(const std::type_info* sig, void (*fn)(),
                   std::unique_ptr<detail::Callable> next) {
    std::unique_ptr<detail::Callable> old = std::move(owned);
    owned = std::move(next);
    target = owned.get();
    entry = fn;
    signature = sig;
    if (old && detail::g_calls.depth > 0) {
        retired().push_back(std::move(old));
        detail::g_calls.retiredAny = true;
    }
}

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
    return it != index_.end() && it->second->signature;
}

void Registry::undefine(std::string_view name) {
    if (auto it = index_.find(name); it != index_.end())
        it->second->replace(nullptr, nullptr, nullptr);
}

void Registry::clear() {
    // What was reported as missing stays reported: a name that no module defines is logged once
    // per process, not once per fresh start of the layer.
    for (Slot& s : slots_) {
        s.replace(nullptr, nullptr, nullptr);
        s.mismatchLogged = nullptr;
    }
}

bool Registry::usable(Slot& s, const std::type_info& wanted) {
    if (!s.signature) {
        if (!s.missingLogged) log().warn("call of undefined function '{}' skipped", s.name);
        s.missingLogged = true;
        return false;
    }
    if (*s.signature == wanted) return true;
    if (s.mismatchLogged != &wanted) {
        log().error("call of '{}' as {} skipped: it is defined as {}", s.name, readableType(wanted),
                    readableType(*s.signature));
    }
    s.mismatchLogged = &wanted;
    return false;
}

FuncName::FuncName(std::string_view name)
    : slot_(name.empty() ? nullptr : &Registry::instance().slot(name)) {}

const std::string& FuncName::name() const {
    static const std::string none;
    return slot_ ? slot_->name : none;
}

}  // namespace script
