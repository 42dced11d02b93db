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
#include "game/UISystem/UIManger.h"
#include "game/Util.h"
#include "game/event/event.h"
#include "game/event/event/Rules.h"
#include "game/event/event/State.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"

#include <array>

using namespace event_detail;

namespace {

struct Tab {
    int quality;
    const char* label;
    int button, labelTag, highlight;
};
constexpr std::array<Tab, 4> kTabs = {{
    {-1, "LC_MAP_Mark_Title1", 220, 222, 262},
    {9, "LC_EVENT_EVENT_Tab_1", 351, 221, 349},
    {8, "LC_EVENT_EVENT_Tab_2", 219, 935, 63},
    {7, "LC_EVENT_EVENT_Tab_3", 1924, 1925, 1923},
}};

enum PageTag {
    kTitle = 1111,
    kCloseHolder = 175,
    kClose = 30,
    kTabPanel = 163,
    kList = 936,
    kRowTemplate = 1180,
    kWeekButton = 194,
    kWeekLabel = 400,
};
enum RowTag {
    kBanner = 1196,
    kIcon = 1190,
    kName = 1192,
    kPhaseLabel = 2677,
    kCountdown = 90000,
    kPhaseImage = 90001,
    kOpen = 395,
    kRedPoint = 424,
    kRewardIcons = 893,
    kDescription = 793,
};
constexpr std::array<int, 4> kRewardIconTags = {401, 402, 403, 404};

engine::Widget* openPage() {
    return UI_GetPageLayerByName(kEventAllPage);
}

engine::Widget* pageOr(engine::Widget* given) {
    return given ? given : openPage();
}

void onRowTap(engine::Widget* sender) {
    const int id = sender->getUserInt();
    const int type = static_cast<int>(sender->getUserInt64());
    WaitingConnnect_Start();
    const EventState& s = *state();
    protocol::SingleInt64 single;
    single.set_id(id);
    if (type == ALLIANCE_EVENT_PERSIA && !s.invasion) Packet_Cmd(PERSIAN_INVASION_STATUS_REQ);
    if (type == SOLO_EVENT_MONSTER && !s.boss) Packet_Full(MONSTER_EVENT_REQ, single);
    if (type == SOLO_EVENT_PVE && !s.pve) Packet_Full(PVE_EVENT_REQ, single);
    protocol::EventDetailReqInfo detail;
    detail.set_id(id);
    detail.set_type(type);
    Packet_Full(GET_EVENT_DETAIL_REQ, detail);
    if (!s.list || Event_HasReaded(id)) return;
    protocol::EventReadList report;
    for (const protocol::EventRead& r : event_rules::readReport(*s.list, s.readFlags, id))
        *report.add_list() = r;
    Packet_Full(EVENT_READ_REQ, report);
}

void fillRow(engine::Widget* row, const protocol::EventInfo& e) {
    const qorex::CDataRow* client = clientRow(e.type());
    if (client) {
        if (const event_rules::QualityLook* look =
                event_rules::lookOf(client->GetInt("INT_Order"))) {
            loadImage(row, kBanner, look->banner);
            if (engine::Node* name = UI_GetNode(row, kName))
                name->setColor({look->r, look->g, look->b});
        }
        loadImage(row, kIcon, client->GetChar("Pic"));
    }
    setShown(row, kIcon, client != nullptr);
    setText(row, kName, client ? GetGameTextChar(client->GetChar("Name")) : "");
    setText(row, kDescription, client ? GetGameTextChar(client->GetChar("shortDesc")) : "");
    if (engine::Widget* open = dynamic_cast<engine::Widget*>(UI_GetNode(row, kOpen))) {
        open->setUserInt(e.id());
        open->setUserInt64(e.type());
    }
    const bool ranked = e.rankrewards_size() > 0;
    setShown(row, kRewardIcons, ranked);
    setShown(row, kDescription, !ranked);
    if (ranked) {
        const auto& items = e.rankrewards(0).items();
        engine::Node* icons = UI_GetNode(row, kRewardIcons);
        for (size_t i = 0; i < kRewardIconTags.size(); ++i) {
            const bool has = static_cast<int>(i) < items.size();
            setShown(icons, kRewardIconTags[i], has);
            if (has)
                Util_SetIcon(UI_GetImageView(icons, kRewardIconTags[i]),
                             itemRow(items[static_cast<int>(i)].id()));
        }
    }
    showPhase(row, kPhaseLabel, kCountdown, kPhaseImage, e);
    setShown(row, kRedPoint, !Event_HasReaded(e.id()));
}

void onWeekButton(engine::Widget*) {
    if (state()->weekRank) {
        Event_RankAll_Open();
        return;
    }
    WaitingConnnect_Start();
    Packet_Cmd(EVENT_WEEK_EVENT_RANK_REQ);
}

}  // namespace

