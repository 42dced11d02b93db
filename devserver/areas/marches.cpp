// The marches' area of the development server: a march order becomes a march notice with a
// simple timing (ten seconds per tile, at least one), a recall is acknowledged by a march back,
// and the watchtower threshold is taken as asked.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/Area.h"
#include "devserver/World.h"
#include "devserver/areas/armies.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"

#include <cmath>

namespace devserver {
namespace {

struct MarchState {
    int nextMarchId = 1;
    int nextGroupId = 1;
};

void onMarch(Context& ctx, const std::string& body) {
    protocol::MarchReqInfo order;
    if (!parseBody(order, body, "MARCH_REQ")) return;
    const bool recall =
        order.marchtype() == MARCH_OCCUPY_BACK || order.marchtype() == MARCH_REINFORCE_BACK;
    if (!recall && order.troops_size() == 0 && order.marchtype() != MARCH_SCOUT) {
        ctx.commonAck(MARCH_REQ, 1, "LC_COMMON_No_Troop");
        return;
    }
    MarchState& state = ctx.world().areaState<MarchState>();
    const int dstX = recall ? 0 : order.dstx(), dstY = recall ? 0 : order.dsty();
    const double d = std::hypot(order.dstx() - order.srcx(), order.dsty() - order.srcy());
    const int64_t duration = std::max<int64_t>(1000, static_cast<int64_t>(d * 10000));
    protocol::MarchNtfInfo notice;
    protocol::SimpleMarch* march = notice.mutable_simplemarch();
    march->set_marchid(state.nextMarchId++);
    march->set_userid(ctx.session().userId);
    march->set_marchtype(order.marchtype());
    march->set_progstart(ctx.nowMs());
    march->set_progend(ctx.nowMs() + duration);
    march->mutable_srcpos()->set_xpos(order.srcx());
    march->mutable_srcpos()->set_ypos(order.srcy());
    notice.set_mapgroupid(state.nextGroupId++);
    notice.set_dstx(dstX);
    notice.set_dsty(dstY);
    notice.set_subtype(order.subtype());
    notice.set_hero(order.heroid());
    *notice.mutable_armylist() = order.troops();
    ctx.reply(MARCH_NTF, notice);
    playMarchThrough(ctx, notice);
}

void onWarningCnt(Context& ctx, const std::string& body) {
    protocol::SetWarningCntReq ask;
    if (!parseBody(ask, body, "SET_WARNING_CNT_REQ")) return;
    protocol::SetWarningCntAck ack;
    ack.set_armycnt(ask.armycnt());
    ctx.reply(SET_WARNING_CNT_ACK, ack);
}

AreaRegistrar area("marches", {{MARCH_REQ, onMarch}, {SET_WARNING_CNT_REQ, onWarningCnt}});

}  // namespace
}  // namespace devserver
