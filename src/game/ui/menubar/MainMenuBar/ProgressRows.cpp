// The menu bar's progress rows: each running timer goes to its city building's bar, to a row of
// the bar (marches, wall defenders) or nowhere (timed quests); rows are cloned once per position
// and reused by every rebuild. Also the march-list count and the monster-event panel.
#include "CProto.pb.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/ProgManager/ProgManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Saturating.h"
#include "game/Util/Util.h"
#include "game/actor/MainCityBuilding.h"
#include "game/event/event/event.h"
#include "game/ui/city/BuildingFuncMenu/BuildingFuncMenu.h"
#include "game/ui/city/SpeedUpPage.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/ui/menubar/MainMenuBar/MenuBarState.h"
#include "qorex/CAccountData.h"
#include "qorex/CGameLogic.h"
#include "qorex/CProgManager.h"
#include "qorex/CTimedWidgets.h"

#include <algorithm>

using mainmenubar::bar;
using mainmenubar::find;
using mainmenubar::findKept;
using mainmenubar::findKeptNode;
using mainmenubar::menuBarState;
using mainmenubar::RowShown;
using mainmenubar::sceneKind;
using mainmenubar::State;

namespace {

// Tags of the widgets looked up here. kExtendPanel holds kExtendControl, whose two images mark the
// collapsed and the extended list. The kRow tags lie inside one cloned row, so a search for them
// must start at that row or at its button; from the page, the same tag matches in the template
// too.
enum : int {
    kExtendPanel = 71,
    kExtendControl = 9000,
    kCollapsedImage = 9002,
    kExtendedImage = 9003,
    kRowBar = 579,
    kRowIcon = 83,
    kRowCountDown = 577,
    kRowButtonLabel = 182,
    kRowButtonIcon = 1376,
    kMarchList = 266,
    kMarchCountBack = 458,
    kMarchCount = 459,
    kMonsterPanel = 5199,
    kMonsterLine = 517,
    kMonsterTitle = 516,
    kMonsterCountDown = 515,
    kMonsterBossLine = 235,
};

// The control's mark: 1 while the list is collapsed.
constexpr int kMarkCollapsed = 1;
// The mark lives in the control's user int: setProgListExtend writes it and
// EventProgListButtonClick reads it to choose the next state.
constexpr int kMarkExtended = 0;

// The kinds that the city draws above their building.
bool cityKind(int type) {
    // These kinds get no row position: the rebuild hands them to the city and goes on to the next
    // record without raising its row counter.
    return type == qorex::enProgType_Build || type == qorex::enProgType_Troops ||
           type == qorex::enProgType_Research || type == qorex::enProgType_Treat;
}

// The first `limit` records in display order: by end time, the earliest first, ties in the
// manager's order of kinds and of adding. Only those are ordered; the rest are never examined.
std::vector<qorex::CProgData*> recordsInDisplayOrder(size_t limit) {
    // The sequence here breaks ties: a march and a building timer that both end at 5000 come out
    // march first, because marches are collected earlier.
    static constexpr int kKinds[] = {qorex::enProgType_March,     qorex::enProgType_Wall,
                                     qorex::enProgType_Build,     qorex::enProgType_Troops,
                                     qorex::enProgType_Research,  qorex::enProgType_Treat,
                                     qorex::enProgType_DailyQuest};
    const qorex::CProgManager* progs = qorex::CProgManager::GetInstance();
    struct Entry {
        int64_t end;
        size_t order;
        qorex::CProgData* record;
    };
    std::vector<Entry> all;
    for (int kind : kKinds) {
        const int n = progs->GetProgDataCount(kind);
        for (int i = 0; i < n; ++i) {
            if (qorex::CProgData* p = progs->GetProgDataByTypeIndex(kind, i)) {
                // The size is read before the entry is added, so `order` counts the records
                // collected before this one and is unique.
                all.push_back({p->GetProgEnd(), all.size(), p});
            }
        }
    }
    // Keeps the middle iterator of the partial sort within the vector when there are fewer records
    // than the limit.
    const size_t kept = std::min(limit, all.size());
    // std::partial_sort is not stable, so equal end times need the comparison on `order`; without
    // it tied rows could change places between rebuilds.
    std::partial_sort(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(kept), all.end(),
                      [](const Entry& a, const Entry& b) {
                          return a.end != b.end ? a.end < b.end : a.order < b.order;
                      });
    std::vector<qorex::CProgData*> out;
    out.reserve(kept);
    for (size_t i = 0; i < kept; ++i) out.push_back(all[i].record);
    return out;
}

// Gives the entry from 1 that MainMenuBar_GetProgIcon takes for marches. Kinds not named here,
// rallies among them, get the plain march icon.
int marchIconOf(int marchType) {
    switch (marchType) {
        case MARCH_SCOUT_BACK:
            return 4;
        case MARCH_OCCUPY_BACK:
        case MARCH_REINFORCE_BACK:
        case MARCH_SEND_RES_BACK:
            return 2;
        case MARCH_SCOUT:
            return 3;
        default:
            return 1;
    }
}

// Writes one record into the row widget of position r, which must be at least 1 because the
// remembered state is indexed by r - 1. Rows are reused for any kind of record, so whatever one
// record changes must be set again for the next.
void fillRow(engine::Widget* row, int r, const qorex::CProgData& record, int64_t me, int64_t now) {
    const qorex::QXProperty* bag = record.GetSubParam();
    const int type = record.GetProgType();
    row->setTag(r);
    row->setVisible(true);
    // Written before the early return below: the rebuild has cleared this map, so a row whose fill
    // is skipped must still be entered.
    menuBarState().progListData[r] = type;
    // A second fill of the row in the same frame for the same record (a burst of notices) would
    // write what it shows already: its timers started at this same time.
    const RowShown shown{type,
                         record.GetProgID(),
                         record.GetProgStart(),
                         record.GetProgEnd(),
                         bag->GetInt64("UserID"),
                         me,
                         now,
                         bag->GetInt("MarchType"),
                         engine::Director::instance().getFrameCount()};
    std::vector<RowShown>& rowShown = menuBarState().rowShown;
    if (rowShown.size() < static_cast<size_t>(r)) rowShown.resize(static_cast<size_t>(r));
    // The skip needs the same record, server time and frame number. A rebuild in a later frame
    // therefore writes the row and starts its timers again.
    if (rowShown[static_cast<size_t>(r) - 1] == shown) return;
    rowShown[static_cast<size_t>(r) - 1] = shown;
    if (auto* bar = find<engine::LoadingBar>(row, kRowBar)) {
        bar->loadTexture("ui_bar2.png", engine::TextureResType::Plist);
        qorex::StartTimedLoadingBar(bar, record.GetProgStart(), record.GetProgEnd());
    }
    // The time left is divided by 1000: an end of 65000 with now at 5000 gives 60.0.
    qorex::StartCountDown(
        find<engine::TextBMFont>(row, kRowCountDown),
        static_cast<double>(game::util::SaturatingSub(record.GetProgEnd(), now)) / 1000.0);
    auto* button = find<engine::Button>(row, EUIMainMenuBar_RowSpeedUp);
    // The speed-up button shows its icon alone.
    if (auto* label = find<engine::Text>(button, kRowButtonLabel)) label->setVisible(false);
    UI_SetVisible(UI_GetNode(button, kRowButtonIcon), true);
    if (button) {
        // Shown again on every fill, since the row may last have held another player's rally, for
        // which the button is hidden further down.
        button->setVisible(true);
        button->loadTextureNormal("ui_button_1.png", engine::TextureResType::Plist);
        button->loadTextureDisabled("ui_button_1.png", engine::TextureResType::Plist);
    }
    const bool march = type == qorex::enProgType_March;
    const int marchType = shown.marchType;
    // Must follow the block that shows the button. Only a rally started by another user loses it;
    // one's own rally and the other marches keep it.
    if (march && marchType == MARCH_RALLY && shown.userId != me) UI_SetVisible(button, false);
    if (auto* icon = find<engine::ImageView>(row, kRowIcon)) {
        icon->loadTexture(MainMenuBar_GetProgIcon(type, march ? marchIconOf(marchType) : 1),
                          engine::TextureResType::Plist);
    }
    // The button carries the record by kind and id; a record gone by the tap is not found.
    if (button) {
        button->setUserInt(type);
        button->setUserInt64(record.GetProgID());
    }
}

// Reads back the kind and id that fillRow stored on the button. The record is looked up again at
// the tap, so a timer that ended meanwhile opens nothing.
void onRowSpeedUp(engine::Widget* sender) {
    if (!sender || !find<engine::Text>(sender, kRowButtonLabel)) return;
    const int type = sender->getUserInt();
    // The cast loses nothing: the id was an int when fillRow stored it, as the braced RowShown
    // there would not compile with a wider type.
    const auto id = static_cast<int>(sender->getUserInt64());
    if (!qorex::CProgManager::GetInstance()->GetProgData(type, id)) return;
    byname::SpeedUp_OpenSpeedUpPage(type, int64_t{id});
}

// Changes only visibility, the mark and the panel's place. The rows stay in the list, so extending
// or collapsing needs no refill.
void setProgListExtend(engine::Widget* control, engine::ListView* list, bool extended) {
    engine::Node* panel = control ? control->getParent() : nullptr;
    if (!panel || !list) return;
    const int k = static_cast<int>(list->getItems().size());
    panel->setVisible(k > MAX_DISPLAY_PROG_ITEM_WHEN_CLOSE);
    // With no rows there is no first item to measure; the mark and the panel's position stay as
    // they were.
    if (k == 0) return;
    const float h = list->getItem(0)->getContentSize().height;
    const engine::Vec2 at = list->getPosition();
    const float listHeight = list->getContentSize().height;
    const float panelHeight = panel->getContentSize().height;
    UI_SetVisible(UI_GetNode(control, kExtendedImage), extended);
    UI_SetVisible(UI_GetNode(control, kCollapsedImage), !extended);
    control->setUserInt(extended ? kMarkExtended : kMarkCollapsed);
    // With five rows, collapsed shows 2 and extended shows 5; a single row shows 1 either way.
    const int shown = extended ? k : std::min(k, MAX_DISPLAY_PROG_ITEM_WHEN_CLOSE);
    for (int i = 0; i < k; ++i) UI_SetVisible(list->getItem(i), i < shown);
    // Puts the panel below the last shown row, counted down from the list's top edge, but never
    // lower than one panel height under the list's own position. With at.y 300, list height 200,
    // row height 40 and panel height 30, two rows give 390; six rows would give 230 and are held
    // at 270.
    const float y = std::max(at.y + listHeight - static_cast<float>(shown) * h - panelHeight,
                             at.y - panelHeight);
    panel->setPosition(at.x, y);
}

}  // namespace

