// The module `SceneMap/worldmap`: its state and loading, the names the core calls, the name
// cache of users and alliances, and the animation names of resource tiles. The other parts of
// the module are in the worldmap_*.cpp files beside this one.
#include "game/SceneMap/worldmap/worldmap.h"

#include "CProto.pb.h"
#include "engine/ImageView.h"
#include "engine/Text.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/SceneMap/worldmap/worldmap_state.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/protobuf/MessageOps.h"
#include "qorex/CAccountData.h"
#include "qorex/CQXUtils.h"
#include "qorex/CWildMapBuilding.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "qorex/WildMapCalls.h"
#include "qorex/WildMapDecoder.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

namespace {

// Holds the module's state, publishes its functions by name and keeps the summaries of users and
// alliances up to date on screen. A request is sent only when its id is not already waiting in the
// state's asked sets. The answer fills the account data's cache, takes the listed ids out of those
// sets and then redraws the ring menu and the open info pages from the cache. Loading must come
// first, because the handlers and the other parts reach the state through worldmap_State(). The
// rest builds animation names for resource tiles and sets them on map actors.
script::ModuleState<WorldMapState>& worldmapState() {
    // Created on the first call and never deleted, so the holder is still there for code that runs
    // while other static objects are being destroyed.
    static auto* s = new script::ModuleState<WorldMapState>();
    return *s;
}

void loadWorldmap() {
    // Comes before the definitions, so that a function reached through one of these names works on
    // the state of this load and not on that of an earlier one.
    worldmapState().reset();
    auto& registry = script::Registry::instance();
    using namespace qorex::calls;
    registry.define(byname::WorldMap_GetResShowAnimType, WorldMap_GetResShowAnimType);
    registry.define(byname::worldmap_RequestSimpleUser, worldmap_RequestSimpleUser);
    registry.define(byname::worldmap_RequestSimpleAlliance, worldmap_RequestSimpleAlliance);
    registry.define(byname::WildMap_ClickBaseActor, WildMap_ClickBaseActor);
    registry.define(byname::WildMap_ClickEmptyMap, WildMap_ClickEmptyMap);
    registry.define(byname::WildMap_GetCurrSelectedMapActor, WildMap_GetCurrSelectedMapActor);
    registry.define(byname::WildMap_ReleaseBuildingActor, WildMap_ReleaseBuildingActor);
    registry.define(byname::worldmap_refreshCenterCoordinateWidget,
                    worldmap_refreshCenterCoordinateWidget);
    registry.define(byname::worldmap_CloseCurActivePanel, worldmap_CloseCurActivePanel);
    registry.define(byname::StartClosePanel, StartClosePanel);
    registry.define(byname::WorldMap_SetWildResBuildingAnims, WorldMap_SetWildResBuildingAnims);
    // The name takes no arguments, so the lambda looks up the tapped tile at the moment of the
    // call, not at load time.
    registry.define(byname::WorldmapBuilding_EventOpenTeleportPage, [] {
        const auto [x, y] = WildMap_GetCurClickCord();
        WorldmapBuilding_OpenTeleportPositionPage(x, y);
    });
    registry.define(byname::WorldMapMsg_OnREQUEST_SIMPLEUSER_LIST_ACK,
                    WorldMapMsg_OnREQUEST_SIMPLEUSER_LIST_ACK);
    registry.define(byname::WorldMapMsg_OnREQUEST_SIMPLE_ALLIANCE_LIST_ACK,
                    WorldMapMsg_OnREQUEST_SIMPLE_ALLIANCE_LIST_ACK);
    registry.define(byname::WorldMapMsg_OnGET_RES_TROOPS_ACK, WorldMapMsg_OnGET_RES_TROOPS_ACK);
    registry.define(byname::WorldMapMsg_OnNtfUserForceRelocate, WorldMapMsg_OnNtfUserForceRelocate);
    // With no callback manager the names above stay callable, but the four server messages are not
    // routed to their handlers.
    if (qorex::ClientSinkCallbackMgr* callbacks = qorex::ClientSinkCallbackMgr::GetInstance()) {
        callbacks->RegisterScriptFunc(REQUEST_SIMPLEUSER_LIST_ACK,
                                      byname::WorldMapMsg_OnREQUEST_SIMPLEUSER_LIST_ACK);
        callbacks->RegisterScriptFunc(REQUEST_SIMPLE_ALLIANCE_LIST_ACK,
                                      byname::WorldMapMsg_OnREQUEST_SIMPLE_ALLIANCE_LIST_ACK);
        callbacks->RegisterScriptFunc(GET_RES_TROOPS_ACK, byname::WorldMapMsg_OnGET_RES_TROOPS_ACK);
        callbacks->RegisterScriptFunc(NTF_USER_FORCE_RELOCATE,
                                      byname::WorldMapMsg_OnNtfUserForceRelocate);
    }
}

// The second lambda is the counterpart of the reset in loadWorldmap: it lets go of the state when
// the module goes away.
script::ModuleRegistrar worldmapModule({"SceneMap/worldmap", {}, loadWorldmap, [] {
                                            worldmapState().drop();
                                        }});

// A missing page layer gives nullptr, which the refresh functions read as nothing to redraw.
engine::Text* pageText(const char* page, int tag) {
    engine::Widget* layer = UI_GetPageLayerByName(page);
    return layer ? UI_GetText(layer, tag) : nullptr;
}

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
        // The two callers treat a missing base differently: one returns nothing, the other sets
        // empty names on the actor.
        default:
            return nullptr;
    }
}

