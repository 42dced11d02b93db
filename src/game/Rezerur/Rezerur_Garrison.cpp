// The module `Rezerur/Rezerur_Garrison`: the garrison page, its group details and the march hooks
// that keep an open garrison page current.
#include "game/Rezerur/Rezerur_Garrison.h"

#include "CProto.pb.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/AccountData.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Saturating.h"
#include "game/Util/ServerTime.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/marches/Soldier_Send/Soldier_Send.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/ui/troops/SoldierCamp_Train/SoldierCamp_Train.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CTimedWidgets.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <map>
#include <memory>

namespace {

// What the page remembers between server answers. The module loader resets it and the registrar's
// unload callback drops it, so closing the page leaves it in place.
struct GarrisonState {
    // Null until the first answer is stored; the refresh functions return without drawing while it
    // is. Pointers handed out by the getters point into this object and die when the next answer
    // replaces it.
    std::unique_ptr<protocol::MonumentTroopInfo> info;
    // Group details already received, by group id. A hit lets the detail page open without another
    // request.
    std::map<int, protocol::TroopGroup> groups;
    // 1 is the overview (panel 166), 2 the troops (panel 157).
    int tab = 1;
};

// Also the number of slot widgets on the troops panel, which are tagged 1 to 7.
constexpr int kSlotCount = 7;
// Each condition met opens one slot: (1 Senate level, 2 VIP level) at least the value.
constexpr std::pair<int, int> kOpenConditions[kSlotCount] = {{1, 1},  {1, 3},  {1, 8}, {1, 10},
                                                             {1, 16}, {1, 21}, {2, 9}};
// Paired by index with kBonusPanels: the bonus of kAttackTypes[i] is written into the panel
// kBonusPanels[i], so both arrays must keep the same order.
constexpr int kAttackTypes[4] = {TROOP_INFANTRY, TROOP_ARCHER, TROOP_CAVALRY, TROOP_CATAPULT};
constexpr int kBonusPanels[4] = {801, 102, 115, 128};

// Built on first use and never deleted, so neither static initialisation nor destruction order can
// leave a caller with a dead object.
script::ModuleState<GarrisonState>& rezerurGarrisonState() {
    static auto* s = new script::ModuleState<GarrisonState>();
    return *s;
}

// True for two marches: a reinforcement on its way to the monument and an occupying group on its
// way back. The type and subtype must match as a pair.
bool isRoyalCityMarch(int type, int subType) {
    return (type == MARCH_REINFORCE && subType == MARCH_SUBTYPE_REINFORCE_MONUMENT) ||
           (type == MARCH_OCCUPY_BACK && subType == OCCUPY_MONUMENT_MARCH);
}

const qorex::CDataRow* warrior(int id) {
    qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    return data ? data->GetGameData(DataFileWarriorData, id) : nullptr;
}

// Returns an empty string when the hero has no row; callers test for that and keep the image
// already shown.
std::string heroHead(int heroId) {
    qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    const qorex::CDataRow* row = data ? data->GetGameData(DataFileHero, heroId, 1) : nullptr;
    return row ? row->GetChar("Head_Icon") : std::string();
}

// Soldier rows by tier (4 down to 1) from (soldier id, count) pairs: only tiers holding some.
template <class CountOf>
void soldierRows(engine::ListView* list, engine::Layout* templ, const int cells[4], int starTag,
                 int totalTag, int iconTag, int badgeTag, int countTag, CountOf countOf) {
    // Clears the list before filling it, so a repeated refresh does not double the rows. The tag
    // arguments let the overview and the group detail page share this code with their own row
    // templates.
    if (!list || !templ) return;
    list->removeAllItems();
    // Sixteen soldier ids, four per tier, highest tier first. Index 0 reads keys 0 to 3 and gets
    // the star icon of level 4 - 0 = 4; index 3 reads keys 12 to 15 and gets level 1.
    const std::array<int, 16>& keys = g_SoldierCamp_tableTroopKeyList();
    for (int tier = 0; tier < 4; ++tier) {
        std::vector<std::pair<int, int>> held;
        for (int i = 0; i < 4; ++i) {
            const int id = keys[tier * 4 + i];
            // An empty optional means the soldier is not listed at all. A listed soldier with a
            // count of 0 still takes a cell.
            if (auto count = countOf(id)) held.emplace_back(id, *count);
        }
        if (held.empty()) continue;
        std::shared_ptr<engine::Layout> row = UI_GetCloneLayout(templ);
        if (!row) continue;
        if (engine::ImageView* star = UI_GetImageView(row.get(), starTag)) {
            star->loadTexture(CommUIFunc_GetSoldierStartIconByStarLv(4 - tier),
                              engine::TextureResType::Plist);
            star->ignoreContentAdaptWithSize(true);
        }
        // Summed in 64 bits, as four int counts together can pass the int range. Only soldiers
        // whose data row was found are added.
        int64_t total = 0;
        for (int c = 0; c < 4; ++c) {
            engine::Node* cell = UI_GetNode(row.get(), cells[c]);
            if (!cell) continue;
            // Held soldiers fill the cells from the first one on, without gaps. With two held,
            // cells 0 and 1 show and cells 2 and 3 are hidden, whatever positions the soldiers
            // have in the key list.
            cell->setVisible(c < static_cast<int>(held.size()));
            if (c >= static_cast<int>(held.size())) continue;
            const auto [id, count] = held[static_cast<size_t>(c)];
            const qorex::CDataRow* w = warrior(id);
            if (!w) continue;
            if (engine::ImageView* icon = UI_GetImageView(cell, iconTag))
                icon->loadTexture(w->GetChar("Icon"), engine::TextureResType::Plist);
            if (engine::ImageView* badge = UI_GetImageView(cell, badgeTag))
                badge->loadTexture(CommUIFunc_GetSoldierStartIconByStarLv(w->GetInt("INT_Level")),
                                   engine::TextureResType::Plist);
            UI_SetTextByTag(cell, countTag, std::to_string(count));
            total += count;
        }
        UI_SetTextByTag(row.get(), totalTag,
                        GetGameTextChar("LC_BUILD_My_Troops_3") + std::to_string(total));
        list->pushBackCustomItem(row);
    }
}

std::string bonusText(float value) {
    return Util_NumberText(value) + "%";
}

// The slot button carries the group id in its user int. A cached detail opens the page at once;
// otherwise the waiting page goes up and the server is asked for that group.
void onDetail(engine::Widget* button) {
    const int group = button->getUserInt();
    if (Rezerur_Garrison_GetGarrsionTroopDetail(group)) {
        Rezerur_Garrison_OpenMyTroopDetail(group);
        return;
    }
    WaitingConnnect_Start();
    protocol::SingleInt32 request;
    request.set_id(group);
    Packet_Full(GET_GROUP_REQ, request);
}

// Draws one slot for its kind. heroId, count, groupId and endTime are read only for a group, and
// endTime only for an arriving one; for open and locked slots the caller passes zeros.
void fillSlot(engine::Node* slot, const RezerurGarrisonSlot& kind, int heroId, int count,
              int groupId, int64_t endTime) {
    // The same slot widgets are redrawn on each refresh and may change kind, so everything is
    // shown first and each branch hides what it does not need. Without this, a slot that was
    // locked would keep its button hidden after it opened.
    for (int tag = 1; tag <= 7; ++tag) UI_SetVisibleByTag(slot, tag, true);
    engine::ImageView* icon = UI_GetImageView(slot, 1);
    engine::Button* action = UI_GetButton(slot, 7);
    const bool group =
        kind.kind == RezerurGarrisonSlot::Stationed || kind.kind == RezerurGarrisonSlot::Arriving;
    if (group) {
        const std::string head = heroHead(heroId);
        if (icon && !head.empty()) icon->loadTexture(head, engine::TextureResType::Plist);
        UI_SetTextByTag(slot, 4, std::to_string(count));
        const bool stationed = kind.kind == RezerurGarrisonSlot::Stationed;
        if (engine::ImageView* mark = UI_GetImageView(slot, 3))
            mark->loadTexture(stationed ? "ui_rect_Timegreen.png" : "ui_rect_Timered.png",
                              engine::TextureResType::Plist);
        // This tag 1 is looked up inside the mark, so it is the mark's own label and not the
        // slot's icon, which also has tag 1.
        UI_SetTextByTag(UI_GetNode(slot, 3), 1,
                        GetGameTextChar(stationed ? "LC_COMMON_Reached" : "LC_COMMON_Marching1"));
        engine::TextBMFont* left = UI_GetTextBMFont(slot, 2);
        // A stationed group has no arrival to wait for, so its timer is hidden. An arriving one
        // counts down in seconds: 90500 ms left starts at 90.5.
        if (stationed) {
            UI_SetVisibleByTag(slot, 2, false);
        } else if (left) {
            // A reinforcement already due shows 0, never a negative time.
            qorex::StartCountDown(
                left,
                static_cast<double>(std::max<int64_t>(0, MsUntilServerTime(endTime))) / 1000.0);
        }
        // Tags 5 and 6 stay visible only in a locked slot, where 6 holds the unlock condition.
        UI_SetVisibleByTag(slot, 5, false);
        UI_SetVisibleByTag(slot, 6, false);
        if (action) {
            action->setUserInt(groupId);
            UI_OnRelease(action, [](engine::Widget* sender) { onDetail(sender); });
        }
        return;
    }
    // Timer, mark and soldier count belong to a group, so open and locked slots both hide them.
    for (int tag : {2, 3, 4}) UI_SetVisibleByTag(slot, tag, false);
    if (kind.kind == RezerurGarrisonSlot::Open) {
        if (icon) icon->loadTexture("icon_plus.png", engine::TextureResType::Plist);
        UI_SetVisibleByTag(slot, 5, false);
        UI_SetVisibleByTag(slot, 6, false);
        // An open slot leads to the send page for a reinforcement from the player's home tile to
        // the royal city.
        UI_OnRelease(action, [] {
            Soldier_Send_OpenSendPage(g_MainMenuBar_HomePosX, g_MainMenuBar_HomePosY, kRezerurTileX,
                                      kRezerurTileY, MARCH_REINFORCE, 0);
        });
        return;
    }
    // Only the two locked kinds get here. The condition's value goes into the text: a VipLocked
    // slot with value 9 shows the VIP text with 9.
    if (icon) icon->loadTexture("ui_icon_BG_Gray.png", engine::TextureResType::Plist);
    UI_SetTextByTag(
        slot, 6,
        GameTextStringReplace(GetGameTextChar(kind.kind == RezerurGarrisonSlot::VipLocked
                                                  ? "LC_OTHER_Reinforce_Queue_Vip"
                                                  : "LC_OTHER_Reinforce_Queue_Lv"),
                              kind.value, 1));
    // Hiding the button keeps a locked slot from being pressed, including through a handler set
    // while it was open or held a group.
    UI_SetVisibleByTag(slot, 7, false);
}

void loadRezerurGarrison() {
    // The reset comes first so that a reload starts with no info, no cached groups and tab 1. The
    // functions defined below become reachable by name through the registry.
    rezerurGarrisonState().reset();
    script::Registry& r = script::Registry::instance();
    r.define(byname::Rezerur_Garrison_MarchBeginSendGarrsionMsg,
             Rezerur_Garrison_MarchBeginSendGarrsionMsg);
    r.define(byname::Rezerur_Garrison_MarchCompleteSendGarrsionMsg,
             Rezerur_Garrison_MarchCompleteSendGarrsionMsg);
    r.define(byname::Rezerur_Garrison_OpenPage, Rezerur_Garrison_OpenPage);
}

script::ModuleRegistrar rezerurGarrisonModule(
    {"Rezerur/Rezerur_Garrison", {}, loadRezerurGarrison, [] { rezerurGarrisonState().drop(); }});

}  // namespace

