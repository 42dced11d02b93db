// The module `Rezerur/Rezerur_SkillDonateRank`: the donation ranking page.
#include "game/Rezerur/Rezerur_SkillDonateRank.h"

#include "CProto1.pb.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "script/KeptGlobals.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

namespace {

// Two groups of two tabs: members (daily, weekly), alliances (daily, weekly).
constexpr std::array<std::array<int, 2>, 2> kTabs = {{
    {MONUMENT_DONATE_MEMBER_DAILY, MONUMENT_DONATE_MEMBER_WEEKLY},
    {MONUMENT_DONATE_ALLIANCE_DAILY, MONUMENT_DONATE_ALLIANCE_WEEKLY},
}};

// Decides which of the two maps holds a type's list. Any type other than the two member types
// counts as an alliance ranking, in storing and in reading alike.
bool isMemberType(int type) {
    return type == MONUMENT_DONATE_MEMBER_DAILY || type == MONUMENT_DONATE_MEMBER_WEEKLY;
}

// The fetched flags decide whether a tab must ask the server; the two maps decide whether there is
// something to draw. Opening and closing the page clear the flags but leave the lists, which the
// next answer of the same type overwrites.
struct RankState {
    std::map<int, bool> fetched;
    int current = 0;
    std::map<int, protocol::AsMemMDonateList> members;
    std::map<int, protocol::AsMDonateList> alliances;
};

script::ModuleState<RankState>& rezerurSkillDonateRankState() {
    static auto* s = new script::ModuleState<RankState>();
    return *s;
}

// The row caches outlive the page and the module's reload; only the logout's free releases them.
struct RowCaches {
    // Slot i - 1 holds the row for rank i. The shared pointers keep a row alive while it is in no
    // list.
    std::vector<std::shared_ptr<engine::Layout>> members, alliances;
};
RowCaches& rows() {
    return script::KeptGlobals::instance().keep<RowCaches>("Rezerur_SkillDonateRank_Rows");
}

// Returns the row for a 1-based rank, cloning the template on first use. The page must be open
// even for a row already cached, as the template is looked up in it. Null means no row, and
// callers skip that entry.
engine::Layout* cachedRow(std::vector<std::shared_ptr<engine::Layout>>& cache, int index,
                          int templateTag) {
    if (index < 1) return nullptr;
    engine::Widget* page = UI_GetPageLayerByName(kRezerurDonateRankPage);
    if (!page) return nullptr;
    // A slot can exist and still be empty after a resize, so the pointer is tested as well as the
    // size.
    if (static_cast<size_t>(index) <= cache.size() && cache[index - 1])
        return cache[index - 1].get();
    engine::Layout* templ = UI_GetLayout(page, templateTag);
    std::shared_ptr<engine::Layout> row = templ ? UI_GetCloneLayout(templ) : nullptr;
    if (!row) return nullptr;
    // The cache is grown only after the clone succeeded. With 3 rows cached and rank 5 asked for,
    // it grows to 5 and the slot of rank 4 stays empty until it is needed.
    if (cache.size() < static_cast<size_t>(index)) cache.resize(index);
    cache[index - 1] = row;
    return row.get();
}

// Rows are reused, so both marks are set in either case; setting them only for the player's own
// row would leave them on when the rank passes to someone else.
void markOwn(engine::Layout* row, bool own, int mark, int background) {
    UI_SetVisibleByTag(row, mark, own);
    UI_SetVisibleByTag(row, background, own);
}

// The type comes from the button's user value, which RefreshList writes; a tab has its meaning
// only after a list was drawn.
void onTab(engine::Widget* button) {
    Rezerur_SkillDonateRank_InnerOpenByType(button->getUserInt());
}

// Resets the page's state but leaves the row caches alone. The clear function is published by name
// so that it can be called from outside this module.
void loadRezerurSkillDonateRank() {
    rezerurSkillDonateRankState().reset();
    script::Registry::instance().define(byname::Rezerur_SkillDonateRank_PerClear,
                                        Rezerur_SkillDonateRank_PerClear);
}

script::ModuleRegistrar rezerurSkillDonateRankModule(
    {"Rezerur/Rezerur_SkillDonateRank", {}, loadRezerurSkillDonateRank, [] {
         rezerurSkillDonateRankState().drop();
     }});

}  // namespace

// Forgets which types were fetched, so each opening asks the server anew. No page is created here:
// it appears when the answer reaches Rezerur_SkillDonateRank_InnerOpenPage.
void Rezerur_SkillDonateRank_OpenPage(std::optional<int> type) {
    rezerurSkillDonateRankState()->fetched.clear();
    rezerurSkillDonateRankState()->current = 0;
    Rezerur_SkillDonateRank_SendGetMsg(type);
}

