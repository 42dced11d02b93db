// The module `ui/UserOption_rank`: the rankings page, its fetches, rows and own panel.
#include "game/ui/options/UserOption_rank.h"

#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/AccountData.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/protobuf/MessageOps.h"
#include "game/ui/options/OptionPage/OptionPage.h"
#include "game/union/union/union.h"
#include "qorex/CAccountData.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include "CProto.pb.h"
#include "CProto1.pb.h"

#include <memory>
#include <set>
#include <vector>

// Shows one of four rankings at a time and fetches each at most once per opening unless it is
// asked for again before its answer is in. The page is not created on the tap: opening sends a
// request, and the first readable answer builds the page and draws it. Tabs and the group switch
// carry their target as a number on the button, set at each refresh, and lead either to a redraw
// from the kept list or to a new request. The chosen type in the module state decides what a
// refresh draws. Row widgets are cached across lists and openings.
const std::array<std::string, 3> g_tableTank3Icon = {"ui_sign_rank1.png", "ui_sign_rank2.png",
                                                     "ui_sign_rank3.png"};
// Chosen by the entry's godid, not by its place: godid 3 takes index 2. The medal above goes by
// place.
const std::array<std::string, 3> g_tableTank3ColorIcon = {
    "ui_bg_RankYellow1.png", "ui_bg_RankRed1.png", "ui_bg_RankBlue1.png"};

