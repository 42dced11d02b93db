// The native JSON value over nlohmann-json, keeping members in the order they were set, which
// is the order the device and the portal read them in.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace qorex {

class Cjson {
  public:
    using Json = nlohmann::ordered_json;

    // An empty object.
    static std::unique_ptr<Cjson> Create() { return std::make_unique<Cjson>(Json::object()); }
    // A value parsed from `text`; nothing when the text is not JSON.
    static std::unique_ptr<Cjson> Create(std::string_view text);

    Cjson() : value_(Json::object()) {}
    explicit Cjson(Json value) : value_(std::move(value)) {}

    // Members of an object; on a value that is not an object they do nothing. A text member
    // given a number holds its decimal text.
    void SetValueStr(std::string_view key, std::string_view text);
    void SetValueStr(std::string_view key, int64_t number);
    void SetValueInt(std::string_view key, int64_t number);
    void SetValueBool(std::string_view key, bool value);
    void SetValue(std::string_view key, const Cjson& value);

    // The member as text: a text as it is, a number in decimal, a boolean as "true"/"false";
    // "" when missing or of another kind.
    std::string GetValueStr(std::string_view key) const;
    // The member as a whole number: a number (cut toward zero), a text holding only a decimal
    // whole number, a boolean as 0 or 1; 0 otherwise.
    int64_t GetValueInt(std::string_view key) const;
    bool HasMember(std::string_view key) const;
    // The member as an array or an object; an empty one when missing or of another kind.
    Cjson GetArray(std::string_view key) const;
    Cjson GetJsonObj(std::string_view key) const;

    // Arrays: the count, the element at `index` (null when out of range), appending.
    int GetArraySize() const { return value_.is_array() ? static_cast<int>(value_.size()) : 0; }
    Cjson Get(int index) const;
    void Append(const Cjson& value);

    bool IsObject() const { return value_.is_object(); }
    bool IsArray() const { return value_.is_array(); }
    // This value as compact JSON text.
    std::string toString() const;

    const Json& json() const { return value_; }

  private:
    const Json* member(std::string_view key) const;
    Json value_;
};

}  // namespace qorex
