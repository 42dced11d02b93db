// The opening's battle commands: armies of teams made from step records, moves, fights with
// their gods and planned casts, states and waits, removal, the fight pause and team display.
// Every step that names an army or team waits (not done) until it exists, except the waits on an
// army's end and the removal, for which a missing army counts as done.
#include "game/Cinematic/Cinematic_func_Begin/Cinematic_func_Begin.h"

#include "game/Enum/enumdata.h"
#include "game/Util/Util.h"

#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CArmy.h"
#include "qorex/CFightUserData.h"
#include "qorex/CGameLogic.h"
#include "qorex/CQXUtils.h"
#include "qorex/QXProperty.h"

namespace {

// Turns step records into calls on the engine's armies and teams, through functions that
// Cinematic_func_Begin_AddArmyCommands puts in the command table. A function returns true when its
// step is done; one that returned false starts from its top when it is run again. Creating an army
// gives it the step's armyUID and numbers its teams from 1 in list order, and later steps find
// them by those numbers. A fight then needs both armies to exist. Whole-number fields read through
// this helper count as 0 when absent.
int intOf(const CinematicStep& step, std::string_view key) {
    return static_cast<int>(step.intField(key).value_or(0));
}

// Null stands for both no actor manager and no such army; a caller that must tell them apart has
// to check the manager itself.
qorex::CArmy* findArmy(const CinematicStep& step) {
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    return actors ? actors->FindArmyByUniID(intOf(step, "armyUID")) : nullptr;
}

qorex::CTeam* findTeam(const CinematicStep& step) {
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    return actors ? actors->FindTeamByUID(intOf(step, "armyUID"), intOf(step, "teamUID")) : nullptr;
}

// The bag holds whole numbers, so fractions are cut toward zero: (12.9, -3.7) is stored as 12 and
// -3.
void setPoint(qorex::QXProperty& bag, const char* x, const char* y, engine::Vec2 point) {
    bag.SetInt(x, static_cast<int>(point.x));
    bag.SetInt(y, static_cast<int>(point.y));
}

bool createArmy(const CinematicStep& step) {
    std::unique_ptr<qorex::CFightUserData> data = qorex::CFightUserData::create();
    if (!data) return false;
    int place = 0;
    for (const CinematicStep& team : step.listField("teams")) {
        // Counted before the bag is checked, so a team's number is its place in the script even if
        // an earlier one was skipped: the third record is always teamUID 3.
        ++place;
        qorex::QXProperty* bag = data->AddProArmyList();
        if (!bag) continue;
        bag->SetInt("WarriorResID", intOf(team, "warriorResID"));
        bag->SetInt64("WarriorNum", team.intField("warriorNum").value_or(0));
        const CinematicStep skill = team.recordField("skill");
        const int skillId = intOf(skill, "resID");
        // A skill without a positive resID is left out of the bag altogether, its level included.
        if (skillId > 0) {
            bag->SetInt("SkillResID", skillId);
            bag->SetInt("SkillLv", intOf(skill, "Lv"));
        }
        setPoint(*bag, "bornPosX", "bornPosY", team.pointField("bornPos").value_or(engine::Vec2{}));
        setPoint(*bag, "facePosX", "facePosY", team.pointField("facePos").value_or(engine::Vec2{}));
        // Set only when the script gives one; a missing scale is not written as 0.
        if (auto scale = team.numberField("scale")) bag->SetFloat("scale", *scale);
        bag->SetInt("dontShowFlag", intOf(team, "dontShowFlag"));
        bag->SetInt("isFriend", team.boolField("isFriend").value_or(false) ? 1 : 0);
        bag->SetInt("teamUID", place);
    }
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    // The fight data is passed as a plain pointer and remains owned here, so it is destroyed when
    // this function returns.
    qorex::CArmy* army =
        actors ? actors->CreateArmyByData(data.get(), false, enFightResult_NULL, false) : nullptr;
    if (!army) return false;
    // Steps that look for this armyUID can find the army only from here on.
    army->SetUniID(intOf(step, "armyUID"));
    army->SetVisible(true);
    return true;
}

bool teamMove(const CinematicStep& step) {
    qorex::CTeam* team = findTeam(step);
    if (!team) return false;
    // The team is found before any point is added, so a step that waits for its team does not add
    // its path twice. A missing coordinate or speed counts as 0.
    for (const CinematicStep& point : step.listField("targetPos")) {
        team->AddPathPoint(static_cast<float>(point.numberField("x").value_or(0)),
                           static_cast<float>(point.numberField("y").value_or(0)),
                           static_cast<float>(point.numberField("speed").value_or(0)));
    }
    team->SetCurrentAction(enActionState_PathMove);
    const engine::Vec2 face = step.pointField("finalFacePos").value_or(engine::Vec2{});
    team->SetFinalFacePoint(face.x, face.y);
    return true;
}

// Steps 4 to 6 of a fight for one side: its god, its planned casts, its teams.
bool setUpSide(qorex::CArmy* army, const CinematicStep& side, const qorex::CAccountData& account) {
    // A negative value means the player's own god: -1 with a GodID of 3 in the account gives god
    // 3. If the result is 0, the side fights without a god.
    int god = intOf(side, "GeekGods");
    if (god < 0) god = account.GetIntParam("GodID");
    // Done before the casts and teams, so a side whose god cannot be set up gets neither on this
    // run, and the fight step stays undone.
    if (god > 0 && !army->InitGeekGodByData(god, 1)) return false;
    for (const CinematicStep& cast : side.listField("releaseSkillList")) {
        // Script times are in seconds and the army takes milliseconds: 1.5 becomes 1500.
        const double at = cast.numberField("triggerTime").value_or(0);
        army->InitSkillReleaseData(static_cast<int64_t>(at * 1000.0),
                                   cast.boolField("isGeekGod").value_or(false),
                                   intOf(cast, "resID"), intOf(cast, "teamUID"),
                                   cast.boolField("bNeedShowTips").value_or(false));
    }
    // Records match teams by place, the same numbering that createArmy gives. A record that cannot
    // be applied is passed over but still takes its number, so those after it stay on their own
    // teams.
    int place = 0;
    for (const CinematicStep& record : side.listField("teams")) {
        Cinematic_SetTeamFightData(army, ++place, record);
    }
    return true;
}

bool fight(const CinematicStep& step) {
    const qorex::CAccountData* account = GetAccountData();
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    if (!account || !actors) return false;
    // The step data spells this key "attcker"; a record under any other spelling is not read.
    const CinematicStep attackerSide = step.recordField("attcker");
    const CinematicStep defenderSide = step.recordField("defender");
    qorex::CArmy* attacker = actors->FindArmyByUniID(intOf(attackerSide, "armyUID"));
    qorex::CArmy* defender = actors->FindArmyByUniID(intOf(defenderSide, "armyUID"));
    // Both armies are looked up before either is changed, so a step waiting for one leaves the
    // other as it was.
    if (!attacker || !defender) return false;
    // Despite its name, this field holds the fight's total time, which the fight-finished wait
    // later compares with the time used.
    const double total = step.numberField("fightTeam").value_or(0);
    attacker->SetFightTotalTime(total, 0.0, false);
    defender->SetFightTotalTime(total, 0.0, false);
    // Each army becomes the other's target before the sides are set up; a god's skill released by
    // a later step is aimed at this target.
    attacker->SetCurTarget(defender);
    defender->SetCurTarget(attacker);
    if (!setUpSide(attacker, attackerSide, *account)) return false;
    if (!setUpSide(defender, defenderSide, *account)) return false;
    // Neither army attacks until both sides are set up, and the facing is applied after the switch
    // to the attack.
    attacker->SetCurrentAction(enActionState_Attack, false);
    defender->SetCurrentAction(enActionState_Attack, false);
    attacker->SetDirectionFace2Pos(attackerSide.pointField("facePos").value_or(engine::Vec2{}));
    defender->SetDirectionFace2Pos(defenderSide.pointField("facePos").value_or(engine::Vec2{}));
    return true;
}

// The place is read from "Pos" but goes into the bag under the same bornPos keys that army
// creation uses. Either point, when missing, becomes (0, 0).
bool setTeamPos(const CinematicStep& step) {
    qorex::CTeam* team = findTeam(step);
    if (!team) return false;
    std::unique_ptr<qorex::QXProperty> bag = qorex::QXProperty::create();
    if (!bag) return false;
    setPoint(*bag, "bornPosX", "bornPosY", step.pointField("Pos").value_or(engine::Vec2{}));
    setPoint(*bag, "facePosX", "facePosY", step.pointField("facePos").value_or(engine::Vec2{}));
    team->SetTeamBornPos(*bag);
    return true;
}

// Waits only for the army. The result of each cast is ignored, so a missing or inactive team loses
// its cast, and the step is not run again, which would repeat the casts that worked.
bool releaseSkill(const CinematicStep& step) {
    qorex::CArmy* army = findArmy(step);
    if (!army) return false;
    for (const CinematicStep& cast : step.listField("releaseSkillList"))
        cinematic_releaseSkill(army, cast);
    return true;
}

// Without a checkValue the step waits for the state to be false: a team still in the named action
// gives true against false, so the step is not done.
bool isAt(bool state, const CinematicStep& step) {
    return state == step.boolField("checkValue").value_or(false);
}

}  // namespace

