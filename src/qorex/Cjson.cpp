// The native JSON value.
#include "qorex/Cjson.h"

#include <charconv>
#include <cmath>

namespace qorex {

// Accepts a JSON value of whatever kind, so the text "null" gives a Cjson holding null, while
// nullptr means the text did not parse. Callers that need an object check IsObject.
std::unique_ptr<Cjson> Cjson::Create(std::string_view text) {
    Json parsed = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) return nullptr;
    return std::make_unique<Cjson>(std::move(parsed));
}

// The pointer leads into this value's own storage, so it must not be kept across a change: adding
// a member can move the others.
const Cjson::Json* Cjson::member(std::string_view key) const {
    if (!value_.is_object()) return nullptr;
    auto it = value_.find(key);
    return it == value_.end() ? nullptr : &*it;
}

// The object check matters in all the setters: operator[] with a key would turn a null into an
// object and throw on other kinds.
void Cjson::SetValueStr(std::string_view key, std::string_view text) {
    if (value_.is_object()) value_[std::string(key)] = std::string(text);
}

void Cjson::SetValueStr(std::string_view key, int64_t number) {
    if (value_.is_object()) value_[std::string(key)] = std::to_string(number);
}

void Cjson::SetValueInt(std::string_view key, int64_t number) {
    if (value_.is_object()) value_[std::string(key)] = number;
}

void Cjson::SetValueBool(std::string_view key, bool value) {
    if (value_.is_object()) value_[std::string(key)] = value;
}

// Copies the whole tree, so later changes to `value` do not show up here.
void Cjson::SetValue(std::string_view key, const Cjson& value) {
    if (value_.is_object()) value_[std::string(key)] = value.value_;
}

std::string Cjson::GetValueStr(std::string_view key) const {
    const Json* m = member(key);
    if (!m) return {};
    if (m->is_string()) return m->get<std::string>();
    // Unsigned numbers are read as such, because 18446744073709551615 taken as int64_t would print
    // as -1.
    if (m->is_number_integer()) {
        return m->is_number_unsigned() ? std::to_string(m->get<uint64_t>())
                                       : std::to_string(m->get<int64_t>());
    }
    if (m->is_number_float()) return m->dump();
    if (m->is_boolean()) return m->get<bool>() ? "true" : "false";
    return {};
}

int64_t Cjson::GetValueInt(std::string_view key) const {
    const Json* m = member(key);
    if (!m) return 0;
    if (m->is_number_unsigned()) {
        const auto u = m->get<uint64_t>();
        return u > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(u);
    }
    if (m->is_number_integer()) return m->get<int64_t>();
    if (m->is_number_float()) {
        const double d = m->get<double>();
        // Casting a double outside the int64_t range is undefined, so it reads as 0: 1e19 gives 0,
        // while the integer 10000000000000000000 is capped at INT64_MAX above.
        if (!std::isfinite(d) || d >= 9.2e18 || d <= -9.2e18) return 0;
        return static_cast<int64_t>(d);
    }
    if (m->is_boolean()) return m->get<bool>() ? 1 : 0;
    if (m->is_string()) {
        const auto& s = m->get_ref<const std::string&>();
        int64_t v = 0;
        // The whole text must be used up: "42" gives 42 and "-7" gives -7, but "42 ", "+42",
        // "4.2", "" and a number too big for int64_t give 0.
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        return ec == std::errc() && p == s.data() + s.size() ? v : 0;
    }
    return 0;
}

bool Cjson::HasMember(std::string_view key) const {
    return member(key) != nullptr;
}

// Returns a copy; to change the array in place, edit the copy and put it back with SetValue.
Cjson Cjson::GetArray(std::string_view key) const {
    const Json* m = member(key);
    return Cjson(m && m->is_array() ? *m : Json::array());
}

Cjson Cjson::GetJsonObj(std::string_view key) const {
    const Json* m = member(key);
    return Cjson(m && m->is_object() ? *m : Json::object());
}

Cjson Cjson::Get(int index) const {
    if (!value_.is_array() || index < 0 || index >= GetArraySize()) return Cjson(Json());
    return Cjson(value_[static_cast<size_t>(index)]);
}

// A null becomes an array on the first append. A default-made Cjson holds an empty object, so
// appending to it does nothing; start from Json::array() instead.
void Cjson::Append(const Cjson& value) {
    if (value_.is_null()) value_ = Json::array();
    if (value_.is_array()) value_.push_back(value.value_);
}

std::string Cjson::toString() const {
    // Invalid UTF-8 in a member is replaced rather than thrown on: the text goes out whole.
    return value_.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace qorex
