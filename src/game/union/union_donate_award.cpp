// The module `union/union_donate_award`: the research donation ranking page on two tabs, each
// list fetched when its tab is first shown on a page; the daily award is fetched once a login.
#include "game/union/union_donate_award.h"

#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Saturating.h"
#include "game/Util/Util.h"
#include "game/protobuf/MessageOps.h"
#include "qorex/CDataManager.h"
#include "qorex/CTimedWidgets.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <algorithm>
#include <array>
#include <map>

namespace {

// One tab's data, with two lifetimes: the award and lowest score stay once received, while the
// list flag and end time are cleared when a page closes or a new one is made.
struct RankRecord {
    std::vector<protocol::ProItemInfo> award;  // astAwardItems[1]
    int minScore = 0;                          // iMinScore
    int64_t awardEndTime = 0;                  // awardEndTime
    bool hasList = false;                      // bHasRankList
};

// That a rank type has a record at all carries meaning: its first answer has been drawn, so later
// requests need not ask for the award.
struct UnionDonateAwardState {
    std::map<int, RankRecord> records;  // s_tabDonateRankInfo
    int activeTab = DAILY_RANK;         // m_iActiveTab
};

// Built at first use and not destroyed at exit, so the order in which static objects start does
// not matter. Loading the module resets the content and unloading drops it.
script::ModuleState<UnionDonateAwardState>& unionDonateAwardState() {
    static auto* s = new script::ModuleState<UnionDonateAwardState>();
    return *s;
}

// Filled in this order. An award with more than three drawable items shows the first three.
constexpr std::array<int, 3> kAwardSlots = {76, 79, 82};

// The type comes back in the server's answer, so it is checked before it picks a layout: 2 and 3
// pass, 1 and 4 do not.
bool validType(int type) {
    return type >= DAILY_RANK && type <= HISTORY_RANK;
}

engine::Widget* donateAwardPage() {
    return UI_GetPageLayerByName(kUnionDonateAwardPage);
}

// The records themselves stay. Erasing them would make the next request ask for the award again.
void forgetLists() {
    for (auto& [type, record] : unionDonateAwardState()->records) {
        record.hasList = false;
        record.awardEndTime = 0;
    }
}

// Both layouts are hidden first, and a tab whose list is not on this page stays hidden until its
// answer draws it. The first daily visit sends (2, 1), a visit on a later page sends (2, 0), and
// returning to a filled tab sends nothing.
void refreshActiveTab() {
    engine::Widget* p = donateAwardPage();
    if (!p) return;
    UnionDonateAwardState& s = *unionDonateAwardState();
    UI_SetVisibleByTag(p, EUIUnionDonateAward_Daily, false);
    UI_SetVisibleByTag(p, EUIUnionDonateAward_History, false);
    if (engine::Node* tabs = UI_GetNode(p, EUIUnionDonateAward_Tabs)) {
        UI_SetVisibleByTag(tabs, 271, s.activeTab == DAILY_RANK);
        UI_SetVisibleByTag(tabs, 270, s.activeTab == HISTORY_RANK);
    }
    const auto it = s.records.find(s.activeTab);
    if (it == s.records.end()) {
        Union_Donate_SendDonateListReq(s.activeTab, 1);
    } else if (!it->second.hasList) {
        Union_Donate_SendDonateListReq(s.activeTab, 0);
    } else {
        UI_SetVisibleByTag(
            p, s.activeTab == DAILY_RANK ? EUIUnionDonateAward_Daily : EUIUnionDonateAward_History,
            true);
    }
}

// Rebuilds a ranking list from an unsorted answer by cloning the page's template row. Old rows go
// first, so a list that cannot be rebuilt ends empty, not stale.
void fillList(
    engine::Widget* p, engine::ListView* view,
    const google::protobuf::RepeatedPtrField<protocol::AllianceResearchDonateRankInfo>& in) {
    view->removeAllItems();
    const auto sorted = Union_Donate_SortRank({in.begin(), in.end()});
    const engine::Layout* templ = UI_GetLayout(p, EUIUnionDonateAward_Row);
    if (!templ) return;
    for (size_t i = 0; i < sorted.size(); ++i) {
        auto row = UI_GetCloneLayout(templ);
        if (!row) return;
        engine::ImageView* medal = UI_GetImageView(row.get(), 409);
        engine::Text* rank = UI_GetText(row.get(), 10000);
        // A row lacking one of its parts is left out, but ranks come from the position in the
        // sorted list, so the rows after it keep their own numbers.
        if (!medal || !rank || !UI_GetText(row.get(), 206) || !UI_GetText(row.get(), 172)) continue;
        row->setVisible(true);
        // Ranks start at 1. Rank 3 loads ui_sign_rank3.png and hides the number; rank 4 hides the
        // medal and writes 4.
        const size_t n = i + 1;
        medal->setVisible(n <= 3);
        rank->setVisible(n > 3);
        if (n <= 3) {
            medal->loadTexture("ui_sign_rank" + std::to_string(n) + ".png",
                               engine::TextureResType::Plist);
        } else {
            rank->setString(std::to_string(n));
        }
        UI_SetTextByTag(row.get(), 206, sorted[i].name());
        UI_SetTextByTag(row.get(), 172, std::to_string(sorted[i].score()));
        // Node 73 shows on every row but the last: with five members, on ranks 1 to 4.
        UI_SetVisibleByTag(row.get(), 73, n < sorted.size());
        view->pushBackCustomItem(row);
    }
}

void dailyLayout(const protocol::AllianceResearchDonateRankList& list) {
    engine::Widget* p = donateAwardPage();
    engine::Node* layout = p ? UI_GetNode(p, EUIUnionDonateAward_Daily) : nullptr;
    engine::TextBMFont* countdown = layout ? UI_GetTextBMFont(layout, 537) : nullptr;
    // Returning before a record exists means the next request still asks for the award.
    if (!countdown) return;
    UnionDonateAwardState& s = *unionDonateAwardState();
    auto found = s.records.find(DAILY_RANK);
    // The award and lowest score are taken from the first daily answer only. Later requests do not
    // ask for them, so those answers must not overwrite what is stored.
    if (found == s.records.end()) {
        RankRecord fresh;
        // Of all rank rewards only those of first place are kept; without such an entry the award
        // stays empty and every slot is hidden.
        for (const auto& award : list.rankrewards())
            if (award.rank() == 1) {
                fresh.award.assign(award.rewards().begin(), award.rewards().end());
                break;
            }
        fresh.minScore = list.minscore();
        found = s.records.emplace(DAILY_RANK, std::move(fresh)).first;
    }
    RankRecord& record = found->second;
    UI_SetTextByTag(layout, 75, GetGameTextChar("LC_ALLIANCE_GuildRC_page2_reward1"));
    UI_SetTextByTag(layout, 535,
                    GameTextStringReplace(GetGameTextChar("LC_ALLIANCE_GuildRC_page2_tips"),
                                          std::to_string(record.minScore), 1));
    UI_SetTextByTag(layout, 536, GetGameTextChar("LC_COMMON_End_in"));
    UI_SetTextByTag(layout, 926, GetGameTextChar("LC_HERO_Officer_Rank"));
    UI_SetTextByTag(layout, 93, GetGameTextChar("LC_COMMON_Name1"));
    UI_SetTextByTag(layout, 94, GetGameTextChar("LC_ALLIANCE_wage_contribution"));
    // Unlike the award, the end time is renewed by each daily answer.
    record.awardEndTime = list.endtime();
    const int64_t now = GetCurrServerTime();
    countdown->setVisible(now < list.endtime());
    // Times are in milliseconds and the countdown takes seconds: an end 90000 ms ahead starts at
    // 90. At or past the end the countdown stays hidden.
    if (now < list.endtime()) {
        engine::TextBMFont* label = countdown;
        qorex::StartCountDown(
            countdown, static_cast<double>(game::util::SaturatingSub(list.endtime(), now)) / 1000.0,
            [label] { label->setVisible(false); });
    }
    size_t slot = 0;
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    for (const auto& item : record.award) {
        if (slot >= kAwardSlots.size()) break;
        const qorex::CDataRow* row = data ? data->GetGameData(DataFileItem, item.id()) : nullptr;
        // An item unknown to the data table takes no slot. With a known, an unknown and a known
        // item, slots 76 and 79 are filled and 82 is hidden.
        if (!row) continue;
        engine::Node* cell = UI_GetNode(layout, kAwardSlots[slot++]);
        if (!cell) continue;
        Util_SetIcon(UI_GetImageView(cell, 1), row);
        UI_SetTextByTag(cell, 2,
                        GetGameTextChar(row->GetChar("STR_LC_T")) + " x " +
                            GetFormatNumberString(item.amount()));
        cell->setVisible(true);
    }
    // A slot no award item fills shows nothing: it is hidden, not left as an empty frame.
    for (size_t left = slot; left < kAwardSlots.size(); ++left)
        UI_SetVisible(UI_GetNode(layout, kAwardSlots[left]), false);
    // The flag is raised only once rows were put into a real list view; otherwise the next refresh
    // of this tab asks again.
    if (engine::ListView* view = UI_GetListView(layout, EUIUnionDonateAward_DailyList)) {
        fillList(p, view, list.donates());
        record.hasList = true;
    }
    layout->setVisible(true);
}

void historyLayout(const protocol::AllianceResearchDonateRankList& list) {
    engine::Widget* p = donateAwardPage();
    engine::Node* layout = p ? UI_GetNode(p, EUIUnionDonateAward_History) : nullptr;
    if (!layout) return;
    // The lookup creates the record when it is missing, which is what turns the next history
    // request into one without the award.
    RankRecord& record = unionDonateAwardState()->records[HISTORY_RANK];
    if (UI_GetText(layout, 460) && UI_GetText(layout, 89) && UI_GetText(layout, 90)) {
        UI_SetTextByTag(layout, 460, GetGameTextChar("LC_HERO_Officer_Rank"));
        UI_SetTextByTag(layout, 89, GetGameTextChar("LC_COMMON_Name1"));
        UI_SetTextByTag(layout, 90, GetGameTextChar("LC_ALLIANCE_wage_contribution"));
    }
    engine::ListView* view = UI_GetListView(layout, EUIUnionDonateAward_HistoryList);
    if (!view) return;
    fillList(p, view, list.donates());
    record.hasList = true;
    layout->setVisible(true);
}

void selectTab(int type) {
    unionDonateAwardState()->activeTab = type;
    refreshActiveTab();
}

// The answer handler is defined in the registry under the same name that is then registered for
// the network command.
void loadUnionDonateAward() {
    unionDonateAwardState().reset();
    script::Registry& r = script::Registry::instance();
    r.define(byname::Union_Donate_DonateListAck, Union_Donate_DonateListAck);
    if (auto* callbacks = qorex::ClientSinkCallbackMgr::GetInstance())
        callbacks->RegisterScriptFunc(ALLIANCE_RESEARCH_DONATE_RANK_LIST_ACK,
                                      byname::Union_Donate_DonateListAck);
    r.define(byname::Union_Donate_Open, Union_Donate_Open);
}

script::ModuleRegistrar unionDonateAwardModule(
    {"union/union_donate_award", {}, loadUnionDonateAward, [] { unionDonateAwardState().drop(); }});

}  // namespace

