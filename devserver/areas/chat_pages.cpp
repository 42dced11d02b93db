// The chat pages' area of the development server: red envelopes. A player drops one into one
// of the player's own rooms for a red-envelope item (599) or, without one, the diamond price of
// seed/chat_pages.json; the envelope is posted into the room through the sender's own chat
// account (nothing is charged when the room does not take it), and each player of that room may
// grab a share once: the diamonds are split evenly over the shares,
// the first grabs taking the remainder. A repeated grab, or one after the last share, answers with
// the list of grabs; so does the sender's own, which takes no share (its price would come back).
// Every login gets the current offer (SYNC_CURRENT_RED_BAG).
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/Area.h"
#include "devserver/Costs.h"
#include "devserver/Grants.h"
#include "devserver/Items.h"
#include "devserver/Players.h"
#include "devserver/Resources.h"
#include "devserver/World.h"
#include "devserver/areas/alliance.h"
#include "devserver/chat/ChatService.h"
#include "game/Enum/Cmd.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace devserver {
namespace {

constexpr int kNoDiamonds = 21;
constexpr int kRedBagItem = 599;
constexpr int kBagGone = 793;
constexpr int kGrabbed = 1, kAlreadyGrabbed = 2, kBagOver = 3;

struct Grab {
    int64_t userId = 0;
    std::string name;
    int icon = 0;
    int64_t diamonds = 0;
};
struct Envelope {
    int64_t senderId = 0;
    std::string room;
    std::string senderName;
    std::vector<int64_t> shares;  // still to give, first to last
    std::vector<Grab> grabs;
};
struct RedBagWorld {
    std::map<int, Envelope> envelopes;
    int nextId = 1;
};

const nlohmann::json& redBagOffer(World& world) {
    static const nlohmann::json none = nlohmann::json::object();
    const nlohmann::json& o = world.doc("chat_pages")["redBag"];
    return o.is_object() ? o : none;
}

int64_t redBagSetting(World& world, const char* key, int64_t fallback) {
    const auto& o = redBagOffer(world);
    const auto it = o.find(key);
    return it != o.end() && it->is_number_integer() ? it->get<int64_t>() : fallback;
}

std::string playerText(const nlohmann::json* player, const char* key) {
    if (!player) return "";
    const auto it = player->find(key);
    return it != player->end() && it->is_string() ? it->get<std::string>() : "";
}

int playerNumber(const nlohmann::json* player, const char* key) {
    if (!player) return 0;
    const auto it = player->find(key);
    return it != player->end() && it->is_number_integer() ? it->get<int>() : 0;
}

// The red-envelope chat body as the sender's client writes it: posted through the sender's own
// chat account, so that it names the account the service authenticates.
std::string announcement(World& world, int64_t sender, const std::string& address, int id,
                         const std::string& image) {
    const nlohmann::json* player = world.player(sender);
    const int alliance = playerNumber(player, "AllianceID");
    nlohmann::json body = {{"type", "4"},
                           {"JID", address},
                           {"Name", playerText(player, "Name")},
                           {"Uid", std::to_string(sender)},
                           {"Icon", std::to_string(playerNumber(player, "Icon"))},
                           {"Avatar", ""},
                           {"Msg", ""},
                           {"GiftID", std::to_string(id)},
                           {"Img", image},
                           {"AllianceID", std::to_string(alliance)},
                           {"AllianceName", allianceAbbrOf(world, alliance)},
                           {"GodID", std::to_string(playerNumber(player, "GodID"))},
                           {"VIP", std::to_string(playerNumber(player, "VIP"))}};
    return body.dump();
}

void onSend(Context& ctx, const std::string& body) {
    protocol::SendRedBagReq req;
    if (!parseBody(req, body, "SEND_RED_BAG_REQ")) return;
    World& world = ctx.world();
    const int64_t me = ctx.session().userId;
    const auto rooms = chat::RoomsOf(world, me);
    if (!rooms || !rooms->has(req.jid())) {
        ctx.refuse(SEND_RED_BAG_REQ, kCodeRefused, "LC_CHAT_package_nochannel");
        return;
    }
    // A held red-envelope item pays for it; without one, the diamond price.
    const bool byItem = itemCountOf(ctx, kRedBagItem) >= 1;
    const int64_t price = redBagSetting(world, "price", 500);
    if (!byItem && resourceOf(ctx, kDiamond) < price) {
        ctx.refuse(SEND_RED_BAG_REQ, kNoDiamonds, "LC_POPBOX_Diamond_lack");
        return;
    }
    // The envelope is charged for only once the room has taken it.
    RedBagWorld& s = world.areaState<RedBagWorld>();
    const int id = s.nextId;
    const std::string image = redBagOffer(world).value("icon", std::string("ui_button_redbag.png"));
    const std::optional<protocol::ProChatToken> address = chat::ChatAddresses(world, me);
    const chat::PlayerPost posted =
        address ? chat::PostAsPlayer(world, me, req.jid(),
                                     announcement(world, me, address->jid(), id, image))
                : chat::PlayerPost::NoAccount;
    if (posted != chat::PlayerPost::Posted) {
        ctx.refuse(SEND_RED_BAG_REQ, kCodeRefused,
                   posted == chat::PlayerPost::NotMember ? TextKey("LC_CHAT_package_nochannel")
                                                         : TextKey("LC_CHAT_not_connected"));
        return;
    }
    ++s.nextId;
    Envelope& e = s.envelopes[id];
    e.senderId = me;
    e.room = req.jid();
    e.senderName = playerText(world.player(me), "Name");
    const int64_t shares = std::max<int64_t>(1, redBagSetting(world, "shares", 2));
    const int64_t total = std::max<int64_t>(0, redBagSetting(world, "diamonds", 1000));
    for (int64_t i = 0; i < shares; ++i) e.shares.push_back(total / shares + (i < total % shares));
    // The sender's own gift for the envelope (the offer's "senderItems"), paid into the bag and
    // listed in the answer, which the client shows.
    protocol::SendRedBagAck ack;
    Reward gift;
    if (auto list = redBagOffer(world).find("senderItems");
        list != redBagOffer(world).end() && list->is_array())
        for (const auto& i : *list) {
            const int item = i.value("id", 0);
            const int64_t amount = i.value("amount", int64_t{0});
            if (item <= 0 || amount <= 0) continue;
            gift.items[item] += amount;
            protocol::ProItemInfo* shown = ack.add_items();
            shown->set_id(item);
            shown->set_amount(static_cast<int>(amount));
        }
    if (!gift.items.empty()) grant(ctx, "redbag/" + std::to_string(id), gift);
    if (byItem) {
        takeItem(ctx, kRedBagItem, 1);
    } else {
        addResource(ctx, kDiamond, -price);
        sendResources(ctx);
    }
    ctx.reply(SEND_RED_BAG_ACK, ack);
}

void fillDetail(protocol::ProGetDetail& d, const Grab& g) {
    d.set_userid(g.userId);
    d.set_username(g.name);
    d.set_usericon(g.icon);
    protocol::SimpleRes* r = d.add_res();
    r->set_type(kDiamond);
    r->set_amount(g.diamonds);
}

void onGrab(Context& ctx, const std::string& body) {
    protocol::GetRedBagReq req;
    if (!parseBody(req, body, "GET_RED_BAG_REQ")) return;
    World& world = ctx.world();
    const int64_t me = ctx.session().userId;
    RedBagWorld& s = world.areaState<RedBagWorld>();
    const auto it = s.envelopes.find(req.id());
    if (it == s.envelopes.end()) {
        ctx.refuse(GET_RED_BAG_REQ, kBagGone, "LC_CHAT_package_over");
        return;
    }
    Envelope& e = it->second;
    const auto rooms = chat::RoomsOf(world, me);
    if (!rooms || !rooms->has(e.room)) {
        ctx.refuse(GET_RED_BAG_REQ, kCodeRefused, "LC_CHAT_package_nochannel");
        return;
    }
    protocol::GetRedBagAck ack;
    ack.set_userid(me);
    ack.set_name(e.senderName);
    bool had = false;
    for (const Grab& g : e.grabs) had = had || g.userId == me;
    // The sender sees who took its envelope, as a grabber who has had its share does.
    if (had || e.senderId == me || e.shares.empty()) {
        ack.set_result(had || !e.shares.empty() ? kAlreadyGrabbed : kBagOver);
        for (const Grab& g : e.grabs) fillDetail(*ack.add_detaillist(), g);
        ctx.reply(GET_RED_BAG_ACK, ack);
        return;
    }
    const nlohmann::json* player = world.player(me);
    Grab g{me, playerText(player, "Name"), playerNumber(player, "Icon"), e.shares.front()};
    e.shares.erase(e.shares.begin());
    e.grabs.push_back(g);
    addResource(ctx, kDiamond, g.diamonds);
    sendResources(ctx);
    ack.set_result(kGrabbed);
    fillDetail(*ack.mutable_detail(), g);
    ctx.reply(GET_RED_BAG_ACK, ack);
}

void onLoginPushChatPages(Context& ctx) {
    protocol::SyncRedBag sync;
    sync.set_icon(redBagOffer(ctx.world()).value("icon", std::string("ui_button_redbag.png")));
    sync.set_price(static_cast<int>(redBagSetting(ctx.world(), "price", 500)));
    ctx.reply(SYNC_CURRENT_RED_BAG, sync);
}

AreaRegistrar chatPagesArea("chat_pages", {{SEND_RED_BAG_REQ, onSend}, {GET_RED_BAG_REQ, onGrab}});
LoginPushRegistrar chatPagesPushes("chat_pages", 410, onLoginPushChatPages);

}  // namespace
}  // namespace devserver
