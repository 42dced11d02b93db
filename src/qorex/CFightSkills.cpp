// The skills of a fight as its attacker plays it: each release of the report's lists ("SkillID",
// "ReleaseTime" = the round) goes out once its round has come, the attacker's by the attacker,
// the defender's by the defending army (a fight against a map object plays only the attacker's).
// A hit goes to the other side, every other effect to the releaser itself.
#include "qorex/CArmy.h"
#include "qorex/CDataManager.h"
#include "qorex/CSkillRelease.h"

namespace qorex {

namespace {

// A round of the server's fight, on the fight's clock from "FightTime".
constexpr int64_t kFightRoundMs = 1000;
// How many releases of each side have gone out, kept in the fight's own bag.
constexpr const char* kAttackerReleased = "AttackerSkillsReleased";
constexpr const char* kDefenderReleased = "DefenderSkillsReleased";

bool isHit(int skillId) {
    const CDataRow* row = CDataManager::GetInstance()->GetGameData(kDataFileSkillEffect, skillId);
    if (!row) return false;
    const std::string& text = row->GetChar("Effect");
    return text == "2" || text.rfind("2#", 0) == 0;
}

void playSide(QXProperty& bag, const char* releasedKey, const QXPropertyList& releases,
              CBaseActor* releaser, CBaseActor* enemy, int64_t fightStart, int64_t nowMs) {
    int released = bag.GetInt(releasedKey);
    for (; released < releases.Count(); ++released) {
        const QXProperty* release = releases.At(released);
        // In doubles: a release time from the server may not fit the sum.
        const double due = static_cast<double>(fightStart) +
                           static_cast<double>(release->GetInt("ReleaseTime")) * kFightRoundMs;
        if (due > static_cast<double>(nowMs)) break;
        const int skillId = release->GetInt("SkillID");
        CBaseActor* target = isHit(skillId) ? enemy : releaser;
        CSkillRelease::GetInstance()->ReleaseSkill(releaser, skillId, {target}, nowMs);
    }
    bag.SetInt(releasedKey, released);
}

}  // namespace

void PlayFightSkills(CArmy& army, int64_t nowMs) {
    CFightData* fight = army.GetFightData();
    if (!fight || nowMs >= army.GetFightEndTime()) return;
    CBaseActor* target = army.GetCurTarget();
    if (!target) return;
    QXProperty* bag = fight->GetBaseParam();
    const int64_t start = bag->GetInt64("FightTime");
    playSide(*bag, kAttackerReleased, fight->GetAttacker()->GetSkillReleaseList(), &army, target,
             start, nowMs);
    if (auto* defender = dynamic_cast<CArmy*>(target)) {
        playSide(*bag, kDefenderReleased, fight->GetDefender()->GetSkillReleaseList(), defender,
                 &army, start, nowMs);
    }
}

}  // namespace qorex
