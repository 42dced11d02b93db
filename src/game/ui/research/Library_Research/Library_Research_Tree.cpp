// The research tree page "UI/Library_Research": three resident trees on three tabs, each node's
// level, bar, name, lock and prerequisite lines, the running-research panel with cancel and
// speed-up, the node taps and the scroll-and-ring focus.
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Cinematic/Cinematic_Guide.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/ServerTime.h"
#include "game/Util/Util.h"
#include "game/ui/city/SpeedUpPage.h"
#include "game/ui/research/Library_Research/Library_Research.h"
#include "game/ui/research/Library_Research/Library_Research_State.h"
#include "qorex/CDataManager.h"
#include "qorex/CProgManager.h"
#include "qorex/CTimedWidgets.h"
#include "qorex/CUIManger.h"
#include "script/Registry.h"

#include "CProto.pb.h"

namespace {

using game::research::researchRow;
using game::research::researchState;

// Tags are looked up inside a parent, not across the page: the progress tags are read under
// kProgPanel, the title and back button under kTitleBar, and the node tags under one tree node,
// whose own tag is its research id. Moving a widget to another parent breaks its lookup even if
// the tag stays.
enum : int {
    kTitleBar = 877,
    kBack = 30,
    kTitle = 1111,
    kTabPanel = 163,
    kProgPanel = 55,
    kProgCancel = 2080,
    kProgText = 59,
    kProgBar = 2083,
    kProgCountDown = 506,
    kProgSpeedUp = 65,
    // Node widgets.
    kNodeImage = 2,
    kNodeSmall = 11,
    kNodeBar = 5,
    kNodeLevel = 6,
    kNodeMax = 7,
    kNodeName = 3,
    kNodeLock = 10,
};

// Ties one tab to its widgets. `button`, `selection` and `text` sit under kTabPanel, `list` is the
// tab's list view on the page, and `panel` is the tag expected on that list's first item, the tree
// itself.
struct TabWidgets {
    int tab, button, selection, text;
    const char* textKey;
    int list, panel;
};
constexpr TabWidgets kTabs[] = {
    {kResearchTabEconomy, 220, 262, 222, "LC_BUILD_Library_button_economy", 1717, 1718},
    {kResearchTabCombat, 351, 349, 221, "LC_BUILD_Library_button_combat", kLibraryCombatList,
     22301},
    {kResearchTabProduction, 219, 63, 935, "LC_BUILD_Library_button_product", 366, 367},
};
// Matches on the tab value, so the order of kTabs does not matter. An unknown tab gives null:
// FocusTalent then gives up, while GetCurrResPanel falls back to the production tab.
const TabWidgets* tabWidgets(int tab) {
    for (const TabWidgets& t : kTabs)
        if (t.tab == tab) return &t;
    return nullptr;
}

// A page hidden by the back button is still found here; null means it does not exist, and the
// refreshers below then return without doing anything.
engine::Widget* researchTreePage() {
    return UI_GetPageLayerByName(kLibraryResearchPage);
}

const char* const kPreColumns[] = {"INT_PreTech1ID", "INT_PreTech2ID", "INT_PreTech3ID"};

// Always yields three codes; a null row yields three zeros.
std::array<int, 3> preCodes(const qorex::CDataRow* row) {
    std::array<int, 3> codes{};
    for (size_t i = 0; i < codes.size(); ++i) codes[i] = row ? row->GetInt(kPreColumns[i]) : 0;
    return codes;
}

// Redraws one node from the stored level and the research's level 1 row, which supplies the name,
// icons, maximum level and prerequisites. An id without a node in this panel or without a row is
// skipped, so one gap does not stop the rest of the tree.
void refreshNode(engine::Node* panel, int id) {
    engine::Node* node = UI_GetNode(panel, id);
    const qorex::CDataRow* row = researchRow(id, 1);
    if (!node || !row) return;
    // EventCheckTalent ignores every touch phase but Ended, so the release handler passes that
    // phase itself.
    UI_OnRelease(UI_GetNode(node, kLibraryNodeCheck), [](engine::Widget* sender) {
        Library_Research_EventCheckTalent(sender, engine::TouchEventType::Ended);
    });
    const int level = Library_Research_GetLevel(id);
    const int maxLevel = row->GetInt("INT_MaxLevel");
    UI_SetTextByTag(node, kNodeLevel, std::to_string(level));
    UI_SetTextByTag(node, kNodeMax, std::to_string(maxLevel));
    if (engine::LoadingBar* bar = UI_GetLoadingBar(node, kNodeBar))
        bar->setPercent(static_cast<float>(Library_Research_Percent(level, maxLevel)));
    UI_SetTextByTag(node, kNodeName, GetGameTextChar(row->GetChar("STR_LcT")));
    if (engine::ImageView* image = UI_GetImageView(node, kNodeImage))
        image->loadTexture(row->GetChar("Icon"), engine::TextureResType::Plist);
    const std::string& small = row->GetChar("Icon_Small");
    if (engine::ImageView* image = UI_GetImageView(node, kNodeSmall)) {
        // The small icon is optional. Setting visibility both ways matters because the same node
        // is redrawn at each refresh.
        image->setVisible(!small.empty());
        if (!small.empty()) image->loadTexture(small, engine::TextureResType::Plist);
    }
    const ResearchLevelOf levelOf = Library_Research_GetLevel;
    const std::array<int, 3> codes = preCodes(row);
    for (int code : codes) {
        // A code that decodes to no prerequisite has no line to colour.
        const auto pre = Library_Research_DecodePreCond(code);
        if (!pre) continue;
        // Lines are children of the panel, not of the node, and are found by name: prerequisite 12
        // of research 34 is "Image_12_34_1". Renaming them in the layout leaves them uncoloured
        // without an error.
        const std::string name =
            "Image_" + std::to_string(pre->id) + "_" + std::to_string(id) + "_1";
        if (engine::ImageView* line = UI_GetImageViewByName(panel, name))
            line->setColor(Library_Research_LineColor(Library_Research_PreCondMet(code, levelOf)));
    }
    // Each line shows its own prerequisite, while the lock is decided from all three codes
    // together. EventCheckTalent later reads this widget's visibility to decide whether the
    // research is open, so the lock is state as well as decoration.
    UI_SetVisibleByTag(node, kNodeLock, Library_Research_IsLocked(codes, levelOf));
}

void wireTabs(engine::Widget* p) {
    engine::Node* tabs = UI_GetNode(p, kTabPanel);
    for (const TabWidgets& t : kTabs) {
        const int tab = t.tab;
        UI_OnRelease(UI_GetNode(tabs, t.button),
                     [tab](engine::Widget*) { Library_Research_SetCurSelectedTalent(tab); });
        UI_SetTextByTag(tabs, t.text, GetGameTextChar(t.textKey));
    }
}

void layoutLists(engine::Widget* p) {
    for (const TabWidgets& t : kTabs)
        if (engine::ListView* list = UI_GetListView(p, t.list)) list->doLayout();
}

}  // namespace

