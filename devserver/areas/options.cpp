// The player options' area of the development server: rename and random names, the head icon,
// the push settings, the VIP-badge misc bit, and the rankings of players and alliances by power
// and by territory, kept in the player's record. The language and flag are the login area's.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/Area.h"
#include "devserver/Items.h"
#include "devserver/JsonMessage.h"
#include "devserver/PlayerText.h"
#include "devserver/Resources.h"
#include "devserver/Server.h"
#include "devserver/World.h"
#include "devserver/areas/quests.h"
#include "devserver/chat/ChatService.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace devserver {
namespace {

constexpr int kCodeInvalid = 2;
constexpr int kPortraits = 8;
constexpr int kCodeNoDiamonds = 21;

// A change after the first is paid with its item, or else with the item's shop price.
struct ChangePrice {
    int item;
    int priceWithoutShopRow;
};
constexpr ChangePrice kRenamePrice{110, 40};
constexpr ChangePrice kIconPrice{116, 200};

struct OptionsAreaState {
    size_t nextRandomName = 0;
};

const char* const kRandomNames[] = {"Aristides", "Berenike", "Kallias", "Damaris", "Eudoxos"};

int64_t intOf(const nlohmann::json& player, const char* key) {
    const auto it = player.find(key);
    return it != player.end() && it->is_number() ? it->get<int64_t>() : 0;
}

void setBit(nlohmann::json& player, const char* key, int bit, bool on) {
    const int64_t mask = int64_t{1} << bit;
    const int64_t value = intOf(player, key);
    player[key] = on ? (value | mask) : (value & ~mask);
}

// The player's misc value to the client, which shows from it what the next change costs.
void syncUserMisc(Context& ctx, const nlohmann::json& player) {
    protocol::UserMisc misc;
    misc.set_misc(intOf(player, "UserMisc"));
    ctx.reply(SYNC_USER_MISC, misc);
}

// Charges a change whose bit says it is not the first: one item when held, else its diamond
// price. False (nothing taken) when neither can be paid.
bool payForChange(Context& ctx, const nlohmann::json& player, int bit, ChangePrice price) {
    if ((intOf(player, "UserMisc") & (int64_t{1} << bit)) == 0) return true;
    if (takeItem(ctx, price.item, 1)) return true;
    const int shop = shopPriceOf(price.item);
    const int64_t diamonds = shop > 0 ? shop : price.priceWithoutShopRow;
    if (resourceOf(ctx, kDiamond) < diamonds) return false;
    addResource(ctx, kDiamond, -diamonds);
    sendResources(ctx);
    return true;
}

// A name is taken when another player holds one that reads alike (PlayerText.h).
bool playerNameTaken(World& world, const std::string& name, int64_t self) {
    const nlohmann::json& players = world.doc("players")["players"];
    if (!players.is_array()) return false;
    return std::any_of(players.begin(), players.end(), [&](const nlohmann::json& p) {
        return p.value("ID", int64_t{0}) != self && namesReadAlike(p.value("Name", ""), name);
    });
}

// A new name, its ends' blanks cut as the page cuts them: of the rename page's rule
// (PlayerText.h: 3 to 16 letters, digits and spaces, none that draws nothing or poses as another
// script's), not read alike with another player's. The first rename is free; the name bit then
// tells the client that the next one costs its item or diamonds.
void onRename(Context& ctx, const std::string& body) {
    protocol::RenameReqInfo req;
    if (!parseBody(req, body, "RENAME_REQ")) return;
    nlohmann::json* player = ctx.world().player(ctx.session().userId);
    const std::string name = trimmedName(req.newname());
    if (!player) {
        ctx.refuse(RENAME_REQ, kCodeInvalid, "LC_HINT_rename_invalid");
        return;
    }
    // Refused with the page's own hint of the rule the name breaks.
    if (const NameFault fault = playerNameFault(name); fault != NameFault::kNone) {
        ctx.refuse(RENAME_REQ, kCodeInvalid,
                   fault == NameFault::kLength ? TextKey("LC_HINT_rename_hint_1")
                                               : TextKey("LC_HINT_rename_hint_2"));
        return;
    }
    if (playerNameTaken(ctx.world(), name, ctx.session().userId)) {
        ctx.refuse(RENAME_REQ, kCodeInvalid, "LC_HINT_rename_taken");
        return;
    }
    if (!payForChange(ctx, *player, USER_MISC_BIT_NAME, kRenamePrice)) {
        ctx.refuse(RENAME_REQ, kCodeNoDiamonds, "LC_ALERT_not_enough_diamond");
        return;
    }
    (*player)["Name"] = name;
    chat::SyncChatFace(ctx.world(), ctx.session().userId);
    setBit(*player, "UserMisc", USER_MISC_BIT_NAME, true);
    ctx.accept(RENAME_REQ);
    syncUserMisc(ctx, *player);
    questsOnAchievement(ctx, kAchievementName);
}

// Random names in turn, each not held by another player.
void onRandomName(Context& ctx, const std::string& body) {
    protocol::SingleInt32 req;
    if (!parseBody(req, body, "GET_RAND_NAME_REQ")) return;
    size_t& next = ctx.world().areaState<OptionsAreaState>().nextRandomName;
    protocol::RandNameAck ack;
    ack.set_userid(ctx.session().userId);
    for (size_t tries = 0; tries < std::size(kRandomNames); ++tries) {
        const std::string name = kRandomNames[next++ % std::size(kRandomNames)];
        if (!playerNameTaken(ctx.world(), name, ctx.session().userId)) {
            ack.set_randname(name);
            break;
        }
    }
    ctx.reply(GET_RAND_NAME_ACK, ack);
}

// The picture a player may show as its own: the address the platform gives for the account the
// player is bound to (the bind keeps it on the player), "|" and a time stamp of digits. Any other
// address is refused: every reader's device would fetch it, so a client could make them all ask
// a host of its choosing.
bool ownPictureAllowed(World& world, const nlohmann::json& player, const std::string& avatar) {
    std::vector<std::string> parts(1);
    for (const char c : avatar) {
        if (c == '|')
            parts.emplace_back();
        else
            parts.back().push_back(c);
    }
    const std::string bound = player.value("BoundAccount", "");
    const std::string prefix = "facebook:";
    if (parts.size() != 3 || parts[0] != "facebook" || bound.rfind(prefix, 0) != 0 ||
        bound.size() == prefix.size())
        return false;
    const nlohmann::json& seeded = memberOf(world.doc("platform"), "pictureAddress");
    std::string address = seeded.is_string() ? seeded.get<std::string>() : std::string();
    const size_t id = address.find("{id}");
    if (id == std::string::npos) return false;
    address.replace(id, 4, bound.substr(prefix.size()));
    const std::string& url = parts[1];
    const bool ofBound =
        url.rfind(address, 0) == 0 && (url.size() == address.size() || url[address.size()] == '?');
    const std::string& stamp = parts[2];
    return ofBound && !stamp.empty() && stamp.size() <= 20 &&
           std::all_of(stamp.begin(), stamp.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A portrait 1 to 8, with the player's own picture ("facebook|address|stamp", see
// ownPictureAllowed) or none ("0||"); paid like a rename after the first change.
void onSetIcon(Context& ctx, const std::string& body) {
    protocol::SetIconMsg req;
    if (!parseBody(req, body, "SET_USER_ICON_REQ")) return;
    nlohmann::json* player = ctx.world().player(ctx.session().userId);
    const std::string& avatar = req.avatar();
    const bool own = avatar.rfind("0|", 0) != 0 && !avatar.empty();
    if (!player || req.icon() < 1 || req.icon() > kPortraits ||
        (own && !ownPictureAllowed(ctx.world(), *player, avatar))) {
        ctx.refuse(SET_USER_ICON_REQ, kCodeInvalid, "LC_CHAT_role_invalid");
        return;
    }
    if (!payForChange(ctx, *player, USER_MISC_BIT_SET_ICON, kIconPrice)) {
        ctx.refuse(SET_USER_ICON_REQ, kCodeNoDiamonds, "LC_ALERT_not_enough_diamond");
        return;
    }
    (*player)["Icon"] = req.icon();
    (*player)["Avatar"] = own ? avatar : "0||";
    setBit(*player, "UserMisc", USER_MISC_BIT_SET_ICON, true);
    chat::SyncChatFace(ctx.world(), ctx.session().userId);
    protocol::SetIconMsg ack;
    ack.set_icon(req.icon());
    ack.set_avatar((*player)["Avatar"].get<std::string>());
    ctx.reply(SET_USER_ICON_ACK, ack);
    syncUserMisc(ctx, *player);
}

// The push settings a player never changed: buildings and marches on, the alliance off.
nlohmann::json defaultSettings() {
    return nlohmann::json::array({{{"Key", 1}, {"Value", true}},
                                  {{"Key", 2}, {"Value", true}},
                                  {{"Key", 3}, {"Value", false}}});
}

void onGetSettings(Context& ctx, const std::string&) {
    nlohmann::json* player = ctx.world().player(ctx.session().userId);
    const nlohmann::json settings =
        player && player->contains("settings") ? (*player)["settings"] : defaultSettings();
    protocol::SettingInfo info;
    for (const auto& s : settings) {
        protocol::SettingNode* node = info.add_nodes();
        node->set_key(s.value("Key", 0));
        node->set_value(s.value("Value", false));
    }
    ctx.reply(GET_SETTING_ACK, info);
}

// The kinds the server keeps are those it offers (defaultSettings), each once: a list naming
// another kind, or one kind twice, is refused whole and nothing changes. A kind the list leaves
// out keeps its value.
void onSettings(Context& ctx, const std::string& body) {
    protocol::SettingInfo info;
    if (!parseBody(info, body, "SETTING_REQ")) return;
    nlohmann::json* player = ctx.world().player(ctx.session().userId);
    if (!player) return;
    nlohmann::json settings =
        player->contains("settings") ? (*player)["settings"] : defaultSettings();
    std::vector<int> seen;
    for (const auto& node : info.nodes()) {
        const auto kept = std::find_if(settings.begin(), settings.end(), [&](const auto& s) {
            return s.value("Key", 0) == node.key();
        });
        if (kept == settings.end() ||
            std::find(seen.begin(), seen.end(), node.key()) != seen.end()) {
            ctx.refuse(SETTING_REQ, kCodeInvalid, "LC_OTHER_PUSH_invalid");
            return;
        }
        seen.push_back(node.key());
        (*kept)["Value"] = node.value();
    }
    (*player)["settings"] = settings;
}

// Only the VIP-badge bit may be set by the client.
void onMiscBit(Context& ctx, const std::string& body) {
    protocol::SetUserMiscBitMask req;
    if (!parseBody(req, body, "SET_USER_MISC_BIT_REQ")) return;
    nlohmann::json* player = ctx.world().player(ctx.session().userId);
    if (player && req.miscbit() == USER_MISC_BIT_HIDE_VIP)
        setBit(*player, "MiscBitData", req.miscbit(), req.setflag());
}

// ---- Rankings ---------------------------------------------------------------------------------

struct Ranked {
    protocol::ProRankInfo info;
    int64_t key = 0;  // the player or alliance id
    int64_t value = 0;
};

std::vector<Ranked> rankPlayers(World& world, bool byTiles) {
    std::vector<Ranked> out;
    const nlohmann::json& players = world.doc("players")["players"];
    if (!players.is_array()) return out;
    const nlohmann::json& alliances = world.doc("alliances")["alliances"];
    for (const auto& p : players) {
        Ranked r;
        r.key = p.value("ID", int64_t{0});
        r.value = byTiles ? p.value("OwnTiles", int64_t{0}) : p.value("Power", int64_t{0});
        r.info.set_userid(r.key);
        r.info.set_name(p.value("Name", ""));
        r.info.set_icon(p.value("Icon", 0));
        r.info.set_godid(p.value("GodID", 0));
        r.info.set_serverid(p.value("LocationServerID", 0));
        if (alliances.is_array()) {
            for (const auto& a : alliances)
                if (a.value("AllianceID", 0) == p.value("AllianceID", 0) &&
                    a.value("AllianceID", 0))
                    r.info.set_alliance(a.value("Abbr", ""));
        }
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<Ranked> rankAlliances(World& world, bool byTiles) {
    std::vector<Ranked> out;
    const nlohmann::json& alliances = world.doc("alliances")["alliances"];
    if (!alliances.is_array()) return out;
    for (const auto& a : alliances) {
        Ranked r;
        r.key = a.value("AllianceID", 0);
        if (auto m = a.find("members"); m != a.end() && m->is_array()) {
            for (const auto& id : *m) {
                const nlohmann::json* p =
                    id.is_number() ? world.player(id.get<int64_t>()) : nullptr;
                if (p)
                    r.value +=
                        byTiles ? p->value("OwnTiles", int64_t{0}) : p->value("Power", int64_t{0});
            }
        }
        r.info.set_name(a.value("Name", ""));
        r.info.set_icon(a.value("logo", 0));
        out.push_back(std::move(r));
    }
    return out;
}

// The list of a rank type from `Start` (1 the first) for `Count` entries, with the asker's own
// entry (in alliance lists, the own alliance's).
void onRankList(Context& ctx, const std::string& body) {
    protocol::CommonOneRankReq req;
    if (!parseBody(req, body, "DETAIL_RANKLIST_REQ")) return;
    World& world = ctx.world();
    const int type = req.type();
    const bool alliance = type == ALLIANCE_POWER_RANK || type == ALLIANCE_DOMINION_QUANTITY;
    const bool byTiles = type == USER_DOMINION_RANK || type == ALLIANCE_DOMINION_QUANTITY;
    if (!alliance && type != USER_POWER_RANK && type != USER_DOMINION_RANK) {
        ctx.refuse(DETAIL_RANKLIST_REQ, kCodeInvalid, "LC_ALLIANCE_rank_invalid");
        return;
    }
    std::vector<Ranked> ranked =
        alliance ? rankAlliances(world, byTiles) : rankPlayers(world, byTiles);
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const Ranked& a, const Ranked& b) { return a.value > b.value; });
    const nlohmann::json* me = world.player(ctx.session().userId);
    const int64_t mine = !me        ? 0
                         : alliance ? me->value("AllianceID", 0)
                                    : me->value("ID", int64_t{0});
    protocol::OneRankList list;
    list.set_type(type);
    // The page the client asks for, at most the server's page size (in 64 bits: a start near
    // the largest int does not wrap).
    const int64_t start = std::max(1, req.start());
    const int64_t count = std::clamp(req.count(), 0, ctx.server().options().limits.rankPageRows);
    for (size_t i = 0; i < ranked.size(); ++i) {
        ranked[i].info.set_rank(static_cast<int>(i) + 1);
        // The list's value is 32 bits wide: a sum past it (an alliance of strong players) shows
        // as the largest value, never wrapped to a negative one; the order is taken in 64 bits.
        ranked[i].info.set_power(static_cast<int32_t>(
            std::clamp<int64_t>(ranked[i].value, std::numeric_limits<int32_t>::min(),
                                std::numeric_limits<int32_t>::max())));
        const int64_t rank = static_cast<int64_t>(i) + 1;
        if (rank >= start && rank - start < count) *list.add_list() = ranked[i].info;
        if (mine != 0 && ranked[i].key == mine) *list.mutable_myinfo() = ranked[i].info;
    }
    ctx.reply(DETAIL_RANKLIST_ACK, list);
}

// At login the client learns which of the name and head-icon changes it has made already.
void onLoginPushOptions(Context& ctx) {
    const nlohmann::json* player = ctx.world().player(ctx.session().userId);
    if (!player || intOf(*player, "UserMisc") == 0) return;
    syncUserMisc(ctx, *player);
}

LoginPushRegistrar optionsPushes("options", 300, onLoginPushOptions);
AreaRegistrar optionsArea("options", {{RENAME_REQ, onRename},
                                      {GET_RAND_NAME_REQ, onRandomName},
                                      {SET_USER_ICON_REQ, onSetIcon},
                                      {GET_SETTING_REQ, onGetSettings},
                                      {SETTING_REQ, onSettings},
                                      {SET_USER_MISC_BIT_REQ, onMiscBit},
                                      {DETAIL_RANKLIST_REQ, onRankList}});

}  // namespace
}  // namespace devserver
