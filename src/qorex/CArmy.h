// An army actor of the world map, found by its unique id (the march record's ArmyID). So far what
// the progress records ask of it: whether it keeps a march pending (queued behind the one it
// walks), in which case the march is shown as in battle rather than as a timer.
#pragma once

#include "engine/Types.h"
#include "qorex/CBaseActor.h"

#include <unordered_set>

namespace qorex {

class CArmy : public CBaseActor {
  public:
    explicit CArmy(int uniId) : uniId_(uniId) {}

    int GetUniID() const { return uniId_; }
    // Where the army stands on the world map, in map coordinates (the camera can follow it).
    engine::Vec2 GetPosition() const { return position_; }
    void SetPosition(engine::Vec2 position) { position_ = position; }

    bool CheckThisMarchIsCached(int marchId) const { return cached_.count(marchId) > 0; }
    void CacheMarch(int marchId) { cached_.insert(marchId); }
    void ReleaseCachedMarch(int marchId) { cached_.erase(marchId); }

  private:
    int uniId_;
    engine::Vec2 position_;
    std::unordered_set<int> cached_;
};

}  // namespace qorex
