// The account's guide flags: which tutorial guides the player has finished. The account data is
// one object for the whole run, so its flags are kept here beside it.
#include "qorex/CAccountData.h"
#include "qorex/CoreReset.h"

#include <unordered_set>

namespace qorex {
namespace {

std::unordered_set<int>& finished() {
    static std::unordered_set<int> guides;
    return guides;
}

const CoreResetRegistrar resetGuides([] { finished().clear(); });

}  // namespace

bool CAccountData::IsGuideFinished(int guideId) const {
    return finished().count(guideId) > 0;
}

void CAccountData::SetGuideFinished(int guideId, bool done) {
    if (done) {
        finished().insert(guideId);
    } else {
        finished().erase(guideId);
    }
}

void CAccountData::ClearGuideFlags() {
    finished().clear();
}

}  // namespace qorex
