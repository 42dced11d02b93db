// The hospital's capacity on the development server: a heal of more wounded than the hospitals
// hold is refused and leaves the wounded as they were; a heal within it is taken.
#include "CProto.pb.h"
#include "devserver/Server.h"
#include "devserver/World.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/city/BuildingFuncMenu/BuildingFuncMenu.h"
#include "game/ui/troops/Hospital_Repair/HospitalPage.h"
#include "qorex/CAccountData.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

TEST(HospitalCapacityEndToEnd, AHealAboveTheCapacityIsRefusedAndOneWithinItTaken) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    // The guest's hospital (level 1) holds 200; at a tenth of that, 20.
    e2e.server().world().doc("bonus")["players"][std::to_string(kSeededPlayer)] = {
        {"HospitalMaxPercent", 0.1}};
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(
        e2e.runUntil([] { return qorex::CAccountData::GetInstance()->GetRepairLen() > 0; }, 300));
    const int64_t wounded = Hospital_Repair_GetTotalRepairNum();
    ASSERT_EQ(wounded, 40);

    // Every wounded soldier at once: more than 20, refused with the box.
    ASSERT_TRUE(e2e.tapBuildingMenu(MainCity_Type_Hospital, kBuildingMenuPairSecond));
    ASSERT_TRUE(PageProbe::isOpen(kHospitalRepairPage));
    PageProbe::press(PageProbe::widget(kHospitalRepairPage, kHospitalHealAll));
    ASSERT_EQ(Hospital_Repair_GetCurrTotalRepairNum(), wounded);
    PageProbe::press(PageProbe::widget(kHospitalRepairPage, kHospitalHeal));
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kMessageBoxPage); }, 300));
    e2e.runFrames(5);
    EXPECT_EQ(Hospital_Repair_GetTotalRepairNum(), wounded);

    // Twenty of them: taken, and they leave the wounded.
    protocol::RepairReqInfo twenty;
    protocol::ProArmyInfo* stack = twenty.add_repairlist();
    stack->set_armytype(3);
    stack->set_armycount(20);
    Packet_Full(REPAIR_REQ, twenty);
    ASSERT_TRUE(
        e2e.runUntil([&] { return Hospital_Repair_GetTotalRepairNum() == wounded - 20; }, 300));
}

}  // namespace
}  // namespace polis::test
