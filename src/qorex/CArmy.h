// An army actor of the world map, found by its unique id (the march record's ArmyID). A small
// deterministic model: it holds what the layer sets on it (mission, tiles, parameters, a pending
// return march), walks timed orders on server time, and logs every order it is given.
#pragma once

#include "engine/Types.h"
#include "qorex/CBaseActor.h"
#include "qorex/CFightData.h"
#include "qorex/CQXBaseData.h"
#include "qorex/CTeam.h"
#include "script/Registry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace qorex {

class CFightUserData;
class QXProperty;

// Values shared with the layer's enMissionType_ and enActionState_ constants.
inline constexpr int kArmyMissionAttackCity = 1;
inline constexpr int kArmyMissionDefend = 3;
inline constexpr int kArmyMissionScout = 6;
inline constexpr int kArmyActionStand = 0;
inline constexpr int kArmyActionMove = 1;
inline constexpr int kArmyActionAttack = 3;
inline constexpr int kArmyActionSiege = 4;
inline constexpr int kArmyActionEmbattle = 7;
inline constexpr int kArmyActionGoback = 9;
inline constexpr int kArmySubStateMoveEnemyDefend = 2;
inline constexpr int kArmySubStateSiegeWaitSiegeEnd = 3;
inline constexpr int kFightResultDefenderWin = 2;
inline constexpr int kTeamFlagSelf = 1;

class CArmy : public CBaseActor {
  public:
    explicit CArmy(int uniId) : uniId_(uniId) {}
    int GetType() const override { return kActorTypeArmy; }

    int GetUniID() const { return uniId_; }
    // The actor manager finds the army under its new id from here on.
    void SetUniID(int uniId);
    // Where the army stands on the world map, as a tile position with fractions (the camera can
    // follow it).
    engine::Vec2 GetPosition() const { return position_; }
    void SetPosition(engine::Vec2 position) { position_ = position; }
    // Stands the army at a map point, facing `angle` degrees, in `formation`.
    void SetPosition(engine::Vec2 mapPoint, float angle, int formation);
    int GetFormation() const { return formation_; }

    bool CheckThisMarchIsCached(int marchId) const { return cached_.count(marchId) > 0; }
    void CacheMarch(int marchId) { cached_.insert(marchId); }
    void ReleaseCachedMarch(int marchId) { cached_.erase(marchId); }

    // Who owns it and how it was made.
    int64_t GetHomeUID() const { return homeUid_; }
    void SetHomeUID(int64_t uid) { homeUid_ = uid; }
    int GetTeamFlag() const { return teamFlag_; }
    void SetTeamFlag(int flag) { teamFlag_ = flag; }
    // Troop groups it was made with.
    int GetTeamCount() const { return teamCount_; }
    void SetTeamCount(int count) { teamCount_ = count; }
    int GetFightResult() const { return fightResult_; }
    void SetFightResult(int value) { fightResult_ = value; }
    bool GetKingValue() const { return king_; }
    void SetKingValue(bool king) { king_ = king; }

    int GetMission() const { return mission_; }
    void SetMission(int mission);
    int GetIntParam(std::string_view key) const;
    void SetIntParam(std::string_view key, int value) { params_[std::string(key)] = value; }

    engine::Vec2 GetMarchEndTile() const { return endTile_; }
    void SetMarchEndTile(engine::Vec2 tile) { endTile_ = tile; }
    bool CheckEndTileIsSame(engine::Vec2 tile) const {
        return tile.x == endTile_.x && tile.y == endTile_.y;
    }
    engine::Vec2 GetMarchStartPosition() const { return startPos_; }
    void SetMarchStartPosition(engine::Vec2 point) { startPos_ = point; }
    engine::Vec2 GetMarchEndPosition() const { return endPos_; }
    void SetMarchEndPosition(engine::Vec2 point) { endPos_ = point; }
    engine::Vec2 GetAttackTilePos() const { return attackTile_; }
    void SetAttackTilePos(engine::Vec2 tile) { attackTile_ = tile; }
    engine::Vec2 GetHomeTilePos() const { return homeTile_; }
    void SetHomeTilePos(engine::Vec2 tile) { homeTile_ = tile; }

    // At most one pending return march.
    void SetMarchBackInfo(std::unique_ptr<CQXBaseData> record) { marchBack_ = std::move(record); }
    CQXBaseData* GetMarchBackInfo() const { return marchBack_.get(); }
    bool IsHasMarchBackInfo() const { return marchBack_ != nullptr; }
    void ClearMarchBackInfo() { marchBack_.reset(); }

    CFightData* GetFightData() const { return fight_.get(); }
    // The army owns the fight from here on; the fight ends at its "FightTime" + "TotalTime".
    void SetFightData(std::unique_ptr<CFightData> fight);
    // The fight's length and the part of it already over, in seconds; the fight then ends that
    // much later than now.
    void SetFightTotalTime(double totalSeconds, double elapsedSeconds);
    double GetFightTotalTime() const { return fightTotal_; }
    double GetFightElapsedTime() const { return fightElapsed_; }
    int64_t GetFightEndTime() const { return fightEndMs_; }
    // The skills the army releases while it plays the fight (its side's release list).
    void InitSkillReleaseListByNetData(const CFightUserData* side);
    int GetSkillReleaseCount() const { return skillReleases_; }
    // Sent out to scout (its mission was set to scouting once).
    bool CheckIsScoutArmy() const { return scout_; }
    bool IsArmyDead() const { return dead_; }
    void SetArmyDead(bool dead) { dead_ = dead; }

