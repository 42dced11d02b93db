// The module `actor/Team`: the team actor's ship animation, given at creation and shown by the
// tile under the team.
#include "game/actor/Team.h"

#include "game/Enum/enumdata.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/CMapManager.h"
#include "qorex/CSkillRelease.h"
#include "qorex/CTeam.h"
#include "qorex/CTeamOnMap.h"
#include "script/Module.h"
#include "script/Registry.h"

namespace {

// The special teams an army makes for its way home; they always travel by ship where needed.
constexpr int kWoundedTeamKind = 1000;
constexpr int kResourceCartKind = 1005;

bool sailsByShip(const qorex::CDataRow& row) {
    const int kind = row.GetInt("ID");
    return row.GetInt("INT_BuildQueue") == 1 || kind == kWoundedTeamKind ||
           kind == kResourceCartKind;
}

void loadTeam() {
    script::Registry& r = script::Registry::instance();
    r.define(byname::CreateAnimByWarriorData, CreateAnimByWarriorData);
    r.define(byname::CheckCurrentPhy, CheckCurrentPhy);
}

script::ModuleRegistrar teamModule({"actor/Team", {}, loadTeam, nullptr});

}  // namespace

void CreateAnimByWarriorData(qorex::CTeam* team, const qorex::CDataRow* warriorRow) {
    if (!team || !warriorRow) return;
    // Teams in the main city and on the opening battle map get no ship.
    const qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
    if (!logic || logic->GetCurrentStateType() != enGameState_WildMap) return;
    if (!sailsByShip(*warriorRow)) return;
    if (!team->LoadAnimation(kTeamShipAnimationFile, true)) return;
    team->PlayAnim(enActorAnim_Stand, team->GetDirectionAngle(), true);
    team->SetAnimVisible(false);
    team->AddSelfInMap();
    team->SetScaleX(kTeamShipScale);
    team->SetScaleY(kTeamShipScale);
}

void CheckCurrentPhy(qorex::CTeam* team) {
    const qorex::CMapManager* map = qorex::CMapManager::GetInstance();
    if (!team || !map || !team->IsHasTeamAnim()) return;
    const engine::Vec2 tile = team->GetTilePos();
    const int x = static_cast<int>(tile.x), y = static_cast<int>(tile.y);
    team->SetIsShowTeamAnim(map->CheckTileIsWaterGid(x, y) || map->CheckTileIsBottomCloudGid(x, y));
}
