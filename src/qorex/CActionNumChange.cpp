// The native number roll.
#include "qorex/CActionNumChange.h"

#include "engine/Text.h"
#include "qorex/CGameLogic.h"

#include <cmath>

namespace qorex {

std::shared_ptr<CActionNumChange> CActionNumChange::create(double seconds, int64_t from, int64_t to,
                                                           bool shorten) {
    return std::make_shared<CActionNumChange>(seconds, from, to, shorten);
}

engine::ActionPtr CActionNumChange::clone() const {
    return create(duration_, from_, to_, shorten_);
}

void CActionNumChange::update(double t) {
    // In double throughout: the two amounts come from the server, and their difference in 64-bit
    // integers can overflow.
    const double from = static_cast<double>(from_), to = static_cast<double>(to_);
    const double value = t >= 1.0 ? to : std::round(from + (to - from) * (t < 0 ? 0 : t));
    const std::string text = CGameLogic::GetFormatNumberString(value, shorten_);
    if (auto* bm = dynamic_cast<engine::TextBMFont*>(target_)) {
        bm->setString(text);
    } else if (auto* label = dynamic_cast<engine::Text*>(target_)) {
        label->setString(text);
    }
}

}  // namespace qorex