// The users on screen after a user answer: the ring menu's owner row, then the info pages.
void refreshUsersOnScreen(qorex::CAccountData& account) {
    qorex::CWildMapBuilding* selected = WildMap_GetCurrSelectedMapActor();
    engine::Node* panel = qorex::CQXUtils::GetCurrentControlPanel();
    // The ring menu is redrawn only while a building is selected and a control panel exists.
    // Otherwise control goes straight to the info pages.
    if (selected && worldmap_CheckIsWildBuildingActor(selected) && panel) {
        engine::Node* main = UI_GetNode(panel, kMenuMainPanel);
        engine::Node* ownerRow = main ? UI_GetNode(main, kMenuOwnerRow) : nullptr;
        engine::Node* info = main ? UI_GetNode(main, kMenuInfo) : nullptr;
        engine::Text* name = ownerRow ? UI_GetText(ownerRow, kMenuOwnerName) : nullptr;
        engine::Text* power = info ? UI_GetText(info, kMenuAmount) : nullptr;
        // Both texts must be found before either is written; a menu that lacks one of them is left
        // as it is.
        if (name && power) {
            // The owner's id is kept in the name text itself, so the row is matched to the user it
            // was drawn for.
            const qorex::CQXBaseData* user = account.GetSimpleUserInfo(name->getUserInt64());
            if (!user) return;  // the pages below wait for this user too
            // The same text shows an amount on a resource tile and a power elsewhere. Leaving out
            // resource tiles keeps the owner's power from overwriting the amount.
            const bool showsPower =
                power->isVisible() && selected->GetType() != enActorType_WildResBuilding;
            if (selected->GetType() == enActorType_WildCityBuilding) {
                // A city's row is written from the city itself, its tag and a blank before the
                // name.
                const qorex::QXProperty* bag = user->GetSubParam();
                const std::string& abbr = bag->GetChar("Abbr");
                // With the tag "ABC" and the name "Bob" this gives "(ABC) Bob"; with an empty tag
                // it gives "Bob", without empty brackets.
                name->setString(abbr.empty() ? bag->GetChar("Name")
                                             : "(" + abbr + ") " + bag->GetChar("Name"));
                if (showsPower) {
                    power->setString(
                        GetFormatNumberString(static_cast<double>(bag->GetInt64("Power")), false));
                }
            } else {
                // Every other row was written by the label routine, which writes it again now
                // that the name is known: the same tag form and colour as a tap on a known owner.
                CommUIFunc_SetTextUserInfo(name, name->getUserInt64(), "", true,
                                           showsPower ? power : nullptr);
            }
        }
    }
    const std::string prefix = GetGameTextChar("LC_COMMON_Player2");
    for (const char* page : {kWorldMapEmptyInfoPage, kWorldMapBuildingInfoPage}) {
        engine::Text* label = pageText(page, kWorldMapInfoUserLabel);
        if (!label) continue;
        // An unknown user leaves this label's text alone and the loop goes on to the next page.
        // These two pages show the prefix and the name, without the alliance tag.
        if (const qorex::CQXBaseData* user = account.GetSimpleUserInfo(label->getUserInt64())) {
            label->setString(prefix + user->GetSubParam()->GetChar("Name"));
        }
    }
    // Of the building kinds, only a temple has its owner's portrait redrawn here. The owner's id
    // is read from the image widget, as it is from the labels.
    if (selected && selected->GetType() == enActorType_WildTempleBuilding) {
        engine::Widget* layer = UI_GetPageLayerByName(kWorldMapBuildingInfoPage);
        engine::ImageView* head = layer ? UI_GetImageView(layer, kWorldMapInfoHead) : nullptr;
        const qorex::CQXBaseData* user =
            head ? account.GetSimpleUserInfo(head->getUserInt64()) : nullptr;
        // A user without an avatar keeps the picture that is already shown.
        if (user && !user->GetSubParam()->GetChar("Avatar").empty()) {
            const int64_t id = head->getUserInt64();
            // The icon is asked for first and then used only if its texture is ready at once. If
            // it is not, the head keeps its present picture, and this function tries again only
            // when the next user answer arrives.
            Chat_Helper_GetIcon(
                id, Chat_Helper_GetFormattedIconUrl(user->GetSubParam()->GetChar("Avatar")));
            if (Chat_Helper_GetIconTextureReady(id))
                head->loadTexture(Chat_Helper_GetIconTexture(id));
        }
    }
    for (const char* page : {kWorldMapLandInfoPage, kWorldMapCityInfoPage}) {
        if (engine::Text* label = pageText(page, kWorldMapInfoUserLabel)) {
            // Called whether or not the user is in the cache. A repeated request for an id that is
            // still waiting is stopped by askedUsers.
            CommUIFunc_SetTextUserInfo(label, label->getUserInt64(), prefix, false);
        }
    }
}

