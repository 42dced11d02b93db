// Actions: the base, instant actions and composites.
#include "engine/Action.h"

#include <algorithm>

namespace engine {

// The composites below call this before they start their children, so `done_` is already false if
// a child's start stops the whole.
void Action::start(Node* target) {
    target_ = target;
    done_ = false;
}

void Action::stop() {
    done_ = true;
}

double InstantAction::advance(double dt) {
    // An action that has already ended uses none of the frame, so all of `dt` goes back to the
    // caller.
    if (done_) return dt;
    // Done before the work, so a call-back that stops or restarts things finds it finished.
    done_ = true;
    execute();
    return dt;
}

std::shared_ptr<CallFunc> CallFunc::create(std::function<void()> fn) {
    return std::make_shared<CallFunc>(std::move(fn));
}
ActionPtr CallFunc::clone() const {
    return create(fn_);
}
void CallFunc::execute() {
    if (fn_) fn_();
}

std::shared_ptr<CallFuncN> CallFuncN::create(std::function<void(Node*)> fn) {
    return std::make_shared<CallFuncN>(std::move(fn));
}
ActionPtr CallFuncN::clone() const {
    return create(fn_);
}
void CallFuncN::execute() {
    // The target goes to the function unchecked, so `fn_` gets a null node when the action was
    // started with one.
    if (fn_) fn_(target_);
}

void Show::execute() {
    if (target_) target_->setVisible(true);
}
void Hide::execute() {
    if (target_) target_->setVisible(false);
}
void RemoveSelf::execute() {
    if (target_) target_->removeFromParent(true);
}
void Place::execute() {
    if (target_) target_->setPosition(position_);
}

namespace {
// The composites drop null entries once, on construction; their loops and `cloneAll` then
// dereference each entry without a check.
std::vector<ActionPtr> withoutNulls(std::vector<ActionPtr> actions) {
    actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
    return actions;
}
// Copies are deep because each action holds its own target and progress, which two composites
// sharing it would overwrite.
std::vector<ActionPtr> cloneAll(const std::vector<ActionPtr>& actions) {
    std::vector<ActionPtr> out;
    out.reserve(actions.size());
    for (const auto& a : actions) out.push_back(a->clone());
    return out;
}
}  // namespace

// Sequence

std::shared_ptr<Sequence> Sequence::create(std::vector<ActionPtr> actions) {
    return std::make_shared<Sequence>(std::move(actions));
}
Sequence::Sequence(std::vector<ActionPtr> actions) : actions_(withoutNulls(std::move(actions))) {}

void Sequence::start(Node* target) {
    Action::start(target);
    index_ = 0;
    if (!actions_.empty()) actions_[0]->start(target);
}

// Passes the unused part of the frame from step to step. With steps of 0.3 s and 0.5 s,
// `advance(0.4)` ends the first, which returns 0.1, then starts the second and advances it by 0.1.
// An empty sequence ends here on its first advance and returns all of `dt`.
double Sequence::advance(double dt) {
    if (done_) return dt;
    while (index_ < actions_.size()) {
        Action& current = *actions_[index_];
        dt = current.advance(dt);
        if (done_) return 0;  // stopped from inside the step
        if (!current.isDone()) return 0;
        // The index moves before the next step starts, so a `stop()` made during that start
        // reaches the new step and not the finished one.
        if (++index_ < actions_.size()) {
            actions_[index_]->start(target_);
            if (done_) return 0;
        }
    }
    done_ = true;
    return dt;
}

void Sequence::stop() {
    // Once the last step has ended `index_` equals the size, hence the range check.
    if (index_ < actions_.size() && !actions_[index_]->isDone()) actions_[index_]->stop();
    Action::stop();
}

double Sequence::getDuration() const {
    double total = 0;
    for (const auto& a : actions_) {
        double d = a->getDuration();
        // One endless step makes the whole endless.
        if (d < 0) return -1;
        total += d;
    }
    return total;
}

ActionPtr Sequence::clone() const {
    return create(cloneAll(actions_));
}

// Spawn

std::shared_ptr<Spawn> Spawn::create(std::vector<ActionPtr> actions) {
    return std::make_shared<Spawn>(std::move(actions));
}
Spawn::Spawn(std::vector<ActionPtr> actions) : actions_(withoutNulls(std::move(actions))) {}

void Spawn::start(Node* target) {
    Action::start(target);
    for (auto& a : actions_) a->start(target);
}

// If parts with 0.2 s and 0.3 s to go get `dt` 0.5, they return 0.3 and 0.2, and the smaller, 0.2,
// is left over. Parts that ended in earlier frames are skipped and don't lower it.
double Spawn::advance(double dt) {
    if (done_) return dt;
    bool allDone = true;
    double leftover = dt;  // the frame's time beyond the longest of the parts that ended now
    for (auto& a : actions_) {
        if (a->isDone()) continue;
        double rest = a->advance(dt);
        // A part's call-back may have stopped the whole spawn; the remaining parts must not run
        // then.
        if (done_) return 0;
        if (a->isDone()) {
            leftover = std::min(leftover, rest);
        } else {
            allDone = false;
        }
    }
    if (!allDone) return 0;
    done_ = true;
    return leftover;
}

void Spawn::stop() {
    for (auto& a : actions_)
        if (!a->isDone()) a->stop();
    Action::stop();
}

double Spawn::getDuration() const {
    double longest = 0;
    for (const auto& a : actions_) {
        double d = a->getDuration();
        if (d < 0) return -1;
        longest = std::max(longest, d);
    }
    return longest;
}

ActionPtr Spawn::clone() const {
    return create(cloneAll(actions_));
}

// Repeat

std::shared_ptr<Repeat> Repeat::create(ActionPtr action, int times) {
    return std::make_shared<Repeat>(std::move(action), times);
}

void Repeat::start(Node* target) {
    Action::start(target);
    count_ = 0;
    // Being done from the start keeps `advance` from reaching a null `action_`.
    if (!action_ || times_ <= 0) {
        done_ = true;
        return;
    }
    action_->start(target);
}

// Several runs can end in one frame: three runs of 0.2 s given 0.5 end twice, and the third gets
// the last 0.1.
double Repeat::advance(double dt) {
    if (done_) return dt;
    for (;;) {
        dt = action_->advance(dt);
        if (done_) return 0;
        if (!action_->isDone()) return 0;
        if (++count_ >= times_) {
            done_ = true;
            return dt;
        }
        action_->start(target_);
        if (done_) return 0;
    }
}

void Repeat::stop() {
    if (action_ && !action_->isDone()) action_->stop();
    Action::stop();
}

double Repeat::getDuration() const {
    if (!action_) return 0;
    double d = action_->getDuration();
    // A negative `times_` counts as zero runs.
    return d < 0 ? -1 : d * std::max(times_, 0);
}

ActionPtr Repeat::clone() const {
    return create(action_ ? action_->clone() : nullptr, times_);
}

// RepeatForever

std::shared_ptr<RepeatForever> RepeatForever::create(ActionPtr action) {
    return std::make_shared<RepeatForever>(std::move(action));
}

void RepeatForever::start(Node* target) {
    Action::start(target);
    if (action_) action_->start(target);
}

// Without an action this stays unfinished until `stop()`, using up every frame.
double RepeatForever::advance(double dt) {
    if (done_ || !action_) return 0;
    // A run that takes no time repeats once a frame rather than without end.
    const bool timeless = action_->getDuration() <= kTimeEpsilon;
    // Caps the runs in one frame, so a tiny duration with a huge `dt` can't stall it; time left
    // after the last run is dropped.
    for (int guard = 0; guard < 10000; ++guard) {
        dt = action_->advance(dt);
        if (done_ || !action_->isDone()) return 0;
        action_->start(target_);
        if (done_ || timeless || dt <= 0) return 0;
    }
    return 0;
}

void RepeatForever::stop() {
    if (action_ && !action_->isDone()) action_->stop();
    Action::stop();
}

ActionPtr RepeatForever::clone() const {
    return create(action_ ? action_->clone() : nullptr);
}

}  // namespace engine
