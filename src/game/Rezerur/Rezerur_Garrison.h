// The royal city's garrison "UI/Rezerur_Garrison": the overview (size, bonuses, soldiers by tier)
// and the player's seven reinforcement slots (stationed, arriving, open, or locked by Senate or
// VIP level), each group's detail page with its recall, and the march hooks that ask the server
// again while the page is open and one of the player's own royal-city marches starts or one of
// the listed reinforcements arrives. The answer and the group details last until logout.
#pragma once

#include <cstdint>
#include <string_view>

#include <vector>

#include "script/Registry.h"

namespace protocol {
class MonumentTroopInfo;
class TroopGroup;
class ArmyFightBonus;
}  // namespace protocol
namespace engine {
class Widget;
}

inline constexpr std::string_view kRezerurGarrisonPage = "UI/Rezerur_Garrison";
inline constexpr std::string_view kRezerurGarrisonDetailPage = "UI/Rezerur_GarrisonTroopDetail";

// One reinforcement slot as the troops tab draws it.
struct RezerurGarrisonSlot {
    enum Kind { Stationed, Arriving, Open, SenateLocked, VipLocked } kind = Open;
    int value = 0;  // the level that unlocks a locked slot
};
// The seven slots for `stationed` + `arriving` groups at that Senate and VIP level.
std::vector<RezerurGarrisonSlot> Rezerur_Garrison_Slots(int stationed, int arriving, int senate,
                                                        int vip);
// Asks for the garrison (the menu's reinforce button): the answer opens the page.
void Rezerur_Garrison_OpenPage();
void Rezerur_Garrison_OpenPageInner();
void Rezerur_Garrison_RefreshTab(engine::Widget* page = nullptr);
void Rezerur_Garrison_RefreshPage(engine::Widget* page = nullptr);
void Rezerur_Garrison_RefreshOverview(engine::Widget* page = nullptr);
void Rezerur_Garrison_RefreshTroops(engine::Widget* page = nullptr);
const protocol::ArmyFightBonus* Rezerur_Garrison_GetBuffInfoByAtkType(int atkType);
bool Rezerur_Garrison_IsOverviewHasArmy(int armyType);
int Rezerur_Garrison_GetOverviewTroopNumByType(int armyType);
void Rezerur_Garrison_SetGarrsionTroopDetail(const protocol::TroopGroup& group);
const protocol::TroopGroup* Rezerur_Garrison_GetGarrsionTroopDetail(int groupId);
void Rezerur_Garrison_OpenMyTroopDetail(int groupId);
int Rezerur_Garrison_GetSelectedTab();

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

// Reached by name.
namespace byname {
inline const script::Fn<void(int64_t, int, int)> Rezerur_Garrison_MarchBeginSendGarrsionMsg{
    "Rezerur_Garrison_MarchBeginSendGarrsionMsg"};
inline const script::Fn<void(int)> Rezerur_Garrison_MarchCompleteSendGarrsionMsg{
    "Rezerur_Garrison_MarchCompleteSendGarrsionMsg"};
inline const script::Fn<void()> Rezerur_Garrison_OpenPage{"Rezerur_Garrison_OpenPage"};
}  // namespace byname