namespace {

constexpr std::array<engine::Color4B, 3> kGodColor = {{
    {0xFF, 0xE1, 0x67, 0xFF},  // Apollo
    {0xFF, 0x8D, 0x77, 0xFF},  // Ares
    {0x82, 0xD1, 0xF6, 0xFF},  // Athena
}};

// The rank types in their groups (players 1, alliances 2) and tabs, with the tab's label and
// the header of the value column.
struct RankTab {
    // Sent in the request, and the key under which the answered list is kept.
    int type;
    int group;
    int tab;
    const char* label;
    const char* valueHeader;
};
// The first entry is also the fallback of both lookups below, so it must stay the ranking the page
// opens with. Each pair of group and tab may occur only once, since tabAt takes the first match.
constexpr std::array<RankTab, 4> kTabs = {{
    {USER_POWER_RANK, 1, 1, "LC_ALLIANCE_rank_person_2", "LC_COMMON_Power"},
    {USER_DOMINION_RANK, 1, 2, "LC_ALLIANCE_rank_person_3", "LC_ALLIANCE_rank_occupys"},
    {ALLIANCE_POWER_RANK, 2, 1, "LC_ALLIANCE_rank_league_2", "LC_COMMON_Power"},
    {ALLIANCE_DOMINION_QUANTITY, 2, 2, "LC_ALLIANCE_rank_league_3", "LC_ALLIANCE_rank_occupys"},
}};

const RankTab& tabOf(int type) {
    for (const RankTab& t : kTabs)
        if (t.type == type) return t;
    return kTabs[0];
}

// RefreshList asks for tabs 1 and 2 of the current group; a group with fewer tabs would get the
// player power ranking in place of the missing one.
const RankTab& tabAt(int group, int tab) {
    for (const RankTab& t : kTabs)
        if (t.group == group && t.tab == tab) return t;
    return kTabs[0];
}

struct UserOptionRankState {
    // Set when a list is asked for, not when it arrives; 0 while the page is closed.
    int currSelType = 0;
    bool opening = false;                               // the first list opens the page
    std::set<int> hasGetted;                            // rank types fetched during this opening
    std::vector<std::shared_ptr<engine::Layout>> rows;  // by position - 1, held until logout
};

script::ModuleState<UserOptionRankState>& userOptionRankState() {
    // Never deleted, so that it is still there for code that runs while static objects are
    // destroyed.
    static auto* s = new script::ModuleState<UserOptionRankState>();
    return *s;
}

// Looked up by name at each use instead of being held, so no pointer to a closed page is left
// behind.
engine::Widget* rankPage() {
    return UI_GetPageLayerByName(kUserOptionRankPage);
}

bool isAllianceList(int type) {
    return type == ALLIANCE_POWER_RANK || type == ALLIANCE_DOMINION_QUANTITY;
}

std::string allianceIcon(int logo) {
    return "ui_icon_union_" + std::to_string(logo) + ".png";
}

std::string shownName(const protocol::ProRankInfo& entry) {
    // With alliance "ABC" and name "Hero" this gives "(ABC)Hero"; without an alliance the name
    // stands alone.
    return entry.alliance().empty() ? entry.name() : "(" + entry.alliance() + ")" + entry.name();
}

void tint(engine::Node* node, int godId) {
    if (!node) return;
    const engine::Color4B c = UserOption_rank_GetColor(godId);
    // Only red, green and blue are passed on; the node's opacity is not touched.
    node->setColor({c.r, c.g, c.b});
}

void loadImage(engine::Node* parent, int tag, const std::string& picture,
               engine::TextureResType type = engine::TextureResType::Plist) {
    if (engine::ImageView* image = UI_GetImageView(parent, tag)) image->loadTexture(picture, type);
}

void setAtlas(engine::Node* parent, int tag, const std::string& text) {
    if (engine::TextAtlas* label = UI_GetTextAtlas(parent, tag)) label->setString(text);
}

void fillRow(engine::Widget* row, const protocol::ProRankInfo& entry, int position, int ownRank,
             bool alliance) {
    UI_SetTextByTag(row, EUIRankRow_Name, shownName(entry));
    // Goes by the place in the list, not by the rank the entry states. Every part is then set
    // visible or hidden, because the row is a reused one and may have shown the other style
    // before.
    const bool top = position <= 3;
    UI_SetVisibleByTag(row, EUIRankRow_WideBack, top);
    UI_SetVisibleByTag(row, EUIRankRow_Medal, top);
    UI_SetVisibleByTag(row, EUIRankRow_SmallBack, !top);
    UI_SetVisibleByTag(row, EUIRankRow_Rank, !top);
    // The first three rows never carry the own mark. Without an own entry ownRank is 0, which
    // matches no rank counted from 1.
    UI_SetVisibleByTag(row, EUIRankRow_Mark, !top && entry.rank() == ownRank);
    if (top) {
        // Keeps the array index within 0 to 2 when the server sends no known godid; such an entry
        // looks like godid 1.
        const int god = entry.godid() >= 1 && entry.godid() <= 3 ? entry.godid() : 1;
        loadImage(row, EUIRankRow_WideBack, g_tableTank3ColorIcon[static_cast<size_t>(god - 1)]);
        loadImage(row, EUIRankRow_Medal, g_tableTank3Icon[static_cast<size_t>(position - 1)]);
    } else {
        setAtlas(row, EUIRankRow_Rank, std::to_string(entry.rank()));
        tint(UI_GetNode(row, EUIRankRow_SmallBack), entry.godid());
    }
    loadImage(row, EUIRankRow_Icon,
              alliance ? allianceIcon(entry.icon()) : Util_GetIconImageFile(entry.icon()));
    // The same field holds the value in all four rankings; only the column header tells power from
    // dominion.
    UI_SetTextByTag(row, EUIRankRow_Value, GetFormatNumberString(entry.power(), false));
}

void fillOwnPanel(engine::Node* own, const protocol::OneRankList& list, bool alliance) {
    if (!own) return;
    // Starts from a hidden panel, so that each case below only has to show its own parts and
    // nothing of the former list remains.
    for (const engine::NodePtr& child : own->getChildren())
        if (child->getTag() != EUIRankOwn_Mark) child->setVisible(false);
    // An alliance ranking has no own entry for a player without an alliance, so the panel offers
    // to join one instead.
    if (alliance && Union_GetMyAllianceID() <= 0) {
        UI_SetVisibleByTag(own, EUIRankOwn_NoAlliance, true);
        UI_SetVisibleByTag(own, EUIRankOwn_Join, true);
        UI_SetVisibleByTag(own, EUIRankOwn_Mark, false);
        return;
    }
    // Without an own entry the parts hidden above stay hidden, rather than showing a rank of 0.
    if (!list.has_myinfo()) return;
    const protocol::ProRankInfo& me = list.myinfo();
    for (const int tag : {EUIRankOwn_Icon, EUIRankOwn_SmallBack, EUIRankOwn_Name, EUIRankOwn_Value,
                          EUIRankOwn_Jump})
        UI_SetVisibleByTag(own, tag, true);
    // Ranks up to the limit use the digit label. A larger one is written as formatted text, with a
    // second line below it.
    if (me.rank() <= kRankDigitLimit) {
        UI_SetVisibleByTag(own, EUIRankOwn_Rank, true);
        setAtlas(own, EUIRankOwn_Rank, std::to_string(me.rank()));
    } else {
        UI_SetVisibleByTag(own, EUIRankOwn_RankText, true);
        UI_SetTextByTag(own, EUIRankOwn_RankText,
                        GetFormatNumberString(me.rank(), false) + "\n" +
                            GetGameTextChar("LC_ALLIANCE_rank_outside"));
    }
    tint(UI_GetNode(own, EUIRankOwn_SmallBack), me.godid());
    if (alliance) {
        // An alliance entry's icon is a logo number. For a player, the own loaded picture comes
        // first and the system portrait is the fallback.
        loadImage(own, EUIRankOwn_Icon, allianceIcon(me.icon()));
    } else if (Chat_Helper_GetIconTextureReady(me.userid())) {
        loadImage(own, EUIRankOwn_Icon, Chat_Helper_GetIconTexture(me.userid()),
                  engine::TextureResType::Local);
    } else {
        loadImage(own, EUIRankOwn_Icon, Util_GetIconImageFile(me.icon()));
    }
    UI_SetTextByTag(own, EUIRankOwn_Name, shownName(me));
    UI_SetTextByTag(own, EUIRankOwn_Value, GetFormatNumberString(me.power(), false));
}

void onEnded(engine::Node* node, void (*handler)(engine::Widget*)) {
    // The cast also gives null for a null node, so a button missing from the layout is skipped
    // quietly.
    auto* widget = dynamic_cast<engine::Widget*>(node);
    if (!widget) return;
    widget->setTouchEnabled(true);
    // Hands the tapped widget to the handler, which reads its target from the widget's number;
    // this is why the tabs and the group switch are bound here and not with UI_OnRelease.
    widget->addTouchEventListener([handler](engine::Widget* sender, engine::TouchEventType type) {
        if (type == engine::TouchEventType::Ended) handler(sender);
    });
}

void loadUserOptionRank() {
    // Comes first, so that cached rows and a half-finished opening of an earlier load are gone
    // before the names are bound.
    userOptionRankState().reset();
    script::Registry& r = script::Registry::instance();
    r.define(byname::UserOption_rank_OpenPage, [] { UserOption_rank_OpenPage(); });
    r.define(byname::UserOption_rank_ClosePage, [] { UserOption_rank_ClosePage(); });
    r.define(byname::UserOption_rank_PerClear, [] { UserOption_rank_PerClear(); });
    r.define(byname::UserOption_rank_OnRankAck, UserOption_rank_OnRankAck);
    // The answer is routed by name, so it reaches the function defined under that name just above.
    qorex::ClientSinkCallbackMgr::GetInstance()->RegisterScriptFunc(
        DETAIL_RANKLIST_ACK, byname::UserOption_rank_OnRankAck);
}

script::ModuleRegistrar userOptionRankModule({"ui/UserOption_rank", {}, loadUserOptionRank, [] {
                                                  userOptionRankState().drop();
                                              }});

}  // namespace

