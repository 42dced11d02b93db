// The send-troops page's widgets: rows per in-city line, counts clamped under the captain's
// maximum, the captain carousel with its arrows and swipes, the send button and march time, the
// empty city and the row cache.
#include "CProto1.pb.h"
#include "engine/Button.h"
#include "engine/EditBox.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "engine/Touch.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/GameFormationRecord.h"
#include "game/UISystem/TipsManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/marches/Soldier_Send/Soldier_Send.h"
#include "qorex/AccountNotices.h"
#include "qorex/CAccountData.h"
#include "qorex/CQXBaseData.h"
#include "tests/support/MarchesFixture.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

namespace {

using polis::test::PageProbe;

// Drives the real send-troops page through its widgets: a test sets captains and city troops,
// opens the page, then types, drags, swipes or presses and reads back what the widgets show. The
// helpers find list rows by position and feed touches straight into the engine's handlers, while
// PageProbe::run lets time pass after a slide or a close. Captains and troops must be set before
// open(), which builds the rows and the carousel from them. Some checks go past the widgets to
// Soldier_Send_Page(), the carousel panels or the packets sent.
class SendPage : public polis::test::MarchesTest {
  protected:
    // The default target lies five tiles from the source at (100, 100) on the same line, the
    // distance behind the march time worked out below.
    void open(int dstX = 105, int dstY = 100) {
        Soldier_Send_OpenSendPage(100, 100, dstX, dstY, MARCH_OCCUPY, 0);
    }
    // Positions count from 1 and list items from 0, so row(1) is getItem(0). Without a list the
    // result is null.
    engine::Node* row(int position) {
        auto* list = UI_GetListView(PageProbe::page(kSoldierSendPage), EUISoldierSend_List);
        return list ? list->getItem(position - 1) : nullptr;
    }
    engine::EditBox* edit(int position) {
        return UI_GetTextField(row(position), EUISoldierSend_RowEdit);
    }
    engine::Slider* slider(int position) {
        return UI_GetSlider(row(position), EUISoldierSend_RowSlider);
    }
    // Needs an existing row whose slider maximum is above zero, since the value is divided by it.
    // With a maximum of 1500, drag(1, 1200) touches the bar at 0.8 of its width.
    void drag(int position, int value) {
        engine::Slider* s = slider(position);
        // The ball follows the touch along the bar's width.
        const float x = s->getContentSize().width * static_cast<float>(value) /
                        static_cast<float>(s->getMaxPercent());
        engine::Touch t;
        // The point is worked out in the bar's own coordinates, but a touch carries world
        // coordinates.
        t.location = s->convertToWorldSpace({x, 0});
        s->onTouchBegan(t);
        s->onTouchMoved(t);
        s->onTouchEnded(t);
    }
    // Feeds only the start and the end of a touch: startLocation stays at the area's centre, so
    // the end carries the whole distance dx. A negative dx is a swipe to the left. The assertion
    // leaves this helper only, not the test that called it.
    void swipe(float dx) {
        auto* area = dynamic_cast<engine::Widget*>(
            PageProbe::widget(kSoldierSendPage, EUISoldierSend_SwipeArea));
        ASSERT_NE(area, nullptr);
        engine::Touch t;
        t.location = area->getWorldCenter();
        t.startLocation = t.location;
        area->onTouchBegan(t);
        t.location.x += dx;
        area->onTouchEnded(t);
        // Gives the slide time to finish, so that callers read the captain it ends on.
        PageProbe::run(0.5);
    }
    // A button that is not found counts as disabled.
    bool sendEnabled() {
        auto* b = dynamic_cast<engine::Widget*>(
            PageProbe::widget(kSoldierSendPage, EUISoldierSend_SendButton));
        return b && b->isEnabled();
    }
    // The time is a label inside the send button, so the path names the button's tag first and
    // then the label's.
    std::string marchTime() {
        return PageProbe::text(kSoldierSendPage,
                               {EUISoldierSend_SendButton, EUISoldierSend_MarchTime});
    }
    // The panel in the centre is the one whose pathIndex equals the number of panels: with six
    // panels they start at 6 to 11 and the one at 6 is in the centre. Returns 0 when no panel
    // stands there.
    int centreCaptain() {
        for (const SoldierSendPanel& p : Soldier_Send_GetPanels())
            if (p.pathIndex == static_cast<int>(Soldier_Send_GetPanels().size())) return p.heroId;
        return 0;
    }
};

TEST_F(SendPage, NoIdleCaptainShowsATipAndNoPage) {
    setCaptains({});
    setCityTroops({{2, 500}});
    open();
    EXPECT_FALSE(PageProbe::isOpen(kSoldierSendPage));
    EXPECT_EQ(PageProbe::text(kTipsPage, {kTipsContainerTag, kTipsLabelTag}),
              "You have no free captain to lead this march.");
}

// The shipped soldiers: 2 is the tier-1 rider (speed 80, load 15), 4 the tier-1 spearman (speed
// 40, load 20), 11 the tier-3 archer (load 72); a captain at advance 0 leads 1000, at 1 2000.
TEST_F(SendPage, ARowPerInCityLineWithEliteNameAndSliderMaximum) {
    setCaptains({{1, 0}});
    setCityTroops({{2, 500}, {11, 40}});
    // Opens the third enhancement for archers only, so the tier-3 archer in row 2 turns elite
    // while the rider in row 1 keeps its plain name and hidden badge.
    auto entry = qorex::CQXBaseData::create();
    entry->GetSubParam()->SetInt("AtkType", TROOP_ARCHER);
    entry->GetSubParam()->SetBoolean("IsEnhance3", true);
    GetAccountData()->GetHigherSoldierOpenInfo()->AddOpen(std::move(entry));
    open();
    ASSERT_TRUE(PageProbe::isOpen(kSoldierSendPage));
    EXPECT_EQ(PageProbe::textOf(UI_GetText(row(1), EUISoldierSend_RowName)), "Cavalry tier 1");
    EXPECT_FALSE(UI_GetNode(row(1), EUISoldierSend_RowEliteBadge)->isVisible());
    EXPECT_EQ(PageProbe::textOf(UI_GetText(row(2), EUISoldierSend_RowName)), "Elite Archer tier 3");
    EXPECT_TRUE(UI_GetNode(row(2), EUISoldierSend_RowEliteBadge)->isVisible());
    EXPECT_EQ(UI_GetImageView(row(1), EUISoldierSend_RowFace)->getTextureFile(),
              "ui_icon_rider1.png");
    // The slider ends at the soldiers in the city, 500 and 40, not at the captain's 1000. That
    // limit is applied to the sum of the rows.
    EXPECT_EQ(slider(1)->getMaxPercent(), 500);
    EXPECT_EQ(slider(2)->getMaxPercent(), 40);
    EXPECT_EQ(edit(1)->getText(), "0");
    EXPECT_EQ(PageProbe::text(kSoldierSendPage, EUISoldierSend_Maximum), "/1,000");
    // One captain: no arrows, swipes do nothing.
    EXPECT_FALSE(PageProbe::visible(kSoldierSendPage, EUISoldierSend_ArrowLeft));
    EXPECT_FALSE(PageProbe::visible(kSoldierSendPage, EUISoldierSend_ArrowRight));
    swipe(-100);
    EXPECT_EQ(centreCaptain(), 1);
    EXPECT_EQ(Soldier_Send_Page().heroId, 1);
    EXPECT_FALSE(PageProbe::visible(kSoldierSendPage, {EUISoldierSend_CaptainName, 422}));
}

// The cases run on one open page and build on each other. Row 1 first gets the whole 1000,
// although the city has 1500; "abc" sets it back to 0; row 2 takes 80; so the last 999999 finds
// room for 1000 - 80 = 920. Changing their order changes the expected numbers.
TEST_F(SendPage, CountsStayUnderTheMaximum) {
    setCaptains({{1, 0}});  // leads 1000
    setCityTroops({{2, 1500}, {4, 300}});
    open();
    struct Case {
        const char* typed;
        int row;
        std::string shown;
    } cases[] = {{"999999", 1, "1000"}, {"abc", 1, "0"}, {"80", 2, "80"}, {"999999", 1, "920"}};
    for (const Case& c : cases) {
        edit(c.row)->typeText(c.typed);
        EXPECT_EQ(edit(c.row)->getText(), c.shown) << c.typed;
        // Typing must move the slider too, to the clamped count and not to the typed one.
        EXPECT_EQ(std::to_string(slider(c.row)->getPercent()), c.shown);
    }
    EXPECT_EQ(PageProbe::text(kSoldierSendPage, EUISoldierSend_Total), "1,000");
    // A shown value typed back unchanged stays itself.
    edit(1)->typeText(edit(1)->getText());
    EXPECT_EQ(edit(1)->getText(), "920");
    // The slider is cut back the same way.
    edit(1)->typeText("0");
    // Row 2 still holds 80, so the 1200 under the finger ends at 920 in both the slider and the
    // text.
    drag(1, 1200);
    EXPECT_EQ(slider(1)->getPercent(), 920);
    EXPECT_EQ(edit(1)->getText(), "920");
}

TEST_F(SendPage, MaxButtonFillsRowsInListOrder) {
    setCaptains({{2, 1}});  // leads 2000
    setCityTroops({{2, 500}, {4, 100}, {11, 40}});
    open();
    ASSERT_TRUE(PageProbe::press(kSoldierSendPage, EUISoldierSend_MaxButton));
    EXPECT_EQ(edit(1)->getText(), "500");
    EXPECT_EQ(edit(2)->getText(), "100");
    EXPECT_EQ(edit(3)->getText(), "40");  // the maximum passes all soldiers in the city
    // 7500 + 2000 + 2880 = 12380, formatted by the same function as the label.
    EXPECT_EQ(PageProbe::text(kSoldierSendPage, EUISoldierSend_Load),
              GetFormatNumberString(500 * 15 + 100 * 20 + 40 * 72));
    ASSERT_TRUE(
        PageProbe::press(kSoldierSendPage, EUISoldierSend_MaxButton));  // no room: nothing changes
    EXPECT_EQ(PageProbe::text(kSoldierSendPage, EUISoldierSend_Total), "640");
}

TEST_F(SendPage, SendButtonNeedsSoldiersAndAMarchThatIsNotTooFar) {
    setCaptains({{1, 0}});
    setCityTroops({{2, 500}, {4, 100}});
    open();
    EXPECT_FALSE(sendEnabled());
    EXPECT_EQ(marchTime(), GetFormatTimeString(0));
    // Row 2 is the spearman. His speed of 40 alone sets the pace, because the faster rider in row
    // 1 stays at 0.
    edit(2)->typeText("10");
    EXPECT_TRUE(sendEnabled());
    // Five tiles less the half at 40 / 100 tiles a second, no bonus: 11.25 s.
    EXPECT_EQ(marchTime(), GetFormatTimeString(11.25));
    UI_ClosePageLayerByName(kSoldierSendPage);
    PageProbe::run(0.5);
    GetAccountData()->SetMarchSpeed(-100);  // a bonus that stops the pace: 0.1 tiles a second
    // 8900 tiles less the half, at 0.1 tiles a second, would take 88995 seconds. Soldiers are
    // chosen here as well, so it is the distance and not an empty march that disables the button.
    open(9000, 100);
    edit(2)->typeText("10");
    EXPECT_EQ(marchTime(), "Too far");
    EXPECT_FALSE(sendEnabled());
}

TEST_F(SendPage, ConfirmSendsTheMarchAndClosesThePage) {
    setCaptains({{1, 0}});
    setCityTroops({{2, 500}, {4, 100}});
    open();
    edit(2)->typeText("60");
    // Drops whatever was sent while opening and typing, so the count of one below belongs to the
    // button alone.
    harness.clearSentPackets();
    ASSERT_TRUE(PageProbe::press(kSoldierSendPage, EUISoldierSend_SendButton));
    ASSERT_EQ(sent(MARCH_REQ).size(), 1u);
    protocol::MarchReqInfo request;
    ASSERT_TRUE(request.ParseFromString(sent(MARCH_REQ)[0]));
    // The rider row stayed at 0 and is left out of the packet, so the spearmen are the only entry.
    ASSERT_EQ(request.troops_size(), 1);
    EXPECT_EQ(request.troops(0).armytype(), 4);
    EXPECT_EQ(request.troops(0).armycount(), 60);
    EXPECT_EQ(request.heroid(), 1);
    EXPECT_FALSE(PageProbe::isOpen(kSoldierSendPage));
    // The next opening restores the saved formation of that captain.
    open();
    EXPECT_EQ(edit(2)->getText(), "60");
}

// Seven captains are free, but the carousel has six panels, so one is left out.
TEST_F(SendPage, CarouselOffersSixCaptainsAndSlidesOneStep) {
    // The game ships three captains: 4 to 7 are the test's own, to fill the six places and one.
    ASSERT_TRUE(polis::test::loadShippedTableWith(DataFileHero,
                                                  "4\t0\tLC_H_4\thero_4.png\thead_4.png\t\n"
                                                  "5\t0\tLC_H_5\thero_5.png\thead_5.png\t\n"
                                                  "6\t0\tLC_H_6\thero_6.png\thead_6.png\t\n"
                                                  "7\t0\tLC_H_7\thero_7.png\thead_7.png\t\n"));
    setCaptains({{2, 1}, {1, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}});
    setCityTroops({{2, 500}});
    // Captain 1 gets a saved formation of 250 riders beforehand, to be found when he slides into
    // the centre.
    GameFormationRecord_SetConf("1", "2#250");
    open();
    // The panels are copied here before any slide, so these are the positions at opening.
    const auto panels = Soldier_Send_GetPanels();
    ASSERT_EQ(panels.size(), 6u);
    EXPECT_TRUE(PageProbe::visible(kSoldierSendPage,
                                   {EUISoldierSend_Carousel, EUISoldierSend_FirstPanel + 5}));
    EXPECT_EQ(centreCaptain(), 2);  // highest advance level first
    // The label with the advance level shows for captain 2 at level 1. It is hidden for a captain
    // at level 0, as checked after the slide.
    EXPECT_EQ(PageProbe::text(kSoldierSendPage, {EUISoldierSend_CaptainName, 422}), "+1");
    EXPECT_EQ(panels[0].pathIndex, 6);
    EXPECT_EQ(panels[5].pathIndex, 11);
    EXPECT_TRUE(PageProbe::visible(kSoldierSendPage, EUISoldierSend_ArrowLeft));
    EXPECT_TRUE(PageProbe::visible(kSoldierSendPage, EUISoldierSend_ArrowRight));
    // This is a count that was never sent, so no formation is saved for it and the change of
    // captain must drop it.
    edit(1)->typeText("700");

    // The first three swipes must leave captain 2 in place. At 30 there is no captain before him
    // to slide to, and 20 either way is too short; only past 20, at -21, does the carousel move.
    // The swipes share one page, so the case that slides comes last.
    struct Case {
        float dx;
        int centre;
    } cases[] = {{30, 2}, {20, 2}, {-20, 2}, {-21, 1}};
    for (const Case& c : cases) {
        swipe(c.dx);
        EXPECT_EQ(centreCaptain(), c.centre) << c.dx;
    }
    // The new captain's maximum and saved formation; the number not sent is gone.
    EXPECT_EQ(Soldier_Send_Page().heroId, 1);
    EXPECT_FALSE(PageProbe::visible(kSoldierSendPage, {EUISoldierSend_CaptainName, 422}));
    EXPECT_EQ(PageProbe::text(kSoldierSendPage, EUISoldierSend_Maximum), "/1,000");
    EXPECT_EQ(edit(1)->getText(), "250");
    EXPECT_EQ(PageProbe::text(kSoldierSendPage, {EUISoldierSend_CaptainName, 93}), "Achilles");
    // Panels keep their tags while they slide: the second one now stands in the centre and is
    // enlarged.
    auto* centre = PageProbe::widget(kSoldierSendPage,
                                     {EUISoldierSend_Carousel, EUISoldierSend_FirstPanel + 1});
    EXPECT_FLOAT_EQ(centre->getScale(), 1.2f);
    // The right arrow slides left as well; the left arrow brings the first captain back.
    ASSERT_TRUE(PageProbe::press(kSoldierSendPage, EUISoldierSend_ArrowRight));
    PageProbe::run(0.5);
    EXPECT_EQ(centreCaptain(), 3);
    ASSERT_TRUE(PageProbe::press(kSoldierSendPage, EUISoldierSend_ArrowLeft));
    PageProbe::run(0.5);
    ASSERT_TRUE(PageProbe::press(kSoldierSendPage, EUISoldierSend_ArrowLeft));
    PageProbe::run(0.5);
    EXPECT_EQ(centreCaptain(), 2);
    // Both arrows show when the page opens; after sliding back to the first captain the left one
    // is hidden.
    EXPECT_FALSE(PageProbe::visible(kSoldierSendPage, EUISoldierSend_ArrowLeft));
    EXPECT_TRUE(PageProbe::visible(kSoldierSendPage, EUISoldierSend_ArrowRight));
}

TEST_F(SendPage, TwoCaptainsHideTheRightArrowAfterTheirOneSlide) {
    setCaptains({{1, 0}, {3, 0}});
    setCityTroops({{2, 500}});
    open();
    // The press succeeds because the left arrow is visible at opening, even with the first captain
    // in the centre.
    ASSERT_TRUE(
        PageProbe::press(kSoldierSendPage, EUISoldierSend_ArrowLeft));  // a right slide: nothing
    PageProbe::run(0.5);
    EXPECT_EQ(centreCaptain(), 1);
    EXPECT_TRUE(PageProbe::visible(kSoldierSendPage, EUISoldierSend_ArrowRight));
    swipe(-40);
    EXPECT_EQ(centreCaptain(), 3);
    EXPECT_FALSE(PageProbe::visible(kSoldierSendPage, EUISoldierSend_ArrowRight));
    EXPECT_TRUE(PageProbe::visible(kSoldierSendPage, EUISoldierSend_ArrowLeft));
    EXPECT_TRUE(PageProbe::visible(kSoldierSendPage, EUISoldierSend_SwipeArea));
}

TEST_F(SendPage, EmptyCityShowsItsTextAndCannotSend) {
    setCaptains({{1, 0}});
    setCityTroops({});
    open();
    ASSERT_TRUE(PageProbe::isOpen(kSoldierSendPage));
    EXPECT_EQ(PageProbe::text(kSoldierSendPage, EUISoldierSend_NoTroop),
              "You have no troops to send.");
    EXPECT_TRUE(PageProbe::visible(kSoldierSendPage, EUISoldierSend_NoTroop));
    // The list and the widgets for filling and sending are all hidden, not just disabled.
    for (int tag : {EUISoldierSend_List, EUISoldierSend_MaxButton, EUISoldierSend_SendButton,
                    EUISoldierSend_Total, EUISoldierSend_Maximum, EUISoldierSend_Load})
        EXPECT_FALSE(PageProbe::visible(kSoldierSendPage, tag)) << tag;
}

TEST_F(SendPage, RowWidgetsAreClonedOncePerLoginAndJoinRallyMarchesNowhere) {
    setCaptains({{1, 0}});
    setCityTroops({{2, 500}, {4, 100}});
    open();
    // Kept only to compare addresses: the same node after closing and reopening shows that the row
    // was reused, even in another mode.
    const engine::Node* first = row(1);
    ASSERT_TRUE(
        PageProbe::press(kSoldierSendPage, {EUISoldierSend_Back, EUISoldierSend_BackButton}));
    PageProbe::run(0.5);
    EXPECT_FALSE(PageProbe::isOpen(kSoldierSendPage));
    Soldier_Send_OpenSendPage_JoinRally(9001);
    EXPECT_EQ(row(1), first);
    EXPECT_EQ(Soldier_Send_Page().mode, JOIN_RALLY_ATTACK_SEND_SOLDIER);
    EXPECT_EQ(Soldier_Send_Page().rallyLeader, 9001);
    edit(1)->typeText("10");
    // Ten soldiers are chosen and the time still reads zero, because joining a rally takes the
    // leader's id and no target tile.
    EXPECT_EQ(marchTime(), GetFormatTimeString(0));
    UI_ClosePageLayerByName(kSoldierSendPage);
    PageProbe::run(0.5);
    // After the cache is cleared the old pointer is no longer compared; the page only has to build
    // a working row again. The 10 typed before was not sent, so the row starts at 0.
    Soldier_Send_PerClear();
    open();
    EXPECT_NE(row(1), nullptr);
    EXPECT_EQ(edit(1)->getText(), "0");
}

}  // namespace
