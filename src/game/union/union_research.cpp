// The module `union/union_research`: the alliance research tree page, created once per login and
// then only hidden and shown; each opening asks for the whole research list.
#include "game/union/union_research.h"

#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Cinematic/Cinematic_Guide.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Saturating.h"
#include "game/Util/Util.h"
#include "game/protobuf/MessageOps.h"
#include "game/union/union/union.h"
#include "game/union/union_donate_award.h"
#include "game/union/union_research_detail.h"
#include "game/union/union_research_info.h"
#include "qorex/CDataManager.h"
#include "qorex/CTimedWidgets.h"
#include "qorex/CUIManger.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

namespace {

// Keeps one research tree page and redraws it from the records held by the research info module.
// Opening only makes the hidden page if needed and sends the list request; the answer stores the
// records, draws the tree, shows the page and then carries out a jump that was waiting. Closing
// hides the page, while logout removes it and clears state and records. The `open` flag is
// therefore set by the answer and not by the request, and the jump and the countdown's end act
// only while it is set.
struct UnionResearchState {
    // True once the current page's icons, names and detail buttons are set; it belongs to the page
    // and must go back to false with a new one.
    bool hasInitList = false;  // m_iHasInitResearchList
    bool open = false;         // m_bIsUnionResearchOpen
    // A jump asked for before the list has arrived; the answer carries it out once, and closing
    // the page cancels it.
    bool callForJump = false;  // m_bCallForJump
    // The tech to jump to, 0 for none.
    int jumpTech = 0;          // m_bJumpTecID
};

script::ModuleState<UnionResearchState>& unionResearchState() {
    static auto* s = new script::ModuleState<UnionResearchState>();
    return *s;
}

constexpr engine::Color3B kLineMet{0x4a, 0xae, 0xe8};
constexpr engine::Color3B kLineUnmet{0xaf, 0xab, 0xa5};

// The tree needs only a tech's first-level row, for its pictures, name, highest level and
// preconditions, whatever level the alliance has reached.
const qorex::CDataRow* levelOne(int id) {
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    return data ? data->GetGameData(DataFileAsResearch, id, 1) : nullptr;
}

// Lets a caller pass the page it already has, or null to look it up; the result is still null when
// the page has not been made.
engine::Widget* checkMainPage(engine::Widget* page) {
    return page ? page : UI_GetPageLayerByName(kUnionResearchPage);
}

engine::Node* treePanel(engine::Widget* page) {
    engine::ListView* list = page ? UI_GetListView(page, EUIUnionResearch_List) : nullptr;
    return list ? UI_GetNode(list, EUIUnionResearch_Tree) : nullptr;
}

// A tech without a record counts as level 0, so it fails any precondition that asks for level 1 or
// more.
int storedLevel(int id) {
    const protocol::AllianceResearchBase* record = AsResearchInfo_GetResearchInfo(id);
    return record ? record->curlevel() : 0;
}

// Draws one tech's node. With `fixed` it also sets the parts that never change with research,
// which is needed once per page; level, bar, lines and marks are drawn each time.
void refreshTech(engine::Node* tree, int id, bool fixed) {
    engine::Node* node = tree ? UI_GetNode(tree, id) : nullptr;
    const qorex::CDataRow* row = levelOne(id);
    if (!node || !row) return;
    if (fixed) {
        if (engine::ImageView* icon = UI_GetImageView(node, EUIUnionResearch_NodeIcon))
            icon->loadTexture(row->GetChar("displayicon"), engine::TextureResType::Plist);
        const std::string& corner = row->GetChar("dispsmall");
        if (engine::ImageView* small = UI_GetImageView(node, EUIUnionResearch_NodeCorner)) {
            // Not every tech has a corner picture; the widget is hidden when the column is empty.
            small->setVisible(!corner.empty());
            if (!corner.empty()) small->loadTexture(corner, engine::TextureResType::Plist);
        }
        UI_OnRelease(UI_GetButton(node, EUIUnionResearch_NodeDetail),
                     [id] { Union_ResearchDetail_OpenPage(id); });
        UI_SetTextByTag(node, EUIUnionResearch_NodeName,
                        GetGameTextChar(row->GetChar("displayname")));
    }
    const int level = storedLevel(id);
    UI_SetTextByTag(node, EUIUnionResearch_NodeLevel, "Lv " + std::to_string(level));
    if (engine::LoadingBar* bar = UI_GetLoadingBar(node, EUIUnionResearch_NodeBar))
        bar->setPercent(Union_Research_Percent(level, row->GetInt("MaxLevel")));
    bool locked = false;
    for (const char* column : {"PreTech1", "PreTech2"}) {
        // A precondition packs tech and level as tech * 100 + level: 120305 asks for tech 1203 at
        // level 5. A value of 0 or less means there is none.
        const int packed = row->GetInt(column);
        if (packed <= 0) continue;
        const int pre = packed / 100;
        const bool met = storedLevel(pre) >= packed % 100;
        // One unmet precondition is enough to lock the tech, but the loop goes on so that both
        // lines get their colour.
        locked = locked || !met;
        // Lines are found by name, from the precondition to this tech: Image_1203_1204 joins 1203
        // to 1204. A missing line is skipped.
        const std::string name = "Image_" + std::to_string(pre) + "_" + std::to_string(id);
        if (engine::ImageView* line = UI_GetImageViewByName(tree, name)) {
            line->setColor(met ? kLineMet : kLineUnmet);
            line->setOpacity(255);
        }
    }
    engine::Node* mask = UI_GetNode(node, EUIUnionResearch_NodeLock);
    if (!mask) return;
    mask->setVisible(locked);
    // Both marks are cleared before the record is looked at, so a tech without a record or at its
    // highest level shows neither.
    UI_SetVisibleByTag(node, EUIUnionResearch_NodeResearching, false);
    UI_SetVisibleByTag(node, EUIUnionResearch_NodeReady, false);
    const protocol::AllianceResearchBase* record = AsResearchInfo_GetResearchInfo(id);
    if (!record || record->curlevel() >= record->maxlevel()) return;
    if (record->status() == RSTATUS_UPGRADE) {
        UI_SetVisibleByTag(node, EUIUnionResearch_NodeResearching, true);
    } else if (record->point() >= record->pointreq()) {
        UI_SetVisibleByTag(node, EUIUnionResearch_NodeReady, true);
    }
}

// Sets the handlers and texts outside the tree, once per created page.
void preInit(engine::Widget* page) {
    if (engine::Node* bg = UI_GetNode(page, EUIUnionResearch_Background))
        UI_OnRelease(UI_GetButton(bg, 30), [] { Union_Research_Close(); });
    UI_SetTextByTag(page, 1111, GetGameTextChar("LC_ALLIANCE_GuildRC_map_name"));
    if (engine::Node* head = UI_GetNode(page, EUIUnionResearch_Head)) {
        UI_SetTextByTag(head, 4, GetGameTextChar("LC_ALLIANCE_guild_sacrifice"));
        UI_SetTextByTag(head, 6, GetGameTextChar("LC_COMMON_New_building_option_market"));
        UI_OnRelease(UI_GetButton(head, 5), [] {
            Util_ShowDescription(GetGameTextChar("LC_ALLIANCE_Create_Lock"),
                                 GetGameTextChar("LC_POPBOX_GuildRC_rule_info2"));
        });
        UI_OnRelease(UI_GetButton(head, EUIUnionResearch_RankingButton),
                     [] { byname::Union_Donate_Open(); });
    }
    if (engine::Node* prog = UI_GetNode(page, EUIUnionResearch_Prog)) {
        UI_OnRelease(UI_GetButton(prog, EUIUnionResearch_ProgCancel),
                     [] { Union_Research_SendCancleResearch(); });
        if (engine::LoadingBar* bar = UI_GetLoadingBar(prog, 2083)) bar->setPercent(0);
        prog->setVisible(false);
    }
    // The page stays hidden until Union_Research_ResearchListAck has drawn it, so the player does
    // not see an unfilled tree.
    page->setVisible(false);
}

// Only hides the progress panel; levels and marks stay as they are until the next refresh.
void onCountdownEnd() {
    if (!unionResearchState()->open) return;
    if (engine::Widget* page = checkMainPage(nullptr))
        UI_SetVisibleByTag(page, EUIUnionResearch_Prog, false);
}

// Begins with a fresh state and defines the functions that other modules reach by name; only the
// list answer is also tied to a command.
void loadUnionResearch() {
    unionResearchState().reset();
    script::Registry& r = script::Registry::instance();
    r.define(byname::Union_Research_ResearchListAck, Union_Research_ResearchListAck);
    if (auto* callbacks = qorex::ClientSinkCallbackMgr::GetInstance())
        callbacks->RegisterScriptFunc(GET_ALLIANCE_RESEARCH_LIST_ACK,
                                      byname::Union_Research_ResearchListAck);
    r.define(byname::Union_Research, Union_Research);
    r.define(byname::Union_Research_ClearAllInfoWhileQuiteUnion,
             Union_Research_ClearAllInfoWhileQuiteUnion);
    r.define(byname::union_research_logout, union_research_logout);
    r.define(byname::Union_Reseach_JumpToPreCondTech_2, Union_Reseach_JumpToPreCondTech_2);
}

script::ModuleRegistrar unionResearchModule({"union/union_research", {}, loadUnionResearch, [] {
                                                 unionResearchState().drop();
                                             }});

}  // namespace

