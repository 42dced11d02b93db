// The two march notices of `ui/Soldier_Send`. They keep no state; every step is reached by name,
// so a page or feature that is not loaded is simply skipped.
#include "game/ui/marches/Soldier_Send/MarchNotices.h"

#include "CProto1.pb.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/enumdata.h"
#include "game/Fight/FightFunction/FightFunction.h"
#include "game/Rezerur/Rezerur_Garrison.h"
#include "game/protobuf/MessageOps.h"
#include "game/ui/city/SpeedUpPage.h"
#include "game/ui/marches/TroopProgList_Info/TroopProgList_Info.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/ui/tower/Tower_Enemy/TowerPages.h"
#include "game/ui/tower/Tower_Enemy/Tower_Enemy.h"
#include "qorex/CProgManager.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "script/Log.h"
#include "script/Registry.h"

namespace {

// The refreshers both notices end with, in order.
void refreshPages() {
    byname::MainMenu_RefreshBuildProgressBar();
    byname::SpeedUp_UpdateData();
    byname::TroopProgList_RefreshInfoPage();
}

}  // namespace

void Soldier_Send_OnMarchNtfSC(const std::string& body) {
    protocol::MarchNtfInfo info;
    if (!game::proto::Parse(info, body)) {
        script::log().warn("MARCH_NTF: body is no valid message, dropped");
        return;
    }
    const protocol::SimpleMarch& march = info.simplemarch();
    // The watchtower holds the warnings (sorted by it); it reports whether this march is one.
    if (byname::Tower_Enemy_UpdateDataByMarchID(march.marchid(), march.progend()).value_or(false)) {
        byname::Tower_Enemy_RefreshList();
        byname::Tower_Enemy_RefreshDetail();
    }
    FightFunction_DealMarchNtfSC(&info);
    refreshPages();
    byname::Rezerur_Garrison_MarchBeginSendGarrsionMsg(march.userid(), march.marchtype(),
                                                       info.subtype());
}

void Soldier_Send_OnMarchCompleteNtfSC(const std::string& body) {
    protocol::MarchComplete info;
    if (!game::proto::Parse(info, body)) {
        script::log().warn("MARCH_COMPLETE_NTF: body is no valid message, dropped");
        return;
    }
    qorex::CProgManager* manager = qorex::CProgManager::GetInstance();
    if (!manager) return;
    // The player's own marches are the manager's records (others' are kept apart).
    const bool own = manager->GetProgData(enProgType_March, info.marchid()) != nullptr;
    manager->RemoveProgDataByTypeID(enProgType_March, info.marchid());
    FightFunction_DealMarchCompleteNtf(info.maptroopid(), info.needfight(), info.canenter(), own);
    refreshPages();
    byname::Rezerur_Garrison_MarchCompleteSendGarrsionMsg(info.marchid());
}

void Soldier_Send_LoadMarchNotices() {
    script::Registry& r = script::Registry::instance();
    r.define(byname::Soldier_Send_OnMarchNtfSC, Soldier_Send_OnMarchNtfSC);
    r.define(byname::Soldier_Send_OnMarchCompleteNtfSC, Soldier_Send_OnMarchCompleteNtfSC);
    qorex::ClientSinkCallbackMgr* callbacks = qorex::ClientSinkCallbackMgr::GetInstance();
    callbacks->RegisterScriptFunc(MARCH_NTF, byname::Soldier_Send_OnMarchNtfSC);
    callbacks->RegisterScriptFunc(MARCH_COMPLETE_NTF, byname::Soldier_Send_OnMarchCompleteNtfSC);
}
