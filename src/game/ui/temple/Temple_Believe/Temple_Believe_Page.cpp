// The talent page "UI/Temple_Believe": two resident trees behind two tabs (levels, bars, lines
// and locks of the shown page), the page bar's points and name, the commander's level and
// experience; and the detail page "UI/Temple_TalentDetail", where a target level is chosen and
// saved.
#include "game/ui/temple/Temple_Believe/Temple_Believe_Page.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Text.h"
#include "engine/Timeline.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/GameConstant.h"
#include "game/Util/Util.h"
#include "game/ui/research/Library_Research/Library_Research.h"
#include "game/ui/temple/Temple_Believe/Temple_Believe_Manage.h"
#include "game/ui/temple/Temple_Believe/Temple_Believe_Rules.h"
#include "game/ui/temple/Temple_Believe/Temple_Believe_State.h"
#include "game/ui/temple/Temple_GodExp.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CUIManger.h"
#include "script/Registry.h"

#include "CProto.pb.h"

#include <array>
#include <limits>

namespace {

using game::temple::believeState;
using game::temple::cachedPage;
using game::temple::pageInUse;
using game::temple::talentRow;

// Draws the talent page and its detail page from one shared selection in believeState()->sel: the
// shown page, tree, talent, and stored and target level. Opening the page creates and wires it if
// needed, then redraws tabs, points, cells and commander info from cached records. A click on a
// cell copies that talent's levels into the selection before the detail page draws from it. The
// plus and minus buttons move only the target, and saving sends that target as a request. Cell
// click handlers are attached on a tree's first draw, tracked by one flag per tree.
enum : int {
    kHeader = 877,
    kBack = 30,
    kTitle = 1111,
    kTabPanel = 163,
    kPageBar = 55,
    kPageNumber = 58,
    kPageName = 59,
    kPointsTitle = 622,
    kPointsValue = 671,
    kExpBar = 624,
    kExpText = 625,
    kLevelText = 6220,
    kAddExp = 629,
    kAddExpImage = 628,
    // Cells.
    kCellIcon = 2,
    kCellSmall = 11,
    kCellBar = 5,
    kCellLevel = 6,
    kCellMax = 7,
    kCellName = 3,
    kCellLock = 10,
    kCellButton = 9,
    // Detail page.
    kDetailBack = 2060,
    kDetailClose = 339,
    kDetailIcon = 1739,
    kDetailSmall = 10001,
    kDetailName = 2056,
    kDetailDesc = 2057,
    kDetailPointsTitle = 2058,
    kDetailPoints = 2059,
    kDetailLevel = 1740,
    kDetailMax = 1742,
    kDetailBar = 2055,
    kDetailReduce = 19,
    kDetailAdd = 21,
    kDetailSave = 16,
    kDetailSaveTitle = 23,
    kEffectNow = 26,
    kEffectAfter = 27,
    kEffectFinal = 29,
    kEffectNowBg = 24,
    kEffectAfterBg = 25,
    // Same number as kBack, but the two are looked up on different pages: kBack under the talent
    // page's header, this one on the detail page.
    kLackText = 30,
    kDetailAddExp = 73,
    kPreIconButton = 1,
    kPreIconText = 2,
    kMarkSmall = 80,
    kMarkMiddle = 601,
    kMarkBig = 81,
    kDetailBackground = 398,
};

// One tab and its tree. Button, highlight and title are looked up under the tab panel, the list
// under the page itself, and the panel holding the cells inside that list.
struct TreeWidgets {
    int button, highlight, title;
    const char* titleKey;
    int list, panel;
};
// Entry 0 is the military tree and entry 1 the economy tree; treeWidgets indexes by that order.
constexpr TreeWidgets kTrees[] = {
    {220, 262, 221, "LC_HERO_Title6", 224, 22301},
    {219, 63, 222, "LC_HERO_Title7", 1307, 415},
};
// Icon slots and the markers that give each slot its base x. Both arrays are indexed together and
// need one entry per column in kPreColumns, since every prerequisite may take a slot.
constexpr std::array<int, 3> kPreIcons = {66, 67, 68};
constexpr std::array<int, 3> kPreMarkers = {62, 64, 65};
const char* const kGodNames[] = {"LC_COMMON_Geekgod_name_1", "LC_COMMON_Geekgod_name_2",
                                 "LC_COMMON_Geekgod_name_3"};
const char* const kPreColumns[] = {"INT_PreTech1ID", "INT_PreTech2ID", "INT_PreTech3ID"};

// Any value but economy yields the military entry. The result refers into kTrees itself, which
// lets callers find the shown entry by comparing addresses.
const TreeWidgets& treeWidgets(int tree) {
    return kTrees[tree == kTalentTreeEconomy ? 1 : 0];
}

engine::Widget* believePage() {
    return UI_GetPageLayerByName(kTempleBelievePage);
}
engine::Widget* detailPage() {
    return UI_GetPageLayerByName(kTempleTalentDetailPage);
}

// A null row gives three zeros. Codes are still raw here: callers decode each one and skip those
// that decode to nothing.
std::array<int, 3> preCodes(const qorex::CDataRow* row) {
    std::array<int, 3> codes{};
    for (size_t i = 0; i < codes.size(); ++i) codes[i] = row ? row->GetInt(kPreColumns[i]) : 0;
    return codes;
}

// Reads from the page being looked at, which need not be the page in use, so cells, locks and the
// detail page describe the same page.
int shownLevel(int talentId) {
    return Temple_Believe_GetTalentLevel(believeState()->sel.page, talentId);
}

// Only a Widget can be enabled or greyed; a missing node or one of another type is left alone.
void setEnabled(const engine::Node* parent, int tag, bool on) {
    if (auto* w = dynamic_cast<engine::Widget*>(UI_GetNode(parent, tag))) {
        w->setEnabled(on);
        w->setGray(!on);
    }
}

void setPercent(const engine::Node* parent, int tag, int64_t value, int64_t goal) {
    if (engine::LoadingBar* bar = UI_GetLoadingBar(parent, tag))
        bar->setPercent(static_cast<float>(Library_Research_Percent(value, goal)));
}

// The row is used unchecked, so callers must have ruled out null.
void loadIcon(const engine::Node* parent, int iconTag, int smallTag, const qorex::CDataRow* row) {
    if (engine::ImageView* icon = UI_GetImageView(parent, iconTag))
        icon->loadTexture(row->GetChar("STR_PIC"), engine::TextureResType::Plist);
    const std::string& small = row->GetChar("Icon_Small");
    if (engine::ImageView* image = UI_GetImageView(parent, smallTag)) {
        // Cells and the detail page are reused, so the small image is switched both ways: a talent
        // without one must not keep showing the previous talent's.
        image->setVisible(!small.empty());
        if (!small.empty()) image->loadTexture(small, engine::TextureResType::Plist);
    }
}

// The talent id is also the cell's tag inside the panel; this is how the cell is found here and
// how a click gets back to its talent. A missing cell or row skips that talent and leaves the
// others to be drawn.
void refreshCell(engine::Widget* panel, int id, bool attach, bool inUse) {
    engine::Node* cell = UI_GetNode(panel, id);
    const qorex::CDataRow* row = talentRow(id, 1);
    if (!cell || !row) return;
    loadIcon(cell, kCellIcon, kCellSmall, row);
    if (engine::ImageView* icon = UI_GetImageView(cell, kCellIcon)) icon->setGray(!inUse);
    // Needed only on the tree's first draw, because redraws reuse the same buttons. The handler
    // holds no id of its own but reads the tag of the button's parent, the cell.
    if (attach)
        UI_OnRelease(UI_GetNode(cell, kCellButton), [](engine::Widget* sender) {
            const engine::Node* owner = sender ? sender->getParent() : nullptr;
            if (owner) Temple_Believe_SelectTalent(owner->getTag());
        });
    const int level = shownLevel(id);
    const int maxLevel = row->GetInt("INT_MaxLevel");
    UI_SetTextByTag(cell, kCellLevel, std::to_string(level));
    UI_SetTextByTag(cell, kCellMax, std::to_string(maxLevel));
    setPercent(cell, kCellBar, level, maxLevel);
    UI_SetTextByTag(cell, kCellName, GetGameTextChar(row->GetChar("STR_LcT")));
    bool locked = false;
    for (int code : preCodes(row)) {
        const auto pre = Library_Research_DecodePreCond(code);
        if (!pre) continue;
        // Labels and lines are named by prerequisite id, then talent id: if 201 is required by
        // 204, the names are "Text_201_204" and "Image_201_204_1".
        const std::string pair = std::to_string(pre->id) + "_" + std::to_string(id);
        if (engine::Text* label = UI_GetTextByName(panel, "Text_" + pair))
            label->setString("Lv" + std::to_string(pre->level));
        const bool met = shownLevel(pre->id) >= pre->level;
        // One unmet prerequisite locks the cell, but the loop runs on because the remaining labels
        // and lines still have to be updated.
        locked = locked || !met;
        if (engine::ImageView* line = UI_GetImageViewByName(panel, "Image_" + pair + "_1"))
            line->setColor(Temple_Believe_LineColor(met, inUse));
    }
    UI_SetVisibleByTag(cell, kCellLock, locked);
}

void wirePage(engine::Widget* p) {
    engine::Node* tabs = UI_GetNode(p, kTabPanel);
    for (int tree : {kTalentTreeMilitary, kTalentTreeEconomy}) {
        const TreeWidgets& t = treeWidgets(tree);
        // The tree is captured by value, since the loop variable is gone by the time the button is
        // clicked.
        UI_OnRelease(UI_GetNode(tabs, t.button), [tree] { Temple_Believe_ChangeTree(tree); });
        UI_SetTextByTag(tabs, t.title, GetGameTextChar(t.titleKey));
    }
    UI_OnRelease(UI_GetNode(UI_GetNode(p, kHeader), kBack), [] { Temple_Believe_EventBack(); });
    UI_OnRelease(UI_GetNode(p, kAddExp), [] { byname::Temple_GodExp_OpenPage(); });
    const qorex::CAccountData* account = GetAccountData();
    const int god = account ? account->GetIntParam("GodID") : 0;
    // GodID counts from 1 and kGodNames from 0, so id 3 reads entry 2. Other ids, including the 0
    // used without an account, leave the title untouched.
    if (god >= 1 && god <= 3)
        UI_SetTextByTag(UI_GetNode(p, kHeader), kTitle, GetGameTextChar(kGodNames[god - 1]));
}

void wireDetail(engine::Widget* p) {
    UI_OnRelease(UI_GetNode(p, kDetailBack), [] { Temple_Believe_EventCloseTalentDetail(); });
    UI_OnRelease(UI_GetNode(p, kDetailClose), [] { Temple_Believe_EventCloseTalentDetail(); });
    UI_OnRelease(UI_GetNode(p, kDetailReduce), [] { Temple_Believe_EventReduceTalent(); });
    UI_OnRelease(UI_GetNode(p, kDetailAdd), [] { Temple_Believe_EventAddTalent(); });
    UI_OnRelease(UI_GetNode(p, kDetailSave), [] { Temple_Believe_EventSaveTalent(); });
    UI_OnRelease(UI_GetNode(p, kDetailAddExp), [] { byname::Temple_GodExp_OpenPage(); });
    // The handler is attached once, while showPrerequisites stores the current prerequisite's id
    // in the button on each redraw. A click therefore moves the detail page on to the talent that
    // slot shows at that moment.
    for (int panel : kPreIcons)
        UI_OnRelease(UI_GetNode(UI_GetNode(p, panel), kPreIconButton), [](engine::Widget* sender) {
            if (sender) Temple_Believe_SelectTalent(sender->getUserInt());
        });
}

// The marker serves as a height template: only its height is copied, and the background keeps its
// width. If either node is missing, the size stays as it was.
void sizeBackground(engine::Widget* p, int mark) {
    engine::Node* bg = UI_GetNode(p, kDetailBackground);
    const engine::Node* m = UI_GetNode(p, mark);
    if (!bg || !m) return;
    bg->setContentSize({bg->getContentSize().width, m->getContentSize().height});
}

float markerX(engine::Widget* p, int marker) {
    const engine::Node* m = UI_GetNode(p, marker);
    return m ? m->getPositionX() : 0.0f;
}

void placeX(engine::Widget* p, int tag, float x) {
    if (engine::Node* n = UI_GetNode(p, tag)) n->setPosition({x, n->getPositionY()});
}

// The effect is kept in the row of each level, so a level without a row counts as 0, which is
// displayed as "+0%".
int effectOf(int id, int level) {
    const qorex::CDataRow* row = talentRow(id, level);
    return row ? row->GetInt("INT_Param2") : 0;
}

// Fills the slots in order without gaps: a prerequisite that does not decode, or lacks its row or
// its record on the shown page, takes no slot. It only shows slots and hides none, so the caller
// must hide all three first.
void showPrerequisites(engine::Widget* p, const qorex::CDataRow* row) {
    size_t used = 0;
    // Marker 63 belongs to no slot; its distance from marker 62 is the amount the icons move for
    // each slot left empty.
    const float spacing = markerX(p, 63) - markerX(p, 62);
    std::array<engine::Node*, 3> filled{};
    for (int code : preCodes(row)) {
        const auto pre = Library_Research_DecodePreCond(code);
        if (!pre) continue;
        const qorex::CDataRow* preRow = talentRow(pre->id, 1);
        const qorex::stProRunePage* record = cachedPage(believeState()->sel.page);
        if (!preRow || !record || !record->GetTalentItemByType(pre->id)) continue;
        // The index stays below 3, because there are three codes and each advances `used` by at
        // most one.
        engine::Node* panel = UI_GetNode(p, kPreIcons[used]);
        if (!panel) continue;
        filled[used++] = panel;
        panel->setVisible(true);
        const bool met = shownLevel(pre->id) >= pre->level;
        if (auto* button = UI_GetButton(panel, kPreIconButton)) {
            button->loadTextures(preRow->GetChar("STR_PIC"), "", "", engine::TextureResType::Plist);
            button->setUserInt(pre->id);
            button->setColor(met ? engine::Color3B{255, 255, 255} : engine::Color3B{142, 142, 142});
        }
        if (engine::Text* text = UI_GetText(panel, kPreIconText)) {
            text->setString("Lv" + std::to_string(pre->level));
            text->setTextColor(met ? engine::Color4B{63, 46, 36, 255}
                                   : engine::Color4B{255, 0, 0, 255});
        }
    }
    // With markers 62 and 63 at x 100 and 140, spacing is 40: a single icon moves by 80, two icons
    // by 40 each, and three stay on their markers.
    const float shift = spacing * static_cast<float>(kPreIcons.size() - used);
    for (size_t i = 0; i < used; ++i)
        filled[i]->setPosition({markerX(p, kPreMarkers[i]) + shift, filled[i]->getPositionY()});
}

}  // namespace

