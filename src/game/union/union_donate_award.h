// The research donation ranking `union/union_donate_award`: the daily tab (first-place award,
// lowest rewarded score, award countdown, ranked members) and the history tab (ranked members).
#pragma once

#include "CProto1.pb.h"
#include "script/Registry.h"

#include <string>
#include <vector>

inline constexpr const char* kUnionDonateAwardPage = "UI/union_donate_award";

inline constexpr int DAILY_RANK = 2;
inline constexpr int HISTORY_RANK = 3;

enum EUIUnionDonateAward {
    EUIUnionDonateAward_Background = 305,  // its button 30 closes the page
    EUIUnionDonateAward_Tabs = 265,        // buttons 273, 274; labels 276, 278; marks 271, 270
    EUIUnionDonateAward_Daily = 533,       // 75, 535, 536, countdown 537, slots 76 79 82, list 101
    EUIUnionDonateAward_DailyList = 101,
    EUIUnionDonateAward_History = 534,  // 460, 89, 90, list 95
    EUIUnionDonateAward_HistoryList = 95,
    EUIUnionDonateAward_Row = 70,  // rank image 409, rank 10000, name 206, score 172, 73
};

void Union_Donate_Open();
void Union_Donate_Close();
void Union_Donate_SendDonateListReq(int type, int withAward);
void Union_Donate_DonateListAck(const std::string& body);
int Union_Donate_ActiveTab();
// Higher score first, then the earlier last donation.
std::vector<protocol::AllianceResearchDonateRankInfo> Union_Donate_SortRank(
    std::vector<protocol::AllianceResearchDonateRankInfo> list);

// Reached by name.
namespace byname {
inline const script::Fn<void(const std::string&)> Union_Donate_DonateListAck{
    "Union_Donate_DonateListAck"};
inline const script::Fn<void()> Union_Donate_Open{"Union_Donate_Open"};
}  // namespace byname
