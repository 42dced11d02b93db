// The alliance research tree `union/union_research`: the persistent page "UI/union_research"
// with the 43 technologies, their levels, prerequisite lines, lock masks and badges, the running
// upgrade with its cancel, the top donor; the jump to a technology; and the research state's
// clearing on leaving the alliance and at logout.
#pragma once

#include "game/names/union_research_Names.h"

namespace engine {
class Widget;
}

inline constexpr const char* kUnionResearchPage = "UI/union_research";

enum EUIUnionResearch {
    EUIUnionResearch_Background = 1607,  // its button 30 hides the page
    EUIUnionResearch_Head = 1661,        // labels 4, 6, rules button 5, ranking button 7, donor 9
    EUIUnionResearch_TopDonor = 9,
    EUIUnionResearch_RankingButton = 7,
    EUIUnionResearch_List = 224,
    EUIUnionResearch_Tree = 22301,  // one node per technology, tagged by its id
    EUIUnionResearch_Prog = 55,  // running upgrade: name 59, countdown 506, bar 2083, cancel 2080
    EUIUnionResearch_ProgCancel = 2080,
    // In a technology node.
    EUIUnionResearch_NodeIcon = 2,
    EUIUnionResearch_NodeName = 3,
    EUIUnionResearch_NodeBar = 5,
    EUIUnionResearch_NodeLevel = 6,
    EUIUnionResearch_NodeDetail = 9,
    EUIUnionResearch_NodeLock = 10,
    EUIUnionResearch_NodeCorner = 11,
    EUIUnionResearch_NodeResearching = 12,
    EUIUnionResearch_NodeReady = 13,
};

// The technology ids in refresh order: 1301 to 1314, then 1201 to 1229.
const std::array<int, 43>& Union_Research_Types();

void Union_Research_Open();
// The main page's research entry.
void Union_Research();
void Union_Research_Close();
void Union_Research_Close2();
bool Union_Research_IsPageOpen();
void Union_Research_RefreshWholePage(engine::Widget* page = nullptr);
void Union_Research_RefreshProgList(engine::Widget* page = nullptr);
void Union_Reseach_JumpToPreCondTech(int id);
void Union_Reseach_JumpToPreCondTech_2(int id);
void Union_Research_ClearAllInfoWhileQuiteUnion();
void Union_Research_SendUnionResearchListReq();
void Union_Research_ResearchListAck(const std::string& body);
void Union_Research_SendCancleResearch();
void union_research_logout();

// The scroll ratio (0 the top, 1 the bottom) that shows a node at height `y` (from the panel's
// bottom) and `h` high in a panel `panelHeight` high; a few technologies have ratios of their own.
double Union_Research_JumpRatio(int id, double y, double h, double panelHeight);
// A bar's percent, whole: value ÷ total × 100, and 0 for a total of 0 or less.
float Union_Research_Percent(int64_t value, int64_t total);
