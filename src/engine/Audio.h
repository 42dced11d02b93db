// Audio as a recorder: nothing is heard; every request is kept in order so tests can read what
// would have played.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Audio {
  public:
    enum class Kind {
        MusicPlay,
        MusicStop,
        MusicPause,
        MusicResume,
        EffectPlay,
        EffectStop,
        EffectsStopAll,
        Preload
    };
    struct Event {
        Kind kind;
        std::string file;
        int id = 0;  // the effect's id
        bool loop = false;
    };

    static Audio& instance();

    void playMusic(std::string file, bool loop = true);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    bool isMusicPlaying() const { return musicPlaying_; }
    const std::string& currentMusic() const { return music_; }
    // Returns the effect's id (from 1).
    int playEffect(std::string file, bool loop = false);
    void stopEffect(int id);
    void stopAllEffects();
    void preload(std::string file);
    void setMusicVolume(float v) { musicVolume_ = v; }
    float getMusicVolume() const { return musicVolume_; }
    void setEffectsVolume(float v) { effectsVolume_ = v; }
    float getEffectsVolume() const { return effectsVolume_; }

    // The player's switches. With music off, music asked for is remembered but not played,
    // and plays when music is switched on again; switching off stops what plays. With effects
    // off, effects are not played (their id is 0) and switching off stops those playing.
    void setMusicEnabled(bool on);
    bool isMusicEnabled() const { return musicEnabled_; }
    void setEffectsEnabled(bool on);
    bool isEffectsEnabled() const { return effectsEnabled_; }

    const std::vector<Event>& events() const { return events_; }
    // How many times an effect was played.
    size_t effectCount(std::string_view file) const;
    // Forgets what played; the player's switches stay as they are.
    void clear();

  private:
    std::vector<Event> events_;
    std::string music_;
    bool musicPlaying_ = false;
    int nextEffect_ = 1;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    bool musicEnabled_ = true;
    bool effectsEnabled_ = true;
    bool musicLoop_ = true;
};

}  // namespace engine
