// The store's offer request of the module `Gamelogic`.
#include "game/gamelogic/Store.h"

#include "CProto1.pb.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Util.h"

void GameLogic_IapListReq() {
    WaitingConnnect_Start();
    protocol::IAPListReq request;
    request.set_iaptype(Util_IsGooglePlay_PlanB() ? IAP_TYPE_GPLAY_1 : IAP_TYPE_GPLAY);
    request.set_locale(0);
    Packet_Full(IAP_LIST_REQ, request);
}
