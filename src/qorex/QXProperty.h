// A typed property bag: the fields of every native record (buildings, items, progress records,
// timers, account parameters) live in one of these, read and written by key name.
#pragma once

#include "qorex/TextHash.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace qorex {

class QXProperty {
  public:
    using Value = std::variant<int64_t, double, bool, std::string>;

    static std::unique_ptr<QXProperty> create() { return std::make_unique<QXProperty>(); }

    // Setters replace whatever the key held, whatever its kind.
    void SetInt(std::string_view key, int value) { set(key, Value(int64_t{value})); }
    void SetInt64(std::string_view key, int64_t value) { set(key, Value(value)); }
    void SetFloat(std::string_view key, double value) { set(key, Value(value)); }
    void SetBoolean(std::string_view key, bool value) { set(key, Value(value)); }
    void SetChar(std::string_view key, std::string_view value) {
        set(key, Value(std::string(value)));
    }

    // Getters give the neutral value (0, 0.0, false, "") for a missing key. Numbers read across
    // their kinds (an integer read as a float, a boolean as 0 or 1); a text never reads as a
    // number and a number never reads as a text.
    // A float reads as its whole part, saturated to the kind's range; NaN reads as 0.
    int GetInt(std::string_view key) const;
    int64_t GetInt64(std::string_view key) const;
    double GetFloat(std::string_view key) const;
    bool GetBoolean(std::string_view key) const;
    const std::string& GetChar(std::string_view key) const;

    bool Has(std::string_view key) const { return find(key) != nullptr; }
    void Remove(std::string_view key);
    void Clear();
    size_t Size() const { return entries_.size(); }

    // One observer per bag, told the key after every change; the timer manager uses it to move
    // a timer whose record is changed in place.
    void SetObserver(std::function<void(std::string_view key)> observer) {
        observer_ = std::move(observer);
    }

  private:
    void set(std::string_view key, Value value);
    const Value* find(std::string_view key) const;
    // The entry's position, or -1.
    std::ptrdiff_t position(std::string_view key) const;

    // Most bags hold a dozen keys or fewer and are read many times per notice: a walk comparing
    // lengths first beats hashing the key. Past kIndexedFrom keys an index by key is kept.
    static constexpr size_t kIndexedFrom = 16;
    std::vector<std::pair<std::string, Value>> entries_;
    std::unordered_map<std::string, size_t, TextHash, std::equal_to<>> index_;
    std::function<void(std::string_view)> observer_;
};

}  // namespace qorex
