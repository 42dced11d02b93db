// The native countdown label.
#include "qorex/CCountDownLabel.h"

#include "engine/Text.h"
#include "qorex/CGameLogic.h"

#include <cmath>
#include <string>

namespace qorex {

std::shared_ptr<CCountDownLabel> CCountDownLabel::create(double seconds, std::optional<double> mark,
                                                         Callback onMark) {
    return std::make_shared<CCountDownLabel>(seconds < 0 ? 0 : seconds, mark, std::move(onMark));
}

void CCountDownLabel::update(double t) {
    const double left = duration_ * (1.0 - (t > 1 ? 1 : t));
    const auto whole = static_cast<long long>(std::ceil(left));
    engine::Text* label = label_;
    if (whole != shown_ && (label || bmLabel_)) {
        shown_ = whole;
        show(CGameLogic::getFormatTimeString(static_cast<double>(whole)));
    }
    if (!mark_ || fired_) return;
    if (left <= *mark_) {
        fired_ = true;
        if (onMark_) {
            marking_ = true;
            onMark_(label);
            marking_ = false;
        }
    }
}

void CCountDownLabel::onStart() {
    shown_ = -1;
    // A count that starts at or below its mark has no crossing to report.
    fired_ = mark_ && duration_ <= *mark_;
    // Once: the update runs every frame.
    label_ = dynamic_cast<engine::Text*>(target_);
    bmLabel_ = label_ ? nullptr : dynamic_cast<engine::TextBMFont*>(target_);
    if (label_ || bmLabel_) {
        shown_ = static_cast<long long>(std::ceil(duration_));
        // A countdown started again over the same whole second (a list of timers refreshed
        // while they run) leaves the text, and its layout, as they are.
        std::string text = CGameLogic::getFormatTimeString(static_cast<double>(shown_));
        if (shownText() != text) show(std::move(text));
    }
}

const std::string& CCountDownLabel::shownText() const {
    return label_ ? label_->getString() : bmLabel_->getString();
}

void CCountDownLabel::show(std::string text) {
    if (label_) {
        label_->setString(std::move(text));
    } else if (bmLabel_) {
        bmLabel_->setString(std::move(text));
    }
}

void CCountDownLabel::Start(engine::Text* label, double seconds, std::optional<double> mark,
                            Callback onMark) {
    startOn(label, seconds, mark, std::move(onMark));
}

void CCountDownLabel::Start(engine::TextBMFont* label, double seconds) {
    startOn(label, seconds, std::nullopt, {});
}

void CCountDownLabel::startOn(engine::Widget* label, double seconds, std::optional<double> mark,
                              Callback onMark) {
    if (!label) return;
    // The label's running countdown alone on it (a list of timers filled again while they run):
    // started again in place, which is what replacing it would do, without a new action.
    if (label->getNumberOfRunningActions() == 1) {
        if (auto* running = dynamic_cast<CCountDownLabel*>(label->getActionByTag(kActionTag));
            // Not from inside its own mark's callback, whose callable is running.
            running && !running->isDone() && !running->marking_) {
            running->duration_ = seconds > 0 ? seconds : 0;
            running->mark_ = mark;
            running->onMark_ = std::move(onMark);
            running->start(label);
            return;
        }
    }
    label->stopActionByTag(kActionTag);
    auto action = create(seconds, mark, std::move(onMark));
    action->setTag(kActionTag);
    label->runAction(action);
}

}  // namespace qorex