// The four refresh functions return early when the talent page does not exist, so a call by name
// may come while it is closed.
void game::temple::loadPages() {
    auto& r = script::Registry::instance();
    r.define(byname::Temple_Believe_RefreshCommanderInfo, Temple_Believe_RefreshCommanderInfo);
    r.define(byname::Temple_Believe_ClearDataForVMBug, Temple_Believe_ClearDataForVMBug);
    r.define(byname::Temple_Believe_PerClear, Temple_Believe_PerClear);
    r.define(byname::Temple_Believe_RefreshTalentList, Temple_Believe_RefreshTalentList);
    r.define(byname::Temple_Believe_RefreshTalentOtherInfo, Temple_Believe_RefreshTalentOtherInfo);
    r.define(byname::Temple_Believe_RefreshTalentTabState, Temple_Believe_RefreshTalentTabState);
}

// Serves both the first opening and the return to a page that was only hidden. Wiring and filling
// the page list happen on creation alone, as repeating them would add handlers and rows to widgets
// that already have them; the refreshes run each time because levels or points may have changed
// meanwhile.
void Temple_Believe_InitTalentPage() {
    engine::Widget* p = believePage();
    const bool created = !p;
    if (created)
        p = UI_CreatePageLayerByFileName(kTempleBelievePage, EUIOpenAction_None, enZorderUI, true);
    if (!p) return;
    p->addSubFlag(EUIWidgetFlag_HideMapLevel);
    if (qorex::CUIManger* ui = qorex::CUIManger::GetInstance()) ui->SetOnTop(kTempleBelievePage);
    p->setVisible(true);
    // Zero means not read yet. The value must be in place before RefreshCommanderInfo below, which
    // uses it as the level cap.
    if (believeState()->heroMaxLv == 0)
        believeState()->heroMaxLv = static_cast<int>(GameConstant_Int(gameconst::GodLevel));
    if (created) {
        wirePage(p);
        game::temple::wireManagement(p);
    }
    Temple_Believe_CloseTalentNamelist();
    if (created) Temple_Believe_FillPageList();
    engine::Node* tabs = UI_GetNode(p, kTabPanel);
    for (const TreeWidgets& t : kTrees) {
        UI_SetVisibleByTag(tabs, t.highlight, false);
        UI_SetVisibleByTag(p, t.list, false);
    }
    Temple_Believe_RefreshTalentTabState();
    Temple_Believe_RefreshTalentOtherInfo();
    Temple_Believe_RefreshTalentList();
    Temple_Believe_RefreshCommanderInfo();
}

