// The module `union/union_research_detail`: the detail page of one alliance technology with its
// four layouts, the donation, refill and upgrade requests, and the research answers and notices.
#include "game/union/union_research_detail.h"
#include "game/Util/GameConstant.h"

#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Text.h"
#include "engine/Timeline.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/Gamelogic/Gamelogic.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/PageTimeline.h"
#include "game/Util/Saturating.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/protobuf/MessageOps.h"
#include "game/union/union/UnionState.h"
#include "game/union/union/union.h"
#include "game/union/union_research.h"
#include "game/union/union_research_info.h"
#include "qorex/CDataManager.h"
#include "qorex/CTimedWidgets.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <algorithm>

namespace {

// The donate buttons pass one of these two kinds to Union_ResearchDetail_SendDonateReq. A kind of
// 0 is turned away there, and an unknown kind finds no offer, so nothing is sent for it.
constexpr int kNormalDonate = 1;
constexpr int kSuperDonate = 2;
// A ShowRule of this value reaches AsResearchInfo_GetEffectStr unchanged for the current effect
// alone; refreshBase puts 0 in its place for the next and the maximum effect.
constexpr int kRuleMaxText = 999;
constexpr int kDefaultRefillPrice = 500;
constexpr engine::Color4B kMet{0, 255, 0, 255};
constexpr engine::Color4B kUnmet{255, 0, 0, 255};

// Ties a request to the page its answer will draw. Union_ResearchDetail_OpenPage sets the
// technology id, the offers notice then creates the page, and the refresh functions read the id
// from here. The three flags mark work to be done once per created page, such as binding buttons
// and writing fixed texts; pending() raises them together and the drawing functions lower them.
struct UnionResearchDetailState {
    // 0 means that no technology is open. Closing the page sets it back to 0, which also stops a
    // late offers notice from creating the page again.
    int activeId = 0;              // m_iActiveAsResID
    // Points from the last donation answer, kept until refreshBase shows them once and sets this
    // back to 0.
    int donatePoint = 0;           // m_iDonatePoint
    bool newBase = true;           // m_bNewBaseData
    // Read by both refreshNormal and refreshSuper, so refreshDonate lowers it after the two have
    // run.
    bool newDonatePanel = true;    // m_bNewDonatePanel
    bool newResearchPanel = true;  // m_bNewResearchPanel
};

// Created on first use and not destroyed at exit, so the module registrar below and the handlers
// can reach it whatever the order of static construction and destruction. The data inside is
// renewed by reset() on load and let go by drop() on unload.
script::ModuleState<UnionResearchDetailState>& unionResearchDetailState() {
    static auto* s = new script::ModuleState<UnionResearchDetailState>();
    return *s;
}

engine::Widget* researchDetailPage() {
    return UI_GetPageLayerByName(kUnionResearchDetailPage);
}

// Looks up the table row for one technology at one level. Callers must check for null, which comes
// back when there is no data manager and may also mean a missing row.
const qorex::CDataRow* techRow(int id, int level) {
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    return data ? data->GetGameData(DataFileAsResearch, id, level) : nullptr;
}

// Has to run whenever a page is created, because a fresh page has no button callbacks or fixed
// texts yet. Closing runs it too, so the next page starts from the same state.
void pending() {
    UnionResearchDetailState& s = *unionResearchDetailState();
    s.newBase = s.newDonatePanel = s.newResearchPanel = true;
}

// One technology's stored record with its table rows. The record may be null, meaning that nothing
// is stored for the technology; both rows are non-null in a value returned by refreshData.
struct RefreshData {
    const protocol::AllianceResearchBase* record = nullptr;
    const qorex::CDataRow* current = nullptr;
    const qorex::CDataRow* next = nullptr;
};

// Picks the rows for the current and the next level. At level 0, or without a record, both are the
// level 1 row, so a technology not yet researched still has a name, an icon and requirements to
// show. With a maximum of 10, level 3 gives rows 3 and 4, while level 10 gives row 10 twice, so no
// row past the maximum is asked for.
std::optional<RefreshData> refreshData(int id) {
    RefreshData d;
    d.record = AsResearchInfo_GetResearchInfo(id);
    int cur = 1, next = 1;
    if (d.record && d.record->curlevel() != 0) {
        cur = d.record->curlevel();
        next = cur < d.record->maxlevel() ? cur + 1 : cur;
    }
    d.current = techRow(id, cur);
    d.next = techRow(id, next);
    // With either row missing the refresh stops before drawing, so the drawing functions may use
    // both rows without a check.
    if (!d.current || !d.next) return std::nullopt;
    return d;
}

void show(engine::Node* parent, int tag, bool visible) {
    UI_SetVisibleByTag(parent, tag, visible);
}

// Sets the enabled state and the brightness together, so that a button's look agrees with whether
// it can be pressed.
void enable(engine::Button* button, bool on) {
    if (!button) return;
    button->setEnabled(on);
    button->setBright(on);
}

// Draws the part shared by the four layouts: name, icon, level, effects, points and the donation
// animation. Without a record it shows level 0 and 0 points, and takes the maximum and the
// required points from the table; with one, the record's own limits win.
void refreshBase(engine::Widget* p, const RefreshData& d) {
    UnionResearchDetailState& s = *unionResearchDetailState();
    int level = 0, max = d.current->GetInt("MaxLevel"), points = 0,
        required = d.current->GetInt("PointReq");
    int64_t effect = 0;
    if (d.record) {
        level = d.record->curlevel();
        max = d.record->maxlevel();
        required = d.record->pointreq();
        // Points above the requirement are cut to it: 520 of 500 reads "500 / 500".
        points = std::min(d.record->point(), required);
        // At level 0 the current row is really the level 1 row, so its Param2 would show an effect
        // not yet gained; 0 is used instead.
        effect = d.record->curlevel() == 0 ? 0 : d.current->GetInt("Param2");
    }
    const int64_t nextEffect = d.next->GetInt("Param2");
    const int rule = d.current->GetInt("ShowRule");
    const bool atMax = level >= max;
    // Runs on the first refresh of a new page. If an earlier refresh returned because a row was
    // missing, the flag is still up and this work is done by the next one.
    if (s.newBase) {
        s.newBase = false;
        UI_OnRelease(UI_GetButton(p, EUIUnionResearchDetail_Close),
                     [] { Union_ResearchDetail_ClosePage(); });
        const std::string name = GetGameTextChar(d.current->GetChar("displayname"));
        UI_SetTextByTag(p, 151, name);
        UI_SetTextByTag(p, 2056, name);
        UI_SetTextByTag(p, 2057, GetGameTextChar(d.current->GetChar("displayDesc")));
        if (engine::ImageView* icon = UI_GetImageView(p, 1739))
            icon->loadTexture(d.current->GetChar("displayicon"), engine::TextureResType::Plist);
        const std::string& corner = d.current->GetChar("dispsmall");
        // The badge image is hidden when the row names no texture, and loading is skipped so that
        // no empty name is passed on.
        if (engine::ImageView* small = UI_GetImageView(p, 10001)) {
            small->setVisible(!corner.empty());
            if (!corner.empty()) small->loadTexture(corner, engine::TextureResType::Plist);
        }
        // Stays hidden until a donation answer leaves points to show; the block at the end of this
        // function turns it on.
        show(p, EUIUnionResearchDetail_PointsAnim, false);
    }
    UI_SetTextByTag(p, EUIUnionResearchDetail_Level, "Lv " + std::to_string(level));
    if (engine::LoadingBar* bar = UI_GetLoadingBar(p, EUIUnionResearchDetail_LevelBar))
        bar->setPercent(Union_Research_Percent(level, max));
    // The 999 rule is swapped for 0 in the next and maximum texts; other rules pass through as
    // they are.
    const int limitRule = rule == kRuleMaxText ? 0 : rule;
    show(p, EUIUnionResearchDetail_Effect, !atMax);
    show(p, EUIUnionResearchDetail_NextEffect, !atMax);
    show(p, EUIUnionResearchDetail_MaxEffect, atMax);
    // At the maximum level there is no further level to collect points for, so the points text and
    // bar are hidden along with tags 154 and 156.
    for (const int tag :
         {int{EUIUnionResearchDetail_Points}, int{EUIUnionResearchDetail_PointsBar}, 154, 156})
        show(p, tag, !atMax);
    if (atMax) {
        UI_SetTextByTag(p, EUIUnionResearchDetail_MaxEffect,
                        AsResearchInfo_GetEffectStr(limitRule, effect));
    } else {
        UI_SetTextByTag(p, EUIUnionResearchDetail_Effect,
                        AsResearchInfo_GetEffectStr(rule, effect));
        UI_SetTextByTag(p, EUIUnionResearchDetail_NextEffect,
                        AsResearchInfo_GetEffectStr(limitRule, nextEffect));
        UI_SetTextByTag(p, EUIUnionResearchDetail_Points,
                        std::to_string(points) + " / " + std::to_string(required));
        if (engine::LoadingBar* bar = UI_GetLoadingBar(p, EUIUnionResearchDetail_PointsBar))
            bar->setPercent(Union_Research_Percent(points, required));
    }
    // Plays the gained points once, without looping. Clearing the value here keeps a later
    // refresh, such as one caused by another notice, from playing the same donation again.
    if (s.donatePoint != 0) {
        show(p, EUIUnionResearchDetail_PointsAnim, true);
        UI_SetTextByTag(p, EUIUnionResearchDetail_PointsAnim, std::to_string(s.donatePoint));
        s.donatePoint = 0;
        if (engine::Timeline* timeline = game::util::pageTimeline(p))
            timeline->gotoFrameAndPlay(0, false);
    }
}

// Takes the first resource of an offer as its price, or null when it lists none. The pointer leads
// into the offer, so the offer must outlive it; the callers keep a local copy for that.
const protocol::SimpleRes* price(const protocol::ExchangeInfo& offer) {
    return offer.res_size() > 0 ? &offer.res(0) : nullptr;
}

// Fills the normal donation panel. Without stored offers it works on an empty offer, which has no
// price, so the donate button ends up disabled.
void refreshNormal(engine::Node* panel, int id) {
    const protocol::AllianceExchangeInfo* offers = AsResearchInfo_GetResearchExchgInfo();
    const protocol::ExchangeInfo common = offers ? offers->common() : protocol::ExchangeInfo();
    const int count = offers ? offers->count() : 0;
    const int64_t update = offers ? offers->updatetime() : 0;
    engine::TextBMFont* refill = UI_GetTextBMFont(panel, EUIUnionResearchDetail_NormalRefill);
    engine::Button* donate = UI_GetButton(panel, EUIUnionResearchDetail_NormalDonate);
    if (unionResearchDetailState()->newDonatePanel) {
        UI_SetTextByTag(panel, 493, GetGameTextChar("LC_ALLIANCE_guild_sacrifice"));
        // Bound once per page with the id held by value, so later refreshes need not bind it
        // again.
        UI_OnRelease(donate, [id] { Union_ResearchDetail_SendDonateReq(kNormalDonate, id); });
    }
    const int64_t now = GetCurrServerTime();
    // The refill countdown shows when no donations are left and the refill time lies ahead. With a
    // count of 0 and a refill time already past, the counter is shown instead, with 0.
    const bool waiting = count == 0 && now < update;
    if (refill) {
        refill->setVisible(waiting);
        // Server times are in milliseconds and the countdown takes seconds: a refill 90000 ms
        // ahead starts at 90.0. When it runs out the offers are asked for again, and their notice
        // redraws the page with the new count.
        if (waiting)
            qorex::StartCountDown(
                refill, static_cast<double>(game::util::SaturatingSub(update, now)) / 1000.0,
                [] { Union_ResearchDetail_SendAllianceExchgReq(); });
    }
    show(panel, EUIUnionResearchDetail_NormalLeft, !waiting);
    if (!waiting)
        UI_SetTextByTag(panel, EUIUnionResearchDetail_NormalLeft,
                        GetGameTextChar("LC_ALLIANCE_guild_pray3") + " : " + std::to_string(count));
    if (common.point() > 0) UI_SetTextByTag(panel, 497, std::to_string(common.point()));
    if (common.domino() > 0) UI_SetTextByTag(panel, 496, std::to_string(common.domino()));
    const protocol::SimpleRes* cost = price(common);
    if (cost) {
        if (engine::ImageView* icon = UI_GetImageView(panel, 491))
            icon->loadTexture(CommUIFunc_GetSmallIconByResType(cost->type()),
                              engine::TextureResType::Plist);
        UI_SetTextByTag(panel, 492, std::to_string(cost->amount()));
    }
    // The button depends on the price and not on the remaining count. With a count of 0 it can
    // still be pressed, and Union_ResearchDetail_SendDonateReq then offers a paid refill.
    enable(donate, cost != nullptr);
}

void refreshSuper(engine::Node* panel, int id) {
    const protocol::AllianceExchangeInfo* offers = AsResearchInfo_GetResearchExchgInfo();
    const protocol::ExchangeInfo offer =
        offers && offers->special_size() > 0 ? offers->special(0) : protocol::ExchangeInfo();
    engine::Button* donate = UI_GetButton(panel, EUIUnionResearchDetail_SuperDonate);
    if (unionResearchDetailState()->newDonatePanel) {
        UI_SetTextByTag(panel, 146, GetGameTextChar("LC_ALLIANCE_GuildRC_research_28"));
        UI_OnRelease(donate, [id] { Union_ResearchDetail_SendDonateReq(kSuperDonate, id); });
    }
    UI_SetTextByTag(panel, 150, offer.point() > 0 ? std::to_string(offer.point()) : "???");
    UI_SetTextByTag(panel, 149, offer.domino() > 0 ? std::to_string(offer.domino()) : "???");
    const protocol::SimpleRes* cost = price(offer);
    show(panel, 51, cost != nullptr);
    if (cost) {
        if (engine::ImageView* icon = UI_GetImageView(panel, 51))
            icon->loadTexture(CommUIFunc_GetSmallIconByResType(cost->type()),
                              engine::TextureResType::Plist);
    }
    UI_SetTextByTag(panel, 23, cost ? std::to_string(cost->amount()) : "???");
    enable(donate, cost != nullptr);
}

// Draws both donation panels, then arranges them: the super panel appears when a special offer
// exists, and the normal panel moves to suit.
void refreshDonate(engine::Node* layout, int id) {
    engine::Node* normal = UI_GetNode(layout, EUIUnionResearchDetail_Normal);
    engine::Node* super = UI_GetNode(layout, EUIUnionResearchDetail_Super);
    if (normal) refreshNormal(normal, id);
    if (super) refreshSuper(super, id);
    // Must come after both panels are filled. Lowered between them, the super panel would be left
    // without its title and its button callback.
    unionResearchDetailState()->newDonatePanel = false;
    const protocol::AllianceExchangeInfo* offers = AsResearchInfo_GetResearchExchgInfo();
    const bool hasSuper = offers && offers->special_size() > 0;
    if (super) super->setVisible(hasSuper);
    // Node 956 marks the normal panel's place beside the super one, node 957 its place when it
    // stands alone.
    engine::Node* anchor = UI_GetNode(layout, hasSuper ? 956 : 957);
    if (normal && anchor && normal->getPosition() != anchor->getPosition())
        normal->setPosition(anchor->getPosition());
}

// Draws the layout for a technology that is ready to upgrade or upgrading. The upgrade button
// needs three things: the permission, no countdown running for this technology, and a level below
// the maximum. It is hidden, not just greyed, when one of them fails.
void refreshResearch(engine::Node* layout, int id, const RefreshData& d) {
    const bool permitted = Union_HasPerm(PERM_ALLIANCE_REASEARCH);
    bool may = permitted;
    const protocol::AllianceResearchProgInfo* prog = AsResearchInfo_GetResearchProg();
    const int64_t now = GetCurrServerTime();
    // The stored progress may belong to another technology, hence the test on its type. An end
    // time already reached counts as not running, even if the completion notice has not come yet.
    const bool counting = prog && prog->type() == id && prog->progend() > now;
    if (counting) may = false;
    const bool atMax = d.record && d.record->curlevel() >= d.record->maxlevel();
    if (atMax) may = false;
    engine::TextBMFont* countdown = UI_GetTextBMFont(layout, 501);
    engine::Button* upgrade = UI_GetButton(layout, EUIUnionResearchDetail_Upgrade);
    if (unionResearchDetailState()->newResearchPanel) {
        unionResearchDetailState()->newResearchPanel = false;
        UI_OnRelease(upgrade, [id] { Union_ResearchDetail_SendUpgradeReseachReq(id); });
        UI_SetTextByTag(layout, 500, GetGameTextChar("LC_ALLIANCE_guild_pray2"));
        UI_SetTextByTag(layout, 505, GetGameTextChar("LC_ALLIANCE_guild_pray1"));
    }
    // The countdown and the upgrade's duration exclude each other, and at the maximum level
    // neither is shown.
    const bool showCount = counting && !atMax;
    const bool showTime = !counting && !atMax;
    for (const int tag : {501, 503, 502}) show(layout, tag, showCount);
    show(layout, 6190, showTime);
    if (showCount) {
        engine::Node* l = layout;
        // At zero this hides the countdown widgets and keeps the upgrade button disabled. The new
        // level itself comes with the completion notice, which writes the record and redraws the
        // page.
        qorex::StartCountDown(
            countdown,
            static_cast<double>(game::util::SaturatingSub(prog->progend(), now)) / 1000.0, [l] {
                for (const int tag : {501, 503, 502}) show(l, tag, false);
                enable(UI_GetButton(l, EUIUnionResearchDetail_Upgrade), false);
            });
        qorex::StartTimedLoadingBar(UI_GetLoadingBar(layout, 503), prog->progstart(),
                                    prog->progend());
    } else if (showTime) {
        // Uses the next level's row, since that is the level the upgrade would reach; from level 3
        // it shows the time in row 4.
        UI_SetTextByTag(layout, 6190, GetFormatTimeString(d.next->GetInt("TechTime")));
    }
    if (upgrade) {
        enable(upgrade, may);
        upgrade->setVisible(may);
    }
    show(layout, 505, may);
    // The tip is for players who lack the permission, and it also shows to them while the
    // countdown runs. A button hidden by the countdown or the maximum level alone brings up no
    // tip.
    const bool tip = !may && !atMax && !permitted;
    show(layout, EUIUnionResearchDetail_ResearchTip, tip);
    if (tip)
        UI_SetTextByTag(layout, EUIUnionResearchDetail_ResearchTip,
                        GetGameTextChar("LC_ALLIANCE_GuildRC_research_tips"));
}

// A prerequisite packs technology and level into one number, technology × 100 + level: 130205 asks
// for technology 1302 at level 5. A technology without a record counts as not met. Callers filter
// out 0, which stands for no prerequisite.
bool preMet(int packed) {
    const protocol::AllianceResearchBase* record = AsResearchInfo_GetResearchInfo(packed / 100);
    return record && record->curlevel() >= packed % 100;
}

// Fills one prerequisite slot from a packed number. The slot stays hidden, as refreshUnmatched
// left it, when the table has no row for that technology and level.
void fillPre(engine::Node* panel, int packed) {
    const int tech = packed / 100;
    const int level = packed % 100;
    const qorex::CDataRow* row = techRow(tech, level);
    if (!panel || !row) return;
    panel->setVisible(true);
    const bool met = preMet(packed);
    engine::ImageView* icon = UI_GetImageView(panel, 1);
    if (icon) {
        icon->loadTexture(row->GetChar("displayicon"), engine::TextureResType::Plist);
        icon->setUserInt(tech);
    }
    show(panel, 2, met);
    show(panel, 3, !met);
    if (engine::Text* label = UI_GetText(panel, 4)) {
        label->setString("Lv." + std::to_string(level));
        label->setTextColor(met ? kMet : kUnmet);
    }
    if (!icon) return;
    // An unmet prerequisite can be tapped: the tree jumps to that technology, then this page
    // closes, which also redraws the tree if it is open. Once met, there is nothing to go to and
    // the icon stops taking touches.
    if (met) {
        icon->setTouchEnabled(false);
    } else {
        UI_OnRelease(icon, [tech] {
            Union_Reseach_JumpToPreCondTech(tech);
            Union_ResearchDetail_ClosePage();
        });
    }
}

// Shows the missing prerequisites. Two of them fill slots 746 and 747; a single one goes to 752,
// whichever column holds it. The slots are hidden first, so one whose row is missing does not keep
// what it showed before.
void refreshUnmatched(engine::Widget* p, engine::Node* layout, const RefreshData& d) {
    for (const int tag : {746, 752, 747}) show(layout, tag, false);
    const int first = d.current->GetInt("PreTech1");
    const int second = d.current->GetInt("PreTech2");
    if (first != 0 && second != 0) {
        fillPre(UI_GetNode(layout, 746), first);
        fillPre(UI_GetNode(layout, 747), second);
    } else if (first != 0 || second != 0) {
        fillPre(UI_GetNode(layout, 752), first != 0 ? first : second);
    }
    // Loops, unlike the single run in refreshBase, although both play the same page timeline.
    if (engine::Timeline* timeline = game::util::pageTimeline(p))
        timeline->gotoFrameAndPlay(0, true);
}

// Refreshes shown pages after a store write.
void refreshPage() {
    // Does nothing when the page is closed, so handlers may call it without checking first.
    Union_ResearchDetail_RefreshWholePage(false);
}
void refreshTree() {
    if (Union_Research_IsPageOpen()) Union_Research_RefreshWholePage();
}
// An answer without a running upgrade removes the stored one.
const protocol::AllianceResearchProgInfo* progOf(const protocol::UpgradeAllianceResearchNtf& m) {
    // Reading an unset message field in protobuf yields a default object, not null, so presence is
    // tested explicitly. The pointer leads into the message and holds while that message lives.
    return m.has_prog() ? &m.prog() : nullptr;
}
// Tells whether a notice concerns the technology on display. The test against 0 keeps a record
// whose type is 0 from matching when nothing is open.
bool active(const protocol::AllianceResearchBase& base) {
    return unionResearchDetailState()->activeId != 0 &&
           unionResearchDetailState()->activeId == base.type();
}

// Starts from clean state, then defines each handler under its script name and registers that name
// for its command. The name is defined before it is registered, so a command is not tied to a name
// the registry does not know yet.
void loadUnionResearchDetail() {
    unionResearchDetailState().reset();
    script::Registry& r = script::Registry::instance();
    using Handler = qorex::calls::PacketHandler;
    // A new answer or notice is hooked up by adding a row here: the command, the script name and
    // the function.
    const std::pair<int, std::pair<const script::Fn<Handler>*, Handler*>> handlers[] = {
        {ALLIANCE_EXCHANGE_NTF,
         {&byname::Union_ResearchDetail_AllianceExchgNtf, Union_ResearchDetail_AllianceExchgNtf}},
        {EXCHANGE_RESEARCH_POINT_ACK,
         {&byname::Union_ResearchDetail_AllianceDonateAck, Union_ResearchDetail_AllianceDonateAck}},
        {RESET_EXCHANGE_CNT_ACK,
         {&byname::Union_ResearchDetail_ClearAllianceExchgCDAck,
          Union_ResearchDetail_ClearAllianceExchgCDAck}},
        {UPGRADE_ALLIANCE_RESEARCH_ACK,
         {&byname::Union_ResearchDetail_UpgradeResearchAck,
          Union_ResearchDetail_UpgradeResearchAck}},
        {UPGRADE_ALLIANCE_RESEARCH_NTF,
         {&byname::Union_ResearchDetail_UpgradeResearchNtf,
          Union_ResearchDetail_UpgradeResearchNtf}},
        {ALLIANCE_RESEARCH_COMPLETE_NTF,
         {&byname::Union_ResearchDetail_CompleteNtf, Union_ResearchDetail_CompleteNtf}},
        {CANCEL_UPGRADE_ALLIANCE_RESEARCH_NTF,
         {&byname::Union_ResearchDetail_CancleResearchNtf, Union_ResearchDetail_CancleResearchNtf}},
        {ALLIANCE_EXCHANGE_FULL_NTF,
         {&byname::Union_ResearchDetail_DonateComplateNtf, Union_ResearchDetail_DonateComplateNtf}},
    };
    auto* callbacks = qorex::ClientSinkCallbackMgr::GetInstance();
    for (const auto& [command, named] : handlers) {
        r.define(*named.first, named.second);
        if (callbacks) callbacks->RegisterScriptFunc(command, *named.first);
    }
    // Closing is defined by name but belongs to no command, so it stands outside the table.
    r.define(byname::Union_ResearchDetail_ClosePage, Union_ResearchDetail_ClosePage);
}

script::ModuleRegistrar unionResearchDetailModule({"union/union_research_detail",
                                                   {},
                                                   loadUnionResearchDetail,
                                                   [] { unionResearchDetailState().drop(); }});

}  // namespace

