// Rows the report pages and report lists share.
#include "game/ui/mail/ReportRows.h"

#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "game/Enum/DataFileType.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/mail/MailListPage.h"
#include "game/ui/mail/Mail_Main_List.h"
#include "game/ui/troops/SoldierCamp_Train/SoldierCamp_Train.h"
#include "qorex/CDataManager.h"

#include <algorithm>
#include <memory>

namespace mail {
namespace {

// Builds and measures the two-to-a-row blocks that reports share, and sizes cards around them. The
// adders clone a row template, fill its left and right cells through arrays of four widget tags,
// and append the row to a ListView; counting and height functions work out the space from the
// entries without making widgets. Troop rows are added and counted by the same walk, while award
// rows must match PairRows in the header. Nothing is kept between calls, and the adders never
// clear a list, so one that is filled again goes through ResetInnerList first.
const qorex::CDataRow* row(int table, int id) {
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    return data ? data->GetGameData(table, id) : nullptr;
}

// The tags are read by position: portrait, count, attack type, star. The whole cell is hidden
// first and shown again only for a real troop kind, so a null entry or a total on the right leaves
// an empty half.
void setTroopCell(engine::Node* pair, const qorex::QXProperty* entry, bool exact,
                  const int (&tags)[4]) {
    for (int tag : tags) UI_SetVisibleByTag(pair, tag, false);
    if (!entry || entry->GetInt("ArmyType") <= 0) return;
    for (int tag : tags) UI_SetVisibleByTag(pair, tag, true);
    // Without a table row the images stay as the template has them, but the count below is still
    // written.
    if (const qorex::CDataRow* w = row(DataFileWarriorData, entry->GetInt("ArmyType"))) {
        if (auto* icon = UI_GetImageView(pair, tags[0]))
            icon->loadTexture(w->GetChar("Icon"), engine::TextureResType::Plist);
        if (auto* kind = UI_GetImageView(pair, tags[2]))
            kind->loadTexture(SoldierCamp_Train_ArmyTypeIcon(w->GetInt("INT_AtkType")),
                              engine::TextureResType::Plist);
        if (auto* star = UI_GetImageView(pair, tags[3])) {
            star->loadTexture(CommUIFunc_GetSoldierStartIconByStarLv(w->GetInt("INT_Level")),
                              engine::TextureResType::Plist);
            // The badge takes the size of the texture just loaded instead of the template's.
            star->ignoreContentAdaptWithSize(true);
        }
    }
    // Zero means the amount is withheld, not that there are no troops, so it gets its own text and
    // no "~" even when the report is not exact.
    const int count = entry->GetInt("ArmyCount");
    UI_SetTextByTag(pair, tags[1],
                    count == 0 ? GetGameTextChar("LC_BUILD_Tower_detail6")
                               : (exact ? "" : "~") + GetFormatNumberString(count, false));
}

// The fill functions read these by position: 0 icon, 1 name, 2 count, 3 caption. Both arrays must
// keep that order.
constexpr int kLeftAward[4] = {kAwardLeftIcon, kAwardLeftName, kAwardLeftCount, kAwardLeftCaption};
constexpr int kRightAward[4] = {kAwardRightIcon, kAwardRightName, kAwardRightCount,
                                kAwardRightCaption};

using CellFill = void (*)(engine::Node* pair, const qorex::QXProperty& entry, const int (&tags)[4]);

void addPairs(engine::ListView* list, const engine::Layout* pairTemplate,
              const qorex::QXPropertyList& entries, CellFill fill) {
    if (!list) return;
    // Steps by two to match PairRows: 5 entries make 3 rows, the last with an empty right cell.
    for (int i = 0; i < entries.Count(); i += 2) {
        std::shared_ptr<engine::Layout> pair = UI_GetCloneLayout(pairTemplate);
        if (!pair) return;
        // Both cells start hidden because a fill function shows only the widgets it uses. That
        // keeps the right half empty after an odd last entry, and the name and caption hidden for
        // resources.
        for (const int* tags : {kLeftAward, kRightAward})
            for (int k = 0; k < 4; ++k) UI_SetVisibleByTag(pair.get(), tags[k], false);
        fill(pair.get(), *entries.At(i), kLeftAward);
        // Relies on At giving null for the index just past the end.
        if (const qorex::QXProperty* next = entries.At(i + 1)) fill(pair.get(), *next, kRightAward);
        list->pushBackCustomItem(pair);
    }
}

// An item whose ID is not in the table still shows its cell and amount; icon, name and caption
// then stay as the template has them.
void fillItem(engine::Node* pair, const qorex::QXProperty& item, const int (&tags)[4]) {
    for (int tag : tags) UI_SetVisibleByTag(pair, tag, true);
    if (const qorex::CDataRow* r = row(DataFileItem, item.GetInt("ID"))) {
        Util_SetIcon(dynamic_cast<engine::Widget*>(UI_GetNode(pair, tags[0])), r);
        UI_SetTextByTag(pair, tags[1], GetGameTextChar(r->GetChar("STR_LC_T")));
        UI_SetTextByTag(pair, tags[3], r->GetChar("STR_Pic"));
    }
    UI_SetTextByTag(pair, tags[2], "x" + std::to_string(item.GetInt("Amount")));
}

void fillResource(engine::Node* pair, const qorex::QXProperty& res, const int (&tags)[4]) {
    UI_SetVisibleByTag(pair, tags[0], true);
    UI_SetVisibleByTag(pair, tags[2], true);
    const int type = res.GetInt("Type");
    // The double serves only the icon and grade lookups. The text below prints the 64-bit integer,
    // since a double is exact for whole numbers only up to 2^53.
    const auto amount = static_cast<double>(res.GetInt64("Amount"));
    Util_SetIconInWidget(dynamic_cast<engine::Widget*>(UI_GetNode(pair, tags[0])),
                         CommUIFunc_GetBigIconByResType(type, amount),
                         CommUIFunc_GetResGradeByAmount(type, amount));
    UI_SetTextByTag(pair, tags[2], std::to_string(res.GetInt64("Amount")));
}

}  // namespace

// Walks a troop list: a total entry (army type 0) goes to `total`, the troop kinds two to a row
// to `pair` (the right one may be null or a total, which the cell hides).
template <class Total, class Pair>
void forEachTroopPair(const qorex::QXPropertyList& entries, Total total, Pair pair) {
    bool taken = false;  // the entry already stands in the right cell of the row before
    for (int i = 0; i < entries.Count(); ++i) {
        const qorex::QXProperty* e = entries.At(i);
        if (e->GetInt("ArmyType") == 0) {
            total(*e);
            continue;
        }
        // For a list of total, A, B, C, the total goes to its own callback, A is paired with B, B
        // is passed over here, and C is paired with null, which makes two rows.
        if (taken) {
            taken = false;
            continue;
        }
        taken = true;
        pair(e, entries.At(i + 1));
    }
}

void AddTroopPairs(engine::ListView* troops, const engine::Layout* pairTemplate,
                   engine::Node* titleRow, int numberTag, const qorex::QXPropertyList& entries,
                   bool exact) {
    // Without a list the total is not written into the title row either.
    if (!troops) return;
    // In the order setTroopCell reads them: portrait, count, attack type, star.
    static constexpr int left[4] = {kTroopLeftIcon, kTroopLeftCount, kTroopLeftAtkType,
                                    kTroopLeftStar};
    static constexpr int right[4] = {kTroopRightIcon, kTroopRightCount, kTroopRightAtkType,
                                     kTroopRightStar};
    forEachTroopPair(
        entries,
        [&](const qorex::QXProperty& e) {
            // Should a list hold several totals, the last one stands.
            UI_SetTextByTag(
                titleRow, numberTag,
                (exact ? "" : "~") + GetFormatNumberString(e.GetInt("ArmyCount"), false));
        },
        [&](const qorex::QXProperty* l, const qorex::QXProperty* r) {
            std::shared_ptr<engine::Layout> pair = UI_GetCloneLayout(pairTemplate);
            // Leaves only this callback, not the walk, so a total further on is still written when
            // the template cannot be cloned.
            if (!pair) return;
            setTroopCell(pair.get(), l, exact, left);
            setTroopCell(pair.get(), r, exact, right);
            troops->pushBackCustomItem(pair);
        });
}

int TroopPairRows(const qorex::QXPropertyList& entries) {
    int rows = 0;
    forEachTroopPair(
        entries, [](const qorex::QXProperty&) {},
        [&rows](const qorex::QXProperty*, const qorex::QXProperty*) { ++rows; });
    return rows;
}

// Appends below whatever the list already holds, which lets a caller stack resource pairs under
// item pairs in one list.
void AddItemPairs(engine::ListView* list, const engine::Layout* pairTemplate,
                  const qorex::QXPropertyList& items) {
    addPairs(list, pairTemplate, items, fillItem);
}

void AddResourcePairs(engine::ListView* list, const engine::Layout* pairTemplate,
                      const qorex::QXPropertyList& resources) {
    addPairs(list, pairTemplate, resources, fillResource);
}

void SizeCard(engine::Node* card, engine::ListView* inner, engine::Node* header,
              engine::Node* title, engine::Node* background) {
    // Without any one of these three the card keeps its old size and positions; title and
    // background may be missing.
    if (!card || !inner || !header) return;
    // Rows added since the last layout count in the inner height only after this call.
    inner->doLayout();
    const float listHeight = inner->getInnerContainerSize().height;
    inner->setContentSize({inner->getContentSize().width, listHeight});
    const float height = listHeight + header->getContentSize().height;
    card->setContentSize({card->getContentSize().width, height});
    if (background) {
        // The background spans the card from its foot up to the title, whatever its anchor.
        const float backHeight = height - (title ? title->getContentSize().height : 0.0f);
        background->setContentSize({background->getContentSize().width, backHeight});
        // Multiplying by the anchor puts the lower edge at the card's foot. For a card of 300 and
        // a title of 40 the background is 260 high, placed at 130 with an anchor of 0.5 and at 0
        // with an anchor of 0.
        background->setPosition(background->getPosition().x,
                                backHeight * background->getAnchorPoint().y);
    }
    inner->setPosition(0, 0);
    header->setPosition(0, listHeight);
}

engine::ListView* ResetInnerList(engine::Node* card, const engine::Node& model, int listTag) {
    engine::ListView* inner = UI_GetListView(card, listTag);
    const engine::ListView* was = UI_GetListView(&model, listTag);
    // If either list is missing nothing is reset: the card's list comes back with its rows, or
    // null when the card has none.
    if (!inner || !was) return inner;
    inner->removeAllItems();
    // Binding stretches a list to its content, and the inner container is never smaller than the
    // list. Without this step a card that held five rows would keep that height when filled again
    // with one.
    inner->setContentSize(was->getContentSize());
    inner->setVisible(was->isVisible());
    return inner;
}

float InnerListHeight(const engine::Node& model, int listTag, float rowsHeight, int rows) {
    const engine::ListView* inner = UI_GetListView(&model, listTag);
    if (!inner) return 0;
    // Margins lie only between rows: 3 rows of 60, passed as 180, with a margin of 5 give 180 + 10
    // = 190. A template list 200 high would still win below.
    const float stacked = rowsHeight + inner->getItemsMargin() * static_cast<float>(rows - 1);
    // With no rows the sum above would subtract a margin, so it is replaced by 0 and the
    // template's height decides.
    return std::max(inner->getContentSize().height, rows > 0 ? stacked : 0.0f);
}

float TemplateHeight(const engine::Node* page, int tag) {
    const engine::Node* t = UI_GetNode(page, tag);
    return t ? t->getContentSize().height : 0.0f;
}

void FillTile(engine::Node* parent, int64_t createTimeMs, const qorex::QXProperty& pos, int timeTag,
              int posTag, int goToTag) {
    UI_SetTextByTag(parent, timeTag, MailTimeText(createTimeMs));
    const int x = pos.GetInt("XPos"), y = pos.GetInt("YPos");
    UI_SetTextByTag(parent, posTag, "X:" + std::to_string(x) + " Y:" + std::to_string(y));
    if (auto* go = dynamic_cast<engine::Widget*>(UI_GetNode(parent, goToTag))) {
        // X goes into the int user value and Y into the 64-bit one, so the release handler gets
        // the tile from the button itself and captures nothing.
        go->setUserInt(x);
        go->setUserInt64(y);
        UI_OnRelease(go, [](engine::Widget* w) { Mail_Main_List_EventGoTo(w); });
    }
}

}  // namespace mail
