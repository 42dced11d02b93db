// The dismiss page: it opens only for a soldier row with a stack, a troop notification puts the
// count back to 0, the confirm box sends the choice it was opened with, and a confirm after the
// page closed or with a count of 0 sends nothing; the box's cancel and the page's back send
// nothing.
#include "game/ui/troops/SoldierCamp_Destory.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/protobuf/MessageOps.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include "CProto.pb.h"

#include <gtest/gtest.h>

namespace {

using polis::test::PageProbe;
constexpr const char* kSoldierCampDestoryPage = "UI/SoldierCamp_Destory";

// The fixture holds a harness and gives soldier 3 two stacks, one in the city and one in repair,
// before each test body runs. The page is opened by the tests themselves, since the kind of stack
// is part of what they check.
class Dismissal : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileWarriorData, "WarriorData.bin",
                                                  enDateKeyType_oneKey));
        // The two stacks differ in size, 50 against 8, so the maximum the page reports shows which
        // of them it read.
        troops()->AddCityTroopsScript(3, 50);
        qorex::CAccountData::GetInstance()->AddRepairInfoScript(3, 8);
    }
    qorex::CTroopInfo* troops() { return qorex::CAccountData::GetInstance()->GetTroopInfo(); }
    // Frames run before the tap so the page is ready for it, and after it so the message box can
    // open. A failed ASSERT leaves only this helper; the calling test goes on.
    void dismiss() {
        harness.runFrames(20);
        ASSERT_TRUE(PageProbe::tap(kSoldierCampDestoryPage, kDestoryButton));
        harness.runFrames(20);
    }
    void confirm() {
        harness.runFrames(20);
        ASSERT_TRUE(PageProbe::tap(kMessageBoxPage, {1486, 1487}));
    }
    // Picks the bodies by command, so other traffic of the page does not disturb the counts the
    // tests compare.
    std::vector<std::string> sent() {
        std::vector<std::string> out;
        for (const auto& p : harness.sentPackets())
            if (p.command == DISMISS_TROOP_REQ) out.push_back(p.body);
        return out;
    }
    polis::test::Harness harness;
};

TEST_F(Dismissal, OpensOnlyWithARowAndAStack) {
    const struct {
        int soldier, kind;
        bool opens;
        int64_t max;
    } cases[] = {{3, DISMISS_TROOP_CITY, true, 50},
                 {3, DISMISS_TROOP_REPAIR, true, 8},
                 {7, DISMISS_TROOP_CITY, false, 0},  // no row
                 {3, 5, false, 0}};                  // no stack of that kind
    // The two refused cases come after the accepted ones: their maximum must read 0 although 50
    // and 8 were set before. The close at the end of a round also runs when nothing opened.
    for (const auto& c : cases) {
        SoldierCamp_Destory_OpenSoldierDestoryPage(c.soldier, c.kind);
        EXPECT_EQ(PageProbe::isOpen(kSoldierCampDestoryPage), c.opens)
            << c.soldier << "/" << c.kind;
        EXPECT_EQ(SoldierCamp_Destory_GetMax(), c.max);
        SoldierCamp_Destory_ClosePage();
        harness.runFrames(20);
    }
}

TEST_F(Dismissal, CountEditAndTroopNotification) {
    SoldierCamp_Destory_OpenSoldierDestoryPage(3, DISMISS_TROOP_CITY);
    // The cast gives null both for an absent widget and for one of another type, so the ASSERT
    // below covers both.
    auto* button =
        dynamic_cast<engine::Button*>(PageProbe::widget(kSoldierCampDestoryPage, kDestoryButton));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isEnabled());
    engine::Slider* slider = UI_GetSlider(PageProbe::page(kSoldierCampDestoryPage), kDestorySlider);
    engine::EditBox* edit = UI_GetTextField(PageProbe::page(kSoldierCampDestoryPage), kDestoryEdit);
    ASSERT_NE(slider, nullptr);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(slider->getMaxPercent(), 50);
    // The slider counts soldiers, not hundredths: its maximum is the stack of 50, and position 12
    // means 12 soldiers.
    slider->dragTo(12);
    EXPECT_EQ(edit->getText(), "12");
    EXPECT_EQ(SoldierCamp_Destory_GetCount(), 12);
    EXPECT_TRUE(button->isEnabled());
    // Text above the stack is cut to 50, and text that is no number counts as 0. The 7 comes last
    // on purpose for what follows: a count above 0 must stand when the notification arrives, or
    // its reset to 0 would not show.
    for (auto [typed, want] : {std::pair{"99999", 50}, {"", 0}, {"abc", 0}, {"7", 7}}) {
        edit->setText(typed);
        SoldierCamp_Destory_EventEidtDeTach(edit, static_cast<int>(engine::EditBox::Event::Return));
        EXPECT_EQ(SoldierCamp_Destory_GetCount(), want) << typed;
        EXPECT_EQ(slider->getPercent(), want) << typed;
    }
    troops()->AddCityTroopsScript(3, 10);
    SoldierCamp_Destory_RefreshHasInfo();
    SoldierCamp_Destory_RefreshTrainBtnState();
    EXPECT_EQ(SoldierCamp_Destory_GetCount(), 0);
    // The expected maximum is read back from the troop data, so the check holds whatever total the
    // second grant leaves.
    EXPECT_EQ(SoldierCamp_Destory_GetMax(), troops()->GetCityTroopsNumByType(3));
    EXPECT_EQ(slider->getMaxPercent(), troops()->GetCityTroopsNumByType(3));
    EXPECT_EQ(slider->getPercent(), 0);
    EXPECT_FALSE(button->isEnabled());
}