const std::array<int, 43>& Union_Research_Types() {
    static const std::array<int, 43> types = [] {
        // 1301 to 1314 are 14 ids and 1201 to 1229 are 29, together 43. The array size must change
        // with the ranges, or the loops write past its end or leave zeros.
        std::array<int, 43> out{};
        size_t i = 0;
        for (int id = 1301; id <= 1314; ++id) out[i++] = id;
        for (int id = 1201; id <= 1229; ++id) out[i++] = id;
        return out;
    }();
    return types;
}

// Gives how far down to scroll, from 0 for the top to 1. Six techs have set values; the others
// follow their place: y 600 and height 100 in a panel of 1000 give 1 - 700 / 1000 = 0.3.
double Union_Research_JumpRatio(int id, double y, double h, double panelHeight) {
    if (id == 1223 || id == 1224 || id == 1313) return 0.9999;
    if (id == 1221 || id == 1222 || id == 1312) return 0.9;
    // Keeps a panel without height from causing a division by zero.
    if (panelHeight <= 0) return 0;
    return 1 - (y + h) / panelHeight;
}

float Union_Research_Percent(int64_t value, int64_t total) {
    if (total <= 0) return 0;
    // Multiplied before dividing, and in whole numbers, so the result is rounded down: 3 of 7
    // gives 300 / 7 = 42.
    return static_cast<float>(value * 100 / total);
}

