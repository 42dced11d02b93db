// The names by which floors below the module `ui/SoldierCamp_Train` reach it; it defines them.
// Including this header ties no floor to that module.
#pragma once

#include "engine/Widget.h"
#include "qorex/HostCalls.h"
#include "script/Registry.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace byname {
inline const script::Fn<void()> SoldierCamp_Train_InitTrainingResReq{
    "SoldierCamp_Train_InitTrainingResReq"};
inline const script::Fn<int(int)> SoldierCamp_Train_GetBuildingTypeByAttackType{
    "SoldierCamp_Train_GetBuildingTypeByAttackType"};
inline const script::Fn<void()> SoldierCamp_Train_CancelTrainConfirm{
    "SoldierCamp_Train_CancelTrainConfirm"};
inline const script::Fn<void()> SoldierCamp_Train_ClosePage{"SoldierCamp_Train_ClosePage"};
inline const script::Fn<void(engine::Widget*, engine::TouchEventType)> SoldierCamp_Train_EventTrain{
    "SoldierCamp_Train_EventTrain"};
inline const script::Fn<qorex::calls::PacketHandler> SoldierCamp_Train_OnTroopTrainBack{
    "SoldierCamp_Train_OnTroopTrainBack"};
inline const script::Fn<std::string(int)> SoldierCamp_Train_ArmyTypeIcon{
    "SoldierCamp_Train_ArmyTypeIcon"};
inline const script::Fn<int(int)> SoldierCamp_Train_AttackerTypeOfBuilding{
    "SoldierCamp_Train_AttackerTypeOfBuilding"};
}  // namespace byname
