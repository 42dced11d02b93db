// The event rank page "UI/Event_rank" with the rankings of earlier events appended on request,
// and the weekly ranking page "UI/Event_RankAll" over all events.
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "engine/Widget.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Saturating.h"
#include "game/Util/Util.h"
#include "game/event/event/Rules.h"
#include "game/event/event/State.h"
#include "game/event/event/event.h"
#include "game/ui/options/UserOption_rank.h"
#include "qorex/CDataManager.h"

using event_detail::eventClientRow;
using event_detail::eventState;
using event_detail::loadEventImage;
using event_detail::setEventText;

namespace {

// kTitleRow, kEmptyRow, kRankRow and kHistoryRow are the templates that showRankRows clones; the
// kHead, kRow and text tags are searched inside their copies.
enum RankPageTag {
    kRankClose = 14,
    kEventRankList = 95,
    kTitleRow = 11,
    kTitleText = 13,
    kHeadRank = 102,
    kHeadName = 100,
    kHeadPoints = 101,
    kEmptyRow = 167,
    kRankEmptyText = 170,
    kHistoryRow = 858,
    kHistoryButton = 865,
    kHistoryLabel = 864,
    kRankRow = 70,
    kRowPlace = 331,
    kRankRowName = 206,
    kRowPoints = 172,
};
// The weekly rows also use kRankRowName and kRowPoints from RankPageTag, so a change to those two
// touches both pages. kWeekList lies under kWeekListPanel, while the row template kWeekRow is
// looked up from the page.
enum WeekPageTag {
    kWeekTitle = 1111,
    kWeekCloseHolder = 305,
    kWeekClose = 30,
    kWeekReward = 1119,
    kWeekRewardText = 1120,
    kWeekInfo = 8390,
    kWeekListPanel = 534,
    kWeekList = 95,
    kWeekHeadRank = 460,
    kWeekHeadName = 89,
    kWeekHeadPoints = 90,
    kWeekEmpty = 3710,
    kWeekOwn = 92,
    kWeekRow = 70,
    kLargeBack = 641,
    kSmallBack = 642,
    kMedal = 409,
    kOwnMark = 643,
    kPortrait = 2144,
    kPlace = 107,
};

engine::Widget* eventRankPage() {
    return UI_GetPageLayerByName(kEventRankPage);
}

const engine::Layout* layoutOf(engine::Node* page, int tag) {
    return UI_GetLayout(page, tag);
}

using RankRow = event_detail::EventState::RankRow;

// Asks for earlier rankings of the event type whose ranking is held. Without one it returns before
// the waiting state starts.
void askHistory(engine::Widget*) {
    if (!eventState()->rankList) return;
    WaitingConnnect_Start();
    protocol::LastEventListReq req;
    req.set_eventtype(eventState()->rankList->eventtype());
    Packet_Full(LAST_EVENT_LIST_REQ, req);
}

// Declared ahead because showRankRows hands it to the list before its definition.
void fillRankRow(engine::Widget& row, int index);

// The rank page's list shows the rows of the state, one copy of a template per row in view.
// Earlier rankings only append rows, so a long answer costs its rows, not a page per row.
void showRankRows(engine::Node* page, engine::ListView* list) {
    // A list that has its source keeps it; a later call only passes the new row count.
    if (!list->hasRowSource()) {
        std::vector<engine::WidgetPtr> models;
        // The order must follow the numeric values of RankRow's kinds, because the chooser below
        // returns a row's kind as the number of its model. A new kind needs its template at the
        // matching place.
        for (const int tag : {kTitleRow, kEmptyRow, kRankRow, kHistoryRow}) {
            const engine::Layout* templ = layoutOf(page, tag);
            if (!templ) return;
            models.push_back(UI_GetCloneLayout(templ));
        }
        list->setRowSource(
            std::move(models),
            [](int index) {
                // An index beyond the rows falls back to model 0, so the vector is not read out of
                // range.
                const auto& rows = eventState()->rankRows;
                return static_cast<size_t>(index) < rows.size()
                           ? static_cast<int>(rows[static_cast<size_t>(index)].kind)
                           : 0;
            },
            fillRankRow);
    }
    list->setRowCount(static_cast<int>(eventState()->rankRows.size()));
}

// The title of a ranking: the answer's event name, or an earlier event's name and its time.
std::string rankTitle(int ranking) {
    const event_detail::EventState& st = *eventState();
    // A negative ranking stands for the current answer in rankList; 0 and up index the events of
    // lastRankList. rankEntry follows the same rule.
    if (ranking < 0) return st.rankList ? Event_GetNameByType(st.rankList->eventtype()) : "";
    if (!st.lastRankList || ranking >= st.lastRankList->events_size()) return "";
    const protocol::ProLastEventInfo& e = st.lastRankList->events(ranking);
    return Event_GetNameByType(e.eventtypeid()) + "\n" +
           GetFormatTimeYMDHMString(static_cast<double>(e.begintime()) / 1000, "/") + " - " +
           GetFormatTimeYMDHMString(
               static_cast<double>(game::util::SaturatingAdd(e.begintime(), e.lasttime())) / 1000,
               "/");
}

// Rows hold indexes, not pointers, so each bind looks its entry up again in whatever answer is
// held now. Null means that the answer is gone or too short for the row; the pointer itself is
// good only while that answer stays unchanged.
const protocol::ProRankInfo* rankEntry(const RankRow& r) {
    const event_detail::EventState& st = *eventState();
    if (r.ranking < 0)
        return st.rankList && r.entry < st.rankList->infos_size() ? &st.rankList->infos(r.entry)
                                                                  : nullptr;
    if (!st.lastRankList || r.ranking >= st.lastRankList->events_size()) return nullptr;
    const protocol::ProLastEventInfo& e = st.lastRankList->events(r.ranking);
    return r.entry < e.ranks_size() ? &e.ranks(r.entry) : nullptr;
}

// Fills the copy according to the row's kind, touching only nodes that belong to that kind's
// template. The chooser in showRankRows reads the same kind, which keeps template and texts
// matched.
void fillRankRow(engine::Widget& row, int index) {
    const auto& rows = eventState()->rankRows;
    if (static_cast<size_t>(index) >= rows.size()) return;
    const RankRow& r = rows[static_cast<size_t>(index)];
    switch (r.kind) {
        case RankRow::Title:
            setEventText(&row, kTitleText, rankTitle(r.ranking));
            setEventText(&row, kHeadRank, GetGameTextChar("LC_EVENT_rank"));
            setEventText(&row, kHeadName, GetGameTextChar("LC_COMMON_Name1"));
            setEventText(&row, kHeadPoints, GetGameTextChar("LC_EVENT_get_more_point_2"));
            break;
        case RankRow::Empty:
            setEventText(&row, kRankEmptyText, GetGameTextChar("LC_EVENT_EVENT_No_ranking"));
            break;
        case RankRow::Entry:
            if (const protocol::ProRankInfo* e = rankEntry(r)) {
                setEventText(&row, kRowPlace, std::to_string(e->rank()));
                setEventText(&row, kRankRowName, event_rules::rankName(*e));
                setEventText(&row, kRowPoints, std::to_string(e->power()));
            }
            break;
        case RankRow::History:
            setEventText(&row, kHistoryLabel, GetGameTextChar("LC_EVENT_EVENT_history"));
            // Set on each bind, because the list makes or reuses the copy as the row comes into
            // view.
            UI_OnRelease(UI_GetNode(&row, kHistoryButton), askHistory);
            break;
    }
}

// One ranking's rows: its title, then its entries or the empty mark.
void appendRanking(int ranking, int entries) {
    // Ranking 0 with two entries adds three rows: title, entry 0, entry 1. With no entries it adds
    // two: title and empty mark.
    auto& rows = eventState()->rankRows;
    rows.push_back({RankRow::Title, ranking, 0});
    if (entries == 0) rows.push_back({RankRow::Empty, ranking, 0});
    // Makes room for the whole ranking at once, so the loop does not reallocate.
    rows.reserve(rows.size() + static_cast<size_t>(entries));
    for (int i = 0; i < entries; ++i) rows.push_back({RankRow::Entry, ranking, i});
}

// Row `index` (from 0) of the weekly ranking.
void fillWeekRow(engine::Widget& widget, int index) {
    const auto& held = eventState()->weekRank;
    // The ranking can be dropped while the page still shows its list, as Event_OpenInner does, so
    // each bind checks it again.
    if (!held || index >= held->infos_size()) return;
    engine::Widget* row = &widget;
    const int i = index + 1;
    const int ownRank = held->myinfo().rank();
    const protocol::ProRankInfo& info = held->infos(index);
    // A copy may have shown another place before. Hiding all five first keeps, for example, the
    // medal of place 2 from staying on when the copy is bound to place 8.
    for (const int tag : {kLargeBack, kSmallBack, kMedal, kOwnMark, kPlace})
        UI_SetVisibleByTag(row, tag, false);
    // The medal look goes by position in the list, not by the rank sent: index 2 gives i = 3 and
    // the third medal icon. From the fourth position on, the sent rank is printed instead.
    if (i <= 3) {
        UI_SetVisibleByTag(row, kLargeBack, true);
        // godid counts from 1 while the table starts at 0; the range check keeps the index within
        // 0 to 2.
        if (info.godid() >= 1 && info.godid() <= 3)
            loadEventImage(row, kLargeBack,
                           g_tableTank3ColorIcon[static_cast<size_t>(info.godid() - 1)], true);
        UI_SetVisibleByTag(row, kMedal, true);
        loadEventImage(row, kMedal, g_tableTank3Icon[static_cast<size_t>(i - 1)]);
    } else {
        UI_SetVisibleByTag(row, kPlace, true);
        setEventText(row, kPlace, std::to_string(info.rank()));
        UI_SetVisibleByTag(row, kSmallBack, true);
        if (engine::Node* back = UI_GetNode(row, kSmallBack)) {
            // Lower places tint one shared background by godid, where the top three load a
            // separate image. Only red, green and blue are passed on.
            const engine::Color4B c = UserOption_rank_GetColor(info.godid());
            back->setColor({c.r, c.g, c.b});
        }
        // The player's own row is recognised by equal rank.
        UI_SetVisibleByTag(row, kOwnMark, info.rank() == ownRank);
    }
    loadEventImage(row, kPortrait, Util_GetIconImageFile(info.icon()));
    setEventText(row, kRankRowName, event_rules::rankName(info));
    setEventText(row, kRowPoints, GetFormatNumberString(info.power(), false));
}

}  // namespace