// Stores a copy and drops the previous answer. It redraws nothing, so an open page needs a refresh
// afterwards.
void Rezerur_Garrison_SetGarrsionInfo(const protocol::MonumentTroopInfo& info) {
    rezerurGarrisonState()->info = std::make_unique<protocol::MonumentTroopInfo>(info);
}

// Null before the first answer. The pointer is good only until the next
// Rezerur_Garrison_SetGarrsionInfo or until the state is reset.
const protocol::MonumentTroopInfo* Rezerur_Garrison_GetGarrsionInfo() {
    return rezerurGarrisonState()->info.get();
}

// With autoAsk false the request goes out only while the garrison page is open, which is how the
// march hooks call it. With true it goes out regardless.
void Rezerur_Garrison_AutoSendGetGarrsionMsg(bool autoAsk) {
    if (!autoAsk && !UI_HasPageLayer(kRezerurGarrisonPage)) return;
    const qorex::CAccountData* account = GetAccountData();
    // Checked before the waiting page goes up, so a missing account does not leave it standing
    // with no request sent.
    if (!account) return;
    WaitingConnnect_Start();
    protocol::MonumentReqInfo request;
    request.set_serverid(account->GetIntParam("LocationServerID"));
    Packet_Full(MONUMENT_TROOP_REQ, request);
}