// Reuses the resident page when there is one and creates it otherwise. Texts, tabs, progress and
// the current tree are refreshed at each opening; the list layout and the scout button are handled
// at creation only.
engine::Widget* Library_Research_OpenPage() {
    engine::Widget* p = researchTreePage();
    const bool created = !p;
    if (created)
        p = UI_CreatePageLayerByFileName(kLibraryResearchPage, EUIOpenAction_None, enZorderUI,
                                         true);
    if (!p) return nullptr;
    p->addSubFlag(EUIWidgetFlag_HideMapLevel);
    if (qorex::CUIManger* ui = qorex::CUIManger::GetInstance()) ui->SetOnTop(kLibraryResearchPage);
    p->setVisible(true);
    engine::Node* bar = UI_GetNode(p, kTitleBar);
    UI_OnRelease(UI_GetNode(bar, kBack), [](engine::Widget*) {
        // Back hides the page instead of closing it, so the next opening finds it again and skips
        // creation.
        if (engine::Widget* shown = researchTreePage()) shown->setVisible(false);
        Script_gc();
    });
    UI_SetTextByTag(bar, kTitle, GetGameTextChar("LC_BUILD_Library_name"));
    wireTabs(p);
    Library_Research_RefreshProg();
    Library_Research_RefreshResTabState();
    Library_Research_RefreshResList();
    // FocusTalent computes its scroll from node positions and panel heights, so a page just
    // created with a focus pending has its lists laid out first.
    if (created && Library_Research_GetFocus()) layoutLists(p);
    if (created) {
        // The scout info button is looked up only in the combat tree, under the kResearchScouting
        // node. Any missing step of the lookup passes null on instead of stopping the opening.
        engine::ListView* combat = UI_GetListView(p, kLibraryCombatList);
        engine::Node* tree = combat ? combat->getItem(0) : nullptr;
        UI_OnRelease(UI_GetNode(UI_GetNode(tree, kResearchScouting), kLibraryNodeScoutInfo),
                     [](engine::Widget*) { Library_Research_OpenScoutInfo(); });
    }
    return p;
}