// Both values are needed for the request; if either is missing, nothing is sent and no waiting
// starts.
void Event_RankOpen(std::optional<int> eventType, std::optional<int> eventID) {
    if (!eventType || !eventID) return;
    WaitingConnnect_Start();
    protocol::EventRankListReqInfo req;
    req.set_eventtype(*eventType);
    req.set_eventid(*eventID);
    Packet_Full(EVENT_RANKLIST_REQ, req);
}

// Gives an empty string for a missing type or one without a client row, so rankTitle can join the
// result without a check.
std::string Event_GetNameByType(std::optional<int> type) {
    if (!type) return "";
    const qorex::CDataRow* row = eventClientRow(*type);
    return row ? GetGameTextChar(row->GetChar("Name")) : "";
}

// `index` counts all rows from 1, not just entries: 1 is the title of the current ranking, 2 its
// first entry or the empty mark.
engine::Widget* Event_GetRankPanel(int index) {
    engine::Widget* page = eventRankPage();
    engine::ListView* list = page ? UI_GetListView(page, kEventRankList) : nullptr;
    return list && index >= 1 ? list->getRowWidget(index - 1) : nullptr;
}

// Turns the held answer into rows and shows them on a new page. Two entries give four rows: title,
// two entries and the history button.
void Event_RankOpenInner() {
    const auto& held = eventState()->rankList;
    if (!held) return;
    UI_ClosePageLayerByName(kEventRankPage);  // each answer builds its page anew
    engine::Widget* page = UI_CreatePageLayerByFileName(kEventRankPage);
    if (!page) return;
    UI_OnRelease(UI_GetNode(page, kRankClose),
                 [](engine::Widget*) { UI_ClosePageLayerByName(kEventRankPage); });
    engine::ListView* list = UI_GetListView(page, kEventRankList);
    if (!list) return;
    // Rows outlive the page in the state, so those of the previous ranking must go before new ones
    // are appended.
    eventState()->rankRows.clear();
    appendRanking(-1, held->infos_size());
    // The history row has to be last: Event_RankRereshMore looks for it only at the end.
    eventState()->rankRows.push_back({RankRow::History, -1, 0});
    showRankRows(page, list);
}