// Unknown values are dropped before they reach the selection. The cells are redrawn along with the
// tabs because RefreshTalentList draws only the selected tree, so the one now appearing may still
// show an earlier page or older levels.
void Temple_Believe_ChangeTree(int tree) {
    if (tree != kTalentTreeMilitary && tree != kTalentTreeEconomy) return;
    believeState()->sel.tree = tree;
    Temple_Believe_RefreshTalentTabState();
    Temple_Believe_RefreshTalentList();
}

void Temple_Believe_RefreshTalentTabState() {
    engine::Widget* p = believePage();
    if (!p) return;
    engine::Node* tabs = UI_GetNode(p, kTabPanel);
    const TreeWidgets& shown = treeWidgets(believeState()->sel.tree);
    for (const TreeWidgets& t : kTrees) {
        // Both entries are set on each call, so the tree left behind is hidden in the same pass
        // that shows the new one.
        UI_SetVisibleByTag(tabs, t.highlight, &t == &shown);
        UI_SetVisibleByTag(p, t.list, &t == &shown);
    }
}

const std::vector<int>& Temple_Believe_GetCurrTalentTable() {
    return Temple_Believe_TreeIds(believeState()->sel.tree);
}

// Tells whether the selected tree has been through its first draw, and so has its click handlers.
bool Temple_Believe_GetCurrTalentBeInied() {
    return believeState()->sel.tree == kTalentTreeEconomy ? believeState()->tree2Inited
                                                          : believeState()->tree1Inited;
}