// Asks for fresh garrison data when a march begins, but only if the page is open, the march is the
// player's own and it goes to or comes back from the royal city.
void Rezerur_Garrison_MarchBeginSendGarrsionMsg(int64_t userId, int marchType, int marchSubType) {
    const qorex::CAccountData* account = GetAccountData();
    if (userId == 0 || !account || !UI_HasPageLayer(kRezerurGarrisonPage)) return;
    if (userId != account->GetInt64Param("ID") || !isRoyalCityMarch(marchType, marchSubType))
        return;
    Rezerur_Garrison_AutoSendGetGarrsionMsg(false);
}

// Only a march id is given here, so it is matched against the player's arriving reinforcements in
// the last answer. An id not on that list causes no request.
void Rezerur_Garrison_MarchCompleteSendGarrsionMsg(int marchId) {
    const protocol::MonumentTroopInfo* info = rezerurGarrisonState()->info.get();
    if (marchId == 0 || !info || !UI_HasPageLayer(kRezerurGarrisonPage)) return;
    for (const protocol::UserSimpleMarch& march : info->userreinlist()) {
        if (march.marchid() == marchId) {
            Rezerur_Garrison_AutoSendGetGarrsionMsg(false);
            return;
        }
    }
}

// Lays out the seven slots: stationed groups, arriving groups, free open slots, then locked ones
// with their conditions. With one stationed, one arriving, Senate 9 and VIP 0, three conditions
// are met: slot 1 is Stationed, 2 Arriving, 3 Open, and 4 to 7 are locked with Senate 10, 16, 21
// and VIP 9.
std::vector<RezerurGarrisonSlot> Rezerur_Garrison_Slots(int stationed, int arriving, int senate,
                                                        int vip) {
    std::vector<RezerurGarrisonSlot> slots;
    int open = 0;
    std::vector<std::pair<int, int>> unmet;
    // Conditions are counted, not tied to slot positions. Senate 3 with VIP 9 meets 1, 3 and the
    // VIP one, so three slots are open and the first locked slot asks for Senate 8.
    for (const auto& [kind, value] : kOpenConditions) {
        if ((kind == 1 ? senate : vip) >= value) {
            ++open;
        } else {
            unmet.emplace_back(kind, value);
        }
    }
    const int groups = stationed + arriving;
    // The loop stops at seven, so groups beyond that get no slot.
    for (int i = 1; i <= kSlotCount; ++i) {
        if (i <= groups) {
            slots.push_back(
                {i <= stationed ? RezerurGarrisonSlot::Stationed : RezerurGarrisonSlot::Arriving,
                 0});
        }
    }
    // Locked slots take the unmet conditions in table order, starting from the first. If groups
    // already fill more slots than are open, the last conditions find no place: four groups with
    // three open slots leave only three locked ones.
    size_t next = 0;
    for (int i = groups + 1; i <= kSlotCount; ++i) {
        if (i <= open) {
            slots.push_back({RezerurGarrisonSlot::Open, 0});
        } else if (next < unmet.size()) {
            const auto [kind, value] = unmet[next++];
            slots.push_back(
                {kind == 1 ? RezerurGarrisonSlot::SenateLocked : RezerurGarrisonSlot::VipLocked,
                 value});
        } else {
            slots.push_back({RezerurGarrisonSlot::Open, 0});
        }
    }
    // For counts of zero or more the result has exactly kSlotCount entries, and
    // Rezerur_Garrison_RefreshTroops indexes it on that basis.
    return slots;
}

