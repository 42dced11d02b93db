// The native sound switches: whether background music and sound effects may play. They hold
// for the whole run (the local record sets them at start); the layer asks before it plays.
#pragma once

namespace qorex {

class CSoundSettings {
  public:
    static CSoundSettings* GetInstance();

    void SetMusicEnable(bool on) { music_ = on; }
    bool IsMusicEnable() const { return music_; }
    void SetSoundEffectEnable(bool on) { effects_ = on; }
    bool IsSoundEffectEnable() const { return effects_; }

    void reset() { *this = CSoundSettings(); }

  private:
    CSoundSettings() = default;
    bool music_ = true;
    bool effects_ = true;
};

}  // namespace qorex
