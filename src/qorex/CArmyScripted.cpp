// The scripted battles' armies: teams by uid, a god, planned casts and a fight time that runs on
// while fights are not paused. Nothing is drawn; tests read what each team was told and where it
// stands, and set a team's or an army's state themselves where a real fight would.
#include "qorex/CActorManger.h"
#include "qorex/CArmy.h"
#include "qorex/CGameLogic.h"
#include "qorex/QXProperty.h"

#include <cmath>

namespace qorex {

void CArmy::SetUniID(int uniId) {
    if (uniId == uniId_) return;
    CActorManger::GetInstance()->ReKeyArmy(this, uniId);
    uniId_ = uniId;
}

CTeam* CArmy::AddScriptedTeam(const QXProperty& bag) {
    auto team = std::make_unique<CTeam>();
    team->InitScripted(bag);
    team->SetParentArmy(this);
    CTeam* made = team.get();
    scriptedTeams_[team->GetTeamUID()] = std::move(team);
    return made;
}

CTeam* CArmy::FindTeamByUID(int teamUid) const {
    auto it = scriptedTeams_.find(teamUid);
    return it == scriptedTeams_.end() ? nullptr : it->second.get();
}

void CArmy::SetFightTotalTime(double totalSeconds, double elapsedSeconds, bool) {
    fightTotal_ = totalSeconds;
    fightUsed_ = elapsedSeconds;
    for (PlannedCast& cast : planned_) cast.fired = false;
    LogOrder("SetFightTotalTime " + std::to_string(totalSeconds));
}

bool CArmy::InitGeekGodByData(int godId, int) {
    if (godId < 1 || godId > 3) return false;
    godId_ = godId;
    return true;
}

void CArmy::InitSkillReleaseData(int64_t afterMs, bool isGod, int skillId, int teamUid, bool tips) {
    planned_.push_back({afterMs, isGod, skillId, teamUid, tips, false});
}

void CArmy::ReleaseGeekGodSkill(CBaseActor* target) {
    const auto* army = dynamic_cast<const CArmy*>(target);
    godCasts_.push_back(army ? army->GetUniID() : 0);
}

void CArmy::StepScripted(double seconds) {
    if (CGameLogic::GetInstance()->IsFightPause()) return;
    if (fightTotal_ > 0 && fightUsed_ < fightTotal_) {
        fightUsed_ = std::min(fightTotal_, fightUsed_ + seconds);
        const auto usedMs = static_cast<int64_t>(std::llround(fightUsed_ * 1000.0));
        for (PlannedCast& cast : planned_) {
            if (cast.fired || usedMs < cast.afterMs) continue;
            cast.fired = true;
            if (cast.isGod) {
                ReleaseGeekGodSkill(GetCurTarget());
            } else if (CTeam* team = FindTeamByUID(cast.teamUid)) {
                team->ExecuteSkill(cast.skillId);
            }
        }
    }
    for (auto& [uid, team] : scriptedTeams_) team->Step(seconds);
}

}  // namespace qorex
