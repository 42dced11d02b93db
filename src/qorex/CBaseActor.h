// What every native actor of a map scene has: its use state. The layer never deletes an actor;
// it marks one it is done with, and the actor manager removes it at the end of the frame.
#pragma once

#include "qorex/CActorSkillState.h"

namespace qorex {

// Use state of an actor; the layer's enUseState_ constants mirror these values.
enum enUseState {
    enUseState_Normal = 0,
    enUseState_NeedRemove = 1,
};

class CBaseActor : public CActorSkillState {
  public:
    CBaseActor() = default;
    CBaseActor(const CBaseActor&) = delete;
    CBaseActor& operator=(const CBaseActor&) = delete;
    virtual ~CBaseActor() = default;

    // Marking an actor enUseState_NeedRemove asks its manager to remove it; the actor stays
    // valid, and is still found, until then.
    void SetUseState(int state);
    int GetUseState() const { return useState_; }

  private:
    int useState_ = enUseState_Normal;
};

}  // namespace qorex
