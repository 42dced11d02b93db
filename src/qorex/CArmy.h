// An army actor of the world map, found by its unique id (the march record's ArmyID). So far what
// the progress records ask of it: whether it keeps a march pending (queued behind the one it
// walks), in which case the march is shown as in battle rather than as a timer.
#pragma once

#include "qorex/CBaseActor.h"

#include <unordered_set>

namespace qorex {

class CArmy : public CBaseActor {
  public:
    explicit CArmy(int uniId) : uniId_(uniId) {}

    int GetUniID() const { return uniId_; }

    bool CheckThisMarchIsCached(int marchId) const { return cached_.count(marchId) > 0; }
    void CacheMarch(int marchId) { cached_.insert(marchId); }
    void ReleaseCachedMarch(int marchId) { cached_.erase(marchId); }

  private:
    int uniId_;
    std::unordered_set<int> cached_;
};

}  // namespace qorex