bool Cinematic_SetTeamFightData(qorex::CArmy* army, int teamUid, const CinematicStep& record) {
    if (!army || teamUid <= 0 || !record.IsObject()) return false;
    qorex::CTeam* team = army->FindTeamByUID(teamUid);
    if (!team) return false;
    team->SetAliveTimer(record.numberField("aliveTime").value_or(0));
    team->SetNeedDeadWarriorNumByAliveNum(record.intField("reviveWarriorNum").value_or(0));
    // Cleared first so that setting the same team up again replaces its targets instead of adding
    // to them.
    team->ClearTargetTeamUID();
    const auto& targets = record.json().find("targetTeamUID");
    if (targets != record.json().end() && targets->is_array()) {
        for (const auto& uid : *targets) {
            // Entries that are not numbers are skipped; a fraction is cut, so 2.7 adds team 2.
            if (uid.is_number()) team->AddTargetTeamUID(uid.get<int>());
        }
    }
    team->SetCurrentAction(enActionState_Find);
    return true;
}

bool cinematic_releaseSkill(qorex::CArmy* army, const CinematicStep& cast) {
    if (!army) return false;
    // A god's cast needs no team: it goes to the army's current target, and teamUID is not read.
    if (cast.boolField("isGeekGod").value_or(false)) {
        army->ReleaseGeekGodSkill(army->GetCurTarget());
        return true;
    }
    qorex::CTeam* team = army->FindTeamByUID(intOf(cast, "teamUID"));
    // A team that is missing or no longer active casts nothing, and the caller learns this from
    // the false.
    if (!team || qorex::CQXUtils::IsActorNotActived(team)) return false;
    team->ExecuteSkill(intOf(cast, "resID"));
    return true;
}

