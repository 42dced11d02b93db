// The module `union/union`: the player's alliance summary as the login stored it, and the
// member-list request.
#include "game/union/union.h"

#include "CProto1.pb.h"
#include "game/Enum/Cmd.h"
#include "game/Util.h"
#include "game/login/LoginAnswers.h"
#include "script/Module.h"
#include "script/Registry.h"

// Reads the alliance id from the login's store, taking a negative id as 0, and asks the server for
// that alliance's members when the id is above 0. The registry entry wraps the request in a call
// without arguments, so a caller by name passes no refreshOnly; the request does not depend on it.
int Union_GetMyAllianceID() {
    const int id = Login_Store().simpleAllianceInfo.allianceid();
    return id > 0 ? id : 0;
}

void Union_MemberReq(std::optional<bool> /*refreshOnly*/) {
    const int id = Union_GetMyAllianceID();
    if (id <= 0) return;
    protocol::SpecAlliance ask;
    ask.set_allianceid(id);
    Packet_Full(ALLIANCE_MEMBER_REQ, ask);
}

namespace {
script::ModuleRegistrar registrar({"union/union",
                                   {},
                                   [] {
                                       script::Registry::instance().define<void()>(
                                           "Union_MemberReq", [] { Union_MemberReq(); });
                                   },
                                   nullptr});
}  // namespace
