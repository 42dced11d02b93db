// The registry of functions called by name. The host, the stand-ins and the timers keep names,
// never pointers: a name is resolved when it is called, so a module defined again after a reload
// is reached under the same name.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace script {

namespace detail {
struct Callable {
    explicit Callable(const std::type_info& s) : signature(&s) {}
    virtual ~Callable() = default;
    const std::type_info* signature;
};
template <class Sig>
struct TypedCallable final : Callable {
    explicit TypedCallable(std::function<Sig> f) : Callable(typeid(Sig)), fn(std::move(f)) {}
    std::function<Sig> fn;
};

template <class Sig>
struct SigTraits;
template <class R, class... A>
struct SigTraits<R(A...)> {
    using Result = R;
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
}  // namespace detail

template <class Sig>
using CallResult = typename detail::CallResultOf<typename detail::SigTraits<Sig>::Result>::type;

// One name and what it currently holds. A slot lives as long as the registry, so a FuncName
// may keep its address; a new definition replaces the callable inside it.
struct Slot {
    std::string name;
    std::shared_ptr<detail::Callable> callable;
    // Calls of this slot now running. A function that redefines or undefines its own name while
    // it runs finishes on the old callable: what is replaced during a call is kept in `retired`
    // until the outermost call of the slot returns. Frames, answers and timers run on one
    // thread, so a plain count serves.
    int running = 0;
    std::vector<std::shared_ptr<detail::Callable>> retired;
    bool missingLogged = false;
    const std::type_info* mismatchLogged = nullptr;

    // Replaces what the slot holds; during a call of it the old callable lives on in `retired`.
    void replace(std::shared_ptr<detail::Callable> next) {
        if (running > 0 && callable) retired.push_back(std::move(callable));
        callable = std::move(next);
    }
};

namespace detail {
// Counts a call of a slot for as long as it runs; the last call out frees what was replaced.
class RunningCall {
  public:
    explicit RunningCall(Slot& s) : slot_(s) { ++slot_.running; }
    ~RunningCall() {
        if (--slot_.running == 0 && !slot_.retired.empty()) slot_.retired.clear();
    }
    RunningCall(const RunningCall&) = delete;
    RunningCall& operator=(const RunningCall&) = delete;

  private:
    Slot& slot_;
};
}  // namespace detail

class Registry {
  public:
    static Registry& instance();

    // Defines or redefines `name` with the signature Sig.
    template <class Sig, class F>
    void define(std::string_view name, F&& fn) {
        Slot& s = slot(name);
        s.replace(
            std::make_shared<detail::TypedCallable<Sig>>(std::function<Sig>(std::forward<F>(fn))));
        s.missingLogged = false;
        s.mismatchLogged = nullptr;
    }

    // Calls `name` as Sig. A name that holds nothing is logged once and skipped; a name defined
    // with another signature is logged and skipped.
    template <class Sig, class... A>
    CallResult<Sig> call(std::string_view name, A&&... args) {
        return call<Sig>(slot(name), std::forward<A>(args)...);
    }

    template <class Sig, class... A>
    CallResult<Sig> call(Slot& s, A&&... args) {
        using R = typename detail::SigTraits<Sig>::Result;
        if (!s.callable || *s.callable->signature != typeid(Sig)) {
            reportUnusable(s, typeid(Sig));
            return CallResult<Sig>{};
        }
        const detail::RunningCall running(s);
        auto& fn = static_cast<detail::TypedCallable<Sig>*>(s.callable.get())->fn;
        if constexpr (std::is_void_v<R>) {
            fn(std::forward<A>(args)...);
            return true;
        } else {
            return CallResult<Sig>(fn(std::forward<A>(args)...));
        }
    }

    bool defined(std::string_view name) const;
    void undefine(std::string_view name);
    // Empties every slot (a fresh start of the layer in tests). Slots themselves stay, so names
    // kept elsewhere stay valid, and a name already reported as missing is not reported again.
    void clear();

    // The slot for `name`, created empty if the name is new.
    Slot& slot(std::string_view name);

  private:
    void reportUnusable(Slot& s, const std::type_info& wanted);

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
    bool defined() const { return slot_ && slot_->callable; }

    template <class Sig, class... A>
    CallResult<Sig> call(A&&... args) const {
        if (!slot_) return CallResult<Sig>{};
        return Registry::instance().call<Sig>(*slot_, std::forward<A>(args)...);
    }

    friend bool operator==(const FuncName& a, const FuncName& b) { return a.slot_ == b.slot_; }

  private:
    Slot* slot_ = nullptr;
};

}  // namespace script
