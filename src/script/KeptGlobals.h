// Globals that a module sets at load only when they hold no value yet. They live here, outside
// every module's state, so a reload leaves them as they were; their owner clears them itself.
#pragma once

#include <any>
#include <string>
#include <string_view>
#include <unordered_map>

namespace script {

class KeptGlobals {
  public:
    static KeptGlobals& instance();

    // The value under `name`, first set to `initial` if the name holds nothing (or a value of
    // another type, which is a programming fault and is logged).
    template <class T>
    T& keep(std::string_view name, T initial = T{}) {
        auto it = values_.find(std::string(name));
        if (it != values_.end()) {
            if (auto* v = std::any_cast<T>(&it->second)) return *v;
            reportTypeChange(name);
            it->second = std::move(initial);
            return *std::any_cast<T>(&it->second);
        }
        auto& slot = values_[std::string(name)];
        slot = std::move(initial);
        return *std::any_cast<T>(&slot);
    }

    template <class T>
    T* find(std::string_view name) {
        auto it = values_.find(std::string(name));
        return it == values_.end() ? nullptr : std::any_cast<T>(&it->second);
    }

    bool has(std::string_view name) const { return values_.count(std::string(name)) > 0; }
    void erase(std::string_view name) { values_.erase(std::string(name)); }
    // A fresh process (tests); never called by the layer.
    void clear() { values_.clear(); }

  private:
    void reportTypeChange(std::string_view name);
    std::unordered_map<std::string, std::any> values_;
};

}  // namespace script