// Only sends the request; Rezerur_Garrison_OpenPageInner builds the page, and it needs the info
// stored first to have something to draw.
void Rezerur_Garrison_OpenPage() {
    Rezerur_Garrison_AutoSendGetGarrsionMsg();
}

void Rezerur_Garrison_OpenPageInner() {
    // A page already open is only redrawn, so an update does not throw the player back to the
    // first tab.
    if (UI_HasPageLayer(kRezerurGarrisonPage)) {
        Rezerur_Garrison_RefreshPage();
        return;
    }
    engine::Widget* page = UI_CreatePageLayerByFileName(kRezerurGarrisonPage);
    if (!page) return;
    page->addSubFlag(EUIWidgetFlag_HideMapLevel);
    UI_OnRelease(UI_GetButton(UI_GetNode(page, 305), 30),
                 [] { UI_ClosePageLayerByName(kRezerurGarrisonPage); });
    UI_SetTextByTag(page, 1111, GetGameTextChar("LC_MAP_Quick_Rrinforce"));
    engine::Node* tabs = UI_GetNode(page, 1695);
    UI_SetTextByTag(tabs, 1703, GetGameTextChar("LC_MAP_Rrinforce_Title_Overview"));
    UI_SetTextByTag(tabs, 1704, GetGameTextChar("LC_MAP_Rrinforce_Title_Troops"));
    // Both tab buttons share one handler, which reads the tab number from the pressed button's
    // user int.
    for (auto [tag, tab] : {std::pair{1701, 1}, std::pair{1702, 2}}) {
        if (engine::Button* button = UI_GetButton(tabs, tag)) {
            button->setUserInt(tab);
            UI_OnRelease(button, [](engine::Widget* sender) {
                rezerurGarrisonState()->tab = sender->getUserInt();
                Rezerur_Garrison_RefreshTab();
                Rezerur_Garrison_RefreshPage();
            });
        }
    }
    // The tab outlives the page, so a newly created page has to set it back to the overview.
    rezerurGarrisonState()->tab = 1;
    Rezerur_Garrison_RefreshTab(page);
    Rezerur_Garrison_RefreshPage(page);
}