void Union_Research() {
    Union_Research_Open();
}

// Does not show the page itself; that is left to the answer to the request, which goes out whether
// the page is new or was only hidden.
void Union_Research_Open() {
    if (!UI_GetPageLayerByName(kUnionResearchPage)) {
        engine::Widget* page =
            UI_CreatePageLayerByFileName(kUnionResearchPage, EUIOpenAction_None, enZorderUI, true);
        if (page) {
            // A page made again (the last one removed by other means) sets its fixed parts again.
            unionResearchState()->hasInitList = false;
            unionResearchState()->open = false;
            preInit(page);
        }
    }
    Union_Research_SendUnionResearchListReq();
}

void Union_Research_SendUnionResearchListReq() {
    WaitingConnnect_Start();
    protocol::SpecAllianceResearchReq ask;
    ask.set_type(0);
    Packet_Full(GET_ALLIANCE_RESEARCH_LIST_REQ, ask);
}

void Union_Research_ResearchListAck(const std::string& body) {
    WaitingConnnect_End();
    protocol::GetAllianceResearchAckInfo ack;
    if (!game::proto::ParseAnswer(ack, body, "Union_Research_ResearchListAck")) return;
    // The records are stored before the page is looked for, so they are kept even when there is no
    // page to draw.
    for (const auto& base : ack.baselist()) AsResearchInfo_SyncOneResearchInfo(base.type(), &base);
    if (ack.has_prog()) AsResearchInfo_SyncResearchProg(&ack.prog());
    if (ack.has_name()) AsResearchInfo_SyncTopDoanteUserName(ack.name());
    engine::Widget* page = checkMainPage(nullptr);
    if (!page) return;
    Union_Research_RefreshWholePage(page);
    page->setVisible(true);
    if (qorex::CUIManger* ui = qorex::CUIManger::GetInstance()) ui->SetOnTop(kUnionResearchPage);
    UnionResearchState& s = *unionResearchState();
    // Must be set before the jump below, because Union_Reseach_JumpToPreCondTech returns while the
    // page does not count as open.
    s.open = true;
    if (s.callForJump) {
        // Cleared so that the next list answer does not scroll the tree again.
        s.callForJump = false;
        Union_Reseach_JumpToPreCondTech(s.jumpTech);
        s.jumpTech = 0;
    }
}

