// The names by which floors below the module `ui/MainMenuBar` reach it; it defines them. Including
// this header ties no floor to that module.
#pragma once

#include "engine/Touch.h"
#include "engine/Types.h"
#include "script/Registry.h"

#include <cstdint>
#include <optional>
#include <unordered_map>

namespace engine {
class Node;
// Widget and CChatMessage are only passed by pointer below, so declaring them is enough. Vec2 is
// returned by value, which needs its complete type at the point of the call, hence the engine
// include above.
class Widget;
}  // namespace engine
namespace qorex {
class CChatMessage;
}  // namespace qorex

// The bar's page name (no "UI/" prefix).
inline constexpr const char* kMainMenuBarPage = "ui_mainmenubar";

namespace byname {
// The signature in the template argument is what a caller is checked against, and the string is
// the name that has to agree with the module. Changing a parameter here without changing the
// function in the module, or the reverse, leaves the two apart.
inline const script::Fn<void(int)> MainMenuBar_OpenMainMenuBarForState{
    "MainMenuBar_OpenMainMenuBarForState"};
// The float comes first and the bool second. Both are arithmetic types that convert to each other,
// so arguments in the wrong order would not necessarily be rejected.
inline const script::Fn<void(float, bool)> MainMenuBar_RefershDirectionArrow{
    "MainMenuBar_RefershDirectionArrow"};
inline const script::Fn<void()> MainMenuBar_OpenShieldConfirm{"MainMenuBar_OpenShieldConfirm"};
// The names in this header carry three prefixes: MainMenu_, MainMenuBar_ and MainManue_. A search
// for only one of them misses part of the bar's entries, and the prefix belongs to the string as
// well as to the identifier.
inline const script::Fn<void()> MainMenu_RefreshAllianceHelpButton{
    "MainMenu_RefreshAllianceHelpButton"};
inline const script::Fn<void()> MainMenu_RefreshRezerurWarButton{
    "MainMenu_RefreshRezerurWarButton"};
inline const script::Fn<void()> MainMenuBar_PerClear{"MainMenuBar_PerClear"};
// The position is set with two ints in one call but read back through two separate calls. Code
// that runs between the two reads and moves the position can leave a caller with an old X and a
// new Y, so keep the reads next to each other.
inline const script::Fn<void(int, int)> MainMenuBar_SetHomePos{"MainMenuBar_SetHomePos"};
inline const script::Fn<int()> MainMenuBar_GetHomePosX{"MainMenuBar_GetHomePosX"};
inline const script::Fn<int()> MainMenuBar_GetHomePosY{"MainMenuBar_GetHomePosY"};
inline const script::Fn<void()> MainMenu_RefreshBuildProgressBar{
    "MainMenu_RefreshBuildProgressBar"};
inline const script::Fn<void()> MainMenu_RefreshMarchListButton{"MainMenu_RefreshMarchListButton"};
inline const script::Fn<void()> MainMenuBar_RefreshMonterPanle{"MainMenuBar_RefreshMonterPanle"};
inline const script::Fn<void()> MainMenuBar_UnionLogoRefresh{"MainMenuBar_UnionLogoRefresh"};
inline const script::Fn<void()> MainMenuBar_RefreshResource{"MainMenuBar_RefreshResource"};
inline const script::Fn<void()> MainMenuBar_RefreshPower{"MainMenuBar_RefreshPower"};
inline const script::Fn<void()> MainMenuBar_RefreshMailUnreadRedTip{
    "MainMenuBar_RefreshMailUnreadRedTip"};
inline const script::Fn<void()> MainMenuBar_RefreshTaskUnGettedRedTip{
    "MainMenuBar_RefreshTaskUnGettedRedTip"};
inline const script::Fn<void()> MainMenuBar_RefreshShield{"MainMenuBar_RefreshShield"};
inline const script::Fn<void()> MainMenuBar_RefreshVip{"MainMenuBar_RefreshVip"};
inline const script::Fn<void()> MainMenuBar_RefreshAwardCenter{"MainMenuBar_RefreshAwardCenter"};
inline const script::Fn<void()> MainMenuBar_RefreshEventResPoint{
    "MainMenuBar_RefreshEventResPoint"};
inline const script::Fn<void()> MainMenuBar_RefreshGodPenaltySkill{
    "MainMenuBar_RefreshGodPenaltySkill"};
inline const script::Fn<void()> MainMenuBar_RefreshTowerWarningButton{
    "MainMenuBar_RefreshTowerWarningButton"};
inline const script::Fn<void()> MainMenuBar_CheckRedPoint{"MainMenuBar_CheckRedPoint"};
inline const script::Fn<void()> MainMenuBar_UpdateHeadIcon{"MainMenuBar_UpdateHeadIcon"};
inline const script::Fn<void()> MainMenuBar_PlayPowerUpPartical{"MainMenuBar_PlayPowerUpPartical"};
inline const script::Fn<void(int)> MainMenuBar_ShowScreenBlood{"MainMenuBar_ShowScreenBlood"};
inline const script::Fn<void()> MainMenu_HideMainMenuBar{"MainMenu_HideMainMenuBar"};
inline const script::Fn<void()> MainMenu_ShowMainMenuBar{"MainMenu_ShowMainMenuBar"};
// Closing takes a bool, while MainMenuBar_ResetMenuBarAction takes nothing, so the two cannot be
// swapped for each other at a call site without changing the arguments.
inline const script::Fn<void(bool)> MainMenuBar_CloseMenuBarAction{
    "MainMenuBar_CloseMenuBarAction"};
inline const script::Fn<void()> MainMenuBar_ResetMenuBarAction{"MainMenuBar_ResetMenuBarAction"};
inline const script::Fn<void(int)> MainMenuBar_ShowChatSimpleInfoPanel{
    "MainMenuBar_ShowChatSimpleInfoPanel"};
inline const script::Fn<void()> MainMenuBar_RefreshActiveChatPanel{
    "MainMenuBar_RefreshActiveChatPanel"};
inline const script::Fn<void()> MainMenuBar_RefreshRecommandTask{
    "MainMenuBar_RefreshRecommandTask"};
inline const script::Fn<void()> MainMenuBar_FocusRecommandTask{"MainMenuBar_FocusRecommandTask"};
inline const script::Fn<void(bool)> MainMenuBar_SetRecommandTaskIgnoreRunningGuide{
    "MainMenuBar_SetRecommandTaskIgnoreRunningGuide"};
// Both button entries have the shape of a touch callback. Code that calls one directly, not from a
// real touch, still has to supply a widget pointer and a touch event type, and the event type it
// picks is all the function learns about the phase of the touch.
inline const script::Fn<void(engine::Widget*, engine::TouchEventType)>
    MainMenu_click_LocationButton{"MainMenu_click_LocationButton"};
inline const script::Fn<void(engine::Widget*, engine::TouchEventType)> MainMenu_click_SearchButton{
    "MainMenu_click_SearchButton"};
inline const script::Fn<void(bool)> MainMenuBar_SetShowHidTaskPanel{
    "MainMenuBar_SetShowHidTaskPanel"};
inline const script::Fn<void()> MainMenu_HideProgressPanel{"MainMenu_HideProgressPanel"};
inline const script::Fn<void(bool)> MainManue_ShowRallyChatTips{"MainManue_ShowRallyChatTips"};
// The int goes first and the bool second, unlike MainManue_ShowRallyChatTips, which takes the bool
// alone. Under the ordinary C++ conversions the swapped pair (true, 5) would turn into (1, true),
// losing the 5 without an error.
inline const script::Fn<void(int, bool)> MainManue_ShowRedBagChatTips{
    "MainManue_ShowRedBagChatTips"};
// The message is passed as a pointer to const, so the function reads it but cannot change it
// through this pointer. A raw pointer also hands over no ownership, so the caller must keep the
// message alive for the length of the call.
inline const script::Fn<void(int, const qorex::CChatMessage*)>
    MainMenuBar_UpdateChatMenuMessageWithTranslateRes{
        "MainMenuBar_UpdateChatMenuMessageWithTranslateRes"};
// The position is returned by value, so it is a copy taken at the moment of the call. A caller
// that keeps it across a layout change is left with the old position.
inline const script::Fn<engine::Vec2()> MainMenuBar_GetBagPos{"MainMenuBar_GetBagPos"};
// A copy of g_MainMenuBar_tableProgListData: the progress list's kind of record by row (from 1).
inline const script::Fn<std::unordered_map<int, int>()> g_MainMenuBar_tableProgListData{
    "g_MainMenuBar_tableProgListData"};
}  // namespace byname
