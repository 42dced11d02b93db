// The constant module `Enum/enumdata`. Its values are all in the header, so loading does nothing;
// the enumerations that the core stand-in defines as well are checked against it here, so that the
// two cannot drift apart.
#include "game/Enum/enumdata.h"

#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/CHeadIconCache.h"
#include "qorex/CMainCityBuilding.h"
#include "qorex/CProgManager.h"
#include "qorex/CQXUtils.h"
#include "qorex/UIConstants.h"
#include "script/Module.h"

// The page manager's layers, movements and page flags are the core's own values.
static_assert(enZorderBottom == qorex::enZorderBottom);
// The unqualified name is the game's constant and the qorex:: name the core's. Dropping the
// qualifier would compare a constant with itself and always pass. A mismatch stops the build, and
// the checks cost nothing at run time.
static_assert(enZorderMap == qorex::enZorderMap);
static_assert(enZorderMainMenuBar == qorex::enZorderMainMenuBar);
static_assert(enZorderUI == qorex::enZorderUI);
static_assert(enZorderLoading == qorex::enZorderLoading);
static_assert(enZorderAwardDrop == qorex::enZorderAwardDrop);
static_assert(enZorderMsgBox == qorex::enZorderMsgBox);
static_assert(enZorderPopUp == qorex::enZorderPopUp);
static_assert(enZorderSystem == qorex::enZorderSystem);
static_assert(enZorderMist == qorex::enZorderMist);
static_assert(enZorderTouch == qorex::enZorderTouch);
static_assert(enZorderWaitingConnect == qorex::enZorderWaitingConnect);
// Each assertion covers just the pair it names, so a layer added to both sides needs its own line
// here. The order of the layers among themselves isn't checked.
static_assert(enZorderWarning == qorex::enZorderWarning);
static_assert(EUIOpenAction_None == qorex::EUIOpenAction_None);
static_assert(EUIOpenAction_Enlarge == qorex::EUIOpenAction_Enlarge);
static_assert(EUIOpenAction_MoveIn_Left == qorex::EUIOpenAction_MoveIn_Left);
static_assert(EUIOpenAction_MoveIn_Right == qorex::EUIOpenAction_MoveIn_Right);
static_assert(EUIOpenAction_MoveIn_Top == qorex::EUIOpenAction_MoveIn_Top);
static_assert(EUIOpenAction_MoveIn_Bottom == qorex::EUIOpenAction_MoveIn_Bottom);
static_assert(EUIOpenAction_FadeIn == qorex::EUIOpenAction_FadeIn);
static_assert(EUIOpenAction_Reel == qorex::EUIOpenAction_Reel);
static_assert(EUIOpenAction_Move_Right_Left == qorex::EUIOpenAction_Move_Right_Left);
// Closing movements are checked apart from opening ones; nothing here ties the value of a MoveOut
// to that of the matching MoveIn.
static_assert(EUICloseAction_None == qorex::EUICloseAction_None);
static_assert(EUICloseAction_Lessen == qorex::EUICloseAction_Lessen);
static_assert(EUICloseAction_MoveOut_Left == qorex::EUICloseAction_MoveOut_Left);
static_assert(EUICloseAction_MoveOut_Right == qorex::EUICloseAction_MoveOut_Right);
static_assert(EUICloseAction_FadeOut == qorex::EUICloseAction_FadeOut);
static_assert(EUICloseAction_MoveOut_Top == qorex::EUICloseAction_MoveOut_Top);
static_assert(EUICloseAction_MoveOut_Bottom == qorex::EUICloseAction_MoveOut_Bottom);
// The cast turns the core's flag into a plain int, so that the comparison is between two integers
// and doesn't depend on the flag's own type.
static_assert(EUIWidgetFlag_HasUIAction == static_cast<int>(qorex::EUIWidgetFlag_HasUIAction));
static_assert(EUIWidgetFlag_HideMapLevel == static_cast<int>(qorex::EUIWidgetFlag_HideMapLevel));

// From here on the checks leave the page manager and cover game states, data keys, progress kinds,
// platforms, icons, map levels and city buildings.
static_assert(enGameState_NULL == qorex::enGameState_NULL);
static_assert(enGameState_Logo == qorex::enGameState_Logo);
static_assert(enGameState_Login == qorex::enGameState_Login);
static_assert(enGameState_Download == qorex::enGameState_Download);
static_assert(enGameState_Loading == qorex::enGameState_Loading);
static_assert(enGameState_MainCity == qorex::enGameState_MainCity);
static_assert(enGameState_WildMap == qorex::enGameState_WildMap);
static_assert(enGameState_BeginMap == qorex::enGameState_BeginMap);
static_assert(enDownloadEnd == qorex::enDownloadEnd);
static_assert(enDateKeyType_oneKey == qorex::enDateKeyType_oneKey);
static_assert(enDateKeyType_twoKey == qorex::enDateKeyType_twoKey);
static_assert(enDateKeyType_strKey == qorex::enDateKeyType_strKey);
static_assert(enDataKeyType_text == qorex::enDataKeyType_text);
// PROG_BUILDING, PROG_REPAIR and PROG_RESEARCH in Enum/const repeat the Build, Treat and Research
// kinds as 1, 6 and 4, but aren't compared here, so a change of these kinds must be carried over
// by hand. They form the upper part of an alliance-help id: Build with item 5 is 1 * 65536 + 5 =
// 65541, and 65541 >> 16 gives 1 again.
static_assert(enProgType_Build == qorex::enProgType_Build);
static_assert(enProgType_Troops == qorex::enProgType_Troops);
static_assert(enProgType_Research == qorex::enProgType_Research);
static_assert(enProgType_March == qorex::enProgType_March);
static_assert(enProgType_Treat == qorex::enProgType_Treat);
static_assert(enProgType_Wall == qorex::enProgType_Wall);
static_assert(enProgType_DailyQuest == qorex::enProgType_DailyQuest);
// C++ names are case-sensitive: these aren't PLATFORM_IOS and PLATFORM_ANDROID of Enum/const, the
// ids of the login request, which no line here checks.
static_assert(Platform_IOS == qorex::Platform_IOS);
static_assert(Platform_ANDROID == qorex::Platform_ANDROID);
static_assert(ICON_TEXTURE_READY == qorex::ICON_TEXTURE_READY);
static_assert(ICON_TEXTURE_RETRY == qorex::ICON_TEXTURE_RETRY);
static_assert(GameMapLevelType_City == qorex::GameMapLevelType_City);
static_assert(GameMapLevelType_Wild == qorex::GameMapLevelType_Wild);
static_assert(GameMapLevelType_Begin == qorex::GameMapLevelType_Begin);
static_assert(enMainCityBuildingNormal == qorex::enMainCityBuildingNormal);
static_assert(enMainCityBuildingCanBuild == qorex::enMainCityBuildingCanBuild);
static_assert(enMainCityTopFloatFunction == qorex::enMainCityTopFloatFunction);
static_assert(enMainCityTopFloatFinish == qorex::enMainCityTopFloatFinish);
static_assert(enMainCityTopFloatAllianceHelp == qorex::enMainCityTopFloatAllianceHelp);
static_assert(enUseState_NeedRemove == qorex::enUseState_NeedRemove);

namespace {
// The object exists for its constructor, which runs during static initialization. The unnamed
// namespace keeps its name local to this source file. Nothing refers to it by name, so a linker
// taking this file from a static library may leave it out unless told to keep it.
script::ModuleRegistrar enumdataModule({"Enum/enumdata", {}, nullptr, nullptr});
}  // namespace
