// The watchtower's list, detail and setting pages. Rows are cloned once per index into three
// caches kept for the whole login, so opening and refilling a page builds no widgets.
#include "game/ui/tower/Tower_Enemy/TowerPages.h"

#include "engine/Button.h"
#include "engine/EditBox.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/ServerTime.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/tower/Tower_Enemy/TowerRows.h"
#include "game/ui/tower/Tower_Enemy/Tower_Enemy.h"
#include "game/ui/troops/SoldierCamp_Train/SoldierCamp_Train.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CTimedWidgets.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using RowCache = std::vector<std::shared_ptr<engine::Layout>>;  // index - 1

// Fills the tower pages from the warnings held by the Tower_Enemy module and handles their
// buttons. Tower_Enemy_RefreshList puts cached rows into the list and records the march id of
// each. A tap on a row's detail button leads from the row's tag through that record to selMarchId,
// which Tower_Enemy_RefreshDetail looks up again each time it fills the detail page. The id
// record, the selection and the row caches are shared through this state. Both refreshes return at
// once when their page is not open, so a server notice can call them at any time.
struct PagesState {
    // Filled in step with the rows pushed into the list, so an index past its end has no row on
    // screen and Tower_Enemy_OpenDetail refuses it.
    std::vector<int> rowMarchIds;  // m_tableListItemData: list row index - 1 -> march id
    // An id and not a pointer: a notice rebuilds the warning vector, which would leave a pointer
    // dangling. It keeps its value when the detail page closes.
    int selMarchId = 0;            // m_currSelMarchID
    // An empty slot means that row has not been cloned yet. The shared pointers keep the rows
    // alive while no list shows them.
    RowCache listRows, troopRows, resRows;
};

// Built on first use and never deleted, so the object stays usable whatever the order in which
// statics are set up and torn down.
script::ModuleState<PagesState>& towerPagesState() {
    static auto* s = new script::ModuleState<PagesState>();
    return *s;
}

// Returns a text key, not display text: callers still have to pass it through text().
const std::string& placeholder() {
    static std::string key = "LC_BUILD_Tower_detail6";
    return key;
}
std::string text(std::string_view key) {
    return GetGameTextChar(key);
}

// The listener gets the touch phase as an argument and has to test for Ended itself, as the
// handlers below do. A null node, or one that is not a widget, fails the cast and is skipped.
void onEnded(engine::Node* node, void (*fn)(engine::Widget*, engine::TouchEventType)) {
    if (auto* widget = dynamic_cast<engine::Widget*>(node)) {
        widget->setTouchEnabled(true);
        widget->addTouchEventListener(fn);
    }
}

std::string positionText(const protocol::TilePos& pos) {
    return TowerRows_PositionText(text("LC_COMMON_Location"), text(placeholder()), pos.xpos(),
                                  pos.ypos());
}

// The arrival bar, countdown and placeholder: counting down when both times are known, else the
// bar at 0 % and the placeholder.
void showArrival(engine::Node* holder, const protocol::WarningInfo& w, int barTag, int countdownTag,
                 int placeholderTag, std::function<void()> onZero) {
    engine::LoadingBar* bar = UI_GetLoadingBar(holder, barTag);
    engine::TextBMFont* countdown = UI_GetTextBMFont(holder, countdownTag);
    UI_SetTextByTag(holder, placeholderTag, text(placeholder()));
    // Both ends are needed to draw progress. With progstart 0 and progend 9000 the placeholder
    // shows, although sortWarnings ranks that warning among the known arrivals.
    const bool known = w.progstart() > 0 && w.progend() > 0;
    // The placeholder and the countdown exclude each other. Both are set on each call because a
    // cached row may last have shown a warning of the other sort.
    UI_SetVisibleByTag(holder, placeholderTag, !known);
    if (countdown) countdown->setVisible(known);
    if (!known) {
        if (bar) {
            // A reused row can still be running the timed action of its previous warning, which
            // would move the bar again after it is set to 0.
            bar->stopActionByTag(qorex::kTimedWidgetActionTag);
            bar->setPercent(0);
        }
        if (countdown) qorex::StopCountDown(countdown);
        return;
    }
    qorex::StartTimedLoadingBar(bar, w.progstart(), w.progend());
    // An arrival already past shows 0 and is not watched: the page does not close as it opens.
    const double seconds = SecondsUntilServerTime(w.progend());
    // With progend 4 seconds ahead onZero is handed over; with progend already past, nullptr goes
    // in its place.
    qorex::StartCountDown(countdown, seconds, seconds > 0 ? std::move(onZero) : nullptr);
}

