// The shop's area of the development server: the sign of a store order (IAP_SIGN_REQ) for a
// package of the seeded list, kept open until a receipt pays it (seed/platform.json "iapPackages",
// whose list IAP_LIST_REQ and whose crediting IAP_FINISH_REQ the account area answers), and the
// weekly and monthly cards: their notices at login and the daily diamonds claimed with
// IAP_CARD_DAILY_DIAMONDS_REQ. Cards are held by the players listed in the "shop" document's
// "cards" (none in the seed; tests add them):
//   {"cards": [{"user": 1001, "card": 1, "dailyDiamonds": 100, "days": 30}]}
// with card 1 the monthly and 2 the weekly card.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/Area.h"
#include "devserver/StoreOrders.h"
#include "devserver/World.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "script/Log.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <utility>

namespace devserver {
namespace {

// Sign answers: the order may go to the store, or it may not.
constexpr int kSignAgreed = 0;
constexpr int kSignRefused = 1;
constexpr int64_t kDaySeconds = 86'400;

// Each held card's next due time and end, in seconds of the server clock, by (user, card).
struct ShopAreaState {
    std::map<std::pair<int64_t, int>, protocol::IAPCardNtfInfo> cards;
};

const nlohmann::json* cardOf(World& world, int64_t userId, int card) {
    const nlohmann::json& cards = world.doc("shop")["cards"];
    if (!cards.is_array()) return nullptr;
    for (const auto& c : cards) {
        if (c.value("user", int64_t{0}) == userId && c.value("card", 0) == card) return &c;
    }
    return nullptr;
}

int cardNotice(int card) {
    return card == MONTH_CARD ? IAP_MONTHLY_CARD_NTF : IAP_WEEKLY_CARD_NTF;
}

void onSign(Context& ctx, const std::string& body) {
    protocol::IAPCommonReq req;
    if (!parseBody(req, body, "IAP_SIGN_REQ")) return;
    World& world = ctx.world();
    const int64_t userId = world.userOfToken(req.token());
    bool listed = false;
    const nlohmann::json& packages = world.doc("platform")["iapPackages"];
    if (packages.is_array()) {
        for (const auto& p : packages) {
            listed = listed || (p.value("ID", 0) == req.packageid() &&
                                p.value("ProductID", "") == req.productid());
        }
    }
    const bool agreed =
        userId != 0 && userId == ctx.session().userId && listed && req.packagecount() == 1;
    if (agreed) ++world.areaState<StoreOrders>().open[{userId, req.packageid()}];
    protocol::IAPCommonRsp rsp;
    rsp.set_code(agreed ? kSignAgreed : kSignRefused);
    ctx.reply(IAP_SIGN_RSP, rsp);
}

// A held card is due at once after a login; its notice goes out with the login.
void onLoginPushShop(Context& ctx) {
    World& world = ctx.world();
    const int64_t userId = ctx.session().userId;
    const int64_t now = ctx.nowMs() / 1000;
    for (int card : {MONTH_CARD, WEEK_CARD}) {
        const nlohmann::json* held = cardOf(world, userId, card);
        if (!held) continue;
        protocol::IAPCardNtfInfo& info = world.areaState<ShopAreaState>().cards[{userId, card}];
        if (!info.has_endtime()) {
            info.set_nexttime(static_cast<int32_t>(now - 1));
            info.set_endtime(static_cast<int32_t>(now + held->value("days", 30) * kDaySeconds));
            info.set_dailydiamonds(held->value("dailyDiamonds", 0));
        }
        ctx.reply(cardNotice(card), info);
    }
}

// A due card's daily diamonds go to the player; its notice then names the next due time.
void onClaim(Context& ctx, const std::string& body) {
    protocol::SingleInt32 req;
    if (!parseBody(req, body, "IAP_CARD_DAILY_DIAMONDS_REQ")) return;
    World& world = ctx.world();
    const int64_t userId = ctx.session().userId;
    const int64_t now = ctx.nowMs() / 1000;
    protocol::DailyCardAck ack;
    ack.set_cardtype(req.id());
    ack.set_diamondnum(0);
    auto& cards = world.areaState<ShopAreaState>().cards;
    auto it = cards.find({userId, req.id()});
    nlohmann::json* player = world.player(userId);
    if (player && it != cards.end() && it->second.nexttime() < now && now < it->second.endtime()) {
        protocol::IAPCardNtfInfo& info = it->second;
        nlohmann::json& diamonds = (*player)["resources"][std::to_string(RES_DIAMOND)];
        const int64_t total =
            (diamonds.is_number() ? diamonds.get<int64_t>() : 0) + info.dailydiamonds();
        diamonds = total;
        protocol::SyncResourceInfo res;
        protocol::SimpleRes* d = res.add_list();
        d->set_type(RES_DIAMOND);
        d->set_amount(total);
        ctx.reply(SYNC_RES_NTF, res);
        info.set_nexttime(static_cast<int32_t>(now + kDaySeconds));
        ctx.reply(cardNotice(req.id()), info);
        ack.set_diamondnum(info.dailydiamonds());
        script::log().info("devserver: card {} claimed by user {}", req.id(), userId);
    }
    ctx.reply(IAP_CARD_DAILY_DIAMONDS_ACK, ack);
}

AreaRegistrar shopArea("shop", {{IAP_SIGN_REQ, onSign}, {IAP_CARD_DAILY_DIAMONDS_REQ, onClaim}});
LoginPushRegistrar shopPushes("shop", 200, onLoginPushShop);

}  // namespace
}  // namespace devserver
