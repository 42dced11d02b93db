// The research module's rules: the trees, prerequisite codes, locks, line colours, taps, bars,
// the focus scroll, the real time, the instant price and the upgrade page's button matrix.
#include "game/ui/research/Library_Research/Library_Research.h"

#include "game/Util/Util.h"
#include "game/ui/research/ResearchTime.h"
#include "script/Log.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns research ids, levels, costs and times into the decisions the pages display. The functions
// keep no changing state and get what they need as arguments, with held levels supplied through a
// callback. Locks build on the prerequisite check, which builds on the code decoder, and the real
// time feeds the instant price.
std::vector<int> span(int first, int last) {
    std::vector<int> ids;
    for (int id = first; id <= last; ++id) ids.push_back(id);
    return ids;
}
std::vector<int> joined(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

// Code 20103 gives research 201 at level 3. Two digits are kept for the level, so 99 is the
// highest a code can express.
std::optional<ResearchPreCond> Library_Research_DecodePreCond(int code) {
    if (code <= 0) return std::nullopt;
    return ResearchPreCond{code / 100, code % 100};
}

// The lists are built once and returned by reference, so callers may keep the reference. The ids
// have gaps: 212 to 214 and 318 are in no tree.
const std::vector<int>& Library_Research_TreeIds(int tab) {
    static const std::vector<int> economy = span(101, 109);
    static const std::vector<int> combat = joined(span(201, 211), span(215, 224));
    static const std::vector<int> production = joined(span(301, 317), span(319, 323));
    static const std::vector<int> none;
    switch (tab) {
        case kResearchTabEconomy:
            return economy;
        case kResearchTabCombat:
            return combat;
        case kResearchTabProduction:
            return production;
        default:
            return none;
    }
}

std::optional<int> Library_Research_TabOf(int researchId) {
    for (int tab : {kResearchTabEconomy, kResearchTabCombat, kResearchTabProduction}) {
        const std::vector<int>& ids = Library_Research_TreeIds(tab);
        if (std::find(ids.begin(), ids.end(), researchId) != ids.end()) return tab;
    }
    return std::nullopt;
}

bool Library_Research_IsSelectableTab(int tab) {
    return tab == kResearchTabEconomy || tab == kResearchTabCombat || tab == kResearchTabProduction;
}

bool Library_Research_PreCondMet(int code, const ResearchLevelOf& levelOf) {
    const auto pre = Library_Research_DecodePreCond(code);
    // Without a callback every level counts as 0. Code 20103 is unmet at level 2 and met from
    // level 3 on.
    return !pre || (levelOf ? levelOf(pre->id) : 0) >= pre->level;
}

bool Library_Research_IsLocked(const std::array<int, 3>& codes, const ResearchLevelOf& levelOf) {
    return std::any_of(codes.begin(), codes.end(),
                       [&](int code) { return !Library_Research_PreCondMet(code, levelOf); });
}

engine::Color3B Library_Research_LineColor(bool met) {
    return met ? engine::Color3B{74, 174, 232} : engine::Color3B{175, 171, 165};
}

ResearchTap Library_Research_TapRoute(int level, int maxLevel) {
    // A level above the maximum is cut to it, so the detail page never shows more than the full
    // level.
    if (level >= maxLevel) return {ResearchTapRoute::Detail, maxLevel};
    return {ResearchTapRoute::Upgrade, level};
}

double Library_Research_Percent(int64_t value, int64_t goal) {
    if (goal <= 0) return value > 0 ? 100.0 : 0.0;
    if (value <= 0) return 0.0;
    if (value >= goal) return 100.0;
    // Multiplied as doubles, so large amounts cannot overflow the integer range: 3 of 8 gives
    // 37.5.
    return static_cast<double>(value) * 100.0 / static_cast<double>(goal);
}

double Library_Research_FocusPercent(double nodeY, double nodeHeight, double panelHeight) {
    // Written as a negated comparison so that a height that is not a number is caught too.
    if (!(panelHeight > 0)) return 0.0;
    // A node at y 600, 100 high, in a panel of 1000 gives 30; one reaching past the top would go
    // negative and is held at 0.
    const double r = 1.0 - (nodeY + nodeHeight) / panelHeight;
    return std::clamp(r, 0.0, 1.0) * 100.0;
}

double Library_Research_UsableFactor(double factor) {
    if (ResearchTime_FactorUsable(factor)) return factor;
    script::log().warn("research time: factor {} is no usable number, counted as 1", factor);
    return 1.0;
}

double Library_Research_RealSeconds(int64_t baseSeconds, double factor) {
    return ResearchTime_RealSeconds(baseSeconds, Library_Research_UsableFactor(factor));
}

int64_t Library_Research_InstantPrice(double realSeconds, const std::vector<ResearchCost>& costs) {
    int64_t price = TimeConvertToDiamond(realSeconds);
    for (const ResearchCost& c : costs)
        if (c.cost > 0 && c.held < c.cost)
            price += ResConvertToDiamond(c.priceColumn, static_cast<double>(c.cost - c.held));
    return price;
}

// The instant button ignores short resources and another running research, because the first are
// paid for in its price. The normal button needs all resources and a free queue. While the
// selected research itself runs, the whole panel is hidden.
ResearchLvupButtons Library_Research_LvupButtons(const ResearchLvupInput& in) {
    ResearchLvupButtons out;
    out.panelShown = in.opened && in.preCondsMet && !(in.running && in.runningSelected);
    out.instantEnabled = out.panelShown;
    out.researchEnabled = out.panelShown && !in.resourceShort && !in.running;
    out.realTimeShown = !in.running;
    out.queueFullShown = in.running;
    return out;
}

// Research 201 with kind 2 becomes 20102, and the library's id 0 with kind 1 becomes 1. The kind
// must stay below 100 or it would spill into the id.
int Library_Research_GotoNumber(int id, int kind) {
    return id * 100 + kind;
}

// Unlike the prerequisite decoder it has no empty result: 0 gives id 0 and kind 0, which matches
// neither known kind.
ResearchPreCond Library_Research_DecodeGoto(int number) {
    return {number / 100, number % 100};
}