int Union_Donate_ActiveTab() {
    return unionDonateAwardState()->activeTab;
}

// Works on its own copy, so the caller's list keeps its order. Scores 50, 80, 80 with last
// donations at 10, 30, 20 come out as 80 (at 20), 80 (at 30), 50. Full ties keep the server's
// order.
std::vector<protocol::AllianceResearchDonateRankInfo> Union_Donate_SortRank(
    std::vector<protocol::AllianceResearchDonateRankInfo> list) {
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        if (a.score() != b.score()) return a.score() > b.score();
        return a.lasttime() < b.lasttime();
    });
    return list;
}

// On a page already open this only refreshes, keeping the chosen tab and its rows. A new page
// starts on the daily tab with the list flags cleared, since its list views are empty.
void Union_Donate_Open() {
    engine::Widget* p = donateAwardPage();
    const bool isNew = p == nullptr;
    if (isNew) p = UI_CreatePageLayerByFileName(kUnionDonateAwardPage);
    if (!p) return;
    engine::Node* bg = UI_GetNode(p, EUIUnionDonateAward_Background);
    engine::Node* tabs = UI_GetNode(p, EUIUnionDonateAward_Tabs);
    if (!bg || !tabs) return;
    if (isNew) {
        forgetLists();
        unionDonateAwardState()->activeTab = DAILY_RANK;
        UI_SetTextByTag(p, 1111, GetGameTextChar("LC_ALLIANCE_guild_Rewards_ranking"));
        UI_OnRelease(UI_GetButton(bg, 30), [] { Union_Donate_Close(); });
        UI_OnRelease(UI_GetButton(tabs, 273), [] { selectTab(DAILY_RANK); });
        UI_OnRelease(UI_GetButton(tabs, 274), [] { selectTab(HISTORY_RANK); });
        UI_SetTextByTag(tabs, 276, GetGameTextChar("LC_ALLIANCE_GuildRC_page2_sub1"));
        UI_SetTextByTag(tabs, 278, GetGameTextChar("LC_ALLIANCE_AllianceRss_Help_Page2"));
    }
    refreshActiveTab();
}