engine::Color4B UserOption_rank_GetColor(int godID) {
    // The range is checked before the shift to index 0; 0 or 4 gives the first colour, 2 the
    // second.
    if (godID < 1 || godID > static_cast<int>(kGodColor.size())) return kGodColor[0];
    return kGodColor[static_cast<size_t>(godID - 1)];
}

int UserOption_rank_GetCurrSelType() {
    return userOptionRankState()->currSelType;
}

int UserOption_rank_GetCachedRowCount() {
    // Counts the row widgets held, not the rows shown: after a list of 50 and then one of 20 it is
    // still 50.
    return static_cast<int>(userOptionRankState()->rows.size());
}

bool UserOption_rank_HasGetted(int type) {
    return userOptionRankState()->hasGetted.count(type) > 0;
}

void UserOption_rank_SetGetted(int type) {
    userOptionRankState()->hasGetted.insert(type);
}

void UserOption_rank_OpenPage() {
    // Lets the coming answer create the page. Without it OnRankAck would keep the list and show
    // nothing.
    userOptionRankState()->opening = true;
    // Lists kept from an earlier opening count as not fetched, so each opening asks the server for
    // fresh ones.
    userOptionRankState()->hasGetted.clear();
    userOptionRankState()->currSelType = 0;
    UserOption_rank_SendGetMsg(USER_POWER_RANK);
}

