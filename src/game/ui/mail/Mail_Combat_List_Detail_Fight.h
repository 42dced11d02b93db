// The battle report page "UI/Mail_Combat_List_Detail_Fight": who fought whom and who won, each
// side's troops, losses and bonuses, one side's resources, the per-side loss page, and sharing
// the report into chat as a link that any player opens again read-only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "script/Registry.h"

namespace engine {
class Widget;
}
namespace protocol {
class FightMailAck;
}
namespace qorex {
class stMailRecord;
}

inline constexpr const char* kMailFightPage = "UI/Mail_Combat_List_Detail_Fight";
inline constexpr const char* kMailFightDetailPage = "UI/Mail_Combat_List_Detail_Fight_Detail";
inline constexpr const char* kMailSharePage = "UI/wildbuilding_share";
// What the defender's detail button carries while the defender's numbers are hidden.
inline constexpr int64_t kMailFightHiddenMark = 194250;
// The loss answers kept per (report, fighter); the least recently used leaves first.
inline constexpr size_t kMailFightLossCacheCap = 300;

// Widget tags of the report page.
enum EUIMailFightTag {
    kMailFightTitle = 1111,
    kMailFightSave = 1044,
    kMailFightSaveLabel = 278,
    kMailFightDelete = 1046,
    kMailFightDeleteLabel = 752,
    kMailFightShare = 1483,
    kMailFightAttacker = 98,
    kMailFightDefender = 117,
    kMailFightHeader = 70,
    kMailFightHeaderTitle = 210,
    kMailFightHeaderTime = 299,
    kMailFightHeaderResult = 300,
    kMailFightHeaderPos = 301,
    kMailFightHeaderGoTo = 503,
    kMailFightHeaderResTitle = 303,
    kMailFightResultBack = 155,
    kMailFightResFood = 89,
    kMailFightResWood = 296,
    kMailFightResIron = 92,
    kMailFightResCoin = 95,
    kMailFightResIcon = 90,
    kMailFightResAmount = 91,
    // Inside a side panel.
    kMailSidePortrait = 100,
    kMailSideSign = 101,
    kMailSideResultBack = 99,
    kMailSideMask = 669,
    kMailSideName = 107,
    kMailSideInfantry = 108,
    kMailSideArcher = 109,
    kMailSideCavalry = 110,
    kMailSideCatapult = 111,
    kMailSideTroops = 112,    // values 112 to 116: troops, dead, wounded, survivors, power lost
    kMailSideRowTitle = 117,  // row titles 117 to 121 in the same order
    kMailSideDetail = 10000,
    kMailSideDetailSign = 33333,
    // Inside the loss page.
    kMailLossBack = 1925,
    kMailLossList = 1130,
    kMailLossPlayer = 1076,
    kMailLossTroopRow = 2421,
    kMailLossEmpty = 666,
    kMailLossEmptyText = 777,
    kMailLossTop = 2483,
    kMailLossPortrait = 2845,
    kMailLossName = 2840,
    kMailLossTroopsHeading = 2843,
    kMailLossWoundedHeading = 2846,
    kMailLossDeadHeading = 1237,
    kMailLossColumnTroops = 2487,
    kMailLossColumnTotal = 2729,
    kMailLossColumnWounded = 2486,
    kMailLossColumnDead = 2489,
    kMailLossHeadingImage = 2484,
    kMailLossBackground = 2728,
    kMailLossTroopsValue = 2847,
    kMailLossWoundedValue = 2848,
    kMailLossDeadValue = 1238,
    kMailLossTroopList = 1928,
    kMailLossRowIcon = 2426,
    kMailLossRowStar = 2732,
    kMailLossRowTroops = 2425,
    kMailLossRowWounded = 2730,
    kMailLossRowDead = 2731,
    // The share picker.
    kMailShareTitle = 83,
    kMailShareBack = 258,
    kMailSharePos = 84,
    kMailShareWorld = 1054,
    kMailShareClub = 1057,
    kMailShareGod = 1059,
    kMailSharePrivate = 1061,
    kMailShareText = 19,
};

// The viewer's part in a battle.
enum class FightRole { Attacker, Defender, Onlooker };
FightRole Mail_Fight_Role(const qorex::stMailRecord& report, int64_t me);
// Whether the defender's numbers are hidden from this viewer.
bool Mail_Fight_DefenderHidden(const qorex::stMailRecord& report, FightRole role);
// The dead share of troops, in per cent rounded down to one decimal, as shown.
std::string Mail_Fight_DeadShareText(int64_t dead, int64_t troops);

void Mail_Combat_List_Detail_Fight_OpenPage(int64_t mailId, int subType);
void Mail_Combat_List_Detail_Fight_ClosePage();
void Mail_Combat_List_Detail_Fight_RefreshInfo();
void Mail_Combat_List_Detail_Fight_EventFightDetail(engine::Widget* button);
void Mail_Combat_List_Detail_Fight_SetFightDetailInfo(int64_t mailId, int64_t fighterId,
                                                      const protocol::FightMailAck& ack);
const protocol::FightMailAck* Mail_Combat_List_Detail_Fight_GetFightDetailInfo(int64_t mailId,
                                                                               int64_t fighterId);
size_t Mail_Combat_List_Detail_Fight_LossCacheSize();
void Mail_Combat_List_Detail_Fight_OpenDetailPage(int64_t mailId, int64_t fighterId);
void Mail_Combat_List_Detail_Fight_EventFightShare();
void Mail_Combat_List_Detail_Fight_ShareFightConfirm(int64_t replayId);
void Mail_Combat_List_Detail_Fight_OpenShareFightMail(int64_t replayId);
// The replay id of a shared report link: the digits after its last "#", so a "#" inside a
// player's or alliance's name never breaks the link. Nothing for a link without one.
std::optional<int64_t> Mail_Combat_List_Detail_Fight_ParseShareLink(const std::string& link);

// Reached by name.
namespace byname {
inline const script::Fn<void(int64_t, int)> Mail_Combat_List_Detail_Fight_OpenPage{
    "Mail_Combat_List_Detail_Fight_OpenPage"};
inline const script::Fn<void()> Mail_Combat_List_Detail_Fight_RefreshInfo{
    "Mail_Combat_List_Detail_Fight_RefreshInfo"};
inline const script::Fn<void(int64_t, int64_t, const protocol::FightMailAck&)>
    Mail_Combat_List_Detail_Fight_SetFightDetailInfo{
        "Mail_Combat_List_Detail_Fight_SetFightDetailInfo"};
inline const script::Fn<void(int64_t, int64_t)> Mail_Combat_List_Detail_Fight_OpenDetailPage{
    "Mail_Combat_List_Detail_Fight_OpenDetailPage"};
inline const script::Fn<void(int64_t)> Mail_Combat_List_Detail_Fight_ShareFightConfirm{
    "Mail_Combat_List_Detail_Fight_ShareFightConfirm"};
inline const script::Fn<void(int64_t)> Mail_Combat_List_Detail_Fight_OpenShareFightMail{
    "Mail_Combat_List_Detail_Fight_OpenShareFightMail"};
}  // namespace byname
