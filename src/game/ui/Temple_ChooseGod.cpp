// The module `ui/Temple_ChooseGod`: the answer to a god choice. Least form for the tutorial's
// first god choice; the temple's own pages complete this module.
#include "game/ui/Temple_ChooseGod.h"

#include "game/Cinematic/Cinematic_func_Begin.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Util.h"
#include "game/gamelogic/GamelogicSession.h"
#include "game/login/LoginAccount.h"
#include "game/protobuf/MessageOps.h"

#include "CProto.pb.h"
#include "qorex/CAccountData.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/Registry.h"

// Takes the server's answer to a faith request: it ends the waiting display, parses the body,
// stores the god id on the account, then either lets the cinematic go on or logs the player out.
// load() defines the handler under a name and binds SET_FAITH_ACK to that same name, so the two
// strings must stay equal.
void Temple_ChooseGod_OnGodBelieveAck(const std::string& body) {
    // Runs before the parse, so a body that cannot be read still ends the wait.
    WaitingConnnect_End();
    protocol::FaithInfoNtf answer;
    if (!game::proto::Parse(answer, body)) {
        script::log().warn("SET_FAITH_ACK: body is not a FaithInfoNtf ({} bytes)", body.size());
        return;
    }
    qorex::CAccountData* account = GetAccountData();
    if (account) account->SetIntParam("GodID", answer.id());
    if (answer.id() > 0) m_isNewBie() = false;
    if (answer.operate() == FIRST_SET_FAITH) {
        Cinematic_SelectGod_Recv();
        return;
    }
    // Reached for every operate value other than FIRST_SET_FAITH, not just RESET_FAITH.
    Gamelogic_Logout();
}

namespace {

void load() {
    script::Registry::instance().define<void(const std::string&)>(
        "Temple_ChooseGod_OnGodBelieveAck", Temple_ChooseGod_OnGodBelieveAck);
    qorex::ClientSinkCallbackMgr::GetInstance()->RegisterScriptFunc(
        SET_FAITH_ACK, "Temple_ChooseGod_OnGodBelieveAck");
}

script::ModuleRegistrar registrar({"ui/Temple_ChooseGod", {}, load, nullptr});

}  // namespace
