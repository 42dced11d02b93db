// Fight and march armies: the army data of a march record built from a march notice's troops,
// and the march notices handed to the records and the armies on the world map.
#pragma once

#include <memory>

namespace google::protobuf {
template <typename Element>
class RepeatedPtrField;
}
namespace protocol {
class ProFightTroop;
class MarchNtfInfo;
}  // namespace protocol
namespace qorex {
class CFightUserData;
}

// A new march record with one troop-group bag per troop (WarriorResID, WarriorNum, and
// SkillResID, SkillLv when the troop has a skill) and MarchTotalCount, the sum of the counts.
std::unique_ptr<qorex::CFightUserData> FightFunction_CreateArmyData(
    const google::protobuf::RepeatedPtrField<protocol::ProFightTroop>& troops);

// Writes the march's record (AddMarchProgByNet); when that succeeded, the progress manager
// places or updates the march armies. Returns whether the record was written.
bool FightFunction_DealMarchNtfSC(const protocol::MarchNtfInfo* message);
// Hands a march's arrival to its army, only for an id above 0 and on the world map; the army
// enters, prepares to fight or is removed (Army_DealMarchTimeEndEvent).
void FightFunction_DealMarchCompleteNtf(int mapTroopId, bool needFight, bool canEnter);
