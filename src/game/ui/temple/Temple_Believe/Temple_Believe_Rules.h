// The talent pages' rules: the trees, line colours, effect texts, the detail page's matrix and
// the VIP level that opens a talent page. Widget-free, so they are tested alone.
#pragma once

#include "engine/Types.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The talent ids of a tree in display order; empty for any other value.
const std::vector<int>& Temple_Believe_TreeIds(int tree);
// The colour of a prerequisite line: #4AAEE8 met on the page in use, #5B5855 met on another page,
// #AFABA5 not met.
engine::Color3B Temple_Believe_LineColor(bool met, bool pageInUse);
// An effect in hundredths of a percent as shown: "+" value / 100 in its shortest form "%".
std::string Temple_Believe_EffectText(int hundredths);

// What decides the detail page's panel and buttons.
struct TalentDetailInput {
    bool opened = true;  // every prerequisite met
    int stored = 0;      // the level saved on the page
    int target = 0;      // the level chosen, not yet saved
    int maxLevel = 0;
    int points = 0;  // the page's unspent points
};
struct TalentDetailView {
    bool locked = false;        // only the prerequisites show
    bool atMax = false;         // only the final effect shows
    bool lackOfPoints = false;  // the lack-of-points text and the add-experience button
    int left = 0;               // points left after the target
    bool reduceEnabled = false, addEnabled = false, saveEnabled = false;
    bool operator==(const TalentDetailView&) const = default;
};
TalentDetailView Temple_Believe_DetailView(const TalentDetailInput& in);
// The target level after one add or reduce, within the stored and the highest level.
int Temple_Believe_StepTarget(int target, int delta, int stored, int maxLevel);

// The VIP level that opens page number `pageNum` (from 1): the first level from 1 to `maxVip`
// whose functions ("type#value;...", malformed parts counting as 0) give type 8 a value of at
// least `pageNum` - 1; nothing when no level does. `funcOf` gives a level's functions, or
// nothing for a level without a row.
using VipFuncOf = std::function<std::optional<std::string>(int level)>;
std::optional<int> Temple_Believe_FindPageVipLevel(int pageNum, int maxVip,
                                                   const VipFuncOf& funcOf);
