// The events page "UI/Event_all": quality tabs, one row per current event with its look, phase,
// reward preview or description and red point; a row's tap asks for the event's detail and
// reports it read.
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "engine/Widget.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/event/event/Rules.h"
#include "game/event/event/State.h"
#include "game/event/event/event.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"

#include <array>

using event_detail::eventClientRow;
using event_detail::EventState;
using event_detail::eventState;
using event_detail::loadEventImage;
using event_detail::setEventText;
using event_detail::showPhase;

namespace {

// Ties one tab to the quality it filters by, its text key and its three node tags inside the tab
// panel. `quality` is compared with INT_Order of an event's client row; a negative value stands
// for no filter, so events without a client row pass as well.
struct Tab {
    int quality;
    const char* label;
    int button, labelTag, highlight;
};
// selectedTab is the 1-based position in this array: a stored 2 picks entry 1, quality 9. Changing
// the order changes what a held selection shows.
constexpr std::array<Tab, 4> kEventTabs = {{
    {-1, "LC_MAP_Mark_Title1", 220, 222, 262},
    {9, "LC_EVENT_EVENT_Tab_1", 351, 221, 349},
    {8, "LC_EVENT_EVENT_Tab_2", 219, 935, 63},
    {7, "LC_EVENT_EVENT_Tab_3", 1924, 1925, 1923},
}};

// kEventsClose is looked up under kCloseHolder and the tab tags under kEventTabPanel; the others
// are looked up from the page itself.
enum PageTag {
    kEventsTitle = 1111,
    kCloseHolder = 175,
    kEventsClose = 30,
    kEventTabPanel = 163,
    kEventList = 936,
    kEventRowTemplate = 1180,
    kWeekButton = 194,
    kWeekLabel = 400,
};
// These are searched inside one row copy. kOpen also carries the event's id and type for onRowTap,
// and kRewardIcons is the parent of the nodes in kRewardIconTags.
enum RowTag {
    kBanner = 1196,
    kEventIcon = 1190,
    kEventName = 1192,
    kEventPhaseLabel = 2677,
    kCountdown = 90000,
    kEventPhaseImage = 90001,
    kOpen = 395,
    kRedPoint = 424,
    kRewardIcons = 893,
    kDescription = 793,
};
// Position i shows item i of the first rank reward; a fifth item and later ones have no icon here.
constexpr std::array<int, 4> kRewardIconTags = {401, 402, 403, 404};

// Callers take null to mean that the page is not open.
engine::Widget* openEventsPage() {
    return UI_GetPageLayerByName(kEventAllPage);
}

engine::Widget* eventsPageOr(engine::Widget* given) {
    return given ? given : openEventsPage();
}

// Reads the id and type that fillEventRow stored on the button, so it needs no row index and stays
// right after the list binds the row to another event.
void onRowTap(engine::Widget* sender) {
    const int id = sender->getUserInt();
    const int type = static_cast<int>(sender->getUserInt64());
    WaitingConnnect_Start();
    const EventState& s = *eventState();
    protocol::SingleInt64 single;
    single.set_id(id);
    // The three type-specific requests go out only while the state lacks their data; the detail
    // request below is sent on every tap.
    if (type == ALLIANCE_EVENT_PERSIA && !s.invasion) Packet_Cmd(PERSIAN_INVASION_STATUS_REQ);
    if (type == SOLO_EVENT_MONSTER && !s.boss) Packet_Full(MONSTER_EVENT_REQ, single);
    if (type == SOLO_EVENT_PVE && !s.pve) Packet_Full(PVE_EVENT_REQ, single);
    protocol::EventDetailReqInfo detail;
    detail.set_id(id);
    detail.set_type(type);
    Packet_Full(GET_EVENT_DETAIL_REQ, detail);
    // An event already read sends no report, and without the list there is nothing to build one
    // from.
    if (!s.list || Event_HasReaded(id)) return;
    protocol::EventReadList report;
    for (const protocol::EventRead& r : event_rules::readReport(*s.list, s.readIndex, id))
        *report.add_list() = r;
    Packet_Full(EVENT_READ_REQ, report);
}

// Binds a row copy that may have shown another event before. Visibility is therefore set both
// ways, and a missing client row blanks the name and description instead of leaving the old ones.
void fillEventRow(engine::Widget* row, const protocol::EventInfo& e) {
    const qorex::CDataRow* client = eventClientRow(e.type());
    if (client) {
        if (const event_rules::QualityLook* look =
                event_rules::lookOf(client->GetInt("INT_Order"))) {
            loadEventImage(row, kBanner, look->banner);
            if (engine::Node* name = UI_GetNode(row, kEventName))
                name->setColor({look->r, look->g, look->b});
        }
        loadEventImage(row, kEventIcon, client->GetChar("Pic"));
    }
    UI_SetVisibleByTag(row, kEventIcon, client != nullptr);
    setEventText(row, kEventName, client ? GetGameTextChar(client->GetChar("Name")) : "");
    setEventText(row, kDescription, client ? GetGameTextChar(client->GetChar("shortDesc")) : "");
    if (engine::Widget* open = dynamic_cast<engine::Widget*>(UI_GetNode(row, kOpen))) {
        open->setUserInt(e.id());
        open->setUserInt64(e.type());
    }
    // Reward icons and description exclude each other. With two items in the first rank reward,
    // tags 401 and 402 are shown, 403 and 404 hidden, and the description is hidden.
    const bool ranked = e.rankrewards_size() > 0;
    UI_SetVisibleByTag(row, kRewardIcons, ranked);
    UI_SetVisibleByTag(row, kDescription, !ranked);
    if (ranked) {
        const auto& items = e.rankrewards(0).items();
        engine::Node* icons = UI_GetNode(row, kRewardIcons);
        for (size_t i = 0; i < kRewardIconTags.size(); ++i) {
            const bool has = static_cast<int>(i) < items.size();
            UI_SetVisibleByTag(icons, kRewardIconTags[i], has);
            if (has)
                Util_SetIcon(UI_GetImageView(icons, kRewardIconTags[i]),
                             Util_GetItemRow(items[static_cast<int>(i)].id()));
        }
    }
    showPhase(row, kEventPhaseLabel, kCountdown, kEventPhaseImage, e);
    UI_SetVisibleByTag(row, kRedPoint, !Event_HasReaded(e.id()));
}

// A held weekly ranking opens at once; otherwise it is requested. Event_OpenInner drops the held
// one, so the first tap after that asks again unless an answer has come in between.
void onWeekButton(engine::Widget*) {
    if (eventState()->weekRank) {
        Event_RankAll_Open();
        return;
    }
    WaitingConnnect_Start();
    Packet_Cmd(EVENT_WEEK_EVENT_RANK_REQ);
}

}  // namespace

