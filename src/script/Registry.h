// The registry of functions called by name, and the typed names (`script::Fn`) that declare a
// name with its signature once for its definition and every caller. A name is resolved when it
// is called, so a module defined again after a reload is reached under the same name.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace script {

namespace detail {
// A defined callable, its type erased; the slot keeps a plain function that calls it.
struct Callable {
    virtual ~Callable() = default;
};
template <class F>
struct Holder final : Callable {
    explicit Holder(F&& fn) : f(std::move(fn)) {}
    explicit Holder(const F& fn) : f(fn) {}
    F f;
};

template <class Sig>
struct SigTraits;
template <class R, class... A>
struct SigTraits<R(A...)> {
    using Result = R;
    using Plain = R (*)(A...);
    using Thunk = R (*)(Callable*, A...);
    template <class F>
    static R invoke(Callable* c, A... args) {
        F& f = static_cast<Holder<F>*>(c)->f;
        if constexpr (std::is_void_v<R>) {
            std::invoke(f, std::forward<A>(args)...);
        } else {
            return std::invoke(f, std::forward<A>(args)...);
        }
    }
};

// What a call by name returns: whether it ran (void functions) or its value if it ran.
template <class R>
struct CallResultOf {
    using type = std::optional<R>;
};
template <>
struct CallResultOf<void> {
    using type = bool;
};

// A null function pointer or an empty std::function defines nothing.
template <class F>
bool isNull(const F& f) {
    if constexpr (std::is_pointer_v<F> || std::is_member_pointer_v<F>) {
        return f == nullptr;
    } else {
        return false;
    }
}
template <class S>
bool isNull(const std::function<S>& f) {
    return !f;
}

// How deep calls by name are nested now, over all names. A call saves the depth and puts it back
// (two plain stores, no count kept on the callable or its slot), and what a definition replaces
// while any call runs is kept until the outermost has returned: a function may redefine its own
// name, or a caller's, while it runs. Frames, answers and timers run on one thread, so plain
// numbers serve.
struct Calls {
    int depth = 0;
    bool retiredAny = false;
};
inline Calls g_calls;
void freeRetired();

class RunningCall {
  public:
    RunningCall() : outer_(g_calls.depth) { g_calls.depth = outer_ + 1; }
    ~RunningCall() {
        g_calls.depth = outer_;
        if (outer_ == 0 && g_calls.retiredAny) freeRetired();
    }
    RunningCall(const RunningCall&) = delete;
    RunningCall& operator=(const RunningCall&) = delete;

  private:
    const int outer_;
};
}  // namespace detail

template <class Sig>
using CallResult = typename detail::CallResultOf<typename detail::SigTraits<Sig>::Result>::type;

// One name and what it currently holds. A slot lives as long as the registry, so a FuncName
// may keep its address; a new definition replaces what is inside it.
struct Slot {
    // What a call reads: the signature of the definition (null: nothing defined), and either a
    // plain function of exactly that signature (`target` null) or a function that calls
    // `target`.
    const std::type_info* signature = nullptr;
    void (*entry)() = nullptr;
    detail::Callable* target = nullptr;

    std::unique_ptr<detail::Callable> owned;
    std::string name;
    // The signature a typed name declares for this name (null: no declaration).
    const std::type_info* declared = nullptr;
    bool missingLogged = false;
    const std::type_info* mismatchLogged = nullptr;

    // Replaces what the slot holds; during a call by name the old callable lives on until the
    // outermost call returns.
    void replace(const std::type_info* sig, void (*fn)(), std::unique_ptr<detail::Callable> next);
    bool holds(const std::type_info& sig) const {
        return signature == &sig || (signature && *signature == sig);
    }
};

template <class Sig>
class Fn;

// Where the registry reports a fault of a call by name as it happens: a call skipped because its
// signature is not the definition's, a call of a declared name that nothing defines, a name
// declared twice with two signatures. The test harness turns each into a failure of the running
// test; null (the default) reports nothing beyond the log. Returns the sink it replaces.
enum class Fault {
    Signature,    // a call, or a definition, whose signature is not the one in force
    Undefined,    // a call of a declared name that nothing defines now
    Declaration,  // one name declared with two signatures
};
using FaultSink = void (*)(Fault kind, const std::string& what);
FaultSink setFaultSink(FaultSink sink);

class Registry {
  public:
    static Registry& instance();

    // Defines or redefines the typed name `name` with `fn`, which takes the declared arguments
    // as an ordinary call would (a plain function of exactly the signature is called directly).
    template <class Sig, class F>
    void define(const Fn<Sig>& name, F&& fn) {
        defineIn<Sig>(name.slot(), std::forward<F>(fn));
    }

    // Defines or redefines `name` with the signature Sig. The untyped form, for a name that
    // arrives as data; everything else defines through its typed name.
    template <class Sig, class F>
    void define(std::string_view name, F&& fn) {
        defineIn<Sig>(slot(name), std::forward<F>(fn));
    }

    template <class Sig, class F>
    static void defineIn(Slot& s, F&& fn) {
        using Callee = std::decay_t<F>;
        using Traits = detail::SigTraits<Sig>;
        s.missingLogged = false;
        s.mismatchLogged = nullptr;
        if (s.declared && *s.declared != typeid(Sig)) definedAgainstDeclaration(s, typeid(Sig));
        if (detail::isNull(fn)) {
            s.replace(nullptr, nullptr, nullptr);
        } else if constexpr (std::is_same_v<Callee, typename Traits::Plain>) {
            const Callee plain = fn;
            s.replace(&typeid(Sig), reinterpret_cast<void (*)()>(plain), nullptr);
        } else {
            s.replace(&typeid(Sig), reinterpret_cast<void (*)()>(&Traits::template invoke<Callee>),
                      std::make_unique<detail::Holder<Callee>>(std::forward<F>(fn)));
        }
    }

