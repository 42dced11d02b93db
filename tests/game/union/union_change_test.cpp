// The alliance's profile page (cost sums, the logo page, the flag, confirm) and description page
// (read and edit modes).
#include "engine/Button.h"
#include "engine/EditBox.h"
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/union/union/union.h"
#include "game/union/union_change_information.h"
#include "game/union/union_change_notice.h"
#include "qorex/CDataManager.h"
#include "tests/support/PageProbe.h"
#include "tests/support/UnionFixture.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

// Starts each test as a member who holds only the profile right; tests of the description's edit
// mode join again with the other right. The helpers work on the profile page and need it open
// first.
class UnionChange : public UnionFixture {
  protected:
    void SetUp() override {
        UnionFixture::SetUp();
        joinWith(kMe, {member(kMe, 5, 1, {PERM_CHANGE_ALLIANCE_PROFILE})});
        // Follows joinWith here and wherever a test changes the member's rights, so that the
        // rights in force are those of the new member record.
        Union_InitPermisson();
    }
    // Looks a box up by its panel and its tag: (47, 85) holds the name and (91, 94) the
    // abbreviation. The result is null if the widget found is not an edit box.
    engine::EditBox* box(int panel, int tag) {
        return dynamic_cast<engine::EditBox*>(
            PageProbe::widget(kUnionChangeInfoPage, {panel, tag}));
    }
    bool confirmEnabled() {
        auto* b = dynamic_cast<engine::Button*>(PageProbe::widget(kUnionChangeInfoPage, 1057));
        return b && b->isEnabled();
    }
    // Goes through the logo page as a player would: open it, mark a logo, then leave by the
    // confirm button (648) or without confirming (120).
    void pickLogo(int logo, bool confirm) {
        union_change_information_OpenChageLogoPage();
        auto* list = dynamic_cast<engine::ListView*>(PageProbe::widget(kUnionChangeHeadPage, 114));
        ASSERT_EQ(list->getItems().size(), 2u);
        // Logos count from 1 and lie in two rows of four. Logo 6 gives (6 - 1) / 4 = 1 and (6 - 1)
        // % 4 = 1, the second cell of the second row.
        engine::Node* cell = list->getItems()[static_cast<size_t>((logo - 1) / 4)]
                                 ->getChildren()[static_cast<size_t>((logo - 1) % 4)]
                                 .get();
        auto* button = dynamic_cast<engine::Widget*>(UI_GetNode(cell, 128));
        // A press goes through the touch dispatcher and fails on a widget outside the screen, so
        // the cell is scrolled into view first.
        PageProbe::scrollIntoView(button);
        PageProbe::press(button);
        EXPECT_TRUE(UI_GetNode(cell, 127)->isVisible());
        ASSERT_TRUE(PageProbe::press(kUnionChangeHeadPage, confirm ? 648 : 120));
        settle();
    }
};

TEST_F(UnionChange, TheTotalAddsTheChangedItemsAndConfirmFollowsAnyChange) {
    union_change_information_OpenPage();
    EXPECT_EQ(PageProbe::text(kUnionChangeInfoPage, 110), "0");
    EXPECT_FALSE(confirmEnabled());
    // Each total is the sum of the prices of what differs from the record: name 1000, abbreviation
    // 500, logo 200, flag 300. The second case changes the abbreviation and the logo, so 500 + 200
    // = 700.
    struct Case {
        const char* name;
        const char* abbr;
        int logo;
        int flag;
        int total;
    };
    // The record: "Hoplites", "HOP", logo 3, language "de" (flag 2).
    for (const Case& c : {Case{"Phalanx", "PHX", 6, 46, 2000}, Case{"Hoplites", "PHX", 6, 2, 700},
                          Case{"Hoplites", "HOP", 3, 2, 0}, Case{"Phalanx", "HOP", 3, 2, 1000}}) {
        // All cases run on one open page, so the third also shows that putting the old values back
        // brings the total down to 0 and disables confirm again.
        box(47, 85)->setText(c.name);
        box(91, 94)->setText(c.abbr);
        pickLogo(c.logo, true);
        // The flag is set directly rather than picked on a page; the refresh that follows takes it
        // into the sum.
        g_curFlag() = c.flag;
        EXPECT_EQ(union_change_information_RefreshCost(), c.total) << c.name << c.abbr;
        EXPECT_EQ(confirmEnabled(), c.total > 0);
    }
}

// On a faulty table that lacks the logo's price, a logo change costs nothing and still goes out.
TEST_F(UnionChange, AFreeChangeStillEnablesConfirm) {
    ASSERT_TRUE(loadFixtureTables(
        "union", {{DataFileGdConst, "GdConstFreeLogo.bin", qorex::enDateKeyType_strKey}}));
    union_change_information_OpenPage();
    pickLogo(5, true);
    EXPECT_EQ(union_change_information_RefreshCost(), 0);
    // Confirm depends on there being a change, not on the price: here the total is 0 and the
    // button still works.
    EXPECT_TRUE(confirmEnabled());
    ASSERT_TRUE(PageProbe::press(kUnionChangeInfoPage, 1057));
    protocol::AllianceChange ask;
    ASSERT_TRUE(lastSent(CHANGE_ALLIANCE_INFO_REQ, ask));
    EXPECT_EQ(ask.logo(), 5);
}