const char* MainMenuBar_GetProgIcon(int progType, int marchIcon) {
    switch (progType) {
        case qorex::enProgType_Build:
            return "ui_icon_build.png";
        case qorex::enProgType_Troops:
            return "ui_icon_catapult.png";
        case qorex::enProgType_Wall:
            return "ui_icon_defender.png";
        case qorex::enProgType_March: {
            static constexpr const char* kMarch[] = {"ui_icon_march.png", "ui_icon_retreat.png",
                                                     "ui_icon_Scout.png",
                                                     "ui_icon_ScoutReturn.png"};
            // Entries count from 1 and are clamped: 0 gives the march icon and 9 the scout's
            // return, so the index stays inside the table.
            return kMarch[std::clamp(marchIcon, 1, 4) - 1];
        }
        case qorex::enProgType_Research:
            return "ui_icon_research.png";
        case qorex::enProgType_DailyQuest:
            return "ui_icon_task.png";
        case qorex::enProgType_Treat:
            return "ui_icon_treat.png";
        default:
            return "";
    }
}

// A reference to the live map, which each full rebuild clears and fills again; a caller that needs
// the values across a rebuild must copy them.
const std::unordered_map<int, int>& g_MainMenuBar_tableProgListData() {
    return menuBarState().progListData;
}

