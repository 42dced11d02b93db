// The engagement callbacks of `actor/Army`: what an army does on its way (calling the defenders
// out, deploying, waiting for its arrival), on the server's arrival notice, at its target tile
// (attack, siege, scouting, entering), when its target dies, at the two steps of a siege, and
// when it dies; and whether an army still fights at a tile.
#include "game/actor/Army/ArmyEngage.h"
#include "game/Enum/enumdata.h"
#include "game/Util/Util.h"
#include "game/actor/Army/Army.h"
#include "game/names/Cinematic_main_Names.h"
#include "game/names/TroopProgList_Info_Names.h"
#include "qorex/CActorManger.h"
#include "qorex/CArmy.h"
#include "qorex/CGameLogic.h"
#include "qorex/CGameMapLevel.h"
#include "qorex/CWildMapBuilding.h"
#include "script/Registry.h"

namespace {

// Carries an army from its approach to the end of its fight, steered by its mission, sub-state and
// current action. Army_Move reacts to the distance left, and Army_DealMarchTimeEndEvent fixes the
// mission on arrival and either deploys the army or lets it enter. Army_OrderArmyToSiegeTarget
// looks up what stands on the attack tile and hands targets to Army_OrderArmyAttack, while the two
// siege steps show and close the siege. Armies with nothing left to do here go to
// Army_ArmyRequestGoBack or are marked for removal, after which the usable guard turns them away.
constexpr double kDefendWarningDis = 300.0;  // DEFEND_WARING_DIS
constexpr double kGotoTownDis = 50.0;        // GOTO_TOWN_DIS
constexpr float kDeployStep = 50;
constexpr double kMoveInPosSpeed = 120.0;  // MOVE_IN_POS_SPEED

// Only marks the army; the pointer is still used after such a call, for example when
// Army_DealCurTargetDie goes on to endFightHere.
void removeArmy(qorex::CArmy* army) {
    Util_SetUseState(army, enUseState_NeedRemove);
}

// The common guard: false without an army or for one already marked for removal.
bool usable(qorex::CArmy* army) {
    if (!army) return false;
    if (army->GetUseState() == enUseState_NeedRemove) return false;
    return true;
}

// What the end of an army's fight does here: its tile is free of the fight, and a guide waiting
// for an own army's fight to end goes on.
void endFightHere(qorex::CArmy* army) {
    // The army must not be null, but its fight data may be: then no tile is released, while the
    // guide event below is still sent for an own army.
    if (const qorex::CFightData* fight = army->GetFightData()) {
        const qorex::QXProperty* base = fight->GetBaseParam();
        if (qorex::CActorManger* actors = qorex::CActorManger::GetInstance())
            actors->RemoveTileInFightMap(base->GetInt("FightTilePosX"),
                                         base->GetInt("FightTilePosY"));
        byname::TroopProgList_RefreshInfoPage();
    }
    if (army->GetTeamFlag() == enTeamFlag_Self)
        byname::Cinematic_Guide_FinishWaitingEvent(Cinematic_WaitingEvent_EndFightMonster);
}

// The speed is set before the order so that the walk into the tile is made at it. Callers must
// pass a non-null army.
void enterTile(qorex::CArmy* army) {
    army->SetArmyMoveSpeed(kMoveInPosSpeed);
    army->OrderArmyGotoTown();
}

// Accepts null, so the result of a failed cast can be passed straight in.
bool isSiegeTarget(const qorex::CWildMapBuilding* object) {
    if (!object) return false;
    const int type = object->GetType();
    return type == enActorType_WildCityBuilding || type == enActorType_WildGroupWarrior ||
           (type == enActorType_WildResBuilding && object->GetInRebelState());
}

bool isSingleMonster(const qorex::CBaseActor* target) {
    const auto* object = dynamic_cast<const qorex::CWildMapBuilding*>(target);
    return object && object->GetType() == enActorType_WildSingleWarrior;
}

// A resource building passes here even in the rebel state, so isSiegeTarget has to be asked first;
// otherwise a rebel-held tile would be entered without a fight.
bool isTileToEnter(int type) {
    return type == enActorType_WildResBuilding || type == enActorType_WildFortBuilding ||
           type == enActorType_WildAllianceBuilding || type == enActorType_WildTempleBuilding ||
           type == enActorType_WildLandBuilding;
}

}  // namespace

