// The research detail page `union/union_research_detail`: one technology's level, effects and
// points and the one layout its state calls for (donations, upgrade, maximum level, unmet
// prerequisites); the donation, refill and upgrade requests; and the handlers of every research
// answer and notice but the list, which keep the store, this page and the tree current.
#pragma once

#include "game/names/union_research_detail_Names.h"

namespace qorex {
class CDataRow;
}

inline constexpr const char* kUnionResearchDetailPage = "UI/union_research_detail";

enum EUIUnionResearchDetail {
    EUIUnionResearchDetail_Close = 339,
    EUIUnionResearchDetail_Level = 1742,
    EUIUnionResearchDetail_LevelBar = 2055,
    EUIUnionResearchDetail_Effect = 26,
    EUIUnionResearchDetail_NextEffect = 27,
    EUIUnionResearchDetail_MaxEffect = 29,
    EUIUnionResearchDetail_Points = 38,
    EUIUnionResearchDetail_PointsBar = 155,
    EUIUnionResearchDetail_PointsAnim = 63,
    EUIUnionResearchDetail_Donate = 487,  // normal panel 488, super panel 50, anchors 957, 956
    EUIUnionResearchDetail_Normal =
        488,  // 490 donate, 491 price icon, 492 price, 497, 496, 498, 3333
    EUIUnionResearchDetail_NormalDonate = 490,
    EUIUnionResearchDetail_NormalLeft = 3333,
    EUIUnionResearchDetail_NormalRefill = 498,
    EUIUnionResearchDetail_Super = 50,  // 16 donate, 51 price icon, 23 price, 150, 149
    EUIUnionResearchDetail_SuperDonate = 16,
    EUIUnionResearchDetail_Research = 499,  // 504 upgrade, 505 label, 501, 503, 502, 6190, 219 tip
    EUIUnionResearchDetail_Upgrade = 504,
    EUIUnionResearchDetail_ResearchTip = 219,
    EUIUnionResearchDetail_MaxLevel = 61,    // 68 info
    EUIUnionResearchDetail_Unmatched = 145,  // prerequisite panels 746, 752, 747
};

// Layouts of the page.
enum class ResearchDetailLayout { Donate = 1, Research = 2, MaxLevel = 3, Unmatched = 4 };

void Union_ResearchDetail_OpenPage(int id);
void Union_ResearchDetail_ClosePage();
bool Union_ResearchDetail_IsPageOpen();
void Union_ResearchDetail_RefreshWholePage(bool isNew);
int Union_ResearchDetail_ActiveID();
int Union_ResearchDetail_DonatePoint();
// The layout the technology's stored state calls for, given its current-level row.
ResearchDetailLayout Union_ResearchDetail_ChooseLayout(const protocol::AllianceResearchBase* record,
                                                       const qorex::CDataRow& currentRow);
bool Union_ResearchDetail_IsPrevTechMatch(const qorex::CDataRow& row);

void Union_ResearchDetail_SendAllianceExchgReq();
void Union_ResearchDetail_SendDonateReq(int kind, int id);
void Union_ReseachDetail_SendClearDonateCDTimeReq(int price);
void Union_ResearchDetail_SendUpgradeReseachReq(int id);
// The diamonds of refilling the normal donations: Diamond, else the game constant, else 500.
int Union_ResearchDetail_RefillPrice(const protocol::AllianceExchangeInfo& offers);

void Union_ResearchDetail_AllianceExchgNtf(const std::string& body);
void Union_ResearchDetail_AllianceDonateAck(const std::string& body);
void Union_ResearchDetail_ClearAllianceExchgCDAck(const std::string& body);
void Union_ResearchDetail_UpgradeResearchAck(const std::string& body);
void Union_ResearchDetail_UpgradeResearchNtf(const std::string& body);
void Union_ResearchDetail_CompleteNtf(const std::string& body);
void Union_ResearchDetail_CancleResearchNtf(const std::string& body);
void Union_ResearchDetail_DonateComplateNtf(const std::string& body);
