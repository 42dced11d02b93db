// The talent page "UI/Temple_Believe" and its detail page "UI/Temple_TalentDetail", the module
// `ui/Temple_Believe`'s pages, above its store and page management.
#pragma once

#include "script/Registry.h"

#include <vector>

namespace engine {
class Widget;
}

namespace game::temple {
// Binds the pages' named functions (from the module's load).
void loadPages();
}  // namespace game::temple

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

// Reached by name.
namespace byname {
inline const script::Fn<void()> Temple_Believe_RefreshCommanderInfo{
    "Temple_Believe_RefreshCommanderInfo"};
inline const script::Fn<void()> Temple_Believe_ClearDataForVMBug{
    "Temple_Believe_ClearDataForVMBug"};
inline const script::Fn<void()> Temple_Believe_PerClear{"Temple_Believe_PerClear"};
}  // namespace byname