// Looks at the mission alone, unlike Army_IsAttcker, which also accepts any army with fight data.
bool Army_IsAttackMission(qorex::CArmy* army) {
    if (!army) return false;
    const int mission = army->GetMission();
    return mission == enMissionType_AttackCity || mission == enMissionType_OccupyRes;
}

void Army_OrderArmyReadyToAttackCity(qorex::CArmy* army) {
    if (!usable(army)) return;
    // The deploy point is computed from the army's present position and facing with a step of 50,
    // so it depends on where the army stands at the moment of the call.
    army->OrderArmyToEmbattle(
        qorex::CArmy::ComputePosition(army->GetDirectionAngle(), army->GetPosition(), kDeployStep));
}

void Army_OrderArmyAttack(qorex::CArmy* army, qorex::CBaseActor* target) {
    if (!usable(army)) return;
    if (!target) {
        Army_ArmyRequestGoBack(army);
        return;
    }
    if (auto* enemy = dynamic_cast<qorex::CArmy*>(target)) {
        // The attack action is set only if AttackArmy accepts the enemy; a refusal sends the army
        // home instead of leaving it in its old action.
        if (army->AttackArmy(enemy))
            army->SetCurrentAction(enActionState_Attack, false);
        else
            Army_ArmyRequestGoBack(army);
        return;
    }
    auto* object = dynamic_cast<qorex::CWildMapBuilding*>(target);
    // The object is null when the target is neither an army nor a map building. Both tests then
    // fail and the last branch sends the army home.
    if (isSiegeTarget(object)) {
        army->SiegeEnemy(object);
        army->SetCurrentAction(enActionState_Siege, false);
    } else if (isSingleMonster(object)) {
        // A single monster fights back.
        army->SiegeEnemy(object);
        // The monster is given its target before its attack action, so that it has someone to
        // strike when the action begins.
        object->SetCurTarget(army);
        object->SetCurrentAction(enActionState_Attack);
        army->SetCurrentAction(enActionState_Attack, false);
    } else {
        Army_ArmyRequestGoBack(army);
    }
}

// On a refusal the action is left as it was and false is returned, so what happens next is up to
// the caller; Army_OrderArmyAttack sends the army home instead.
bool Army_SetArmyAttackWayByDefArmy(qorex::CArmy* attacker, qorex::CArmy* defender) {
    if (!attacker || !defender || !attacker->AttackArmy(defender, true)) return false;
    attacker->SetCurrentAction(enActionState_Attack, false);
    return true;
}

bool Army_SetArmyAttackWayByDefender(qorex::CArmy* attacker, qorex::CBaseActor* defender) {
    auto* army = dynamic_cast<qorex::CArmy*>(defender);
    return army && Army_SetArmyAttackWayByDefArmy(attacker, army);
}

