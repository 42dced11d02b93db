// The talent module's rules: the trees, line colours, effect texts, the detail page's matrix and
// the VIP level that opens a talent page.
#include "game/ui/temple/Temple_Believe/Temple_Believe_Rules.h"
#include "game/ui/temple/Temple_Believe/Temple_Believe_State.h"

#include "game/Util/Util.h"

#include <algorithm>
#include <cstdlib>

// Holds the talent module's rules as functions that touch no widgets and no shared selection. The
// caller passes in levels and points and gets back what to show: one function settles which
// controls work, another keeps the chosen level in bounds, and others turn values into text and
// colours. The search for a page's VIP level reads its data through a callback.
const std::vector<int>& Temple_Believe_TreeIds(int tree) {
    static const std::vector<int> military = {201, 202, 203, 204, 205, 207, 208, 209, 210,
                                              212, 213, 214, 215, 216, 217, 218, 219};
    static const std::vector<int> economy = {101, 102, 103, 105, 106, 107, 108, 109, 111,
                                             112, 113, 114, 115, 116, 117, 119, 120, 121};
    static const std::vector<int> none;
    if (tree == kTalentTreeMilitary) return military;
    if (tree == kTalentTreeEconomy) return economy;
    return none;
}

engine::Color3B Temple_Believe_LineColor(bool met, bool pageInUse) {
    if (!met) return {175, 171, 165};
    return pageInUse ? engine::Color3B{74, 174, 232} : engine::Color3B{91, 88, 85};
}

std::string Temple_Believe_EffectText(int hundredths) {
    std::string text = hundredths < 0 ? "-" : "+";
    const int magnitude = std::abs(hundredths);
    text += std::to_string(magnitude / 100);
    // 1250 gives "+12.5%", 1205 gives "+12.05%" and 1200 gives "+12%": a trailing zero is dropped,
    // a leading one kept.
    if (const int rest = magnitude % 100) {
        text += rest % 10 == 0 ? "." + std::to_string(rest / 10)
                               : (rest < 10 ? ".0" : ".") + std::to_string(rest);
    }
    return text + "%";
}

TalentDetailView Temple_Believe_DetailView(const TalentDetailInput& in) {
    TalentDetailView v;
    if (!in.opened) {
        v.locked = true;
        return v;
    }
    if (in.stored >= in.maxLevel) {
        v.atMax = true;
        return v;
    }
    // Each level costs one point: with 5 points, stored level 2 and target 4, 3 are left.
    v.left = in.points - (in.target - in.stored);
    if (in.points <= 0) {
        v.lackOfPoints = true;
        return v;
    }
    v.saveEnabled = in.target != in.stored;
    v.addEnabled = in.target < in.maxLevel && v.left > 0;
    v.reduceEnabled = in.target > in.stored;
    return v;
}

int Temple_Believe_StepTarget(int target, int delta, int stored, int maxLevel) {
    // The lower bound is applied last, so the stored level wins if it exceeds maxLevel.
    return std::max(stored, std::min(maxLevel, target + delta));
}

std::optional<int> Temple_Believe_FindPageVipLevel(int pageNum, int maxVip,
                                                   const VipFuncOf& funcOf) {
    if (!funcOf) return std::nullopt;
    for (int level = 1; level <= maxVip; ++level) {
        const std::optional<std::string> funcs = funcOf(level);
        if (!funcs) continue;
        for (const std::string& item : StringSplite(*funcs, ";")) {
            const std::vector<std::string> parts = StringSplite(item, "#");
            const int type = parts.empty() ? 0 : static_cast<int>(ToNumber(parts[0]));
            const int value = parts.size() < 2 ? 0 : static_cast<int>(ToNumber(parts[1]));
            // Levels are tried in ascending order, so the first match is the lowest. The value
            // counts pages beyond the first: 2 covers pages up to 3.
            if (type == kVipFuncTalentPages && value + 1 >= pageNum) return level;
        }
    }
    return std::nullopt;
}
