// Operations on protocol messages that the generated classes do not offer as one call: building a
// class by module and name, partial serialise and parse, a log-safe text form, presence by field
// name, a parse that keeps at most so many elements of one list, and the list edits (insert at a
// position, replace, remove, sort in place).
// Header only, so that everything linking the protocol library alone can use it.
#pragma once

#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/message.h>
#include <google/protobuf/repeated_field.h>
#include <google/protobuf/text_format.h>
#include <google/protobuf/wire_format_lite.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game::proto {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;
using google::protobuf::Message;
using google::protobuf::RepeatedField;
using google::protobuf::RepeatedPtrField;

// The schema file whose classes a module holds; empty for a name that is no schema module.
inline std::string_view ModuleFile(std::string_view module) {
    if (module == "CProto_pb") return "CProto.proto";
    if (module == "CProto1_pb") return "CProto1.proto";
    return {};
}

// The compiled file of a schema module, or nullptr when it is not linked into this binary.
inline const FileDescriptor* ModuleDescriptor(std::string_view module) {
    const std::string_view file = ModuleFile(module);
    if (file.empty()) return nullptr;
    return google::protobuf::DescriptorPool::generated_pool()->FindFileByName(std::string(file));
}

// The class `name` (exact case) of package protocol, or nullptr.
inline const Descriptor* FindClass(std::string_view name) {
    std::string full = "protocol.";
    full.append(name);
    return google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(full);
}

// The class `name` only when module `module` defines it.
inline const Descriptor* FindClass(std::string_view module, std::string_view name) {
    const Descriptor* type = FindClass(name);
    if (!type || type->file()->name() != ModuleFile(module)) return nullptr;
    return type;
}

// A new empty message of a class found above; nullptr for an unknown class.
inline std::unique_ptr<Message> NewMessage(const Descriptor* type) {
    if (!type) return nullptr;
    const Message* prototype =
        google::protobuf::MessageFactory::generated_factory()->GetPrototype(type);
    return prototype ? std::unique_ptr<Message>(prototype->New()) : nullptr;
}
inline std::unique_ptr<Message> NewMessage(std::string_view module, std::string_view name) {
    return NewMessage(FindClass(module, name));
}

// The body bytes of a message. Partial: a required field left unset does not stop it, and a
// message with no field set gives zero bytes.
inline std::string Serialize(const Message& message) {
    return message.SerializePartialAsString();
}

// Fills `message` from body bytes, replacing what it held. Partial: unset required fields are
// accepted. Bytes that are no valid encoding leave the message empty and give false.
inline bool Parse(Message& message, std::string_view bytes) {
    message.Clear();
    if (message.ParsePartialFromArray(bytes.data(), static_cast<int>(bytes.size()))) return true;
    message.Clear();
    return false;
}

// Parse, keeping of the list field numbered `listField` only its first `most` elements: the rest
// are passed over unread, so a list of a million elements costs what `most` cost. `dropped` (when
// given) gets the number passed over.
inline bool ParseBounded(Message& message, std::string_view bytes, int listField, int most,
                         int* dropped = nullptr) {
    using google::protobuf::internal::WireFormatLite;
    if (dropped) *dropped = 0;
    const int size = static_cast<int>(bytes.size());
    google::protobuf::io::CodedInputStream in(reinterpret_cast<const uint8_t*>(bytes.data()), size);
    std::string kept;
    int seen = 0, over = 0;
    for (;;) {
        const int start = in.CurrentPosition();
        const uint32_t tag = in.ReadTag();
        if (tag == 0) {
            if (start == size) break;
            message.Clear();
            return false;
        }
        if (!WireFormatLite::SkipField(&in, tag)) {
            message.Clear();
            return false;
        }
        if (WireFormatLite::GetTagFieldNumber(tag) == listField && seen++ >= most)
            ++over;
        else
            kept.append(bytes.substr(static_cast<size_t>(start),
                                     static_cast<size_t>(in.CurrentPosition() - start)));
    }
    if (dropped) *dropped = over;
    return Parse(message, kept);
}

// Parse for an answer handler: bytes that are no valid encoding give false, leave the message
// empty and log one line naming `handler` and the message's class.
bool ParseAnswer(Message& message, std::string_view bytes, std::string_view handler);
// The same with ParseBounded's limit on one list; the first cut list of each handler is logged.
bool ParseAnswerBounded(Message& message, std::string_view bytes, std::string_view handler,
                        int listField, int most);

namespace detail {

inline bool containsWord(std::string_view lowerName, std::string_view word) {
    return lowerName.find(word) != std::string_view::npos;
}

// Tokens, passwords, receipts and signatures never reach a log line; nor do the session keys,
// the login key or the card number.
inline bool isSecret(const FieldDescriptor& field) {
    std::string lower(field.name());
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "key" || lower == "cardid") return true;
    for (std::string_view word : {"token", "password", "pwd", "receipt", "signature", "secret"}) {
        if (containsWord(lower, word)) return true;
    }
    return field.containing_type()->name() == "SessionTokenInfo";
}

