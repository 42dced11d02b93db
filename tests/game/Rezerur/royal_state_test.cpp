// The royal city's state: the president checks around a detail, the war flag and the displays a
// detail refreshes, the marquee of each notice with the holder-name rule, and the notices that
// hold without a cached detail.
#include "engine/Button.h"
#include "engine/ScrollView.h"
#include "game/Norvath/Translation.h"
#include "game/Rezerur/Rezerur_Job.h"
#include "game/Rezerur/Rezerur_Msg.h"
#include "game/Rezerur/Rezerur_SkillEffect.h"
#include "game/login/Login/LoginSteps.h"
#include "game/ui/options/UserOption_language/UserOption_language.h"
#include "qorex/CActorManger.h"
#include "qorex/CChatManager.h"
#include "qorex/CMapManager.h"
#include "script/Registry.h"
#include "tests/game/Rezerur/RoyalFixture.h"
#include "tests/support/TranslateStub.h"

namespace {

using polis::test::PageProbe;

// Adds nothing of its own to the shared fixture; it gives these tests a suite name, while the
// helpers that build details and titles, inject packets and read back the marquee are inherited or
// come from the fixture's header.
class RoyalState : public polis::test::RoyalFixture {};

TEST_F(RoyalState, PresidentChecksFollowTheDetailAndThePeace) {
    // These three checks must stay ahead of the first injected detail: they pin the answers given
    // while nothing is cached, which are two refusals and a null pointer instead of a crash.
    EXPECT_FALSE(Rezerur_Msg_CheckIsPresident(2001));
    EXPECT_FALSE(Rezerur_Msg_CheckCanUsePresidentSkill(2001));
    EXPECT_EQ(Rezerur_Msg_GetRezerurDetail(), nullptr);
    struct Case {
        int status;
        int64_t who;
        bool president, canUse;
    };
    // Using a skill takes two things at once: the asker is the president and the status equals
    // MONUMENT_STAT_CLOSE. The row with status 7 tells that test apart from "not open": 2001 is
    // still the president there, yet may not use a skill.
    const Case cases[] = {
        {MONUMENT_STAT_CLOSE, 2001, true, true},
        {MONUMENT_STAT_OPEN, 2001, true, false},
        {MONUMENT_STAT_CLOSE, 2002, false, false},
        {7, 2001, true, false},  // neither window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // The president is left to the fixture's default, which the table expects to be 2001. Each
        // injection replaces the cached detail, so a row does not depend on the one before it.
        inject(MONUMENT_ACK, detail(c.status));
        EXPECT_EQ(Rezerur_Msg_CheckIsPresident(c.who), c.president);
        EXPECT_EQ(Rezerur_Msg_CheckCanUsePresidentSkill(c.who), c.canUse);
    }
    // No president: nobody is one, an id of 0 included.
    inject(MONUMENT_ACK, detail(MONUMENT_STAT_CLOSE, 0));
    // A plain comparison would find 0 equal to 0 and answer true, so the zero id has to be ruled
    // out apart from the comparison with the stored president.
    EXPECT_FALSE(Rezerur_Msg_CheckIsPresident(0));
}

TEST_F(RoyalState, EachDetailRefreshesFlagBarBannerBuildingAndOverview) {
    int barRefreshes = 0;
    // The detail handler reaches the main menu through the script registry by this name, so a
    // counting function put under the name shows that the call was made: 1 after the first detail,
    // 2 after the second.
    script::Registry::instance().define<void()>("MainMenu_RefreshRezerurWarButton",
                                                [&] { ++barRefreshes; });
    // The building is put on the map before any detail arrives, because the refresh can reach only
    // a building that already exists. The display count of 1 below therefore belongs to the first
    // detail.
    qorex::WildTileRecord royalTile;
    royalTile.actorType = qorex::enActorType_WildRoyalBuilding;
    royalTile.tileX = royalTile.tileY = 511;
    qorex::CWildMapBuilding* royal =
        qorex::CActorManger::GetInstance()->AddWildMapBuilding(royalTile);
    ASSERT_NE(royal, nullptr);
    protocol::MonumentDetailInfo d = detail(MONUMENT_STAT_OPEN);
    d.add_mydonatetimesbymode(2);
    inject(MONUMENT_ACK, d);
    qorex::CMapManager* map = qorex::CMapManager::GetInstance();
    EXPECT_TRUE(map->IsRezerurRoyalWarEnable());
    EXPECT_EQ(map->GetOverallViewMapRezerurDisplay(), (std::pair{2, 9}));
    EXPECT_EQ(royal->GetDisplayCount(), 1);
    EXPECT_EQ(barRefreshes, 1);
    ASSERT_NE(royal->GetRezerurTitleUILayer(), nullptr);
    engine::Node* banner = royal->GetRezerurTitleUILayer();
    EXPECT_TRUE(banner->isVisible());
    // The text sits two levels down, tag 3 inside tag 11, and joins the owner's tag in round
    // brackets to its name.
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(UI_GetNode(banner, 11), 3)), "(ABC)Owners");

    // The second detail ends the war and takes the owner away in one step, so every display set
    // above has to change back on a single packet. Nothing here resets them in between.
    inject(MONUMENT_ACK, detail(MONUMENT_STAT_CLOSE, 0, 0, ""));
    EXPECT_FALSE(map->IsRezerurRoyalWarEnable());
    // The second value falls from 9 to 0 along with the owner, while the first stays 2 although
    // the test adds no donate entry to this detail.
    EXPECT_EQ(map->GetOverallViewMapRezerurDisplay(), (std::pair{2, 0}));
    EXPECT_EQ(royal->GetDisplayCount(), 2);
    EXPECT_EQ(barRefreshes, 2);
    // The same banner node, hidden without an owner.
    EXPECT_EQ(royal->GetRezerurTitleUILayer(), banner);
    EXPECT_FALSE(banner->isVisible());
}

