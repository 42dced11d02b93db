// The module `SceneMap/worldmap`: the user and alliance summary requests and their answers, and
// the animation names of resource tiles.
#include "game/SceneMap/worldmap.h"

#include "CProto.pb.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/UISystem/UIManger.h"
#include "game/Util.h"
#include "game/other/CommonUIFunc.h"
#include "game/protobuf/MessageOps.h"
#include "qorex/CAccountData.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/Registry.h"

#include <array>
#include <unordered_set>

namespace {

// Asks the server for alliance and user summaries and takes in the answers. A request carries a
// single id. load() ties both answer commands to their handlers by name, and a handler parses the
// body, writes each listed entry into the account data's cache, then passes the set of ids it saw
// to a refresh helper. The helper rewrites the owner labels of those info pages whose stored id is
// in that set, so the cache must be filled first. Apart from this, resource tile kinds are turned
// into animation names.
constexpr const char* kEmptyInfoPage = "UI/wildempty_info";
constexpr const char* kBuildingInfoPage = "UI/wildbuilding_info";
constexpr const char* kLandInfoPage = "UI/wildlandbuilding_info";
constexpr const char* kCityInfoPage = "UI/wildmainbuilding_info";

constexpr const char* kAllianceAnswer = "WorldMapMsg_OnREQUEST_SIMPLE_ALLIANCE_LIST_ACK";
constexpr const char* kUserAnswer = "WorldMapMsg_OnREQUEST_SIMPLEUSER_LIST_ACK";

// Gives nullptr when the page's layer is not found, and the refresh helpers then go on to the next
// page.
engine::Text* ownerLabel(const char* page, int tag) {
    engine::Widget* layer = UI_GetPageLayerByName(page);
    return layer ? UI_GetText(layer, tag) : nullptr;
}

// Only labels that keep one of the ids just answered are refilled: an id the answer lacks would
// otherwise be asked for again at once, and again at every answer after that.
void refreshAllianceLabels(const std::unordered_set<int64_t>& answered) {
    const std::string prefix = GetGameTextChar("LC_COMMON_Alliance2");
    for (const char* page : {kEmptyInfoPage, kBuildingInfoPage, kLandInfoPage, kCityInfoPage}) {
        engine::Text* label = ownerLabel(page, kWorldMapInfoAllianceLabel);
        // The label itself remembers whose name it shows, in its user int. Alliance ids are int
        // there and widen to int64_t for the lookup, which lets both helpers take the same set
        // type.
        if (label && answered.count(label->getUserInt())) {
            CommUIFunc_SetTextAllianceInfo(label, label->getUserInt(), prefix, false);
        }
    }
}

void refreshUserLabels(const std::unordered_set<int64_t>& answered) {
    const std::string prefix = GetGameTextChar("LC_COMMON_Player2");
    for (const char* page : {kEmptyInfoPage, kBuildingInfoPage, kLandInfoPage, kCityInfoPage}) {
        engine::Text* label = ownerLabel(page, kWorldMapInfoUserLabel);
        // User ids are 64 bits wide, so they sit in the label's separate 64-bit slot; reading
        // getUserInt here would miss them.
        if (label && answered.count(label->getUserInt64())) {
            CommUIFunc_SetTextUserInfo(label, label->getUserInt64(), prefix, false);
        }
    }
}

void load() {
    auto& registry = script::Registry::instance();
    // The callback manager is given a name and not a function, so the definition here and the
    // registration below must use the same constant.
    registry.define<qorex::calls::PacketHandler>(kUserAnswer,
                                                 WorldMapMsg_OnREQUEST_SIMPLEUSER_LIST_ACK);
    registry.define<qorex::calls::PacketHandler>(kAllianceAnswer,
                                                 WorldMapMsg_OnREQUEST_SIMPLE_ALLIANCE_LIST_ACK);
    // Without a callback manager the handlers are still defined by name, but no command is tied to
    // them.
    if (qorex::ClientSinkCallbackMgr* callbacks = qorex::ClientSinkCallbackMgr::GetInstance()) {
        callbacks->RegisterScriptFunc(REQUEST_SIMPLEUSER_LIST_ACK, kUserAnswer);
        callbacks->RegisterScriptFunc(REQUEST_SIMPLE_ALLIANCE_LIST_ACK, kAllianceAnswer);
    }
}

script::ModuleRegistrar registrar({"SceneMap/worldmap", {}, load, nullptr});

// The base of a resource tile kind's animation names; nullptr for a kind without them.
const char* resAnimationBase(int tileType) {
    switch (tileType) {
        case TILE_FARM:
            return "Farm";
        case TILE_LOGGINGCAMP:
            return "Forest";
        case TILE_MINECAMP:
            return "Mine";
        case TILE_THEATRE:
            return "Caravan";
        case TILE_DIAMOND_MINE:
            // The header lists this same spelling. It goes unchanged into the returned name, so
            // correcting it here alone would change the animation asked for.
            return "Dimond_mine";
        case TILE_BARRACKS:
            return "Damaged_Barrack";
        case TILE_ARCHERY_RANGE:
            return "Abandoned_ArcheryRange";
        case TILE_STABLE:
            return "Battered_Stable";
        case TILE_SIEGE_WORKSHOP:
            return "Collapsed_SiegeWorkshop";
        case TILE_ARENA:
            return "Private_Arena";
        case TILE_NEST:
            return "Training_Camp";
        case TILE_ALTAR:
            return "Ancient_Altar";
        default:
            return nullptr;
    }
}

}  // namespace

