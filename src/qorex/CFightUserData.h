// One side of a fight, and the record of a march: a progress record whose army list holds one bag
// per troop group (WarriorResID, WarriorNum, and SkillResID, SkillLv for a group with a skill).
#pragma once

#include "qorex/CProgManager.h"

#include <memory>

namespace qorex {

class CFightUserData : public CProgData {
  public:
    static std::unique_ptr<CFightUserData> create() { return std::make_unique<CFightUserData>(); }

    // A new, empty troop-group bag at the end of the army list.
    QXProperty* AddProArmyList() { return armies_.Add(); }
    const QXPropertyList& GetProArmyList() const { return armies_; }
    bool HasHeroInList() const { return GetHeroList().Count() > 0; }
    // A fight side's loot (ResType, Cnt) and released skills (SkillID, ReleaseTime,
    // IsGeekGodsSkill), one new bag per entry.
    QXProperty* AddLootResList() { return loot_.Add(); }
    const QXPropertyList& GetLootResList() const { return loot_; }
    QXProperty* AddSkillReleaseList() { return skills_.Add(); }
    const QXPropertyList& GetSkillReleaseList() const { return skills_; }

  private:
    QXPropertyList armies_;
    QXPropertyList loot_;
    QXPropertyList skills_;
};

}  // namespace qorex