int Union_ResearchDetail_ActiveID() {
    return unionResearchDetailState()->activeId;
}

// Not 0 just between a donation answer and the refresh that shows it, or until the page closes.
int Union_ResearchDetail_DonatePoint() {
    return unionResearchDetailState()->donatePoint;
}

// Does not create the page itself. It asks for the offers and remembers the id; when they arrive,
// Union_ResearchDetail_AllianceExchgNtf sees the id and builds the page, so the donation panels
// have data on the first draw.
void Union_ResearchDetail_OpenPage(int id) {
    Union_ResearchDetail_SendAllianceExchgReq();
    unionResearchDetailState()->activeId = id;
}

bool Union_ResearchDetail_IsPageOpen() {
    return researchDetailPage() != nullptr;
}

// Without an open page it returns at once and leaves the active id alone, so an opening that still
// waits for its offers is not cancelled by this call. Otherwise it clears the state and redraws
// the tree, which may have gone stale while this page was in front.
void Union_ResearchDetail_ClosePage() {
    if (!researchDetailPage()) return;
    UI_ClosePageLayerByName(kUnionResearchDetailPage);
    unionResearchDetailState()->activeId = 0;
    pending();
    unionResearchDetailState()->donatePoint = 0;
    refreshTree();
}

// Both prerequisite columns must be met; a column of 0 is skipped, so a row with two zeros passes.
bool Union_ResearchDetail_IsPrevTechMatch(const qorex::CDataRow& row) {
    for (const char* column : {"PreTech1", "PreTech2"}) {
        const int packed = row.GetInt(column);
        if (packed != 0 && !preMet(packed)) return false;
    }
    return true;
}