void Library_Research_SetCurSelectedTalent(int tab) {
    if (!Library_Research_IsSelectableTab(tab)) return;
    // The index is stored before the refreshers run because both read it. A tab that is not
    // selectable changes nothing.
    researchState()->currSelPageIndex = tab;
    Library_Research_RefreshResTabState();
    Library_Research_RefreshResList();
}

int Library_Research_GetCurSelectedTab() {
    return researchState()->currSelPageIndex;
}

void Library_Research_RefreshResTabState() {
    engine::Widget* p = researchTreePage();
    if (!p) return;
    engine::Node* tabs = UI_GetNode(p, kTabPanel);
    const int selected = researchState()->currSelPageIndex;
    for (const TabWidgets& t : kTabs) {
        // The tab's highlight and its list switch together, so exactly the list of the stored tab
        // is visible.
        UI_SetVisibleByTag(tabs, t.selection, t.tab == selected);
        UI_SetVisibleByTag(p, t.list, t.tab == selected);
    }
}

const std::vector<int>& Library_Research_GetCurrResTable() {
    return Library_Research_TreeIds(researchState()->currSelPageIndex);
}

engine::Widget* Library_Research_GetCurrResPanel() {
    engine::Widget* p = researchTreePage();
    if (!p) return nullptr;
    const TabWidgets* t = tabWidgets(researchState()->currSelPageIndex);
    // With an unknown stored tab the production entry is used, which exists in kTabs, so `t` is
    // not null below.
    if (!t) t = tabWidgets(kResearchTabProduction);
    engine::ListView* list = UI_GetListView(p, t->list);
    engine::Widget* tree = list ? list->getItem(0) : nullptr;
    // The tag check makes sure the first list item really is this tab's tree before nodes are
    // looked up in it by research id.
    return tree && tree->getTag() == t->panel ? tree : nullptr;
}

// Only the selected tab's tree is redrawn. The other two may hold old levels until
// SetCurSelectedTalent selects them, which calls this again.
void Library_Research_RefreshResList() {
    engine::Widget* panel = Library_Research_GetCurrResPanel();
    if (!panel) return;
    for (int id : Library_Research_GetCurrResTable()) refreshNode(panel, id);
}

void Library_Research_RefreshProg() {
    engine::Widget* p = researchTreePage();
    if (!p) return;
    engine::Node* panel = UI_GetNode(p, kProgPanel);
    if (!panel) return;
    // Hidden first and shown again only when a research progress entry exists, so a finished or
    // cancelled research leaves no panel behind.
    panel->setVisible(false);
    const qorex::CProgManager* progs = qorex::CProgManager::GetInstance();
    const qorex::CProgData* prog =
        progs ? progs->GetProgDataByTypeIndex(enProgType_Research, 0) : nullptr;
    if (!prog) return;
    const int id = prog->GetProgID();
    const qorex::CDataRow* row = researchRow(id, 1);
    const std::string name = row ? GetGameTextChar(row->GetChar("STR_LcT")) : std::string();
    panel->setVisible(true);
    // The running research is heading for the next level, hence the + 1: a stored level of 4 is
    // shown as 5.
    UI_SetTextByTag(panel, kProgText,
                    GetGameTextChar("LC_COMMON_Lv") +
                        std::to_string(Library_Research_GetLevel(id) + 1) + " " + name);
    const int64_t start = prog->GetSubParam()->GetInt64("ProgStart");
    const int64_t end = prog->GetSubParam()->GetInt64("ProgEnd");
    // The bar takes the start and end times as they are, while the countdown takes the seconds
    // left until the end.
    qorex::StartTimedLoadingBar(UI_GetLoadingBar(panel, kProgBar), start, end);
    qorex::StartCountDown(UI_GetTextBMFont(panel, kProgCountDown), SecondsUntilServerTime(end));
    if (engine::Button* cancel = UI_GetButton(panel, kProgCancel))
        cancel->setTitleText(GetGameTextChar("LC_COMMON_Cancel"));
    if (engine::Button* speedUp = UI_GetButton(panel, kProgSpeedUp))
        speedUp->setTitleText(GetGameTextChar("LC_COMMON_Speed_Up"));
    // Cancelling asks first. The box's LC_COMMON_Cancel button has no handler and leaves the
    // research running; only LC_COMMON_Ok sends the request.
    UI_OnRelease(UI_GetNode(panel, kProgCancel), [](engine::Widget*) {
        MessageBox_CreateTwo(
            GetGameTextChar("LC_POPBOX_Confirm_Cancel"), GetGameTextChar("LC_COMMON_Warning"),
            GetGameTextChar("LC_COMMON_Cancel"), {}, {}, GetGameTextChar("LC_COMMON_Ok"),
            [](const MessageBoxParam&) { Library_Research_CancelResearchConfirm(); }, {});
    });
    UI_OnRelease(UI_GetNode(panel, kProgSpeedUp), [](engine::Widget*) {
        // The id is read at the tap, not captured at the refresh, because the research may have
        // ended or changed in between. With 0 nothing opens.
        if (const int running = game::research::runningId())
            SpeedUp_OpenSpeedUpPage(enProgType_Research, running);
    });
}

