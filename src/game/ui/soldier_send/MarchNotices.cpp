// The two march notices of `ui/Soldier_Send`. They keep no state; every step is reached by name,
// so a page or feature that is not loaded is simply skipped.
#include "game/ui/soldier_send/MarchNotices.h"

#include "CProto1.pb.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/enumdata.h"
#include "game/Fight/FightFunction.h"
#include "game/protobuf/MessageOps.h"
#include "qorex/CProgManager.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "script/Log.h"
#include "script/Registry.h"

namespace {

// The refreshers both notices end with, in order.
void refreshPages() {
    // The static names are built at the first call and reused for later notices.
    static const script::FuncName bar("MainMenu_RefreshBuildProgressBar");
    static const script::FuncName speedUp("SpeedUp_UpdateData");
    static const script::FuncName marchList("TroopProgList_RefreshInfoPage");
    bar.call<void()>();
    speedUp.call<void()>();
    marchList.call<void()>();
}

}  // namespace

void Soldier_Send_OnMarchNtfSC(const std::string& body) {
    protocol::MarchNtfInfo info;
    // Nothing is touched before the body has parsed, so a broken notice changes no state.
    if (!game::proto::Parse(info, body)) {
        script::log().warn("MARCH_NTF: body is no valid message, dropped");
        return;
    }
    const protocol::SimpleMarch& march = info.simplemarch();
    // The watchtower holds the warnings (sorted by it); it reports whether this march is one.
    static const script::FuncName tower("Tower_Enemy_UpdateDataByMarchID");
    // The call gives no value when the tower function is not there; value_or(false) then treats
    // the march as no warning and skips both tower refreshes.
    if (tower.call<bool(int, int64_t)>(march.marchid(), march.progend()).value_or(false)) {
        static const script::FuncName list("Tower_Enemy_RefreshList");
        static const script::FuncName detail("Tower_Enemy_RefreshDetail");
        list.call<void()>();
        detail.call<void()>();
    }
    // Receives a pointer to the local message, which lives only until this function returns.
    FightFunction_DealMarchNtfSC(&info);
    // The pages are refreshed after the march has been handled, so they read its result; the
    // garrison message goes last.
    refreshPages();
    static const script::FuncName garrison("Rezerur_Garrison_MarchBeginSendGarrsionMsg");
    garrison.call<void(int64_t, int, int)>(march.userid(), march.marchtype(), info.subtype());
}

void Soldier_Send_OnMarchCompleteNtfSC(const std::string& body) {
    protocol::MarchComplete info;
    if (!game::proto::Parse(info, body)) {
        script::log().warn("MARCH_COMPLETE_NTF: body is no valid message, dropped");
        return;
    }
    qorex::CProgManager* manager = qorex::CProgManager::GetInstance();
    // Without the progress manager the whole notice ends here, including the fight and garrison
    // steps.
    if (!manager) return;
    // The march leaves the progress data before refreshPages, so the refreshed bar and march list
    // no longer find it.
    manager->RemoveProgDataByTypeID(enProgType_March, info.marchid());
    FightFunction_DealMarchCompleteNtf(info.maptroopid(), info.needfight(), info.canenter());
    refreshPages();
    static const script::FuncName garrison("Rezerur_Garrison_MarchCompleteSendGarrsionMsg");
    garrison.call<void(int)>(info.marchid());
}

// Each handler is defined in the registry under a name, and the message callback is registered
// with that same name, not with the function. Both halves are needed for a notice to arrive.
void Soldier_Send_LoadMarchNotices() {
    script::Registry& r = script::Registry::instance();
    r.define(byname::Soldier_Send_OnMarchNtfSC, Soldier_Send_OnMarchNtfSC);
    r.define(byname::Soldier_Send_OnMarchCompleteNtfSC, Soldier_Send_OnMarchCompleteNtfSC);
    qorex::ClientSinkCallbackMgr* callbacks = qorex::ClientSinkCallbackMgr::GetInstance();
    callbacks->RegisterScriptFunc(MARCH_NTF, byname::Soldier_Send_OnMarchNtfSC);
    callbacks->RegisterScriptFunc(MARCH_COMPLETE_NTF, byname::Soldier_Send_OnMarchCompleteNtfSC);
}
