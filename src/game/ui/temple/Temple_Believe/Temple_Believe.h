// The temple's talents: the talent store (page records and points in the native account data,
// the rune-page requests and answers), the resident talent page "UI/Temple_Believe" with its two
// trees, the talent detail page "UI/Temple_TalentDetail", and the pages' management (page list,
// reset or activate for one talent item, rename on "UI/Temple_change_name"). The rules the pages
// follow are widget-free functions below, so they are tested alone.
#pragma once

#include "engine/Types.h"
#include "qorex/HostCalls.h"
#include "script/Registry.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Widget;
}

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

// ---- Rules (no widgets)

// The talent ids of a tree in display order; empty for any other value.
const std::vector<int>& Temple_Believe_TreeIds(int tree);
// The colour of a prerequisite line: #4AAEE8 met on the page in use, #5B5855 met on another page,
// #AFABA5 not met.
engine::Color3B Temple_Believe_LineColor(bool met, bool pageInUse);
// An effect in hundredths of a percent as shown: "+" value / 100 in its shortest form "%".
std::string Temple_Believe_EffectText(int hundredths);

// What decides the detail page's panel and buttons.
struct TalentDetailInput {
    bool opened = true;  // every prerequisite met
    int stored = 0;      // the level saved on the page
    int target = 0;      // the level chosen, not yet saved
    int maxLevel = 0;
    int points = 0;  // the page's unspent points
};
struct TalentDetailView {
    bool locked = false;        // only the prerequisites show
    bool atMax = false;         // only the final effect shows
    bool lackOfPoints = false;  // the lack-of-points text and the add-experience button
    int left = 0;               // points left after the target
    bool reduceEnabled = false, addEnabled = false, saveEnabled = false;
    bool operator==(const TalentDetailView&) const = default;
};
TalentDetailView Temple_Believe_DetailView(const TalentDetailInput& in);
// The target level after one add or reduce, within the stored and the highest level.
int Temple_Believe_StepTarget(int target, int delta, int stored, int maxLevel);

// The VIP level that opens page number `pageNum` (from 1): the first level from 1 to `maxVip`
// whose functions ("type#value;...", malformed parts counting as 0) give type 8 a value of at
// least `pageNum` - 1; nothing when no level does. `funcOf` gives a level's functions, or
// nothing for a level without a row.
using VipFuncOf = std::function<std::optional<std::string>(int level)>;
std::optional<int> Temple_Believe_FindPageVipLevel(int pageNum, int maxVip,
                                                   const VipFuncOf& funcOf);

// ---- Store and protocol

void Temple_Believe_OpenTalentPage();
// The account's TalentPoint, whether or not a page was fetched.
int Temple_Believe_GetCurrTalentPageLeftPoint();
void Temple_Believe_OnTalentAck(const std::string& body);
void Temple_Believe_OnTalentUpgradeAck(const std::string& body);
void Temple_Believe_OnUpdateAllTalentPointsNtf(const std::string& body);
void Temple_Believe_OnResetTalentAck(const std::string& body);
void Temple_Believe_OnAddTalentPageAck(const std::string& body);
void Temple_Believe_OnUseTalentAck(const std::string& body);
void Temple_Believe_OnRenameTalentName(const std::string& body);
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

// ---- Talent page

void Temple_Believe_InitTalentPage();
void Temple_Believe_RefreshTalentTabState();
void Temple_Believe_RefreshTalentList();
void Temple_Believe_RefreshTalentOtherInfo();
void Temple_Believe_RefreshCommanderInfo();
// Shows a tree (0 military, 1 economy) and redraws it.
void Temple_Believe_ChangeTree(int tree);
// Opens the detail page of a talent on the shown page; nothing when that page is not cached.
void Temple_Believe_SelectTalent(int talentId);
void Temple_Believe_RefreshCheckTalent();
void Temple_Believe_OpenTalentDetailPage();
void Temple_Believe_RefreshTalentDetail();
bool Temple_Believe_IsTalentOpened(int talentId);
const std::vector<int>& Temple_Believe_GetCurrTalentTable();
engine::Widget* Temple_Believe_GetCurrTalentPanel();
bool Temple_Believe_GetCurrTalentBeInied();
void Temple_Believe_EventAddTalent();
void Temple_Believe_EventReduceTalent();
void Temple_Believe_EventSaveTalent();
void Temple_Believe_EventCloseTalentDetail();
void Temple_Believe_EventBack();
void Temple_Believe_ClearDataForVMBug();

// ---- Page management

int Temple_Believe_GetOpenTalentPageVipLv(int pageNum);
// The page-list row for row number `index` (from 1), made on first use; nullptr below 1 or
// without the talent page.
engine::Widget* Temple_Believe_GetCacheItemBuIndex(int index);
// Fills the page list with one row per page name (when the page is created).
void Temple_Believe_FillPageList();
void Temple_Believe_OpenTalentNameList();
void Temple_Believe_CloseTalentNamelist();
// A row's select button: shows page `page`.
void Temple_Believe_ChangeTalentPage(int page);
// The management share of the page bar: rows and the reset-or-activate button.
void Temple_Believe_RefreshPageRows();
void Temple_Believe_EventResetUseTalent();
void Temple_Believe_ResetTalentConfirm();
void Temple_Believe_UseTalentConfirm();
void Temple_Believe_EventOpenRename();
void Temple_Believe_EventCloseRename();
void Temple_Believe_EventReNameTalent();
// Forgets the page list's name labels (the page was hidden or set up again).
void Temple_Believe_ForgetNameLabels();
// Sets the name label of row `index` when the last page-bar redraw recorded it.
void Temple_Believe_SetRowName(int index, const std::string& name);
void Temple_Believe_PerClear();
// The number of page-list rows made so far.
int Temple_Believe_CachedRows();

// Reached by name.
namespace byname {
inline const script::Fn<void()> Temple_Believe_OpenTalentPage{"Temple_Believe_OpenTalentPage"};
inline const script::Fn<int()> Temple_Believe_GetCurrTalentPageLeftPoint{
    "Temple_Believe_GetCurrTalentPageLeftPoint"};
inline const script::Fn<qorex::calls::PacketHandler> Temple_Believe_OnTalentAck{
    "Temple_Believe_OnTalentAck"};
inline const script::Fn<qorex::calls::PacketHandler> Temple_Believe_OnTalentUpgradeAck{
    "Temple_Believe_OnTalentUpgradeAck"};
inline const script::Fn<qorex::calls::PacketHandler> Temple_Believe_OnUpdateAllTalentPointsNtf{
    "Temple_Believe_OnUpdateAllTalentPointsNtf"};
inline const script::Fn<qorex::calls::PacketHandler> Temple_Believe_OnResetTalentAck{
    "Temple_Believe_OnResetTalentAck"};
inline const script::Fn<qorex::calls::PacketHandler> Temple_Believe_OnAddTalentPageAck{
    "Temple_Believe_OnAddTalentPageAck"};
inline const script::Fn<qorex::calls::PacketHandler> Temple_Believe_OnUseTalentAck{
    "Temple_Believe_OnUseTalentAck"};
inline const script::Fn<qorex::calls::PacketHandler> Temple_Believe_OnRenameTalentName{
    "Temple_Believe_OnRenameTalentName"};
}  // namespace byname