// Reads the running id again because the research can finish while the confirmation box is open;
// then nothing is sent. The panel is not touched here.
void Library_Research_CancelResearchConfirm() {
    const int running = game::research::runningId();
    if (running == 0) return;
    protocol::ResearchCancelInfo req;
    req.set_type(running);
    Packet_Full(RESEARCH_CANCEL_REQ, req);
}

void Library_Research_EventCheckTalent(engine::Widget* sender, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended || !sender) return;
    // While an upgrade or detail page exists, taps are ignored, so the shared selection is not
    // changed underneath it.
    if (UI_GetPageLayerByName(kLibraryResearchLvupPage) ||
        UI_GetPageLayerByName(kLibraryResearchDetailPage))
        return;
    const engine::Node* node = sender->getParent();
    if (!node) return;
    // The tapped widget is a child of the node, and the node's tag is the research id.
    const int id = node->getTag();
    const qorex::CDataRow* row = researchRow(id, 1);
    if (!row) return;
    ResearchSelection& sel = researchState()->sel;
    sel.id = id;
    sel.level = Library_Research_GetLevel(id);
    const engine::Node* lock = UI_GetNode(node, kNodeLock);
    // Openness is taken from the lock as refreshNode last drew it; a node without a lock widget
    // counts as open.
    sel.opened = !(lock && lock->isVisible());
    sel.maxLevel = row->GetInt("INT_MaxLevel");
    const ResearchTap tap = Library_Research_TapRoute(sel.level, sel.maxLevel);
    // TapRoute may answer with another level than the one held, so the selection takes its level
    // before either page is opened.
    sel.level = tap.level;
    if (tap.route == ResearchTapRoute::Detail)
        Library_Research_OpenTalentDetailPage();
    else
        Library_Research_EventOpenUpgradepage();
}

// Scrolls the given tab's tree to one research and rings its node. It uses that tab's list
// whatever tab is selected and does not switch tabs itself; a missing page, tab, tree or node ends
// it before anything moves.
void Library_Research_FocusTalent(engine::Widget* p, int tab, int researchId) {
    const TabWidgets* t = tabWidgets(tab);
    if (!p || !t) return;
    engine::ListView* list = UI_GetListView(p, t->list);
    engine::Widget* panel = list ? list->getItem(0) : nullptr;
    engine::Node* node =
        panel && panel->getTag() == t->panel ? UI_GetNode(panel, researchId) : nullptr;
    if (!node) return;
    // The scroll comes first so that the ring is placed on the node's final position.
    list->jumpToPercentVertical(static_cast<float>(Library_Research_FocusPercent(
        node->getPositionY(), node->getContentSize().height, panel->getContentSize().height)));
    p->setVisible(true);
    byname::Cinematic_Guide_FocusControl(dynamic_cast<engine::Widget*>(node), false, true,
                                         enZorderUI, false, 1);
}
