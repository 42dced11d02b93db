// The scout report page "UI/Mail_Combat_List_Detail_Scout": a successful scout with the target's
// resources and troops, a failed scout, or the report that the player's city was scouted. The
// common and forced-relocation report pages open on the same layout.
#pragma once

#include <cstdint>
#include <string>

#include "script/Registry.h"

namespace engine {
class Node;
class Widget;
}  // namespace engine
namespace qorex {
class QXProperty;
class stMailRecord;
}  // namespace qorex

inline constexpr const char* kMailScoutPage = "UI/Mail_Combat_List_Detail_Scout";

// Widget tags of the page.
enum EUIMailScoutTag {
    kMailScoutTitle = 1111,
    kMailScoutTopBar = 305,
    kMailScoutBack = 30,
    kMailScoutList = 1620,
    kMailScoutItem = 70,        // the successful-scout item
    kMailScoutBlockItem = 201,  // the one-block item
    kMailScoutArmyTitle = 84,
    kMailScoutArmyRow = 489,
    kMailScoutCannotGet = 4070,
    // Inside the successful-scout item.
    kMailScoutTop = 475,
    kMailScoutTroopList = 498,
    kMailScoutBackImage = 367,
    kMailScoutItemTitle = 210,
    kMailScoutTime = 299,
    kMailScoutDesc = 300,
    kMailScoutPos = 301,
    kMailScoutGoTo = 503,
    kMailScoutPlayerTitle = 303,
    kMailScoutPicture = 896,
    kMailScoutName = 898,
    kMailScoutResTitle = 900,
    kMailScoutFoodIcon = 71,
    kMailScoutFood = 297,
    kMailScoutWoodIcon = 902,
    kMailScoutWood = 901,
    kMailScoutIronIcon = 904,
    kMailScoutIron = 903,
    kMailScoutCoinIcon = 906,
    kMailScoutCoin = 905,
    // Inside a section title row and the not-obtained row.
    kMailScoutArmyName = 86,
    kMailScoutArmyNumber = 109,
    kMailScoutCannotGetText = 408,
    // Inside a troop row: cell 1, then cell 2.
    kMailScoutCell1Icon = 490,
    kMailScoutCell1Number = 491,
    kMailScoutCell1AtkType = 504,
    kMailScoutCell1Star = 506,
    kMailScoutCell2Icon = 495,
    kMailScoutCell2Number = 494,
    kMailScoutCell2AtkType = 505,
    kMailScoutCell2Star = 507,
    // Inside the one-block item.
    kMailBlockTitle = 204,
    kMailBlockTime = 205,
    kMailBlockDesc = 206,
    kMailBlockPos = 207,
    kMailBlockGoTo = 210,
    kMailBlockHeading = 209,
    kMailBlockInfo = 91,
};

void Mail_Combat_List_Detail_Scout_OpenPage(int64_t mailId, int subType);
void Mail_Combat_List_Detail_Scout_ClosePage();

// What the common, relocation and scout pages share.
namespace mail {
// Opens the report layout afresh for a cached record and binds its back button; nullptr when
// nothing is cached or the page cannot be made.
engine::Widget* OpenReportPage(int64_t mailId, qorex::stMailRecord** record);
// Closes whichever report page stands on the shared layout.
void CloseReportPage();
// Fills the time, the tile text and the go-to button of one item.
void FillReportHeader(engine::Node* item, const qorex::stMailRecord& record, int timeTag,
                      int posTag, int goToTag);
}  // namespace mail

// Reached by name.
namespace byname {
inline const script::Fn<void(int64_t, int)> Mail_Combat_List_Detail_Scout_OpenPage{
    "Mail_Combat_List_Detail_Scout_OpenPage"};
}  // namespace byname
