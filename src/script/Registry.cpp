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
    // The library's spelling of std::string says nothing more and hides the signature.
    static constexpr std::string_view kLong =
        "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >";
    for (size_t at = out.find(kLong); at != std::string::npos; at = out.find(kLong, at))
        out.replace(at, kLong.size(), "std::string");
    return out;
}

FaultSink g_faultSink = nullptr;

void fault(Fault kind, const std::string& what) {
    if (g_faultSink) g_faultSink(kind, what);
}

// Callables replaced while a call by name ran, freed once the outermost has returned.
std::vector<std::unique_ptr<detail::Callable>>& retired() {
    static std::vector<std::unique_ptr<detail::Callable>> list;
    return list;
}

}  // namespace

FaultSink setFaultSink(FaultSink sink) {
    return std::exchange(g_faultSink, sink);
}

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

Slot& Registry::declare(std::string_view name, const std::type_info& sig) {
    Slot& s = slot(name);
    if (s.declared && *s.declared != sig) {
        const std::string what = fmt::format("'{}' is declared as {} and as {}", s.name,
                                             readableType(*s.declared), readableType(sig));
        log().error("{}", what);
        fault(Fault::Declaration, what);
    }
    s.declared = &sig;
    return s;
}

const std::type_info* Registry::declaredAs(std::string_view name) const {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : it->second->declared;
}

bool Registry::acceptsAs(std::string_view name, const std::type_info& sig,
                         std::string_view from) const {
    const std::type_info* declared = declaredAs(name);
    if (declared && *declared == sig) return true;
    if (!declared) {
        log().error("{} names '{}', which no module declares: refused", from, name);
    } else {
        log().error("{} names '{}' as {}, but it is declared as {}: refused", from, name,
                    readableType(sig), readableType(*declared));
    }
    return false;
}

void Registry::definedAgainstDeclaration(const Slot& s, const std::type_info& sig) {
    const std::string what = fmt::format("'{}' defined as {}: it is declared as {}", s.name,
                                         readableType(sig), readableType(*s.declared));
    log().error("{}", what);
    fault(Fault::Signature, what);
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
        // A declared name is one some module defines: nothing defining it is a fault of the
        // set-up. An undeclared one came as data and was refused or logged when it was loaded.
        if (s.declared)
            fault(Fault::Undefined,
                  fmt::format("call of '{}' skipped: no loaded module defines it", s.name));
        return false;
    }
    if (*s.signature == wanted) return true;
    const std::string what = fmt::format("call of '{}' as {} skipped: it is defined as {}", s.name,
                                         readableType(wanted), readableType(*s.signature));
    if (s.mismatchLogged != &wanted) log().error("{}", what);
    s.mismatchLogged = &wanted;
    fault(Fault::Signature, what);
    return false;
}

FuncName::FuncName(std::string_view name)
    : slot_(name.empty() ? nullptr : &Registry::instance().slot(name)) {}

const std::string& FuncName::name() const {
    static const std::string none;
    return slot_ ? slot_->name : none;
}

}  // namespace script
