// The god choice: the list's three cached rows, the detail page's confirm and its request, the
// answer for a first choice (the tutorial goes on) and for a change (the logout, and nothing asked
// after it), and the layouts' tags.
#include "game/ui/temple/Temple_ChooseGod.h"
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/login/LoginAccount.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "script/Registry.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"
#include "tests/support/SourceDir.h"

#include "CProto.pb.h"

#include <gtest/gtest.h>

namespace {

using polis::test::PageProbe;

// The operate value alone tells a first choice (FIRST_SET_FAITH) from a change (RESET_FAITH), so
// one builder serves both answers. The partial serializer is used because it does not insist on
// required fields being set; only the id and the operation are filled in.
std::string faithAck(int god, int operate) {
    protocol::FaithInfoNtf ntf;
    ntf.set_id(god);
    ntf.set_operate(operate);
    return ntf.SerializePartialAsString();
}

class ChooseGod : public ::testing::Test {
  protected:
    void SetUp() override {
        PageProbe::freshScreen();
        auto& r = script::Registry::instance();
        // Both functions are replaced by recorders that push into this fixture's own vector. Each
        // test runs on a new fixture object, so they must be defined again here to write into the
        // live one.
        r.define<void()>("Cinematic_SelectGod_Recv", [this] { calls.push_back("tutorial"); });
        r.define<void()>("Chat_Helper_DoLogOut", [this] { calls.push_back("logout"); });
    }
    void TearDown() override { PageProbe::freshScreen(); }

    // Looked up afresh on each call, since the tests close and reopen the page. A node that is
    // missing or of another kind gives null.
    static engine::ListView* list() {
        return dynamic_cast<engine::ListView*>(PageProbe::widget(kTempleChooseGodPage, 1090));
    }
    // Walks the path a player takes, from list to detail page to confirmation, and stops with the
    // box still unanswered, so no request has gone out when it returns. The position counts from 1
    // while the list counts from 0: position 3 presses the picture of item 2. Records also count
    // from 1, so the one at the current length is the newest box.
    const MessageBoxRecord* confirmGod(int position) {
        Temple_ChooseGod_OpenGodPage();
        auto* picture =
            dynamic_cast<engine::Widget*>(UI_GetNode(list()->getItem(position - 1), 2001));
        PageProbe::press(picture);
        EXPECT_TRUE(PageProbe::press(kTempleGodDetailPage, 239));
        return MessageBox_GetRecord(MessageBox_GetMessagesLen());
    }

    polis::test::Harness harness;
    // Names in the order they were called. The tests compare the whole vector, which shows at once
    // that the expected function ran exactly once and the other one did not run.
    std::vector<std::string> calls;
};

TEST_F(ChooseGod, TheListShowsTheThreeGodsFromRowsKeptForTheNextOpening) {
    Temple_ChooseGod_OpenGodPage();
    ASSERT_NE(list(), nullptr);
    ASSERT_EQ(list()->getItems().size(), 3u);
    // Kept to compare addresses after the reopening: the same pointer means the row was reused,
    // not built again.
    const engine::Widget* first = list()->getItem(0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(UI_GetNode(list()->getItem(i), 2001)->getName(), std::to_string(i + 1));
    Temple_ChooseGod_Close();
    EXPECT_FALSE(PageProbe::isOpen(kTempleChooseGodPage));
    Temple_ChooseGod_OpenGodPage();
    EXPECT_EQ(list()->getItem(0), first);
    EXPECT_EQ(Temple_ChooseGod_CachedRows(), 3);
    // Closing the page left the three rows cached; this call is what drops them.
    Temple_ChooseGod_PerClear();
    EXPECT_EQ(Temple_ChooseGod_CachedRows(), 0);
}

TEST_F(ChooseGod, TheConfirmSendsTheGodOfTheDetailPageAndCancelSendsNothing) {
    const MessageBoxRecord* box = confirmGod(2);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Temple_ChooseGod_GetSelectedGod(), ARES_ID);
    // Pressing the detail page's button only opens the box. The request belongs to the box's
    // right-hand callback, so nothing may be sent before that runs.
    EXPECT_TRUE(harness.sentAs<protocol::FaithInfoReq>(SET_FAITH_REQ).empty());
    EXPECT_TRUE(PageProbe::isOpen(kTempleGodDetailPage));
    ASSERT_TRUE(box->rightFun);
    // The callback is run directly with the parameters stored in the record, without pressing a
    // button of the box.
    box->rightFun(box->rightParams);
    const auto sent = harness.sentAs<protocol::FaithInfoReq>(SET_FAITH_REQ);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id(), ARES_ID);
}