// Appends the earlier rankings below the rows already shown. Nothing changes while the page is
// closed or no such answer is held.
void Event_RankRereshMore(engine::Widget* mainPage) {
    engine::Widget* page = mainPage ? mainPage : eventRankPage();
    const auto& held = eventState()->lastRankList;
    if (!page || !held) return;
    engine::ListView* list = UI_GetListView(page, kEventRankList);
    if (!list) return;
    auto& rows = eventState()->rankRows;
    // Takes the history button away so the earlier rankings follow directly. The kind check keeps
    // a real entry from being removed when the button is already gone.
    if (!rows.empty() && rows.back().kind == RankRow::History) rows.pop_back();
    // `e` is stored as each row's ranking, which rankTitle and rankEntry later use to find the
    // event in lastRankList. An event without ranks still gets its title and the empty mark.
    for (int e = 0; e < held->events_size(); ++e) appendRanking(e, held->events(e).ranks_size());
    showRankRows(page, list);
}

// ---- Weekly ranking.

engine::Widget* Event_RankAll_GetCacheItemBuIndex(int index) {
    // Counts from 1 like Event_GetRankPanel, but has no title row to allow for: index 1 is the
    // first ranked player.
    engine::Widget* page = UI_GetPageLayerByName(kEventRankAllPage);
    engine::ListView* list =
        page ? UI_GetListView(UI_GetNode(page, kWeekListPanel), kWeekList) : nullptr;
    return list && index >= 1 ? list->getRowWidget(index - 1) : nullptr;
}

