// Seed documents into protocol messages, by field name.
#include "devserver/JsonMessage.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/reflection.h>

namespace devserver {

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// Sets a singular field or appends to a repeated one. False means the value's kind does not fit
// and the message is unchanged; fillFromJson ignores the result, which is how misfits are skipped.
bool setOne(Message& m, const Reflection* r, const FieldDescriptor* f, const nlohmann::json& v) {
    const bool rep = f->is_repeated();
    switch (f->cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            // A boolean is taken here too, as 1 or 0; the other number fields want a number.
            if (!v.is_number() && !v.is_boolean()) return false;
            rep ? r->AddInt32(&m, f, v.get<int32_t>()) : r->SetInt32(&m, f, v.get<int32_t>());
            return true;
        case FieldDescriptor::CPPTYPE_INT64:
            if (!v.is_number()) return false;
            rep ? r->AddInt64(&m, f, v.get<int64_t>()) : r->SetInt64(&m, f, v.get<int64_t>());
            return true;
        case FieldDescriptor::CPPTYPE_UINT32:
            if (!v.is_number()) return false;
            rep ? r->AddUInt32(&m, f, v.get<uint32_t>()) : r->SetUInt32(&m, f, v.get<uint32_t>());
            return true;
        case FieldDescriptor::CPPTYPE_UINT64:
            if (!v.is_number()) return false;
            rep ? r->AddUInt64(&m, f, v.get<uint64_t>()) : r->SetUInt64(&m, f, v.get<uint64_t>());
            return true;
        case FieldDescriptor::CPPTYPE_FLOAT:
            if (!v.is_number()) return false;
            rep ? r->AddFloat(&m, f, v.get<float>()) : r->SetFloat(&m, f, v.get<float>());
            return true;
        case FieldDescriptor::CPPTYPE_DOUBLE:
            if (!v.is_number()) return false;
            rep ? r->AddDouble(&m, f, v.get<double>()) : r->SetDouble(&m, f, v.get<double>());
            return true;
        case FieldDescriptor::CPPTYPE_BOOL:
            if (!v.is_boolean() && !v.is_number()) return false;
            {
                // A number counts as true when its whole part is not 0, so 2 is true and 0.5 is
                // false.
                const bool b = v.is_boolean() ? v.get<bool>() : v.get<int64_t>() != 0;
                rep ? r->AddBool(&m, f, b) : r->SetBool(&m, f, b);
            }
            return true;
        // Covers fields of type bytes as well as string.
        case FieldDescriptor::CPPTYPE_STRING:
            if (!v.is_string()) return false;
            rep ? r->AddString(&m, f, v.get<std::string>())
                : r->SetString(&m, f, v.get<std::string>());
            return true;
        case FieldDescriptor::CPPTYPE_MESSAGE:
            if (!v.is_object()) return false;
            // Recurses into the record. In a list each object adds an element, even an empty one;
            // a single record is filled over what it already holds, and becomes present even from
            // an empty object.
            fillFromJson(rep ? *r->AddMessage(&m, f) : *r->MutableMessage(&m, f), v);
            return true;
        // Enum fields end here, so a seed cannot set them.
        default:
            return false;
    }
}

}  // namespace

const nlohmann::json& memberOf(const nlohmann::json& doc, const char* key) {
    // Shared by all calls, so that a reference can be returned when the key is missing. Otherwise
    // the result points into `doc`, which must outlive it. A member that is present comes back as
    // it is, even null.
    static const nlohmann::json empty = nlohmann::json::object();
    const auto it = doc.find(key);
    return it == doc.end() ? empty : *it;
}

void fillFromJson(Message& message, const nlohmann::json& doc) {
    if (!doc.is_object()) return;
    const auto* type = message.GetDescriptor();
    const Reflection* r = message.GetReflection();
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        // The match is exact, by the field's name in the .proto file, capitals included.
        const FieldDescriptor* f = type->FindFieldByName(it.key());
        if (!f) continue;
        if (f->is_repeated()) {
            // A lone value does not stand for a list of one. Elements are judged singly: for a
            // number field [1, "a", 2] appends 1 and 2. Filling the same message twice appends
            // twice.
            if (!it->is_array()) continue;
            for (const auto& v : *it) setOne(message, r, f, v);
        } else {
            setOne(message, r, f, *it);
        }
    }
}

}  // namespace devserver