void loadIcon(engine::Node* holder, int tag, const std::string& frame) {
    if (engine::ImageView* image = UI_GetImageView(holder, tag))
        image->loadTexture(frame, engine::TextureResType::Plist);
}

void Tower_Enemy_EventTimeEnd() {
    // A row whose countdown has run out stays until the server's next notice drops it.
}

// Handed to showArrival as onZero by fillDetail, so the detail page closes itself when the march
// arrives.
void Tower_Enemy_EventDetailTimeEnd() {
    Tower_Enemy_CloseDetail();
}

void Tower_Enemy_EventClosePage(engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended) return;
    UI_ClosePageLayerByName(kTowerListPage);
    // The ids describe rows on screen. With the page closed, an empty record makes
    // Tower_Enemy_OpenDetail refuse every index.
    towerPagesState()->rowMarchIds.clear();
    Script_gc();
}

void Tower_Enemy_EventDetail(engine::Widget* sender, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended || !sender || !sender->getParent()) return;
    // The button's parent is the row, whose tag Tower_Enemy_RefreshList set to its 1-based index:
    // a tap in the third row passes 3 and selects rowMarchIds[2]. The button must therefore stay a
    // direct child of the row.
    Tower_Enemy_OpenDetail(sender->getParent()->getTag());
}

void Tower_Enemy_EventCloseDetail(engine::Widget*, engine::TouchEventType type) {
    if (type == engine::TouchEventType::Ended) Tower_Enemy_CloseDetail();
}

void Tower_Enemy_EventCloseSetting(engine::Widget*, engine::TouchEventType type) {
    if (type == engine::TouchEventType::Ended) UI_ClosePageLayerByName(kTowerSettingPage);
}

// The text is trimmed first because the number check accepts no surrounding spaces: " 500 " is
// sent as 500. The page closes once the request is sent, without waiting for the answer; the
// threshold on the list page changes when Tower_Enemy_OnWaringCntAck arrives.
void Tower_Enemy_EventConfirmSet(engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended) return;
    engine::Widget* page = UI_GetPageLayerByName(kTowerSettingPage);
    engine::EditBox* edit = UI_GetTextField(page, kTowerSettingEdit);
    if (!edit) return;
    // Anything but a whole number >= 0 keeps the page open with a tip and sends nothing.
    if (Tower_Enemy_SendWarningCnt(Util_Trim(edit->getText())))
        UI_ClosePageLayerByName(kTowerSettingPage);
}

void Tower_Enemy_EventOpenSetting(engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended) return;
    engine::Widget* page = UI_GetPageLayerByName(kTowerSettingPage);
    if (!page) page = UI_CreatePageLayerByFileName(kTowerSettingPage);
    if (!page) return;
    onEnded(UI_GetNode(page, kTowerSettingClose), Tower_Enemy_EventCloseSetting);
    engine::Node* set = UI_GetNode(page, kTowerSettingSet);
    onEnded(set, Tower_Enemy_EventConfirmSet);
    UI_SetTextByTag(page, kTowerSettingTitle, text("LC_BUILD_Tower_warningset"));
    UI_SetTextByTag(page, kTowerSettingDesc, text("LC_BUILD_Tower_warningset_detail"));
    UI_SetTextByTag(set, kTowerSettingSetLabel, text("LC_MAIL_Mail_button11"));
    // Each opening overwrites the field with the stored threshold, so text typed earlier but not
    // confirmed is gone.
    if (engine::EditBox* edit = UI_GetTextField(page, kTowerSettingEdit)) {
        edit->setInputMode(engine::EditBox::InputMode::Numeric);
        edit->setText(std::to_string(
            qorex::CAccountData::GetInstance()->GetInt64Param("TowerWaringArmyCnt")));
    }
}