// Shows the marker of the chosen tab, 1700 for the overview or 1699 for the troops, and hides the
// other. A null page means the open one is looked up by name.
void Rezerur_Garrison_RefreshTab(engine::Widget* page) {
    if (!page) page = UI_GetPageLayerByName(kRezerurGarrisonPage);
    if (!page || !rezerurGarrisonState()->info) return;
    engine::Node* tabs = UI_GetNode(page, 1695);
    UI_SetVisibleByTag(tabs, 1700, rezerurGarrisonState()->tab == 1);
    UI_SetVisibleByTag(tabs, 1699, rezerurGarrisonState()->tab == 2);
}

void Rezerur_Garrison_RefreshPage(engine::Widget* page) {
    if (!page) page = UI_GetPageLayerByName(kRezerurGarrisonPage);
    if (!page || !rezerurGarrisonState()->info) return;
    // Both panels are hidden before the chosen one is shown, so they never overlap after a tab
    // change.
    UI_SetVisibleByTag(page, 166, false);
    UI_SetVisibleByTag(page, 157, false);
    UI_SetVisibleByTag(page, rezerurGarrisonState()->tab == 1 ? 166 : 157, true);
    if (rezerurGarrisonState()->tab == 1) {
        Rezerur_Garrison_RefreshOverview(page);
    } else {
        Rezerur_Garrison_RefreshTroops(page);
    }
}

