// The module `event/event`: the event store, its fifteen answer handlers, the read marks, the
// damage toast and the clear at logout. The pages live in the files of event/event/.
#include "game/event/event/event.h"

#include "engine/ImageView.h"
#include "engine/Timeline.h"
#include "engine/Widget.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/SceneMap/worldmap/worldmap.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/PageTimeline.h"
#include "game/Util/Util.h"
#include "game/event/event/Rules.h"
#include "game/event/event/State.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/protobuf/MessageOps.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/Registry.h"

namespace event_detail {

// Receives the server's event messages, keeps what they say in one shared state and tells the
// pages and the menu bar to redraw. loadEvent resets that state and binds each command to a
// handler through the script registry; a handler then parses its body, stores or forwards the
// result, and opens or refreshes a page. The pages take their data from the state through the
// getters here, so a handler must store before it opens or refreshes. Handlers that may be
// answering a request also end the waiting page, whether or not the body parses.
script::ModuleState<EventState>& eventState() {
    // Built on first use and never deleted, so it is ready for code that runs during static
    // initialisation and is not destroyed at exit while something may still reach it.
    static auto* s = new script::ModuleState<EventState>();
    return *s;
}

}  // namespace event_detail

namespace {

using event_detail::eventState;

// Parses a body; a body that is not one is logged and changes nothing.
struct HandlerEntry {
    int command;
    const script::Fn<qorex::calls::PacketHandler>* name;
    void (*handler)(const std::string&);
};
// Each row ties a command number to the script name and the function that serve it. A new message
// needs just a row here, since loadEvent walks the whole table.
const HandlerEntry kHandlers[] = {
    {EVENT_LIST_NTF, &byname::Event_ListNtf, Event_ListNtf},
    {EVENT_START_NTF, &byname::Event_StartNtf, Event_StartNtf},
    {EVENT_STOP_NTF, &byname::Event_StopNtf, Event_StopNtf},
    {GET_EVENT_DETAIL_ACK, &byname::Event_EventDetailAck, Event_EventDetailAck},
    {EVENT_READ_NTF, &byname::Event_ReadNtf, Event_ReadNtf},
    {EVENT_RANKLIST_ACK, &byname::Event_RankListAck, Event_RankListAck},
    {LAST_EVENT_LIST_ACK, &byname::Event_LastListAck, Event_LastListAck},
    {EVENT_WEEK_EVENT_RANK_ACK, &byname::Event_WeekEventRankAck, Event_WeekEventRankAck},
    {PERSIAN_INVASION_STATUS_NTF, &byname::Event_PersianInvasionStatusNtf,
     Event_PersianInvasionStatusNtf},
    {SEARCH_PERSIAN_CAMP_ACK, &byname::Event_SearchPersianCampAck, Event_SearchPersianCampAck},
    {MONSTER_EVENT_NTF, &byname::Event_MonsterEventNtf, Event_MonsterEventNtf},
    {PVE_EVENT_NTF, &byname::Event_PVEEventNtf, Event_PVEEventNtf},
    {MONSTER_KILL_REWARD_NTF, &byname::Event_MonsterKillRewardNtf, Event_MonsterKillRewardNtf},
    {MONSTER_HURT_REWARD_NTF, &byname::Event_MonsterHurtRewardNtf, Event_MonsterHurtRewardNtf},
    {MONSTER_HURT_REWARD_LIST_ACK, &byname::Event_MonsterHurtRewardList,
     Event_MonsterHurtRewardList},
};

void loadEvent() {
    // Comes first so that a repeated load starts from an empty state and not from the events held
    // before.
    eventState().reset();
    script::Registry& r = script::Registry::instance();
    r.define(byname::Event_Open, [] { Event_Open(); });
    r.define(byname::Event_HasUnreadEvent, [] { return Event_HasUnreadEvent(); });
    r.define(byname::Event_PerClear, [] { Event_PerClear(); });
    r.define(byname::Event_RankAll__PerClear, [] { Event_RankAll__PerClear(); });
    // This getter and the next two hand out a pointer into the state, or null when nothing is
    // held. The pointer must not be kept: a stop notice or Event_PerClear destroys the object
    // behind it.
    r.define(byname::Event_GetPVEEventInfo,
             [] { return eventState()->pve ? &*eventState()->pve : nullptr; });
    r.define(byname::Event_GetMonsterEventInfo,
             [] { return eventState()->boss ? &*eventState()->boss : nullptr; });
    r.define(byname::Event_GetPersianInvasionStatus, [] {
        const auto& status = g_PersianInvasionStatusNtf();
        return status ? &*status : nullptr;
    });
    r.define(byname::Event_SetNeedOpenPersianMonster,
             [](bool on) { g_isNeedOpenEventPersinMonster() = on; });
    qorex::ClientSinkCallbackMgr* sink = qorex::ClientSinkCallbackMgr::GetInstance();
    for (const HandlerEntry& h : kHandlers) {
        // The name is defined before the sink is told of it, because the sink is given only the
        // name and not the function.
        r.define(*h.name, h.handler);
        sink->RegisterScriptFunc(h.command, *h.name);
    }
}

script::ModuleRegistrar eventModule({"event/event", {}, loadEvent, [] { eventState().drop(); }});

bool inMainCity() {
    return qorex::CGameLogic::GetInstance()->GetCurrentStateType() == enGameState_MainCity;
}

// Does nothing until a list is held. Event_GetQuality supplies the first sort key, so the order
// follows the client rows of the event types.
void sortHeldList() {
    if (eventState()->list) event_rules::sortEvents(*eventState()->list, Event_GetQuality);
}

}  // namespace