void refreshAlliancesOnScreen(qorex::CAccountData& account) {
    const std::string prefix = GetGameTextChar("LC_COMMON_Alliance2");
    for (const char* page : {kWorldMapEmptyInfoPage, kWorldMapBuildingInfoPage}) {
        engine::Text* label = pageText(page, kWorldMapInfoAllianceLabel);
        if (!label) continue;
        const qorex::CQXBaseData* alliance = account.GetSimpleAllianceInfo(label->getUserInt());
        if (!alliance) return;
        const qorex::QXProperty* bag = alliance->GetSubParam();
        // The alliance "Wolves" with the tag "ABC" is shown as the prefix followed by
        // "(ABC)Wolves". There is no blank after the bracket, unlike in a city's owner row.
        label->setString(prefix + "(" + bag->GetChar("Abbr") + ")" + bag->GetChar("Name"));
    }
    for (const char* page : {kWorldMapLandInfoPage, kWorldMapCityInfoPage}) {
        if (engine::Text* label = pageText(page, kWorldMapInfoAllianceLabel)) {
            // These two pages leave the wording to the shared label routine, so the format above
            // does not apply to them.
            CommUIFunc_SetTextAllianceInfo(label, label->getUserInt(), prefix, false);
        }
    }
}

}  // namespace

// The reference belongs to the current load: take it again on each use and do not keep it across a
// reload of the module.
WorldMapState& worldmap_State() {
    return *worldmapState();
}

// ---------------------------------------------------------------------------------------------
// Name cache

void worldmap_RequestSimpleAlliance(int allianceId) {
    // One request per id until it is answered: an id the server does not return is not asked
    // again by every later answer's refresh.
    if (!worldmapState()->askedAlliances.insert(allianceId).second) return;
    protocol::GetSimpleAllianceList request;
    request.add_list(allianceId);
    Packet_Full(REQUEST_SIMPLE_ALLIANCE_LIST_REQ, request);
}