int Event_GetSelectedTab() {
    return eventState()->selectedTab;
}

void Event_Open() {
    // Outside the main city it returns before the waiting state starts, since no request would
    // follow to be answered.
    if (qorex::CGameLogic::GetInstance()->GetCurrentStateType() != enGameState_MainCity) return;
    WaitingConnnect_Start();
    Packet_Cmd(EVENT_LIST_REQ);
}

// Shows the held event list, reusing a page that is already open. The close and tab handlers and
// the fixed texts are set only when the page is created; the week button and the rows are set up
// on each call.
void Event_OpenInner() {
    eventState()->weekRank.reset();
    engine::Widget* page = openEventsPage();
    const bool first = page == nullptr;
    if (first) page = UI_CreatePageLayerByFileName(kEventAllPage);
    if (!page || !eventState()->list) return;
    page->addSubFlag(EUIWidgetFlag_HideMapLevel);
    if (first) {
        UI_OnRelease(UI_GetNode(UI_GetNode(page, kCloseHolder), kEventsClose),
                     [](engine::Widget*) { UI_ClosePageLayerByName(kEventAllPage); });
        setEventText(page, kEventsTitle, GetGameTextChar("LC_OTHER_Activity_title"));
        engine::Node* tabs = UI_GetNode(page, kEventTabPanel);
        for (size_t i = 0; i < kEventTabs.size(); ++i) {
            auto* button = dynamic_cast<engine::Widget*>(UI_GetNode(tabs, kEventTabs[i].button));
            // Stored 1-based, in the form selectedTab has: the first tab holds 1.
            if (button) button->setUserInt(static_cast<int>(i) + 1);
            // The button belongs to the page, so a shared pointer in its handler would make the
            // page keep itself alive. The weak one gives null once the page is gone.
            std::weak_ptr<engine::Node> self = page->weak_from_this();
            UI_OnRelease(button, [self](engine::Widget* sender) {
                // Must be set before Event_Refresh, which reads it for both the highlight and the
                // filter.
                eventState()->selectedTab = sender->getUserInt();
                if (auto own = self.lock()) Event_Refresh(dynamic_cast<engine::Widget*>(own.get()));
            });
            setEventText(tabs, kEventTabs[i].labelTag, GetGameTextChar(kEventTabs[i].label));
        }
    }
    UI_OnRelease(UI_GetNode(page, kWeekButton), onWeekButton);
    setEventText(page, kWeekLabel, GetGameTextChar("LC_EVENT_EVENT_Total_ranking"));
    Event_Refresh(page);
}

