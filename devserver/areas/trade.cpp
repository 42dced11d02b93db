// The trading post's area of the development server: the view's figures for a player who has a
// trading post. Land is the tiles held (OwnTiles of the player, and of every player of the same
// alliance), temples the map temples held (seed/temples.json owners and alliances); the income
// per 10 minutes is a base plus a share per land and per temple held by the player
// (seed/trade.json).
#include "devserver/areas/trade.h"
#include "devserver/Costs.h"

#include "CProto.pb.h"
#include "devserver/Area.h"
#include "devserver/Buildings.h"
#include "devserver/World.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"

#include <string>

namespace devserver {
namespace {

int64_t incomeOf(World& world, const char* resource, int land, int temples) {
    const nlohmann::json& income = world.doc("trade")["income"];
    auto part = [&](const char* kind) -> int64_t {
        const nlohmann::json& section = income[kind];
        return section.is_object() ? section.value(resource, int64_t{0}) : 0;
    };
    return part("base") + part("perLand") * land + part("perTemple") * temples;
}

int templesOf(World& world, int64_t userId) {
    int temples = 0;
    for (const auto& t : world.doc("temples")["temples"])
        temples += t.value("owner", int64_t{0}) == userId;
    return temples;
}

void onView(Context& ctx, const std::string&) {
    const int64_t userId = ctx.session().userId;
    nlohmann::json* me = ctx.world().player(userId);
    if (userId == 0 || !me) return;
    bool hasPost = false;
    for (const Building& b : buildingsOf(ctx).buildings)
        hasPost = hasPost || (b.type == MainCity_Type_Trade && b.status != kBuildingBuild);
    if (!hasPost) {
        ctx.refuse(TRADING_POST_VIEW_REQ, kCodeRefused, "LC_COMMON_Error");
        return;
    }
    const int64_t alliance = me->value("AllianceID", int64_t{0});
    const int land = me->value("OwnTiles", 0);
    int allianceLand = 0;
    for (const auto& p : ctx.world().doc("players")["players"])
        if (alliance != 0 && p.value("AllianceID", int64_t{0}) == alliance)
            allianceLand += p.value("OwnTiles", 0);
    int temples = 0, allianceTemples = 0;
    for (const auto& t : ctx.world().doc("temples")["temples"]) {
        temples += t.value("owner", int64_t{0}) == userId;
        allianceTemples += alliance != 0 && t.value("allianceId", int64_t{0}) == alliance;
    }
    protocol::TradingPostView view;
    view.set_foodnum(incomeOf(ctx.world(), "food", land, temples));
    view.set_woodnum(incomeOf(ctx.world(), "wood", land, temples));
    view.set_ironnum(incomeOf(ctx.world(), "iron", land, temples));
    view.set_coinnum(incomeOf(ctx.world(), "coin", land, temples));
    view.set_persontemplenum(temples);
    view.set_personlandnum(land);
    view.set_alliancetemplenum(allianceTemples);
    view.set_alliancelandnum(alliance != 0 ? allianceLand : 0);
    ctx.reply(TRADING_POST_VIEW_ACK, view);
}

AreaRegistrar tradeArea("trade", {{TRADING_POST_VIEW_REQ, onView}});

}  // namespace

int64_t tradeIncomeOf(Context& ctx, const char* resource) {
    const nlohmann::json* me = ctx.world().player(ctx.session().userId);
    if (!me) return 0;
    return incomeOf(ctx.world(), resource, me->value("OwnTiles", 0),
                    templesOf(ctx.world(), ctx.session().userId));
}

}  // namespace devserver
