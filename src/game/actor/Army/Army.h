// The army actors' callbacks that the native army calls by name: whether and how an army goes
// home (a stored return march from the server, one made here, or a defender's walk back), the
// special team that walks a beaten or loaded army home, and the army's own march-time estimate.
#pragma once

#include <cstdint>
#include <utility>

namespace qorex {
class CArmy;
class CBaseActor;
class CTeam;
}  // namespace qorex

// Troop kinds of the special teams.
inline constexpr int kWoundedTeamResID = 1000;
inline constexpr int kResCarTeamResID = 1005;

bool Army_IsAttcker(qorex::CArmy* army);
bool Army_CheckIsNeedReturn(qorex::CArmy* army);
// Puts the army in the go-back state, or marks it for removal when it has no road home.
void Army_ArmyRequestGoBack(qorex::CArmy* army);
// A return march from the attack tile to the home tile starting now; false when none can be made.
bool Army_AutoCreateMarchBackData(qorex::CArmy* army);
qorex::CTeam* Army_GetSpecialBackTeam(qorex::CArmy* army, int fightResult);
// Runs the stored return march: (done, record state sound).
std::pair<bool, bool> Army_ExecuteMarchBackInfo(qorex::CArmy* army, bool setTeamPositions);
void Army_GoBack(qorex::CArmy* army);
void Army_GotoTown(qorex::CArmy* army);
int Army_Get_BaseSpeed(qorex::CArmy* army);
// Milliseconds from the start tile to the destination tile, or -1.
int64_t Army_CalculateMarchTime(qorex::CArmy* army, int fromX, int fromY, int toX, int toY);

// Engagement: what the army does on its way, on its arrival notice, at its target and at death.
bool Army_IsAttackMission(qorex::CArmy* army);
void Army_OrderArmyReadyToAttackCity(qorex::CArmy* army);
void Army_OrderArmyToSiegeTarget(qorex::CArmy* army);
void Army_OrderEnemyCityDefend(qorex::CArmy* army);
// `distance` left to the destination and the warning distance, in map units.
void Army_Move(qorex::CArmy* army, double distance, double warning);
void Army_DealMarchTimeEndEvent(qorex::CArmy* army, bool needFight, bool canEnter);
void Army_Die(qorex::CArmy* army);
// Attack orders by the target's kind: an enemy army, a siege target, a single monster (which
// fights back); anything else, or no target, sends the army home.
void Army_OrderArmyAttack(qorex::CArmy* army, qorex::CBaseActor* target);
// Whether the attacker engages the defender army of a fight report (and attacks).
bool Army_SetArmyAttackWayByDefender(qorex::CArmy* attacker, qorex::CBaseActor* defender);
bool Army_SetArmyAttackWayByDefArmy(qorex::CArmy* attacker, qorex::CArmy* defender);
bool Army_ScoutTarget(qorex::CArmy* army, qorex::CBaseActor* target);
void Army_DealCurTargetDie(qorex::CArmy* army, qorex::CBaseActor* target);
// The two steps of a siege: it begins (the target set fighting, loot shown), it is over.
void Army_Siege_WaitTeamAttack(qorex::CArmy* army, qorex::CBaseActor* target);
void Army_Siege_WaitSiegeEnd(qorex::CArmy* army, qorex::CBaseActor* target);
// Whether the army fighting at the tile still fights there (attacks, stands deployed, besieges
// or waits for its arrival notice).
bool Army_CheckHasFightArmyAt(int x, int y);
void Army_DefineEngagementCallbacks();
