// The royal city's garrison, as far as the marches use it: the last garrison answer kept, and the
// march hooks that ask the server again while the garrison page is open and one of the player's
// own royal-city marches starts or one of the listed reinforcements arrives.
#pragma once

#include <cstdint>
#include <string_view>

namespace protocol {
class MonumentTroopInfo;
}

inline constexpr std::string_view kRezerurGarrisonPage = "UI/Rezerur_Garrison";

// Keeps the garrison answer (replacing the one kept); nothing is kept when the module loads.
void Rezerur_Garrison_SetGarrsionInfo(const protocol::MonumentTroopInfo& info);
const protocol::MonumentTroopInfo* Rezerur_Garrison_GetGarrsionInfo();
// Asks for the garrison (waiting page, MONUMENT_TROOP_REQ with the account's server). With
// `autoAsk` false, only while the garrison page is open. Nothing without account data.
void Rezerur_Garrison_AutoSendGetGarrsionMsg(bool autoAsk = true);
// A march of `userId` started: asks again for the player's own reinforcement of the royal city or
// recall from it, while the page is open.
void Rezerur_Garrison_MarchBeginSendGarrsionMsg(int64_t userId, int marchType, int marchSubType);
// A march arrived: asks again when it is one of the kept answer's reinforcements on the way, while
// the page is open.
void Rezerur_Garrison_MarchCompleteSendGarrsionMsg(int marchId);