// Shows one highlight and hides the others: selectedTab 3 matches index 2, node 63. A null
// argument means the open page.
void Event_TabRefresh(engine::Widget* mainPage) {
    engine::Widget* page = eventsPageOr(mainPage);
    if (!page) return;
    engine::Node* tabs = UI_GetNode(page, kEventTabPanel);
    for (size_t i = 0; i < kEventTabs.size(); ++i)
        UI_SetVisibleByTag(tabs, kEventTabs[i].highlight,
                           static_cast<int>(i) + 1 == eventState()->selectedTab);
}

// Gives nullopt without a quality, or for a negative one while no list is held; a quality of 0 or
// more without a list gives an empty vector. Otherwise the pointers lead into the state's list and
// hold only until that list changes.
std::optional<std::vector<const protocol::EventInfo*>> Event_GetEventListInfoByQuality(
    std::optional<int> quality) {
    if (!quality) return std::nullopt;
    const auto& list = eventState()->list;
    if (!list)
        return *quality < 0 ? std::nullopt
                            : std::optional(std::vector<const protocol::EventInfo*>());
    std::vector<const protocol::EventInfo*> out;
    out.reserve(list->size());
    for (const protocol::EventInfo& e : *list) {
        const qorex::CDataRow* row = *quality < 0 ? nullptr : eventClientRow(e.type());
        if (*quality < 0 || (row && row->GetInt("INT_Order") == *quality)) out.push_back(&e);
    }
    return out;
}

// `index` counts from 1, the list's rows from 0: panel 1 is row 0. A smaller index or a closed
// page gives null.
engine::Widget* Event_GetEventPanel(int index) {
    engine::Widget* page = openEventsPage();
    engine::ListView* list = page ? UI_GetListView(page, kEventList) : nullptr;
    return list && index >= 1 ? list->getRowWidget(index - 1) : nullptr;
}

void Event_Refresh(engine::Widget* mainPage) {
    engine::Widget* page = eventsPageOr(mainPage);
    if (!page) return;
    Event_TabRefresh(page);
    // Keeps the array index in range: a selection of 0 becomes 1 and reads entry 0, a 9 becomes 4
    // and reads entry 3.
    const int tab = std::clamp(eventState()->selectedTab, 1, static_cast<int>(kEventTabs.size()));
    auto events = Event_GetEventListInfoByQuality(kEventTabs[static_cast<size_t>(tab - 1)].quality);
    engine::ListView* list = UI_GetListView(page, kEventList);
    if (!list) return;
    // The shown tab's events, copied: a row is bound again whenever the list scrolls.
    eventState()->shownEvents.clear();
    if (events)
        for (const protocol::EventInfo* e : *events) eventState()->shownEvents.push_back(*e);
    // The row source is set once per list. Its binder captures nothing and reads shownEvents from
    // the state, so later refreshes only swap those events and the count.
    if (!list->hasRowSource()) {
        // The template sits hidden in the page; its shown copy is the rows' model.
        const auto* templ =
            dynamic_cast<const engine::Layout*>(UI_GetNode(page, kEventRowTemplate));
        if (!templ) return;
        list->setRowSource(UI_GetCloneLayout(templ), [](engine::Widget& row, int index) {
            const auto& shown = eventState()->shownEvents;
            if (static_cast<size_t>(index) >= shown.size()) return;
            UI_OnRelease(UI_GetNode(&row, kOpen), onRowTap);
            fillEventRow(&row, shown[static_cast<size_t>(index)]);
        });
    }
    // Comes after shownEvents is filled, because binding a row reads it.
    list->setRowCount(static_cast<int>(eventState()->shownEvents.size()));
}
