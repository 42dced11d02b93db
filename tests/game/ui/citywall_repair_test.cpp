// The wall page: its three states, the bar colours at their bounds, the diamond price against
// the diamonds held, the two repair requests, one misc request per creation, and the back key
// running the close steps.
#include "game/ui/troops/CityWall_Repair.h"
#include "engine/ImageView.h"
#include "game/AccountData.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/protobuf/MessageOps.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CDataManager.h"
#include "qorex/CQXUtils.h"
#include "script/Module.h"
#include "script/Registry.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include "CProto.pb.h"

#include <gtest/gtest.h>

namespace {

using polis::test::PageProbe;
// The page name for the probes. The script module further down is called ui/CityWall_Repair, with
// a small ui, and the two are not interchangeable.
constexpr const char* kCityWallRepairPage = "UI/CityWall_Repair";

// Gives each test the shipped wall and constants tables, an account with a level 1 wall, and a
// counter in place of the script function that shows the main menu bar.
class WallRepair : public ::testing::Test {
  protected:
    void SetUp() override {
        // A failed assertion in SetUp keeps the test body from running, so no test goes on without
        // its tables. The walls are keyed by one number, the constants by a string.
        ASSERT_TRUE(
            polis::test::loadShippedTable(DataFileWalls, "WallsData.bin", enDateKeyType_oneKey));
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileGdConst, "GdConstData.bin",
                                                  enDateKeyType_strKey));
        // The fourth argument is the wall's level. Level 1 has a maximum of 1500, the figure that
        // the losses and prices in the tests below start from.
        account()->AddBuildingInfoScript(5, MainCity_Type_Walls, 0, 1, 40, 0, 0, 0);
        script::Registry::instance().define<void()>("MainMenu_ShowMainMenuBar",
                                                    [this] { ++shown; });
    }
    qorex::CAccountData* account() { return qorex::CAccountData::GetInstance(); }
    // Writes the whole Misc value, so any other bit in it is cleared. The page reads both values
    // from the account, so call this before opening it.
    void setWall(int endure, bool hastened) {
        account()->SetIntParam("CityEndure", endure);
        account()->SetIntParam("Misc", hastened ? 1 << MISC_BIT_CITY_ENDURE_RECOVER : 0);
    }
    bool visible(int tag) { return PageProbe::visible(kCityWallRepairPage, tag); }
    // Returns the bodies in the order of sending, counted from the start of the test; opening the
    // page again does not reset them.
    std::vector<std::string> sentOf(int command) {
        std::vector<std::string> out;
        for (const auto& p : harness.sentPackets())
            if (p.command == command) out.push_back(p.body);
        return out;
    }
    polis::test::Harness harness;
    int shown = 0;
};

// 1500 is the full wall and shows only the perfect state. At 1400 both repair buttons appear with
// the normal rate and the flat arrow. Once hastened, the normal button goes, the rate rises from
// 10 to 30 and the up arrow replaces the flat one.
TEST_F(WallRepair, ThreeStates) {
    const struct {
        int endure;
        bool hastened;
        bool perfect, fast, normal, rate, up, flat;
        const char* rateText;
    } cases[] = {
        {1500, false, true, false, false, false, false, false, ""},
        {1400, false, false, true, true, true, false, true, "10 / 1.5min"},
        {1400, true, false, true, false, true, true, false, "30 / 1.5min"},
    };
    for (const auto& c : cases) {
        // The page is still there from the previous case, so this also shows that reopening
        // refreshes what an earlier opening had set.
        setWall(c.endure, c.hastened);
        CityWall_Repair_OpenPage();
        EXPECT_EQ(visible(kWallPerfect), c.perfect) << c.endure << c.hastened;
        EXPECT_EQ(visible(kWallDiamondRepair), c.fast);
        EXPECT_EQ(visible(kWallNormalRepair), c.normal);
        EXPECT_EQ(PageProbe::visible(kCityWallRepairPage, {kWallStatePanel, kWallRate}), c.rate);
        EXPECT_EQ(PageProbe::visible(kCityWallRepairPage, {kWallStatePanel, kWallArrowHasten}),
                  c.up);
        EXPECT_EQ(PageProbe::visible(kCityWallRepairPage, {kWallStatePanel, kWallArrowNormal}),
                  c.flat);
        // The full wall hides its rate, so the empty text of the first case is not compared.
        if (c.rate) {
            EXPECT_EQ(PageProbe::text(kCityWallRepairPage, {kWallStatePanel, kWallRate}),
                      c.rateText);
        }
    }
    EXPECT_EQ(sentOf(SYNC_MISC_REQ).size(), 1u);  // one per creation
}

