// The items' area of the development server: using and buying items is accepted as asked. The
// world keeps no item holdings or item effects, so an answer changes nothing else (the speed-up
// items of the building pages' area are not counted either); it ends the player's wait.
#include "CProto.pb.h"
#include "devserver/Area.h"
#include "game/Enum/Cmd.h"

#include <string>

namespace devserver {
namespace {

constexpr int kCodeRefused = 1;

void onUseItem(Context& ctx, const std::string& body) {
    protocol::UseItemInfo ask;
    if (!parseBody(ask, body, "USE_ITEM_REQ")) return;
    if (ask.itemid() <= 0 || ask.itemcnt() <= 0) {
        ctx.commonAck(USE_ITEM_REQ, kCodeRefused);
        return;
    }
    ctx.reply(USE_ITEM_ACK, ask);
}

void onBuyItem(Context& ctx, const std::string& body) {
    protocol::BuyItemInfo ask;
    if (!parseBody(ask, body, "BUY_ITEM_REQ")) return;
    if (ask.itemid() <= 0 || ask.cnt() <= 0) {
        ctx.commonAck(BUY_ITEM_REQ, kCodeRefused);
        return;
    }
    ctx.reply(BUY_ITEM_ACK, ask);
}

AreaRegistrar area("items", {{USE_ITEM_REQ, onUseItem}, {BUY_ITEM_REQ, onBuyItem}});

}  // namespace
}  // namespace devserver