void UserOption_rank_SendGetMsg(std::optional<int> type) {
    const int t = type.value_or(USER_POWER_RANK);
    // Set before the answer comes. An answer for a tab the player has left is still kept under its
    // own type, while the refresh draws the type chosen last.
    userOptionRankState()->currSelType = t;
    WaitingConnnect_Start();
    protocol::CommonOneRankReq message;
    message.set_type(t);
    // The first place is 1, not 0.
    message.set_start(1);
    message.set_count(kRankListCount);
    Packet_Full(DETAIL_RANKLIST_REQ, message);
}

void UserOption_rank_OnRankAck(const std::string& body) {
    protocol::OneRankList list;
    // The page shows the server's first kRankListCount; the rest of a longer answer is not read.
    if (!game::proto::ParseBounded(list, body, protocol::OneRankList::kListFieldNumber,
                                   kRankListCount)) {
        script::log().warn("DETAIL_RANKLIST_ACK: body is not a OneRankList ({} bytes)",
                           body.size());
        // Ends the wait on this path too; the lists already kept are not touched.
        WaitingConnnect_End();
        return;
    }
    // Kept under the type the answer states, which need not be the one chosen by now.
    AccountData_SetUserRankInfo(list, list.type());
    WaitingConnnect_End();
    // A list that comes after its page was closed is kept, but opens nothing.
    if (!rankPage() && !userOptionRankState()->opening) return;
    // From here the open page itself lets later answers through.
    userOptionRankState()->opening = false;
    UserOption_rank_SetGetted(list.type());
    UserOption_rank_InnerOpenPage();
}

void UserOption_rank_InnerOpenPage() {
    engine::Widget* page = rankPage();
    // Created and bound once per opening; later answers skip this block and only redraw.
    if (!page) {
        page = UI_CreatePageLayerByFileName(kUserOptionRankPage);
        if (!page) return;
        page->addSubFlag(EUIWidgetFlag_HideMapLevel);
        // Hidden only after the rankings page stands, so a failed creation leaves the option page
        // in view. ClosePage shows it again.
        UserOption_rank_ShowUserOptionPage(false);
        UI_OnRelease(UI_GetButton(UI_GetNode(page, EUIRank_TopBar), EUIRank_Back),
                     UserOption_rank_EventClosePage);
        engine::Node* tabs = UI_GetNode(page, EUIRank_Tabs);
        // Bound once, though the same two buttons serve both groups: RefreshList changes the type
        // each one carries.
        onEnded(UI_GetButton(tabs, EUIRank_Tab1), UserOption_rank_EventChangeTab);
        onEnded(UI_GetButton(tabs, EUIRank_Tab2), UserOption_rank_EventChangeTab);
        onEnded(UI_GetButton(page, EUIRank_Group), UserOption_rank_EventChangeType);
        engine::Node* own = UI_GetNode(page, EUIRank_Own);
        engine::Button* join = UI_GetButton(own, EUIRankOwn_Join);
        UI_OnRelease(join, UserOption_rank_EventJumpToAllianceJion);
        UI_OnRelease(UI_GetButton(own, EUIRankOwn_Jump), UserOption_rank_EventJumpToMyPos);
        UI_SetTextByTag(page, EUIRank_Title, GetGameTextChar("LC_ALLIANCE_rank_title"));
        UI_SetTextByTag(own, EUIRankOwn_NoAlliance, GetGameTextChar("LC_ALLIANCE_rank_no_guid"));
        UI_SetTextByTag(join, EUIRankOwn_JoinText, GetGameTextChar("LC_ALLIANCE_rank_join_guid"));
    }
    UserOption_rank_RefreshList(page);
}

