// The typed property bag.
#include "qorex/QXProperty.h"

#include <cmath>
#include <limits>

namespace qorex {

void QXProperty::set(std::string_view key, Value value) {
    if (auto it = values_.find(key); it != values_.end()) {
        // The same value again changes nothing, so no observer is told.
        if (it->second == value) return;
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    if (observer_) observer_(key);
}

const QXProperty::Value* QXProperty::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

namespace {

// The whole part of `d` within [lo, hi]; NaN gives 0. The bounds are compared as doubles made
// from powers of two, so no cast ever sees a value outside the target's range.
template <class T>
T saturated(double d) {
    if (std::isnan(d)) return 0;
    constexpr double hi = -static_cast<double>(std::numeric_limits<T>::min());  // 2^(bits-1)
    if (d >= hi) return std::numeric_limits<T>::max();
    if (d <= -hi) return std::numeric_limits<T>::min();
    return static_cast<T>(d);
}

int64_t asInt64(const QXProperty::Value* v) {
    if (!v) return 0;
    if (auto* i = std::get_if<int64_t>(v)) return *i;
    if (auto* d = std::get_if<double>(v)) return saturated<int64_t>(*d);
    if (auto* b = std::get_if<bool>(v)) return *b ? 1 : 0;
    return 0;
}

}  // namespace

int QXProperty::GetInt(std::string_view key) const {
    const Value* v = find(key);
    if (v) {
        if (auto* d = std::get_if<double>(v)) return saturated<int>(*d);
    }
    return static_cast<int>(asInt64(v));
}

int64_t QXProperty::GetInt64(std::string_view key) const {
    return asInt64(find(key));
}

double QXProperty::GetFloat(std::string_view key) const {
    const Value* v = find(key);
    if (!v) return 0.0;
    if (auto* d = std::get_if<double>(v)) return *d;
    if (auto* i = std::get_if<int64_t>(v)) return static_cast<double>(*i);
    if (auto* b = std::get_if<bool>(v)) return *b ? 1.0 : 0.0;
    return 0.0;
}

bool QXProperty::GetBoolean(std::string_view key) const {
    const Value* v = find(key);
    if (!v) return false;
    if (auto* b = std::get_if<bool>(v)) return *b;
    if (auto* i = std::get_if<int64_t>(v)) return *i != 0;
    if (auto* d = std::get_if<double>(v)) return *d != 0.0;
    return false;
}

const std::string& QXProperty::GetChar(std::string_view key) const {
    static const std::string empty;
    const Value* v = find(key);
    if (!v) return empty;
    if (auto* s = std::get_if<std::string>(v)) return *s;
    return empty;
}

void QXProperty::Remove(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) {
        values_.erase(it);
        if (observer_) observer_(key);
    }
}

void QXProperty::Clear() {
    values_.clear();
}

}  // namespace qorex
