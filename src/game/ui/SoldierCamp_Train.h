// The training page's module "ui/SoldierCamp_Train". So far only its tables that the city reads:
// which army type each training building trains, and the soldier icon of an army type.
#pragma once

#include <string>

// The army type a training building type trains (g_SoldierCamp_tableAttackerType): archery
// range TROOP_ARCHER, barracks TROOP_INFANTRY, stable TROOP_CAVALRY, siege workshop
// TROOP_CATAPULT; 0 for any other type.
int SoldierCamp_Train_AttackerTypeOfBuilding(int buildingType);
// The training building of an army type, 0 for any other.
int SoldierCamp_Train_GetBuildingTypeByAttackType(int attackerType);
// The soldier icon of an army type (g_SoldierCamp_ArmyTypeIcon); "" for any other.
std::string SoldierCamp_Train_ArmyTypeIcon(int attackerType);
