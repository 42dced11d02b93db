// The audio recorder.
#include "engine/Audio.h"

#include <algorithm>

namespace engine {

// The function-local static is built on the first call, so there is one recorder and every caller
// appends to the same event list.
Audio& Audio::instance() {
    static Audio audio;
    return audio;
}

void Audio::playMusic(std::string file, bool loop) {
    music_ = file;
    musicLoop_ = loop;
    // The name and loop flag are stored before the switch is tested, so a request made while music
    // is off can be replayed later by setMusicEnabled.
    if (!musicEnabled_) return;
    musicPlaying_ = true;
    events_.push_back({Kind::MusicPlay, std::move(file), 0, loop});
}

void Audio::setMusicEnabled(bool on) {
    if (on == musicEnabled_) return;
    // The switch must change before playMusic is called below, which returns without an event
    // while it still reads off.
    musicEnabled_ = on;
    if (!on && musicPlaying_) {
        musicPlaying_ = false;
        events_.push_back({Kind::MusicStop, music_, 0, false});
    } else if (on && !music_.empty()) {
        playMusic(music_, musicLoop_);
    }
}

void Audio::setEffectsEnabled(bool on) {
    if (on == effectsEnabled_) return;
    effectsEnabled_ = on;
    if (!on) stopAllEffects();
}

void Audio::stopMusic() {
    // The stop event takes its copy of the name before music_ is cleared; with the name gone,
    // switching music off and on again does not bring this track back.
    musicPlaying_ = false;
    events_.push_back({Kind::MusicStop, music_, 0, false});
    music_.clear();
}

void Audio::pauseMusic() {
    musicPlaying_ = false;
    events_.push_back({Kind::MusicPause, music_, 0, false});
}

void Audio::resumeMusic() {
    musicPlaying_ = !music_.empty();
    events_.push_back({Kind::MusicResume, music_, 0, false});
}

int Audio::playEffect(std::string file, bool loop) {
    // Ids count up from 1, so 0 can only mean that nothing was played and no event was recorded.
    if (!effectsEnabled_) return 0;
    const int id = nextEffect_++;
    events_.push_back({Kind::EffectPlay, std::move(file), id, loop});
    return id;
}

void Audio::stopEffect(int id) {
    events_.push_back({Kind::EffectStop, "", id, false});
}

void Audio::stopAllEffects() {
    events_.push_back({Kind::EffectsStopAll, "", 0, false});
}

void Audio::preload(std::string file) {
    events_.push_back({Kind::Preload, std::move(file), 0, false});
}

size_t Audio::effectCount(std::string_view file) const {
    return static_cast<size_t>(std::count_if(
        events_.begin(), events_.end(),
        [file](const Event& e) { return e.kind == Kind::EffectPlay && e.file == file; }));
}

void Audio::clear() {
    events_.clear();
    music_.clear();
    musicPlaying_ = false;
    // Numbering restarts, so an id handed out before the clear can be given to another effect
    // afterwards.
    nextEffect_ = 1;
    musicVolume_ = effectsVolume_ = 1;
    musicLoop_ = true;
}

}  // namespace engine
