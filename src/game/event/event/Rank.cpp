// The event rank page "UI/Event_rank" with the rankings of earlier events appended on request,
// and the weekly ranking page "UI/Event_RankAll" over all events.
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "engine/Widget.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger.h"
#include "game/Util.h"
#include "game/event/event.h"
#include "game/event/event/Rules.h"
#include "game/event/event/State.h"
#include "game/ui/UserOption_rank.h"
#include "game/util/Saturating.h"
#include "qorex/CDataManager.h"

using event_detail::eventCachedRow;
using event_detail::eventClientRow;
using event_detail::eventState;
using event_detail::loadEventImage;
using event_detail::setEventText;

namespace {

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
enum WeekPageTag {
    kWeekTitle = 1111,
    kWeekCloseHolder = 305,
    kWeekClose = 30,
    kWeekReward = 1119,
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

// A clone of one of the page's templates appended to its list; nullptr without the template.
engine::Widget* appendRankRow(engine::Node* page, engine::ListView* list, int tag) {
    const engine::Layout* templ = layoutOf(page, tag);
    if (!templ || !list) return nullptr;
    std::shared_ptr<engine::Layout> row = UI_GetCloneLayout(templ);
    list->pushBackCustomItem(row);
    return row.get();
}

void appendTitle(engine::Node* page, engine::ListView* list, const std::string& title) {
    engine::Widget* row = appendRankRow(page, list, kTitleRow);
    if (!row) return;
    setEventText(row, kTitleText, title);
    setEventText(row, kHeadRank, GetGameTextChar("LC_EVENT_rank"));
    setEventText(row, kHeadName, GetGameTextChar("LC_COMMON_Name1"));
    setEventText(row, kHeadPoints, GetGameTextChar("LC_EVENT_get_more_point_2"));
}

void appendEmpty(engine::Node* page, engine::ListView* list) {
    if (engine::Widget* row = appendRankRow(page, list, kEmptyRow))
        setEventText(row, kRankEmptyText, GetGameTextChar("LC_EVENT_EVENT_No_ranking"));
}

void appendRank(engine::ListView* list, int index, const protocol::ProRankInfo& info) {
    engine::Widget* row = Event_GetRankPanel(index);
    if (!row) return;
    setEventText(row, kRowPlace, std::to_string(info.rank()));
    setEventText(row, kRankRowName, event_rules::rankName(info));
    setEventText(row, kRowPoints, std::to_string(info.power()));
    list->pushBackCustomItem(eventState()->rankRows[static_cast<size_t>(index - 1)]);
}

void askHistory(engine::Widget*) {
    if (!eventState()->rankList) return;
    WaitingConnnect_Start();
    protocol::LastEventListReq req;
    req.set_eventtype(eventState()->rankList->eventtype());
    Packet_Full(LAST_EVENT_LIST_REQ, req);
}

}  // namespace

void Event_RankOpen(std::optional<int> eventType, std::optional<int> eventID) {
    if (!eventType || !eventID) return;
    WaitingConnnect_Start();
    protocol::EventRankListReqInfo req;
    req.set_eventtype(*eventType);
    req.set_eventid(*eventID);
    Packet_Full(EVENT_RANKLIST_REQ, req);
}

std::string Event_GetNameByType(std::optional<int> type) {
    if (!type) return "";
    const qorex::CDataRow* row = eventClientRow(*type);
    return row ? GetGameTextChar(row->GetChar("Name")) : "";
}

engine::Widget* Event_GetRankPanel(int index) {
    engine::Widget* page = eventRankPage();
    if (!page || index < 1) return nullptr;
    return eventCachedRow(eventState()->rankRows, index, UI_GetLayout(page, kRankRow));
}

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
    const protocol::ProEventRankListInfo rank = *held;
    appendTitle(page, list, Event_GetNameByType(rank.eventtype()));
    if (rank.infos().empty()) appendEmpty(page, list);
    for (int i = 0; i < rank.infos_size(); ++i) appendRank(list, i + 1, rank.infos(i));
    if (engine::Widget* history = appendRankRow(page, list, kHistoryRow)) {
        setEventText(history, kHistoryLabel, GetGameTextChar("LC_EVENT_EVENT_history"));
        UI_OnRelease(UI_GetNode(history, kHistoryButton), askHistory);
    }
}

