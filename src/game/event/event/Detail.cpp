// The event detail pages: the point event page "UI/Event_Point" with its tiers, bar and scoring
// list; the invasion page "UI/Event_invade" in its invasion and world-boss forms; the monster
// waves page "UI/Event_monster".
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "engine/Widget.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/SceneMap/worldmap/worldmap_widgets.h"
#include "game/UISystem/TipsManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/ServerTime.h"
#include "game/Util/Util.h"
#include "game/event/event/Rules.h"
#include "game/event/event/State.h"
#include "game/event/event/event.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "qorex/CDataManager.h"

#include <array>

using event_detail::eventClientRow;
using event_detail::EventState;
using event_detail::eventState;
using event_detail::loadEventImage;
using event_detail::setEventText;
using event_detail::showPhase;
using event_detail::startEventCountdown;

namespace {

// Builds the three detail pages from the event state. An opener returns if the record it needs is
// absent, closes any standing page of its kind, creates a new one and fills it from a copy of the
// held detail. The button handlers carry no event data: they read the state again when pressed and
// so act on the detail held at that moment. The invasion page also leaves its form and whether the
// event was running in the state, and Event_Goto depends on both. Event_Monster_Refresh updates a
// standing waves page without rebuilding it.
enum DetailTag {
    kTopBar = 12,
    kDetailBack = 30,
    kPageTitle = 138,
    kDetailHeader = 1032,
    kHeaderBack = 1033,
    kHeaderIcon = 1034,
    kHeaderName = 1035,
    kHeaderAward = 1040,
    kHeaderShortDesc = 850,
    kDetailPhaseLabel = 2155,
    kPhaseCountdown = 90000,
    kDetailPhaseImage = 215,
    kRankButton = 581,
    kRankText = 582,
    kAwardButton = 583,
    kAwardText = 584,
    kTipsTitle = 577,
    kPointsText = 574,
    kDetailBar = 2634,
    kDetailList = 131,
    kParamRow = 539,
    kParamText = 542,
    kParamValue = 1260,
    kHeadingRow = 1045,
    kHeadingText = 1047,
    kRuleRow = 1042,
    kRuleText = 1044,
    kDescRow = 578,
    kDescText = 579,
    kDescBack = 580,
    kDetailLimitLine = 10650,
    kTierButton = 3,
    // Invasion page.
    kFigures = 1020,
    kCaption = 94,
    kDigits = 95,
    kLine1 = 97,
    kLine2 = 101,
    kLine3 = 103,
    kStatusLine = 1024,
    kReadyText = 35000,
    kReadyCountdown = 34900,
    kTierList = 236,
    kTierText = 237,
    kGo = 3460,
    kGoText = 291,
    kWaveCountdown = 851,
};
constexpr std::array<int, 4> kHeaderIcons = {100, 101, 102, 103};
constexpr std::array<int, 4> kPreviewBoxes = {1237, 1235, 1233, 203};

// The pointer leads into the state's own detail and is good only until that is replaced, so the
// handlers fetch it at each press and do not keep it.
const protocol::EventInfo* heldInfo() {
    return eventState()->detail ? &eventState()->detail->info() : nullptr;
}

void bindBack(engine::Widget* page, const char* layout) {
    // The back button is looked up below the top bar, not directly on the page. The handler keeps
    // the bare layout pointer, which must outlive the page.
    UI_OnRelease(UI_GetNode(UI_GetNode(page, kTopBar), kDetailBack),
                 [layout](engine::Widget*) { UI_ClosePageLayerByName(layout); });
}

void openRank(engine::Widget*) {
    if (const protocol::EventInfo* e = heldInfo()) Event_RankOpen(e->type(), e->id());
}

void openRankAward(engine::Widget*) {
    const protocol::EventInfo* e = heldInfo();
    if (!e) return;
    // The monster event has its own reward page with a kill reward panel; the other types share
    // the page that shows the point limit.
    if (e->type() == SOLO_EVENT_MONSTER) {
        Event_BoosAwardOpen(e->rankrewards(), e->pointlimit());
    } else {
        Event_AwardOpen(e->rankrewards(), e->pointlimit());
    }
}

// The header: look, icon and name from the client row, the first rank band's icons, the phase.
// False when the event was still getting ready.
bool fillHeader(engine::Widget* page, const protocol::EventInfo& e, bool rewardIcons,
                bool shortDesc) {
    engine::Node* header = UI_GetNode(page, kDetailHeader);
    if (const qorex::CDataRow* client = eventClientRow(e.type())) {
        // An order without a look keeps the layout's banner and name colour, while the icon and
        // name below are still set.
        if (const event_rules::QualityLook* look =
                event_rules::lookOf(client->GetInt("INT_Order"))) {
            loadEventImage(header, kHeaderBack, look->banner);
            if (engine::Node* name = UI_GetNode(header, kHeaderName))
                name->setColor({look->r, look->g, look->b});
        }
        loadEventImage(header, kHeaderIcon, client->GetChar("Pic"));
        const std::string name = GetGameTextChar(client->GetChar("Name"));
        setEventText(header, kHeaderName, name);
        setEventText(page, kPageTitle, name);
        if (shortDesc)
            setEventText(header, kHeaderShortDesc, GetGameTextChar(client->GetChar("shortDesc")));
    }
    if (rewardIcons) {
        // Only the first band is previewed. Without any band the icons stay as the layout has
        // them.
        if (e.rankrewards_size() > 0) {
            const auto& items = e.rankrewards(0).items();
            for (size_t i = 0; i < kHeaderIcons.size(); ++i) {
                // With two items, icons 100 and 101 are shown and filled, and 102 and 103 are
                // hidden.
                const bool has = static_cast<int>(i) < items.size();
                UI_SetVisibleByTag(header, kHeaderIcons[i], has);
                if (has)
                    Util_SetIcon(UI_GetImageView(header, kHeaderIcons[i]),
                                 Util_GetItemRow(items[static_cast<int>(i)].id()));
            }
        }
        // The award button is bound only for pages that ask for reward icons.
        UI_OnRelease(UI_GetNode(header, kHeaderAward), openRankAward);
    }
    // The display keeps itself current through its countdown, but the value returned below is a
    // single reading taken now and does not follow later phase changes.
    showPhase(header, kDetailPhaseLabel, kPhaseCountdown, kDetailPhaseImage, e);
    return event_rules::phaseOf(e.begintime(), e.readytime(), e.lasttime(), GetCurrServerTime())
        .running;
}

// A clone of the page's template `tag` appended to `list`.
engine::Widget* appendDetailRow(engine::Node* page, engine::ListView* list, int tag) {
    const engine::Layout* templ = UI_GetLayout(page, tag);
    if (!templ || !list) return nullptr;
    std::shared_ptr<engine::Layout> row = UI_GetCloneLayout(templ);
    // The list shares ownership from here on, so the plain pointer returned stays good while the
    // row is in the list.
    list->pushBackCustomItem(row);
    return row.get();
}

// A copy of text 579 holding `text`, sized to its laid-out text, appended to the list.
void appendDescription(engine::Node* page, const std::string& text) {
    engine::ListView* list = UI_GetListView(page, kDetailList);
    const engine::Text* templ = UI_GetText(page, kDescText);
    if (!list || !templ) return;
    std::shared_ptr<engine::Text> copy = UI_GetCloneText(templ);
    // Set explicitly, so that a hidden template still gives a visible copy.
    copy->setVisible(true);
    // The width is kept and the height freed before the text is set, so the size read afterwards
    // is that of the whole wrapped text and not of the template's box.
    copy->setContentSize({copy->getContentSize().width, 0});
    copy->setString(text);
    const engine::Size laid = copy->getVirtualRendererSize();
    // Ten units are added to the laid-out height: a text 90 high gets a box of 100.
    copy->setContentSize({laid.width, laid.height + 10});
    list->pushBackCustomItem(copy);
}

void openTierBox(engine::Widget* sender) {
    const protocol::EventInfo* e = heldInfo();
    if (!e) return;
    const int box = sender->getUserInt();
    // The number was put on the button by Event_EventDetailOpen. Box 4 stands for the point limit
    // and opens the rank rewards; the others open a tier's chest.
    if (box == 4) {
        Event_AwardOpen(e->rankrewards(), e->pointlimit());
    } else if (box >= 1 && box <= e->rewards_size()) {
        // Boxes count from 1 and tiers from 0, so box 2 opens rewards(1). The range test above
        // also covers a held detail with fewer tiers than boxes.
        Event_OpenAwardBox(e->rewards(box - 1), box);
    }
}

// Tier items shown in the four preview boxes, grey when not attained.
void fillPreview(engine::Node* page,
                 const google::protobuf::RepeatedPtrField<protocol::ProItemInfo>& items,
                 bool attained) {
    for (size_t i = 0; i < kPreviewBoxes.size(); ++i) {
        engine::Node* box = UI_GetNode(page, kPreviewBoxes[i]);
        if (!box) continue;
        const bool has = static_cast<int>(i) < items.size();
        // Boxes past the last item are hidden: three items leave the fourth box out.
        box->setVisible(has);
        if (!has) continue;
        const protocol::ProItemInfo& item = items[static_cast<int>(i)];
        setEventText(box, 1, std::to_string(item.amount()));
        const qorex::CDataRow* row = Util_GetItemRow(item.id());
        // An item without a table row keeps its box and amount but gets no icon, name or caption.
        if (!row) continue;
        // The last argument greys the icon, hence the negation.
        Util_SetIcon(dynamic_cast<engine::Widget*>(box), row, !attained);
        setEventText(box, 2, GetGameTextChar(row->GetChar("STR_LC_T")));
        const std::string corner = Util_GetItemCaption(row);
        setEventText(box, 3, corner);
        UI_SetVisibleByTag(box, 3, !corner.empty());
    }
}

}  // namespace