void Event_RankAll_Open() {
    UI_ClosePageLayerByName(kEventRankAllPage);  // each answer builds its page anew
    engine::Widget* page = UI_CreatePageLayerByFileName(kEventRankAllPage);
    if (!page) return;
    page->addSubFlag(EUIWidgetFlag_HideMapLevel);
    UI_OnRelease(UI_GetNode(UI_GetNode(page, kWeekCloseHolder), kWeekClose),
                 [](engine::Widget*) { UI_ClosePageLayerByName(kEventRankAllPage); });
    UI_OnRelease(UI_GetNode(page, kWeekReward), [](engine::Widget*) {
        // Reads the ranking at the moment of the tap, not when the page was built, as it may have
        // been dropped by then.
        if (eventState()->weekRank) Event_AwardOpen(eventState()->weekRank->rankrewards(), 0);
    });
    UI_OnRelease(UI_GetNode(page, kWeekInfo), [](engine::Widget*) {
        Util_ShowDescription(GetGameTextChar("LC_POPBOX_Titile_Notice"),
                             GetGameTextChar("LC_EVENT_EVENT_Total_ranking_notice"));
    });
    UI_SetVisibleByTag(page, kWeekOwn, false);
    setEventText(page, kWeekTitle, GetGameTextChar("LC_EVENT_EVENT_Ranktitle"));
    setEventText(page, kWeekRewardText, GetGameTextChar("LC_EVENT_rank_prize_list"));
    Event_RankAll_RefreshList(page);
}

// Rebuilds the list from the held ranking, on the given page or, for null, on the open one.
// Without a page or a ranking it leaves everything as it is.
void Event_RankAll_RefreshList(engine::Widget* mainPage) {
    engine::Widget* page = mainPage ? mainPage : UI_GetPageLayerByName(kEventRankAllPage);
    const auto& held = eventState()->weekRank;
    if (!page || !held) return;
    engine::Node* panel = UI_GetNode(page, kWeekListPanel);
    setEventText(panel, kWeekHeadRank, GetGameTextChar("LC_ALLIANCE_rank_ranking"));
    setEventText(panel, kWeekHeadName, GetGameTextChar("LC_COMMON_Name1"));
    setEventText(panel, kWeekHeadPoints, GetGameTextChar("LC_EVENT_get_more_point_2"));
    engine::ListView* list = UI_GetListView(panel, kWeekList);
    // Done before the check for an empty ranking, so that the early return leaves no old rows
    // behind.
    if (list) list->removeAllItems();
    const bool empty = held->infos().empty();
    // Panel and empty text swap places: an empty ranking hides the headings together with the
    // list, and the text, which is looked up from the page, takes over.
    if (panel) panel->setVisible(!empty);
    UI_SetVisibleByTag(page, kWeekEmpty, empty);
    if (empty) {
        setEventText(page, kWeekEmpty, GetGameTextChar("LC_EVENT_EVENT_Total_ranking_1"));
        return;
    }
    if (!list) return;
    const engine::Layout* templ = UI_GetLayout(page, kWeekRow);
    if (!templ) return;
    // Set on every refresh, unlike on the rank page, where an existing source is kept.
    list->setRowSource(UI_GetCloneLayout(templ), fillWeekRow);
    list->setRowCount(held->infos_size());
    // A refreshed ranking starts at its first place, wherever the list was scrolled before.
    list->jumpToTop();
}

void Event_RankAll__PerClear() {
    // The weekly page keeps no rows of its own beyond the copies its list shows.
}