void worldmap_RequestSimpleUser(int64_t userId) {
    // insert() reports false for an id that is already in the set. Two calls for user 7 before the
    // answer thus send one packet; once an answer has listed 7, the next call sends again.
    if (!worldmapState()->askedUsers.insert(userId).second) return;
    protocol::GetSimpleUserList request;
    request.add_users(userId);
    Packet_Full(REQUEST_SIMPLEUSER_LIST_REQ, request);
}

void WorldMapMsg_OnREQUEST_SIMPLE_ALLIANCE_LIST_ACK(const std::string& body) {
    protocol::SimpleAllianceList answer;
    // A body that cannot be parsed returns before any erase, so the ids it was meant to answer
    // stay marked as asked.
    if (!game::proto::Parse(answer, body)) {
        script::log().warn("{}: body is no SimpleAllianceList, dropped",
                           byname::WorldMapMsg_OnREQUEST_SIMPLE_ALLIANCE_LIST_ACK.name());
        return;
    }
    qorex::CAccountData* account = GetAccountData();
    // Without account data there is no cache to fill. The asked ids are kept here too, since no
    // summary was stored for them.
    if (!account) return;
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
        // Only an id that was really listed is released, and only after its summary is stored. An
        // id missing from the answer stays in the set.
        worldmapState()->askedAlliances.erase(entry.allianceid());
    }
    // Reads the names back from the cache, so it has to follow the loop that fills it.
    refreshAlliancesOnScreen(*account);
}

void WorldMapMsg_OnREQUEST_SIMPLEUSER_LIST_ACK(const std::string& body) {
    protocol::SimpleUserList answer;
    if (!game::proto::Parse(answer, body)) {
        script::log().warn("{}: body is no SimpleUserList, dropped",
                           byname::WorldMapMsg_OnREQUEST_SIMPLEUSER_LIST_ACK.name());
        return;
    }
    qorex::CAccountData* account = GetAccountData();
    if (!account) return;
    for (const protocol::SimpleUserInfo& entry : answer.list()) {
        // refreshUsersOnScreen reads "Name", "Abbr", "Power" and "Avatar" back under exactly these
        // keys, so a key has to be renamed in both places.
        qorex::QXProperty* bag = account->AddSimpleUserInfo(entry.userid())->GetSubParam();
        bag->SetInt64("UserID", entry.userid());
        bag->SetChar("Name", entry.name());
        bag->SetChar("Abbr", entry.abbr());
        bag->SetInt64("Power", entry.power());
        bag->SetInt("Icon", entry.icon());
        bag->SetChar("Avatar", entry.avatar());
        worldmapState()->askedUsers.erase(entry.userid());
    }
    // Unlike the request, this is not tied to the listed ids: whatever is on screen is looked up
    // in the cache again.
    refreshUsersOnScreen(*account);
}

// ---------------------------------------------------------------------------------------------
// Resource animations

std::optional<std::string> WorldMap_GetResShowAnimType(int tileType, bool monster, bool small) {
    const char* base = resAnimationBase(tileType);
    if (!base) return std::nullopt;
    // The two flags combine freely: for TILE_ALTAR, small and monster together give
    // "Small_Demon_Ancient_Altar", and neither gives "Ancient_Altar".
    const char* prefix = monster ? (small ? "Small_Demon_" : "Demon_") : (small ? "Small_" : "");
    return std::string(prefix) + base;
}

void WorldMap_SetWildResBuildingAnims(qorex::CWildMapBuilding* actor, int tileType) {
    // Type 0 leaves the actor's names untouched. That differs from a nonzero kind without a base
    // name, for which all five names are set to empty strings.
    if (!actor || tileType == 0) return;
    const char* base = resAnimationBase(tileType);
    const std::string name = base ? base : "";
    // Adds a prefix only when there is a base, so a kind without one gets an empty string and not
    // a bare "Small_" that names no animation.
    const auto with = [&](const char* prefix) { return base ? prefix + name : std::string(); };
    actor->SetDisplayAnimString(name, with("Small_"));
    // For TILE_FARM these are "Demon_Farm", "Demon_Cloud_Farm" and "Small_Demon_Farm", in that
    // order. The cloud name exists only here; WorldMap_GetResShowAnimType does not return it.
    actor->SetDisplayMonsterAnimString(with("Demon_"), with("Demon_Cloud_"), with("Small_Demon_"));
}
