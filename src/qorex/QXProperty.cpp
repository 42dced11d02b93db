// The typed property bag.
#include "qorex/QXProperty.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace qorex {

namespace {

uint64_t load8(const char* p) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

uint32_t load4(const char* p) {
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Whether two texts of the same length `n` are equal. Keys are short: two overlapping word
// loads from each end compare them without a call to memcmp (the bags are read and written on
// every notice).
bool sameText(const char* a, const char* b, size_t n) {
    if (n >= 8) {
        if (n > 16) return std::char_traits<char>::compare(a, b, n) == 0;
        return load8(a) == load8(b) && load8(a + n - 8) == load8(b + n - 8);
    }
    if (n >= 4) return load4(a) == load4(b) && load4(a + n - 4) == load4(b + n - 4);
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

}  // namespace

std::ptrdiff_t QXProperty::position(std::string_view key) const {
    if (entries_.size() >= kIndexedFrom) {
        auto it = index_.find(key);
        return it == index_.end() ? -1 : static_cast<std::ptrdiff_t>(it->second);
    }
    // Keys of a record often share their start ("ProgStart", "ProgEnd"): the last byte tells
    // most of them apart before the whole key is compared.
    const size_t n = key.size();
    const auto* const first = entries_.data();
    const auto* const end = first + entries_.size();
    for (const auto* e = first; e != end; ++e) {
        const std::string& k = e->first;
        if (k.size() == n && (n == 0 || k[n - 1] == key[n - 1]) &&
            sameText(k.data(), key.data(), n))
            return e - first;
    }
    return -1;
}

void QXProperty::set(std::string_view key, Value value) {
    if (const std::ptrdiff_t at = position(key); at >= 0) {
        Value& held = entries_[static_cast<size_t>(at)].second;
        // A number written over a number of its kind (the usual write) is compared and stored
        // without the variant's general visit.
        if (const int64_t* to = std::get_if<int64_t>(&value)) {
            if (int64_t* is = std::get_if<int64_t>(&held)) {
                if (*is == *to) return;
                *is = *to;
                if (observer_) observer_(key);
                return;
            }
        }
        // The same value again changes nothing, so no observer is told.
        if (held == value) return;
        held = std::move(value);
    } else {
        entries_.emplace_back(std::string(key), std::move(value));
        if (entries_.size() == kIndexedFrom) {
            for (size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
        } else if (entries_.size() > kIndexedFrom) {
            index_.emplace(std::string(key), entries_.size() - 1);
        }
    }
    if (observer_) observer_(key);
}

const QXProperty::Value* QXProperty::find(std::string_view key) const {
    const std::ptrdiff_t at = position(key);
    return at < 0 ? nullptr : &entries_[static_cast<size_t>(at)].second;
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
    const std::ptrdiff_t at = position(key);
    if (at < 0) return;
    // The key may live in the entry about to go: the observer is told a copy.
    const std::string removed(key);
    const size_t i = static_cast<size_t>(at);
    const bool indexed = entries_.size() >= kIndexedFrom;
    if (indexed) index_.erase(entries_[i].first);
    if (i + 1 != entries_.size()) {
        entries_[i] = std::move(entries_.back());
        if (indexed) index_[entries_[i].first] = i;
    }
    entries_.pop_back();
    if (entries_.size() < kIndexedFrom) index_.clear();
    if (observer_) observer_(removed);
}

void QXProperty::Clear() {
    entries_.clear();
    index_.clear();
}

}  // namespace qorex
