// The engagement callbacks of `actor/Army`: what an army does on its way (calling the defenders
// out, deploying, waiting for its arrival), on the server's arrival notice, at its target tile,
// and when it dies.
#include "game/Enum/enumdata.h"
#include "game/Util.h"
#include "game/actor/Army.h"
#include "qorex/CActorManger.h"
#include "qorex/CArmy.h"
#include "qorex/CWildMapBuilding.h"
#include "script/Registry.h"

namespace {

// Moves an army through approach, arrival, engagement and death by changing its mission, sub-state
// and action. Army_Move watches the remaining distance, Army_DealMarchTimeEndEvent applies the
// arrival notice, and Army_OrderArmyToSiegeTarget chooses between scouting, fighting, entering and
// leaving by what stands on the attack tile. An army that cannot go on is sent to
// Army_ArmyRequestGoBack or marked for removal, and the usable guard keeps marked armies from
// getting new orders. Army_DefineEngagementCallbacks publishes the entry points under their names.
constexpr double kDefendWarningDis = 300.0;  // DEFEND_WARING_DIS
constexpr double kGotoTownDis = 50.0;        // GOTO_TOWN_DIS
constexpr float kDeployStep = 50;
constexpr double kMoveInPosSpeed = 120.0;  // MOVE_IN_POS_SPEED

void removeArmy(qorex::CArmy* army) {
    Util_SetUseState(army, enUseState_NeedRemove);
}

// The common guard: false without an army or for one already marked for removal.
bool usable(qorex::CArmy* army) {
    if (!army) return false;
    if (army->GetUseState() == enUseState_NeedRemove) return false;
    return true;
}

void enterTile(qorex::CArmy* army) {
    army->SetArmyMoveSpeed(kMoveInPosSpeed);
    army->OrderArmyGotoTown();
}

// Reads the object directly, so it must not be null; Army_OrderArmyToSiegeTarget has dealt with an
// empty tile before it asks.
bool isSiegeTarget(const qorex::CWildMapBuilding* object) {
    const int type = object->GetType();
    return type == enActorType_WildCityBuilding || type == enActorType_WildGroupWarrior ||
           (type == enActorType_WildResBuilding && object->GetInRebelState());
}

// Goes by type alone and so also accepts a rebel-held resource building. The siege test must
// therefore come first in the chain that uses both.
bool isTileToEnter(int type) {
    return type == enActorType_WildResBuilding || type == enActorType_WildFortBuilding ||
           type == enActorType_WildAllianceBuilding || type == enActorType_WildTempleBuilding ||
           type == enActorType_WildLandBuilding;
}

}  // namespace

bool Army_IsAttackMission(qorex::CArmy* army) {
    if (!army) return false;
    const int mission = army->GetMission();
    return mission == enMissionType_AttackCity || mission == enMissionType_OccupyRes;
}

void Army_OrderArmyReadyToAttackCity(qorex::CArmy* army) {
    if (!usable(army)) return;
    army->OrderArmyToEmbattle(
        qorex::CArmy::ComputePosition(army->GetDirectionAngle(), army->GetPosition(), kDeployStep));
}

void Army_OrderArmyToSiegeTarget(qorex::CArmy* army) {
    if (!usable(army)) return;
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    if (!actors) {
        removeArmy(army);
        return;
    }
    const engine::Vec2 tile = army->GetAttackTilePos();
    qorex::CWildMapBuilding* object =
        actors->FindWildMapBuildingByTilePos(static_cast<int>(tile.x), static_cast<int>(tile.y));
    // An empty tile is no failure for an occupying army, which walks in; for any other mission
    // there is nothing left to attack.
    if (!object) {
        if (army->GetMission() == enMissionType_OccupyRes)
            enterTile(army);
        else
            Army_ArmyRequestGoBack(army);
        return;
    }
    // This branch returns on every path, so a scout is never given a siege or attack action. Its
    // special team does the scouting, and without that team the army is removed.
    if (army->CheckIsScoutArmy()) {
        qorex::CTeam* scout = army->GetSpecialTeam();
        if (!scout) {
            removeArmy(army);
            return;
        }
        army->SetCurTarget(object);
        army->SetCurrentAction(enActionState_Scout, false);
        return;
    }
    const int type = object->GetType();
    if (isSiegeTarget(object) || type == enActorType_WildSingleWarrior) {
        army->SetCurTarget(object);
        army->SiegeEnemy(object);
        // A single monster is met with the attack action, the larger targets with the siege
        // action. Target and SiegeEnemy are set up first, so the action starts with an opponent in
        // place.
        army->SetCurrentAction(
            type == enActorType_WildSingleWarrior ? enActionState_Attack : enActionState_Siege,
            false);
    } else if (isTileToEnter(type)) {
        if (army->GetMission() == enMissionType_OccupyRes)
            enterTile(army);
        else
            Army_ArmyRequestGoBack(army);
    } else {
        removeArmy(army);
    }
}

