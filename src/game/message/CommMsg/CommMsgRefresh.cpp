// The refreshes the hot notifications marked, run once per frame after its packets: the order is
// the one a single notice refreshes in, so a frame leaves what refreshing after every notice
// would have left (a roll restarted many times ends as its last start; a page refresh reads only
// the stored data).
#include "game/Rezerur/Rezerur_DonationSkill.h"
#include "game/SceneMap/maincity/maincity.h"
#include "game/actor/MainCityBuilding.h"
#include "game/message/CommMsg/CommMsg.h"
#include "game/message/CommMsg/CommMsgCalls.h"
#include "game/message/CommMsg/CommMsgMarks.h"

#include "game/shopbag/shopbag/ShopDock.h"
#include "game/shopbag/shopbag/shopbag.h"
#include "game/ui/city/BuildingLvup.h"
#include "game/ui/city/Harvest_Res/Harvest_Res.h"
#include "game/ui/city/SpeedUpPage.h"
#include "game/ui/items/Vip.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/ui/options/OptionPage/OptionPage.h"
#include "game/ui/troops/Hospital_Repair/HospitalPage.h"
#include "game/ui/troops/SoldierCamp_Train/TrainPage.h"
#include "game/union/union_shop.h"
#include "script/ModuleState.h"

namespace game::commmsg {

namespace {

script::ModuleState<RefreshMarks>& marksState() {
    static auto* s = new script::ModuleState<RefreshMarks>();
    return *s;
}

void refreshResources(const RefreshMarks& marks) {
    if (marks.rolls != 0 || marks.previousPending) {
        std::unordered_map<int, double>& previous = g_Harvest_Res_PerNum();
        for (size_t i = 0; i < kShownResources.size(); ++i) {
            const int type = kShownResources[i];
            if (marks.rolls & (1u << i)) {
                // The roll starts where the last notice that changed this kind found it.
                previous[type] = marks.rollFrom[i];
                byname::MainCityBuilding_RunMainMenuBarResIconAction(type);
                if (type == RES_DIAMOND) byname::OptionPage_RefreshDiamond();
            }
            if (marks.previousPending) previous[type] = marks.shownBefore[i];
        }
    }
    if (marks.itemPages) {
        byname::SoldierCamp_Train_ResetPage();
        byname::Hospital_Repair_RepairNtfRefresh();
    }
    if (marks.diamondPages) {
        byname::SpeedUp_RefreshDiamond();
        byname::ShopBag_RefreshDiamond();
        byname::Vip_RefreshDiamond();
        byname::Rezerur_SkillDonate_RefreDiamond();
    }
    if (marks.domino) byname::Union_ShopRefreshDomino();
    if (marks.resourcePages) {
        byname::Shop_RefreshRes();
        // The level signs' upgrade marks depend on the resources.
        byname::maincity_refreshBuildingLvSignInfo();
    }
}

void refreshBuildTimers() {
    byname::MainMenu_RefreshBuildProgressBar();
    byname::maincity_refreshBuildingCanBuild();
    byname::BuildingLvup_RefreshPage();
    byname::SpeedUp_UpdateData();
}

}  // namespace

RefreshMarks& refreshMarks() {
    return *marksState();
}

void resetRefreshMarks() {
    marksState().reset();
}

}  // namespace game::commmsg

void CommMsg_RunMarkedRefreshes() {
    game::commmsg::RefreshMarks& held = game::commmsg::refreshMarks();
    if (!held.any) return;
    // Taken first: what a refresh marks again waits for the next frame.
    const game::commmsg::RefreshMarks marks = held;
    held = game::commmsg::RefreshMarks{};
    game::commmsg::refreshResources(marks);
    if (marks.buildTimers) game::commmsg::refreshBuildTimers();
}
