// The reward pages: rank rewards, point tiers and damage tiers in one family of lists sharing a
// row cache ("UI/Event_rankaward", "UI/Boss_rankaward"), and one point tier's chest.
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "engine/Widget.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/event/event/Rules.h"
#include "game/event/event/State.h"
#include "game/event/event/event.h"
#include "qorex/CDataManager.h"

#include <array>

using event_detail::eventCachedRow;
using event_detail::eventState;
using event_detail::fillItemSlot;
using event_detail::loadEventImage;
using event_detail::setEventText;

namespace {

// Builds the reward pages. Each list opener turns its protocol entries into rows of a title and a
// pointer to the items, and openList then closes both list pages, creates the wanted one and fills
// a row widget per entry. Those widgets are kept in the event state and reused, so whatever one
// list sets on a row has to be set or hidden again by the next. The chest page stands apart: it
// clones its item cells anew each time.
enum AwardTag {
    kAwardBack = 14,
    kAwardHeader = 108,
    kAwardLimitLine = 236,
    kAwardRowTemplate = 85,
    kSign = 498,
    kAwardTitle = 88,
    kKillPanel = 2011,
    kKillText = 2034,
    kChestTemplate = 103,
    kChestList = 1640,
    kChestMarker = 349,
};
constexpr int kAwardRankList = 95;
constexpr int kBossRankList = 2036;
constexpr std::array<const char*, 3> kChestTitles = {"LC_ALLIANCE_FactionGift_Type3",
                                                     "LC_ALLIANCE_FactionGift_Type4",
                                                     "LC_ALLIANCE_FactionGift_Type5"};

using Items = google::protobuf::RepeatedPtrField<protocol::ProItemInfo>;

// Slots 1 to 4 below `parent`: shown with the entry's first four items, hidden past them.
void fillSlots(engine::Node* parent, const Items& items) {
    for (int j = 1; j <= 4; ++j) {
        engine::Node* slot = UI_GetNode(parent, j);
        if (!slot) continue;
        // Slots count from 1 and items from 0: with two items, slots 1 and 2 take items[0] and
        // items[1], and slots 3 and 4 are hidden. The hiding also clears what a reused row showed
        // before.
        const bool shown = j <= items.size();
        slot->setVisible(shown);
        if (shown) fillItemSlot(slot, items[j - 1]);
    }
}

struct AwardRow {
    event_rules::Title title;
    // Borrowed from the protocol message, which has to stay alive until openList has filled the
    // rows.
    const Items* items;
};

engine::Widget* openList(const char* layout, int listTag, const char* header,
                         const std::vector<AwardRow>& rows) {
    // The lists share their rows, so one reward list stands open at a time.
    UI_ClosePageLayerByName(kEventRankAwardPage);
    UI_ClosePageLayerByName(kBossRankAwardPage);
    engine::Widget* page = UI_CreatePageLayerByFileName(layout);
    if (!page) return nullptr;
    // The handler keeps the bare pointer, so the layout name must outlive the page; the callers
    // pass page name constants.
    UI_OnRelease(UI_GetNode(page, kAwardBack),
                 [layout](engine::Widget*) { UI_ClosePageLayerByName(layout); });
    setEventText(page, kAwardHeader, GetGameTextChar(header));
    engine::ListView* list = UI_GetListView(page, listTag);
    const auto* templ = dynamic_cast<const engine::Widget*>(UI_GetNode(page, kAwardRowTemplate));
    for (size_t i = 0; list && i < rows.size(); ++i) {
        // Rows are asked for by a number from 1, while the cache counts from 0: for i = 0 this is
        // row 1, held in awardRows[0], the entry pushed below.
        engine::Widget* row = Event_GetRankAwardPanel(static_cast<int>(i) + 1, templ);
        if (!row) break;
        // Set both ways, because a reused row may still show the sign of an earlier list.
        UI_SetVisibleByTag(row, kSign, !rows[i].title.sign.empty());
        if (!rows[i].title.sign.empty()) loadEventImage(row, kSign, rows[i].title.sign);
        setEventText(row, kAwardTitle, rows[i].title.text);
        fillSlots(row, *rows[i].items);
        // The cache's shared pointer goes in, not the bare one, so the row outlives the list and
        // can serve the next page.
        list->pushBackCustomItem(eventState()->awardRows[i]);
    }
    return page;
}

std::vector<AwardRow> rankRows(const RankRewards& rewards) {
    const std::string r = GetGameTextChar("LC_EVENT_rank");
    std::vector<AwardRow> rows;
    for (const protocol::EventRankRewardInfo& e : rewards)
        rows.push_back({event_rules::rankTitle(e.rankd(), e.ranku(), r), &e.items()});
    return rows;
}

}  // namespace

engine::Widget* Event_GetRankAwardPanel(int index, const engine::Widget* panelListItem) {
    return eventCachedRow(eventState()->awardRows, index, panelListItem);
}

void Event_AwardOpen(const RankRewards& rankRewards, int pointLimit) {
    engine::Widget* page = openList(kEventRankAwardPage, kAwardRankList, "LC_EVENT_rank_prize_list",
                                    rankRows(rankRewards));
    if (!page) return;
    // A limit of 0 means there is none, and the line is hidden instead of showing a zero.
    UI_SetVisibleByTag(page, kAwardLimitLine, pointLimit != 0);
    if (pointLimit != 0)
        setEventText(
            page, kAwardLimitLine,
            GameTextStringReplace(GetGameTextChar("LC_EVENT_EVENT_lowest_score_3"), pointLimit, 1));
}

