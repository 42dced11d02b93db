// The self-filling loading bar and the self-counting label.
#include "qorex/CTimedWidgets.h"

#include "engine/Action.h"
#include "engine/ImageView.h"
#include "engine/Text.h"
#include "qorex/CGameLogic.h"
#include "qorex/CQXUtils.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace qorex {
namespace {

// Runs for ever; sets the bar from the server time at every step.
class TimedFill final : public engine::Action {
  public:
    TimedFill(int64_t start, int64_t end) : start_(start), end_(end) {}
    void start(engine::Node* target) override {
        Action::start(target);
        apply();
    }
    double advance(double) override {
        apply();
        return 0;
    }
    double getDuration() const override { return -1; }
    engine::ActionPtr clone() const override { return std::make_shared<TimedFill>(start_, end_); }

  private:
    void apply() {
        auto* bar = static_cast<engine::LoadingBar*>(getTarget());
        if (!bar) return;
        // In doubles: the times come from the server, and their difference need not fit.
        const double span = static_cast<double>(end_) - static_cast<double>(start_);
        if (span <= 0) {
            bar->setPercent(100);
            return;
        }
        const double done =
            static_cast<double>(CQXUtils::GetCurrentServerTime()) - static_cast<double>(start_);
        bar->setPercent(static_cast<float>(std::clamp(done * 100.0 / span, 0.0, 100.0)));
    }
    int64_t start_;
    int64_t end_;
};

// Counts its seconds down by the engine's frame time and rewrites the label when the whole
// second shown changes.
class CountDown final : public engine::Action {
  public:
    CountDown(double seconds, std::function<void()> onZero)
        : left_(seconds), onZero_(std::move(onZero)) {}
    void start(engine::Node* target) override {
        Action::start(target);
        shown_ = -1;
        write();
    }
    double advance(double dt) override {
        left_ = std::max(0.0, left_ - dt);
        write();
        // Called once, last: the handler may close the page that holds the label.
        if (left_ <= 0 && onZero_) {
            std::function<void()> fn = std::move(onZero_);
            onZero_ = nullptr;
            fn();
        }
        return 0;
    }
    double getDuration() const override { return -1; }
    engine::ActionPtr clone() const override { return std::make_shared<CountDown>(left_, onZero_); }
    double left() const { return left_; }

  private:
    void write() {
        auto* label = static_cast<engine::TextBMFont*>(getTarget());
        const auto whole = static_cast<int64_t>(std::ceil(std::max(0.0, left_)));
        if (!label || whole == shown_) return;
        shown_ = whole;
        label->setString(CGameLogic::getFormatTimeString(static_cast<double>(whole)));
    }
    double left_;
    std::function<void()> onZero_;
    int64_t shown_ = -1;
};

}  // namespace

void StartTimedLoadingBar(engine::LoadingBar* bar, int64_t startMs, int64_t endMs) {
    if (!bar) return;
    bar->stopActionByTag(kTimedWidgetActionTag);
    auto fill = std::make_shared<TimedFill>(startMs, endMs);
    fill->setTag(kTimedWidgetActionTag);
    bar->runAction(fill);
}

void StartCountDown(engine::TextBMFont* label, double seconds, std::function<void()> onZero) {
    if (!label) return;
    label->stopActionByTag(kTimedWidgetActionTag);
    auto count =
        std::make_shared<CountDown>(std::isnan(seconds) ? 0.0 : seconds, std::move(onZero));
    count->setTag(kTimedWidgetActionTag);
    label->runAction(count);
}

void StopCountDown(engine::TextBMFont* label) {
    if (label) label->stopActionByTag(kTimedWidgetActionTag);
}

double GetCountDownLeft(const engine::TextBMFont* label) {
    if (!label) return 0;
    const auto* count =
        dynamic_cast<const CountDown*>(label->getActionByTag(kTimedWidgetActionTag));
    return count ? count->left() : 0;
}

}  // namespace qorex
