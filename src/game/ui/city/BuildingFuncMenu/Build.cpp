// The build request from the ring menu's Build button (at once while the queue is idle, for one
// diamond after a cost box while another build runs), its answer, and the free-finish request.
#include "engine/Audio.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/SceneMap/maincity/Neighbours.h"
#include "game/SceneMap/maincity/maincity.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/Util/Util.h"
#include "game/protobuf/MessageOps.h"
#include "game/ui/city/BuildingFuncMenu/BuildingFuncMenu.h"
#include "game/ui/city/BuildingFuncMenu/MenuState.h"
#include "qorex/CAccountData.h"
#include "script/Log.h"

#include "CProto.pb.h"

namespace {

// The request is built from the snapshot that the menu took when it opened, and the answer is
// applied to the account data, the city display and the tutorial. A touch either sends at once or
// passes through a cost box whose confirmation calls the same sender with the instant flag set.
// The open path must have filled the snapshot before a build handler runs. The answer carries its
// own building data and does not read the snapshot.
constexpr int kInstantBuildCost = 1;

void confirmBuild(bool instant) {
    const BuildingMenuSnapshot& snap = buildingFuncMenuState()->snapshot;
    // Goes by the status read when the menu opened, not by the building's present one.
    if (snap.status != 0) return;
    protocol::BuildReqInfo req;
    req.set_buildtype(snap.type);
    req.set_pos(snap.posId);
    req.set_instant(instant);
    // Only the instant request raises the waiting page here. The answer handler ends it for either
    // kind, and does so before parsing, so a dropped body cannot leave the page up.
    if (instant) WaitingConnnect_Start();
    Packet_Full(BUILD_REQ, req);
}

}  // namespace

void BuildingFunc_EventBuild(engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended) return;
    // One build runs at a time: the account's first build record is the running one.
    const bool instant = GetAccountData()->GetBuildingProgInfoByIndex(0) != nullptr;
    if (!instant) {
        confirmBuild(false);
    } else {
        MessageBoxCost_Create(
            GetGameTextChar("LC_POPBOX_Build_No_queue"), GetGameTextChar("LC_POPBOX_Titile_Notice"),
            GetGameTextChar("LC_COMMON_Instant_build"),
            [](const MessageBoxParam&) { confirmBuild(true); }, {}, kInstantBuildCost);
    }
    // Closing leaves the snapshot as it is, so the cost box can still send from it after the menu
    // has gone.
    if (buildingFuncMenuState()->snapshot.level == 0) StartCloseMainCityBuildPanel();
}

void BuildingFunc_SendFreeFinish(int64_t buildingId) {
    protocol::BuildingFreeReq req;
    req.set_progid(static_cast<int32_t>(buildingId));
    Packet_Full(BUILDING_FREE_REQ, req);
}

void BuildingFunc_OnACKBuild(const std::string& body) {
    WaitingConnnect_End();
    protocol::BuildingInfo info;
    if (!game::proto::Parse(info, body)) {
        script::log().warn("BUILD_ACK: body is no valid message, dropped");
        return;
    }
    GetAccountData()->AddBuildingInfoScript(info.id(), info.type(), info.status(), info.level(),
                                            info.pos(), info.cdtime(), info.bonus(), info.chest());
    maincity_refreshCityDisplay(info.id(), info.pos());
    // A status other than normal gets the start sound and no more; the steps below are for a
    // finished building.
    if (info.status() != BSTATUS_NORMAL) {
        engine::Audio::instance().playEffect("Sfx_Build_Start.ogg", false);
        return;
    }
    engine::Audio::instance().playEffect("Sfx_Build_Complete.ogg", false);
    maincity_refreshBuildingLvSignInfo();
    Util_BuildingComplete(GetGameTextChar("LC_HINT_Build_complete_titel"),
                          Util_GetBuildingIconByType(info.type()).value_or(""));
    neighbour::Cinematic_Guide_FinishWaitingEvent(Cinematic_WaitingEvent_BuildingLvup);
    StartCloseMainCityBuildPanel();
    if (info.type() == MainCity_Type_Senate) {
        maincity_openSenateUpgradePage();
        neighbour::MainMenuBar_RefreshResource();
        neighbour::BuildingLvup_ClosePage();
    }
}
