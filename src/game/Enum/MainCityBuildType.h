// Types of city buildings, results of the build and upgrade check, and the relation of a world-map
// building to the player.
#pragma once

// Type of a city building record.
inline constexpr int MainCity_Type_Agora = 1;
inline constexpr int MainCity_Type_ArcheryRange = 2;
inline constexpr int MainCity_Type_Arena = 3;
inline constexpr int MainCity_Type_Barracks = 4;
inline constexpr int MainCity_Type_BathHouse = 5;
inline constexpr int MainCity_Type_Dock = 6;
inline constexpr int MainCity_Type_Granary = 7;
inline constexpr int MainCity_Type_Hospital = 8;
inline constexpr int MainCity_Type_Library = 9;
inline constexpr int MainCity_Type_Market = 10;
inline constexpr int MainCity_Type_Senate = 11;
inline constexpr int MainCity_Type_SiegeWorkshop = 12;
inline constexpr int MainCity_Type_Stable = 13;
inline constexpr int MainCity_Type_Station = 14;
inline constexpr int MainCity_Type_Temple = 15;
inline constexpr int MainCity_Type_Tower = 16;
inline constexpr int MainCity_Type_Trade = 17;
inline constexpr int MainCity_Type_Walls = 18;
inline constexpr int MainCity_Type_Treater = 19;

// Result of the build and upgrade condition check.
inline constexpr int MainCity_LvUpConditionOK = 1;
inline constexpr int MainCity_LvUpConditionLackBuild1 = 2;
inline constexpr int MainCity_LvUpConditionLackBuild2 = 3;
inline constexpr int MainCity_LvUpConditionLackFood = 4;
inline constexpr int MainCity_LvUpConditionLackWood = 5;
inline constexpr int MainCity_LvUpConditionLackStone = 6;
inline constexpr int MainCity_LvUpConditionLackIron = 7;
inline constexpr int MainCity_LvUpConditionLackCoin = 8;
inline constexpr int MainCity_LvUpConditionLackItem1 = 9;
inline constexpr int MainCity_LvUpConditionLackItem2 = 10;
inline constexpr int MainCity_LvUpConditionOtherReason = 11;

// Relation of a world-map building to the player: none is no owner, other is an enemy.
inline constexpr int WildMapBuilding_Relation_None = 0;
inline constexpr int WildMapBuilding_Relation_Self = 1;
inline constexpr int WildMapBuilding_Relation_SelfAlliance = 2;
inline constexpr int WildMapBuilding_Relation_Other = 3;
