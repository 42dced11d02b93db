// Titles and appointments: ranks, icons and who may appoint; the appoint rule against the
// request's fields (a tip and no packet when refused); the dismissal following the same rule in
// the button and its handler.
#include "engine/Button.h"
#include "engine/EditBox.h"
#include "engine/ScrollView.h"
#include "game/Rezerur/Rezerur_Job.h"
#include "game/Rezerur/Rezerur_Msg.h"
#include "game/Rezerur/Rezerur_UI.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "tests/game/Rezerur/RoyalFixture.h"

#include <algorithm>
#include <set>

namespace {

using polis::test::PageProbe;

class RoyalTitles : public polis::test::RoyalFixture {
  protected:
    // Returns the title requests sent so far and then empties the whole packet record, other
    // commands included. Anything else a test wants to check about sent packets must be read
    // before this call.
    std::vector<protocol::TitleChangeInfo> changes() {
        auto out = sent<protocol::TitleChangeInfo>(TITLE_CHANGE_REQ);
        harness.clearSentPackets();
        return out;
    }
};

TEST_F(RoyalTitles, RanksIconsAndTheRightToAppoint) {
    // With no title list loaded yet, the lookups must fall back to "no rank", "may not appoint"
    // and an empty icon name.
    EXPECT_EQ(Rezerur_Job_GetRankByUserID(kMe), kRezerurNoRank);
    EXPECT_FALSE(Rezerur_Job_CheckCanEmploy(kMe));
    EXPECT_EQ(Rezerur_Job_GetJobIconByUserID(kMe), "");
    // The pairs are title id and user id, and a title's id is not its rank: title 3 has rank 2 and
    // title 6 has rank 3. User 3003 holds two titles on purpose, to show which of them counts.
    titles({{1, 2001}, {3, kMe}, {6, 3003}, {9, 3003}});
    struct Case {
        int64_t user;
        int rank;
        bool employs;
        std::string icon;
    };
    // The right to appoint ends after rank 2: ranks 1 and 2 may, rank 3 and an untitled user may
    // not.
    const Case cases[] = {
        {2001, 1, true, "icon_wonderRune_10.png"},
        {kMe, 2, true, "icon_wonderRune_02.png"},
        {3003, 3, false, "icon_wonderRune_05.png"},  // the first entry decides
        {4004, kRezerurNoRank, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        EXPECT_EQ(Rezerur_Job_GetRankByUserID(c.user), c.rank);
        EXPECT_EQ(Rezerur_Job_CheckCanEmploy(c.user), c.employs);
        EXPECT_EQ(Rezerur_Job_GetJobIconByUserID(c.user), c.icon);
    }
    // A notice for a title absent from the list adds nothing.
    Rezerur_Job_UpdateJobInfo(title(11, 7007));
    EXPECT_EQ(Rezerur_Job_GetJobInfoByID(11), nullptr);
}

TEST_F(RoyalTitles, AppointingFollowsTheRankRule) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int64_t>> held;
        int64_t target;
        int titleId;
        bool sent;
    };
    // The player's rank must be strictly better than the rank of the title given and also than the
    // rank the target already holds. In the fifth row title 6 has rank 3, which a rank-2 player
    // could give, but the target holds title 4 of rank 2, so the request is refused.
    const Case cases[] = {
        {"president to rank 2", {{1, kMe}}, 5005, 2, true},
        {"president to rank 4", {{1, kMe}}, 5005, 9, true},
        {"rank 2 to rank 3", {{2, kMe}}, 5005, 5, true},
        {"rank 2 to an equal title", {{2, kMe}}, 5005, 3, false},
        {"rank 2 moves a rank-2 holder", {{2, kMe}, {4, 5005}}, 5005, 6, false},
        {"no title", {}, 5005, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        titles(c.held);
        // A refused case leaves its detail page open, so all pages are closed and given frames to
        // go before the next case opens its own.
        UI_CloseAllPageLayerByZOrder();
        harness.runFrames(20);
        // Opening the menu for appointing remembers the target; the detail page opened next is
        // given just the title, and the request must still carry this user id.
        Rezerur_Job_OpenForEmploy(c.target);
        ASSERT_TRUE(PageProbe::isOpen(kRezerurMenuPage));
        EXPECT_FALSE(PageProbe::visible(kRezerurMenuPage, kRezerurMenuPanel));
        Rezerur_Job_OpenJobDetail(c.titleId, true);
        ASSERT_TRUE(PageProbe::visible(kRezerurJobDetailPage, 304));
        harness.clearSentPackets();
        WaitingConnnect_End();  // the answer to the request before
        ASSERT_TRUE(PageProbe::press(kRezerurJobDetailPage, 304));
        const auto asked = changes();
        // The count is asserted before the first element is read, and a refused appointment must
        // send no packet at all.
        ASSERT_EQ(asked.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(asked[0].serverid(), 7);
            EXPECT_EQ(asked[0].titleid(), c.titleId);
            EXPECT_EQ(asked[0].targetid(), c.target);
            // The page closes when the request goes out and stays open after a refusal, so the
            // player can see the tip and choose again.
            EXPECT_FALSE(PageProbe::isOpen(kRezerurJobDetailPage));
        } else {
            EXPECT_TRUE(PageProbe::isOpen(kRezerurJobDetailPage));
        }
    }
}

TEST_F(RoyalTitles, DismissalOnlyForATitleThePlayerOutranks) {
    struct Case {
        const char* what;
        int myTitle, titleId;
        bool appoint, shown;
    };
    // The button needs a title ranked strictly below the player's own. Title 2 against title 3 is
    // rank 2 against rank 2, so it stays hidden in both modes; title 2 against title 5 is rank 2
    // against rank 3, and it shows.
    const Case cases[] = {
        {"president, view", 1, 2, false, true},
        {"rank 2 over rank 3, view", 2, 5, false, true},
        {"rank 2, equal title, view", 2, 3, false, false},
        {"rank 2, equal title, appoint", 2, 3, true, false},
        {"rank 3 over nothing", 5, 6, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        titles({{c.myTitle, kMe}, {c.titleId, 5005}});
        UI_CloseAllPageLayerByZOrder();
        harness.runFrames(20);
        Rezerur_Job_OpenJobDetail(c.titleId, c.appoint);
        EXPECT_EQ(PageProbe::visible(kRezerurJobDetailPage, 16), c.shown);
        // The handler holds to the same rule, whatever reaches it.
        harness.clearSentPackets();
        engine::Widget* page = UI_GetPageLayerByName(kRezerurJobDetailPage);
        // The handler is called directly, since a hidden button cannot be pressed. This covers the
        // rule a second time, apart from the button's visibility.
        Rezerur_Job_EventDismiss(UI_GetButton(page, 16));
        const auto asked = changes();
        ASSERT_EQ(asked.size(), c.shown ? 1u : 0u);
        if (c.shown) {
            // A dismissal is an ordinary title change with target 0, the same id that marks a
            // vacant title in the list.
            EXPECT_EQ(asked[0].targetid(), 0);
        }
    }
}

TEST_F(RoyalTitles, ADetailShowsALinePerBuffOfItsTitle) {
    titles({{1, kMe}});
    std::set<size_t> counts;  // the titles' numbers of buffs met
    for (int title = 1; title <= 10; ++title) {
        SCOPED_TRACE(title);
        const qorex::CDataRow* row =
            qorex::CDataManager::GetInstance()->GetGameData(DataFileTitle, title);
        ASSERT_NE(row, nullptr);
        // Splitting an empty Buff field can still yield an empty piece, so just the pieces with
        // text in them are counted.
        size_t buffs = 0;
        for (const std::string& entry : StringSplite(row->GetChar("Buff"), ";"))
            buffs += !entry.empty();
        // Counts above two are folded into two because the page has two buff lines; a title with
        // three buffs looks the same there as one with two.
        counts.insert(std::min<size_t>(buffs, 2));
        UI_CloseAllPageLayerByZOrder();
        harness.runFrames(20);
        Rezerur_Job_OpenJobDetail(title, false);
        for (size_t line = 0; line < 2; ++line) {
            const int caption = 87 + static_cast<int>(line), value = 92 + static_cast<int>(line);
            EXPECT_EQ(PageProbe::visible(kRezerurJobDetailPage, caption), line < buffs);
            EXPECT_EQ(PageProbe::visible(kRezerurJobDetailPage, value), line < buffs);
            if (line < buffs) {
                EXPECT_NE(PageProbe::text(kRezerurJobDetailPage, value), "");
            }
        }
    }
    // Guards the test itself: if all titles filled the same number of lines, the loop would prove
    // one layout and nothing about the other.
    EXPECT_GE(counts.size(), 2u) << "titles of one buff and of two or more";
}

TEST_F(RoyalTitles, PanelDrawsHeldAndVacantTitles) {
    // No shipped title has more buffs than the panel shows, nor a zero one: this title 1 is the
    // test's own.
    ASSERT_TRUE(polis::test::loadShippedTableWith(
        DataFileTitle, "1\tLC_MAP_Mon_Gov_Title1\t1\t227#10;220#-5;219#0;101#3\n"));
    // The detail makes the player president and the title list gives the player title 1; the panel
    // is drawn from both, so they must be in place before the menu opens.
    inject(MONUMENT_ACK, detail(MONUMENT_STAT_CLOSE, kMe, kMyAlliance));
    titles({{1, kMe}, {2, 5005}});
    Rezerur_Job_OpenForEmploy(5005);
    engine::Widget* page = UI_GetPageLayerByName(kRezerurMenuPage);
    ASSERT_NE(page, nullptr);
    engine::Node* panel = UI_GetNode(page, kRezerurMenuTitles);
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(panel, 127)), "King");
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(panel, 119)), "P1001");
    // Buffs of title 1: three of its four shown, signs as given.
    engine::Node* buffs = UI_GetNode(panel, 120);
    // A positive value gets a plus sign, a negative one keeps its own minus and zero has neither:
    // 227#10 gives "+10%", 220#-5 gives "-5%" and 219#0 gives "0%". The fourth entry, 101#3, finds
    // no line left.
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(buffs, 124)), "+10%");
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(buffs, 125)), "-5%");
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(buffs, 126)), "0%");
    // In appoint mode the mail and announcement buttons stay hidden.
    EXPECT_FALSE(UI_GetNode(panel, 128)->isVisible());
    auto* list = UI_GetListView(panel, 12911);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getItems().size(), 3u);
    // One list row carries two titles, under tags 94 and 96, so row 0 covers title 2 on the left
    // tag and title 3 on the other.
    engine::Node* first = UI_GetNode(list->getItems()[0].get(), 94);  // title 2, held
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(first, 2)), "P5005");
    EXPECT_FALSE(UI_GetNode(first, 3)->isVisible());
    engine::Node* vacant = UI_GetNode(list->getItems()[0].get(), 96);  // title 3, vacant
    EXPECT_TRUE(UI_GetNode(vacant, 6)->isVisible());                   // pulses for the president
    EXPECT_EQ(UI_GetNode(vacant, 1)->getColor(), (engine::Color3B{0x85, 0x85, 0x85}));

    // In view mode, in peace, the president sees both buttons.
    Rezerur_Job_RefreshJobPage(page, false);
    EXPECT_TRUE(UI_GetNode(panel, 128)->isVisible());
    EXPECT_TRUE(UI_GetNode(panel, 353)->isVisible());
}

