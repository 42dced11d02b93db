// The sound switches of the player's options: background music and sound effects, on or off, in
// the native setting. Turning music off also stops what plays.
#include "game/Util.h"

#include "engine/Audio.h"
#include "qorex/SoundSettings.h"

void Util_SetMusicEnable(bool on) {
    qorex::CSoundSettings::GetInstance()->SetMusicEnable(on);
    if (!on) engine::Audio::instance().stopMusic();
}

void Util_SetSoundEffectEnable(bool on) {
    qorex::CSoundSettings::GetInstance()->SetSoundEffectEnable(on);
    if (!on) engine::Audio::instance().stopAllEffects();
}

bool Util_IsMusicEnable() {
    return qorex::CSoundSettings::GetInstance()->IsMusicEnable();
}

bool Util_IsSoundEffectEnable() {
    return qorex::CSoundSettings::GetInstance()->IsSoundEffectEnable();
}

void Util_PlayBackgroundMusic(std::string_view file) {
    engine::Audio& audio = engine::Audio::instance();
    audio.setMusicVolume(1.0f);
    if (Util_IsMusicEnable()) audio.playMusic(std::string(file), true);
}
