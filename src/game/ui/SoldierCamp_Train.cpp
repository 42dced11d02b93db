// The training page's module: so far the tables of training buildings and soldier icons.
#include "game/ui/SoldierCamp_Train.h"

#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "script/Module.h"

namespace {

// Relates training buildings, army types and soldier icons through one constant table, which the
// three lookups scan from the top.
struct Camp {
    int building;
    int attacker;
    const char* icon;
};
// Each building and each army type stands in one row, so the two lookups undo each other: the
// stable gives TROOP_CAVALRY, and TROOP_CAVALRY gives the stable. If a value were repeated, the
// lookups would return the first row that holds it.
constexpr Camp kCamps[] = {
    {MainCity_Type_Barracks, TROOP_INFANTRY, "ui_icon_infantry.png"},
    {MainCity_Type_Stable, TROOP_CAVALRY, "ui_icon_cavalry.png"},
    {MainCity_Type_ArcheryRange, TROOP_ARCHER, "ui_icon_archer.png"},
    {MainCity_Type_SiegeWorkshop, TROOP_CATAPULT, "ui_icon_catapult.png"},
};

script::ModuleRegistrar registrar({"ui/SoldierCamp_Train", {}, [] {}, nullptr});

}  // namespace

int SoldierCamp_Train_AttackerTypeOfBuilding(int buildingType) {
    for (const Camp& c : kCamps)
        if (c.building == buildingType) return c.attacker;
    return 0;
}

int SoldierCamp_Train_GetBuildingTypeByAttackType(int attackerType) {
    for (const Camp& c : kCamps)
        if (c.attacker == attackerType) return c.building;
    return 0;
}

std::string SoldierCamp_Train_ArmyTypeIcon(int attackerType) {
    for (const Camp& c : kCamps)
        if (c.attacker == attackerType) return c.icon;
    return "";
}
