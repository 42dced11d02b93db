// The host's frame.
#include "qorex/Host.h"

#include "engine/Director.h"
#include "qorex/CActorManger.h"
#include "qorex/CGameLogic.h"
#include "qorex/CHttpClient.h"
#include "qorex/CKZChatSdkHandler.h"
#include "qorex/CQXUtils.h"
#include "qorex/CSkillRelease.h"
#include "qorex/CTimerManager.h"
#include "qorex/ClientSink.h"
#include "qorex/HostCalls.h"
#include "qorex/PlatformBridge.h"
#include "script/Registry.h"

namespace qorex {

Host& Host::instance() {
    static Host host;
    return host;
}

void Host::start() {
    CGameLogic::GetInstance()->Start();
}

void Host::frame(double dt) {
    ++frames_;
    ClientSink::GetInstance()->pump();
    // What the packets marked is refreshed once, before anything else of the frame reads it.
    byname::CommMsg_RunMarkedRefreshes();
    CHttpClient::GetInstance()->pump();
    CKZChatSdkHandler::GetInstance()->Pump();
    CTimerManager::GetInstance()->Update(CQXUtils::GetCurrentServerTime());
    PlatformBridge::GetInstance()->deliverQueued();
    CGameLogic* logic = CGameLogic::GetInstance();
    logic->UpdateState();
    byname::Gamelogic_Update(logic->GetCurrentStateType(), dt);
    byname::KZ_Chat_OnUpdate();
    if (CGameMapLevel* level = logic->GetCurGameMapLevel()) level->RunScripts();
    CActorManger::GetInstance()->UpdateArmies(CQXUtils::GetCurrentServerTime());
    CSkillRelease::GetInstance()->Update(CQXUtils::GetCurrentServerTime());
    // Actions, timelines and schedules move last, so what the layer started this frame moves too.
    engine::Director::instance().update(dt);
}

}  // namespace qorex