void Event_EventDetailOpen() {
    if (!eventState()->detail) return;
    // A copy, so that d and the reference e stay valid even if the state's detail is replaced
    // while the page is being built.
    const protocol::ProEventDetailInfo d = *eventState()->detail;
    const protocol::EventInfo& e = d.info();
    UI_ClosePageLayerByName(kEventPointPage);  // each answer builds its page anew
    engine::Widget* page = UI_CreatePageLayerByFileName(kEventPointPage);
    if (!page) return;
    bindBack(page, kEventPointPage);
    UI_OnRelease(UI_GetNode(page, kRankButton), openRank);
    setEventText(page, kRankText, GetGameTextChar("LC_EVENT_EVENT_view_ranking"));
    UI_OnRelease(UI_GetNode(page, kAwardButton), openRankAward);
    setEventText(page, kAwardText, GetGameTextChar("LC_EVENT_GVE_Achievement_button"));
    setEventText(page, kTipsTitle, GetGameTextChar("LC_EVENT_EVENT_title_how_to_score"));
    setEventText(page, kPointsText,
                 GetGameTextChar("LC_EVENT_EVENT_title_point") + std::to_string(d.points()));
    fillHeader(page, e, true, false);

    // For big type 2 the fourth box measures the alliance's points against the limit, otherwise
    // the player's own.
    const bool alliance = e.bigtype() == 2;
    std::vector<int> scores;
    for (const protocol::EventRewardParamInfo& t : e.rewards()) scores.push_back(t.score());
    // Boxes 1 to 3 show the score tiers and box 4 the point limit. The number stored on each
    // button is what openTierBox reads back.
    for (int box = 1; box <= 4; ++box) {
        engine::Node* node = UI_GetNode(page, box);
        if (!node) continue;
        if (auto* button = dynamic_cast<engine::Widget*>(UI_GetNode(node, kTierButton))) {
            button->setUserInt(box);
            UI_OnRelease(button, openTierBox);
        }
        auto* image = dynamic_cast<engine::Widget*>(UI_GetNode(node, 2));
        if (box <= 3) {
            // A box without a tier keeps its layout look. Its button is already bound, but
            // openTierBox ignores a number above the tier count.
            if (box > e.rewards_size()) continue;
            setEventText(node, 1, GetFormatNumberString(e.rewards(box - 1).score(), false));
            if (image) image->setGray(e.rewards(box - 1).stat() <= 0);
        } else {
            setEventText(node, 1, GetFormatNumberString(e.pointlimit(), false));
            const int have = alliance ? d.alliancepoint() : d.points();
            // Reaching the limit exactly counts: 500 points against a limit of 500 light the box,
            // 499 leave it grey.
            if (image) image->setGray(have < e.pointlimit());
        }
    }
    worldmap_widgets::setBarPercent(
        UI_GetNode(page, kDetailBar),
        event_rules::pointBar(d.points(), d.alliancepoint(), alliance, scores, e.pointlimit()));

    engine::ListView* list = UI_GetListView(page, kDetailList);
    // Rows appear in the order they are appended: scoring entries, then the bonus rule if there is
    // one, then the description.
    for (const protocol::EventParamInfo& p : e.params()) {
        if (engine::Widget* row = appendDetailRow(page, list, kParamRow)) {
            setEventText(row, kParamText,
                         GetGameTextChar("LC_EVENT_EVENT_func_" + std::to_string(p.effectid())));
            setEventText(row, kParamValue, std::to_string(p.effectparam()));
        }
    }
    // An effect id of 0 or less means no bonus and skips the lookup. An id without a table row
    // gives null too, and the whole section is left out.
    const qorex::CDataRow* bonus =
        e.effectid() > 0
            ? qorex::CDataManager::GetInstance()->GetGameData(DataFileEventBonus, e.effectid())
            : nullptr;
    if (bonus) {
        if (engine::Widget* heading = appendDetailRow(page, list, kHeadingRow))
            setEventText(heading, kHeadingText, GetGameTextChar("LC_EVENT_EVENT_title_tips_1"));
        if (engine::Widget* rule = appendDetailRow(page, list, kRuleRow)) {
            // The table row picks the text: a RuleID of 7 leads to LC_EVENT_special_rule_7, whose
            // places are then filled from Param1 and Param2 in that order.
            const std::string key = "LC_EVENT_special_rule_" + bonus->GetChar("RuleID");
            setEventText(
                rule, kRuleText,
                GameTextStringReplaceTab(GetGameTextChar(key),
                                         {event_rules::hundredths(bonus->GetInt("Param1")),
                                          event_rules::hundredths(bonus->GetInt("Param2"))}));
        }
    }
    if (engine::Widget* heading = appendDetailRow(page, list, kHeadingRow))
        setEventText(heading, kHeadingText, GetGameTextChar("LC_EVENT_EVENT_title_tips"));
    if (const qorex::CDataRow* client = eventClientRow(e.type())) {
        if (engine::Widget* row = appendDetailRow(page, list, kDescRow)) {
            if (engine::Text* text = UI_GetText(row, kDescText)) {
                text->setString(GetGameTextChar(client->GetChar("Desc")));
                // Measured only after the text is set. A text laid out 90 high gives h = 100, and
                // with the text standing at y = 8 the row becomes 116 high.
                const float h = text->getVirtualRendererSize().height + 10;
                text->setContentSize({text->getContentSize().width, h});
                // The row keeps the text's margin of the layout below and above it, so the text
                // stands inside its row and background.
                const float rowH = h + 2 * text->getPosition().y;
                if (engine::Node* back = UI_GetNode(row, kDescBack))
                    back->setContentSize({back->getContentSize().width, rowH});
                row->setContentSize({row->getContentSize().width, rowH});
            }
            // The row grew after it was appended, so the list has to lay its items out again.
            list->refreshView();
        }
    }

    const event_rules::LimitLine line =
        event_rules::limitLine(d.points(), d.alliancepoint(), alliance, e.pointlimit());
    std::string text = GetGameTextChar(line.key);
    // The number is put in only when the chosen text comes with a shortfall; otherwise the text is
    // shown as it stands.
    if (line.shortfall) text = GameTextStringReplace(text, *line.shortfall, 1);
    setEventText(page, kDetailLimitLine, text);
    if (engine::Text* label = UI_GetText(page, kDetailLimitLine)) {
        // Green once the limit is reached, red before that.
        label->setTextColor(line.reached ? engine::Color4B{0x26, 0x91, 0x11, 0xFF}
                                         : engine::Color4B{0xFF, 0x51, 0x51, 0xFF});
    }
}

