// What the alliances' area of the development server tells the other areas: who belongs where
// and what a member's rank allows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace devserver {

class World;

// The alliance the user belongs to; 0 for none.
int allianceOfUser(World& world, int64_t userId);
// True when the user is a member whose rank carries the permission (0: any member).
bool alliancePermits(World& world, int64_t userId, int permission);
// The alliance's abbreviation; "" for none.
std::string allianceAbbrOf(World& world, int allianceId);
// The members of an alliance; empty for none.
std::vector<int64_t> allianceMemberIds(World& world, int allianceId);

}  // namespace devserver