// Counts positions up to the highest one made, which may include empty slots: asking for position
// 3 first gives a count of 3 with one row.
int MainMenuBar_GetCachedRowCount() {
    return static_cast<int>(menuBarState().rowCache.size());
}

// The cache owns the row and the caller gets a plain pointer. A row taken out of the list stays
// here for the next rebuild that needs its position.
engine::Widget* MainMenuBar_GetCacheItemBuIndex(int position) {
    engine::Widget* page = bar();
    if (position < 1 || !page) return nullptr;
    auto& cache = menuBarState().rowCache;
    // The slot is checked as well as the size, because growing the cache for a higher position
    // leaves empty slots below it.
    if (static_cast<size_t>(position) <= cache.size() && cache[static_cast<size_t>(position) - 1]) {
        return cache[static_cast<size_t>(position) - 1].get();
    }
    auto* templ = find<engine::Layout>(page, EUIMainMenuBar_RowTemplate);
    std::shared_ptr<engine::Layout> row = UI_GetCloneLayout(templ);
    // A failed clone leaves the cache untouched, so a later call tries again.
    if (!row) return nullptr;
    // Bound once, when the clone is made; what the tap acts on comes from the values each fill
    // stores on the button.
    UI_OnRelease(UI_GetNode(row.get(), EUIMainMenuBar_RowSpeedUp), onRowSpeedUp);
    if (cache.size() < static_cast<size_t>(position)) cache.resize(static_cast<size_t>(position));
    cache[static_cast<size_t>(position) - 1] = row;
    return row.get();
}