// The current type is set before sending, because the answer draws whatever type is current. The
// waiting page started here is ended by the answer handler, even if the parse fails.
void Rezerur_SkillDonateRank_SendGetMsg(std::optional<int> type) {
    const int t = type.value_or(MONUMENT_DONATE_MEMBER_DAILY);
    rezerurSkillDonateRankState()->current = t;
    WaitingConnnect_Start();
    protocol::MonumentDonateListReq request;
    request.set_type(t);
    Packet_Full(MONUMENT_DONATE_RANK_REQ, request);
}

// Switches to a type: one already fetched since the page was opened is drawn at once, any other is
// requested, and the old list stays visible until its answer comes.
void Rezerur_SkillDonateRank_InnerOpenByType(std::optional<int> type) {
    const int t = type.value_or(MONUMENT_DONATE_MEMBER_DAILY);
    rezerurSkillDonateRankState()->current = t;
    if (Rezerur_SkillDonateRank_HasGetted(t)) {
        Rezerur_SkillDonateRank_RefreshList();
    } else {
        Rezerur_SkillDonateRank_SendGetMsg(t);
    }
}

void Rezerur_SkillDonateRank_SetGetted(int type) {
    rezerurSkillDonateRankState()->fetched[type] = true;
}

bool Rezerur_SkillDonateRank_HasGetted(int type) {
    // A find and not an index, so that asking about a type does not insert an entry for it.
    auto it = rezerurSkillDonateRankState()->fetched.find(type);
    return it != rezerurSkillDonateRankState()->fetched.end() && it->second;
}

void Rezerur_SkillDonateRank_SetDonateRankInfo(const protocol::MonumentDonateList& answer,
                                               int type) {
    if (isMemberType(type)) {
        rezerurSkillDonateRankState()->members[type] = answer.memlist();
    } else {
        rezerurSkillDonateRankState()->alliances[type] = answer.alliancelist();
    }
}

// The two rankings are different message types, so the common base is returned, null if no list
// has come. RefreshList uses it only as a test for presence.
const google::protobuf::Message* Rezerur_SkillDonateRank_GetDonateRankInfo(int type) {
    if (isMemberType(type)) {
        auto it = rezerurSkillDonateRankState()->members.find(type);
        return it == rezerurSkillDonateRankState()->members.end() ? nullptr : &it->second;
    }
    auto it = rezerurSkillDonateRankState()->alliances.find(type);
    return it == rezerurSkillDonateRankState()->alliances.end() ? nullptr : &it->second;
}

// Creates the page on the first answer and only redraws it on later ones. The button handlers and
// fixed texts are set on creation alone, so repeated answers do not connect them again.
void Rezerur_SkillDonateRank_InnerOpenPage() {
    engine::Widget* page = UI_GetPageLayerByName(kRezerurDonateRankPage);
    if (!page) {
        page = UI_CreatePageLayerByFileName(kRezerurDonateRankPage);
        if (!page) return;
        page->addSubFlag(EUIWidgetFlag_HideMapLevel);
        UI_OnRelease(UI_GetButton(UI_GetNode(page, 305), 30),
                     [] { Rezerur_SkillDonateRank_ClosePage(); });
        engine::Node* tabs = UI_GetNode(page, 265);
        for (int tag : {273, 274})
            UI_OnRelease(UI_GetButton(tabs, tag), [](engine::Widget* sender) { onTab(sender); });
        const std::pair<int, const char*> texts[] = {
            {1111, "LC_ALLIANCE_rank_title"},
            {276, "LC_ALLIANCE_GuildRC_page2_sub1"},
            {278, "LC_ALLIANCE_GuildRC_page2_sub0"},
            {460, "LC_ALLIANCE_rank_ranking"},
            {89, "LC_COMMON_Members"},
            {90, "LC_ALLIANCE_wage_contribution"},
            {1137, "LC_ALLIANCE_rank_ranking"},
            {1134, "LC_OTHER_File_Button1"},
            {1147, "LC_COMMON_Members"},
            {1135, "LC_ALLIANCE_wage_contribution"},
        };
        for (const auto& [tag, key] : texts) UI_SetTextByTag(page, tag, GetGameTextChar(key));
    }
    Rezerur_SkillDonateRank_RefreshList(page);
}