// Not a plain lookup: finding the panel also marks the selected tree as initialised. A failed
// lookup leaves the flag alone, so the next attempt still counts as the first draw.
engine::Widget* Temple_Believe_GetCurrTalentPanel() {
    engine::Widget* p = believePage();
    if (!p) return nullptr;
    const TreeWidgets& t = treeWidgets(believeState()->sel.tree);
    auto* panel = dynamic_cast<engine::Widget*>(UI_GetNode(UI_GetNode(p, t.list), t.panel));
    if (!panel) return nullptr;
    (believeState()->sel.tree == kTalentTreeEconomy ? believeState()->tree2Inited
                                                    : believeState()->tree1Inited) = true;
    return panel;
}

void Temple_Believe_RefreshTalentList() {
    // Without a cached record for the shown page the cells keep their last content, and the tree
    // is not marked as initialised.
    if (!believePage() || !cachedPage(believeState()->sel.page)) return;
    // Must be read before GetCurrTalentPanel, which sets this flag. The other way round, the first
    // draw would look like a repeat and no cell would get its click handler.
    const bool attached = Temple_Believe_GetCurrTalentBeInied();
    engine::Widget* panel = Temple_Believe_GetCurrTalentPanel();
    if (!panel) return;
    // A page that is merely being looked at is drawn with grey icons and muted lines.
    const bool inUse = believeState()->sel.page == pageInUse();
    for (int id : Temple_Believe_GetCurrTalentTable()) refreshCell(panel, id, !attached, inUse);
}

