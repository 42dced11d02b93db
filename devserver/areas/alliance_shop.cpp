// The alliance shop of the development server: each alliance's unlocked goods with their stock,
// bought with alliance coins (checked and taken once), the stock notice to every member online,
// and the alliance's purchase records.
#include "CProto.pb.h"
#include "devserver/Area.h"
#include "devserver/Costs.h"
#include "devserver/Items.h"
#include "devserver/Resources.h"
#include "devserver/World.h"
#include "devserver/areas/alliance.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace devserver {
namespace {

// Keeps one shop per alliance in the World's area state and serves its list, its purchases and its
// records. The handlers reach a shop through askerShop, which refuses users outside an alliance,
// and shopOf, which fills the goods from the alliance_extras document on first use. A purchase
// lowers the shared stock and adds a record, so both are seen by the whole alliance in later
// requests.
struct Shop {
    std::vector<protocol::AllianceShopGoods> goods;
    std::vector<protocol::AllianceShopRecord> records;
};

struct ShopWorld {
    std::map<int, Shop> alliances;
};

// Each alliance gets its own copy of the same goods, so buying in one leaves the stock of another
// alone. The fill runs only when the entry is made; repeating it would restore sold stock.
Shop& shopOf(World& world, int allianceId) {
    auto [it, made] = world.areaState<ShopWorld>().alliances.try_emplace(allianceId);
    if (made) {
        const nlohmann::json& goods = world.doc("alliance_extras")["shop"]["goods"];
        if (goods.is_array())
            for (const auto& j : goods) {
                protocol::AllianceShopGoods g;
                g.set_goodsid(j.value("GoodsID", 0));
                g.set_itemid(j.value("ItemID", 0));
                // A good without a Stock value starts at 0 and counts as sold out.
                g.set_leftcnt(j.value("Stock", 0));
                g.set_price(j.value("Price", 0));
                it->second.goods.push_back(g);
            }
    }
    return it->second;
}

// The asker's alliance shop; nullptr (refused) outside an alliance.
Shop* askerShop(Context& ctx, int api) {
    const int alliance = allianceOfUser(ctx.world(), ctx.session().userId);
    if (alliance == 0) {
        ctx.refuse(api, kCodeRefused, "LC_ALERT_not_in_alliance");
        return nullptr;
    }
    return &shopOf(ctx.world(), alliance);
}

void onListAllianceShop(Context& ctx, const std::string&) {
    Shop* shop = askerShop(ctx, ALLIANCE_SHOP_LIST_REQ);
    if (!shop) return;
    protocol::AllianceShopList ack;
    // Sold-out goods stay in the list, with 0 left.
    for (const auto& g : shop->goods) *ack.add_goods() = g;
    ctx.reply(ALLIANCE_SHOP_LIST_ACK, ack);
}

// Sells one piece per request. Both refusals come before the first change, so a refused purchase
// takes no coins and no stock.
void onBuy(Context& ctx, const std::string& body) {
    protocol::AllianceShopBuy ask;
    if (!parseBody(ask, body, "ALLIANCE_SHOP_BUY_REQ")) return;
    Shop* shop = askerShop(ctx, ALLIANCE_SHOP_BUY_REQ);
    if (!shop) return;
    protocol::AllianceShopGoods* good = nullptr;
    // The pointer leads into the shop's own vector, so the stock change below is kept. If an id
    // occurs twice, the last entry wins.
    for (auto& g : shop->goods)
        if (g.goodsid() == ask.goodsid()) good = &g;
    if (!good || good->leftcnt() <= 0) {
        ctx.refuse(ALLIANCE_SHOP_BUY_REQ, kCodeRefused, "LC_ALLIANCE_shop_sold_out");
        return;
    }
    // Alliance coins are earned, not bought: a plain refusal, with no way to buy them.
    if (resourceOf(ctx, RES_DOMINO) < good->price()) {
        ctx.refuse(ALLIANCE_SHOP_BUY_REQ, kCodeRefused, "LC_ALLIANCE_guild_Alliance_shop_3");
        return;
    }
    // With 120 coins, a price of 50 and a stock of 5, this leaves 70 coins and 4 pieces.
    addResource(ctx, RES_DOMINO, -good->price());
    good->set_leftcnt(good->leftcnt() - 1);
    giveItem(ctx, good->itemid(), 1);
    protocol::AllianceShopRecord record;
    if (const nlohmann::json* p = ctx.world().player(ctx.session().userId))
        record.set_username(p->value("Name", ""));
    record.set_buytime(ctx.nowMs());
    record.mutable_item()->set_id(good->itemid());
    record.mutable_item()->set_amount(1);
    shop->records.push_back(record);

    protocol::SyncResourceInfo sync;
    protocol::SimpleRes* coins = sync.add_list();
    coins->set_type(RES_DOMINO);
    // Read after the payment, so the buyer gets the new balance and not the price.
    coins->set_amount(resourceOf(ctx, RES_DOMINO));
    ctx.reply(SYNC_RES_NTF, sync);
    protocol::SingleInt32 ack;
    ack.set_id(good->goodsid());
    ctx.reply(ALLIANCE_SHOP_BUY_ACK, ack);
    const int alliance = allianceOfUser(ctx.world(), ctx.session().userId);
    // Sent after every purchase with the count now left, not only when the stock reaches 0. The
    // buyer is left out and has the ACK instead.
    for (const int64_t member : allianceMemberIds(ctx.world(), alliance))
        if (member != ctx.session().userId) ctx.push(member, ALLIANCE_SHOP_SOLD_OUT_NTF, *good);
}

// Returns the records of the whole alliance, not just the asker's, oldest first, as onBuy appends
// them.
void onRecords(Context& ctx, const std::string&) {
    Shop* shop = askerShop(ctx, ALLIANCE_SHOP_RECORD_REQ);
    if (!shop) return;
    protocol::AllianceShopRecordList ack;
    for (const auto& r : shop->records) *ack.add_record() = r;
    ctx.reply(ALLIANCE_SHOP_RECORD_ACK, ack);
}

AreaRegistrar allianceShopArea("alliance_shop", {
                                                    {ALLIANCE_SHOP_LIST_REQ, onListAllianceShop},
                                                    {ALLIANCE_SHOP_BUY_REQ, onBuy},
                                                    {ALLIANCE_SHOP_RECORD_REQ, onRecords},
                                                });

}  // namespace
}  // namespace devserver