    // Where the army stands to fight (map point).
    engine::Vec2 GetEmbattlePosistion() const { return embattle_; }
    void SetEmbattlePosistion(engine::Vec2 point) { embattle_ = point; }
    bool GetTeamsVisible() const { return teamsVisible_; }
    void SetTeamsVisible(bool visible) { teamsVisible_ = visible; }
    // The one special team: the wounded (troop kind 1000) or the resource cart (1005); it
    // marches at the army's "SpecialMarchSpeed", or its "MarchSpeed" when that is not set.
    CTeam* GetSpecialTeam() const { return special_.get(); }
    int GetSpecialTeamResID() const { return special_ ? special_->GetResID() : 0; }
    void CreateWoundedTeam(int teamFlag) { makeSpecial(1000, teamFlag); }
    void CreateResCarTeam(int teamFlag) { makeSpecial(1005, teamFlag); }

    // Engagement: sub-state, waiting step, speed, target and the orders of a fight.
    int GetArmySubState() const { return subState_; }
    void SetArmySubState(int state) { subState_ = state; }
    int GetWaitingNetStep() const { return waitingStep_; }
    void SetWaitingNetStep(int step) { waitingStep_ = step; }
    double GetArmyMoveSpeed() const { return moveSpeed_; }
    void SetArmyMoveSpeed(double speed) { moveSpeed_ = speed; }
    // The distance at which it stops to deploy or to wait, passed to Army_Move.
    double GetWarningDistance() const { return warningDistance_; }
    void SetWarningDistance(double distance) { warningDistance_ = distance; }
    // The target is kept by its key (army id, map object sequence): one that is gone is no
    // target any more.
    CBaseActor* GetCurTarget() const;
    void SetCurTarget(CBaseActor* target);
    int GetTeamCurActionState() const { return teamsAction_; }
    void SetTeamCurActionState(int action) { teamsAction_ = action; }
    float GetDirectionAngle() const { return angle_; }
    void SetDirectionAngle(float angle) { angle_ = angle; }
    void SetEmbattlePosition(engine::Vec2 point) { embattle_ = point; }
    static engine::Vec2 ComputePosition(float angle, engine::Vec2 point, float distance);
    // The point `distance` short of `to` on the line from `from` (map points).
    static engine::Vec2 ComputeTimeOverPos(engine::Vec2 from, engine::Vec2 to, float distance);
    // Where a defender stands: in front of its city, on the attacker's side.
    static engine::Vec2 ComputeDefenderEmBattlePos(engine::Vec2 fightPoint,
                                                   engine::Vec2 attackerPoint);
    void SetMarchLine(engine::Vec2 from, engine::Vec2 to);
    bool IsVisible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    // Keeps the defender's long-range teams inside its city.
    void SetLongDisTeamInCity(engine::Vec2 point, float angle);
    void OrderArmyToEmbattle(engine::Vec2 point);
    // Walks into its march end tile; the layer's Army_GotoTown follows.
    void OrderArmyGotoTown();
    // Besieges a map object, or (a single monster) fights it; the first siege step and the
    // siege's end call Army_Siege_WaitTeamAttack and Army_Siege_WaitSiegeEnd.
    void SiegeEnemy(CBaseActor* target);
    // Whether the army could engage the enemy army (the fight's sides both from a report).
    bool AttackArmy(CArmy* enemy, bool fromReport = false);
    // Prepares the attacker from its fight data.
    bool InitAttackerByNetData(CFightData* fight) { return fight != nullptr; }
    // The defending army brought out of the target from the fight's defender side, on mission
    // defend at its fighting place; none when the fight skips the defender, the side has no army
    // id or an army of that id is on the map already.
    CArmy* CreateDefenderByNetData(CFightData* fight);
    void ClearNormalTeams();

    int GetCurrentAction() const { return action_; }
    bool IsCurrentActionAt(int action) const { return action_ == action; }
    void SetCurrentAction(int action, bool flag);

    // A walk from the start tile to the end tile that leaves at `startMs` and arrives at `endMs`
    // of server time; `setTeamPositions` puts the teams in marching order first.
    void OrderArmyMoveToTarget(engine::Vec2 start, engine::Vec2 end, int64_t startMs, int64_t endMs,
                               bool setTeamPositions, bool a, bool b);
    int64_t GetMarchStartTime() const { return walkStartMs_; }
    int64_t GetMarchEndTime() const { return walkEndMs_; }
    // One step of the army at `nowMs`: it moves along its walk and tells Army_Move the distance
    // left (a walk that has ended, or one with no times, leaves it at its end point); standing,
    // it plays its fight. On entering the go-back state it calls Army_GoBack; at the fight's end
    // the attacker plays both sides' outcome (Army_Die, Army_DealCurTargetDie).
    void Update(int64_t nowMs);

