// Commands to the device layer: the role and mission reports, the store's purchase, prices and
// receipts, the Facebook picture; and the customer-support screens.
#include "game/Util/Util.h"

#include "CProto1.pb.h"
#include "game/Enum/enumdata.h"
#include "game/GameRecord.h"
#include "game/Util/Support.h"

#include "qorex/CAccountData.h"
#include "qorex/CQXUtils.h"
#include "qorex/Cjson.h"
#include "qorex/PlatformBridge.h"
#include "script/KeptGlobals.h"
#include "script/Log.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <random>
#include <unordered_set>

namespace {

// The local record's key of this device's support identity, made once per installation.
constexpr std::string_view kSupportDeviceKey = "SupportDeviceID";
constexpr std::string_view kSupportDevicePrefix = "device-";

std::unique_ptr<qorex::Cjson> command(std::string_view name) {
    std::unique_ptr<qorex::Cjson> json = qorex::Cjson::Create();
    json->SetValueStr("cmd", name);
    return json;
}

// Hands a command to the device; the log line names the command only, never its members.
void send(const qorex::Cjson& json, bool logged = true) {
    const std::string text = json.toString();
    if (logged) script::log().info("to the device: {}", json.GetValueStr("cmd"));
    qorex::PlatformBridge::GetInstance()->sendJsonCmdToPlatForm(text);
}

// The stored user id of the login record read as a number (ToNumber: blanks around it, an
// exponent, 0 for no number), as a decimal text; "0" when no account is stored.
std::string roleId() {
    if (GetGameRecordConf("accounttype").empty()) return "0";
    return std::to_string(GetIntPartOfNumber(ToNumber(GetGameRecordConf("uid"))));
}

// The members every role report carries, after "cmd".
void addRoleValues(qorex::Cjson& json) {
    const qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    const int serverId = account ? account->GetIntParam("LocationServerID") : 0;
    json.SetValueStr("roleName", account ? account->GetStringParam("Name") : std::string());
    json.SetValueStr("serverName", Util_GetServerNameSendToPlatForm(serverId));
    json.SetValueStr("serverId", std::to_string(serverId));
    json.SetValueInt("roleLevel", Util_GetMainLevel());
    json.SetValueStr("roleId", roleId());
}

void sendMission(std::string_view name, std::string_view missionId) {
    std::unique_ptr<qorex::Cjson> json = command(name);
    json->SetValueStr("missionId", missionId);
    send(*json);
}

bool supportOnThisPlatform() {
    const int platform = qorex::CQXUtils::GetPlatform();
    return platform == Platform_IOS || platform == Platform_ANDROID;
}

// 128 random bits in hex. A machine without an entropy source falls back to a generator seeded
// from the clock and an address, which still tells devices apart in practice.
std::string newDeviceIdentity() {
    std::array<uint32_t, 4> words{};
    try {
        std::random_device random;
        for (uint32_t& w : words) w = random();
    } catch (const std::exception&) {
        std::mt19937 fallback(static_cast<uint32_t>(qorex::CQXUtils::GetTimeInMilliseconds()) ^
                              static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&words)));
        for (uint32_t& w : words) w = fallback();
    }
    std::string text;
    for (uint32_t w : words) {
        char part[9];
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(w));
        text += part;
    }
    return text;
}

// Who the support service takes a player to be who may not be logged in: this device's own
// identity, made at random the first time and kept in the local record, so that the help
// conversations of different players never mix and one device keeps its conversation.
std::string deviceSupportIdentity() {
    std::string kept = GetGameRecordConf(kSupportDeviceKey);
    if (kept.empty()) {
        kept = newDeviceIdentity();
        // Saved at once: the identity is made once per installation, not once per run.
        if (SetGameRecordConf(kSupportDeviceKey, kept)) SaveGameRecord();
    }
    return std::string(kSupportDevicePrefix) + kept;
}

void showSupport() {
    WaitingConnnect_Start(1);
    game::util::HelpshiftBridge::instance().showFAQs();
}

}  // namespace