// Both bounds belong to the better colour: 60 is still green while 59.99 is yellow, and 30 is
// still yellow while 29.99 is red.
TEST_F(WallRepair, BarColoursAndMaximumPerLevel) {
    const struct {
        double percent;
        engine::Color3B want;
    } cases[] = {{60, {43, 198, 54}},
                 {59.99, {255, 211, 57}},
                 {30, {255, 211, 57}},
                 {29.99, {241, 44, 44}},
                 {100, {43, 198, 54}}};
    for (const auto& c : cases) {
        const engine::Color3B got = CityWall_Repair_BarColor(c.percent);
        EXPECT_TRUE(got.r == c.want.r && got.g == c.want.g && got.b == c.want.b) << c.percent;
    }
    EXPECT_EQ(CityWall_Repair_CurMaxWallEndure(), 1500);
    // Adding building 5 again at level 2 takes the place of its level 1 record, and the maximum
    // follows from 1500 to 2000.
    account()->AddBuildingInfoScript(5, MainCity_Type_Walls, 0, 2, 40, 0, 0, 0);
    EXPECT_EQ(CityWall_Repair_CurMaxWallEndure(), 2000);
}

TEST_F(WallRepair, RepairsByPriceAndBackKeyShowsTheMenuBar) {
    setWall(1499, false);  // a loss of 1 costs a fifth of a diamond
    // One diamond is just enough, because the fifth of a diamond is charged as a whole one.
    AccountData_SetResNumByType(RES_DIAMOND, 1);
    CityWall_Repair_OpenPage();
    harness.runFrames(20);
    // The order of the taps matters: the packets are read back by position, with id 1 for the
    // diamond repair and 0 for the normal one.
    for (int tag : {kWallDiamondRepair, kWallNormalRepair}) {
        ASSERT_TRUE(PageProbe::tap(kCityWallRepairPage, tag));
        // Ends the connection wait by hand before the next tap.
        WaitingConnnect_End();
        harness.runFrames(20);
    }
    AccountData_SetResNumByType(RES_DIAMOND, 0);
    // The tap itself must succeed, so the button stays usable without diamonds. What differs is
    // that no third repair request goes out, which the count of two below proves.
    ASSERT_TRUE(
        PageProbe::tap(kCityWallRepairPage, kWallDiamondRepair));  // the not-enough box instead
    const auto sent = sentOf(FIX_CITY_ENDURE_REQ);
    ASSERT_EQ(sent.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        protocol::SingleInt32 id;
        ASSERT_TRUE(game::proto::Parse(id, sent[i]));
        EXPECT_EQ(id.id(), i == 0 ? 1 : 0);
    }
    // Closes through the name registered for scripts. The count of 1 also shows that neither
    // opening nor repairing had called for the menu bar.
    script::Registry::instance().call<void()>("CityWall_Repair_Close");
    EXPECT_EQ(shown, 1);
}