void Temple_Believe_RefreshTalentOtherInfo() {
    engine::Widget* p = believePage();
    if (!p) return;
    const int shown = believeState()->sel.page;
    qorex::CAccountData* account = GetAccountData();
    UI_SetTextByTag(p, kPointsTitle, GetGameTextChar("LC_OTHER_Talent_Points"));
    engine::Node* bar = UI_GetNode(p, kPageBar);
    // Pages are numbered from 0 but shown from 1, so page 0 reads "1". Widening first keeps the
    // addition from overflowing an int.
    UI_SetTextByTag(bar, kPageNumber, std::to_string(static_cast<int64_t>(shown) + 1));
    UI_SetTextByTag(
        bar, kPageName,
        account ? account->GetTalentInfo()->GetTalentPageNameByPageID(shown) : std::string());
    const qorex::stProRunePage* record = cachedPage(shown);
    UI_SetTextByTag(p, kPointsValue,
                    std::to_string(record ? record->GetSubParam()->GetInt("Point") : 0));
    // The lists are switched here as well, so a caller that runs only this refresh still leaves
    // just the selected tree visible.
    for (const TreeWidgets& t : kTrees)
        UI_SetVisibleByTag(p, t.list, &t == &treeWidgets(believeState()->sel.tree));
    Temple_Believe_RefreshPageRows();
}