void Rezerur_Garrison_RefreshOverview(engine::Widget* page) {
    if (!page) page = UI_GetPageLayerByName(kRezerurGarrisonPage);
    const protocol::MonumentTroopInfo* info = rezerurGarrisonState()->info.get();
    if (!page || !info) return;
    // These four header widgets lie outside the two panels and serve both tabs, so each tab sets
    // their visibility and texts again.
    for (int tag : {269, 167, 30000, 168}) UI_SetVisibleByTag(page, tag, true);
    UI_SetTextByTag(page, 269, GetGameTextChar("LC_MAP_Rrinforce_Des"));
    // 167 holds the player's own total, which only the troops tab shows.
    UI_SetVisibleByTag(page, 167, false);
    UI_SetTextByTag(page, 30000, GetGameTextChar("LC_BUILD_UI_ArmyCount"));
    // Soldiers present over capacity, such as 1200/5000; negative numbers are shown as 0.
    UI_SetTextByTag(page, 168,
                    std::to_string(std::max(0, info->curcnt())) + "/" +
                        std::to_string(std::max(0, info->maxcnt())));
    engine::Node* overview = UI_GetNode(page, 166);
    for (int i = 0; i < 4; ++i) {
        const protocol::ArmyFightBonus* bonus =
            Rezerur_Garrison_GetBuffInfoByAtkType(kAttackTypes[i]);
        engine::Node* panel = UI_GetNode(overview, kBonusPanels[i]);
        if (!bonus || !panel) continue;
        UI_SetTextByTag(panel, 10, bonusText(bonus->attbonus()));
        UI_SetTextByTag(panel, 11, bonusText(bonus->defbonus()));
        UI_SetTextByTag(panel, 12, bonusText(bonus->healthbnous()));
    }
    static constexpr int kCells[4] = {89, 296, 92, 95};
    soldierRows(UI_GetListView(overview, 802), UI_GetLayout(page, 70), kCells, 796, 170000, 90, 92,
                91, [](int id) -> std::optional<int> {
                    // The count function returns 0 for a missing type as well as for a real 0, so
                    // presence is asked first; otherwise all sixteen soldiers would get a cell.
                    if (!Rezerur_Garrison_IsOverviewHasArmy(id)) return std::nullopt;
                    return Rezerur_Garrison_GetOverviewTroopNumByType(id);
                });
}