// The button shows the whole diamonds the server charges for the loss, at the shipped 500 points
// per 100 diamonds; a faulty table without a cost shows none.
TEST_F(WallRepair, ThePriceTextIsTheWholeDiamondsOfTheLoss) {
    struct Case {
        int endure;
        const char* faultyCost;  // a constants table of this cost in place of the shipped one
        std::string price;
    };
    // The price is the loss divided by five, rounded up. The row with the faulty cost has to stay
    // last, because its table replaces the shipped one for whatever follows.
    const Case cases[] = {
        {0, nullptr, "300"},    // the level-1 wall's 1500 lost x 100 / 500
        {750, nullptr, "150"},  //
        {1495, nullptr, "1"},   // five points are one diamond
        {1499, nullptr, "1"},   // a part diamond is charged whole, and shown so
        {1494, nullptr, "2"},   // six points: one and a fifth
        {1400, "0", "0"},       // no price without a cost
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endure);
        PageProbe::freshScreen();
        if (c.faultyCost) {
            // Only the cost differs in purpose here; the other constants are filled in because
            // this text replaces the whole table. Columns are split by tabs and the first line
            // names them.
            ASSERT_TRUE(qorex::CDataManager::GetInstance()->LoadDataText(
                DataFileGdConst,
                std::string("ID\tINT_value\nwallrepair_time\t90\nwallrepair_recover\t10\n"
                            "wallrepair_hasten\t30\nwallrepaircost\t") +
                    c.faultyCost + "\n",
                enDateKeyType_strKey, "faulty constants"));
        }
        // Must come after the table is replaced and before the page is opened, or the page would
        // show a price from the earlier constants.
        script::ModuleLoader::instance().unload("ui/CityWall_Repair");  // the constants anew
        script::ModuleLoader::instance().require("ui/CityWall_Repair");
        setWall(c.endure, false);
        CityWall_Repair_OpenPage();
        EXPECT_EQ(PageProbe::text(kCityWallRepairPage, {kWallDiamondRepair, kWallDiamondPrice}),
                  c.price);
    }
}

TEST_F(WallRepair, TheBuyButtonAsksForTheDiamondShop) {
    setWall(100, false);
    CityWall_Repair_OpenPage();
    harness.runFrames(20);
    ASSERT_TRUE(PageProbe::tap(kCityWallRepairPage, kWallBuyDiamonds));
    // Counts the request alone; its body is not examined.
    EXPECT_EQ(sentOf(IAP_LIST_REQ).size(), 1u);
}

TEST_F(WallRepair, EveryOpeningFocusesTheWallAndClosingGoesBack) {
    setWall(150, false);
    CityWall_Repair_OpenPage();
    // The account has a wall record, but the focus needs the building in the scene, which is
    // created only on the next line.
    EXPECT_EQ(qorex::CQXUtils::GetFocusByScaleCount(), 0);  // no wall in the city scene
    qorex::CActorManger::GetInstance()->CreateMainCityBuilding(5, MainCity_Type_Walls, 40, 0);
    // Opens twice on one page, to show that the focus is set at each opening and not just when the
    // page is created.
    for (int opening = 1; opening <= 2; ++opening) {
        CityWall_Repair_OpenPage();
        const auto focus = qorex::CQXUtils::GetFocusByScale();
        ASSERT_TRUE(focus.has_value());
        EXPECT_EQ(focus->destination, (engine::Vec2{320, 850}));
        EXPECT_FLOAT_EQ(focus->scale, 1.2f);
        EXPECT_DOUBLE_EQ(focus->seconds, 0.25);
        EXPECT_TRUE(focus->remember);
    }
    EXPECT_EQ(qorex::CQXUtils::GetFocusByScaleCount(), 2);
    // Three openings, counting the one without a wall in the scene, still send a single misc
    // request.
    EXPECT_EQ(sentOf(SYNC_MISC_REQ).size(), 1u);  // the page was created once
    CityWall_Repair_Close();
    // Closing clears the focus, so no value is left to read.
    EXPECT_FALSE(qorex::CQXUtils::GetFocusByScale().has_value());
}

}  // namespace