void Temple_Believe_RefreshCommanderInfo() {
    engine::Widget* p = believePage();
    qorex::CAccountData* account = GetAccountData();
    if (!p || !account) return;
    const qorex::QXProperty* god = account->GetMyGodInfo()->GetSubParam();
    const int64_t exp = god->GetInt64("Exp");
    const int level = god->GetInt("Level");
    const int maxLevel = believeState()->heroMaxLv;
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    // The experience goal stands in the row of the next level: at level 9, row 10 is read. The
    // check keeps level + 1 from overflowing.
    const bool hasNext = data && level < std::numeric_limits<int>::max();
    const qorex::CDataRow* row = hasNext ? data->GetGameData(DataFileGodLevel, level + 1) : nullptr;
    // At the top there is no next row, so the goal is taken from the row of the highest level; if
    // that is missing too, it becomes 0.
    if (!row && data) row = data->GetGameData(DataFileGodLevel, maxLevel);
    const int64_t goal = row ? row->GetInt64("INT_Exp") : 0;
    setPercent(p, kExpBar, exp, goal);
    UI_SetTextByTag(p, kExpText,
                    GetFormatNumberString(static_cast<double>(exp)) + "/" +
                        GetFormatNumberString(static_cast<double>(goal)));
    UI_SetTextByTag(p, kLevelText, "LV." + std::to_string(level));
    const bool below = level < maxLevel;
    setEnabled(p, kAddExp, below);
    if (engine::ImageView* image = UI_GetImageView(p, kAddExpImage)) image->setGray(!below);
}

void Temple_Believe_EventBack() {
    // The page is hidden rather than closed, so its cells, their handlers and the per-tree flags
    // still match when InitTalentPage shows it again.
    if (engine::Widget* p = believePage()) p->setVisible(false);
    Temple_Believe_ForgetNameLabels();
    Script_gc();
}

// Missing data counts as locked: no first-level row or no cached page gives false. A code that
// does not decode sets no condition, so a talent without prerequisites is open.
bool Temple_Believe_IsTalentOpened(int talentId) {
    const qorex::CDataRow* row = talentRow(talentId, 1);
    if (!row || !cachedPage(believeState()->sel.page)) return false;
    for (int code : preCodes(row)) {
        const auto pre = Library_Research_DecodePreCond(code);
        if (pre && shownLevel(pre->id) < pre->level) return false;
    }
    return true;
}