inline void redact(Message& message) {
    const google::protobuf::Reflection* reflection = message.GetReflection();
    const Descriptor* type = message.GetDescriptor();
    for (int i = 0; i < type->field_count(); ++i) {
        const FieldDescriptor* field = type->field(i);
        if (field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
            if (field->is_repeated()) {
                for (int k = 0; k < reflection->FieldSize(message, field); ++k)
                    redact(*reflection->MutableRepeatedMessage(&message, field, k));
            } else if (reflection->HasField(message, field)) {
                redact(*reflection->MutableMessage(&message, field));
            }
            continue;
        }
        if (!isSecret(*field)) continue;
        const bool present = field->is_repeated() ? reflection->FieldSize(message, field) > 0
                                                  : reflection->HasField(message, field);
        if (!present) continue;
        reflection->ClearField(&message, field);
        if (field->cpp_type() == FieldDescriptor::CPPTYPE_STRING && !field->is_repeated())
            reflection->SetString(&message, field, "<hidden>");
    }
}

}  // namespace detail

// One line of text showing the whole message, for log lines; secret fields read "<hidden>".
// Fields the schema does not know are left out: nothing says whether they are secret.
inline std::string TextForm(const Message& message) {
    std::unique_ptr<Message> copy(message.New());
    copy->CopyFrom(message);
    copy->DiscardUnknownFields();
    detail::redact(*copy);
    return copy->ShortDebugString();
}

// Whether `message` carries the field named `field` (exact case): a set single field, or a list
// with at least one element. A name the class does not declare is not carried.
inline bool HasField(const Message& message, std::string_view field) {
    const FieldDescriptor* descriptor =
        message.GetDescriptor()->FindFieldByName(std::string(field));
    if (!descriptor) return false;
    const google::protobuf::Reflection* reflection = message.GetReflection();
    return descriptor->is_repeated() ? reflection->FieldSize(message, descriptor) > 0
                                     : reflection->HasField(message, descriptor);
}

// The element at `pos`, or the empty element when `pos` lies outside the list.
template <class T>
const T& ElementAt(const RepeatedPtrField<T>& list, int pos) {
    return pos >= 0 && pos < list.size() ? list.Get(pos) : T::default_instance();
}
template <class T>
T ElementAt(const RepeatedField<T>& list, int pos) {
    return pos >= 0 && pos < list.size() ? list.Get(pos) : T{};
}

// Inserts a copy of `value` before position `pos`; a position past the end (or below 0) appends.
// Returns the new element.
template <class T>
T* InsertAt(RepeatedPtrField<T>& list, int pos, const T& value) {
    T* added = list.Add();
    added->CopyFrom(value);
    if (pos >= 0 && pos < list.size() - 1)
        std::rotate(list.pointer_begin() + pos, list.pointer_end() - 1, list.pointer_end());
    return added;
}
template <class T>
void InsertAt(RepeatedField<T>& list, int pos, T value) {
    list.Add(value);
    if (pos >= 0 && pos < list.size() - 1)
        std::rotate(list.begin() + pos, list.end() - 1, list.end());
}

// Replaces the element at `pos` by a copy of `value`; false (and no change) outside the list.
template <class T>
bool ReplaceAt(RepeatedPtrField<T>& list, int pos, const T& value) {
    if (pos < 0 || pos >= list.size()) return false;
    list.Mutable(pos)->CopyFrom(value);
    return true;
}
template <class T>
bool ReplaceAt(RepeatedField<T>& list, int pos, T value) {
    if (pos < 0 || pos >= list.size()) return false;
    list.Set(pos, value);
    return true;
}

// Removes the element at `pos`; later elements move up by one. False (and no change) outside.
template <class List>
bool RemoveAt(List& list, int pos) {
    if (pos < 0 || pos >= list.size()) return false;
    list.erase(list.begin() + pos);
    return true;
}

namespace detail {

// Bottom-up merge sort that only ever reads inside the list, whatever `less` answers: feature
// comparisons such as `a <= b` must not make it run off the end as std::sort may.
template <class It, class Less>
void boundedStableSort(It first, It last, Less& less) {
    using Value = typename std::iterator_traits<It>::value_type;
    const std::ptrdiff_t n = last - first;
    if (n < 2) return;
    std::vector<Value> from(first, last);
    std::vector<Value> to(from.size());
    for (std::ptrdiff_t width = 1; width < n; width *= 2) {
        for (std::ptrdiff_t lo = 0; lo < n; lo += 2 * width) {
            const std::ptrdiff_t mid = std::min(lo + width, n);
            const std::ptrdiff_t hi = std::min(lo + 2 * width, n);
            std::ptrdiff_t i = lo, j = mid, k = lo;
            while (i < mid && j < hi) to[k++] = less(from[j], from[i]) ? from[j++] : from[i++];
            while (i < mid) to[k++] = from[i++];
            while (j < hi) to[k++] = from[j++];
        }
        from.swap(to);
    }
    std::copy(from.begin(), from.end(), first);
}

}  // namespace detail

// Sorts in place by `less(a, b)` (true when a goes before b). Stable: equal elements keep their
// order. A comparison that is no strict order gives some order of the same elements.
template <class T, class Less>
void Sort(RepeatedPtrField<T>& list, Less less) {
    auto byElement = [&less](const T* a, const T* b) { return less(*a, *b); };
    detail::boundedStableSort(list.pointer_begin(), list.pointer_end(), byElement);
}
template <class T, class Less>
void Sort(RepeatedField<T>& list, Less less) {
    detail::boundedStableSort(list.begin(), list.end(), less);
}

}  // namespace game::proto