TEST_F(RoyalTitles, LayoutsHoldTheTagsTheCodeUses) {
    using polis::test::PageTag;
    // The page code finds its widgets by number and casts them to a kind, so a renumbered or
    // exchanged widget in a layout should fail here first. A path such as {16, 23} means tag 23
    // inside tag 16.
    PageProbe::expectLayoutKinds(kRezerurJobDetailPage,
                                 std::vector<PageTag>{{{339}, "Button"},
                                                      {{16}, "Button"},
                                                      {{16, 23}, "Text"},
                                                      {{304}, "Button"},
                                                      {{304, 305}, "Text"},
                                                      {{2057}, "Text"},
                                                      {{87}, "Text"},
                                                      {{92}, "Text"},
                                                      {{89}, "Text"},
                                                      {{90}, "ImageView"},
                                                      {{90, 104}, "ImageView"},
                                                      {{398}, "ImageView"}});
    PageProbe::expectLayoutKinds(kRezerurAnnouncePage, std::vector<PageTag>{{{339}, "Button"},
                                                                            {{16}, "Button"},
                                                                            {{723}, "Text"},
                                                                            {{2710}, "Text"},
                                                                            {{675}, "Button"},
                                                                            {{27600}, "ImageView"},
                                                                            {{15}, "Text"},
                                                                            {{581}, "ListView"},
                                                                            {{727}, "Text"}});
    PageProbe::expectLayoutKinds(kRezerurMailPage, std::vector<PageTag>{{{305, 30}, "Button"},
                                                                        {{1856}, "ImageView"},
                                                                        {{1343}, "Text"},
                                                                        {{1857}, "Text"},
                                                                        {{4}, "EditBox"},
                                                                        {{1666}, "EditBox"},
                                                                        {{3}, "Button"}});
}

