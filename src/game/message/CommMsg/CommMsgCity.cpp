// The common notifications of the city: buildings and their build timers, troops and training
// timers, map groups and map users, items, and the tutorial's save and monster answers.
#include "game/Cinematic/Cinematic_Guide.h"
#include "game/Cinematic/City_Cinematic_main.h"
#include "game/Cinematic/Guide_StepFunctions.h"
#include "game/SceneMap/maincity/maincity.h"
#include "game/message/CommMsg/CommMsg.h"
#include "game/message/CommMsg/CommMsgCalls.h"
#include "game/message/CommMsg/CommMsgMarks.h"

#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "game/Cinematic/Cinematic_main.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/enumdata.h"
#include "game/ProgManager/ProgManager.h"
#include "game/UISystem/TipsManager.h"
#include "game/Util/Util.h"
#include "game/protobuf/MessageOps.h"

#include "engine/Audio.h"
#include "game/shopbag/shopbag/shopbag.h"
#include "game/ui/chat/Chat_RedBag.h"
#include "game/ui/city/BuildingFuncMenu/BuildingFuncMenu.h"
#include "game/ui/city/BuildingLvup.h"
#include "game/ui/city/SpeedUpPage.h"
#include "game/ui/items/Material_List.h"
#include "game/ui/items/Material_Single.h"
#include "game/ui/marches/TroopProgList_Info/TroopProgList_Info.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/ui/troops/SoldierCamp_Destory.h"
#include "game/ui/troops/SoldierCamp_Train/TrainPage.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/CProgManager.h"
#include "script/Log.h"
#include "script/Registry.h"

#include <algorithm>
#include <vector>

namespace {

// TroopInfo.Type: soldiers trained, soldiers healed.
constexpr int kTroopsTrained = 1;
constexpr int kTroopsHealed = 2;
// The keys of a build record without help counters: ProgType, ProgID, ProgStart, ProgEnd,
// JoinedAs.
constexpr size_t kBuildRecordKeys = 5;

template <class M>
bool parse(M& message, std::string_view body, const char* what) {
    if (game::proto::Parse(message, body)) return true;
    script::log().warn("{}: body does not parse ({} bytes)", what, body.size());
    return false;
}

void storeBuilding(qorex::CAccountData* account, const protocol::BuildingInfo& b) {
    account->AddBuildingInfoScript(b.id(), b.type(), b.status(), b.level(), b.pos(), b.cdtime(),
                                   b.bonus(), b.chest());
}

// The build timers are always the whole list: afterwards the manager holds exactly the entries
// with time, in the message's order. The list comes with every change of any build, so when the
// held records already stand in that order (the usual case) they are written over in place and
// only the gone ones removed; otherwise the list is rebuilt.
void replaceBuildTimers(
    qorex::CAccountData* account,
    const google::protobuf::RepeatedPtrField<protocol::BuildingProgInfo>& progs) {
    qorex::CProgManager* manager = qorex::CProgManager::GetInstance();
    // Reused from list to list (the handlers never run inside one another): no allocation once
    // they have grown to the city's number of build queues.
    static std::vector<const protocol::BuildingProgInfo*> listed;
    static std::vector<int> gone;
    static std::vector<qorex::CProgData*> kept;  // the held records that stay, in their order
    listed.clear();
    gone.clear();
    kept.clear();
    for (const protocol::BuildingProgInfo& p : progs) {
        if (p.progstart() < p.progend()) listed.push_back(&p);
    }
    const auto isListed = [](int id) {
        return std::any_of(listed.begin(), listed.end(),
                           [id](const protocol::BuildingProgInfo* p) { return p->id() == id; });
    };
    bool inPlace = manager != nullptr;
    size_t next = 0;  // the message entry the next kept record must be
    const int heldCount = inPlace ? manager->GetProgDataCount(enProgType_Build) : 0;
    for (int i = 0; inPlace && i < heldCount; ++i) {
        qorex::CProgData* record = manager->GetProgDataByTypeIndex(enProgType_Build, i);
        const int id = record->GetProgID();
        if (!isListed(id)) {
            gone.push_back(id);
        } else if (next < listed.size() && listed[next]->id() == id) {
            ++next;
            kept.push_back(record);
        } else {
            inPlace = false;
        }
    }
    if (!inPlace) {
        account->ClearBuildingProgInfoScript();
        kept.clear();
    } else {
        // Removing a record leaves the others where they are.
        for (int id : gone) manager->RemoveProgDataByTypeID(enProgType_Build, id);
    }
    for (size_t i = 0; i < listed.size(); ++i) {
        const protocol::BuildingProgInfo* p = listed[i];
        // In place, the first entries are the kept records in their order (found above).
        qorex::CProgData* held = i < kept.size() ? kept[i]
                                 : manager       ? manager->GetProgData(enProgType_Build, p->id())
                                                 : nullptr;
        if (!held) {
            AddBuildingProg(p->id(), p->progstart(), p->progend(), p->joinedas());
            continue;
        }
        // Written over in place, as AddBuildingProg would (its kind and id are the ones it is
        // filed under), and read as a new one would: no help counters yet.
        qorex::QXProperty* bag = held->GetSubParam();
        bag->SetInt64("ProgStart", p->progstart());
        bag->SetInt64("ProgEnd", p->progend());
        bag->SetBoolean("JoinedAs", p->joinedas());
        // A record filed under its kind and a nonzero id holds those two keys and the three
        // just written; only help counters come beyond them, so a bag of five holds none.
        if (bag->Size() > kBuildRecordKeys || p->id() == 0) {
            bag->Remove("Times");
            bag->Remove("MaxTimes");
        }
    }
}

}  // namespace

