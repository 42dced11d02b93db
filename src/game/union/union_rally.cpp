// The module `union/union_rally`: the rally recall.
#include "game/union/union_rally.h"

#include "CProto.pb.h"
#include "game/Enum/Cmd.h"
#include "game/Util.h"
#include "script/Module.h"

namespace {
script::ModuleRegistrar registrar({"union/union_rally", {}, [] {}, nullptr});
}  // namespace

void union_Rally_RecallTroopByRallyUserId(int64_t rallyUserId) {
    if (rallyUserId <= 0) return;
    protocol::SingleUserID request;
    request.set_userid(rallyUserId);
    Packet_Full(RALLY_RECALL_GROUP_REQ, request);
}
