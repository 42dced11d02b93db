// Talent page management on the talent page's bar: the page list (rows kept until logout, the
// VIP level that opens each page), choosing a page, reset or activate for one talent item, and
// the rename page "UI/Temple_change_name".
#include "game/ui/temple/Temple_Believe/Temple_Believe_Manage.h"
#include "engine/Button.h"
#include "engine/EditBox.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/UISystem/MessageBox/MessageBoxItem.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/items/Vip.h"
#include "game/ui/temple/Temple_Believe/Temple_Believe_Rules.h"
#include "game/ui/temple/Temple_Believe/Temple_Believe_State.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"

#include "CProto.pb.h"

namespace {

using game::temple::believeState;
using game::temple::cachedPage;
using game::temple::pageInUse;

// Widget tags. The row tags are looked up inside one row, since every row is a clone of the same
// template and carries the same tags.
enum : int {
    kPageBar = 55,
    kListButton = 64,
    kRenameButton = 65,
    kList = 1318,
    kCatcher = 4426,
    kListBackground = 772,
    kRowTemplate = 1308,
    kResetUse = 225,
    kResetUseTitle = 226,
    // Inside a row.
    kRowName = 1312,
    kRowSelect = 674,
    kRowOpenIcon = 1310,
    kRowNumber = 1311,
    kRowInUse = 1313,
    kRowShown = 1309,
    kRowLock = 671,
    kRowVipImage = 670,
    kRowVipLevel = 6746,
    kRowLockText = 681,
    // Rename page.
    kRenameTitle = 2057,
    kRenameClose = 339,
    kRenameSend = 16,
    kRenameSendTitle = 23,
    kRenameDesc = 11,
    kRenameEdit = 867,
};

engine::Widget* believeManagePage() {
    return UI_GetPageLayerByName(kTempleBelievePage);
}

// Reset and activate share one message and differ only in the command. The page is the selected
// one at the moment of sending.
void sendPageRequest(int command) {
    protocol::ResetOrSelectRunePage req;
    req.set_page(believeState()->sel.page);
    Packet_Full(command, req);
}

}  // namespace

// Connects the buttons of the talent page to this file's functions. The list and rename buttons
// are looked up inside the bar, the catcher and the reset button on the page itself. The catcher
// becomes visible together with the list, and releasing it closes the list.
void game::temple::wireManagement(engine::Widget* p) {
    engine::Node* bar = UI_GetNode(p, kPageBar);
    UI_OnRelease(UI_GetNode(bar, kListButton), [] { Temple_Believe_OpenTalentNameList(); });
    UI_OnRelease(UI_GetNode(bar, kRenameButton), [] { Temple_Believe_EventOpenRename(); });
    UI_OnRelease(UI_GetNode(p, kCatcher), [] { Temple_Believe_CloseTalentNamelist(); });
    UI_OnRelease(UI_GetNode(p, kResetUse), [] { Temple_Believe_EventResetUseTalent(); });
}

// Looks in the cache first, then searches the VIP table through the callback below. Callers pass
// the row number, which starts at 1, not the page number used in messages.
int Temple_Believe_GetOpenTalentPageVipLv(int pageNum) {
    auto& cache = believeState()->pageVipCache;
    if (const auto it = cache.find(pageNum); it != cache.end()) return it->second;
    const int maxVip = Vip_GetMaxVipLv();
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    if (!data) return maxVip;
    const std::optional<int> level = Temple_Believe_FindPageVipLevel(
        pageNum, maxVip, [data](int vip) -> std::optional<std::string> {
            // A missing row is reported as no value, which keeps it distinct from a row whose text
            // is merely empty.
            const qorex::CDataRow* row = data->GetGameData(DataFileVIP, vip);
            if (!row) return std::nullopt;
            return row->GetChar("Func");
        });
    // The fallback to the highest VIP level is not cached, so a later call searches again; only a
    // level that was found is kept.
    if (!level) return maxVip;
    cache[pageNum] = *level;
    return *level;
}

// Returns the row for an index from 1 up, cloning the template on first use. The cache owns the
// row, so the returned pointer is valid only until Temple_Believe_PerClear.
engine::Widget* Temple_Believe_GetCacheItemBuIndex(int index) {
    engine::Widget* p = believeManagePage();
    if (index < 1 || !p) return nullptr;
    auto& rows = believeState()->rows;
    if (const auto it = rows.find(index); it != rows.end()) return it->second.get();
    auto row = UI_GetCloneLayout(UI_GetLayout(p, kRowTemplate));
    if (!row) return nullptr;
    row->setVisible(true);
    // The handler captures no index. It reads the row's tag when released, so it depends on the
    // tag set in Temple_Believe_FillPageList and on the button being a direct child of the row.
    // Tag 3 selects page 2.
    UI_OnRelease(UI_GetNode(row.get(), kRowSelect), [](engine::Widget* sender) {
        const engine::Node* owner = sender ? sender->getParent() : nullptr;
        if (owner) Temple_Believe_ChangeTalentPage(owner->getTag() - 1);
    });
    rows[index] = row;
    return row.get();
}