namespace {

// Rows past the first `kept` leave the list; what they showed is forgotten, as a removed row's
// timers are stopped.
void trimRows(engine::ListView& list, int kept) {
    // Goes from the end down, so a removal does not shift the indexes still to be visited.
    for (int i = static_cast<int>(list.getItems().size()) - 1; i >= kept; --i) list.removeItem(i);
    // The entries of the rows that stay are kept. A removed row that comes back meets a blank
    // entry and is filled in full.
    if (menuBarState().rowShown.size() > static_cast<size_t>(kept))
        menuBarState().rowShown.resize(static_cast<size_t>(kept));
}

// Whether the list holds only cached rows, in their order: then a rebuild keeps the rows that
// stay (a row is always the cached widget of its position) and removes only the rest.
bool listHoldsCachedRows(const engine::ListView& list) {
    // Compares the widgets themselves, position by position. An empty list passes, and the rebuild
    // then simply appends.
    const auto& items = list.getItems();
    const auto& cache = menuBarState().rowCache;
    if (items.size() > cache.size()) return false;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] != cache[i]) return false;
    return true;
}

}  // namespace

void MainMenu_RefreshBuildProgressBar() {
    engine::Widget* page = bar();
    State& s = menuBarState();
    auto* list = findKept<engine::ListView>(s.progList, page,
                                            {EUIMainMenuBar_TopPanel, EUIMainMenuBar_ProgList});
    auto* control = findKept<engine::Widget>(
        s.extendControl, page, {EUIMainMenuBar_TopPanel, kExtendPanel, kExtendControl});
    const qorex::CAccountData* account = GetAccountData();
    // Leaves before the city's progress is begun, so a missing widget or account never leaves a
    // begin without its end.
    if (!list || !control || !findKeptNode(s.rowTemplate, page, {EUIMainMenuBar_RowTemplate}) ||
        !account)
        return;
    const int64_t me = account->GetPlayerUserID();
    const int64_t now = GetCurrServerTime();
    // The limit applies before filtering: city timers, quests and marches that may not be shown
    // use up places among the 30 as well.
    const std::vector<qorex::CProgData*> records = recordsInDisplayOrder(m_cacheMaxCnt);

    const bool keepRows = listHoldsCachedRows(*list);
    // Rows in an unexpected order cannot be reused by position. Their remembered state goes with
    // them, so that every row is written and its timers started anew.
    if (!keepRows) {
        list->removeAllItems();
        s.rowShown.clear();
    }
    menuBarState().progListData.clear();
    // Paired with the end call after the rows, also when there are no records; the city timers are
    // added between the two.
    MainCityBuilding_BeginBuildingProgress();
    BuildingFuncMenu_RefreshCurrSelBuildingFuncMenu(false);
    MainCityBuilding_AddEmptyEffectToSpecialBuilding();

    const int n = std::min(static_cast<int>(records.size()), m_cacheMaxCnt);
    if (n > 0) {
        int r = 0;
        for (int i = 0; i < n; ++i) {
            qorex::CProgData* record = records[static_cast<size_t>(i)];
            if (!CheckProgCanShow(record)) {
                ProgManager_AddUnshowMarch(record->GetProgID());
                continue;
            }
            const int type = record->GetProgType();
            if (cityKind(type)) {
                MainCityBuilding_AddMainCityBuildingProgress(record);
                continue;
            }
            if (type == qorex::enProgType_DailyQuest) continue;
            // The counter rises only once a row was obtained, so positions have no gaps: a march,
            // a building timer and a wall timer give rows 1 and 2.
            engine::Widget* row = MainMenuBar_GetCacheItemBuIndex(r + 1);
            if (!row) continue;
            ++r;
            fillRow(row, r, *record, me, now);
            // A kept row r already sits at index r - 1 and was refilled in place; only a position
            // past the list's end is appended.
            if (static_cast<int>(list->getItems().size()) < r) {
                list->pushBackCustomItem(
                    std::static_pointer_cast<engine::Widget>(row->shared_from_this()));
            }
        }
        // Runs after the loop, when the number of rows is known: with four rows before and two
        // now, the items at index 3 and 2 are removed.
        trimRows(*list, r);
        list->doLayout();
        list->setVisible(true);
        // Counts examined records, not rows, whereas setProgListExtend decides on the panel by
        // rows. With more than two records every rebuild also folds an extended list back to two
        // rows.
        const bool many = n > MAX_DISPLAY_PROG_ITEM_WHEN_CLOSE;
        control->setVisible(many);
        setProgListExtend(control, list, !many);
    } else {
        trimRows(*list, 0);
        list->setVisible(false);
        control->setVisible(false);
    }
    MainCityBuilding_EndBuildingProgress();
    MainMenu_RefreshMarchListButton();
}

