// The fight a report attached to an army: its base bag ("NeedReturn", the fight tile ...), its
// captives (UserID, HeroID) and its two sides, each a CFightUserData.
#pragma once

#include "qorex/CFightUserData.h"
#include "qorex/CQXBaseData.h"

#include <memory>

namespace qorex {

class CFightData : public CQXBaseData {
  public:
    static std::unique_ptr<CFightData> create() { return std::make_unique<CFightData>(); }
    QXProperty* GetBaseParam() { return GetSubParam(); }
    const QXProperty* GetBaseParam() const { return GetSubParam(); }
    QXProperty* AddCaptiveInfo() { return captives_.Add(); }
    const QXPropertyList& GetCaptiveList() const { return captives_; }
    CFightUserData* GetAttacker() { return &attacker_; }
    CFightUserData* GetDefender() { return &defender_; }
    const CFightUserData* GetAttacker() const { return &attacker_; }
    const CFightUserData* GetDefender() const { return &defender_; }

  private:
    QXPropertyList captives_;
    CFightUserData attacker_;
    CFightUserData defender_;
};

}  // namespace qorex
