// The device's keys as the host hands them on: the back key closes the page on top, and only
// when there is none to close does the layer hear of it (and offer to quit).
#include "qorex/CUIManger.h"
#include "qorex/Host.h"
#include "qorex/HostCalls.h"
#include "script/Registry.h"

namespace qorex {

void Host::keyReleased(int keyCode) {
    if (keyCode == kBackKey && CUIManger::GetInstance()->OnBackKey()) return;
    byname::Gamelogic_keyKeyBoardReleaseCallBack(keyCode);
}

}  // namespace qorex