TEST_F(UnionChange, TheLanguageTravelsOnlyWhenTheFlagChanged) {
    struct Case {
        std::vector<int> flags;
        bool sent;
    };
    // The second case moves the flag away and back, so the language must be left out by comparing
    // with the record, not by noting that the flag was touched.
    for (const Case& c : {Case{{46}, true}, Case{{46, 2}, false}}) {
        PageProbe::freshScreen();
        // Drops the packets of the previous pass, so that lastSent can only find the request made
        // in this one.
        harness.clearSentPackets();
        union_change_information_OpenPage();
        EXPECT_EQ(g_curFlag(), 2);  // "de" is row 2 of the language table
        // Keeps confirm enabled in the case where the flag ends up unchanged.
        box(47, 85)->setText("Phalanx");
        for (const int f : c.flags) g_curFlag() = f;
        union_change_information_RefreshCost();
        ASSERT_TRUE(PageProbe::press(kUnionChangeInfoPage, 1057));
        protocol::AllianceChange ask;
        ASSERT_TRUE(lastSent(CHANGE_ALLIANCE_INFO_REQ, ask));
        EXPECT_EQ(ask.has_lang(), c.sent);
        if (c.sent) {
            // The language is sent as its row number in text, not as a code such as "de".
            EXPECT_EQ(ask.lang(), "46");
        }
        EXPECT_EQ(ask.name(), "Phalanx");
        // The abbreviation and the logo go out with their old values, unlike the language, which
        // is left out when unchanged.
        EXPECT_EQ(ask.abbr(), "HOP");
        EXPECT_EQ(ask.logo(), 3);
        EXPECT_FALSE(ask.has_desc() || ask.has_cost() || ask.has_color());
        EXPECT_TRUE(waiting());
        settle();
        EXPECT_FALSE(PageProbe::isOpen(kUnionChangeInfoPage));
    }
}

TEST_F(UnionChange, TheLogoPageKeepsItsMarkUntilConfirmed) {
    union_change_information_OpenPage();
    pickLogo(6, false);
    // The mark alone does not count: leaving without confirming keeps logo 3, so nothing has
    // changed and the cost is 0.
    EXPECT_EQ(union_change_information_RefreshCost(), 0);
    pickLogo(6, true);
    auto* logo =
        dynamic_cast<engine::ImageView*>(PageProbe::widget(kUnionChangeInfoPage, {100, 108}));
    EXPECT_EQ(logo->getTextureFile(), "ui_icon_union_6.png");
    EXPECT_EQ(union_change_information_RefreshCost(), 200);
}

TEST_F(UnionChange, TheAnswerShowsTheTipOfItsKind) {
    // No request is sent in this test, so the waiting state is started by hand to show that the
    // answer ends it.
    WaitingConnnect_Start();
    protocol::SingleInt32 ack;
    // The id in the answer says which kind of change was made, and so which tip appears.
    ack.set_id(ALLIANCE_MODIFY);
    inject(CHANGE_ALLIANCE_INFO_ACK, ack);
    EXPECT_EQ(tip(), "Alliance details changed.");
    EXPECT_FALSE(waiting());
}

TEST_F(UnionChange, TheDescriptionPageEditsWithTheRightAndShowsWithout) {
    Union_Info().set_desc(std::string(120, 'x'));
    union_change_notice_OpenNotice();  // the owner here holds only the profile right
    // Without the description right the read-only text (172) shows, while the edit box (1666) and
    // the send button (3) stay hidden. The counter is filled in this mode too.
    EXPECT_TRUE(PageProbe::visible(kUnionChangeNoticePage, 172));
    EXPECT_FALSE(PageProbe::visible(kUnionChangeNoticePage, 1666));
    EXPECT_FALSE(PageProbe::visible(kUnionChangeNoticePage, 3));
    EXPECT_EQ(PageProbe::text(kUnionChangeNoticePage, 1857), "120/500");

    PageProbe::freshScreen();
    joinWith(kMe, {member(kMe, 5, 1, {PERM_CHANGE_ALLIANCE_DESCRIPTION})});
    Union_InitPermisson();
    union_change_notice_OpenNotice();
    EXPECT_FALSE(PageProbe::visible(kUnionChangeNoticePage, 172));
    auto* edit = dynamic_cast<engine::EditBox*>(PageProbe::widget(kUnionChangeNoticePage, 1666));
    ASSERT_TRUE(edit);
    // An emptied description is a real change: the field must be present in the request and hold
    // an empty string, which differs from being left out.
    edit->setText("");
    ASSERT_TRUE(PageProbe::press(kUnionChangeNoticePage, 3));
    protocol::AllianceChange ask;
    ASSERT_TRUE(lastSent(CHANGE_ALLIANCE_INFO_REQ, ask));
    EXPECT_TRUE(ask.has_desc());
    EXPECT_EQ(ask.desc(), "");
    // Both pages send the same message type, but this one fills in only the description.
    EXPECT_FALSE(ask.has_name() || ask.has_abbr() || ask.has_logo() || ask.has_lang());
}

// The counter follows the text each time editing ends, whether by the Done key or by the
// keyboard closed another way.
TEST_F(UnionChange, TheDescriptionCounterCountsWhenEditingEnds) {
    // Replaces the member from SetUp, who has no right to edit the description.
    joinWith(kMe, {member(kMe, 5, 1, {PERM_CHANGE_ALLIANCE_DESCRIPTION})});
    Union_InitPermisson();
    union_change_notice_OpenNotice();
    auto* edit = dynamic_cast<engine::EditBox*>(PageProbe::widget(kUnionChangeNoticePage, 1666));
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->getInputMode(), engine::EditBox::InputMode::Any);
    edit->typeText("Hold the pass");
    EXPECT_EQ(PageProbe::text(kUnionChangeNoticePage, 1857), "13/500");
    edit->openKeyboard();
    // The new text is set while the keyboard is open, and closing the keyboard must bring the
    // counter from 13 to 21.
    edit->setText("Hold the pass at dawn");
    edit->dismissKeyboard();  // no Done key
    EXPECT_EQ(PageProbe::text(kUnionChangeNoticePage, 1857), "21/500");
}

}  // namespace
}  // namespace polis::test