// Shared by the tree's cells and the prerequisite icons on the detail page.
void Temple_Believe_SelectTalent(int talentId) {
    believeState()->sel.talentId = talentId;
    Temple_Believe_RefreshCheckTalent();
}

// Copies the talent's state into the selection, from which the detail page then draws. The target
// starts at the stored level, so steps chosen earlier but not saved are discarded.
void Temple_Believe_RefreshCheckTalent() {
    TalentSelection& sel = believeState()->sel;
    const qorex::CDataRow* row = talentRow(sel.talentId, 1);
    if (!cachedPage(sel.page) || !row) return;
    sel.maxLevel = row->GetInt("INT_MaxLevel");
    sel.stored = shownLevel(sel.talentId);
    sel.target = sel.stored;
    sel.opened = Temple_Believe_IsTalentOpened(sel.talentId);
    Temple_Believe_OpenTalentDetailPage();
}

// A detail page that is already open is reused, so following a prerequisite icon redraws it in
// place; handlers are attached only when it is created.
void Temple_Believe_OpenTalentDetailPage() {
    engine::Widget* p = detailPage();
    const bool created = !p;
    if (created) p = UI_CreatePageLayerByFileName(kTempleTalentDetailPage);
    const qorex::CDataRow* row = talentRow(believeState()->sel.talentId, 1);
    if (!p || !row) return;
    if (created) wireDetail(p);
    loadIcon(p, kDetailIcon, kDetailSmall, row);
    UI_SetTextByTag(p, kDetailPointsTitle,
                    GameTextStringReplace(GetGameTextChar("LC_HERO_Talent_detail"), "", 1));
    UI_SetTextByTag(p, kDetailSaveTitle, GetGameTextChar("LC_MAIL_Mail_button11"));
    UI_SetTextByTag(p, kDetailName, GetGameTextChar(row->GetChar("STR_LcT")));
    UI_SetTextByTag(p, kDetailDesc, GetGameTextChar(row->GetChar("STR_LcD")));
    UI_SetTextByTag(p, kLackText, GetGameTextChar("LC_OTHER_Talent_Lack"));
    if (engine::Timeline* timeline = p->getLayoutTimeline()) timeline->gotoFrameAndPlay(0, true);
    Temple_Believe_RefreshTalentDetail();
}

