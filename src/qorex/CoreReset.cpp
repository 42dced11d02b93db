// Returns the core singletons to their start state.
#include "qorex/CoreReset.h"

#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/CHeadIconCache.h"
#include "qorex/CMapManager.h"
#include "qorex/COldSpriteInstance.h"
#include "qorex/CProgManager.h"
#include "qorex/CQXUtils.h"
#include "qorex/CTimerManager.h"
#include "qorex/CUIManger.h"
#include "qorex/ClientSink.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/Host.h"
#include "qorex/PlatformBridge.h"

#include <vector>

namespace qorex {
namespace {
// Brings the core back to its start state by resetting the singletons in a fixed order and then
// running the functions that other files handed in through a CoreResetRegistrar. The list is a
// function-local static, made on first use, so registrars that are themselves static objects can
// fill it whichever file is initialised first.
std::vector<std::function<void()>>& extraResets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

CoreResetRegistrar::CoreResetRegistrar(std::function<void()> reset) {
    if (reset) extraResets().push_back(std::move(reset));
}

void resetCore() {
    CUIManger::DestroyInstance();
    ClientSink::GetInstance()->reset();
    ClientSinkCallbackMgr::GetInstance()->reset();
    CTimerManager::GetInstance()->reset();
    CProgManager::GetInstance()->reset();
    CAccountData::GetInstance()->reset();
    CDataManager::GetInstance()->reset();
    CGameLogic::GetInstance()->reset();
    CActorManger::GetInstance()->Reset();
    CMapManager::GetInstance()->reset();
    CHeadIconCache::GetInstance()->reset();
    COldSpriteManager::GetInstance()->reset();
    CQXUtils::reset();
    PlatformBridge::GetInstance()->reset();
    Host::instance().reset();
    // These run in order of registration and must not create a registrar, as growing the vector
    // would break this loop.
    for (const auto& reset : extraResets()) reset();
}

}  // namespace qorex