// The target goes to the special team, not to the army itself. Every false return comes before the
// first change, so a refused army keeps its action.
bool Army_ScoutTarget(qorex::CArmy* army, qorex::CBaseActor* target) {
    if (!army || !target || !army->CheckIsScoutArmy()) return false;
    qorex::CTeam* scout = army->GetSpecialTeam();
    if (!scout) return false;
    scout->SetCurTarget(target);
    army->SetCurrentAction(enActionState_Scout, false);
    return true;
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
    // With the tile empty there is nothing to fight: an occupying army walks in, any other goes
    // home.
    if (!object) {
        if (army->GetMission() == enMissionType_OccupyRes)
            enterTile(army);
        else
            Army_ArmyRequestGoBack(army);
        return;
    }
    // Scouts are dealt with before the kind of object is looked at, so they never reach the siege
    // or attack branches. Army and target are known to be valid here, so a false result means the
    // scout has no special team.
    if (army->CheckIsScoutArmy()) {
        if (!Army_ScoutTarget(army, object)) removeArmy(army);
        return;
    }
    if (isSiegeTarget(object) || isSingleMonster(object)) {
        army->SetCurTarget(object);
        Army_OrderArmyAttack(army, object);
    } else if (isTileToEnter(object->GetType())) {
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
    // Without fight data nothing is changed; Army_Move still advances the sub-state afterwards.
    if (!fight) return;
    if (!army->InitAttackerByNetData(fight)) {
        Army_ArmyRequestGoBack(army);
        return;
    }
    // With a defender the army only gets its target here and no attack is ordered yet. Without one
    // it turns to whatever stands on the attack tile.
    if (qorex::CArmy* defender = army->CreateDefenderByNetData(fight))
        army->SetCurTarget(defender);
    else
        Army_OrderArmyToSiegeTarget(army);
}

void Army_Move(qorex::CArmy* army, double distance, double warning) {
    if (!usable(army)) return;
    switch (army->GetMission()) {
        case enMissionType_AttackCity:
            // The two stages are joined by else, so one call takes at most one of them. With 40
            // left and a warning distance of 60, the first call calls the defenders out and only
            // the next one deploys the army.
            if (army->GetArmySubState() == enArmySubState_Move_EnemyDefend &&
                distance <= kDefendWarningDis) {
                Army_OrderEnemyCityDefend(army);
                army->SetArmySubState(enArmySubState_Move_ReadyAttack);
            } else if (army->GetArmySubState() == enArmySubState_Move_ReadyAttack &&
                       distance <= warning) {
                army->SetTeamCurActionState(enActionState_Stand);
                Army_OrderArmyReadyToAttackCity(army);
                // Leaving both move sub-states keeps later calls from deploying the army a second
                // time.
                army->SetArmySubState(enArmySubState_None);
            }
            break;
        case enMissionType_OccupyRes:
            if (distance <= warning) {
                army->SetTeamCurActionState(enActionState_Stand);
                // An occupying army does not deploy by itself: it stands and waits until
                // Army_DealMarchTimeEndEvent tells whether it must fight or may enter.
                army->SetWaitingNetStep(enWaitingNetStep_WaitingOccupyRes);
                army->SetCurrentAction(enActionState_WaitingNetData, false);
            }
            break;
        case enMissionType_ChangePart:
        case enMissionType_FightGoBack:
            if (distance <= kGotoTownDis) army->OrderArmyGotoTown();
            break;
        default:
            break;
    }
}

void Army_DealMarchTimeEndEvent(qorex::CArmy* army, bool needFight, bool canEnter) {
    if (!army) return;
    if ((!needFight && !canEnter) || !usable(army)) {
        // A march the server ended (home again) while its fight still played here: a late
        // device's fight is over all the same.
        if (army->GetFightData() && (army->GetMission() == enMissionType_AttackCity ||
                                     army->GetMission() == enMissionType_OccupyRes))
            endFightHere(army);
        removeArmy(army);
        return;
    }
    if (army->IsCurrentActionAt(enActionState_Move))
        army->SetTeamCurActionState(enActionState_Stand);
    // For a scout only canEnter counts. Even with needFight set it walks in when it may enter, and
    // otherwise scouts the target.
    if (army->CheckIsScoutArmy()) {
        if (canEnter) {
            army->SetMission(enMissionType_ChangePart);
            enterTile(army);
        } else {
            Army_OrderArmyToSiegeTarget(army);
        }
        return;
    }
    // Fight and entry together give OccupyRes and deployment, entry alone ends as ChangePart and
    // walks in, a fight alone falls through to AttackCity. The mission matters later:
    // Army_Siege_WaitSiegeEnd lets an OccupyRes army enter the tile and sends others home.
    if (canEnter) {
        army->SetMission(enMissionType_OccupyRes);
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
        // The normal teams are dropped first; what remains to walk home is the special team, and
        // without one the army is removed. Armies on other missions, such as defenders, are
        // removed at once.
        army->ClearNormalTeams();
        if (army->GetSpecialTeam())
            Army_ArmyRequestGoBack(army);
        else
            removeArmy(army);
        return;
    }
    removeArmy(army);
}

void Army_DealCurTargetDie(qorex::CArmy* army, qorex::CBaseActor* target) {
    if (!army) return;
    // A beaten single monster ends the job whatever the mission. After any other target, including
    // null, an attacker or occupier goes on to the object on its attack tile, and a defender goes
    // home.
    if (isSingleMonster(target)) {
        Army_ArmyRequestGoBack(army);
    } else {
        switch (army->GetMission()) {
            case enMissionType_AttackCity:
            case enMissionType_OccupyRes:
                Army_OrderArmyToSiegeTarget(army);
                break;
            case enMissionType_Defend:
                Army_ArmyRequestGoBack(army);
                break;
            default:
                break;
        }
    }
    // Runs on every path, also for missions that got no new order above, so the fight tile is
    // released each time.
    endFightHere(army);
}

void Army_Siege_WaitTeamAttack(qorex::CArmy* army, qorex::CBaseActor* target) {
    if (!army || !target) return;
    if (auto* object = dynamic_cast<qorex::CWildMapBuilding*>(target)) {
        if (object->GetType() == enActorType_WildCityBuilding) {
            object->SetFight(true);
            object->PlayLootParicle();
        } else if (object->GetType() == enActorType_WildGroupWarrior) {
            object->PlayLootParicle();
        }
    }
    // The sub-state advances for every kind of target, including one with no loot to show.
    army->SetArmySubState(enArmySubState_Siege_WaitSiegeEnd);
}

void Army_Siege_WaitSiegeEnd(qorex::CArmy* army, qorex::CBaseActor* target) {
    if (!army || !target) return;
    if (auto* object = dynamic_cast<qorex::CWildMapBuilding*>(target)) {
        const int type = object->GetType();
        if (type == enActorType_WildCityBuilding) {
            object->EndLootParicle();
        } else if (type == enActorType_WildGroupWarrior) {
            object->EndLootParicle();
            object->SetRebelOver();
        } else if (type == enActorType_WildResBuilding && object->GetInRebelState()) {
            // The monster is beaten: the tile shows as the resource tile it now is.
            object->SetInRebelState(false);
            object->SetWildBuildingDisplay();
            const qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
            if (qorex::CGameMapLevel* level = logic ? logic->GetCurGameMapLevel() : nullptr)
                level->PlayResCleanSeEffect(object->GetPosition());
        }
    }
    if (army->GetMission() == enMissionType_OccupyRes)
        enterTile(army);
    else
        Army_ArmyRequestGoBack(army);
}

bool Army_CheckHasFightArmyAt(int x, int y) {
    const qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    const qorex::CArmy* army = actors ? actors->GetArmyByFightTilePos(x, y) : nullptr;
    if (!army || army->GetUseState() == enUseState_NeedRemove) return false;
    // An army can be listed for the tile and still not count: one that is moving or going back,
    // for instance, gives false.
    const int action = army->GetCurrentAction();
    return action == enActionState_Attack || action == enActionState_Embattle ||
           action == enActionState_Siege || action == enActionState_WaitingNetData;
}

// Called by loadActorArmy, so these callbacks can be found by name only after the actor/Army
// module has been loaded.
void Army_DefineEngagementCallbacks() {
    script::Registry& r = script::Registry::instance();
    r.define(byname::Army_Move, Army_Move);
    r.define(byname::Army_DealMarchTimeEndEvent, Army_DealMarchTimeEndEvent);
    r.define(byname::Army_Die, Army_Die);
    r.define(byname::Army_IsAttackMission, Army_IsAttackMission);
    r.define(byname::Army_DealCurTargetDie, Army_DealCurTargetDie);
    r.define(byname::Army_Siege_WaitTeamAttack, Army_Siege_WaitTeamAttack);
    r.define(byname::Army_Siege_WaitSiegeEnd, Army_Siege_WaitSiegeEnd);
    r.define(byname::Army_CheckHasFightArmyAt, Army_CheckHasFightArmyAt);
}