void Event_InvadeOpen(bool isBoss) {
    const EventState& s = *eventState();
    // Each form needs its own record besides the detail: the boss record or the invasion status.
    // Without it a standing page is left alone.
    if (!s.detail || (isBoss ? !s.boss : !s.invasion)) return;
    const protocol::ProEventDetailInfo d = *s.detail;
    const protocol::EventInfo& e = d.info();
    UI_ClosePageLayerByName(kEventInvadePage);  // each answer builds its page anew
    engine::Widget* page = UI_CreatePageLayerByFileName(kEventInvadePage);
    if (!page) return;
    // Set only once the page exists. The tier and go buttons serve both forms and read this when
    // pressed.
    eventState()->invadeIsBoss = isBoss;
    bindBack(page, kEventInvadePage);
    UI_OnRelease(UI_GetNode(page, kRankButton), openRank);
    setEventText(page, kRankText, GetGameTextChar("LC_EVENT_EVENT_view_ranking"));
    UI_OnRelease(UI_GetNode(page, kAwardButton), openRankAward);
    setEventText(page, kAwardText, GetGameTextChar("LC_EVENT_EVENT_Monster_siege_10"));
    UI_OnRelease(UI_GetNode(page, kTierList), [](engine::Widget*) {
        const protocol::EventInfo* held = heldInfo();
        // The boss's damage tiers are asked from the server at each press, while the invasion's
        // point tiers are already in the held detail.
        if (eventState()->invadeIsBoss) {
            WaitingConnnect_Start();
            Packet_Cmd(MONSTER_HURT_REWARD_LIST_REQ);
        } else if (held) {
            Event_AwardPointOpen(held->rewards());
        }
    });
    setEventText(
        page, kTierText,
        GetGameTextChar(isBoss ? "LC_EVENT_EVENT_World_BOSS_9" : "LC_EVENT_EVENT_Monster_siege_9"));
    UI_OnRelease(UI_GetNode(page, kGo), [](engine::Widget*) { Event_Goto(); });
    setEventText(page, kGoText,
                 GetGameTextChar(isBoss ? "LC_EVENT_EVENT_World_BOSS_7"
                                        : "LC_EVENT_EVENT_Monster_siege_12"));
    setEventText(page, kTipsTitle, GetGameTextChar("LC_EVENT_EVENT_title_tips"));
    setEventText(page, kHeadingText, GetGameTextChar("LC_EVENT_EVENT_Monster_siege_8"));

    engine::Node* figures = UI_GetNode(page, kFigures);
    if (isBoss) {
        const protocol::MonsterEventInfo& boss = *s.boss;
        setEventText(figures, kCaption, GetGameTextChar("LC_EVENT_ENENT_my_rank"));
        setEventText(figures, kDigits, std::to_string(d.rank()));
        setEventText(figures, kLine1,
                     GetGameTextChar("LC_EVENT_EVENT_World_BOSS_2") +
                         GetFormatNumberString(boss.maxhp(), true));
        setEventText(figures, kLine2,
                     GetGameTextChar("LC_EVENT_EVENT_World_BOSS_3") +
                         GetFormatNumberString(boss.curhp(), true));
        // The boss number is shown from the second boss on; for the first the line is filled but
        // hidden.
        UI_SetVisibleByTag(figures, kLine3, boss.bossnum() > 1);
        setEventText(
            figures, kLine3,
            GetGameTextChar("LC_EVENT_EVENT_World_BOSS_5") + std::to_string(boss.bossnum()));
        UI_SetVisibleByTag(figures, kStatusLine, true);
        setEventText(figures, kStatusLine,
                     GetGameTextChar("LC_EVENT_EVENT_World_BOSS_4") +
                         GetFormatNumberString(d.points(), true));
        // Both forms share one layout, so the boss form has to hide the pair that only an invasion
        // getting ready uses.
        UI_SetVisibleByTag(figures, kReadyText, false);
        UI_SetVisibleByTag(figures, kReadyCountdown, false);
    } else {
        const protocol::PersianInvasionStatusNtf& status = *s.invasion;
        setEventText(figures, kCaption, GetGameTextChar("LC_EVENT_EVENT_my_glory_point"));
        setEventText(figures, kDigits, GetFormatNumberString(d.points(), false));
        // The caption and its digits above show the points: their line would say them twice.
        UI_SetVisibleByTag(figures, kLine1, false);
        setEventText(figures, kLine2,
                     GetGameTextChar("LC_EVENT_EVENT_GuildRank") + std::to_string(d.rank()));
        setEventText(figures, kLine3,
                     GetGameTextChar("LC_EVENT_EVENT_title_point_alliance") +
                         GetFormatNumberString(d.alliancepoint(), false));
        const int st = status.status();
        // The status line and the ready text with its countdown exclude each other, so all three
        // are switched from this one test.
        const bool ready = st == PERSIAN_INVASION_READY;
        UI_SetVisibleByTag(figures, kStatusLine, !ready);
        UI_SetVisibleByTag(figures, kReadyText, ready);
        UI_SetVisibleByTag(figures, kReadyCountdown, ready);
        // Shared by the running and finished texts; a value of 3 out of 10 reads 3/10.
        const std::string progress =
            std::to_string(status.curvalue()) + "/" + std::to_string(status.maxvalue());
        if (ready) {
            setEventText(figures, kReadyText, GetGameTextChar("LC_EVENT_EVENT_Monster_siege_5"));
            startEventCountdown(figures, kReadyCountdown,
                                SecondsUntilServerTime(status.deltamsec()));
        } else if (st == PERSIAN_INVASION_UNJOIN) {
            setEventText(figures, kStatusLine, GetGameTextChar("LC_EVENT_EVENT_Monster_siege_11"));
        } else if (st == PERSIAN_INVASION_IN_PROGRESS) {
            setEventText(figures, kStatusLine,
                         GetGameTextChar("LC_EVENT_EVENT_Monster_siege_6") + progress);
        } else if (st == PERSIAN_INVASION_FINISH) {
            setEventText(figures, kStatusLine,
                         GetGameTextChar("LC_EVENT_EVENT_Monster_siege_7") + progress);
        }
    }
    appendDescription(page, GetGameTextChar(isBoss ? "LC_EVENT_EVENT_World_BOSS_6"
                                                   : "LC_EVENT_EVENT_Monster_siege_3"));
    // Kept for Event_Goto, which lets the boss form jump to the map only if the event was running
    // when this page was built.
    eventState()->isEventStart = fillHeader(page, e, true, false);

    if (isBoss) {
        const int rank = d.rank();
        const protocol::EventRankRewardInfo* shown = nullptr;
        bool attained = false;
        for (const protocol::EventRankRewardInfo& r : e.rankrewards()) {
            // The first band whose ranku reaches the rank wins, which relies on the bands coming
            // in rising order: with ranku values 1, 5 and 10, rank 4 takes the second. A rank of 0
            // or less matches none.
            if (rank > 0 && r.ranku() >= rank) {
                shown = &r;
                attained = true;
                break;
            }
        }
        // Unranked, or ranked below every band: the last band is previewed in grey. With the
        // values above, rank 20 ends here.
        if (!shown && e.rankrewards_size() > 0) shown = &e.rankrewards(e.rankrewards_size() - 1);
        if (shown) fillPreview(page, shown->items(), attained);
    } else {
        const protocol::EventRewardParamInfo* shown = nullptr;
        // There is no early exit, so the last tier that fits wins. With scores 100, 500 and 1000
        // in rising order, 600 points end on the 500 tier.
        for (const protocol::EventRewardParamInfo& t : e.rewards())
            if (t.score() <= d.points()) shown = &t;
        // Taken before the fallback below, which sets shown without the tier having been reached.
        const bool attained = shown != nullptr;
        // Below the lowest score, the first tier is previewed in grey as the next goal.
        if (!shown && e.rewards_size() > 0) shown = &e.rewards(0);
        if (shown) fillPreview(page, shown->items(), attained);
    }
}

