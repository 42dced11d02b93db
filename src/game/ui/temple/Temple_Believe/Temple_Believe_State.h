// The state of the module `ui/Temple_Believe`, one struct replaced whole at each load, shared by
// the module's store, talent page and page-management files.
#pragma once

#include "game/ui/temple/Temple_Believe/Temple_Believe.h"
#include "script/ModuleState.h"

#include <map>
#include <memory>

namespace engine {
class Layout;
class Text;
class Widget;
}  // namespace engine
namespace qorex {
class CDataRow;
class stProRunePage;
}  // namespace qorex

namespace game::temple {

struct BelieveState {
    TalentSelection sel;
    int heroMaxLv = 0;  // the commander's highest level, read once per login
    bool tree1Inited = false, tree2Inited = false;
    std::map<int, int> pageVipCache;                      // page number -> VIP level
    std::map<int, std::shared_ptr<engine::Layout>> rows;  // row number -> kept row
    std::map<int, engine::Text*> nameLabels;              // row number -> its name label
};

script::ModuleState<BelieveState>& believeState();

// The account's page in use (TalentPageID).
int pageInUse();
// The cached record of a page, or nothing.
qorex::stProRunePage* cachedPage(int page);
// A talent's data row at a level, or nothing.
const qorex::CDataRow* talentRow(int id, int level);
// Binds the pages' named functions (from the module's load).
void loadPages();
// Arms the page bar's management controls on a new talent page.
void wireManagement(engine::Widget* page);

}  // namespace game::temple
