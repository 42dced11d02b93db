// The system announcements the server pushes, kept in one list ordered by priority and then by
// id for an announcement display. Nothing in the client shows or expires them yet.
#pragma once

#include <string>
#include <vector>

#include "qorex/HostCalls.h"
#include "script/Registry.h"

namespace protocol {
class AnnouceInfo;
}

// Whether `first` sorts before `second`: lower priority first, then lower id.
bool Annouce_Comps(const protocol::AnnouceInfo& first, const protocol::AnnouceInfo& second);

// USER_ANNOUCE_LIST_NTF: the list replaced by the message's, then sorted.
void Annouce_ListNtf(const std::string& body);
// NEW_ANNOUCE_NTF: a known id is replaced in its place (not sorted again); a new one is appended
// and the list sorted.
void Annouce_NewNtf(const std::string& body);

// The stored announcements, in order.
const std::vector<protocol::AnnouceInfo>& Annouce_GetList();

// Reached by name.
namespace byname {
inline const script::Fn<qorex::calls::PacketHandler> Annouce_ListNtf{"Annouce_ListNtf"};
inline const script::Fn<qorex::calls::PacketHandler> Annouce_NewNtf{"Annouce_NewNtf"};
}  // namespace byname
