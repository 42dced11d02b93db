// The god choice's answer on the development server. A player without a god (GodID 0 or less)
// chooses any of the three for free: the first choice. A player with a god may change to
// another, outside an alliance; the client then logs out, and the next login's temple notice
// carries the new god.
#include "CProto.pb.h"
#include "devserver/Area.h"
#include "devserver/World.h"
#include "game/Enum/Cmd.h"
#include "script/Log.h"

#include <string>

namespace devserver {
namespace {

constexpr int kRefused = 1;
constexpr int kFirstSetFaith = 1;
constexpr int kResetFaith = 2;

void onSetFaith(Context& ctx, const std::string& body) {
    protocol::FaithInfoReq req;
    if (!parseBody(req, body, "SET_FAITH_REQ") || ctx.session().userId == 0) return;
    nlohmann::json* player = ctx.world().player(ctx.session().userId);
    if (!player) return;
    const int god = req.id();
    if (god < 1 || god > 3) {
        ctx.commonAck(SET_FAITH_REQ, kRefused, "LC_ALERT_changgod_chiocegod");
        return;
    }
    const int current = player->value("GodID", 0);
    const bool first = current <= 0;
    if (!first && current == god) {
        ctx.commonAck(SET_FAITH_REQ, kRefused, "LC_ALERT_changgod_in_samegod");
        return;
    }
    if (!first && player->value("AllianceID", 0) != 0) {
        ctx.commonAck(SET_FAITH_REQ, kRefused, "LC_ALERT_changgod_in_alliance");
        return;
    }
    (*player)["GodID"] = god;
    script::log().info("devserver: user {} worships god {}", ctx.session().userId, god);
    protocol::FaithInfoNtf ack;
    ack.set_id(god);
    ack.set_operate(first ? kFirstSetFaith : kResetFaith);
    ctx.reply(SET_FAITH_ACK, ack);
}

AreaRegistrar area("faith", {{SET_FAITH_REQ, onSetFaith}});

}  // namespace
}  // namespace devserver
