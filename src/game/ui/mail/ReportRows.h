// Rows the report pages and report lists share: troop kinds two to a row under a section title,
// item and resource awards two to a row, a card sized to its inner list, and the sizes a bound
// card takes, worked from its record alone.
#pragma once

#include "qorex/CQXBaseData.h"

namespace engine {
class Layout;
class ListView;
class Node;
}  // namespace engine

namespace mail {

// Tags of a troop pair row: per cell the portrait, count, attack-type badge and star badge.
enum ETroopPairTag {
    kTroopLeftIcon = 490,
    kTroopLeftCount = 491,
    kTroopLeftAtkType = 504,
    kTroopLeftStar = 506,
    kTroopRightIcon = 495,
    kTroopRightCount = 494,
    kTroopRightAtkType = 505,
    kTroopRightStar = 507,
};

// Tags of an award pair row: per cell the icon, name, count and icon caption.
enum EAwardPairTag {
    kAwardLeftIcon = 71,
    kAwardLeftName = 297,
    kAwardLeftCount = 298,
    kAwardLeftCaption = 1582,
    kAwardRightIcon = 484,
    kAwardRightName = 485,
    kAwardRightCount = 486,
    kAwardRightCaption = 1583,
};

// Walks a troop list: a total entry (army type 0) writes its count into the title row's
// `numberTag`, with "~" when not exact; troop kinds go two to a row. A withheld count (0) shows
// the hidden-amount text.
void AddTroopPairs(engine::ListView* troops, const engine::Layout* pairTemplate,
                   engine::Node* titleRow, int numberTag, const qorex::QXPropertyList& entries,
                   bool exact);

// The rows AddTroopPairs makes of a troop list.
int TroopPairRows(const qorex::QXPropertyList& entries);
// The rows an award list of `count` entries takes, two to a row.
inline int PairRows(int count) {
    return count > 0 ? (count + 1) / 2 : 0;
}

// Item entries ("ID", "Amount") two to a row: icon, name and caption from the item table,
// count "x" and the amount. A slot without an entry stays hidden.
void AddItemPairs(engine::ListView* list, const engine::Layout* pairTemplate,
                  const qorex::QXPropertyList& items);
// Resource entries ("Type", "Amount") two to a row: the big icon on its grade, the bare amount,
// no name.
void AddResourcePairs(engine::ListView* list, const engine::Layout* pairTemplate,
                      const qorex::QXPropertyList& resources);

// Sizes a card to its inner list: the list at the bottom as tall as its content, the header
// right above it, the background from the card's foot as tall as the card less the title.
void SizeCard(engine::Node* card, engine::ListView* inner, engine::Node* header,
              engine::Node* title, engine::Node* background);

// A card's inner list bound anew: emptied and back at its template's size, so it measures as a
// fresh copy does.
engine::ListView* ResetInnerList(engine::Node* card, const engine::Node& model, int listTag);
// The height SizeCard gives the inner list `listTag` of `model` holding `rows` rows of
// `rowsHeight` in all: the rows and the list's margins, at least the template list's height.
float InnerListHeight(const engine::Node& model, int listTag, float rowsHeight, int rows);
// The content height of template `tag` on `page` (a row an inner list is made of); 0 without it.
float TemplateHeight(const engine::Node* page, int tag);

// The head of a card or report item: the time, the tile text and the go-to button.
void FillTile(engine::Node* parent, int64_t createTimeMs, const qorex::QXProperty& pos, int timeTag,
              int posTag, int goToTag);

}  // namespace mail
