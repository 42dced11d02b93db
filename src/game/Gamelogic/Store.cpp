// Store purchase completion and the user's miscellaneous bits.
#include "game/Gamelogic/Store.h"

#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/GameRecord.h"
#include "game/Gamelogic/Gamelogic.h"
#include "game/UISystem/RewardShowManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/login/Login/LoginSteps.h"
#include "game/protobuf/MessageOps.h"

#include "qorex/CAccountData.h"
#include "qorex/Cjson.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "qorex/PlatformBridge.h"
#include "script/KeptGlobals.h"
#include "script/Log.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <unordered_map>
#include <unordered_set>

namespace {

// What the purchase road remembers between a receipt's request and the server's answers.
struct StoreState {
    // The schema's sequence is 32 bits; the device names its receipts by their whole stamp.
    std::unordered_map<int32_t, int64_t> stampOfSequence;
    // Receipts whose credit was shown and reported already: an answer that comes again shows
    // nothing more.
    std::unordered_set<std::string> creditedReceipts;
};

script::ModuleState<StoreState>& storeState() {
    static auto* s = new script::ModuleState<StoreState>();
    return *s;
}

// The session token of the current login.
const std::string& sessionToken() {
    return s_GameServerPath().m_token;
}

int iapType() {
    return Util_IsGooglePlay_PlanB() ? IAP_TYPE_GPLAY_1 : IAP_TYPE_GPLAY;
}

// The package of the last package list with this id, or nothing.
const protocol::IAPPackageInfo* listedPackage(int id) {
    const auto* list = script::KeptGlobals::instance().find<protocol::IAPListInfo>("g_IAPListInfo");
    if (!list) return nullptr;
    for (const protocol::IAPPackageInfo& p : list->list()) {
        if (p.id() == id) return &p;
    }
    return nullptr;
}

// The receipt travels in this command: it goes to the device without a log line of its text.
void sendPaySuccess(const protocol::IAPFinishRsp& answer) {
    const protocol::IAPPackageInfo& package = answer.package();
    const qorex::CAccountData* account = GetAccountData();
    std::unique_ptr<qorex::Cjson> json = qorex::Cjson::Create();
    json->SetValueStr("cmd", "paysuc");
    json->SetValueStr("productID", package.productid());
    json->SetValueStr("serverId",
                      std::to_string(account ? account->GetIntParam("LocationServerID") : 0));
    json->SetValueStr("productName", package.title());
    json->SetValueStr("roleName", account ? account->GetStringParam("Name") : std::string());
    json->SetValueInt("count", 1);
    json->SetValueInt("diamondCount", package.diamonds());
    json->SetValueStr("roleId", GetGameRecordConf("uid"));
    json->SetValueInt("Price", package.price());
    json->SetValueStr("Receipt", answer.receipt());
    script::log().info("to the device: paysuc for product {}", package.productid());
    qorex::PlatformBridge::GetInstance()->sendJsonCmdToPlatForm(json->toString());
}

}  // namespace

void Gamelogic_RegisterStoreHandlers() {
    storeState().reset();
    script::Registry& registry = script::Registry::instance();
    registry.define(byname::Gamelogic_IapFinishRSP, Gamelogic_IapFinishRSP);
    registry.define(byname::Gamelogic_IapSyncSeq, Gamelogic_IapSyncSeq);
    registry.define(byname::Gamelogic_SyncUserMiscBits, Gamelogic_SyncUserMiscBits);
    qorex::ClientSinkCallbackMgr* callbacks = qorex::ClientSinkCallbackMgr::GetInstance();
    if (!callbacks) return;
    callbacks->RegisterScriptFunc(IAP_FINISH_RSP, byname::Gamelogic_IapFinishRSP);
    callbacks->RegisterScriptFunc(IAP_SYNC_SEQ, byname::Gamelogic_IapSyncSeq);
    callbacks->RegisterScriptFunc(SYNC_USER_MISC_BITS, byname::Gamelogic_SyncUserMiscBits);
}

void Gamelogic_IapFinishReq(const qorex::Cjson& command) {
    // The sequence the server hands back is the stamp cut to 32 bits; the whole stamp is kept to
    // name the receipt to the device again.
    const int64_t stamp = command.GetValueInt("timeStamp");
    const auto sequence = static_cast<int32_t>(stamp);
    storeState()->stampOfSequence[sequence] = stamp;
    protocol::IAPFinishInfo info;
    info.set_iaptype(iapType());
    info.set_currencytype(0);
    info.set_price(0);
    info.set_token(sessionToken());
    info.set_productid(command.GetValueStr("productID"));
    info.set_transactionid("");
    info.set_packageid(static_cast<int32_t>(command.GetValueInt("id")));
    info.set_receipt(command.GetValueStr("OriginalJson"));
    info.set_signature(command.GetValueStr("Signature"));
    info.set_cardid("");
    info.set_cardpwd("");
    info.set_clientpayseq(sequence);
    Packet_Full(IAP_FINISH_REQ, info);
}

void Gamelogic_IapFinishRSP(const std::string& body) {
    script::log().info("Gamelogic_IapFinishRSP");
    protocol::IAPFinishRsp answer;
    if (!game::proto::Parse(answer, body)) {
        script::log().warn("IAP_FINISH_RSP: body does not parse ({} bytes)", body.size());
        return;
    }
    if (!answer.receipt().empty() &&
        !storeState()->creditedReceipts.insert(answer.receipt()).second) {
        script::log().info("credited purchase answered again: shown already");
        return;
    }
    // A pushed offer need not be in the last list: the answer's own package then tells what the
    // player bought, so the purchase still completes.
    const protocol::IAPPackageInfo* listed = listedPackage(answer.package().id());
    const protocol::IAPPackageInfo& package = listed ? *listed : answer.package();
    if (!listed) script::log().info("credited package {} is not in the list", package.id());

    std::vector<RewardItem> items;
    for (const protocol::IAPItemInfo& entry : package.list()) {
        if (entry.type() == kIapEntryNotAnItem) continue;
        items.push_back({entry.item().id(), entry.item().amount()});
    }
    RewardShowManager_ShowItemReward(items);
    sendPaySuccess(answer);
    UI_ClosePageLayerByName(kPushOfferPage);
    GameLogic_IapListReq();
}

void Gamelogic_IapSyncSeq(const std::string& body) {
    protocol::SingleInt32 seq;
    if (!game::proto::Parse(seq, body)) {
        script::log().warn("IAP_SYNC_SEQ: body does not parse ({} bytes)", body.size());
        return;
    }
    auto& stamps = storeState()->stampOfSequence;
    auto it = stamps.find(seq.id());
    const int64_t stamp = it == stamps.end() ? seq.id() : it->second;
    if (it != stamps.end()) stamps.erase(it);
    RemoveReceipt(stamp);
}

void Gamelogic_SyncUserMiscBits(const std::string& body) {
    script::log().info("Gamelogic_SyncUserMiscBits");
    protocol::SingleInt64 bits;
    if (!game::proto::Parse(bits, body)) {
        script::log().warn("SYNC_USER_MISC_BITS: body does not parse ({} bytes)", body.size());
        return;
    }
    if (!bits.has_id()) return;
    if (qorex::CAccountData* account = GetAccountData())
        account->SetInt64Param("MISC_BITS", bits.id());
}
