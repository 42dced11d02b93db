// The finished guides as the server sends them: one 64-bit set.
#include "qorex/CAccountData.h"
#include "qorex/CQXUtils.h"

namespace qorex {

void CAccountData::SetGuideFlag(int64_t bits) {
    ClearGuideFlags();
    for (int bit = 0; bit < 64; ++bit) {
        if (CQXUtils::IsHasFlags(bits, bit)) SetGuideFinished(bit, true);
    }
}

}  // namespace qorex