void Temple_Believe_FillPageList() {
    engine::Widget* p = believeManagePage();
    qorex::CAccountData* account = GetAccountData();
    engine::ListView* list = p ? UI_GetListView(p, kList) : nullptr;
    if (!list || !account) return;
    const int count = account->GetTalentInfo()->GetTalentNameLen();
    for (int i = 1; i <= count; ++i) {
        // This call creates the row when needed, so the lookup on the next line finds an existing
        // entry instead of inserting an empty one.
        if (!Temple_Believe_GetCacheItemBuIndex(i)) continue;
        const std::shared_ptr<engine::Layout>& row = believeState()->rows[i];
        row->setTag(i);
        // A cached row may still hang in a list from an earlier fill and must leave that parent
        // before it is added again. The cache's shared pointer keeps it alive in between.
        if (row->getParent()) row->removeFromParent();
        list->pushBackCustomItem(row);
    }
}

void Temple_Believe_OpenTalentNameList() {
    engine::Widget* p = believeManagePage();
    if (!p) return;
    // The catcher and the background are shown and hidden together with the list;
    // Temple_Believe_CloseTalentNamelist uses the same three tags.
    for (int tag : {kList, kCatcher, kListBackground}) UI_SetVisibleByTag(p, tag, true);
}

void Temple_Believe_CloseTalentNamelist() {
    engine::Widget* p = believeManagePage();
    if (!p) return;
    for (int tag : {kList, kCatcher, kListBackground}) UI_SetVisibleByTag(p, tag, false);
}

void Temple_Believe_ChangeTalentPage(int page) {
    // For a page that is not cached the selection stays as it is until the answer arrives;
    // Temple_Believe_OnTalentAck then sets page and tree. A cached page is switched and redrawn
    // right away. The name list closes in both cases.
    if (!cachedPage(page)) {
        Temple_Believe_RequestPage(page);
    } else {
        believeState()->sel.page = page;
        believeState()->sel.tree = kTalentTreeMilitary;
        byname::Temple_Believe_RefreshTalentTabState();
        byname::Temple_Believe_RefreshTalentList();
        byname::Temple_Believe_RefreshTalentOtherInfo();
    }
    Temple_Believe_CloseTalentNamelist();
}

// Redraws the existing rows from the account and the selection, without creating any, so
// Temple_Believe_FillPageList has to run first. It also rebuilds the label map and decides what
// the shared button does.
void Temple_Believe_RefreshPageRows() {
    engine::Widget* p = believeManagePage();
    qorex::CAccountData* account = GetAccountData();
    if (!p || !account) return;
    const qorex::stTalentInfo* talents = account->GetTalentInfo();
    const int shown = believeState()->sel.page;
    const int inUse = pageInUse();
    const int vip = account->GetIntParam("VIP");
    auto& labels = believeState()->nameLabels;
    // The map is emptied first, so labels of rows that are not reached below do not stay behind.
    labels.clear();
    engine::ListView* list = UI_GetListView(p, kList);
    // The conditional yields a temporary list, and binding it to the reference keeps it alive to
    // the end of the function, also when there is no list widget.
    const auto& items = list ? list->getItems() : std::vector<engine::NodePtr>{};
    for (int i = 1; i <= talents->GetTalentNameLen(); ++i) {
        // Names can outnumber rows: with five names and three rows the loop ends at i = 4 instead
        // of reading past the items.
        if (static_cast<size_t>(i) > items.size()) break;
        const engine::Node* row = items[static_cast<size_t>(i - 1)].get();
        if (engine::Text* name = UI_GetText(row, kRowName)) {
            name->setString(talents->GetTalentPageNameByPageID(i - 1));
            labels[i] = name;
        }
        // Rows are reused, so everything optional is hidden first; otherwise a row that has just
        // been unlocked would keep its lock.
        for (int tag : {kRowSelect, kRowOpenIcon, kRowInUse, kRowLock, kRowVipImage, kRowVipLevel,
                        kRowLockText, kRowShown})
            UI_SetVisibleByTag(row, tag, false);
        const int need = Temple_Believe_GetOpenTalentPageVipLv(i);
        // The first row is open at any VIP level. For the others, a need of 4 keeps the row locked
        // at VIP 3 and opens it at VIP 4.
        if (i == 1 || vip >= need) {
            UI_SetVisibleByTag(row, kRowSelect, true);
            UI_SetVisibleByTag(row, kRowOpenIcon, true);
            // Row i stands for page i - 1, so with page 1 shown and page 0 in use, row 2 gets the
            // shown mark and row 1 the in-use mark.
            UI_SetVisibleByTag(row, kRowShown, i - 1 == shown);
            UI_SetVisibleByTag(row, kRowInUse, i - 1 == inUse);
            UI_SetTextByTag(row, kRowNumber, std::to_string(i));
        } else {
            UI_SetVisibleByTag(row, kRowLock, true);
            UI_SetVisibleByTag(row, kRowVipImage, true);
            UI_SetVisibleByTag(row, kRowLockText, true);
            if (engine::TextAtlas* level = UI_GetTextAtlas(row, kRowVipLevel)) {
                level->setVisible(true);
                level->setString(std::to_string(need));
            }
        }
    }
    // The button resets the page in use and activates any other. The mode is stored with the
    // caption, because the confirmation later reads the mode and not the text.
    const bool reset = shown == inUse;
    believeState()->sel.buttonMode = reset ? kTalentButtonReset : kTalentButtonActivate;
    UI_SetTextByTag(UI_GetNode(p, kResetUse), kResetUseTitle,
                    GetGameTextChar(reset ? "LC_HERO_Button_4" : "LC_COMMON_Use"));
}

