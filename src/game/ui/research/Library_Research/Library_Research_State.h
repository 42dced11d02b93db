// The state of the module `ui/Library_Research`, one struct replaced whole at each load, shared by
// the module's store, tree page and upgrade page files.
#pragma once

#include "game/ui/research/Library_Research/Library_Research.h"
#include "script/ModuleState.h"

namespace qorex {
class CDataRow;
}

namespace game::research {

struct ResearchState {
    bool hasPullMsg = false;  // the research list came this login
    int needFocusTab = -1;    // pending focus target; -1 none
    int needFocusId = -1;
    int currSelPageIndex = kResearchTabCombat;
    ResearchSelection sel;   // the node last tapped
    double imgbgHeight = 0;  // the upgrade background's full height, once shortened
};

script::ModuleState<ResearchState>& researchState();

// The level-1 (or given level) row of a research, or nothing.
const qorex::CDataRow* researchRow(int id, int level);
// The running research's id, 0 when none runs.
int runningId();
// Binds the pages' named functions (from the module's load).
void loadPages();

}  // namespace game::research
