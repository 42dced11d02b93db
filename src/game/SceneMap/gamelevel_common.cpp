// The map levels' shared module: the followed army, which a reload forgets.
#include "game/SceneMap/gamelevel_common.h"

#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

namespace {

struct GameLevelState {
    int64_t followArmyId = 0;
};

// Created on first use, so the registrar below can run during static initialisation in any order,
// and never deleted, so it outlasts static teardown.
script::ModuleState<GameLevelState>& gamelevelCommonState() {
    static auto* s = new script::ModuleState<GameLevelState>();
    return *s;
}

// The reset comes first, so a reload starts with followArmyId 0, which GameLevel_RunScript takes
// as nothing to follow.
void loadGamelevelCommon() {
    gamelevelCommonState().reset();
    script::Registry::instance().define(byname::GameLevel_SetWildLevelCameraFollowArmyID,
                                        GameLevel_SetWildLevelCameraFollowArmyID);
}

script::ModuleRegistrar gamelevelCommonModule(
    {"SceneMap/gamelevel_common", {}, loadGamelevelCommon, [] { gamelevelCommonState().drop(); }});

}  // namespace

// The id is stored unchecked; whether such an army exists is tested only when GameLevel_RunScript
// uses it.
void GameLevel_SetWildLevelCameraFollowArmyID(int64_t armyUniqueId) {
    gamelevelCommonState()->followArmyId = armyUniqueId;
}

int64_t GameLevel_GetWildLevelCameraFollowArmyID() {
    return gamelevelCommonState()->followArmyId;
}