// The order of the tests decides. A running upgrade comes first, then the maximum level, so a
// finished technology with full points does not offer an upgrade. Full points come before the
// prerequisites: with 500 of 500 points the research layout shows even if a prerequisite is unmet.
// Without a record the prerequisites alone choose between Unmatched and Donate.
ResearchDetailLayout Union_ResearchDetail_ChooseLayout(const protocol::AllianceResearchBase* record,
                                                       const qorex::CDataRow& currentRow) {
    if (record) {
        if (record->status() == RSTATUS_UPGRADE) return ResearchDetailLayout::Research;
        if (record->curlevel() >= record->maxlevel()) return ResearchDetailLayout::MaxLevel;
        if (record->point() >= record->pointreq()) return ResearchDetailLayout::Research;
    }
    if (!Union_ResearchDetail_IsPrevTechMatch(currentRow)) return ResearchDetailLayout::Unmatched;
    return ResearchDetailLayout::Donate;
}

// The single entry for drawing the page: with isNew it replaces the page, otherwise it redraws the
// open one. It reads the active id and the stored research data, so both must be up to date before
// the call.
void Union_ResearchDetail_RefreshWholePage(bool isNew) {
    engine::Widget* p = nullptr;
    if (isNew) {
        // Closes the layer directly and not through Union_ResearchDetail_ClosePage, which would
        // set the active id to 0 just before it is read below.
        if (researchDetailPage()) UI_ClosePageLayerByName(kUnionResearchDetailPage);
        p = UI_CreatePageLayerByFileName(kUnionResearchDetailPage, EUIOpenAction_None, enZorderUI,
                                         false);
        pending();
    } else {
        p = researchDetailPage();
    }
    if (!p) return;
    engine::Node* layouts[4] = {UI_GetNode(p, EUIUnionResearchDetail_Donate),
                                UI_GetNode(p, EUIUnionResearchDetail_Research),
                                UI_GetNode(p, EUIUnionResearchDetail_MaxLevel),
                                UI_GetNode(p, EUIUnionResearchDetail_Unmatched)};
    // A page lacking one of its four layouts is not drawn at all, so the code below can use them
    // unchecked.
    for (engine::Node* l : layouts)
        if (!l) return;
    const int id = unionResearchDetailState()->activeId;
    const std::optional<RefreshData> d = refreshData(id);
    if (!d) return;
    const ResearchDetailLayout chosen = Union_ResearchDetail_ChooseLayout(d->record, *d->current);
    refreshBase(p, *d);
    // Relies on the layout values running from 1 to 4 in the order of this array: a value of 2
    // shows layouts[1], the research layout. The indexes in the switch follow the same order.
    for (int i = 0; i < 4; ++i) layouts[i]->setVisible(i + 1 == static_cast<int>(chosen));
    switch (chosen) {
        case ResearchDetailLayout::Donate:
            refreshDonate(layouts[0], id);
            break;
        case ResearchDetailLayout::Research:
            refreshResearch(layouts[1], id, *d);
            break;
        case ResearchDetailLayout::MaxLevel:
            UI_SetTextByTag(layouts[2], 68, GetGameTextChar("LC_ALLIANCE_guild_Sacrifice_end"));
            break;
        case ResearchDetailLayout::Unmatched:
            refreshUnmatched(p, layouts[3], *d);
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Requests

void Union_ResearchDetail_SendAllianceExchgReq() {
    WaitingConnnect_Start();
    Packet_Cmd(ALLIANCE_EXCHANGE_REQ);
}

// A price sent with the offers wins; 0 means none was sent, and the game constant is used, with
// 500 as its fallback.
int Union_ResearchDetail_RefillPrice(const protocol::AllianceExchangeInfo& offers) {
    if (offers.diamond() != 0) return offers.diamond();
    return GameConstant_Int(gameconst::AllianceRefillPrice, kDefaultRefillPrice);
}

// Sends a donation, or opens the refill dialog when no normal donations are left. The checks come
// before the waiting display starts, so a call that sends nothing does not leave it up with no
// answer to end it.
void Union_ResearchDetail_SendDonateReq(int kind, int id) {
    const protocol::AllianceExchangeInfo* offers = AsResearchInfo_GetResearchExchgInfo();
    if (!offers || kind == 0 || id == 0 || !qorex::CDataManager::GetInstance()) return;
    int offer = 0;
    if (kind == kNormalDonate) {
        if (offers->count() == 0) {
            const int cost = Union_ResearchDetail_RefillPrice(*offers);
            MessageBoxCost_Create(
                GetGameTextChar("LC_POPBOX_GuildRC_toofast"),
                GetGameTextChar("LC_EVENT_LuckyCard_Info_Title"),
                GetGameTextChar("LC_ALLIANCE_FactionGift_Button1"),
                [cost](const MessageBoxParam&) {
                    // Runs on confirmation. The refill's answer stores the new offers and redraws
                    // the page; the donation is not sent by itself and needs another press.
                    Union_ReseachDetail_SendClearDonateCDTimeReq(cost);
                },
                {}, cost);
            return;
        }
        offer = offers->common().id();
    } else if (kind == kSuperDonate) {
        if (offers->special_size() > 0) offer = offers->special(0).id();
    }
    // An id of 0 means that no offer was found, as with a super donation when there is no special
    // offer.
    if (offer == 0) return;
    WaitingConnnect_Start();
    protocol::ExchangeResearchPointInfo ask;
    ask.set_type(id);
    ask.set_exchangeid(offer);
    Packet_Full(EXCHANGE_RESEARCH_POINT_REQ, ask);
}

void Union_ReseachDetail_SendClearDonateCDTimeReq(int /*price*/) {
    WaitingConnnect_Start();
    Packet_Cmd(RESET_EXCHANGE_CNT_REQ);
}

void Union_ResearchDetail_SendUpgradeReseachReq(int id) {
    WaitingConnnect_Start();
    protocol::SpecAllianceResearchReq ask;
    ask.set_type(id);
    Packet_Full(UPGRADE_ALLIANCE_RESEARCH_REQ, ask);
}

// ---------------------------------------------------------------------------------------------
// Answers and notices

void Union_ResearchDetail_AllianceExchgNtf(const std::string& body) {
    // Ended before parsing, so a broken answer does not leave the waiting display up.
    WaitingConnnect_End();
    protocol::AllianceExchangeInfo ntf;
    if (!game::proto::ParseAnswer(ntf, body, "Union_ResearchDetail_AllianceExchgNtf")) return;
    if (!GameLogic_IsEnterGame()) return;
    // The store is written before drawing, because the refresh reads the offers from there and not
    // from this message.
    AsResearchInfo_SyncResearchExchgData(&ntf);
    if (researchDetailPage()) {
        refreshPage();
    } else if (unionResearchDetailState()->activeId != 0) {
        // Only an opening makes the page: offers arriving with no technology active draw nothing.
        Union_ResearchDetail_RefreshWholePage(true);
    }
}

// Stores the record and the gained points but neither redraws nor ends the waiting display; the
// points appear with the next refresh of the page. They are dropped when no technology is active,
// so they cannot show up on a page opened later.
void Union_ResearchDetail_AllianceDonateAck(const std::string& body) {
    protocol::ExchangeResearchPointAck ack;
    if (!game::proto::ParseAnswer(ack, body, "Union_ResearchDetail_AllianceDonateAck")) return;
    AsResearchInfo_SyncOneResearchInfo(ack.base().type(), &ack.base());
    if (unionResearchDetailState()->activeId != 0)
        unionResearchDetailState()->donatePoint = ack.point();
}

void Union_ResearchDetail_ClearAllianceExchgCDAck(const std::string& body) {
    WaitingConnnect_End();
    protocol::AllianceExchangeInfo ack;
    if (!game::proto::ParseAnswer(ack, body, "Union_ResearchDetail_ClearAllianceExchgCDAck"))
        return;
    AsResearchInfo_SyncResearchExchgData(&ack);
    refreshPage();
}

// Answers the player's own upgrade request, so it ends the waiting display. The tree is not
// redrawn here; closing the detail page does that.
void Union_ResearchDetail_UpgradeResearchAck(const std::string& body) {
    WaitingConnnect_End();
    protocol::UpgradeAllianceResearchNtf ack;
    if (!game::proto::ParseAnswer(ack, body, "Union_ResearchDetail_UpgradeResearchAck")) return;
    AsResearchInfo_SyncOneResearchInfo(ack.base().type(), &ack.base());
    AsResearchInfo_SyncResearchProg(progOf(ack));
    refreshPage();
}

// Leaves the waiting display alone, since it answers no request. The detail page is redrawn when
// the technology matches, the tree whenever it is open.
void Union_ResearchDetail_UpgradeResearchNtf(const std::string& body) {
    protocol::UpgradeAllianceResearchNtf ntf;
    if (!game::proto::ParseAnswer(ntf, body, "Union_ResearchDetail_UpgradeResearchNtf")) return;
    AsResearchInfo_SyncOneResearchInfo(ntf.base().type(), &ntf.base());
    AsResearchInfo_SyncResearchProg(progOf(ntf));
    if (active(ntf.base())) refreshPage();
    refreshTree();
}

void Union_ResearchDetail_CompleteNtf(const std::string& body) {
    protocol::AllianceResearchBase ntf;
    if (!game::proto::ParseAnswer(ntf, body, "Union_ResearchDetail_CompleteNtf")) return;
    AsResearchInfo_SyncOneResearchInfo(ntf.type(), &ntf);
    // The completion notice carries just the record, so the running upgrade is removed here
    // explicitly; otherwise the old progress would stay in the store.
    AsResearchInfo_SyncResearchProg(nullptr);
    refreshTree();
    if (active(ntf)) refreshPage();
}

void Union_ResearchDetail_CancleResearchNtf(const std::string& body) {
    protocol::UpgradeAllianceResearchNtf ntf;
    if (!game::proto::ParseAnswer(ntf, body, "Union_ResearchDetail_CancleResearchNtf")) return;
    AsResearchInfo_SyncOneResearchInfo(ntf.base().type(), &ntf.base());
    AsResearchInfo_SyncResearchProg(progOf(ntf));
    // A cancelled upgrade closes its own detail page, and closing already redraws the tree, so the
    // second branch is needed just when another technology or none is active.
    if (active(ntf.base())) {
        WaitingConnnect_End();
        Union_ResearchDetail_ClosePage();
    } else if (Union_Research_IsPageOpen()) {
        WaitingConnnect_End();
        Union_Research_RefreshWholePage();
    }
}

// The record now holds the full points, so the redraw can move the page from the donation to the
// research layout, where the upgrade button is.
void Union_ResearchDetail_DonateComplateNtf(const std::string& body) {
    protocol::AllianceResearchBase ntf;
    if (!game::proto::ParseAnswer(ntf, body, "Union_ResearchDetail_DonateComplateNtf")) return;
    AsResearchInfo_SyncOneResearchInfo(ntf.type(), &ntf);
    refreshTree();
    if (active(ntf)) refreshPage();
}
