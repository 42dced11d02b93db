// The names by which floors below the module `SceneMap/maincity` reach it; it defines them.
// Including this header ties no floor to that module.
#pragma once

#include "qorex/HostCalls.h"
#include "script/Registry.h"

#include <cstdint>
#include <optional>
#include <string>

namespace qorex {
// A declaration is enough here because the class is only used through a pointer in a signature. A
// source file that touches its members must include the class's own header.
class CMainCityBuilding;
}  // namespace qorex
namespace engine {
class Widget;
}  // namespace engine

namespace byname {
// Both arguments are integers, the 64-bit one first. Types alone do not catch them being swapped,
// and a large 64-bit value would then be cut down to an int.
inline const script::Fn<void(int64_t, int)> maincity_refreshCityDisplay{
    "maincity_refreshCityDisplay"};
inline const script::Fn<void(int64_t)> maincity_delayPlayBuildingFinishEffect{
    "maincity_delayPlayBuildingFinishEffect"};
inline const script::Fn<void()> maincity_SetNationFlagInMainCity{
    "maincity_SetNationFlagInMainCity"};
inline const script::Fn<void(int)> maincity_SetToCamera{"maincity_SetToCamera"};
inline const script::Fn<int(int)> maincity_getMainCityBuildingLvByType{
    "maincity_getMainCityBuildingLvByType"};
// The answer is an int although the name reads like a yes-or-no question, so learn what its values
// mean in the defining module before testing it as true or false.
inline const script::Fn<int(int, int)> maincity_checkBuildingCanBuildOrLvUp{
    "maincity_checkBuildingCanBuildOrLvUp"};
inline const script::Fn<void()> maincity_refreshBuildingCanBuild{
    "maincity_refreshBuildingCanBuild"};
inline const script::Fn<void()> maincity_refreshBuildingLvSignInfo{
    "maincity_refreshBuildingLvSignInfo"};
inline const script::Fn<void(int64_t, bool)> maincity_setBuildingShowFreeFinish{
    "maincity_setBuildingShowFreeFinish"};
// The order is the reverse of maincity_refreshCityDisplay: here the plain int comes first and the
// 64-bit value second.
inline const script::Fn<void(int, int64_t)> maincity_ExcuteForAllianceHelp{
    "maincity_ExcuteForAllianceHelp"};
inline const script::Fn<void(int)> maincity_setlibraryAllianceHelpButtonForResearch{
    "maincity_setlibraryAllianceHelpButtonForResearch"};
inline const script::Fn<void()> maincity_requestForAllianceHelpList{
    "maincity_requestForAllianceHelpList"};
inline const script::Fn<void()> maincity_ALLIANCE_OFFER_HELPALL_REQ{
    "maincity_ALLIANCE_OFFER_HELPALL_REQ"};
inline const script::Fn<void()> maincity_ClearLocalAlliance_HelpInfo{
    "maincity_ClearLocalAlliance_HelpInfo"};
// The building travels as a raw pointer, which says nothing about ownership or lifetime; a caller
// should not infer either from this signature.
inline const script::Fn<void(qorex::CMainCityBuilding*)>
    maincity_setHideTopFLoatLayerWhenBuildMenuDisplay{
        "maincity_setHideTopFLoatLayerWhenBuildMenuDisplay"};
inline const script::Fn<void()> maincity_openSenateUpgradePage{"maincity_openSenateUpgradePage"};
// The remaining handles all use the shared packet signature, so a change to `PacketHandler`
// reaches each of them and the functions defined under these names.
inline const script::Fn<qorex::calls::PacketHandler> maincity_ALLIANCE_HELP_NTF{
    "maincity_ALLIANCE_HELP_NTF"};
inline const script::Fn<qorex::calls::PacketHandler> maincity_ALLIANCE_LIST_HELP_ACK{
    "maincity_ALLIANCE_LIST_HELP_ACK"};
inline const script::Fn<qorex::calls::PacketHandler> maincity_ALLIANCE_UPDATE_HELP_NTF{
    "maincity_ALLIANCE_UPDATE_HELP_NTF"};
inline const script::Fn<qorex::calls::PacketHandler> maincity_ALLIANCE_DEL_HELP_NTF{
    "maincity_ALLIANCE_DEL_HELP_NTF"};
inline const script::Fn<qorex::calls::PacketHandler> maincity_ALLIANCE_OFFER_HELPALL_ACK{
    "maincity_ALLIANCE_OFFER_HELPALL_ACK"};
inline const script::Fn<qorex::calls::PacketHandler> maincity_ALLIANCE_ALLIANCE_OFFER_HELP_NTF{
    "maincity_ALLIANCE_ALLIANCE_OFFER_HELP_NTF"};
}  // namespace byname