void UserOption_rank_InnerOpenByType(std::optional<int> type) {
    const int t = type.value_or(USER_POWER_RANK);
    userOptionRankState()->currSelType = t;
    // A list fetched during this opening is drawn from the kept copy, without a request or a wait.
    if (UserOption_rank_HasGetted(t)) {
        UserOption_rank_RefreshList(rankPage());
    } else {
        UserOption_rank_SendGetMsg(t);
    }
}

engine::Widget* UserOption_rank_GetCacheItemBuIndex(int index) {
    if (index < 1) return nullptr;
    // The cache owns the rows and callers get a plain pointer, valid until
    // UserOption_rank_PerClear or a reload of the module.
    std::vector<std::shared_ptr<engine::Layout>>& rows = userOptionRankState()->rows;
    if (static_cast<size_t>(index) <= rows.size())
        return rows[static_cast<size_t>(index - 1)].get();
    engine::Widget* page = rankPage();
    // Needed only to grow the cache, so rows already held are returned even without a page. With
    // 10 rows held and 12 asked for, two clones are added.
    const engine::Layout* templ = page ? UI_GetLayout(page, EUIRank_RowTemplate) : nullptr;
    if (!templ) return nullptr;
    while (rows.size() < static_cast<size_t>(index)) rows.push_back(UI_GetCloneLayout(templ));
    return rows[static_cast<size_t>(index - 1)].get();
}

void UserOption_rank_RefreshList(engine::Widget* page) {
    const int type = userOptionRankState()->currSelType;
    const protocol::OneRankList* list = AccountData_GetUserRankInfo(type);
    // While the chosen list has not arrived, the page goes on showing the former one.
    if (!page || !list) return;
    const RankTab& current = tabOf(type);
    const int group = current.group;
    const bool alliance = isAllianceList(type);

    if (engine::Button* groupSwitch = UI_GetButton(page, EUIRank_Group)) {
        // Stores the group to go to, not the one shown: on the players' rankings it is 2, and
        // EventChangeType reads it on the next tap.
        groupSwitch->setUserInt(group == 1 ? 2 : 1);
        const char* picture = group == 1 ? "ui_button_Unionrank.png" : "ui_button_Personalrank.png";
        groupSwitch->loadTextures(picture, picture, picture, engine::TextureResType::Plist);
    }
    UI_SetTextByTag(
        page, EUIRank_GroupText,
        GetGameTextChar(group == 1 ? "LC_ALLIANCE_rank_league_1" : "LC_ALLIANCE_rank_person_1"));
    engine::Node* tabs = UI_GetNode(page, EUIRank_Tabs);
    const RankTab& first = tabAt(group, 1);
    const RankTab& second = tabAt(group, 2);
    UI_SetVisibleByTag(tabs, EUIRank_Tab1Light, type == first.type);
    // Compared with the first tab as well, so exactly one of the two lights is on.
    UI_SetVisibleByTag(tabs, EUIRank_Tab2Light, type != first.type);
    // The type changes with the group: tab 1 means player power in group 1 and alliance power in
    // group 2.
    if (engine::Button* b = UI_GetButton(tabs, EUIRank_Tab1)) b->setUserInt(first.type);
    if (engine::Button* b = UI_GetButton(tabs, EUIRank_Tab2)) b->setUserInt(second.type);
    UI_SetTextByTag(tabs, EUIRank_Tab1Text, GetGameTextChar(first.label));
    UI_SetTextByTag(tabs, EUIRank_Tab2Text, GetGameTextChar(second.label));

    engine::Node* listPanel = UI_GetNode(page, EUIRank_ListPanel);
    UI_SetTextByTag(listPanel, EUIRank_HeadRank, GetGameTextChar("LC_ALLIANCE_rank_ranking"));
    UI_SetTextByTag(listPanel, EUIRank_HeadName, GetGameTextChar("LC_COMMON_Name1"));
    UI_SetTextByTag(listPanel, EUIRank_HeadValue, GetGameTextChar(current.valueHeader));

    engine::ListView* rows = UI_GetListView(listPanel, EUIRank_List);
    // When the answer has no own entry, protobuf returns a default one, whose rank is 0.
    const int ownRank = list->myinfo().rank();
    if (rows) {
        // The rows taken out are not destroyed, since the cache still holds them, and the loop
        // below puts them back with new content.
        rows->removeAllItems();
        // The upper bound keeps both list(i - 1) and the number of cached rows in range; an empty
        // list leaves the view empty.
        const int count = std::min(list->list_size(), kRankListCount);
        for (int i = 1; i <= count; ++i) {
            engine::Widget* row = UserOption_rank_GetCacheItemBuIndex(i);
            // A row is missing only when the page has no template, so the later ones would fail as
            // well.
            if (!row) break;
            fillRow(row, list->list(i - 1), i, ownRank, alliance);
            // Laid out once below, not once per row.
            rows->getInnerContainer()->insertChild(
                userOptionRankState()->rows[static_cast<size_t>(i - 1)], 0);
        }
        // The rows went straight into the inner container, so the list view must be told to lay
        // them out before it is scrolled.
        rows->refreshView();
        // A new ranking starts at its first place, not where the former one was scrolled to.
        rows->jumpToTop();
    }
    fillOwnPanel(UI_GetNode(page, EUIRank_Own), *list, alliance);
}

