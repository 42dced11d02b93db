// Progress records: the game's side of the native progress manager. One adder per kind of timer
// (build, training, research, wall defenders, healing, timed quests) and the march adder fed by
// the march notification, all keeping one record per (kind, id); the rule that decides whether a
// march may be shown yet; the marches whose display is deferred and their regular re-check; and
// the alliance-help counters written into a held record.
#pragma once

#include <cstdint>
#include <optional>

namespace protocol {
class MarchNtfInfo;
}
namespace qorex {
class CProgData;
}

// A march is shown from this long before its start on.
inline constexpr int64_t kMarchShowLeadMs = 500;

// Times are milliseconds of server time. An existing record of the same kind and id is written
// over key by key (its entry lists stay); a new one is handed to the manager.
void AddBuildingProg(int buildingId, int64_t start, int64_t end, bool joinedAs);
// The record, for the caller to append its soldiers (AddTroops); nullptr without a manager.
qorex::CProgData* AddTroopProg(int progId, int64_t start, int64_t end, bool isWait, int armyType);
// Also offers the library's ask-for-help bubble for that research.
void AddResearchProg(int researchType, int64_t start, int64_t end, bool joinedAs, int status,
                     int level);
qorex::CProgData* AddWallProg(int progId, int64_t start, int64_t end);
// The record, for the caller to append the soldiers healed (AddRepair).
qorex::CProgData* AddRepairProg(int progId, int64_t start, int64_t end, bool joinedAs);
void AddDailyQuestProg(int questId, int64_t start, int64_t end, int questClass);

// Builds or updates the record of one march, the player's own among the progress records and
// another player's among the other marches. A known march keeps the heroes it was first given.
// False without a message, account data or manager, or when no record can be made.
bool AddMarchProgByNet(const protocol::MarchNtfInfo* message);

// Whether a record may be shown now: every kind but marches always; a march from 500 ms before
// its start on, unless its army keeps it pending. False for no record.
bool CheckProgCanShow(const qorex::CProgData* record);

// Remembers a march the menu bar could not show yet.
void ProgManager_AddUnshowMarch(int marchId);
// The 500 ms re-check of the remembered marches: those whose record is gone are forgotten, those
// that may now be shown are forgotten and the menu bar's progress list and the march armies are
// refreshed once. Costs nothing while no march waits.
void ProgManager_UpdateCheckMarchProg();
// The number of marches waiting to be shown.
int ProgManager_GetUnshowMarchCount();

// Writes alliance-help counters into the record a packed help id names (kind x 65536 + id, the
// kind one of PROG_BUILDING, PROG_RESEARCH, PROG_REPAIR). A help id of any other kind, or one
// whose record the client does not hold (finished already, or not yet arrived), changes nothing.
void ProgManager_AddAllianceHelpTimes(int helpId, int times, std::optional<int> maxTimes);
