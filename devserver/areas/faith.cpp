// The development server's answer to a god choice. A first choice: any of the three gods, free,
// recorded as the player's god (which also ends the opening for the next login).
#include "CProto.pb.h"
#include "devserver/Area.h"
#include "devserver/World.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "script/Log.h"

#include <nlohmann/json.hpp>

namespace devserver {
namespace {

constexpr int kCodeRefused = 2;
constexpr int kFirstGod = 1, kLastGod = 3;

void onSetFaith(Context& ctx, const std::string& body) {
    protocol::FaithInfoReq req;
    if (!parseBody(req, body, "SET_FAITH_REQ")) return;
    nlohmann::json* player = ctx.world().player(ctx.session().userId);
    if (!player) {
        ctx.commonAck(SET_FAITH_REQ, kCodeRefused, "LC_COMMON_Cannot_login_text2_X");
        return;
    }
    if (req.id() < kFirstGod || req.id() > kLastGod) {
        script::log().info("devserver: SET_FAITH_REQ for god {} refused", req.id());
        ctx.commonAck(SET_FAITH_REQ, kCodeRefused, "LC_ALERT_changgod_chiocegod");
        return;
    }
    if (player->value("GodID", 0) > 0) {
        // A change of god costs its item, which this first choice does not take.
        ctx.commonAck(SET_FAITH_REQ, kCodeRefused, "LC_ALERT_changgod_in_samegod");
        return;
    }
    (*player)["GodID"] = req.id();
    protocol::FaithInfoNtf answer;
    answer.set_id(req.id());
    answer.set_operate(FIRST_SET_FAITH);
    ctx.reply(SET_FAITH_ACK, answer);
}

AreaRegistrar area("faith", {{SET_FAITH_REQ, onSetFaith}});

}  // namespace
}  // namespace devserver