void UserOption_rank_ShowUserOptionPage(bool show) {
    // Does nothing when the option page is not open, as when it was closed on the way to the
    // alliance list.
    if (engine::Widget* page = UI_GetPageLayerByName(kOptionPage)) page->setVisible(show);
}

void UserOption_rank_EventClosePage() {
    UserOption_rank_ClosePage();
}

void UserOption_rank_EventChangeTab(engine::Widget* sender) {
    // The number on a tab is a rank type, as RefreshList set it.
    if (sender) UserOption_rank_InnerOpenByType(sender->getUserInt());
}

void UserOption_rank_EventChangeType(engine::Widget* sender) {
    if (!sender) return;
    // The number on this button is a group. A change of group always lands on its power ranking,
    // whichever tab was open.
    UserOption_rank_InnerOpenByType(sender->getUserInt() == 1 ? USER_POWER_RANK
                                                              : ALLIANCE_POWER_RANK);
}

void UserOption_rank_EventJumpToMyPos() {
    engine::Widget* page = rankPage();
    const protocol::OneRankList* list =
        AccountData_GetUserRankInfo(userOptionRankState()->currSelType);
    if (!page || !list || !list->has_myinfo()) return;
    const int p = list->myinfo().rank();
    engine::ListView* rows = UI_GetListView(UI_GetNode(page, EUIRank_ListPanel), EUIRank_List);
    // A rank past the end of the list has no row to jump to, and the tap does nothing.
    if (!rows || p < 1 || p > list->list_size()) return;
    // Takes the rank as the place in the list: rank 5 is item 4.
    engine::Widget* row = rows->getItem(p - 1);
    const float inner = rows->getInnerContainerSize().height;
    // The height is the divisor below, so it must be above 0.
    if (!row || inner <= 0) return;
    // The row's lower edge, worked out from its anchor: at position 450 with anchor 0.5 and height
    // 100 it is 400.
    const float y = row->getPositionY() - row->getAnchorPoint().y * row->getContentSize().height;
    const float h = row->getContentSize().height;
    // Heights count from the bottom and the percentage from the top. In a container 1000 high,
    // that row's upper edge is at 500, which gives 50; the topmost row gives 0.
    rows->jumpToPercentVertical(100.0f * (1.0f - (y + h) / inner));
}

void UserOption_rank_EventJumpToAllianceJion() {
    WaitingConnnect_Start();
    // Closed before the rankings page, because UserOption_rank_ClosePage shows the option page
    // again if it is still there.
    UI_ClosePageLayerByName(kOptionPage);
    UserOption_rank_ClosePage();
    Packet_Cmd(ALLIANCE_LIST_REQ);
}

void UserOption_rank_ClosePage() {
    // An answer still under way must not bring the page back; OnRankAck keeps its list and stops.
    // The cached rows are left for the next opening.
    userOptionRankState()->opening = false;
    userOptionRankState()->hasGetted.clear();
    userOptionRankState()->currSelType = 0;
    UI_ClosePageLayerByName(kUserOptionRankPage);
    UserOption_rank_ShowUserOptionPage(true);
    Script_gc();
}

void UserOption_rank_PerClear() {
    // Gives up the cache's hold on the rows; the next refresh clones new ones from the open page's
    // template.
    userOptionRankState()->rows.clear();
}
