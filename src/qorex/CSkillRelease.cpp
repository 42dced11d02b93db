// Released skills: the shout, the effects on the targets and their undo when their time is up.
#include "qorex/CSkillRelease.h"

#include "qorex/CBaseActor.h"
#include "qorex/CDataManager.h"
#include "qorex/CoreReset.h"
#include "script/Log.h"
#include "script/Registry.h"

#include <algorithm>

namespace qorex {

namespace {
CoreResetRegistrar resetReleases([] { CSkillRelease::GetInstance()->reset(); });

// The implicit conversion to the base type needs the full definition of CBaseActor, which the
// header only declares ahead. The result is stored while the actor lives and later only compared.
const CActorSkillState* stateOf(const CBaseActor* actor) {
    return actor;
}
}  // namespace

CSkillEffect::CSkillEffect(CBaseActor* owner, engine::Vec2 position, int hitFeedback)
    : owner_(owner),
      ownerState_(owner ? stateOf(owner) : nullptr),
      position_(position),
      hitFeedback_(hitFeedback) {}

CSkillRelease* CSkillRelease::GetInstance() {
    // Never destroyed: actors held by other singletons tell it their end at exit too.
    static CSkillRelease* release = new CSkillRelease;
    return release;
}

void CSkillRelease::ReleaseSkill(CBaseActor* releaser, int skillId,
                                 const std::vector<CBaseActor*>& targets, int64_t nowMs,
                                 int hitFeedback) {
    if (!releaser) return;
    // Comes before the table lookup, so a skill with no row or with an empty effect text still
    // shouts.
    byname::SkillFuction_ShowSkillInfoPage(&releaser->GetSkillTipHolder(), releaser, skillId);

    const CDataRow* row = CDataManager::GetInstance()->GetGameData(kDataFileSkillEffect, skillId);
    if (!row || row->GetChar("Effect").empty()) return;
    for (CBaseActor* target : targets) {
        if (!target) continue;
        // Each target gets its own effect object, so an actor listed twice has two entries, each
        // undone separately. The end is fixed here: released at 10000 with a duration of 3000, the
        // entry ends at 13000, is kept by an Update at 12999 and is undone by one at 13000.
        Running entry{std::make_unique<CSkillEffect>(releaser, engine::Vec2{}, hitFeedback), target,
                      stateOf(target), row->GetChar("Effect"),
                      nowMs + row->GetInt64("INT_Duration")};
        releaser->SetInSkillEffect(true);
        target->SetInSkillEffect(true);
        byname::SkillFunction_ExecuteEffect(entry.effect.get(), target,
                                            std::string_view(entry.text));
        // The effect lives on the heap, so moving the entry leaves its address unchanged, and the
        // undo call receives the same object that the execute call did.
        running_.push_back(std::move(entry));
    }
}

void CSkillRelease::Update(int64_t nowMs) {
    if (running_.empty()) return;
    // Taken out before the calls, so a layer function that releases again changes nothing here;
    // an actor that goes meanwhile is dropped from them (ForgetActor).
    auto split = std::stable_partition(running_.begin(), running_.end(),
                                       [nowMs](const Running& r) { return r.endMs > nowMs; });
    // The partition is stable, so the ended entries stand at the back still in the order they were
    // applied, and are undone in that order.
    std::move(split, running_.end(), std::back_inserter(ending_));
    running_.erase(split, running_.end());
    for (size_t i = 0; i < ending_.size(); ++i) {
        Running& r = ending_[i];
        // Null when the target went away during an earlier undo call of this same loop; there is
        // nothing left to undo on it.
        if (!r.target) continue;
        byname::SkillFunction_RemoveEffect(r.effect.get(), r.target, std::string_view(r.text));
    }
    ending_.clear();
}

void CSkillRelease::ForgetActor(const CActorSkillState* actor) {
    // Entries still running are erased outright, but those in ending_ are only blanked below,
    // because Update may be walking that list by index and an erase would shift it.
    std::erase_if(running_, [actor](const Running& r) { return r.targetState == actor; });
    for (std::vector<Running>* list : {&running_, &ending_}) {
        for (Running& r : *list) {
            if (r.targetState == actor) r.target = nullptr;
            // An effect outlives its releaser: it stays on its target and is still undone on time,
            // with GetOwner giving null from here on.
            if (r.effect->ownerState_ == actor) {
                r.effect->owner_ = nullptr;
                r.effect->ownerState_ = nullptr;
            }
        }
    }
}

// Drops both lists without calling the undo function for any entry.
void CSkillRelease::reset() {
    running_.clear();
    ending_.clear();
}

}  // namespace qorex
