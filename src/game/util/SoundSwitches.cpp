// The player's music and sound-effect switches, kept by the core.
#include "game/Util.h"

#include "qorex/CQXUtils.h"

void Util_SetMusicEnable(bool on) {
    qorex::CQXUtils::SetMusicEnable(on);
}

bool Util_IsMusicEnable() {
    return qorex::CQXUtils::IsMusicEnable();
}

void Util_SetSoundEffectEnable(bool on) {
    qorex::CQXUtils::SetSoundEffectEnable(on);
}

bool Util_IsSoundEffectEnable() {
    return qorex::CQXUtils::IsSoundEffectEnable();
}
