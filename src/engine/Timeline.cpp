// Timeline animations.
#include "engine/Timeline.h"

#include "engine/Lookup.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace engine {
namespace {

// A value for a float property: beyond a float's range it stops at the range's end.
float toFloat(double v) {
    if (std::isnan(v)) return 0.0f;
    return static_cast<float>(std::clamp(v, double(-FLT_MAX), double(FLT_MAX)));
}

// An opacity from 0 to 255; NaN (a key frame set in code to one) shows as transparent.
uint8_t toOpacity(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<uint8_t>(std::clamp(std::round(v), 0.0, 255.0));
}

}  // namespace

std::shared_ptr<Timeline> Timeline::create() {
    return std::make_shared<Timeline>();
}

void Timeline::addTrack(Track track) {
    std::stable_sort(track.frames.begin(), track.frames.end(),
                     [](const KeyFrame& a, const KeyFrame& b) { return a.frame < b.frame; });
    tracks_.push_back(std::move(track));
    if (target_) bind();
}

void Timeline::start(Node* target) {
    Action::start(target);
    bind();
    // A jump made before the timeline ran shows now; otherwise the layout stays as built.
    if (applyPending_) applyFrame(current_);
}

void Timeline::bind() {
    bound_.clear();
    bound_.reserve(tracks_.size());
    for (const auto& track : tracks_) {
        Node* node = nullptr;
        // A node below the root before the root itself: a layout's timeline run on a node that
        // shares a tag with one of its children (a slider on its page's switch node) moves the
        // child, not the node it runs on.
        if (target_) {
            node = track.tag == kInvalidTag ? target_ : findByTag(target_, track.tag);
            if (!node && target_->getTag() == track.tag) node = target_;
        }
        bound_.push_back(node ? node->weak_from_this() : std::weak_ptr<Node>());
    }
}

void Timeline::gotoFrameAndPlay(int start, bool loop) {
    gotoFrameAndPlay(start, duration_, loop);
}

void Timeline::gotoFrameAndPlay(int start, int end, bool loop) {
    start_ = std::max(0, start);
    end_ = std::max(start_, end);
    loop_ = loop;
    time_ = 0;
    playing_ = true;
    current_ = start_;
    applyFrame(current_);
}

void Timeline::gotoFrameAndPause(int frame) {
    playing_ = false;
    current_ = std::max(0, frame);
    applyFrame(current_);
}

void Timeline::resume() {
    if (current_ < end_) playing_ = true;
}

double Timeline::advance(double dt) {
    if (done_ || !playing_ || !(dt > 0)) return 0;
    time_ += dt * speed_;
    auto span = [this] { return (end_ - start_) / fps_; };
    // Several turns of a short loop may fall in one frame; each reports its end. The call may
    // start another play, so the span is read again every turn.
    for (int turns = 0; playing_ && time_ >= span() - kTimeEpsilon; ++turns) {
        if (!loop_ || span() <= 0 || turns > 1000) {
            playing_ = false;
            current_ = end_;
            applyFrame(current_);
            if (lastFrame_) {
                auto fn = lastFrame_;  // the call may replace the callback
                fn();
            }
            return 0;
        }
        applyFrame(end_);
        time_ -= span();
        if (lastFrame_) {
            auto fn = lastFrame_;
            fn();
        }
        if (done_) return 0;
    }
    if (!playing_) return 0;
    const int frame = start_ + static_cast<int>(std::floor(time_ * fps_ + kTimeEpsilon));
    if (frame != current_) {
        current_ = std::min(frame, end_);
        applyFrame(current_);
    }
    return 0;
}

void Timeline::applyFrame(int frame) {
    applyPending_ = !target_;
    if (!target_) return;
    for (size_t i = 0; i < tracks_.size() && i < bound_.size(); ++i) {
        const Track& track = tracks_[i];
        if (track.frames.empty()) continue;
        NodePtr node = bound_[i].lock();
        if (!node) continue;
        // The key frame at or before `frame`, and the one after it.
        auto after = std::upper_bound(track.frames.begin(), track.frames.end(), frame,
                                      [](int f, const KeyFrame& k) { return f < k.frame; });
        // Interpolated in double: two extreme floats neither overflow nor lose the step.
        double x, y;
        if (after == track.frames.begin()) {
            x = after->x;
            y = after->y;
        } else {
            const KeyFrame& k0 = *(after - 1);
            x = k0.x;
            y = k0.y;
            if (after != track.frames.end() && k0.tween && track.property != Property::Visible) {
                const double t = double(frame - k0.frame) / double(after->frame - k0.frame);
                x = k0.x + (double(after->x) - k0.x) * t;
                y = k0.y + (double(after->y) - k0.y) * t;
            }
        }
        switch (track.property) {
            case Property::Position:
                node->setPosition(toFloat(x), toFloat(y));
                break;
            case Property::Scale:
                node->setScale(toFloat(x), toFloat(y));
                break;
            case Property::Rotation:
                node->setRotation(toFloat(x));
                break;
            case Property::Opacity:
                node->setOpacity(toOpacity(x));
                break;
            case Property::Visible:
                node->setVisible(x != 0);
                break;
        }
    }
}

ActionPtr Timeline::clone() const {
    auto copy = create();
    copy->tracks_ = tracks_;
    copy->duration_ = duration_;
    copy->fps_ = fps_;
    copy->speed_ = speed_;
    return copy;
}

}  // namespace engine
