// Fight and march armies: the army data of a march record built from a march notice's troops,
// and the march notices handed to the records and the armies on the world map.
#pragma once

#include "game/names/FightFunction_Names.h"

// A new march record with one troop-group bag per troop (WarriorResID, WarriorNum, and
// SkillResID, SkillLv when the troop has a skill) and MarchTotalCount, the sum of the counts.
std::unique_ptr<qorex::CFightUserData> FightFunction_CreateArmyData(
    const google::protobuf::RepeatedPtrField<protocol::ProFightTroop>& troops);

// Writes the march's record (AddMarchProgByNet); when that succeeded, the progress manager
// places or updates the march armies. Returns whether the record was written.
bool FightFunction_DealMarchNtfSC(const protocol::MarchNtfInfo* message);
// Creates, turns, re-times or gives a return march to the army of one march record; an army is
// made at the earliest 500 ms before its march starts. False for a record out of order or over.
bool FightFunction_AddMarchArmyInWildMap(qorex::CProgData* record);
// On entering the world map: the armies are brought in line with the march records, since the
// notices of marches that ended meanwhile were not played on a map that was not shown. An army
// no live record places is removed; one whose record now ends at another time is made afresh.
void FightFunction_SyncArmiesWithMarches();
// The fight-result value of a march flag: 0, or enFightResult_March_SpecialBegin + the flag.
int FightFunction_MarchFightResult(int marchFlag);
// Squads and figures of a troop group by its count and service; of a hero by his level.
void FightFunction_ComputeTeamDisplayNum(qorex::CTeam* team, int64_t count, int service);
void FightFunction_ComputeHeroDisplayNum(qorex::CTeam* team, int level, int base, int maximum);
// Hands a march's arrival to its army, only for an id above 0 and on the world map; the army
// enters, prepares to fight or is removed (Army_DealMarchTimeEndEvent). An own march that comes
// to its fight with no army of it on the map ends the tutorial's waits on its fight.
void FightFunction_DealMarchCompleteNtf(int mapTroopId, bool needFight, bool canEnter, bool own);
// The tutorial's waits on an own army's fight (its setting out, its target's end) end: the fight
// is over with no army here to show it, as when the client's clock, ahead of the server's, saw
// the march's end pass before its notice came.
void FightFunction_EndOwnFightWaits();

// FIGHT_REPORT_NTF: the report's fight data goes to the army that walks to the fight, which then
// stands off at most 300 map units from it, or to both sides made from the report while the fight
// still runs; the tile is marked until the fight's end. No army takes it (or off the world map):
// the data is freed and the tile left unmarked.
void FightFunction_OnFightReportNtf(const std::string& body);
// True when an army took the fight (`fight` is then empty).
bool FightFunction_CreateFightByNetData(int armyId, std::unique_ptr<qorex::CFightData>& fight);
// Both sides made from the report and placed for the part of the fight still to run; false (the
// data left to the caller or to a removed army) when the fight is over or cannot be shown.
bool FightFunction_CreateADByNetData(int armyId, std::unique_ptr<qorex::CFightData>& fight);
// A stand-in monster on an empty fight tile of a monster fight, until the fight's end.
void FightFunction_CheckMonsterAtAttackPos(const qorex::CFightData* fight);
void FightFunction_CheckArmyFightPos(qorex::CArmy* army, const qorex::CFightData* fight);
void FightFunction_DefineFightReport();
