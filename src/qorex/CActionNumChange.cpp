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
    if (!(value == formatted_)) {
        text_ = CGameLogic::GetFormatNumberString(value, shorten_);
        formatted_ = value;
    }
    // The text written again unchanged would change nothing: it is compared instead.
    if (bmLabel_) {
        if (bmLabel_->getString() != text_) bmLabel_->setString(text_);
    } else if (label_) {
        if (label_->getString() != text_) label_->setString(text_);
    }
}

void CActionNumChange::onStart() {
    bmLabel_ = dynamic_cast<engine::TextBMFont*>(target_);
    label_ = bmLabel_ ? nullptr : dynamic_cast<engine::Text*>(target_);
}

}  // namespace qorex
