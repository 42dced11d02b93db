// The talent store of the module `ui/Temple_Believe`: the state, one struct replaced whole at
// each load, the page records kept in the native account data, and the selection the talent
// page and the page management share. It lies below both pages, which refresh each other only
// through the names declared here.
#pragma once

#include "script/ModuleState.h"
#include "script/Registry.h"

#include <string>

#include <map>
#include <memory>

namespace engine {
class Layout;
class Text;
class Widget;
}  // namespace engine
namespace qorex {
class CDataRow;
class stProRunePage;
}  // namespace qorex

inline constexpr const char* kTempleBelievePage = "UI/Temple_Believe";
inline constexpr const char* kTempleTalentDetailPage = "UI/Temple_TalentDetail";
inline constexpr const char* kTempleChangeNamePage = "UI/Temple_change_name";

// The trees (m_currSelTalentPageIndex).
inline constexpr int kTalentTreeMilitary = 0;
inline constexpr int kTalentTreeEconomy = 1;
// The item a reset or an activation costs.
inline constexpr int kTalentItemId = 105;
// The VIP function that counts the talent pages open besides the first.
inline constexpr int kVipFuncTalentPages = 8;
// The reset-or-activate button's modes.
inline constexpr int kTalentButtonReset = 0;
inline constexpr int kTalentButtonActivate = 1;

// ---- Store

// The account's TalentPoint, whether or not a page was fetched.
int Temple_Believe_GetCurrTalentPageLeftPoint();
// The level of a talent on a cached page; 0 when the page or its item is missing.
int Temple_Believe_GetTalentLevel(int page, int talentId);
// Sends GET_RUNE_PAGE_REQ for a page.
void Temple_Believe_RequestPage(int page);

// The selection shared by the pages (m_currSel...).
struct TalentSelection {
    int page = 0;      // the shown page
    int tree = 0;      // the shown tree
    int talentId = 0;  // the talent of the detail page
    int maxLevel = 0;
    int stored = 0;
    int target = 0;
    bool opened = false;
    int buttonMode = kTalentButtonReset;
};
const TalentSelection& Temple_Believe_GetSelection();

// The pages' refreshes that the store's answers and the page management reach by name (the
// talent page defines them).
namespace byname {
inline const script::Fn<void()> Temple_Believe_RefreshTalentList{
    "Temple_Believe_RefreshTalentList"};
inline const script::Fn<void()> Temple_Believe_RefreshTalentOtherInfo{
    "Temple_Believe_RefreshTalentOtherInfo"};
inline const script::Fn<void()> Temple_Believe_RefreshTalentTabState{
    "Temple_Believe_RefreshTalentTabState"};
}  // namespace byname

namespace game::temple {

struct BelieveState {
    TalentSelection sel;
    int heroMaxLv = 0;  // the commander's highest level, read once per login
    bool tree1Inited = false, tree2Inited = false;
    std::map<int, int> pageVipCache;                      // page number -> VIP level
    std::map<int, std::shared_ptr<engine::Layout>> rows;  // row number -> kept row
    std::map<int, engine::Text*> nameLabels;              // row number -> its name label
};

script::ModuleState<BelieveState>& believeState();

// The account's page in use (TalentPageID).
int pageInUse();
// The cached record of a page, or nothing.
qorex::stProRunePage* cachedPage(int page);
// A talent's data row at a level, or nothing.
const qorex::CDataRow* talentRow(int id, int level);

}  // namespace game::temple