void Army_OrderEnemyCityDefend(qorex::CArmy* army) {
    if (!usable(army)) return;
    qorex::CFightData* fight = army->GetFightData();
    if (!fight) return;
    // The attacker's side must be set up from the fight data before a defender is created; if that
    // fails the army goes home and no defender appears.
    if (!army->InitAttackerByNetData(fight)) {
        Army_ArmyRequestGoBack(army);
        return;
    }
    if (qorex::CArmy* defender = army->CreateDefenderByNetData(fight))
        army->SetCurTarget(defender);
    else
        Army_OrderArmyToSiegeTarget(army);
}

void Army_Move(qorex::CArmy* army, double distance, double warning) {
    if (!usable(army)) return;
    switch (army->GetMission()) {
        case enMissionType_AttackCity:
            if (army->GetArmySubState() == enArmySubState_Move_EnemyDefend &&
                distance <= kDefendWarningDis) {
                // The order comes first and the sub-state after it, so the deploying branch can
                // match only from the next call on. With 300 left this branch already applies,
                // with 301 it does not yet.
                Army_OrderEnemyCityDefend(army);
                army->SetArmySubState(enArmySubState_Move_ReadyAttack);
            } else if (army->GetArmySubState() == enArmySubState_Move_ReadyAttack &&
                       distance <= warning) {
                army->SetTeamCurActionState(enActionState_Stand);
                Army_OrderArmyReadyToAttackCity(army);
                army->SetArmySubState(enArmySubState_None);
            }
            break;
        case enMissionType_OccupyRes:
            if (distance <= warning) {
                army->SetTeamCurActionState(enActionState_Stand);
                army->SetWaitingNetStep(enWaitingNetStep_WaitingOccupyRes);
                // Walking stops here, and the decision is left to the arrival notice handled by
                // Army_DealMarchTimeEndEvent.
                army->SetCurrentAction(enActionState_WaitingNetData, false);
            }
            break;
        case enMissionType_ChangePart:
        case enMissionType_FightGoBack:
            // The limit is inclusive: 50 map units left triggers the entry, 51 does not.
            if (distance <= kGotoTownDis) army->OrderArmyGotoTown();
            break;
        default:
            break;
    }
}

void Army_DealMarchTimeEndEvent(qorex::CArmy* army, bool needFight, bool canEnter) {
    if (!army) return;
    // Neither a fight nor entry leaves the army without a task, so it is removed. An army already
    // marked takes the same path and merely gets the same mark again.
    if ((!needFight && !canEnter) || !usable(army)) {
        removeArmy(army);
        return;
    }
    // Only walking teams are put to a stand; teams in any other action keep what they are doing.
    if (army->IsCurrentActionAt(enActionState_Move))
        army->SetTeamCurActionState(enActionState_Stand);
    if (army->CheckIsScoutArmy()) {
        if (canEnter) {
            army->SetMission(enMissionType_ChangePart);
            enterTile(army);
        } else {
            Army_OrderArmyToSiegeTarget(army);
        }
        return;
    }
    if (canEnter) {
        army->SetMission(enMissionType_OccupyRes);
        // The mission left behind tells the cases apart: ChangePart when the tile can simply be
        // entered, OccupyRes when a fight comes before entry, and AttackCity, set at the end, when
        // there is a fight and no entry.
        if (!needFight) {
            army->SetMission(enMissionType_ChangePart);
            enterTile(army);
        } else {
            Army_OrderArmyReadyToAttackCity(army);
        }
        return;
    }
    army->SetMission(enMissionType_AttackCity);
    Army_OrderArmyReadyToAttackCity(army);
}

void Army_Die(qorex::CArmy* army) {
    if (!army) return;
    const int mission = army->GetMission();
    if (mission == enMissionType_AttackCity || mission == enMissionType_FightGoBack ||
        mission == enMissionType_OccupyRes) {
        army->ClearNormalTeams();
        // Asked after the normal teams are gone: a special team can still make the way home, and
        // without one nothing is left to walk.
        if (army->GetSpecialTeam())
            Army_ArmyRequestGoBack(army);
        else
            removeArmy(army);
        return;
    }
    removeArmy(army);
}

void Army_DefineEngagementCallbacks() {
    script::Registry& r = script::Registry::instance();
    // The signature is spelled out because the name here is a plain string and carries no type of
    // its own, so both must agree with what callers by name use.
    r.define<void(qorex::CArmy*, double, double)>("Army_Move", Army_Move);
    r.define<void(qorex::CArmy*, bool, bool)>("Army_DealMarchTimeEndEvent",
                                              Army_DealMarchTimeEndEvent);
    r.define<void(qorex::CArmy*)>("Army_Die", Army_Die);
    r.define<bool(qorex::CArmy*)>("Army_IsAttackMission", Army_IsAttackMission);
}