// Resets the page to the layout of a talent that can be upgraded, then hides or replaces widgets
// case by case. The reset is needed because the same page is redrawn for each step and talent, and
// would otherwise keep what an earlier state had hidden.
void Temple_Believe_RefreshTalentDetail() {
    engine::Widget* p = detailPage();
    const TalentSelection& sel = believeState()->sel;
    const qorex::CDataRow* row = talentRow(sel.talentId, 1);
    if (!p || !row) return;
    const std::string now = Temple_Believe_EffectText(effectOf(sel.talentId, sel.stored));
    const qorex::stProRunePage* record = cachedPage(sel.page);
    const int points = record ? record->GetSubParam()->GetInt("Point") : 0;
    const TalentDetailView view =
        Temple_Believe_DetailView({sel.opened, sel.stored, sel.target, sel.maxLevel, points});
    const int shownGroup[] = {kDetailPoints, kEffectNow,     kEffectAfter,
                              kDetailReduce, kDetailAdd,     kDetailSave,
                              kEffectNowBg,  kEffectAfterBg, kDetailPointsTitle};
    for (int tag : shownGroup) UI_SetVisibleByTag(p, tag, true);
    for (int tag : {kEffectFinal, kLackText, kDetailAddExp}) UI_SetVisibleByTag(p, tag, false);
    for (int tag : kPreIcons) UI_SetVisibleByTag(p, tag, false);
    // Undoes the move to marker 64 made below when no step is chosen.
    placeX(p, kEffectNow, markerX(p, 72));
    UI_SetTextByTag(p, kDetailLevel, std::to_string(sel.target));
    UI_SetTextByTag(p, kDetailMax, std::to_string(sel.maxLevel));
    setPercent(p, kDetailBar, sel.target, sel.maxLevel);
    // Neither case offers a choice, so the whole upgrade group goes. A locked talent shows what it
    // still requires, while one at its highest level shows its current effect alone.
    if (view.locked || view.atMax) {
        for (int tag : shownGroup) UI_SetVisibleByTag(p, tag, false);
        if (view.locked) {
            showPrerequisites(p, row);
            sizeBackground(p, kMarkMiddle);
            return;
        }
        UI_SetVisibleByTag(p, kEffectFinal, true);
        UI_SetTextByTag(p, kEffectFinal, now);
        sizeBackground(p, kMarkSmall);
        return;
    }
    // With no step chosen there is nothing to compare, so the current effect stands alone at
    // marker 64.
    if (sel.target == sel.stored) {
        UI_SetVisibleByTag(p, kEffectAfter, false);
        UI_SetVisibleByTag(p, kEffectAfterBg, false);
        placeX(p, kEffectNow, markerX(p, 64));
    }
    // Without points the controls give way to a notice and the button that opens the experience
    // page.
    if (view.lackOfPoints) {
        for (int tag : {kDetailPoints, kDetailPointsTitle, kDetailReduce, kDetailAdd, kDetailSave})
            UI_SetVisibleByTag(p, tag, false);
        UI_SetVisibleByTag(p, kLackText, true);
        UI_SetVisibleByTag(p, kDetailAddExp, true);
    }
    UI_SetTextByTag(p, kDetailPoints, std::to_string(view.left));
    UI_SetTextByTag(p, kEffectNow, now);
    UI_SetTextByTag(p, kEffectAfter,
                    sel.target == sel.stored
                        ? "+0%"
                        : Temple_Believe_EffectText(effectOf(sel.talentId, sel.target)));
    setEnabled(p, kDetailReduce, view.reduceEnabled);
    setEnabled(p, kDetailAdd, view.addEnabled);
    setEnabled(p, kDetailSave, view.saveEnabled);
    const engine::Node* save = UI_GetNode(p, kDetailSave);
    // Relies on the visibility set above, so it has to come last: the large height is for the
    // layout with the save button, the small one for the layout without it.
    sizeBackground(p, save && save->isVisible() ? kMarkBig : kMarkSmall);
}

void Temple_Believe_EventAddTalent() {
    TalentSelection& sel = believeState()->sel;
    sel.target = Temple_Believe_StepTarget(sel.target, 1, sel.stored, sel.maxLevel);
    Temple_Believe_RefreshTalentDetail();
}

void Temple_Believe_EventReduceTalent() {
    TalentSelection& sel = believeState()->sel;
    // The stored level is the floor, so this only takes back chosen steps: with stored 2 and
    // target 3, one click gives 2 and a second changes nothing.
    sel.target = Temple_Believe_StepTarget(sel.target, -1, sel.stored, sel.maxLevel);
    Temple_Believe_RefreshTalentDetail();
}

// Sends the level to reach, not the number of steps: going from 2 to 4 sends 4. Neither the
// selection nor the cached record is changed here.
void Temple_Believe_EventSaveTalent() {
    const TalentSelection& sel = believeState()->sel;
    protocol::UpgradeRunePageReq req;
    req.set_page(sel.page);
    req.set_type(sel.talentId);
    req.set_level(sel.target);
    Packet_Full(UPGRADE_RUNE_PAGE_SKILL_REQ, req);
}

// The selection keeps its target; the next RefreshCheckTalent that finds the talent sets it back
// to the stored level.
void Temple_Believe_EventCloseTalentDetail() {
    UI_ClosePageLayerByName(kTempleTalentDetailPage);
    Script_gc();
}

// The flags describe widgets, not saved data. Once cleared, the next draw of each tree attaches
// its handlers again, which newly made cells need in order to react to clicks.
void Temple_Believe_ClearDataForVMBug() {
    believeState()->tree1Inited = false;
    believeState()->tree2Inited = false;
}