// Both w and r must describe the same warning: the row takes its times and position from w, and
// its look and detail button from r.
void fillListRow(engine::Widget* row, const protocol::WarningInfo& w, const TowerListRow& r) {
    const TowerTypeLook look = TowerRows_TypeLook(r.type);
    loadIcon(row, kTowerRowIcon, look.icon);
    UI_SetTextByTag(row, kTowerRowTitle, text(look.titleKey));
    UI_SetTextByTag(row, kTowerRowPosition, positionText(w.dstpos()));
    UI_SetTextByTag(row, kTowerRowArrival, text("LC_COMMON_Time_Until_Reach"));
    showArrival(row, w, kTowerRowBar, kTowerRowCountdown, kTowerRowTimePlaceholder,
                Tower_Enemy_EventTimeEnd);
    // Set in both directions, since the same cached row may show a collision now and an attack
    // after the next refresh.
    UI_SetVisibleByTag(row, kTowerRowDetail, r.detailButton);
}

// The troop rows of the detail page, in troop-kind order, cut by star level, four to a row.
void setArmy(engine::ListView* list, const protocol::WarningInfo& w) {
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    // Gives null for a troop type without data. Such a type counts as star level 0 when the rows
    // are cut, so it does not share a row with types of level 1 or more.
    auto warrior = [data](int type) {
        return data ? data->GetGameData(DataFileWarriorData, type) : nullptr;
    };
    const auto& keys = g_SoldierCamp_tableTroopKeyList();
    const auto rows =
        TowerRows_TroopRows(w, std::vector<int>(keys.begin(), keys.end()), [&warrior](int type) {
            const qorex::CDataRow* row = warrior(type);
            return row ? row->GetInt("INT_Level") : 0;
        });
    for (size_t r = 0; r < rows.size(); ++r) {
        // The call also fills slot r of troopRows, which the push at the end of the loop relies
        // on.
        engine::Widget* row = Tower_Enemy_GetCacheItemBuIndex(kTowerRowTroop, int(r) + 1);
        if (!row) return;
        // A cached row keeps the panels of its last use. If it showed four troops before and gets
        // two now, panels 3 and 4 would still show the old ones.
        for (int panel = 1; panel <= 4; ++panel) UI_SetVisibleByTag(row, panel, false);
        for (size_t i = 0; i < rows[r].size(); ++i) {
            engine::Node* panel = UI_GetNode(row, int(i) + 1);
            if (!panel) continue;
            panel->setVisible(true);
            const protocol::ProArmyInfo& army = rows[r][i];
            const qorex::CDataRow* info = warrior(army.armytype());
            // A kind without a warrior row shows its count with no icon and no stars.
            loadIcon(panel, kTowerTroopIcon, info ? info->GetChar("Icon") : "");
            if (engine::ImageView* star = UI_GetImageView(panel, kTowerTroopStar)) {
                star->ignoreContentAdaptWithSize(true);
                star->loadTexture(
                    info ? CommUIFunc_GetSoldierStartIconByStarLv(info->GetInt("INT_Level")) : "",
                    engine::TextureResType::Plist);
            }
            // A count of 0 or less means the number is not told, so the placeholder appears and
            // not a zero.
            UI_SetTextByTag(panel, kTowerTroopCount,
                            army.armycount() > 0 ? GetFormatNumberString(army.armycount())
                                                 : text(placeholder()));
        }
        list->pushBackCustomItem(towerPagesState()->troopRows[r]);
    }
}

void setResources(engine::ListView* list, const protocol::WarningInfo& w) {
    for (int i = 0; i < w.reslist_size(); ++i) {
        engine::Widget* row = Tower_Enemy_GetCacheItemBuIndex(kTowerRowRes, i + 1);
        if (!row) return;
        const protocol::SimpleRes& res = w.reslist(i);
        // The last branch takes whatever type is not matched above, so a new resource type would
        // be labelled as coin until it gets its own case.
        const char* name = res.type() == RES_FOOD   ? "LC_COMMON_Food"
                           : res.type() == RES_WOOD ? "LC_COMMON_Wood"
                           : res.type() == 3        ? "LC_COMMON_Stone"
                           : res.type() == RES_IRON ? "LC_COMMON_Iron"
                                                    : "LC_COMMON_Coin";
        UI_SetTextByTag(row, kTowerResName, text(name));
        UI_SetTextByTag(row, kTowerResAmount,
                        GetFormatNumberString(static_cast<double>(res.amount()), true));
        // Slot i exists because the cache call above has just found or cloned row i + 1.
        list->pushBackCustomItem(towerPagesState()->resRows[size_t(i)]);
    }
}