void CommMsg_OnBuildingNtf(const std::string& body) {
    protocol::BuildingNtfInfo info;
    if (!parse(info, body, "BUILDING_NTF")) return;
    qorex::CAccountData* account = GetAccountData();
    if (!account) return;
    replaceBuildTimers(account, info.progs());
    account->ClearBuildingInfoScript();
    for (const protocol::BuildingInfo& b : info.buildings()) storeBuilding(account, b);
}

void CommMsg_OnBuildingProgNtf(std::string_view body) {
    protocol::BuildProgNtfInfo& info = game::commmsg::reusedMessage<protocol::BuildProgNtfInfo>();
    if (!parse(info, body, "BUILD_PROG_NTF")) return;
    qorex::CAccountData* account = GetAccountData();
    if (!account) return;
    replaceBuildTimers(account, info.progs());
    // The rows, bars, ghosts and pages are refreshed once in the next frame; the tutorial's mark
    // is only a flag its runner reads later.
    game::commmsg::RefreshMarks& marks = game::commmsg::refreshMarks();
    marks.buildTimers = true;
    marks.any = true;
    Cinematic_Guide_FinishWaitingEvent(Cinematic_WaitingEvent_BuildingLvupAckMsgRecv);
}

void CommMsg_OnBuildingCompleteNtf(const std::string& body) {
    protocol::BuildingInfo info;
    if (!parse(info, body, "BUILD_COMPLETE_NTF")) return;
    qorex::CAccountData* account = GetAccountData();
    if (!account) return;
    storeBuilding(account, info);
    byname::MainMenu_RefreshBuildProgressBar();
    byname::maincity_refreshCityDisplay(int64_t{info.id()}, info.pos());
    byname::maincity_refreshBuildingLvSignInfo();
    byname::SpeedUp_UpdateData();
    // A build-start sound may still be playing: the completion is the one sound left.
    engine::Audio::instance().stopAllEffects();
    engine::Audio::instance().playEffect("Sfx_Build_Complete.ogg");
    Util_BuildingComplete(GetGameTextChar("LC_HINT_Build_complete_titel"),
                          Util_GetBuildingIconByType(info.type()).value_or(""));
    Cinematic_Guide_FinishWaitingEvent(Cinematic_WaitingEvent_BuildingLvup);
    byname::StartCloseMainCityBuildPanel();
    if (info.type() != MainCity_Type_Senate) return;
    Util_MainLevelUpdate();
    byname::maincity_openSenateUpgradePage();
    byname::MainMenuBar_RefreshResource();
    byname::BuildingLvup_ClosePage();
}

void CommMsg_OnBuildUpdateNtf(const std::string& body) {
    protocol::BuildingInfo info;
    if (!parse(info, body, "BUILD_UPDATE_NTF")) return;
    if (qorex::CAccountData* account = GetAccountData()) storeBuilding(account, info);
}

