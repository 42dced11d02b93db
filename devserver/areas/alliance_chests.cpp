// Alliance chests and territory of the development server: each member's chests of their alliance
// (seeded for the alliance the player is first seen in; a player who changes alliance leaves them
// behind), listed with or without the expired ones and opened once for their item; the alliance's
// chest level; the territory and resource tiles of an alliance.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/Area.h"
#include "devserver/Costs.h"
#include "devserver/Grants.h"
#include "devserver/JsonMessage.h"
#include "devserver/World.h"
#include "devserver/areas/alliance.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace devserver {
namespace {

// Answers three client requests for the caller's alliance: listing chests, opening one, and
// listing land. Both chest handlers reach their data through chestsOf, which fills a player's list
// from the "alliance_extras" document on first use and afterwards returns the same stored list, so
// whichever request comes first does the seeding. Opening or dropping a chest changes that shared
// list and shows in later answers. Land and chest levels are read from the document on each
// request and keep no state here.
struct ChestWorld {
    // By member and alliance.
    std::map<std::pair<int64_t, int>, std::vector<protocol::AllianceGiftInfo>> chests;
    // Holds user ids alone, without the alliance, so seeding happens once per player and not once
    // per alliance.
    std::set<int64_t> seeded;
};

const nlohmann::json& extras(World& world) {
    return world.doc("alliance_extras");
}

// The reference points into the shared state, so callers' edits persist. A player first seen in
// alliance 7 gets the seed under {me, 7}; after moving to 9 the key {me, 9} starts an empty list,
// and returning to 7 finds the old one.
std::vector<protocol::AllianceGiftInfo>& chestsOf(Context& ctx, int alliance) {
    ChestWorld& all = ctx.world().areaState<ChestWorld>();
    const int64_t me = ctx.session().userId;
    std::vector<protocol::AllianceGiftInfo>& list = all.chests[{me, alliance}];
    // The player is marked before the seed is looked up, so one without seed data is marked too
    // and keeps an empty list.
    if (!all.seeded.insert(me).second) return list;
    const nlohmann::json& seed = memberOf(
        memberOf(memberOf(extras(ctx.world()), "chests"), "players"), std::to_string(me).c_str());
    if (!seed.is_array()) return list;
    for (const auto& j : seed) {
        protocol::AllianceGiftInfo g;
        g.set_id(j.value("ID", 0));
        g.set_gifttype(j.value("GiftType", 1));
        g.set_status(AS_GIFT_STATUS_NORMAL);
        g.set_picid(j.value("PicID", 1));
        g.set_points(j.value("Points", 0));
        // Lifetimes count from the moment of seeding. The 64-bit factor matters: 30 days is
        // 2592000 seconds, and 2592000000 ms would overflow a 32-bit int.
        g.set_expiretime(ctx.nowMs() + j.value("ExpireSeconds", 86400) * int64_t{1000});
        // Each seed row must carry an "Item" object; unlike the fields read through value(), it
        // has no fallback.
        g.mutable_item()->set_id(j["Item"].value("ID", 0));
        g.mutable_item()->set_amount(j["Item"].value("Amount", 1));
        list.push_back(g);
    }
    return list;
}

// Time alone can expire a chest while its stored status is unchanged, so callers test this as well
// as the status. The end is exclusive: a chest whose expiretime equals now has expired.
bool expired(const protocol::AllianceGiftInfo& g, int64_t now) {
    return g.status() == AS_GIFT_STATUS_EXPIRED || g.expiretime() <= now;
}

// What the client is shown of a chest: its content only once opened.
protocol::AllianceGiftInfo shown(const protocol::AllianceGiftInfo& g) {
    // Works on a copy, because the stored chest must keep its item for onOpen to grant.
    protocol::AllianceGiftInfo out = g;
    if (g.status() != AS_GIFT_STATUS_OPENED) out.clear_item();
    return out;
}

// The alliance's chest level and points, sent before each list for the page's header.
void sendLevel(Context& ctx, int alliance) {
    const nlohmann::json& level =
        memberOf(memberOf(memberOf(extras(ctx.world()), "chests"), "levels"),
                 std::to_string(alliance).c_str());
    // Without a level entry no notice goes out, and the chest list still follows.
    if (!level.is_object()) return;
    protocol::AllianceGiftLevelInfo ntf;
    ntf.set_level(level.value("Level", 1));
    ntf.set_point(level.value("Point", 0));
    ctx.reply(ALLIANCE_GIFT_LEVEL_NTF, ntf);
}

void onListAllianceChests(Context& ctx, const std::string& body) {
    protocol::ListAllianceGiftReqInfo ask;
    if (!parseBody(ask, body, "LIST_ALLIANCE_GIFT_REQ")) return;
    const int alliance = allianceOfUser(ctx.world(), ctx.session().userId);
    if (alliance == 0) {
        ctx.refuse(LIST_ALLIANCE_GIFT_REQ, kCodeRefused, "LC_ALERT_not_in_alliance");
        return;
    }
    sendLevel(ctx, alliance);
    auto& list = chestsOf(ctx, alliance);
    const int64_t now = ctx.nowMs();
    // Erases from the stored list, not just from this answer: a later request without the flag
    // won't bring those chests back. Opened chests past their time go too.
    if (ask.dropexpired()) std::erase_if(list, [now](const auto& g) { return expired(g, now); });
    protocol::ListAllianceGiftInfo ack;
    for (const auto& g : list) *ack.add_gifts() = shown(g);
    ctx.reply(LIST_ALLIANCE_GIFT_ACK, ack);
}

void onOpen(Context& ctx, const std::string& body) {
    protocol::OpenAllianceGiftInfo ask;
    if (!parseBody(ask, body, "OPEN_ALLIANCE_GIFT_REQ")) return;
    const int alliance = allianceOfUser(ctx.world(), ctx.session().userId);
    if (alliance == 0) {
        ctx.refuse(OPEN_ALLIANCE_GIFT_REQ, kCodeRefused, "LC_ALERT_not_in_alliance");
        return;
    }
    auto& list = chestsOf(ctx, alliance);
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& g) { return g.id() == ask.id(); });
    // Checked before expiry, so a chest that was opened and has since run out is still reported as
    // already opened.
    if (it != list.end() && it->status() == AS_GIFT_STATUS_OPENED) {
        ctx.refuse(OPEN_ALLIANCE_GIFT_REQ, kCodeRefused, "LC_ALERT_chest_already_opened");
        return;
    }
    // The end() test must stay first, since the others dereference the iterator. Unknown, dropped
    // and expired chests share one refusal.
    if (it == list.end() || it->status() != AS_GIFT_STATUS_NORMAL || expired(*it, ctx.nowMs())) {
        ctx.refuse(OPEN_ALLIANCE_GIFT_REQ, kCodeRefused, "LC_ALLIANCE_FactionGift_Status2");
        return;
    }
    // The item is granted before the status changes, so a failed grant leaves the chest unopened
    // and it can be tried again.
    if (!grant(ctx, "chest/" + std::to_string(it->id()),
               Reward{{}, {{it->item().id(), it->item().amount()}}})) {
        ctx.refuse(OPEN_ALLIANCE_GIFT_REQ, kCodeRefused, "LC_ALLIANCE_FactionGift_Status2");
        return;
    }
    it->set_status(AS_GIFT_STATUS_OPENED);
    protocol::OpenAllianceGiftAckInfo ack;
    ack.set_id(it->id());
    *ack.add_items() = it->item();
    ctx.reply(OPEN_ALLIANCE_GIFT_ACK, ack);
}