void Event_BoosAwardOpen(const RankRewards& rankRewards, int) {
    engine::Widget* page = openList(kBossRankAwardPage, kBossRankList, "LC_EVENT_rank_prize_list",
                                    rankRows(rankRewards));
    if (!page) return;
    engine::Node* kill = UI_GetNode(page, kKillPanel);
    setEventText(kill, kKillText, GetGameTextChar("LC_EVENT_GVE_Mail_D4"));
    // The kill reward is optional state; without it the panel keeps its heading and the slots stay
    // as the layout has them.
    if (eventState()->killReward) fillSlots(kill, eventState()->killReward->items());
}

void Event_AwardPointOpen(const PointTiers& rankRewards) {
    std::vector<int> scores;
    // pointTitle takes the whole score list and an index, so the scores are gathered before the
    // first title is made.
    for (const protocol::EventRewardParamInfo& t : rankRewards) scores.push_back(t.score());
    const std::string r = GetGameTextChar("LC_EVENT_get_more_point_2");
    std::vector<AwardRow> rows;
    // Last tier first. The test steps i down before the body runs, so three tiers give 2, 1, 0, an
    // empty list gives nothing, and the unsigned index never wraps inside the body.
    for (size_t i = scores.size(); i-- > 0;)
        rows.push_back(
            {event_rules::pointTitle(scores, i, r), &rankRewards[static_cast<int>(i)].items()});
    if (engine::Widget* page =
            openList(kEventRankAwardPage, kAwardRankList, "LC_EVENT_rank_prize_list", rows))
        UI_SetVisibleByTag(page, kAwardLimitLine, false);
}

void Event_AwardBossHurtListOpen(const HurtTiers& rankRewards) {
    const std::string r = GetGameTextChar("LC_EVENT_EVENT_World_BOSS_12");
    const auto shortForm = [](int64_t v) {
        return GetFormatNumberString(static_cast<double>(v), true);
    };
    std::vector<AwardRow> rows;
    // Last tier first again. The flag i + 1 == size is true only for the final entry, so with
    // three tiers it is set on the first row made, at i = 2.
    for (int i = rankRewards.size(); i-- > 0;) {
        const protocol::MonsterHurtReward& e = rankRewards[i];
        rows.push_back({event_rules::damageTitle(e.lowhp(), e.highhp(), i + 1 == rankRewards.size(),
                                                 r, shortForm),
                        &e.items()});
    }
    if (engine::Widget* page =
            openList(kEventRankAwardPage, kAwardRankList, "LC_EVENT_EVENT_World_BOSS_9", rows))
        setEventText(page, kAwardLimitLine, GetGameTextChar("LC_EVENT_EVENT_World_BOSS_10"));
}

void Event_OpenAwardBox(const protocol::EventRewardParamInfo& awardBoxData, int index) {
    UI_ClosePageLayerByName(kEventChestPage);
    engine::Widget* page = UI_CreatePageLayerByFileName(kEventChestPage);
    if (!page) return;
    UI_OnRelease(UI_GetNode(page, kAwardBack),
                 [](engine::Widget*) { UI_ClosePageLayerByName(kEventChestPage); });
    // Only 1 to 3 have a title: index 2 takes kChestTitles[1]. Any other number keeps the layout's
    // own header.
    if (index >= 1 && index <= static_cast<int>(kChestTitles.size()))
        setEventText(page, kAwardHeader,
                     GetGameTextChar(kChestTitles[static_cast<size_t>(index - 1)]));
    engine::ListView* list = UI_GetListView(page, kChestList);
    const engine::Layout* templ = UI_GetLayout(page, kChestTemplate);
    if (!list || !templ) return;
    for (const protocol::ProItemInfo& item : awardBoxData.items()) {
        std::shared_ptr<engine::Layout> cell = UI_GetCloneLayout(templ);
        const qorex::CDataRow* row = Util_GetItemRow(item.id());
        setEventText(cell.get(), 2, GetFormatNumberString(item.amount(), false));
        // An item without a table row still gets a cell with its amount, so the number of cells
        // agrees with the width worked out from items_size below.
        if (row) {
            Util_SetIcon(UI_GetImageView(cell.get(), 1), row);
            setEventText(cell.get(), 3, GetGameTextChar(row->GetChar("STR_LC_T")));
            const std::string corner = Util_GetItemCaption(row);
            setEventText(cell.get(), 4, corner);
            UI_SetVisibleByTag(cell.get(), 4, !corner.empty());
        }
        list->pushBackCustomItem(cell);
    }
    // The row of items stands centred on the marker, the list as wide as its items.
    const float width =
        templ->getContentSize().width * static_cast<float>(awardBoxData.items_size());
    // With a template 100 wide and three items the list becomes 300 wide, and its x is set 150
    // left of the marker.
    list->setContentSize({width, list->getContentSize().height});
    if (const engine::Node* marker = UI_GetNode(page, kChestMarker))
        list->setPositionX(marker->getPositionX() - width / 2);
}