// ---- Shared state and the store's readers.

std::optional<protocol::MonsterEventInfo>& g_MonsterEventInfo() {
    // The reference is writable, as are those of the next three functions: callers change the
    // store itself, and an empty optional means there is no such event.
    return eventState()->boss;
}
std::optional<protocol::PVEEventInfo>& g_PVEEventInfo() {
    return eventState()->pve;
}
std::optional<protocol::PersianInvasionStatusNtf>& g_PersianInvasionStatusNtf() {
    return eventState()->invasion;
}
bool& g_isNeedOpenEventPersinMonster() {
    return eventState()->openInvasion;
}
const std::optional<std::vector<protocol::EventInfo>>& Event_GetEventList() {
    return eventState()->list;
}
const std::optional<std::vector<protocol::EventRead>>& Event_GetReadFlags() {
    return eventState()->readFlags;
}
const std::optional<protocol::ProEventDetailInfo>& Event_GetEventDetail() {
    return eventState()->detail;
}
const std::optional<protocol::ProEventRankListInfo>& Event_GetRankList() {
    return eventState()->rankList;
}
const std::optional<protocol::LastEventListInfo>& Event_GetLastRankList() {
    return eventState()->lastRankList;
}
const std::optional<protocol::ProWeekEventRank>& Event_GetWeekRank() {
    return eventState()->weekRank;
}
const std::optional<protocol::MonsterReward>& Event_GetKillReward() {
    return eventState()->killReward;
}

int Event_GetQuality(int type) {
    const qorex::CDataRow* row = event_detail::eventClientRow(type);
    // A type without a row gets 0 and so sorts behind the types with a positive quality.
    return row ? row->GetInt("INT_Order") : 0;
}

bool Event_HasUnreadEvent() {
    // Reads the index and not the raw flags, so the two must be replaced together, as
    // Event_ReadNtf does.
    return event_rules::hasUnread(eventState()->list, eventState()->readIndex);
}

bool Event_HasReaded(int eventID) {
    return event_rules::hasRead(eventState()->readIndex, eventID);
}

bool Event_EventListCompare(const protocol::EventInfo& a, const protocol::EventInfo& b) {
    return event_rules::before(a, b, Event_GetQuality);
}

// ---- Handlers.

void Event_ListNtf(const std::string& body) {
    protocol::EventListInfo message;
    if (!game::proto::ParseAnswer(message, body, "Event_ListNtf")) {
        // It may be the answer of the events button: its waiting page ends either way.
        WaitingConnnect_End();
        return;
    }
    // Replaces the whole list instead of merging. Pointers and references to earlier entries are
    // invalid from here on.
    eventState()->list.emplace(message.events().begin(), message.events().end());
    // The notice sent at login only updates the menu bar's mark; no page is opened for it.
    if (message.isloginntf()) {
        MainMenuBar_RefreshEventResPoint();
        return;
    }
    sortHeldList();
    // Outside the main city the list is still stored, but no page opens; the wait ends in both
    // cases.
    if (inMainCity()) Event_OpenInner();
    WaitingConnnect_End();
}