void fillDetail(engine::Widget* page, const protocol::WarningInfo& w) {
    engine::ListView* list = UI_GetListView(page, kTowerDetailList);
    // The cached rows are pushed again further down, so they have to leave the list first.
    if (list) list->removeAllItems();
    engine::Node* top = UI_GetNode(page, kTowerDetailTop);
    UI_SetTextByTag(page, kTowerTitle, text("LC_COMMON_Radar_name"));
    UI_SetTextByTag(page, kTowerSubTitle, text("LC_COMMON_March_Details"));
    UI_SetTextByTag(top, kTowerDetailArrival, text("LC_COMMON_Time_Until_Reach"));
    // Starts from everything optional hidden, so nothing is left over from the warning shown
    // before. The scout case brings back the origin, the hero block its three widgets, and
    // showArrival either the countdown or the placeholder.
    for (int tag : {kTowerDetailCountdown, kTowerDetailPlaceholder, kTowerDetailOrigin,
                    kTowerDetailHead, kTowerDetailLevelBg, kTowerDetailLevel})
        UI_SetVisibleByTag(top, tag, false);

    loadIcon(top, kTowerDetailTypeIcon, TowerRows_TypeLook(w.type()).icon);
    std::string typeLine = text("LC_COMMON_March_Type") + " ";

    // The name is tried as a text key first; when that lookup gives nothing, the name itself is
    // shown.
    std::string sender = text(w.otherusername());
    if (sender.empty()) sender = w.otherusername();
    std::string from = text("LC_COMMON_From") + " ";
    if (!w.alliance().abbr().empty()) from += "(" + w.alliance().abbr() + ")";
    UI_SetTextByTag(top, kTowerDetailSender, from + sender);

    auto troopTitles = [&](const std::string& total) {
        UI_SetTextByTag(page, kTowerDetailListTitle1, text("LC_COMMON_Troops"));
        UI_SetTextByTag(page, kTowerDetailListTitle2, total);
    };
    // Each case completes the type line and decides what the list below holds: troops, nothing or
    // resources. The list was emptied above, so a case that adds no rows leaves it empty.
    switch (w.type()) {
        case WARNING_TYPE_BE_ATTACK:
        case WARNING_TYPE_BE_RALLY:
            typeLine += text("LC_COMMON_Combat");
            troopTitles(w.count() > 0 ? GetFormatNumberString(static_cast<double>(w.count()))
                                      : text(placeholder()));
            if (list) setArmy(list, w);
            break;
        case WARNING_TYPE_BE_SCOUT:
            typeLine += text("LC_COMMON_Scout");
            // The origin is revealed for scouts alone. Its text is written for all types after the
            // switch, but stays hidden for the others.
            UI_SetVisibleByTag(top, kTowerDetailOrigin, true);
            UI_SetTextByTag(page, kTowerDetailListTitle2, "1");
            break;
        case WARNING_TYPE_BE_REINFORCE: {
            typeLine += text("LC_COMMON_Reinforce");
            // The sum of its soldiers, unknown while the server keeps back a kind's count (0 or
            // less: a watchtower too low to tell it); none listed sums to 0.
            int64_t total = 0;
            bool kept = false;
            // Counts of 500 and 300 give 800. Counts of 500 and 0 give the placeholder, because a
            // partial sum of 500 would pass for the whole army.
            for (const protocol::ProArmyInfo& army : w.armylist()) {
                total += std::max(0, army.armycount());
                kept = kept || army.armycount() <= 0;
            }
            troopTitles(kept ? text(placeholder())
                             : GetFormatNumberString(static_cast<double>(total)));
            if (list) setArmy(list, w);
            break;
        }
        // Takes each type without a case of its own and reads it as a resource transport.
        default:
            typeLine += text("LC_COMMON_Resource_help");
            UI_SetTextByTag(page, kTowerDetailListTitle1, text("LC_COMMON_Resource"));
            if (list) setResources(list, w);
            break;
    }
    UI_SetTextByTag(top, kTowerDetailTypeLine, typeLine);
    UI_SetTextByTag(top, kTowerDetailTarget, positionText(w.dstpos()));
    UI_SetTextByTag(top, kTowerDetailOrigin, positionText(w.srcpos()));

    // Both id and level must be above 0, otherwise the three widgets stay hidden as set above.
    // When the hero has no data row, they are shown with the level but the head image is left as
    // it was.
    if (w.hero().id() > 0 && w.hero().level() > 0) {
        for (int tag : {kTowerDetailHead, kTowerDetailLevelBg, kTowerDetailLevel})
            UI_SetVisibleByTag(top, tag, true);
        UI_SetTextByTag(top, kTowerDetailLevel, std::to_string(w.hero().level()));
        const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
        if (const qorex::CDataRow* hero =
                data ? data->GetGameData(DataFileHero, w.hero().id(), 1) : nullptr)
            loadIcon(top, kTowerDetailHead, hero->GetChar("Head_Icon"));
    }
    // Comes after the hiding loop on purpose: it decides which of countdown and placeholder is
    // visible, and the loop would undo that.
    showArrival(top, w, kTowerDetailBar, kTowerDetailCountdown, kTowerDetailPlaceholder,
                Tower_Enemy_EventDetailTimeEnd);
}