void Event_Goto() {
    const EventState& s = *eventState();
    if (eventState()->invadeIsBoss) {
        // The start is tested before the record, so an event that was not running gives the
        // not-ready tip whether or not a boss record is held.
        if (!s.isEventStart) {
            TipsManager_ShowTips(GetGameTextChar("LC_ALERT_EVENT_NOT_READY"));
        } else if (!s.boss) {
            TipsManager_ShowTips(GetGameTextChar("LC_ALERT_SIGNIN_IS_OVER"));
        } else {
            CommUIFunc_JumpToWorldMap(s.boss->pos().xpos(), s.boss->pos().ypos());
        }
        return;
    }
    if (!s.invasion) return;
    // A player who has not joined is not taken to the status's position; a camp search is sent to
    // the server instead.
    if (s.invasion->status() == PERSIAN_INVASION_UNJOIN) {
        WaitingConnnect_Start();
        Packet_Cmd(SEARCH_PERSIAN_CAMP_REQ);
        return;
    }
    CommUIFunc_JumpToWorldMap(s.invasion->pos().xpos(), s.invasion->pos().ypos());
}

void Event_MonsterOpen() {
    if (!eventState()->detail) return;
    // Only the info part is copied, which keeps e valid through the closing and creating of pages.
    const protocol::EventInfo e = eventState()->detail->info();
    UI_ClosePageLayerByName(kEventMonsterPage);  // each answer builds its page anew
    engine::Widget* page = UI_CreatePageLayerByFileName(kEventMonsterPage);
    if (!page) return;
    bindBack(page, kEventMonsterPage);
    setEventText(page, kTipsTitle, GetGameTextChar("LC_EVENT_EVENT_title_tips"));
    setEventText(page, kLine2, GetGameTextChar("LC_EVENT_EVENT_Mobs"));
    // With the reward icons off, the award button stays unbound; in exchange the header shows the
    // short description.
    fillHeader(page, e, false, true);
    if (const qorex::CDataRow* client = eventClientRow(e.type()))
        appendDescription(page, GetGameTextChar(client->GetChar("Desc")));
    // The wave figures are filled by the same function that updates them later. If no wave record
    // is held yet, they stay as the layout has them.
    Event_Monster_Refresh();
}

void Event_Monster_Refresh() {
    // Looked up by name on each call, so a refresh while the page is closed does nothing.
    engine::Widget* page = UI_GetPageLayerByName(kEventMonsterPage);
    const auto& pve = eventState()->pve;
    if (!page || !pve) return;
    startEventCountdown(page, kWaveCountdown, SecondsUntilServerTime(pve->nextfreshtime()));
    setEventText(
        page, kLine1,
        GetGameTextChar("LC_EVENT_EVENT_Mobs_2") + "\xEF\xBC\x9A" + std::to_string(pve->killnum()));
    // For wave 3 of 10 the line ends in 3/10.
    setEventText(page, kStatusLine,
                 GetGameTextChar("LC_EVENT_EVENT_Monster_siege_6") +
                     std::to_string(pve->curwave()) + "/" + std::to_string(pve->maxwave()));
}