TEST_F(RoyalTitles, KingdomMailNeedsABodyAndTheFirstRank) {
    titles({{2, kMe}});
    // The handler is called without any button, so the rank check must sit in the handler itself.
    // Rank 2, which is enough for appointing, is not enough here.
    Rezerur_Job_EventSendServerMail();
    EXPECT_FALSE(PageProbe::isOpen(kRezerurMailPage));  // rank 2: nothing
    titles({{1, kMe}});
    Rezerur_Job_EventSendServerMail();
    ASSERT_TRUE(PageProbe::isOpen(kRezerurMailPage));
    EXPECT_EQ(PageProbe::text(kRezerurMailPage, 1343), "()Me");
    harness.clearSentPackets();
    // The first press comes with an empty body: it sends nothing and leaves the page open, so the
    // same page can be filled in and pressed again.
    ASSERT_TRUE(PageProbe::press(kRezerurMailPage, 3));
    EXPECT_TRUE(sent<protocol::CreateMailInfo>(CREATE_MAIL_REQ).empty());
    engine::Widget* page = UI_GetPageLayerByName(kRezerurMailPage);
    UI_GetTextField(page, 1666)->setText("To all");
    ASSERT_TRUE(PageProbe::press(kRezerurMailPage, 3));
    const auto mails = sent<protocol::CreateMailInfo>(CREATE_MAIL_REQ);
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].serverid(), 7);
    EXPECT_EQ(mails[0].content(), "To all");
    EXPECT_EQ(mails[0].asid(), 0);
}

}  // namespace
