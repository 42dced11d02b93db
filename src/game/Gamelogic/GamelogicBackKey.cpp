// The device's back key: the quit box, and the close work of the pages the back key closes.
#include "game/Gamelogic/GamelogicSession.h"
#include "game/Gamelogic/GamelogicSessionState.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/Util/Util.h"
#include "game/names/BuildingFuncMenu_Names.h"
#include "game/names/CityWall_Repair_Names.h"
#include "game/names/Hospital_Repair_Names.h"
#include "game/names/MainMenuBar_Names.h"
#include "game/names/Material_List_Names.h"
#include "game/names/Material_Single_Names.h"
#include "game/names/OptionPage_Names.h"
#include "game/names/SoldierCamp_Train_Names.h"
#include "game/names/SpeedUpPage_Names.h"
#include "game/names/UserOption_language_Push_Names.h"
#include "game/names/UserOption_rank_Names.h"
#include "game/names/union_Names.h"
#include "game/names/union_research_detail_Names.h"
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

constexpr double kFocusBackSeconds = 0.2;

// Shared by the two building pages, so the camera takes the same 0.2 seconds to return from
// either.
void cameraBack() {
    qorex::CQXUtils::FocusDesBack(kFocusBackSeconds, "");
}

// The close work by the closed page's name.
const std::unordered_map<std::string_view, std::function<void()>>& closeTable() {
    // Built once, at the first lookup. The keys are views and own no text, which is sound because
    // they point at string literals; a key made from a temporary string would dangle.
    static const std::unordered_map<std::string_view, std::function<void()>> table = {
        {"UI/levelup_notice", [] { Gamelogic_InitGuide(false); }},
        {"UI/BuildingInfo",
         [] {
             // Does the camera and menu bar part of the close only; the level-up page below needs
             // one step more.
             cameraBack();
             byname::MainMenu_ShowMainMenuBar();
         }},
        // Finished like its close buttons, so the menu bar does not stay hidden behind it.
        {"UI/BuildingLvup",
         [] {
             cameraBack();
             byname::MainMenu_ShowMainMenuBar();
             // The step that sets this page apart from "UI/BuildingInfo": the build panel's own
             // close is started too, after the camera and the menu bar have been dealt with.
             byname::StartCloseMainCityBuildPanel();
         }},
        {"UI/CityWall_Repair", [] { byname::CityWall_Repair_Close(); }},
        {"UI/Hospital_Repair", [] { byname::Hospital_Repair_Close(); }},
        {"UI/Material_List", [] { byname::Material_List_Close(); }},
        {"UI/Material_Single", [] { byname::Material_Single_Close(); }},
        {"UI/UserOption_music", [] { byname::OpitonPage_Close(); }},
        {"UI/SoldierCamp_Train", [] { byname::SoldierCamp_Train_ClosePage(); }},
        {"UI/ui_SpeedUpList", [] { byname::SpeedUp_ClosePage(); }},
        {"UI/UserOption_rank", [] { byname::UserOption_rank_ClosePage(); }},
        {"UI/union_chests", [] { byname::Union_BaseInfo_Refresh(); }},
        {"UI/union_research_detail", [] { byname::Union_ResearchDetail_ClosePage(); }},
        {"UI/UserOption_push", [] { byname::UserOption_PushClose(); }},
    };
    return table;
}

}  // namespace

// Acts on the back key alone and only asks: the game goes on until the player confirms in the box.
void Gamelogic_keyKeyBoardReleaseCallBack(int keyCode) {
    if (keyCode != kBackKeyCode) return;
    // The arguments go by position: the empty pair after the Cancel label leaves that button
    // without work of its own, while the callback after the Ok label exits the game. Swapping the
    // two groups would make Cancel quit.
    MessageBox_CreateTwo(
        GetGameTextChar("LC_ALERT_Quit_alart"), GetGameTextChar("LC_ALERT_CommonNoticeTitle"),
        GetGameTextChar("LC_COMMON_Cancel"), {}, {}, GetGameTextChar("LC_COMMON_Ok"),
        [](const MessageBoxParam&) { qorex::CGameLogic::GetInstance()->ExitGame(); }, {});
}

// Runs the extra work tied to a page, if it has some; a page without an entry is a normal case and
// does nothing.
void Gamelogic_closePageByBackKey(const std::string& pageName) {
    const auto& table = closeTable();
    // The match is exact and includes the folder: "UI/Material_List" finds its entry,
    // "Material_List" does not. A renamed page therefore needs its key changed as well, or its
    // close work is silently skipped.
    auto it = table.find(pageName);
    if (it != table.end()) it->second();
}