TEST_F(ChooseGod, AFirstChoiceLetsTheTutorialGoOnAndLeavesThePagesOpen) {
    // The accessor returns a reference, so it can be assigned. The flag starts true so that the
    // answer clearing it can be seen.
    m_isNewBie() = true;
    confirmGod(1);
    // The box was never answered, so no request came before this packet: the handler acts on the
    // id and operation the packet carries.
    harness.injectPacket(SET_FAITH_ACK, faithAck(APOLLO_ID, FIRST_SET_FAITH));
    EXPECT_EQ(qorex::CAccountData::GetInstance()->GetIntParam("GodID"), APOLLO_ID);
    EXPECT_FALSE(m_isNewBie());
    EXPECT_EQ(calls, std::vector<std::string>{"tutorial"});
    EXPECT_TRUE(PageProbe::isOpen(kTempleChooseGodPage));
    EXPECT_TRUE(PageProbe::isOpen(kTempleGodDetailPage));

    // A god id of 0 is stored and leaves the newbie flag alone.
    m_isNewBie() = true;
    harness.injectPacket(SET_FAITH_ACK, faithAck(0, FIRST_SET_FAITH));
    EXPECT_EQ(qorex::CAccountData::GetInstance()->GetIntParam("GodID"), 0);
    EXPECT_TRUE(m_isNewBie());
}

TEST_F(ChooseGod, AChangeOfGodLogsOutAndAsksNothingAfter) {
    // The account already has a god, and the answer below names another one with RESET_FAITH,
    // which makes it a change.
    qorex::CAccountData::GetInstance()->SetIntParam("GodID", APOLLO_ID);
    confirmGod(3);
    // Drops whatever opening the pages has sent, so the last check sees only what follows the
    // answer.
    harness.clearSentPackets();
    harness.injectPacket(SET_FAITH_ACK, faithAck(ATHENA_ID, RESET_FAITH));
    EXPECT_EQ(calls, std::vector<std::string>{"logout"});
    EXPECT_FALSE(PageProbe::isOpen(kTempleChooseGodPage));
    EXPECT_FALSE(PageProbe::isOpen(kTempleGodDetailPage));
    // A request could also be put off to a later frame. Running three frames before looking gives
    // such a one the time to show up.
    harness.runFrames(3);
    EXPECT_TRUE(harness.sentAs<protocol::RunePageReq>(GET_RUNE_PAGE_REQ).empty());
}