bool Cinematic_Func_PauseFight(bool pause) {
    qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
    if (!logic) return false;
    logic->SetFightPause(pause);
    return true;
}

void Cinematic_func_Begin_AddArmyCommands() {
    // Entries are assigned by command, so running this again puts the same functions in place, and
    // a command already in the table is replaced.
    CinematicFunctionList& table = Cinematic_Function_List();
    table[Cinematic_CMD_CreateArmy] = createArmy;
    table[Cinematic_CMD_TeamMove] = teamMove;
    table[Cinematic_CMD_Fight] = fight;
    table[Cinematic_CMD_SetTeamPos] = setTeamPos;
    table[Cinematic_CMD_ReleaseSkill] = releaseSkill;
    table[Cinematic_CMD_SetTeamCurState] = [](const CinematicStep& step) {
        qorex::CTeam* team = findTeam(step);
        if (!team) return false;
        team->SetCurrentAction(intOf(step, "curState"));
        return true;
    };
    table[Cinematic_CMD_SetArmyCurState] = [](const CinematicStep& step) {
        qorex::CArmy* army = findArmy(step);
        if (!army) return false;
        army->SetCurrentAction(intOf(step, "curState"), false);
        return true;
    };
    table[Cinematic_CMD_SetTeamEscape] = [](const CinematicStep& step) {
        qorex::CTeam* team = findTeam(step);
        if (!team) return false;
        const engine::Vec2 to = step.pointField("targetPos").value_or(engine::Vec2{});
        // The destination is set before the escape begins, so the action starts with its goal
        // known.
        team->SetEscapePos(to.x, to.y);
        team->SetCurrentAction(enActionState_Escape);
        return true;
    };
    table[Cinematic_CMD_WaitFightFinished] = [](const CinematicStep& step) {
        const qorex::CArmy* army = findArmy(step);
        // A missing army gives false, so this step keeps waiting, unlike the wait for an army's
        // death below.
        return army && army->GetFightUseTime() >= army->GetFightTotalTime();
    };
    table[Cinematic_CMD_WaitArmyDead] = [](const CinematicStep& step) {
        // Without this check, a missing manager would look like a missing army and count as dead.
        if (!qorex::CActorManger::GetInstance()) return false;
        return qorex::CQXUtils::IsActorNotActived(findArmy(step));
    };
    table[Cinematic_CMD_IsTeamCurStateAt] = [](const CinematicStep& step) {
        const qorex::CTeam* team = findTeam(step);
        // A missing team is not done whatever checkValue says, so waiting for a state to end does
        // not pass before the team exists.
        return team && isAt(team->IsCurrentActionAt(intOf(step, "actionState")), step);
    };
    table[Cinematic_CMD_IsArmyCurStateAt] = [](const CinematicStep& step) {
        const qorex::CArmy* army = findArmy(step);
        return army && isAt(army->IsCurrentActionAt(intOf(step, "actionState")), step);
    };
    table[Cinematic_CMD_RemoveArmy] = [](const CinematicStep& step) {
        // Only marks the army for removal; the step is done at once and does not wait until it is
        // gone.
        if (qorex::CArmy* army = findArmy(step)) Util_SetUseState(army, enUseState_NeedRemove);
        return true;
    };
    table[Cinematic_CMD_PauseFight] = [](const CinematicStep& step) {
        return Cinematic_Func_PauseFight(step.boolField("isPause").value_or(false));
    };
    table[Cinematic_CMD_SetTeamStandAnim] = [](const CinematicStep& step) {
        qorex::CTeam* team = findTeam(step);
        if (!team) return false;
        team->SetDefaultStandAnim(intOf(step, "animID"));
        // Going to Attack and straight back makes Stand a new change of action even for a team
        // already standing, after the new default animation is set.
        team->SetCurrentAction(enActionState_Attack);
        team->SetCurrentAction(enActionState_Stand);
        return true;
    };
    table[Cinematic_CMD_RefreshTeamNumByAccountData] = [](const CinematicStep& step) {
        qorex::CTeam* team = findTeam(step);
        if (!team) return false;
        team->RefreshDisplayNumByAccountData();
        return true;
    };
    table[Cinematic_CMD_SetTeamVisible] = [](const CinematicStep& step) {
        qorex::CTeam* team = findTeam(step);
        if (!team) return false;
        // A step without "visible" hides the team.
        team->SetVisible(step.boolField("visible").value_or(false));
        return true;
    };
}