void Event_StartNtf(const std::string& body) {
    protocol::SimpleEventInfo message;
    // A start notice that comes before any list is dropped, as there is nothing to add it to.
    if (!game::proto::ParseAnswer(message, body, "Event_StartNtf") || !eventState()->list) return;
    // Sorting is needed only when an entry was appended; a repeated notice leaves the order as it
    // was.
    if (event_rules::applyStart(*eventState()->list, message)) sortHeldList();
    MainMenuBar_RefreshEventResPoint();
    Event_Refresh();
}

void Event_StopNtf(const std::string& body) {
    protocol::SimpleEventInfo message;
    if (!game::proto::ParseAnswer(message, body, "Event_StopNtf")) return;
    // The list is handled apart from the two states below, which are cleared by type even when no
    // list has arrived yet.
    if (eventState()->list) {
        event_rules::applyStop(*eventState()->list, message.id(), message.type());
        MainMenuBar_RefreshEventResPoint();
        Event_Refresh();
    }
    // The wave and boss states live outside the list, so a stop has to reset them here, and the
    // menu bar's monster panel is refreshed only after that.
    if (message.type() == SOLO_EVENT_PVE) {
        eventState()->pve.reset();
        MainMenuBar_RefreshMonterPanle();
    } else if (message.type() == SOLO_EVENT_MONSTER) {
        eventState()->boss.reset();
        MainMenuBar_RefreshMonterPanle();
    }
}

void Event_EventDetailAck(const std::string& body) {
    protocol::ProEventDetailInfo message;
    if (!game::proto::ParseAnswer(message, body, "Event_EventDetailAck")) {
        WaitingConnnect_End();
        return;
    }
    // Stored before the switch, because the functions that open the pages are not handed the
    // detail.
    eventState()->detail = message;
    // The event type picks the page. The invasion and the world boss share one opener, told apart
    // by its flag; a type not named here gets the general detail page.
    switch (message.info().type()) {
        case ALLIANCE_EVENT_PERSIA:
            Event_InvadeOpen();
            break;
        case SOLO_EVENT_MONSTER:
            Event_InvadeOpen(true);
            break;
        case SOLO_EVENT_PVE:
            Event_MonsterOpen();
            break;
        default:
            Event_EventDetailOpen();
            break;
    }
    WaitingConnnect_End();
}

void Event_ReadNtf(const std::string& body) {
    protocol::EventReadList message;
    if (!game::proto::ParseAnswer(message, body, "Event_ReadNtf")) return;
    eventState()->readFlags.emplace(message.list().begin(), message.list().end());
    // Rebuilt from the flags just stored and before the refreshes, which would otherwise draw
    // marks from the previous notice.
    eventState()->readIndex = event_rules::indexReadFlags(*eventState()->readFlags);
    MainMenuBar_RefreshEventResPoint();
    Event_Refresh();
}

void Event_RankListAck(const std::string& body) {
    protocol::ProEventRankListInfo message;
    // A body that fails to parse keeps the previous ranking and opens nothing, but the wait below
    // still ends.
    if (game::proto::ParseAnswer(message, body, "Event_RankListAck")) {
        eventState()->rankList = message;
        Event_RankOpenInner();
    }
    WaitingConnnect_End();
}

void Event_LastListAck(const std::string& body) {
    protocol::LastEventListInfo message;
    if (game::proto::ParseAnswer(message, body, "Event_LastListAck")) {
        eventState()->lastRankList = message;
        // Refreshes the rank page with the earlier rankings; unlike the ranking answer above, it
        // does not open a page.
        Event_RankRereshMore();
    }
    WaitingConnnect_End();
}

void Event_WeekEventRankAck(const std::string& body) {
    // Ended before parsing, so the early return cannot leave the waiting page up.
    WaitingConnnect_End();
    protocol::ProWeekEventRank message;
    if (!game::proto::ParseAnswer(message, body, "Event_WeekEventRankAck")) return;
    eventState()->weekRank = message;
    Event_RankAll_Open();
}

void Event_PersianInvasionStatusNtf(const std::string& body) {
    WaitingConnnect_End();
    protocol::PersianInvasionStatusNtf message;
    if (!game::proto::ParseAnswer(message, body, "Event_PersianInvasionStatusNtf")) return;
    eventState()->invasion = message;
    // The same notice serves two cases: the flag says that someone asked for the status in order
    // to open the page, otherwise a page is only refreshed.
    if (eventState()->openInvasion) {
        Event_PersianOpen();
    } else {
        Event_PersianRefresh();
    }
    // The request is used up here, so the next status notice refreshes and does not open the page
    // again.
    eventState()->openInvasion = false;
}