void Temple_Believe_EventResetUseTalent() {
    MessageBoxItem_Create(kTalentItemId, [](const MessageBoxParam&) {
        // The mode is read when the player confirms, not when the box opens, and so is the page
        // that the request names.
        if (believeState()->sel.buttonMode == kTalentButtonReset)
            Temple_Believe_ResetTalentConfirm();
        else
            Temple_Believe_UseTalentConfirm();
    });
}

// Only sends the request; levels and points change when Temple_Believe_OnResetTalentAck receives
// the answer.
void Temple_Believe_ResetTalentConfirm() {
    sendPageRequest(RESET_RUNE_PAGE_REQ);
}

void Temple_Believe_UseTalentConfirm() {
    sendPageRequest(SELECT_RUNE_PAGE_REQ);
}

// Opens the rename page for the selected talent page and fills the field with its present name.
// Without an account the page still opens, but the field is not filled.
void Temple_Believe_EventOpenRename() {
    engine::Widget* p = UI_CreatePageLayerByFileName(kTempleChangeNamePage);
    if (!p) return;
    const std::string title = GetGameTextChar("LC_COMMON_Change_PlayerName");
    UI_SetTextByTag(p, kRenameTitle, title);
    UI_SetTextByTag(UI_GetNode(p, kRenameSend), kRenameSendTitle, title);
    UI_SetVisibleByTag(p, kRenameDesc, false);
    UI_OnRelease(UI_GetNode(p, kRenameClose), [] { Temple_Believe_EventCloseRename(); });
    UI_OnRelease(UI_GetNode(p, kRenameSend), [] { Temple_Believe_EventReNameTalent(); });
    qorex::CAccountData* account = GetAccountData();
    if (engine::EditBox* edit = UI_GetTextField(p, kRenameEdit); edit && account)
        edit->setText(
            account->GetTalentInfo()->GetTalentPageNameByPageID(believeState()->sel.page));
}

void Temple_Believe_EventCloseRename() {
    UI_ClosePageLayerByName(kTempleChangeNamePage);
}

// The stored name is not changed here; Temple_Believe_OnRenameTalentName does that, updates the
// row and closes the page. The selected page is read at sending time.
void Temple_Believe_EventReNameTalent() {
    engine::Widget* p = UI_GetPageLayerByName(kTempleChangeNamePage);
    const engine::EditBox* edit = p ? UI_GetTextField(p, kRenameEdit) : nullptr;
    protocol::RenameInfo req;
    req.set_page(believeState()->sel.page);
    req.set_name(edit ? edit->getText() : std::string());
    Packet_Full(RENAME_RUNE_PAGE_REQ, req);
}

// Drops the label pointers but keeps the rows. Until the next Temple_Believe_RefreshPageRows fills
// the map again, Temple_Believe_SetRowName has no effect.
void Temple_Believe_ForgetNameLabels() {
    believeState()->nameLabels.clear();
}

void Temple_Believe_SetRowName(int index, const std::string& name) {
    const auto& labels = believeState()->nameLabels;
    if (const auto it = labels.find(index); it != labels.end() && it->second)
        it->second->setString(name);
}

// Rows are detached from their list before the cache lets go of them. The labels point into those
// rows, so both maps have to be emptied together.
void Temple_Believe_PerClear() {
    for (auto& [index, row] : believeState()->rows)
        if (row && row->getParent()) row->removeFromParent();
    believeState()->rows.clear();
    believeState()->nameLabels.clear();
}

int Temple_Believe_CachedRows() {
    return static_cast<int>(believeState()->rows.size());
}