    // A scripted battle's army (the opening, the city's decorative army; CArmyScripted.cpp): its
    // teams by uid, made from the bags that carry a "teamUID"; its god and planned casts. While
    // fights are not paused (CGameLogic::SetFightPause) its fight time runs on with server time,
    // each planned cast fires once the fight time reaches it, and its teams move on.
    CTeam* AddScriptedTeam(const QXProperty& bag);
    CTeam* FindTeamByUID(int teamUid) const;
    bool IsScripted() const { return !scriptedTeams_.empty(); }
    void SetFightTotalTime(double totalSeconds, double elapsedSeconds, bool flag);
    double GetFightUseTime() const { return fightUsed_; }
    // Gods 1 to 3 can be set up; any other id cannot.
    bool InitGeekGodByData(int godId, int level);
    int GetGeekGodID() const { return godId_; }
    void InitSkillReleaseData(int64_t afterMs, bool isGod, int skillId, int teamUid, bool tips);
    struct PlannedCast {
        int64_t afterMs = 0;
        bool isGod = false;
        int skillId = 0;
        int teamUid = 0;
        bool tips = false;
        bool fired = false;
    };
    const std::vector<PlannedCast>& GetPlannedCasts() const { return planned_; }
    // The god's skill at `target` now; recorded as the target army's uid (0: none).
    void ReleaseGeekGodSkill(CBaseActor* target);
    const std::vector<int>& GetGodCastTargets() const { return godCasts_; }
    void SetDirectionFace2Pos(engine::Vec2 point) { facing_ = point; }
    engine::Vec2 GetFacePos() const { return facing_; }
    void StepScripted(double seconds);

    // Every order given, oldest first, as "Name arguments".
    const std::vector<std::string>& GetOrderLog() const { return orders_; }
    void LogOrder(std::string order);

  private:
    void makeSpecial(int resId, int teamFlag);
    void walk(int64_t nowMs);
    void playFight(int64_t nowMs);
    int uniId_;
    engine::Vec2 position_;
    std::unordered_set<int> cached_;
    int64_t homeUid_ = 0;
    int teamFlag_ = 0;
    int teamCount_ = 0;
    int fightResult_ = 0;
    bool king_ = false;
    int mission_ = 0;
    std::unordered_map<std::string, int> params_;
    engine::Vec2 endTile_, startPos_, endPos_, attackTile_, homeTile_;
    std::unique_ptr<CQXBaseData> marchBack_;
    std::unique_ptr<CFightData> fight_;
    bool dead_ = false;
    int subState_ = 0, waitingStep_ = 0, teamsAction_ = 0;
    double moveSpeed_ = 0, warningDistance_ = 150.0;
    int targetArmy_ = 0;      // the target army's id, or
    int targetSequence_ = 0;  // the target map object's sequence id
    bool siege_ = false;
    int siegeStep_ = 0;
    bool gobackCalled_ = false;
    bool fightPlayed_ = false;
    int64_t fightEndMs_ = 0;
    double fightTotal_ = 0, fightElapsed_ = 0;
    int skillReleases_ = 0;
    int formation_ = 0;
    bool visible_ = true;
    float angle_ = 0;
    engine::Vec2 embattle_;
    bool teamsVisible_ = true;
    std::unique_ptr<CTeam> special_;
    int action_ = 0;
    engine::Vec2 walkFrom_, walkTo_;
    int64_t walkStartMs_ = 0, walkEndMs_ = 0;
    bool walking_ = false;
    std::vector<std::string> orders_;
    bool scout_ = false;
    std::unordered_map<int, std::unique_ptr<CTeam>> scriptedTeams_;
    double fightUsed_ = 0;
    int godId_ = 0;
    std::vector<PlannedCast> planned_;
    std::vector<int> godCasts_;
    engine::Vec2 facing_;
    int64_t scriptedLastMs_ = -1;
};

}  // namespace qorex

// Reached by name.
namespace byname {
inline const script::Fn<void(qorex::CArmy*)> Army_GoBack{"Army_GoBack"};
inline const script::Fn<void(qorex::CArmy*)> Army_GotoTown{"Army_GotoTown"};
inline const script::Fn<void(qorex::CArmy*, double, double)> Army_Move{"Army_Move"};
inline const script::Fn<void(qorex::CArmy*)> Army_Die{"Army_Die"};
inline const script::Fn<void(qorex::CArmy*, qorex::CBaseActor*)> Army_DealCurTargetDie{
    "Army_DealCurTargetDie"};
inline const script::Fn<void(qorex::CArmy*, qorex::CBaseActor*)> Army_Siege_WaitTeamAttack{
    "Army_Siege_WaitTeamAttack"};
inline const script::Fn<void(qorex::CArmy*, qorex::CBaseActor*)> Army_Siege_WaitSiegeEnd{
    "Army_Siege_WaitSiegeEnd"};
}  // namespace byname
