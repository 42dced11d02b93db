// The page state of the module `ui/UserOption_language`, one struct replaced whole at each load.
#pragma once

#include "engine/Timeline.h"
#include "script/ModuleState.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Whether the client ships the text table of the language (English always counts): the
// language page offers only those.
bool UserOption_language_TextTableShips(std::string_view code);

namespace game::useroption {

struct PagesState {
    // The language page's chosen code and row while it is open.
    std::string chosenCode = "en";
    int chosenRow = 1;
    // The flag page's mode and marked flag while it is open.
    bool allianceFlag = false;
    int markedFlag = 0;
    // The push settings of the last answer (Key, Value), edited in place by the page, whether a
    // switch was tapped since it opened, and one slider per setting shown.
    std::vector<std::pair<int, bool>> settings;
    bool needReport = false;
    std::vector<std::shared_ptr<engine::Timeline>> sliders;
};

script::ModuleState<PagesState>& pagesState();

// Binds the pages' names and the settings answer (from the module's load).
void UserOption_language_LoadPages();

}  // namespace game::useroption
