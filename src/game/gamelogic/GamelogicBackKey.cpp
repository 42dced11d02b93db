// The device's back key: the quit box, and the close work of the pages the back key closes.
#include "game/UISystem/MessageBox.h"
#include "game/Util.h"
#include "game/gamelogic/GamelogicSession.h"
#include "game/gamelogic/GamelogicSessionState.h"
#include "game/ui/BuildingFuncMenu.h"
#include "game/ui/MainMenuBar.h"

#include "qorex/CGameLogic.h"
#include "qorex/CQXUtils.h"
#include "qorex/HostCalls.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <functional>
#include <string_view>
#include <unordered_map>

namespace {

// Handles the device's back key in two separate ways. A key release asks whether to quit and
// leaves the game only on the confirm button. For a page closed by the key, a table keyed by page
// name gives the follow-up work that the page needs, such as returning the camera, showing the
// menu bar or calling the page's own close function through the registry.
constexpr double kFocusBackSeconds = 0.2;

// Returns the camera from the building it was focused on; shared by the two building pages.
void cameraBack() {
    qorex::CQXUtils::FocusDesBack(kFocusBackSeconds, "");
}

// Calls through the registry, so this code needs only the function's name and not the header of
// its module.
void byName(const char* name) {
    script::Registry::instance().call<void()>(name);
}

// The close work by the closed page's name.
const std::unordered_map<std::string_view, std::function<void()>>& closeTable() {
    // Built once, on the first lookup. The keys are views of string literals, which live as long
    // as the program; a key made from a temporary string would dangle.
    static const std::unordered_map<std::string_view, std::function<void()>> table = {
        {"UI/levelup_notice", [] { Gamelogic_InitGuide(false); }},
        {"UI/BuildingInfo",
         [] {
             cameraBack();
             MainMenu_ShowMainMenuBar();
         }},
        // Finished like its close buttons, so the menu bar does not stay hidden behind it.
        {"UI/BuildingLvup",
         [] {
             cameraBack();
             MainMenu_ShowMainMenuBar();
             StartCloseMainCityBuildPanel();
         }},
        {"UI/CityWall_Repair", [] { byName("CityWall_Repair_Close"); }},
        {"UI/Hospital_Repair", [] { byName("Hospital_Repair_Close"); }},
        {"UI/Material_List", [] { byName("Material_List_Close"); }},
        {"UI/Material_Single", [] { byName("Material_Single_Close"); }},
        {"UI/UserOption_music", [] { byName("OpitonPage_Close"); }},
        {"UI/SoldierCamp_Train", [] { byName("SoldierCamp_Train_ClosePage"); }},
        {"UI/ui_SpeedUpList", [] { byName("SpeedUp_ClosePage"); }},
        {"UI/UserOption_rank", [] { byName("UserOption_rank_ClosePage"); }},
        {"UI/union_chests", [] { byName("Union_BaseInfo_Refresh"); }},
        {"UI/union_research_detail", [] { byName("Union_ResearchDetail_ClosePage"); }},
        {"UI/UserOption_push", [] { byName("UserOption_PushClose"); }},
    };
    return table;
}

}  // namespace

void Gamelogic_keyKeyBoardReleaseCallBack(int keyCode) {
    // Other keys are ignored.
    if (keyCode != kBackKeyCode) return;
    // Cancel gets no callback, so the game goes on; only Ok exits.
    MessageBox_CreateTwo(
        GetGameTextChar("LC_ALERT_Quit_alart"), GetGameTextChar("LC_ALERT_CommonNoticeTitle"),
        GetGameTextChar("LC_COMMON_Cancel"), {}, {}, GetGameTextChar("LC_COMMON_Ok"),
        [](const MessageBoxParam&) { qorex::CGameLogic::GetInstance()->ExitGame(); }, {});
}

void Gamelogic_closePageByBackKey(const std::string& pageName) {
    const auto& table = closeTable();
    auto it = table.find(pageName);
    // A page without an entry needs no extra work here. A new page with its own close steps must
    // be added to the table under its exact name.
    if (it != table.end()) it->second();
}