void CommMsg_OnBUILDING_FREE_INFO_NTF(const std::string& body) {
    protocol::ProBuildingFreeInfoNtf info;
    if (!parse(info, body, "BUILDING_FREE_INFO_NTF")) return;
    if (qorex::CAccountData* account = GetAccountData()) {
        account->SetInt64Param("MaxFreeTime", info.maxfreetime());
    }
}

void CommMsg_OnTroopNtf(const std::string& body) {
    protocol::TroopInfo info;
    if (!parse(info, body, "TROOP_NTF")) return;
    qorex::CAccountData* account = GetAccountData();
    qorex::CProgManager* progs = qorex::CProgManager::GetInstance();
    if (!account || !progs) return;
    qorex::CTroopInfo* troops = account->GetTroopInfo();

    // The first army type, in the message's order, that grew: the tip names it alone.
    const int kind = info.type();
    if (kind == kTroopsTrained || kind == kTroopsHealed) {
        int grownType = 0;
        int64_t gained = 0;
        for (const protocol::ProArmyInfo& a : info.totaltroops()) {
            const int64_t held = troops->GetTotlalTroopsNumByType(a.armytype());
            if (a.armycount() > held) {
                grownType = a.armytype();
                gained = a.armycount() - held;
                break;
            }
        }
        const qorex::CDataRow* row = gained > 0 ? qorex::CDataManager::GetInstance()->GetGameData(
                                                      DataFileWarriorData, grownType)
                                                : nullptr;
        if (row) {
            const char* key =
                kind == kTroopsTrained ? "LC_OTHER_Army_Trained_Tips" : "LC_OTHER_Army_Cured_Tips";
            std::string tip = GameTextStringReplace(GetGameTextChar(key), gained, 1);
            tip = GameTextStringReplace(tip, GetGameTextChar(row->GetChar("STR_LC_N")), 2);
            TipsManager_ShowTips(tip);
            if (kind == kTroopsTrained) {
                Util_BuildingComplete(GetGameTextChar("LC_HINT_Ordnance_complete_title"),
                                      row->GetChar("Icon"));
            }
        }
    }

    troops->ClearTroopInfoDataScript();
    progs->RemoveProgDataByType(enProgType_Troops);
    for (const protocol::ProArmyInfo& a : info.totaltroops()) {
        troops->AddTotalTroopsScript(a.armytype(), a.armycount());
    }
    for (const protocol::ProArmyInfo& a : info.citytroops()) {
        troops->AddCityTroopsScript(a.armytype(), a.armycount());
    }
    // Training timers are kept whatever their times.
    for (const protocol::TroopProgInfo& p : info.progs()) {
        qorex::CProgData* record =
            AddTroopProg(p.progid(), p.progstart(), p.progend(), p.iswait(), p.armytype());
        if (!record) continue;
        for (const protocol::ProArmyInfo& a : p.troops())
            record->AddTroops(a.armytype(), a.armycount());
    }
    troops->SortTotalTroop();
    troops->SortCityTroop();

    byname::SoldierCamp_Train_ResetPage();
    byname::MainMenu_RefreshBuildProgressBar();
    byname::SpeedUp_UpdateData();
    byname::SoldierCamp_Destory_RefreshHasInfo();
    byname::SoldierCamp_Destory_RefreshTrainBtnState();
    if (kind != kTroopsTrained) return;
    Cinematic_Guide_FinishWaitingEvent(Cinematic_WaitingEvent_TrainSoldierSucc);
    byname::City_Cinematic_RefreshBuildSoldier();
    byname::City_Cinematic_StartMoveToPark(info.armytype());
}

void CommMsg_OnUserMapInfoNtf(const std::string& body) {
    protocol::UserMapInfo info;
    if (!parse(info, body, "USER_MAP_NTF")) return;
    qorex::CAccountData* account = GetAccountData();
    if (!account) return;
    account->ClearMapGroupInfo();
    for (const protocol::UserMapGroup& g : info.groups()) {
        account->AddMapGroupInfoScript(
            g.tiletype(), g.pos().xpos(), g.pos().ypos(), g.group().maptroopid(),
            static_cast<int>(g.group().totalcount()), g.group().heroid(), g.rallyuserid());
    }
    byname::MainMenu_RefreshMarchListButton();
    byname::TroopProgList_RefreshInfoPage();
}

