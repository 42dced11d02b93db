// The talent page's management, part of the module `ui/Temple_Believe`: the page list, choosing
// a page, reset or activate for one talent item, and the rename page.
#pragma once

#include <string>

namespace engine {
class Widget;
}

namespace game::temple {
// Arms the page bar's management controls on a new talent page.
void wireManagement(engine::Widget* page);
}  // namespace game::temple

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
