// The answers that update the march list's rows in place: the gathering and occupation progress of
// stationed groups and the rally answer's routing; and the row countdowns both the rows and the
// answers start.
#pragma once

#include "qorex/HostCalls.h"
#include "script/Registry.h"

namespace engine {
class Widget;
}

// Starts the row's countdowns (231 and the bar's label 80) from `seconds`. Only a countdown that
// starts above 0 rebuilds the page at its end: one started at 0 would end at once, and the rebuild
// would ask the server again and get the same ended period back, without end.
void TroopProgList_StartRowCountDown(engine::Widget* row, double seconds);
// Defines and registers the answer handlers; run by the module's load.
void TroopProgList_LoadAnswers();

// Reached by name.
namespace byname {
inline const script::Fn<qorex::calls::PacketHandler> WorldMapMsg_OnGET_RES_MYTROOPS_ACK{
    "WorldMapMsg_OnGET_RES_MYTROOPS_ACK"};
inline const script::Fn<qorex::calls::PacketHandler> WorldMapMsg_OnRALLY_GET_ACK{
    "WorldMapMsg_OnRALLY_GET_ACK"};
}  // namespace byname