// Returns a pointer into the shared state, or null for an unknown kind. The kinds are not
// consecutive (0, 1 and 3), so the value cannot serve as an array index.
RowCache* cacheOf(int kind) {
    switch (kind) {
        case kTowerRowList:
            return &towerPagesState()->listRows;
        case kTowerRowTroop:
            return &towerPagesState()->troopRows;
        case kTowerRowRes:
            return &towerPagesState()->resRows;
        default:
            return nullptr;
    }
}

}  // namespace

void Tower_Enemy_OpenTowerPage() {
    // Cleared before the page is looked up, so a page that cannot be created leaves no ids behind.
    towerPagesState()->rowMarchIds.clear();
    engine::Widget* page = UI_GetPageLayerByName(kTowerListPage);
    if (!page) page = UI_CreatePageLayerByFileName(kTowerListPage);
    if (!page) return;
    page->addSubFlag(EUIWidgetFlag_HideMapLevel);
    onEnded(UI_GetNode(UI_GetNode(page, kTowerBackFrame), kTowerBack), Tower_Enemy_EventClosePage);
    onEnded(UI_GetNode(page, kTowerListSetting), Tower_Enemy_EventOpenSetting);
    UI_SetTextByTag(page, kTowerTitle, text("LC_COMMON_Radar_name"));
    UI_SetTextByTag(page, kTowerListEmptyTip, text("LC_BUILD_Tower_blank_info"));
    UI_SetTextByTag(page, kTowerSubTitle, text("LC_COMMON_March_List"));
    // Comes last because it needs the page to exist and returns without effect otherwise.
    Tower_Enemy_RefreshList();
}

// Rebuilds the whole list and does not patch single rows, so it can be called after any change to
// the warnings or the threshold. The account's threshold must be stored before the call, since it
// is read here for the text.
void Tower_Enemy_RefreshList() {
    engine::Widget* page = UI_GetPageLayerByName(kTowerListPage);
    if (!page) return;
    const qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    UI_SetTextByTag(
        page, kTowerListThreshold,
        GameTextStringReplace(
            text("LC_BUILD_Tower_detail7"),
            std::to_string(account ? account->GetInt64Param("TowerWaringArmyCnt") : 0), 1));
    engine::ListView* list = UI_GetListView(page, kTowerList);
    // The list gives up its rows before the same cached widgets are pushed again; the caches keep
    // them alive in between.
    if (list) list->removeAllItems();
    PagesState& s = *towerPagesState();
    s.rowMarchIds.clear();
    const std::vector<protocol::WarningInfo>& warnings = Tower_Enemy_GetWarnings();
    // Entry i of rows describes warnings[i]; the loop below indexes both with the same i. There
    // may be fewer rows than warnings.
    const std::vector<TowerListRow> rows = TowerRows_ListRows(warnings, GetCurrServerTime());
    // Without a list widget no row is filled and rowMarchIds stays empty. A row that cannot be
    // cloned ends the loop, so the ids still match the rows shown.
    for (size_t i = 0; i < rows.size() && list; ++i) {
        const int index = int(i) + 1;
        engine::Widget* row = Tower_Enemy_GetCacheItemBuIndex(kTowerRowList, index);
        if (!row) break;
        // The tag is how Tower_Enemy_EventDetail finds its way back to the march id.
        row->setTag(index);
        fillListRow(row, warnings[i], rows[i]);
        list->pushBackCustomItem(s.listRows[i]);
        s.rowMarchIds.push_back(rows[i].marchId);
    }
    // Depends on the warnings and not on the rows, so a list that could not be filled does not
    // claim that there are none.
    UI_SetVisibleByTag(page, kTowerListEmptyTip, warnings.empty());
}