    // Calls `name` as Sig. A name that holds nothing is logged once and skipped; a name defined
    // with another signature is logged and skipped. The untyped form, for a name that arrives as
    // data; everything else calls through its typed name.
    template <class Sig, class... A>
    CallResult<Sig> call(std::string_view name, A&&... args) {
        return invoke<Sig>(slot(name), std::forward<A>(args)...);
    }

    template <class Sig, class... A>
    static CallResult<Sig> invoke(Slot& s, A&&... args) {
        using Traits = detail::SigTraits<Sig>;
        using R = typename Traits::Result;
        if (s.signature != &typeid(Sig) && !usable(s, typeid(Sig))) return CallResult<Sig>{};
        const detail::RunningCall running;
        if constexpr (std::is_void_v<R>) {
            if (s.target) {
                reinterpret_cast<typename Traits::Thunk>(s.entry)(s.target,
                                                                  std::forward<A>(args)...);
            } else {
                reinterpret_cast<typename Traits::Plain>(s.entry)(std::forward<A>(args)...);
            }
            return true;
        } else {
            if (s.target)
                return CallResult<Sig>(reinterpret_cast<typename Traits::Thunk>(s.entry)(
                    s.target, std::forward<A>(args)...));
            return CallResult<Sig>(
                reinterpret_cast<typename Traits::Plain>(s.entry)(std::forward<A>(args)...));
        }
    }

    bool defined(std::string_view name) const;
    void undefine(std::string_view name);
    // Empties every slot (a fresh start of the layer in tests). Slots themselves stay, so names
    // kept elsewhere stay valid, and a name already reported as missing is not reported again.
    void clear();

    // The slot for `name`, created empty if the name is new.
    Slot& slot(std::string_view name);

    // Records that `name` is declared with `sig` (a typed name's construction); a second
    // declaration with another signature is reported as a fault.
    Slot& declare(std::string_view name, const std::type_info& sig);
    // The signature `name` is declared with; null when no typed name declares it.
    const std::type_info* declaredAs(std::string_view name) const;
    // Whether a name that arrives as data (`from` says where from, for the log) is declared as
    // Sig. Checked when the data is loaded: an undeclared name, or one declared with another
    // signature, is logged and refused.
    template <class Sig>
    bool accepts(std::string_view name, std::string_view from) const {
        return acceptsAs(name, typeid(Sig), from);
    }

  private:
    // Whether a slot whose signature pointer is not Sig's still holds Sig (the same type's
    // name seen through another pointer); otherwise logs why the call is skipped.
    static bool usable(Slot& s, const std::type_info& wanted);
    static void definedAgainstDeclaration(const Slot& s, const std::type_info& sig);
    bool acceptsAs(std::string_view name, const std::type_info& sig, std::string_view from) const;

    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view v) const { return std::hash<std::string_view>{}(v); }
    };
    std::unordered_map<std::string, Slot*, Hash, std::equal_to<>> index_;
    std::deque<Slot> slots_;
};

// A function name as the host keeps it: the text, bound once to its slot so that calling it
// costs no lookup. An empty name calls nothing, silently.
class FuncName {
  public:
    FuncName() = default;
    FuncName(std::string_view name);  // NOLINT: names are written as plain texts at call sites
    FuncName(const char* name) : FuncName(std::string_view(name)) {}
    FuncName(const std::string& name) : FuncName(std::string_view(name)) {}

    const std::string& name() const;
    bool empty() const { return slot_ == nullptr; }
    bool defined() const { return slot_ && slot_->signature; }
    // Whether the name is defined now with the signature Sig.
    template <class Sig>
    bool holds() const {
        return slot_ && slot_->holds(typeid(Sig));
    }

    template <class Sig, class... A>
    CallResult<Sig> call(A&&... args) const {
        if (!slot_) return CallResult<Sig>{};
        return Registry::invoke<Sig>(*slot_, std::forward<A>(args)...);
    }

    friend bool operator==(const FuncName& a, const FuncName& b) { return a.slot_ == b.slot_; }

  private:
    Slot* slot_ = nullptr;
};

// A typed name: a function name with its signature, declared once as a constant in the header of
// the module that defines it (`inline const script::Fn<void(int)> Name{"Name"};` in namespace
// `byname`), used by that definition (`Registry::define(byname::Name, fn)`) and by every
// caller (`byname::Name(3)`), so a caller's arguments convert as in an ordinary call or fail to
// compile. It binds its slot once, so a call costs what a call through a FuncName costs.
template <class R, class... A>
class Fn<R(A...)> {
  public:
    using Signature = R(A...);

    explicit Fn(std::string_view name)
        : slot_(&Registry::instance().declare(name, typeid(Signature))) {}
    Fn(const Fn&) = delete;
    Fn& operator=(const Fn&) = delete;

    // Runs the current definition: whether it ran (void) or its value if it ran.
    CallResult<Signature> operator()(A... args) const {
        return Registry::invoke<Signature>(*slot_, std::forward<A>(args)...);
    }

    const std::string& name() const { return slot_->name; }
    bool defined() const { return slot_->signature != nullptr; }
    Slot& slot() const { return *slot_; }
    // The name as the host keeps it (a FuncName bound to the same slot).
    operator FuncName() const { return FuncName(slot_->name); }  // NOLINT: a typed name is a name

  private:
    Slot* slot_;
};

}  // namespace script
