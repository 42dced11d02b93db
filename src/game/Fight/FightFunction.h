// Fight and march armies. So far the army data of a march record, built from the troops of a
// march notification.
#pragma once

#include <memory>

namespace google::protobuf {
template <typename Element>
class RepeatedPtrField;
}
namespace protocol {
class ProFightTroop;
}
namespace qorex {
class CFightUserData;
}

// A new march record with one troop-group bag per troop (WarriorResID, WarriorNum, and
// SkillResID, SkillLv when the troop has a skill) and MarchTotalCount, the sum of the counts.
std::unique_ptr<qorex::CFightUserData> FightFunction_CreateArmyData(
    const google::protobuf::RepeatedPtrField<protocol::ProFightTroop>& troops);