void EventProgListButtonClick(engine::Widget* control) {
    engine::Node* top = UI_GetNode(bar(), EUIMainMenuBar_TopPanel);
    auto* list = find<engine::ListView>(top, EUIMainMenuBar_ProgList);
    if (!control || !list) return;
    // A collapsed mark asks for all rows and an extended one for two; the call then stores the new
    // mark for the next touch.
    setProgListExtend(control, list, control->getUserInt() == kMarkCollapsed);
}

void MainMenu_RefreshMarchListButton() {
    engine::Widget* page = bar();
    State& s = menuBarState();
    engine::Node* button =
        findKeptNode(s.marchButton, page, {EUIMainMenuBar_RightPanel, kMarchList});
    auto* label = findKept<engine::TextBMFont>(
        s.marchCount, page, {EUIMainMenuBar_RightPanel, kMarchList, kMarchCountBack, kMarchCount});
    const std::optional<int> scene = sceneKind();
    // The label's path runs through the button, so a label that is found means the button is there
    // too. Without label or scene the button keeps its state.
    if (!label || !scene) return;
    if (*scene != GameMapLevelType_Wild) {
        button->setVisible(false);
        return;
    }
    const qorex::CAccountData* account = GetAccountData();
    // Adds the account's map group count to the running marches: 2 marches and 1 group show 3.
    // Without an account only the marches count.
    const int c = qorex::CProgManager::GetInstance()->GetProgDataCount(qorex::enProgType_March) +
                  (account ? account->GetMapGroupInfoLen() : 0);
    if (c <= 0) {
        button->setVisible(false);
        return;
    }
    label->setString(std::to_string(c));
    button->setVisible(true);
}