void CommMsg_OnMapUserListNtf(const std::string& body) {
    protocol::MapUserList info;
    if (!parse(info, body, "MAP_USER_LIST")) return;
    qorex::CAccountData* account = GetAccountData();
    if (!account) return;
    for (const protocol::SimpleMapUser& u : info.userlist()) {
        account->AddSimpleMapUserScript(u.userid(), u.name(), u.pos().xpos(), u.pos().ypos());
    }
}

void CommMsg_OnUserItemsNtf(const std::string& body) {
    protocol::UserItems info;
    if (!parse(info, body, "USER_ITEMS_NTF")) return;
    qorex::CAccountData* account = GetAccountData();
    if (!account) return;
    account->ClearProItemScript();
    for (const protocol::ProItemInfo& item : info.items()) {
        account->AddProItemDataScript(item.id(), item.amount());
    }
    byname::ShopBag_InitData();
}

void CommMsg_OnUpdateUserItem(const std::string& body) {
    protocol::UserItems info;
    if (!parse(info, body, "ITEM_UPDATE_NTF")) return;
    qorex::CAccountData* account = GetAccountData();
    if (!account) return;
    for (const protocol::ProItemInfo& item : info.items()) {
        account->UpdateProItemData(item.id(), item.amount());
        if (item.id() == kRedBagItemId) byname::Chat_Window_RefreshRedBagCostInfo();
    }
    byname::Material_List_RefreshList();
    byname::ShopBag_RefreshShown();
}

void CommMsg_OnBuyItemAck(const std::string&) {
    WaitingConnnect_End();
    TipsManager_ShowTips(GetGameTextChar("LC_HINT_market_buy_text"));
    byname::Material_Single_RefreshPage();
    byname::Material_List_RefreshPage();
}

void CommMsg_OnUseItemAck(const std::string&) {
    WaitingConnnect_End();
    byname::Material_List_RefreshPage();
}

void CommMsg_OnSaveGuideAck(const std::string& body) {
    protocol::PlayerGuide info;
    if (!parse(info, body, "SAVE_PLAYER_GUIDE_ACK")) return;
    // Only the confirmation of the save still pending clears it: an older one leaves the newer
    // save to be sent again after a reconnect.
    const auto pending = byname::Cinematic_Guide_GetUnFinishGuideID();
    if (pending.value_or(0) == info.guideid()) {
        byname::Cinematic_Guide_SetUnFinishGuideID(0);
    }
    if (qorex::CAccountData* account = GetAccountData()) {
        account->SetGuideFinished(info.guideid(), true);
    }
    Util_MissionOnCompleted("newbie" + std::to_string(info.guideid()));
    Cinematic_Guide_FinishWaitingEvent(Cinematic_WaitingEvent_GuideUpdateSucc);
}

void CommMsg_OnReloginPLayerGuideAck(const std::string& body) {
    protocol::PlayerGuideAck info;
    if (!parse(info, body, "PLAYER_GUIDE_ACK")) return;
    if (qorex::CAccountData* account = GetAccountData()) account->SetGuideFlag(info.playerguide());
    Cinematic_Guide_FinishWaitingEvent(Cinematic_WaitingEvent_GuideUpdateSucc);
}

void CommMsg_OnPrivateRebelAck(const std::string& body) {
    protocol::ProRebelInfo info;
    parse(info, body, "PRIVATE_REBEL_ACK");
}

void CommMsg_OnGuideRebelAck(const std::string& body) {
    protocol::TilePos pos;
    if (!parse(pos, body, "REQUEST_ONE_REBEL_POS_ACK")) return;
    if (qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance()) {
        if (pos.xpos() <= 0 && pos.ypos() <= 0) {
            logic->SetEnterWildMapFocusTilePos(-1, -1);
        } else {
            logic->SetEnterWildMapFocusTilePos(pos.xpos(), pos.ypos());
        }
    }
    byname::Guide_SpecialProcessFunc_SetGuideMonsterPos(pos.xpos(), pos.ypos());
    Cinematic_Guide_FinishWaitingEvent(Cinematic_WaitingEvent_GuideMonsterCreateSucc);
}