void Rezerur_Garrison_RefreshTroops(engine::Widget* page) {
    if (!page) page = UI_GetPageLayerByName(kRezerurGarrisonPage);
    const protocol::MonumentTroopInfo* info = rezerurGarrisonState()->info.get();
    if (!page || !info) return;
    engine::Node* troops = UI_GetNode(page, 157);
    engine::ListView* players = UI_GetListView(troops, 2300);
    // Cleared before the later early return, so rows from the previous answer go even when the row
    // template is missing.
    if (players) players->removeAllItems();
    for (int tag : {269, 167, 30000, 168}) UI_SetVisibleByTag(page, tag, true);
    UI_SetTextByTag(page, 269, GetGameTextChar("LC_MAP_Rrinforce_My_Troops"));
    UI_SetTextByTag(page, 30000, GetGameTextChar("LC_MAP_Rrinforce_Other_Troops"));
    UI_SetTextByTag(troops, 232, GetGameTextChar("LC_HERO_Title1"));
    UI_SetTextByTag(troops, 233, GetGameTextChar("LC_COMMON_Troops"));
    UI_SetTextByTag(troops, 234, GetGameTextChar("LC_COMMON_Power"));
    // The player's own soldiers, both stationed and still marching. The saturating sum stops at
    // the type's limit instead of overflowing.
    int64_t mine = 0;
    for (const auto& g : info->usergrouplist())
        mine = game::util::SaturatingAdd(mine, g.totalcount());
    for (const auto& m : info->userreinlist())
        mine = game::util::SaturatingAdd(mine, m.totalcount());
    UI_SetTextByTag(page, 167, std::to_string(mine));
    // Other players' soldiers are what remains of the current count: 5000 present with 1500 of
    // one's own gives 3500. If one's own total is larger, 0 is shown.
    UI_SetTextByTag(
        page, 168,
        std::to_string(std::max<int64_t>(0, game::util::SaturatingSub(info->curcnt(), mine))));
    const std::vector<RezerurGarrisonSlot> slots =
        Rezerur_Garrison_Slots(info->usergrouplist_size(), info->userreinlist_size(),
                               GetSenateBuildLevel(), AccountData_GetVipLv());
    const int stationed = info->usergrouplist_size();
    for (int i = 0; i < kSlotCount; ++i) {
        engine::Node* slot = UI_GetNode(troops, i + 1);
        if (!slot) continue;
        const RezerurGarrisonSlot& kind = slots[static_cast<size_t>(i)];
        if (kind.kind == RezerurGarrisonSlot::Stationed) {
            // Stationed slots come first, so the slot index is also the index into usergrouplist.
            const auto& g = info->usergrouplist(i);
            fillSlot(slot, kind, g.heroid(), g.totalcount(), g.groupid(), 0);
        } else if (kind.kind == RezerurGarrisonSlot::Arriving) {
            // Arriving slots follow the stationed ones, so their number is taken off: with two
            // stationed groups, slot index 3 reads userreinlist(1).
            const auto& m = info->userreinlist(i - stationed);
            fillSlot(slot, kind, m.heroid(), m.totalcount(), m.groupid(), m.endtime());
        } else {
            fillSlot(slot, kind, 0, 0, 0, 0);
        }
    }
    engine::Layout* templ = UI_GetLayout(page, 156);
    if (!players || !templ) return;
    // One row per player in the answer, with icon, name, soldier count and power.
    for (const auto& p : info->list()) {
        std::shared_ptr<engine::Layout> row = UI_GetCloneLayout(templ);
        if (!row) continue;
        if (engine::ImageView* head = UI_GetImageView(row.get(), 238))
            head->loadTexture(Util_GetIconImageFile(p.icon()), engine::TextureResType::Plist);
        UI_SetTextByTag(row.get(), 237, p.name());
        UI_SetTextByTag(row.get(), 236, std::to_string(p.totalcount()));
        UI_SetTextByTag(row.get(), 823, std::to_string(p.power()));
        players->pushBackCustomItem(row);
    }
}

// Returns the first bonus entry for the attack type, or null when there is none. The pointer goes
// into the stored info, so do not keep it past the next answer.
const protocol::ArmyFightBonus* Rezerur_Garrison_GetBuffInfoByAtkType(int atkType) {
    const protocol::MonumentTroopInfo* info = rezerurGarrisonState()->info.get();
    if (!info) return nullptr;
    for (const auto& b : info->armybuf().list())
        if (b.armytype() == atkType) return &b;
    return nullptr;
}

