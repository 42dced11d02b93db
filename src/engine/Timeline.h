// Timeline animations: key frames of position, scale, rotation, opacity and visibility for the
// nodes of a layout, played over a range of frames once or looping, or held at one frame.
//
// A timeline runs as an action on the root of the layout it belongs to; its tracks name their
// nodes by tag below that root (tag kInvalidTag: the root itself; a tag no node below holds: the
// root when it carries that tag) and are bound once, when it starts running.
#pragma once

#include "engine/Action.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Timeline : public Action {
  public:
    enum class Property { Position, Scale, Rotation, Opacity, Visible };
    struct KeyFrame {
        int frame = 0;
        float x = 0;  // position x, scale x, rotation, opacity, or visibility (non-zero: shown)
        float y = 0;  // position y, scale y
        bool tween = true;  // interpolate towards the next key frame; false: hold until it
    };
    struct Track {
        int tag = kInvalidTag;
        Property property = Property::Position;
        std::vector<KeyFrame> frames;  // in frame order
    };

    static std::shared_ptr<Timeline> create();

    // The last frame of the timeline (a play without an end frame stops there).
    void setFrameCount(int frames) { duration_ = frames > 0 ? frames : 0; }
    int getFrameCount() const { return duration_; }
    void setFrameRate(double fps) { fps_ = fps > 0 ? fps : 60; }
    double getFrameRate() const { return fps_; }
    void setTimeSpeed(double speed) { speed_ = speed > 0 ? speed : 0; }
    void addTrack(Track track);
    const std::vector<Track>& getTracks() const { return tracks_; }

    // Plays from `start` to the last frame (or to `end`), once or looping.
    void gotoFrameAndPlay(int start, bool loop);
    void gotoFrameAndPlay(int start, int end, bool loop);
    // Shows `frame` at once and stays there.
    void gotoFrameAndPause(int frame);
    void pause() { playing_ = false; }
    void resume();
    bool isPlaying() const { return playing_; }
    bool isLooping() const { return loop_; }
    int getCurrentFrame() const { return current_; }
    int getStartFrame() const { return start_; }
    int getEndFrame() const { return end_; }
    // Called when the play reaches its end frame: once for a single play, at every turn of a
    // loop.
    void setLastFrameCallFunc(std::function<void()> fn) { lastFrame_ = std::move(fn); }
    void clearLastFrameCallFunc() { lastFrame_ = nullptr; }

    void start(Node* target) override;
    double advance(double dt) override;
    double getDuration() const override { return -1; }
    ActionPtr clone() const override;

  private:
    void applyFrame(int frame);
    void bind();

    std::vector<Track> tracks_;
    std::vector<std::weak_ptr<Node>> bound_;  // one per track
    int duration_ = 0;
    double fps_ = 60;
    double speed_ = 1;
    int start_ = 0;
    int end_ = 0;
    int current_ = 0;
    double time_ = 0;  // seconds since the play passed start_
    bool playing_ = false;
    bool loop_ = false;
    bool applyPending_ = false;
    std::function<void()> lastFrame_;
};

}  // namespace engine
