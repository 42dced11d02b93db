// The native city building actors.
#include "qorex/CMainCityBuilding.h"

namespace qorex {

bool CMainCityBuilding::singleKind(int kind) {
    return kind == enMainCityTopFloatFunction || kind == enMainCityTopFloatFinish ||
           kind == enMainCityTopFloatAllianceHelp;
}

void CMainCityBuilding::SetTopFloatState(int kind, bool on) {
    if (!singleKind(kind)) return;
    if (on) {
        topFloatStates_ |= kind;
    } else {
        topFloatStates_ &= ~kind;
    }
}

bool CMainCityBuilding::GetTopFloatState(int kind) const {
    return singleKind(kind) && (topFloatStates_ & kind) != 0;
}

}  // namespace qorex