int Event_GetSelectedTab() {
    return state()->selectedTab;
}

void Event_Open() {
    if (qorex::CGameLogic::GetInstance()->GetCurrentStateType() != enGameState_MainCity) return;
    WaitingConnnect_Start();
    Packet_Cmd(EVENT_LIST_REQ);
}

void Event_OpenInner() {
    state()->weekRank.reset();
    engine::Widget* page = openPage();
    const bool first = page == nullptr;
    if (first) page = UI_CreatePageLayerByFileName(kEventAllPage);
    if (!page || !state()->list) return;
    page->addSubFlag(EUIWidgetFlag_HideMapLevel);
    if (first) {
        onEnded(UI_GetNode(UI_GetNode(page, kCloseHolder), kClose),
                [](engine::Widget*) { UI_ClosePageLayerByName(kEventAllPage); });
        setText(page, kTitle, GetGameTextChar("LC_OTHER_Activity_title"));
        engine::Node* tabs = UI_GetNode(page, kTabPanel);
        for (size_t i = 0; i < kTabs.size(); ++i) {
            auto* button = dynamic_cast<engine::Widget*>(UI_GetNode(tabs, kTabs[i].button));
            if (button) button->setUserInt(static_cast<int>(i) + 1);
            std::weak_ptr<engine::Node> self = page->weak_from_this();
            onEnded(button, [self](engine::Widget* sender) {
                state()->selectedTab = sender->getUserInt();
                if (auto own = self.lock()) Event_Refresh(dynamic_cast<engine::Widget*>(own.get()));
            });
            setText(tabs, kTabs[i].labelTag, GetGameTextChar(kTabs[i].label));
        }
    }
    onEnded(UI_GetNode(page, kWeekButton), onWeekButton);
    setText(page, kWeekLabel, GetGameTextChar("LC_EVENT_EVENT_Total_ranking"));
    Event_Refresh(page);
}

void Event_TabRefresh(engine::Widget* mainPage) {
    engine::Widget* page = pageOr(mainPage);
    if (!page) return;
    engine::Node* tabs = UI_GetNode(page, kTabPanel);
    for (size_t i = 0; i < kTabs.size(); ++i)
        setShown(tabs, kTabs[i].highlight, static_cast<int>(i) + 1 == state()->selectedTab);
}

std::optional<std::vector<protocol::EventInfo>> Event_GetEventListInfoByQuality(
    std::optional<int> quality) {
    if (!quality) return std::nullopt;
    const auto& list = state()->list;
    if (*quality < 0) return list;
    std::vector<protocol::EventInfo> out;
    if (!list) return out;
    for (const protocol::EventInfo& e : *list) {
        const qorex::CDataRow* row = clientRow(e.type());
        if (row && row->GetInt("INT_Order") == *quality) out.push_back(e);
    }
    return out;
}

engine::Widget* Event_GetEventPanel(int index) {
    engine::Widget* page = openPage();
    if (!page || index < 1) return nullptr;
    return cachedRow(state()->eventRows, index,
                     dynamic_cast<engine::Widget*>(UI_GetNode(page, kRowTemplate)));
}

void Event_Refresh(engine::Widget* mainPage) {
    engine::Widget* page = pageOr(mainPage);
    if (!page) return;
    Event_TabRefresh(page);
    const int tab = std::clamp(state()->selectedTab, 1, static_cast<int>(kTabs.size()));
    const auto events =
        Event_GetEventListInfoByQuality(kTabs[static_cast<size_t>(tab - 1)].quality);
    engine::ListView* list = UI_GetListView(page, kList);
    if (!list) return;
    list->removeAllItems();
    if (!events) return;
    const auto* templ = dynamic_cast<const engine::Widget*>(UI_GetNode(page, kRowTemplate));
    for (size_t i = 0; i < events->size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        const bool fresh = static_cast<size_t>(index) > state()->eventRows.size();
        engine::Widget* row = cachedRow(state()->eventRows, index, templ);
        if (!row) break;
        if (fresh) onEnded(UI_GetNode(row, kOpen), onRowTap);
        fillRow(row, (*events)[i]);
        list->pushBackCustomItem(state()->eventRows[i]);
    }
}