void Event_SearchPersianCampAck(const std::string& body) {
    WaitingConnnect_End();
    protocol::SearchPersianCampAck message;
    if (!game::proto::ParseAnswer(message, body, "Event_SearchPersianCampAck")) return;
    // The position is used at once and not stored.
    CommUIFunc_JumpToWorldMap(message.pos().xpos(), message.pos().ypos());
}

void Event_MonsterEventNtf(const std::string& body) {
    protocol::MonsterEventInfo message;
    if (!game::proto::ParseAnswer(message, body, "Event_MonsterEventNtf")) return;
    eventState()->boss = message;
    MainMenuBar_RefreshMonterPanle();
}

void Event_PVEEventNtf(const std::string& body) {
    protocol::PVEEventInfo message;
    if (!game::proto::ParseAnswer(message, body, "Event_PVEEventNtf")) return;
    eventState()->pve = message;
    // The new state is already in place, so both the monster page and the menu bar's panel are
    // refreshed after it.
    Event_Monster_Refresh();
    MainMenuBar_RefreshMonterPanle();
}

void Event_MonsterKillRewardNtf(const std::string& body) {
    protocol::MonsterReward message;
    // Only stored; nothing is opened or refreshed, and readers fetch it through
    // Event_GetKillReward.
    if (game::proto::ParseAnswer(message, body, "Event_MonsterKillRewardNtf"))
        eventState()->killReward = message;
}

void Event_MonsterHurtRewardNtf(const std::string& body) {
    protocol::MonsterReward message;
    // An empty item list has to be caught here, because items(0) below needs at least one entry.
    if (!game::proto::ParseAnswer(message, body, "Event_MonsterHurtRewardNtf") ||
        message.items().empty())
        return;
    // The toast names the damage dealt and shows the first item only, however many the reward
    // holds.
    Event_ShowItem(
        GameTextStringReplace(GetGameTextChar("LC_EVENT_EVENT_World_BOSS_11"), message.hurthp(), 1),
        message.items(0).id());
}

void Event_MonsterHurtRewardList(const std::string& body) {
    WaitingConnnect_End();
    protocol::MonsterHurtList message;
    if (!game::proto::ParseAnswer(message, body, "Event_MonsterHurtRewardList")) return;
    // The rewards belong to the local message and are not stored, so the reference passed on is
    // good only for the duration of this call.
    Event_AwardBossHurtListOpen(message.reward());
}

// ---- The damage toast and the clear at logout.

void Event_ShowItem(const std::string& text, int itemID) {
    engine::Widget* page = UI_CreatePageLayerByFileName(kBossHurtAwardPage);
    if (!page) return;
    // The cast gives null both for a missing node and for one that is not a widget, and the toast
    // then goes on without this step.
    if (auto* through = dynamic_cast<engine::Widget*>(UI_GetNode(page, 57)))
        through->setTouchEnabled(false);  // play goes on beneath the toast
    UI_SetTextByTag(page, 59, text);
    // An item id without a row leaves the icon as the layout has it; the text is shown all the
    // same.
    if (const qorex::CDataRow* item = Util_GetItemRow(itemID))
        Util_SetIcon(UI_GetImageView(page, 61), item);
    engine::Timeline* timeline = game::util::pageTimeline(page);
    if (!timeline) return;
    // Closes only its own page, so that a toast opened since is not taken down by this one's end.
    std::weak_ptr<engine::Node> self = page->weak_from_this();
    // Holds the page weakly, so the callback neither keeps a closed page alive nor touches a
    // destroyed one. Set before playback starts, so that the end of the animation finds it in
    // place.
    timeline->setLastFrameCallFunc([self] {
        std::shared_ptr<engine::Node> own = self.lock();
        if (own && UI_GetPageLayerByName(kBossHurtAwardPage) == own.get())
            UI_ClosePageLayerByName(kBossHurtAwardPage);
    });
    timeline->gotoFrameAndPlay(0, false);
}

void Event_PerClear() {
    eventState()->shownEvents.clear();
    eventState()->rankRows.clear();
    // Lets go of the cache's hold on the reward rows; a layout that something else still shares
    // lives on.
    eventState()->awardRows.clear();
    // From here the three getters of these states return nothing, which their readers take as no
    // such event.
    eventState()->invasion.reset();
    eventState()->boss.reset();
    eventState()->pve.reset();
}
