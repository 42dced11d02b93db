// The host's frame: what the native core does every frame around the layer's own tick.
#pragma once

namespace qorex {

class Host {
public:
    static Host& instance();

    // One frame of `dt` seconds: the core's own work, then the layer's `Gamelogic_Update`
    // (current game state, frame time in seconds), called by name.
    void frame(double dt);
    long long frameCount() const { return frames_; }

private:
    long long frames_ = 0;
};

}  // namespace qorex