void Rezerur_SkillDonateRank_RefreshList(engine::Widget* page) {
    if (!page) page = UI_GetPageLayerByName(kRezerurDonateRankPage);
    if (!page) return;
    const int current = rezerurSkillDonateRankState()->current;
    // Without a list for the current type it returns before touching anything, so the page keeps
    // what it shows.
    if (!Rezerur_SkillDonateRank_GetDonateRankInfo(current)) return;
    // Finds the tab by its place in kTabs. The weekly alliance type gives group 1 and position 1:
    // node 270 is shown in place of 271, and panel 1132 is filled in place of 534.
    size_t group = 0, position = 0;
    for (size_t g = 0; g < kTabs.size(); ++g)
        for (size_t p = 0; p < kTabs[g].size(); ++p)
            if (kTabs[g][p] == current) group = g, position = p;
    engine::Node* tabs = UI_GetNode(page, 265);
    UI_SetVisibleByTag(tabs, 271, position == 0);
    UI_SetVisibleByTag(tabs, 270, position != 0);
    // Both buttons get the types of the current group, so the tabs switch between daily and weekly
    // but do not leave members for alliances or the reverse.
    if (engine::Button* left = UI_GetButton(tabs, 273)) left->setUserInt(kTabs[group][0]);
    if (engine::Button* right = UI_GetButton(tabs, 274)) right->setUserInt(kTabs[group][1]);
    UI_SetVisibleByTag(page, 534, false);
    UI_SetVisibleByTag(page, 1132, false);
    const bool members = group == 0;
    UI_SetVisibleByTag(page, members ? 534 : 1132, true);
    engine::ListView* list =
        UI_GetListView(UI_GetNode(page, members ? 534 : 1132), members ? 95 : 1136);
    if (!list) return;
    // The cached rows are emptied out of the list, not freed.
    list->removeAllItems();
    if (members) {
        const protocol::AsMemMDonateList& ranking = rezerurSkillDonateRankState()->members[current];
        // i is the rank shown and the row's cache index, both starting at 1; the message's list
        // starts at 0, hence i - 1.
        for (int i = 1; i <= ranking.list_size(); ++i) {
            engine::Layout* row = Rezerur_SkillDonateRank_GetCacheItemBuIndex(i);
            if (!row) continue;
            const protocol::UserMDonate& e = ranking.list(i - 1);
            UI_SetTextByTag(row, 1145, std::to_string(i));
            if (engine::ImageView* head = UI_GetImageView(row, 2144))
                head->loadTexture(Util_GetIconImageFile(e.icon()), engine::TextureResType::Plist);
            UI_SetTextByTag(row, 206, e.name());
            UI_SetTextByTag(row, 172, GetFormatNumberString(e.score(), false));
            // An unset own rank reads as 0 and matches no row, since ranks start at 1.
            markOwn(row, ranking.myrank() == i, 643, 641);
            // The shared pointer from the cache goes into the list, so list and cache own the row
            // together and emptying the list does not free it.
            list->pushBackCustomItem(rows().members[i - 1]);
        }
    } else {
        const protocol::AsMDonateList& ranking = rezerurSkillDonateRankState()->alliances[current];
        for (int i = 1; i <= ranking.list_size(); ++i) {
            engine::Layout* row = Rezerur_SkillDonateRank_GetCacheItem1BuIndex(i);
            if (!row) continue;
            const protocol::AsMDonate& e = ranking.list(i - 1);
            UI_SetTextByTag(row, 1146, std::to_string(i));
            // A negative god is treated as 0, and an index beyond the icon table loads no texture,
            // so the table is not read out of its bounds.
            const size_t god = e.god() >= 0 ? static_cast<size_t>(e.god()) : 0;
            if (engine::ImageView* icon = UI_GetImageView(row, 1144);
                icon && god < g_CommUIFunc_GODIcon.size())
                icon->loadTexture(g_CommUIFunc_GODIcon[god], engine::TextureResType::Plist);
            UI_SetTextByTag(row, 1142, "(" + e.abbr() + ")" + e.name());
            UI_SetTextByTag(row, 1148, std::to_string(e.memcnt()));
            UI_SetTextByTag(row, 1143, GetFormatNumberString(e.score(), false));
            markOwn(row, ranking.myrank() == i, 1140, 1139);
            list->pushBackCustomItem(rows().alliances[i - 1]);
        }
    }
}

// Member and alliance rows come from different templates, so each kind has its own cache and they
// must not be mixed.
engine::Layout* Rezerur_SkillDonateRank_GetCacheItemBuIndex(int index) {
    return cachedRow(rows().members, index, 70);
}

engine::Layout* Rezerur_SkillDonateRank_GetCacheItem1BuIndex(int index) {
    return cachedRow(rows().alliances, index, 1138);
}

// Clearing the flags makes the next opening ask again. The row caches are kept, so a reopened page
// can use the same rows without cloning.
void Rezerur_SkillDonateRank_ClosePage() {
    rezerurSkillDonateRankState()->fetched.clear();
    rezerurSkillDonateRankState()->current = 0;
    UI_ClosePageLayerByName(kRezerurDonateRankPage);
    Script_gc();
}

// Releases the cache's share of each row; a row still in an open list lives until that list lets
// go of it too.
void Rezerur_SkillDonateRank_PerClear() {
    rows().members.clear();
    rows().alliances.clear();
}

int Rezerur_SkillDonateRank_GetCurrentType() {
    return rezerurSkillDonateRankState()->current;
}
