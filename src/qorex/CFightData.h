// The fight a report attached to an army: its base bag ("NeedReturn", the fight tile ...) and its
// two sides, each a CFightUserData.
#pragma once

#include "qorex/CFightUserData.h"
#include "qorex/CQXBaseData.h"

namespace qorex {

class CFightData : public CQXBaseData {
  public:
    CFightUserData* GetAttacker() { return &attacker_; }
    CFightUserData* GetDefender() { return &defender_; }

  private:
    CFightUserData attacker_;
    CFightUserData defender_;
};

}  // namespace qorex