void Union_Research_RefreshWholePage(engine::Widget* page) {
    page = checkMainPage(page);
    if (!page) return;
    engine::Node* tree = treePanel(page);
    UnionResearchState& s = *unionResearchState();
    // The fixed parts are included only on the first pass over a new page; the flag is set after
    // the loop so that all nodes get them.
    for (const int id : Union_Research_Types()) refreshTech(tree, id, !s.hasInitList);
    s.hasInitList = true;
    Union_Research_RefreshProgList(page);
    if (engine::Node* head = UI_GetNode(page, EUIUnionResearch_Head)) {
        const std::string& donor = AsResearchInfo_GetTopDoanteUserName();
        UI_SetTextByTag(head, EUIUnionResearch_TopDonor,
                        donor.empty() ? GetGameTextChar("LC_ALLIANCE_guild_no_sacrifice") : donor);
    }
}

// Shows the running research, or hides the panel when there is none, its row is missing, or the
// time now is not between start and end.
void Union_Research_RefreshProgList(engine::Widget* page) {
    page = checkMainPage(page);
    engine::Node* panel = page ? UI_GetNode(page, EUIUnionResearch_Prog) : nullptr;
    if (!panel) return;
    const protocol::AllianceResearchProgInfo* prog = AsResearchInfo_GetResearchProg();
    const qorex::CDataRow* row = prog ? levelOne(prog->type()) : nullptr;
    if (!row) {
        panel->setVisible(false);
        return;
    }
    const int64_t now = GetCurrServerTime();
    // With start 10000, end 70000 and now 25000, 45000 ms remain and 15000 have passed; the
    // countdown then gets 45 seconds. From the end on, the remainder is 0 and the panel is hidden.
    const int64_t remaining = now < prog->progend() ? prog->progend() - now : 0;
    const int64_t elapsed =
        now > prog->progstart() ? game::util::SaturatingSub(now, prog->progstart()) : 0;
    if (remaining == 0 || elapsed == 0) {
        panel->setVisible(false);
        return;
    }
    UI_SetTextByTag(panel, 59, GetGameTextChar(row->GetChar("displayname")));
    qorex::StartCountDown(UI_GetTextBMFont(panel, 506), static_cast<double>(remaining) / 1000.0,
                          onCountdownEnd);
    qorex::StartTimedLoadingBar(UI_GetLoadingBar(panel, 2083), prog->progstart(), prog->progend());
    if (engine::Button* cancel = UI_GetButton(panel, EUIUnionResearch_ProgCancel)) {
        // Members without the research permission see the button, but greyed and without effect.
        const bool may = Union_HasPerm(PERM_ALLIANCE_REASEARCH);
        cancel->setEnabled(may);
        cancel->setBright(may);
    }
    panel->setVisible(true);
}

