// Fills a protocol message from a seed document: every member whose name is a field of the
// message sets that field (numbers, texts, booleans, records and lists of either), so a seed
// file can carry a message's fields under their own names. Members that name no field, or whose
// kind does not fit, are skipped.
#pragma once

#include <google/protobuf/message.h>
#include <nlohmann/json.hpp>

namespace devserver {

void fillFromJson(google::protobuf::Message& message, const nlohmann::json& doc);

// The member `key` of a seed document or request, or an empty object when it has none (also when
// `doc` is no object), so a missing part reads as empty.
const nlohmann::json& memberOf(const nlohmann::json& doc, const char* key);

}  // namespace devserver