// The state is asked for again when the window reaches its end, never sooner than a second
// after the last ask, whatever the ends the server sends.
TEST_F(RoyalState, TheStateIsAskedForAgainAtTheWindowsEnd) {
    struct Case {
        const char* what;
        int status;
        int64_t openIn, endIn;  // from now; 0: none sent
        int64_t watchMs;        // frames run after the answer
        size_t asks;  // MONUMENT_REQ sent meanwhile, each answered with the same (an end past:
                      // one at once, the last ask being over a second ago, then one a second)
    };
    // Which end counts depends on the status: opentime in peace, occupyend in war. In the fifth
    // row the opening passed 500 ms ago, so asks fall at about 0, 1, 2, 3, 4 and 5 seconds, six
    // within 5,500 ms; the last row gives four within 3,500 ms in the same way. The 60,500 ms
    // watch leaves half a second after the end at 60,000 for the one ask to go out.
    const std::vector<Case> cases = {
        {"peace: not before the war opens", MONUMENT_STAT_CLOSE, 60'000, 90'000, 59'000, 0},
        {"peace: once when the war opens", MONUMENT_STAT_CLOSE, 60'000, 90'000, 60'500, 1},
        {"war: once when it ends", MONUMENT_STAT_OPEN, -10'000, 30'000, 30'500, 1},
        {"no end sent: never", MONUMENT_STAT_CLOSE, 0, 0, 10'000, 0},
        {"an end already past: once a second", MONUMENT_STAT_CLOSE, -500, 90'000, 5'500, 6},
        {"a war end already past: once a second", MONUMENT_STAT_OPEN, -9'000, -500, 3'500, 4},
    };
    for (const Case& c : cases) {
        harness.clearSentPackets();
        const int64_t now = GetCurrServerTime();
        // The end times are fixed against one reading of the server clock, and the same message
        // answers each request later on. An end that has passed therefore stays in the past
        // however often it is answered, which is what the once-a-second rows need.
        protocol::MonumentDetailInfo d = detail(c.status);
        if (c.openIn != 0) d.mutable_status()->set_opentime(now + c.openIn);
        if (c.endIn != 0) d.mutable_status()->set_occupyend(now + c.endIn);
        inject(MONUMENT_ACK, d);
        size_t answered = 0;
        while (GetCurrServerTime() - now < c.watchMs) {
            // Frames run one at a time so that a request is answered before the next frame. The
            // sent list keeps growing during a case, so "answered" marks how far it has been
            // served and no request gets two answers.
            harness.runFrames(1);
            for (; answered < sent<protocol::MonumentReqInfo>(MONUMENT_REQ).size(); ++answered)
                inject(MONUMENT_ACK, d);
        }
        const auto asked = sent<protocol::MonumentReqInfo>(MONUMENT_REQ);
        EXPECT_EQ(asked.size(), c.asks) << c.what;
        for (const auto& req : asked) EXPECT_EQ(req.serverid(), 7) << c.what;
        // The next case starts with no timer of this one left.
        protocol::MonumentDetailInfo none = detail(MONUMENT_STAT_CLOSE);
        // A detail without end times replaces the one that kept the timer going. The 1,500 ms
        // after it exceed the one-second spacing between asks, so the next case's first ask is not
        // held back by this case's last one.
        inject(MONUMENT_ACK, none);
        harness.advance(1'500);
    }
}

// No detail is cached in this test, so the request rests on the notice alone. The two countdown
// notices, five minutes and one hour, must send nothing; the state is fetched when the war really
// starts.
TEST_F(RoyalState, TheWarStartingAtOnceAsksForTheState) {
    struct Case {
        int type;
        size_t asks;
    };
    for (const Case c :
         {Case{MONUMNET_WAR_START_RESIDUE_FIVE_MINUTES, 0},
          Case{MONUMNET_WAR_START_RESIDUE_ONE_HOUR, 0}, Case{MONUMNET_WAR_START_AT_ONCE, 1}}) {
        harness.clearSentPackets();
        protocol::CommonNoticeInfo n;
        n.set_type(MONUMENT_NOTICE_WAR_START);
        n.mutable_monumentstart()->set_type(c.type);
        inject(MAP_NOTICE, n);
        EXPECT_EQ(sent<protocol::MonumentReqInfo>(MONUMENT_REQ).size(), c.asks) << c.type;
    }
}

TEST_F(RoyalState, NoticesQueueTheirMarquee) {
    // The cached president starts as the fixture's default, not 3003, so the check at the end of
    // the test shows that a notice has replaced it.
    inject(MONUMENT_ACK, detail(MONUMENT_STAT_CLOSE));
    struct Case {
        const char* what;
        protocol::CommonNoticeInfo notice;
        std::vector<std::string> marquee;
    };
    // Builds the part shared by the notices about a president, always with id 3003. The type is
    // left unset, so the caller must set it before the notice is injected.
    const auto simple = [](const std::string& name, const std::string& abbr) {
        protocol::CommonNoticeInfo n;
        n.mutable_simplemonument()->set_name(name);
        n.mutable_simplemonument()->set_presidentid(3003);
        n.mutable_simplemonument()->mutable_alliance()->set_abbr(abbr);
        return n;
    };
    std::vector<Case> cases;
    {
        // The holder-name rule puts the tag in round brackets before the name and drops the
        // brackets when the tag is empty: "XY" with "Ann" gives "(XY)Ann", while "Bo" stays bare.
        protocol::CommonNoticeInfo n = simple("Ann", "XY");
        n.set_type(MONUMENT_NOTICE_CHANGE_PRESIDENT);
        cases.push_back({"new president with a tag", n, {"(XY)Ann now holds the title King!"}});
        n = simple("Bo", "");
        n.set_type(MONUMENT_NOTICE_CHANGE_PRESIDENT);
        cases.push_back({"new president without a tag", n, {"Bo now holds the title King!"}});
        // Filling placeholders one after another over the growing sentence could put the title
        // into this name. The expected text keeps "[p2]" as the player wrote it.
        n = simple("Cy[p2]", "");
        n.set_type(MONUMENT_NOTICE_CHANGE_PRESIDENT);
        cases.push_back({"a placeholder in a name stays", n, {"Cy[p2] now holds the title King!"}});
        // Both sentences made from this notice use the bare name even though the tag "XY" is set,
        // so the holder-name rule does not reach them. The second case reuses the message and
        // changes nothing but its type.
        n = simple("Di", "XY");
        n.set_type(MONUMENT_NOTICE_UPDATE_NOTE);
        cases.push_back({"announcement", n, {"Di has taken the royal city!"}});
        n.set_type(MONUMENT_NOTICE_PRESIDENT_LOGIN);
        cases.push_back({"president back", n, {"The king Di has come online."}});
    }
    {
        protocol::CommonNoticeInfo n;
        n.set_type(MONUMENT_NOTICE_PRESIDENT_DEFEAT);
        n.mutable_defeat()->mutable_defender()->set_name("Old");
        n.mutable_defeat()->mutable_attacker()->set_name("New");
        cases.push_back({"defeat", n, {"Old has been defeated by New!"}});
        // The message is reused for unrelated notices, and without Clear the defeat part would
        // travel along with the countdown.
        n.Clear();
        n.set_type(MONUMENT_NOTICE_WAR_START);
        n.mutable_monumentstart()->set_type(MONUMNET_WAR_START_RESIDUE_ONE_HOUR);
        cases.push_back({"an hour to war", n, {"The war for the royal city starts in 1 hour!"}});
        // An unknown countdown still queues one entry, an empty string. That differs from the tax
        // notice below, which queues no entry at all, so {""} and {} are not interchangeable in
        // this table.
        n.mutable_monumentstart()->set_type(99);
        cases.push_back({"unknown countdown", n, {""}});
        n.Clear();
        n.set_type(MONUMENT_NOTICE_MAP_TAX);
        cases.push_back({"tax", n, {}});
        n.Clear();
        n.set_type(MONUMNET_NOTICE_SKILL_CHANGE);
        n.mutable_skill()->set_skillid(4);
        n.mutable_skill()->set_status(MOUNUMENT_SKILL_STATUS_TAKEEFFECT);
        cases.push_back({"create enemy", n, {}});
        // Skill 7 has a sentence for both stages: the release names no place, and taking effect
        // names the position, read from a pos nested inside another pos. Skill 4 above stays
        // silent when it takes effect.
        n.mutable_skill()->set_skillid(7);
        n.mutable_skill()->set_status(MOUNUMENT_SKILL_STATUS_RELEASE);
        cases.push_back({"strike charging",
                         n,
                         {"Divine punishment: the king has called down the gods' wrath."}});
        n.mutable_skill()->set_status(MOUNUMENT_SKILL_STATUS_TAKEEFFECT);
        n.mutable_skill()->mutable_pos()->mutable_pos()->set_xpos(12);
        n.mutable_skill()->mutable_pos()->mutable_pos()->set_ypos(34);
        cases.push_back({"strike lands", n, {"Divine punishment struck at 12, 34!"}});
        // The strike's position is still in the message at this point; the sentence for skill 2 is
        // built from the alliance tag and ignores it.
        n.mutable_skill()->set_skillid(2);
        n.mutable_skill()->set_targetallianceabr("GG");
        cases.push_back({"buff in force", n, {"The gods favour GG: their attack is raised."}});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The marquee list accumulates over the cases, so its length is noted first and only the
        // tail is compared. A notice that queues nothing then gives an empty range, which equals
        // {}.
        const size_t before = marquee().size();
        inject(MAP_NOTICE, c.notice);
        // A single copy is kept because both iterators of the range below must belong to the same
        // vector.
        const std::vector<std::string> all = marquee();
        const std::vector<std::string> queued(all.begin() + static_cast<long>(before), all.end());
        EXPECT_EQ(queued, c.marquee);
    }
    // The president's summary followed the notices.
    EXPECT_TRUE(Rezerur_Msg_CheckIsPresident(3003));
}

TEST_F(RoyalState, TitleAndSkillNoticesHoldWithoutADetail) {
    // A title notice updates an entry that the list already has and does not create one, so the
    // list must be loaded before the notice for title 3.
    titles({{2, 5005}});
    ASSERT_EQ(Rezerur_Msg_GetRezerurDetail(), nullptr);
    protocol::CommonNoticeInfo n;
    n.set_type(MONUMENT_NOTICE_TITLE_CHANGE);
    *n.mutable_title() = title(3, 6006, "Eve", "QQ");
    // The waiting page is opened by hand, as a request would leave it, so that its absence after
    // the notice shows that the notice closed it.
    WaitingConnnect_Start();
    inject(MAP_NOTICE, n);
    EXPECT_EQ(Rezerur_Job_GetJobInfoByID(3)->userid(), 6006);
    EXPECT_EQ(marquee().back(), "(QQ)Eve was given the title General.");
    EXPECT_FALSE(PageProbe::isOpen("UI/Waiting_connect"));
    // A title whose name has no text (every shipped one has: this row is the test's own): the
    // sentence names none and leaves no gap.
    ASSERT_TRUE(polis::test::loadShippedTableWith(DataFileTitle, "3\tLC_T3\t2\t\n"));
    inject(MAP_NOTICE, n);
    EXPECT_EQ(marquee().back(), "(QQ)Eve was given a title.");
    // A vacated title: no marquee.
    const size_t before = marquee().size();
    *n.mutable_title() = title(2, 0);
    inject(MAP_NOTICE, n);
    // Vacating keeps the entry and sets its user id to 0; the lookup still returns a pointer that
    // can be read.
    EXPECT_EQ(Rezerur_Job_GetJobInfoByID(2)->userid(), 0);
    EXPECT_EQ(marquee().size(), before);

    n.Clear();
    n.set_type(MONUMNET_NOTICE_SKILL_CHANGE);
    n.mutable_skill()->set_skillid(5);
    n.mutable_skill()->set_status(MOUNUMENT_SKILL_STATUS_TAKEEFFECT);
    // The buff is filed under the target alliance named in the notice, so the lookup by that id
    // returns the skill id although no detail was ever cached.
    n.mutable_skill()->set_targetalliance(kMyAlliance);
    inject(MAP_NOTICE, n);
    EXPECT_EQ(Rezerur_SkillGetBuffByAllianceId(kMyAlliance), std::vector<int>{5});
}

TEST_F(RoyalState, ATileNoticeBringsTheNewOwnerAndItsLogo) {
    protocol::MonumentTileInfo tile;
    tile.mutable_alliance()->set_allianceid(12);
    inject(MONUMENT_TILE_NTF, tile);  // no detail: nothing to patch
    EXPECT_EQ(Rezerur_Msg_GetRezerurDetail(), nullptr);
    inject(MONUMENT_ACK, detail(MONUMENT_STAT_CLOSE));
    tile.mutable_alliance()->set_name("Newcomers");
    tile.mutable_alliance()->set_abbr("NEW");
    tile.mutable_alliance()->set_logo(8);
    inject(MONUMENT_TILE_NTF, tile);
    // This refers into the cached detail itself, not to a copy, so it is taken after the last
    // injection.
    const protocol::SimpleAlliance& owner = Rezerur_Msg_GetRezerurDetail()->simple().alliance();
    EXPECT_EQ(owner.allianceid(), 12);
    EXPECT_EQ(owner.abbr(), "NEW");
    EXPECT_EQ(owner.logo(), 8);
    // The tile notice carries an alliance and no president, and the patch must leave the stored
    // president as it was.
    EXPECT_EQ(Rezerur_Msg_GetRezerurDetail()->simple().presidentid(), 2001);
}

TEST_F(RoyalState, TheAnnouncementNoticeByType) {
    protocol::MonumentNote note;
    note.set_type(1);
    inject(MONUMENT_NOTE_NTF, note);  // empty at login: nothing to show
    EXPECT_FALSE(Rezerur_Job_IsShowAnnounce());
    note.set_note("Hail");
    inject(MONUMENT_NOTE_NTF, note);
    EXPECT_TRUE(Rezerur_Job_IsShowAnnounce());
    // Entering the city before the detail came: the flag waits for a page that can open, and
    // the detail is asked for, once however often the city is entered.
    harness.clearSentPackets();
    // The page is asked for twice, once directly and once by its script name, which is the way the
    // city scene can reach it. The second call must find the request already on its way, hence the
    // single packet.
    Rezerur_Job_ShowAnnounce();
    script::Registry::instance().call<void()>("Rezerur_Job_ShowAnnounce");
    EXPECT_FALSE(PageProbe::isOpen(kRezerurAnnouncePage));
    EXPECT_TRUE(Rezerur_Job_IsShowAnnounce());
    EXPECT_EQ(harness.sentAs<protocol::MonumentReqInfo>(MONUMENT_REQ).size(), 1u);
    // Its answer opens the page, and the flag is spent.
    inject(MONUMENT_ACK, detail(MONUMENT_STAT_CLOSE));
    EXPECT_TRUE(PageProbe::isOpen(kRezerurAnnouncePage));
    EXPECT_FALSE(Rezerur_Job_IsShowAnnounce());
    UI_ClosePageLayerByName(kRezerurAnnouncePage);
    // Closing needs some frames to finish; without them the later check could still find the page
    // that was closed here.
    harness.runFrames(20);
    // A later detail (a visit to the royal city) opens nothing again.
    inject(MONUMENT_ACK, detail(MONUMENT_STAT_CLOSE));
    EXPECT_FALSE(PageProbe::isOpen(kRezerurAnnouncePage));
    // A login notice after the detail came: the city's entry opens the page at once.
    note.set_type(1);
    inject(MONUMENT_NOTE_NTF, note);
    script::Registry::instance().call<void()>("Rezerur_Job_ShowAnnounce");
    EXPECT_TRUE(PageProbe::isOpen(kRezerurAnnouncePage));
    EXPECT_FALSE(Rezerur_Job_IsShowAnnounce());
    UI_ClosePageLayerByName(kRezerurAnnouncePage);
    harness.runFrames(20);
    note.set_type(2);
    // Type 2 opens the page by itself, without the flag or an entry into the city.
    inject(MONUMENT_NOTE_NTF, note);  // the answer to a request opens the read page
    EXPECT_TRUE(PageProbe::isOpen(kRezerurAnnouncePage));
    EXPECT_EQ(Rezerur_Job_GetAnnounce(), "Hail");
}

TEST_F(RoyalState, TheAnnouncementIsTranslatedOncePerOpening) {
    // The stub answers on a local address, which is put where the chat manager looks for the
    // translation service. It has to outlive every tap below.
    polis::test::TranslateStub proxy;
    qorex::CChatManager::GetInstance()->GetProperty()->SetChar("platform_traslate_url",
                                                               proxy.address());
    s_GameServerPath().m_token = "portal-token";
    userOption_Language_SetUserSetLanguageName("de");
    inject(MONUMENT_ACK, detail(MONUMENT_STAT_CLOSE));
    protocol::MonumentNote note;
    note.set_type(1);
    note.set_note("Hail friends");
    inject(MONUMENT_NOTE_NTF, note);
    constexpr const char* kWaitingPage = "UI/Waiting_connect";
    // Reads the first row of the page's list. An empty list gives an empty string, so a missing
    // text fails the comparison instead of indexing past the end.
    auto shown = [] {
        engine::Widget* page = UI_GetPageLayerByName(kRezerurAnnouncePage);
        const auto& items = UI_GetListView(page, 581)->getItems();
        return items.empty() ? std::string()
                             : static_cast<engine::Text*>(items[0].get())->getString();
    };
    // The page is looked up afresh at each call because the test closes and reopens it, and a kept
    // pointer would then refer to the closed page.
    auto buttonImage = [] {
        return UI_GetButton(UI_GetPageLayerByName(kRezerurAnnouncePage), 675)->getNormalTexture();
    };
    // A failed ASSERT leaves just this lambda, not the test, so the checks after a tap still run.
    auto tap = [] { ASSERT_TRUE(PageProbe::press(kRezerurAnnouncePage, 675)); };

    Rezerur_Job_OpenReadAnnounce();
    tap();
    EXPECT_TRUE(UI_HasPageLayer(kWaitingPage));
    // The answer arrives over HTTP outside the frame loop's control, so the test pumps until the
    // waiting page is gone before it reads the text.
    ASSERT_TRUE(polis::test::pumpHttpUntil([&] { return !UI_HasPageLayer(kWaitingPage); }));
    EXPECT_EQ(shown(), "[de] Hail friends");
    EXPECT_EQ(buttonImage(), "ui_button_translate_2.png");
    tap();  // a held translation only switches
    EXPECT_EQ(shown(), "Hail friends");
    EXPECT_EQ(buttonImage(), "ui_button_translate_1.png");
    tap();
    EXPECT_EQ(shown(), "[de] Hail friends");
    // Three taps made one request: the first fetched the translation, the other two switched
    // between the two texts already held.
    EXPECT_EQ(proxy.requests().size(), 1u);
    EXPECT_EQ(proxy.requests()[0].params.at("target"), "de");

    // Each opening starts untranslated; an answer that is not JSON changes nothing, one without
    // "data" holds the untranslated text as the translation.
    const struct {
        const char* body;
        const char* text;
        const char* image;
    } answers[] = {{"not json", "Hail friends", "ui_button_translate_1.png"},
                   {R"({"error":1})", "Hail friends", "ui_button_translate_2.png"}};
    // The button image tells the two answers apart, since the text is the same for both: image 1
    // means that no translation was taken, image 2 that one is held and shown.
    for (const auto& a : answers) {
        UI_ClosePageLayerByName(kRezerurAnnouncePage);
        Rezerur_Job_OpenReadAnnounce();
        EXPECT_EQ(shown(), "Hail friends");
        // The reply has to be set before the tap that sends the request.
        proxy.answer(200, a.body);
        tap();
        ASSERT_TRUE(polis::test::pumpHttpUntil([&] { return !UI_HasPageLayer(kWaitingPage); }));
        EXPECT_EQ(shown(), a.text) << a.body;
        EXPECT_EQ(buttonImage(), a.image) << a.body;
    }
    // One request from the first opening and one from each of the two reopenings: a held
    // translation does not survive the closing of the page.
    EXPECT_EQ(proxy.requests().size(), 3u);
}

}  // namespace