std::string Util_GetServerNameSendToPlatForm(int serverId) {
    const std::string id = std::to_string(serverId);
    if (serverId < 10) return GetGameTextChar("LC_MAP_state_n_" + id) + "-" + id;
    return "Kingdom#" + id;
}

std::string& g_userName() {
    return script::KeptGlobals::instance().keep<std::string>("g_userName");
}

void Util_SendUserInfo() {
    std::unique_ptr<qorex::Cjson> json = command("sendRoleInfo");
    addRoleValues(*json);
    send(*json);
    game::util::HelpshiftBridge& support = game::util::HelpshiftBridge::instance();
    support.setUserIdentifier(roleId());
    support.setNameAndEmail(g_userName(), "");
}

void Util_MainLevelUpdate() {
    std::unique_ptr<qorex::Cjson> json = command("sendRoleLvlUp");
    addRoleValues(*json);
    send(*json);
}

void Util_MissionOnBegin(std::string_view missionId) {
    sendMission("MissionOnBegin", missionId);
}

void Util_MissionOnCompleted(std::string_view missionId) {
    sendMission("MissionOnCompleted", missionId);
}

void GooglePay(std::string_view productId, std::string_view productName, int packageId,
               int diamondCount) {
    const qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    std::unique_ptr<qorex::Cjson> json = command("pay");
    json->SetValueStr("callBackInfo", std::to_string(packageId));
    json->SetValueStr("productID", productId);
    json->SetValueStr("serverId",
                      std::to_string(account ? account->GetIntParam("LocationServerID") : 0));
    json->SetValueStr("productName", productName);
    json->SetValueStr("roleName", account ? account->GetStringParam("Name") : std::string());
    json->SetValueInt("count", 1);
    json->SetValueInt("diamondCount", diamondCount);
    json->SetValueStr("roleId", roleId());
    send(*json);
}

void Facebook_GetIconUrl(std::string_view facebookUserId) {
    std::unique_ptr<qorex::Cjson> json = command("fbPictureApi");
    json->SetValueStr("userID", facebookUserId);
    send(*json);
}

void PopReceipt() {
    send(*command("popReceipt"));
}

void RemoveReceipt(int64_t timeStamp) {
    std::unique_ptr<qorex::Cjson> json = command("removeReceipt");
    json->SetValueStr("timeStamp", std::to_string(timeStamp));
    send(*json);
}

void QuerySku(const google::protobuf::RepeatedPtrField<protocol::IAPPackageInfo>& offers) {
    if (offers.empty()) return;
    std::unique_ptr<qorex::Cjson> json = command("querySku");
    std::unordered_set<std::string> seen;
    int counter = 1;
    for (const protocol::IAPPackageInfo& offer : offers) {
        if (!seen.insert(offer.productid()).second) continue;
        json->SetValueStr("id" + std::to_string(counter), offer.productid());
        ++counter;
    }
    send(*json, false);
}

void Platform_FacebookLogin() {
    send(*command("facebooklogin"));
}

void Platform_GooglePlusLogin() {
    send(*command("googlepluslogin"));
}

void Platform_Logout() {
    send(*command("logout"));
}

std::string Platform_GetDeviceInfo(std::string_view member) {
    const std::string info = qorex::PlatformBridge::GetInstance()->getJsonInfoFromPlatForm();
    if (info.empty()) return {};
    const std::unique_ptr<qorex::Cjson> json = qorex::Cjson::Create(info);
    if (!json || !json->IsObject()) {
        script::log().warn("device information is not a JSON object ({} bytes)", info.size());
        return {};
    }
    return json->GetValueStr(member);
}

void Util_Helpshift() {
    if (!supportOnThisPlatform()) return;
    showSupport();
}

void Util_HelpshiftWhenDisconnect() {
    if (!supportOnThisPlatform()) return;
    game::util::HelpshiftBridge::instance().setUserIdentifier(deviceSupportIdentity());
    showSupport();
}