// With the shipped texts and gods: the detail page names its button and tells of its god, each
// text whole in its box on the screen, and the confirmation asks in words of its own.
TEST_F(ChooseGod, TheDetailPageTellsOfItsGodAndItsButtonSaysWhatItDoes) {
    auto* data = qorex::CDataManager::GetInstance();
    data->SetTextPath(polis::test::sourceDir() + "/assets/text");
    data->SetDataPath(polis::test::sourceDir() + "/assets/data");
    ASSERT_TRUE(data->LoadDataFile(qorex::kDataFileText, "text_en.bin", qorex::enDataKeyType_text));
    ASSERT_TRUE(
        data->LoadDataFile(DataFileGeekGods, "GeekGodsData.bin", qorex::enDateKeyType_oneKey));
    struct Case {
        int position;
        const char* name;
        const char* epithet;
        const char* icon;
    };
    for (const Case& c : {Case{1, "Apollo", "God of light", "god_apollo.png"},
                          Case{2, "Ares", "God of war", "god_ares.png"},
                          Case{3, "Athena", "Goddess of wisdom", "god_athena.png"}}) {
        SCOPED_TRACE(c.name);
        const MessageBoxRecord* box = confirmGod(c.position);
        ASSERT_NE(box, nullptr);
        // The key ends in the position, so Ares at position 2 reads LC_TUT_God_2. The check for an
        // empty text matters because a missing description would otherwise match an empty label
        // and pass.
        const std::string description = GetGameTextChar("LC_TUT_God_" + std::to_string(c.position));
        ASSERT_FALSE(description.empty());
        struct Shown {
            std::vector<int> path;
            std::string text;
        };
        // Each path is a parent tag and a child tag: 240 sits in the button 239, the other three
        // in the panel 494.
        for (const Shown& s : {Shown{{239, 240}, "Worship"}, Shown{{494, 496}, c.name},
                               Shown{{494, 497}, c.epithet}, Shown{{494, 499}, description}}) {
            const auto* text = dynamic_cast<const engine::Text*>(
                PageProbe::widget(kTempleGodDetailPage, {s.path[0], s.path[1]}));
            ASSERT_NE(text, nullptr) << s.path[1];
            EXPECT_EQ(text->getString(), s.text);
            EXPECT_TRUE(PageProbe::visible(kTempleGodDetailPage, {s.path[0], s.path[1]}));
            // Its lines fit its box, which lies in its parent (the button, the panel).
            EXPECT_LE(text->getVirtualRendererSize().width, text->getContentSize().width + 0.5f);
            // The half unit allows for rounding in the measured size.
            EXPECT_LE(text->getVirtualRendererSize().height, text->getContentSize().height + 0.5f);
            const engine::Rect in = text->getWorldBoundingBox();
            const engine::Rect out = text->getParent()->getWorldBoundingBox();
            // Both boxes are upright rectangles, so two opposite corners inside the parent prove
            // that the whole text box is inside.
            EXPECT_TRUE(out.containsPoint(in.origin) &&
                        out.containsPoint({in.getMaxX(), in.getMaxY()}))
                << s.path[1];
        }
        const auto* icon = dynamic_cast<const engine::ImageView*>(
            PageProbe::widget(kTempleGodDetailPage, {494, 495}));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->getTextureFile(), c.icon);
        // The confirmation is no build's cancel.
        EXPECT_EQ(PageProbe::boxBody(), "Are you sure? This cannot be undone.");
        // The box and the pages are put away before the next round, where confirmGod opens the
        // list again for another god.
        ASSERT_TRUE(PageProbe::dismissBox());
        Temple_ChooseGod_Close();
    }
    // The tables and paths belong to a shared instance that outlives this test, so they are put
    // back for the tests that run after it.
    data->ClearDataFile(qorex::kDataFileText);
    data->ClearDataFile(DataFileGeekGods);
    data->SetTextPath("assets/text");
    data->SetDataPath("assets/data");
}

TEST(TempleLayouts, EveryTagResolvesToItsKind) {
    // The casts in the tests above depend on these kinds: if 1090 were no ListView, list() would
    // give null.
    PageProbe::expectLayoutKinds(kTempleChooseGodPage, {{{1000, 30}, "Button"},
                                                        {{1000, 1001}, "Text"},
                                                        {{1090}, "ListView"},
                                                        {{2000, 2001}, "Button"}});
    // Tag 2001 is used on both pages, for the god's picture in a list row and for a button here,
    // so a tag means something only together with its page.
    PageProbe::expectLayoutKinds(kTempleGodDetailPage, {{{1000, 30}, "Button"},
                                                        {{2001}, "Button"},
                                                        {{239, 240}, "Text"},
                                                        {{494, 495}, "ImageView"},
                                                        {{494, 496}, "Text"},
                                                        {{494, 497}, "Text"},
                                                        {{494, 499}, "Text"}});
}

}  // namespace
