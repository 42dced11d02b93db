// The native sound switches.
#include "qorex/SoundSettings.h"

#include "qorex/CoreReset.h"

namespace qorex {

CSoundSettings* CSoundSettings::GetInstance() {
    static CSoundSettings settings;
    return &settings;
}

namespace {
CoreResetRegistrar resetSoundSettings([] { CSoundSettings::GetInstance()->reset(); });
}  // namespace

}  // namespace qorex