// Asks only; the panel is not changed here. Without a running research nothing is sent, so no
// waiting page is left standing.
void Union_Research_SendCancleResearch() {
    const protocol::AllianceResearchProgInfo* prog = AsResearchInfo_GetResearchProg();
    if (!prog || !prog->has_type()) return;
    WaitingConnnect_Start();
    protocol::SpecAllianceResearchReq ask;
    ask.set_type(prog->type());
    Packet_Full(CANCEL_UPGRADE_ALLIANCE_RESEARCH_REQ, ask);
}

// Scrolls to the tech and points the guide at its node. An id of 0, a closed page or an unknown
// node leaves everything as it is.
void Union_Reseach_JumpToPreCondTech(int id) {
    if (id == 0 || !unionResearchState()->open) return;
    engine::Widget* page = checkMainPage(nullptr);
    engine::ListView* list = page ? UI_GetListView(page, EUIUnionResearch_List) : nullptr;
    engine::Node* tree = list ? UI_GetNode(list, EUIUnionResearch_Tree) : nullptr;
    engine::Node* node = tree ? UI_GetNode(tree, id) : nullptr;
    if (!node) return;
    const double ratio = Union_Research_JumpRatio(
        id, node->getPositionY(), node->getContentSize().height, tree->getContentSize().height);
    // The ratio becomes a percentage, 0.3 to 30. The list is scrolled and laid out before the
    // guide is given the node.
    list->jumpToPercentVertical(static_cast<float>(ratio * 100));
    list->doLayout();
    page->setVisible(true);
    byname::Cinematic_Guide_FocusControl(dynamic_cast<engine::Widget*>(node), false, true,
                                         enZorderUI, false, 1);
}

// The form for callers outside the page: it notes the tech and opens the page, and the list answer
// makes the jump, when the tree is drawn and counts as open.
void Union_Reseach_JumpToPreCondTech_2(int id) {
    if (id == 0) return;
    unionResearchState()->callForJump = true;
    unionResearchState()->jumpTech = id;
    Union_Research_Open();
}

// True from the list answer until the page is closed; a page that exists but is still waiting for
// its list does not count.
bool Union_Research_IsPageOpen() {
    return unionResearchState()->open;
}

// Hides the page without removing it, so `hasInitList` stays valid and the next opening need not
// set the fixed parts again.
void Union_Research_Close() {
    if (engine::Widget* page = checkMainPage(nullptr)) page->setVisible(false);
    UnionResearchState& s = *unionResearchState();
    s.open = false;
    s.callForJump = false;
    s.jumpTech = 0;
}

// Closes first, to put the flags back, and then removes the page layer.
void Union_Research_Close2() {
    Union_Research_Close();
    if (UI_GetPageLayerByName(kUnionResearchPage)) UI_ClosePageLayerByName(kUnionResearchPage);
}

// For leaving the alliance: both pages are closed before the records go, so neither stays on show
// with data that has been cleared. The tree page itself is kept, hidden, for a later alliance.
void Union_Research_ClearAllInfoWhileQuiteUnion() {
    if (Union_ResearchDetail_IsPageOpen()) Union_ResearchDetail_ClosePage();
    if (unionResearchState()->open) Union_Research_Close();
    AsResearchInfo_Clear();
}

void union_research_logout() {
    if (Union_ResearchDetail_IsPageOpen()) Union_ResearchDetail_ClosePage();
    Union_Research_Close2();
    // Also forgets that the fixed parts were set, as the page they were set on has been removed.
    unionResearchState().reset();
    AsResearchInfo_Clear();
}