// Type 1 lists the alliance's tiles, type 2 its resources; another type gets the same refusal as a
// player without an alliance.
void onDominion(Context& ctx, const std::string& body) {
    protocol::SingleInt32 ask;
    if (!parseBody(ask, body, "LIST_ALLIANCE_DOMINION_REQ")) return;
    const int alliance = allianceOfUser(ctx.world(), ctx.session().userId);
    if (alliance == 0 || (ask.id() != 1 && ask.id() != 2)) {
        ctx.refuse(LIST_ALLIANCE_DOMINION_REQ, kCodeRefused, "LC_ALERT_not_in_alliance");
        return;
    }
    const nlohmann::json& seed =
        memberOf(memberOf(extras(ctx.world()), "territory"), std::to_string(alliance).c_str());
    protocol::ListAllianceDominion ack;
    ack.set_type(ask.id());
    const nlohmann::json& tiles = memberOf(seed, "tiles");
    // Counts the tiles for both types: with 12 tiles and 3 resources, a type 2 request answers a
    // count of 12 with 3 rows.
    ack.set_alliancetilecnt(tiles.is_array() ? static_cast<int>(tiles.size()) : 0);
    const nlohmann::json& rows = ask.id() == 1 ? tiles : memberOf(seed, "resources");
    // An alliance without such rows gets a normal answer with an empty list, not a refusal.
    if (rows.is_array())
        for (const auto& j : rows) {
            protocol::DominionInfo* d = ack.add_list();
            d->mutable_pos()->set_serverid(j.value("ServerID", 1));
            d->mutable_pos()->mutable_pos()->set_xpos(j.value("X", 0));
            d->mutable_pos()->mutable_pos()->set_ypos(j.value("Y", 0));
            d->set_tiletype(j.value("TileType", 0));
            d->set_reslv(j.value("ResLv", 0));
            d->set_status(j.value("Status", 0));
            d->set_gathernum(j.value("GatherNum", 0));
            d->set_leftcnt(j.value("LeftCnt", 0));
        }
    ctx.reply(LIST_ALLIANCE_DOMINION_ACK, ack);
}

// Constructed during static initialisation, this ties each request id to its handler.
AreaRegistrar allianceChestsArea("alliance_chests",
                                 {
                                     {LIST_ALLIANCE_GIFT_REQ, onListAllianceChests},
                                     {OPEN_ALLIANCE_GIFT_REQ, onOpen},
                                     {LIST_ALLIANCE_DOMINION_REQ, onDominion},
                                 });

}  // namespace
}  // namespace devserver