void worldmap_RequestSimpleAlliance(int allianceId) {
    protocol::GetSimpleAllianceList request;
    request.add_list(allianceId);
    Packet_Full(REQUEST_SIMPLE_ALLIANCE_LIST_REQ, request);
}

void worldmap_RequestSimpleUser(int64_t userId) {
    protocol::GetSimpleUserList request;
    request.add_users(userId);
    Packet_Full(REQUEST_SIMPLEUSER_LIST_REQ, request);
}

void WorldMapMsg_OnREQUEST_SIMPLE_ALLIANCE_LIST_ACK(const std::string& body) {
    protocol::SimpleAllianceList answer;
    // A body that does not parse is dropped before the cache or a label is touched, so no
    // half-read answer is stored.
    if (!game::proto::Parse(answer, body)) {
        script::log().warn("{}: body is no SimpleAllianceList, dropped", kAllianceAnswer);
        return;
    }
    qorex::CAccountData* account = GetAccountData();
    if (!account) return;
    std::unordered_set<int64_t> answered;
    for (const protocol::SimpleAlliance& entry : answer.list()) {
        qorex::QXProperty* bag = account->AddSimpleAllianceInfo(entry.allianceid())->GetSubParam();
        bag->SetInt("AllianceID", entry.allianceid());
        bag->SetChar("Name", entry.name());
        bag->SetChar("Abbr", entry.abbr());
        bag->SetInt("Color", entry.color());
        bag->SetInt("logo", entry.logo());
        bag->SetInt("glory", entry.glory());
        bag->SetInt("Rank", entry.rank());
        bag->SetInt("Title", entry.title());
        // Collected beside the cache write, so a label is refilled only for an id whose summary
        // has just been stored.
        answered.insert(entry.allianceid());
    }
    // Runs once after the loop, when every listed alliance is in the cache, and not once per
    // entry.
    refreshAllianceLabels(answered);
}

void WorldMapMsg_OnREQUEST_SIMPLEUSER_LIST_ACK(const std::string& body) {
    protocol::SimpleUserList answer;
    if (!game::proto::Parse(answer, body)) {
        script::log().warn("{}: body is no SimpleUserList, dropped", kUserAnswer);
        return;
    }
    qorex::CAccountData* account = GetAccountData();
    if (!account) return;
    // An answer with an empty list leaves this set empty, and the refresh then changes no label.
    std::unordered_set<int64_t> answered;
    for (const protocol::SimpleUserInfo& entry : answer.list()) {
        qorex::QXProperty* bag = account->AddSimpleUserInfo(entry.userid())->GetSubParam();
        bag->SetInt64("UserID", entry.userid());
        bag->SetChar("Name", entry.name());
        bag->SetChar("Abbr", entry.abbr());
        bag->SetInt64("Power", entry.power());
        bag->SetInt("Icon", entry.icon());
        bag->SetChar("Avatar", entry.avatar());
        answered.insert(entry.userid());
    }
    refreshUserLabels(answered);
}

std::optional<std::string> WorldMap_GetResShowAnimType(int tileType, bool monster, bool small) {
    const char* base = resAnimationBase(tileType);
    if (!base) return std::nullopt;
    // For TILE_FARM, neither flag gives "Farm", small alone "Small_Farm", monster alone
    // "Demon_Farm" and both "Small_Demon_Farm". The size word comes before the monster word.
    const char* prefix = monster ? (small ? "Small_Demon_" : "Demon_") : (small ? "Small_" : "");
    return std::string(prefix) + base;
}