TEST_F(Dismissal, TypedNumbersBeyondAnyCountAreClampedBeforeTheyBecomeOne) {
    SoldierCamp_Destory_OpenSoldierDestoryPage(3, DISMISS_TROOP_CITY);
    engine::EditBox* edit = UI_GetTextField(PageProbe::page(kSoldierCampDestoryPage), kDestoryEdit);
    engine::Slider* slider = UI_GetSlider(PageProbe::page(kSoldierCampDestoryPage), kDestorySlider);
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(slider, nullptr);
    // 9.3e18 lies just above the largest 64-bit integer, about 9.22e18, and converting such a
    // double to an integer is undefined in C++. The limits therefore have to apply while the value
    // is still a double. Fractions are cut, not rounded: 49.9 gives 49, while 50.9 meets the limit
    // of 50.
    for (auto [typed, want] :
         {std::pair{"1e30", 50}, {"9.3e18", 50}, {"-1e30", 0}, {"50.9", 50}, {"49.9", 49}}) {
        edit->setText(typed);
        SoldierCamp_Destory_EventEidtDeTach(edit, static_cast<int>(engine::EditBox::Event::Return));
        EXPECT_EQ(SoldierCamp_Destory_GetCount(), want) << typed;
        EXPECT_EQ(slider->getPercent(), want) << typed;
    }
}

TEST_F(Dismissal, ConfirmSendsTheChoiceItOpenedWith) {
    SoldierCamp_Destory_OpenSoldierDestoryPage(3, DISMISS_TROOP_REPAIR);
    SoldierCamp_Destory_SetCount(5);
    dismiss();
    // This refresh puts the page's count back to 0. The 5 expected in the packet can thus only
    // come from the choice kept when the box was opened, not from the page at the time of the
    // confirm.
    SoldierCamp_Destory_RefreshHasInfo();  // a troop notification while the box is open
    confirm();
    ASSERT_EQ(sent().size(), 1u);
    protocol::DismissTroopInfo info;
    ASSERT_TRUE(game::proto::Parse(info, sent()[0]));
    EXPECT_EQ(info.troop().armytype(), 3);
    EXPECT_EQ(info.troop().armycount(), 5);
    // The kind travels with the count, since 5 would also fit into the city stack.
    EXPECT_EQ(info.dismisstype(), DISMISS_TROOP_REPAIR);
    EXPECT_FALSE(PageProbe::isOpen(kSoldierCampDestoryPage));
}

TEST_F(Dismissal, ConfirmAfterThePageClosedSendsNothing) {
    SoldierCamp_Destory_OpenSoldierDestoryPage(3, DISMISS_TROOP_CITY);
    SoldierCamp_Destory_SetCount(5);
    dismiss();
    troops()->ClearTroopInfoDataScript();  // the stack is gone: the refresh closes the page
    SoldierCamp_Destory_RefreshHasInfo();
    // The box outlives the page: its button can still be tapped, so the check for a closed page
    // has to take place when the confirm arrives.
    confirm();
    EXPECT_TRUE(sent().empty());

    SoldierCamp_Destory_OpenSoldierDestoryPage(3, DISMISS_TROOP_REPAIR);  // a count of 0
    // The dismiss button is disabled at a count of 0: the handler's own guard.
    SoldierCamp_Destory_EventDestory(nullptr, engine::TouchEventType::Ended);
    confirm();
    EXPECT_TRUE(sent().empty());
}

TEST_F(Dismissal, CancelAndBackSendNothing) {
    SoldierCamp_Destory_OpenSoldierDestoryPage(3, DISMISS_TROOP_CITY);
    SoldierCamp_Destory_SetCount(5);
    dismiss();
    ASSERT_TRUE(PageProbe::isOpen(kMessageBoxPage));
    ASSERT_TRUE(PageProbe::tap(kMessageBoxPage, {1486, 1489}));  // Cancel
    harness.runFrames(20);
    EXPECT_FALSE(PageProbe::isOpen(kMessageBoxPage));
    EXPECT_TRUE(PageProbe::isOpen(kSoldierCampDestoryPage));  // the choice stays to be changed
    EXPECT_EQ(SoldierCamp_Destory_GetCount(), 5);

    // The count is still 5 here, so leaving by the back button has a choice it could send.
    ASSERT_TRUE(PageProbe::tap(kSoldierCampDestoryPage, kDestoryBack));
    harness.runFrames(20);
    EXPECT_FALSE(PageProbe::isOpen(kSoldierCampDestoryPage));
    EXPECT_FALSE(PageProbe::isOpen(kMessageBoxPage));
    EXPECT_TRUE(sent().empty());
}

}  // namespace
