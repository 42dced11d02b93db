// The sound switches of the player's options: background music and sound effects, on or off, in
// the native setting, which the engine's audio follows (music switched off stops and is kept to
// play again when switched on; effects switched off stop).
#include "game/Util/Util.h"

#include "engine/Audio.h"
#include "qorex/CQXUtils.h"

void Util_SetMusicEnable(bool on) {
    qorex::CQXUtils::SetMusicEnable(on);
}

void Util_SetSoundEffectEnable(bool on) {
    qorex::CQXUtils::SetSoundEffectEnable(on);
}

bool Util_IsMusicEnable() {
    return qorex::CQXUtils::IsMusicEnable();
}

bool Util_IsSoundEffectEnable() {
    return qorex::CQXUtils::IsSoundEffectEnable();
}

void Util_PlayBackgroundMusic(std::string_view file) {
    engine::Audio& audio = engine::Audio::instance();
    audio.setMusicVolume(1.0f);
    // With music off the engine keeps the file silent until music is switched on.
    audio.playMusic(std::string(file), true);
}