// The flags are cleared even when no page is found, so no tab is taken as filled on the next page.
void Union_Donate_Close() {
    if (engine::Widget* p = donateAwardPage()) {
        if (engine::Node* daily = UI_GetNode(p, EUIUnionDonateAward_Daily))
            if (engine::ListView* v = UI_GetListView(daily, EUIUnionDonateAward_DailyList))
                v->removeAllItems();
        if (engine::Node* history = UI_GetNode(p, EUIUnionDonateAward_History))
            if (engine::ListView* v = UI_GetListView(history, EUIUnionDonateAward_HistoryList))
                v->removeAllItems();
    }
    forgetLists();
    if (donateAwardPage()) UI_ClosePageLayerByName(kUnionDonateAwardPage);
}

// Opens the waiting state that the answer handler ends. A withAward of 1 asks for the award along
// with the list, 0 for the list alone.
void Union_Donate_SendDonateListReq(int type, int withAward) {
    WaitingConnnect_Start();
    protocol::AllianceResearchDonateRankListReq ask;
    ask.set_type(type);
    ask.set_secondtype(withAward);
    Packet_Full(ALLIANCE_RESEARCH_DONATE_RANK_LIST_REQ, ask);
}

void Union_Donate_DonateListAck(const std::string& body) {
    // Waiting ends before the body is parsed, so an unreadable answer does not leave the player
    // locked.
    WaitingConnnect_End();
    protocol::AllianceResearchDonateRankList ack;
    if (!game::proto::ParseAnswer(ack, body, "Union_Donate_DonateListAck")) return;
    // An answer that arrives after the page was closed is dropped without making a record or
    // raising a flag.
    if (!donateAwardPage() || !validType(ack.ranktype())) return;
    if (ack.ranktype() == DAILY_RANK) {
        dailyLayout(ack);
    } else {
        historyLayout(ack);
    }
}