// Takes the 1-based row index. An index below 1 or past the recorded rows is ignored, such as 4
// when three rows are shown.
void Tower_Enemy_OpenDetail(int rowIndex) {
    PagesState& s = *towerPagesState();
    if (s.rowMarchIds.empty() || rowIndex < 1 || size_t(rowIndex) > s.rowMarchIds.size()) return;
    s.selMarchId = s.rowMarchIds[size_t(rowIndex) - 1];
    // Checked before the page is created, so a march that is no longer in the warnings opens
    // nothing.
    if (!Tower_Enemy_GetTowerDataByID(s.selMarchId)) return;
    engine::Widget* page = UI_GetPageLayerByName(kTowerDetailPage);
    if (!page) page = UI_CreatePageLayerByFileName(kTowerDetailPage);
    if (!page) return;
    page->addSubFlag(EUIWidgetFlag_HideMapLevel);
    onEnded(UI_GetNode(UI_GetNode(page, kTowerBackFrame), kTowerBack),
            Tower_Enemy_EventCloseDetail);
    Tower_Enemy_RefreshDetail();
}

// Looks the warning up anew on each call, as the vector may have been rebuilt since the last one.
// A warning that has been removed closes the page.
void Tower_Enemy_RefreshDetail() {
    engine::Widget* page = UI_GetPageLayerByName(kTowerDetailPage);
    if (!page) return;
    const protocol::WarningInfo* w = Tower_Enemy_GetTowerDataByID(towerPagesState()->selMarchId);
    if (!w) {
        Tower_Enemy_CloseDetail();
        return;
    }
    fillDetail(page, *w);
}

void Tower_Enemy_CloseDetail() {
    UI_ClosePageLayerByName(kTowerDetailPage);
    Script_gc();
}

// Returns row index of the given kind, cloning it the first time it is asked for. The pointer is
// borrowed: the cache owns the row. Null comes back for an unknown kind, an index below 1, a
// closed page or a missing template, and callers then stop filling.
engine::Widget* Tower_Enemy_GetCacheItemBuIndex(int kind, int index) {
    RowCache* cache = cacheOf(kind);
    if (!cache || index < 1) return nullptr;
    engine::Widget* page =
        UI_GetPageLayerByName(kind == kTowerRowList ? kTowerListPage : kTowerDetailPage);
    // The page is required even for a row already in the cache; it is also where the template to
    // clone is found.
    if (!page) return nullptr;
    const size_t at = size_t(index) - 1;
    if (at < cache->size() && (*cache)[at]) return (*cache)[at].get();
    int templateTag = kTowerDetailResTemplate;
    if (kind == kTowerRowList) templateTag = kTowerListTemplate;
    if (kind == kTowerRowTroop) templateTag = kTowerDetailTroopTemplate;
    std::shared_ptr<engine::Layout> row = UI_GetCloneLayout(UI_GetLayout(page, templateTag));
    if (!row) return nullptr;
    // The listener is attached once, when the row is cloned. It reads the index from the row's tag
    // at tap time, so reuse needs no new listener.
    if (kind == kTowerRowList)
        onEnded(UI_GetNode(row.get(), kTowerRowDetail), Tower_Enemy_EventDetail);
    // Asking for index 5 of an empty cache makes five slots and fills the last; the other four
    // stay null and are cloned when asked for.
    if (cache->size() <= at) cache->resize(at + 1);
    (*cache)[at] = row;
    return row.get();
}

// The next request for a row finds no slot and clones a new one from the page's template.
void TowerPages_ReleaseRows() {
    PagesState& s = *towerPagesState();
    s.listRows.clear();
    s.troopRows.clear();
    s.resRows.clear();
}

// The state is emptied before the names are defined, so a call by name starts with no rows and no
// selection.
void TowerPages_Load() {
    towerPagesState().reset();
    script::Registry& r = script::Registry::instance();
    r.define(byname::Tower_Enemy_OpenTowerPage, Tower_Enemy_OpenTowerPage);
    r.define(byname::Tower_Enemy_RefreshList, Tower_Enemy_RefreshList);
    r.define(byname::Tower_Enemy_RefreshDetail, Tower_Enemy_RefreshDetail);
    r.define(byname::Tower_Enemy_CloseDetail, Tower_Enemy_CloseDetail);
}

void TowerPages_Drop() {
    towerPagesState().drop();
}