bool Rezerur_Garrison_IsOverviewHasArmy(int armyType) {
    const protocol::MonumentTroopInfo* info = rezerurGarrisonState()->info.get();
    if (!info) return false;
    for (const auto& a : info->totalarmylist())
        if (a.armytype() == armyType) return true;
    return false;
}

// 0 means either no soldiers or no such entry; Rezerur_Garrison_IsOverviewHasArmy tells the two
// apart.
int Rezerur_Garrison_GetOverviewTroopNumByType(int armyType) {
    const protocol::MonumentTroopInfo* info = rezerurGarrisonState()->info.get();
    if (!info) return 0;
    for (const auto& a : info->totalarmylist())
        if (a.armytype() == armyType) return a.armycount();
    return 0;
}

// Stores a copy under the group's own id; a later detail for the same group replaces the earlier
// one.
void Rezerur_Garrison_SetGarrsionTroopDetail(const protocol::TroopGroup& group) {
    rezerurGarrisonState()->groups[group.id()] = group;
}

// Uses find so that asking for an unknown group does not add an empty entry, which onDetail would
// then take for a received detail.
const protocol::TroopGroup* Rezerur_Garrison_GetGarrsionTroopDetail(int groupId) {
    auto it = rezerurGarrisonState()->groups.find(groupId);
    return it == rezerurGarrisonState()->groups.end() ? nullptr : &it->second;
}

// Does nothing unless the group's detail is cached and the garrison info is present, so the detail
// has to be stored before this is called.
void Rezerur_Garrison_OpenMyTroopDetail(int groupId) {
    const protocol::TroopGroup* group = Rezerur_Garrison_GetGarrsionTroopDetail(groupId);
    if (!group || !rezerurGarrisonState()->info) return;
    engine::Widget* page = UI_CreatePageLayerByFileName(kRezerurGarrisonDetailPage);
    if (!page) return;
    UI_OnRelease(UI_GetButton(page, 14),
                 [] { UI_ClosePageLayerByName(kRezerurGarrisonDetailPage); });
    UI_SetTextByTag(page, 864, GetGameTextChar("LC_MAP_Rrinforce_Button_Retreat"));
    if (engine::Button* retreat = UI_GetButton(page, 865)) {
        // The button carries the group id, so the handler calls back exactly this group from the
        // royal city and then closes the detail page.
        retreat->setUserInt(groupId);
        UI_OnRelease(retreat, [](engine::Widget* sender) {
            Soldier_Send_OccupyBack(kRezerurTileX, kRezerurTileY, OCCUPY_MONUMENT_MARCH,
                                    sender->getUserInt());
            UI_ClosePageLayerByName(kRezerurGarrisonDetailPage);
        });
    }
    // Only the group's first hero is pictured; with no hero, or no icon for it, the image is left
    // as it is.
    if (group->hero_size() > 0) {
        const std::string head = heroHead(group->hero(0).heroid());
        if (engine::ImageView* image = UI_GetImageView(page, 670); image && !head.empty())
            image->loadTexture(head, engine::TextureResType::Plist);
    }
    static constexpr int kCells[4] = {977, 982, 972, 967};
    // The callback keeps the id and looks the group up again for each soldier, so it holds no
    // pointer into the cache.
    const int id = groupId;
    soldierRows(UI_GetListView(page, 95), UI_GetLayout(page, 964), kCells, 966, 965, 1, 3, 2,
                [id](int soldier) -> std::optional<int> {
                    const protocol::TroopGroup* g = Rezerur_Garrison_GetGarrsionTroopDetail(id);
                    if (!g) return std::nullopt;
                    for (const auto& t : g->troops())
                        if (t.armytype() == soldier) return t.armycount();
                    // A soldier type the group does not list is skipped, so tiers without any
                    // listed type get no row.
                    return std::nullopt;
                });
}

int Rezerur_Garrison_GetSelectedTab() {
    return rezerurGarrisonState()->tab;
}