namespace {

// The monster siege's wave and the count-down to its next wave.
void showSiege(engine::Node* panel, const protocol::PVEEventInfo& pve) {
    if (auto* line = find<engine::Text>(panel, kMonsterLine)) {
        // Wave 3 of 10 is shown as the localised text followed by 3/10.
        line->setString(GetGameTextChar("LC_EVENT_EVENT_Monster_siege_6") +
                        std::to_string(pve.curwave()) + "/" + std::to_string(pve.maxwave()));
    }
    if (auto* title = find<engine::Text>(panel, kMonsterTitle)) {
        title->setString(GetGameTextChar("LC_EVENT_EVENT_Mobs"));
        title->setVisible(true);
    }
    if (auto* countDown = find<engine::TextBMFont>(panel, kMonsterCountDown)) {
        countDown->setVisible(true);
        // Both times become double before the subtraction, so a refresh time already past gives a
        // negative value rather than an integer wrap.
        qorex::StartCountDown(countDown, (static_cast<double>(pve.nextfreshtime()) -
                                          static_cast<double>(GetCurrServerTime())) /
                                             1000.0);
    }
    // The panel is shared with the boss display, so each of the two hides the widgets that only
    // the other uses.
    UI_SetVisible(UI_GetNode(panel, kMonsterBossLine), false);
}

// The world boss's health left and its full health.
void showBoss(engine::Node* panel, const protocol::MonsterEventInfo& boss) {
    if (auto* hpLeft = find<engine::Text>(panel, kMonsterBossLine)) {
        hpLeft->setVisible(true);
        hpLeft->setString(GetGameTextChar("LC_EVENT_EVENT_World_BOSS_3") +
                          GetFormatNumberString(static_cast<double>(boss.curhp()), false));
    }
    UI_SetVisible(UI_GetNode(panel, kMonsterTitle), false);
    UI_SetVisible(UI_GetNode(panel, kMonsterCountDown), false);
    // The same line that carries the wave during a siege shows the boss's full health here.
    if (auto* fullHp = find<engine::Text>(panel, kMonsterLine)) {
        fullHp->setString(GetGameTextChar("LC_EVENT_EVENT_World_BOSS_2") +
                          GetFormatNumberString(static_cast<double>(boss.maxhp()), false));
    }
}

}  // namespace

void MainMenuBar_RefreshMonterPanle(std::optional<int> gameState) {
    engine::Widget* page = bar();
    if (!page) return;
    // A caller can pass the state it is working with; otherwise the game's current state decides.
    const int s = gameState.value_or(qorex::CGameLogic::GetInstance()->GetCurrentStateType());
    engine::Node* panel = UI_GetNode(page, kMonsterPanel);
    if (!panel) return;
    // Hidden first, so that the return below leaves no old event on screen.
    panel->setVisible(false);
    const auto* pve = byname::Event_GetPVEEventInfo().value_or(nullptr);
    const auto* boss = byname::Event_GetMonsterEventInfo().value_or(nullptr);
    if (s != enGameState_WildMap || (!pve && !boss)) return;
    panel->setVisible(true);
    // When both events are present the siege is shown; the boss is dereferenced only without a
    // siege, where the check above has ensured that it exists.
    if (pve)
        showSiege(panel, *pve);
    else
        showBoss(panel, *boss);
}