void Event_RankRereshMore(engine::Widget* mainPage) {
    engine::Widget* page = mainPage ? mainPage : eventRankPage();
    const auto& held = eventState()->lastRankList;
    if (!page || !held) return;
    engine::ListView* list = UI_GetListView(page, kEventRankList);
    if (!list) return;
    const int count = static_cast<int>(list->getItems().size());
    if (count > 0 && list->getItem(count - 1)->getTag() == kHistoryRow) list->removeLastItem();
    const int n = static_cast<int>(list->getItems().size());
    // Rank rows already in the list are cache rows 1 to n at most; earlier rankings take rows
    // after them so that no row stands in the list twice.
    int k = 0;
    const protocol::LastEventListInfo last = *held;
    for (const protocol::ProLastEventInfo& e : last.events()) {
        appendTitle(
            page, list,
            Event_GetNameByType(e.eventtypeid()) + "\n" +
                GetFormatTimeYMDHMString(static_cast<double>(e.begintime()) / 1000, "/") + " - " +
                GetFormatTimeYMDHMString(
                    static_cast<double>(game::util::SaturatingAdd(e.begintime(), e.lasttime())) /
                        1000,
                    "/"));
        if (e.ranks().empty()) appendEmpty(page, list);
        for (const protocol::ProRankInfo& r : e.ranks()) appendRank(list, n + ++k, r);
    }
}

// ---- Weekly ranking.

engine::Widget* Event_RankAll_GetCacheItemBuIndex(int index) {
    engine::Widget* page = UI_GetPageLayerByName(kEventRankAllPage);
    if (!page || index < 1) return nullptr;
    return eventCachedRow(eventState()->weekRows, index, UI_GetLayout(page, kWeekRow));
}

void Event_RankAll_Open() {
    UI_ClosePageLayerByName(kEventRankAllPage);  // each answer builds its page anew
    engine::Widget* page = UI_CreatePageLayerByFileName(kEventRankAllPage);
    if (!page) return;
    page->addSubFlag(EUIWidgetFlag_HideMapLevel);
    UI_OnRelease(UI_GetNode(UI_GetNode(page, kWeekCloseHolder), kWeekClose),
                 [](engine::Widget*) { UI_ClosePageLayerByName(kEventRankAllPage); });
    UI_OnRelease(UI_GetNode(page, kWeekReward), [](engine::Widget*) {
        if (eventState()->weekRank) Event_AwardOpen(eventState()->weekRank->rankrewards(), 0);
    });
    UI_OnRelease(UI_GetNode(page, kWeekInfo), [](engine::Widget*) {
        Util_ShowDescription(GetGameTextChar("LC_POPBOX_Titile_Notice"),
                             GetGameTextChar("LC_EVENT_EVENT_Total_ranking_notice"));
    });
    UI_SetVisibleByTag(page, kWeekOwn, false);
    setEventText(page, kWeekTitle, GetGameTextChar("LC_EVENT_EVENT_Ranktitle"));
    Event_RankAll_RefreshList(page);
}

void Event_RankAll_RefreshList(engine::Widget* mainPage) {
    engine::Widget* page = mainPage ? mainPage : UI_GetPageLayerByName(kEventRankAllPage);
    const auto& held = eventState()->weekRank;
    if (!page || !held) return;
    engine::Node* panel = UI_GetNode(page, kWeekListPanel);
    setEventText(panel, kWeekHeadRank, GetGameTextChar("LC_ALLIANCE_rank_ranking"));
    setEventText(panel, kWeekHeadName, GetGameTextChar("LC_COMMON_Name1"));
    setEventText(panel, kWeekHeadPoints, GetGameTextChar("LC_EVENT_get_more_point_2"));
    engine::ListView* list = UI_GetListView(panel, kWeekList);
    if (list) list->removeAllItems();
    const bool empty = held->infos().empty();
    if (panel) panel->setVisible(!empty);
    UI_SetVisibleByTag(page, kWeekEmpty, empty);
    if (empty) {
        setEventText(page, kWeekEmpty, GetGameTextChar("LC_EVENT_EVENT_Total_ranking_1"));
        return;
    }
    if (!list) return;
    const int ownRank = held->myinfo().rank();
    for (int i = 1; i <= held->infos_size(); ++i) {
        engine::Widget* row = Event_RankAll_GetCacheItemBuIndex(i);
        if (!row) break;
        const protocol::ProRankInfo& info = held->infos(i - 1);
        for (const int tag : {kLargeBack, kSmallBack, kMedal, kOwnMark, kPlace})
            UI_SetVisibleByTag(row, tag, false);
        if (i <= 3) {
            UI_SetVisibleByTag(row, kLargeBack, true);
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
                const engine::Color4B c = UserOption_rank_GetColor(info.godid());
                back->setColor({c.r, c.g, c.b});
            }
            UI_SetVisibleByTag(row, kOwnMark, info.rank() == ownRank);
        }
        loadEventImage(row, kPortrait, Util_GetIconImageFile(info.icon()));
        setEventText(row, kRankRowName, event_rules::rankName(info));
        setEventText(row, kRowPoints, GetFormatNumberString(info.power(), false));
        list->pushBackCustomItem(eventState()->weekRows[static_cast<size_t>(i - 1)]);
    }
    list->jumpToTop();
}

void Event_RankAll__PerClear() {
    eventState()->weekRows.clear();
}
