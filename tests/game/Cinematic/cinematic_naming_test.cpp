// The opening's naming and first god choice: the naming page or the automatic name, the god
// carousel's first slide, its touch zones and drags, the choice sent and its answer.
#include "game/Cinematic/Cinematic_func_Begin/Cinematic_func_Begin.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"

#include "CProto.pb.h"
#include "engine/Touch.h"
#include "engine/Widget.h"
#include "qorex/CAccountData.h"
#include "qorex/CQXUtils.h"
#include "tests/support/PageProbe.h"
#include "tests/support/TutorialFixture.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

engine::Widget* mask() {
    return dynamic_cast<engine::Widget*>(PageProbe::widget(kSelectGodPage, EUISelectGod_TouchMask));
}

engine::Touch at(float x) {
    engine::Touch t;
    t.location = t.startLocation = t.previousLocation = {x, 568};
    return t;
}

// A touch on the mask that begins at `from`, moves to each of `moves` and ends at `to`.
void swipe(float from, std::vector<float> moves, float to) {
    engine::Widget* m = mask();
    ASSERT_NE(m, nullptr);
    m->onTouchBegan(at(from));
    for (float x : moves) m->onTouchMoved(at(x));
    m->onTouchEnded(at(to));
}

TEST(CinematicNaming, TheNamingPageOrTheAutomaticName) {
    TutorialFixture fixture;
    // Named by the client: no page, the wait done at once, "Vellorn" in the dialogs.
    qorex::CQXUtils::SetIntitleFlag(1);
    EXPECT_TRUE(runCommand(R"({"cmd": 119})"));
    EXPECT_FALSE(PageProbe::isOpen("UI/Rename"));
    EXPECT_TRUE(runCommand(R"({"cmd": 120})"));
    EXPECT_EQ(Cinematic_func_Begin_GetPlayerName().value_or(""), kAutomaticPlayerName);
    EXPECT_EQ(fixture.missionReports("MissionOnBegin", "inputName"), 0);
    EXPECT_EQ(fixture.missionReports("MissionOnCompleted", "inputName"), 1);

    // Named by the player: the page opens and the wait lasts until the server accepts a name.
    qorex::CQXUtils::SetIntitleFlag(0);
    EXPECT_TRUE(runCommand(R"({"cmd": 119})"));
    EXPECT_TRUE(PageProbe::isOpen("UI/Rename"));
    EXPECT_EQ(fixture.missionReports("MissionOnBegin", "inputName"), 1);
    EXPECT_FALSE(Cinematic_func_Begin_GetPlayerName().has_value());
    EXPECT_FALSE(runCommand(R"({"cmd": 120})"));
    Cinematic_func_Begin_SetInputNameCache("Leonidas");
    EXPECT_FALSE(runCommand(R"({"cmd": 120})"));
    Cinematic_func_Begin_SetInputNameSuc();
    EXPECT_TRUE(runCommand(R"({"cmd": 120})"));
    EXPECT_EQ(qorex::CAccountData::GetInstance()->GetStringParam("Name"), "Leonidas");
    EXPECT_EQ(fixture.missionReports("MissionOnCompleted", "inputName"), 2);
}

TEST(CinematicGodChoice, TheFirstSlideBringsTheRecommendedGodToTheMiddle) {
    const struct {
        int recommended;
        int middle;
        bool slides;
    } cases[] = {
        {1, APOLLO_ID, true}, {2, ARES_ID, false}, {3, ATHENA_ID, true}, {7, ARES_ID, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recommended);
        TutorialFixture fixture;
        qorex::CAccountData::GetInstance()->SetIntParam("RecommendID", c.recommended);
        ASSERT_TRUE(runCommand(R"({"cmd": 121})"));
        EXPECT_EQ(Cinematic_func_Begin_IsSliding(), c.slides);
        PageProbe::run(0.7);
        EXPECT_FALSE(Cinematic_func_Begin_IsSliding());
        EXPECT_EQ(Cinematic_func_Begin_GetSelectedGodID(), c.middle);
        EXPECT_EQ(PageProbe::widget(kSelectGodPage, c.middle)->getPosition().x, 320);
        EXPECT_EQ(PageProbe::text(kSelectGodPage, {2, 1}),
                  "Ares: war without mercy, strength without end.");
        EXPECT_EQ(fixture.missionReports("MissionOnBegin", "selectGod"), 1);
    }
}

TEST(CinematicGodChoice, TouchZonesAndDrags) {
    TutorialFixture fixture;
    ASSERT_TRUE(runCommand(R"({"cmd": 121})"));
    ASSERT_EQ(Cinematic_func_Begin_GetSelectedGodID(), ARES_ID);
    struct Case {
        const char* what;
        float from;
        std::vector<float> moves;
        float to;
        int middle;  // afterwards
    };
    for (const Case& c : std::vector<Case>{
             // Begun on a side and ended in the middle, a touch chooses nothing: only its drag
             // can slide.
             {"a drag of exactly 20 points does nothing", 480, {460}, 460, ARES_ID},
             {"a drag of 21 to the left brings the right card in", 480, {459}, 459, ATHENA_ID},
             {"a drag of 21 to the right brings the left card in", 160, {181}, 181, ARES_ID},
             {"a tap that ends on the right side slides left", 300, {}, 500, ATHENA_ID},
             {"a tap that ends on the left side slides right", 100, {}, 100, ARES_ID},
             {"begun on a side and ended in the middle: nothing", 600, {}, 300, ARES_ID},
         }) {
        SCOPED_TRACE(c.what);
        swipe(c.from, c.moves, c.to);
        PageProbe::run(0.7);
        EXPECT_EQ(Cinematic_func_Begin_GetSelectedGodID(), c.middle);
        EXPECT_FALSE(PageProbe::isOpen(kMessageBoxPage));
    }
    // While a slide runs, touches are ignored.
    swipe(300, {}, 500);
    swipe(300, {}, 500);
    PageProbe::run(0.7);
    EXPECT_EQ(Cinematic_func_Begin_GetSelectedGodID(), ATHENA_ID);
}

TEST(CinematicGodChoice, ChoosingTheMiddleGodSendsItAndTheAnswerEndsTheWait) {
    TutorialFixture fixture;
    ASSERT_TRUE(runCommand(R"({"cmd": 121})"));
    EXPECT_TRUE(runCommand(R"({"cmd": 121})"));  // the page is open: no second begun report
    EXPECT_EQ(fixture.missionReports("MissionOnBegin", "selectGod"), 1);
    swipe(300, {}, 100);  // Apollo to the middle
    PageProbe::run(0.7);
    EXPECT_TRUE(runCommand(R"({"cmd": 123})"));
    swipe(300, {}, 340);  // a tap in the middle asks to confirm
    ASSERT_TRUE(PageProbe::isOpen(kMessageBoxPage));
    EXPECT_TRUE(fixture.harness().sentAs<protocol::FaithInfoReq>(SET_FAITH_REQ).empty());
    PageProbe::run(0.5);
    ASSERT_TRUE(PageProbe::tap(kMessageBoxPage, {1486, 1487}));
    const auto sent = fixture.harness().sentAs<protocol::FaithInfoReq>(SET_FAITH_REQ);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id(), APOLLO_ID);

    EXPECT_FALSE(runCommand(R"({"cmd": 122})"));
    protocol::FaithInfoNtf answer;
    answer.set_id(APOLLO_ID);
    answer.set_operate(FIRST_SET_FAITH);
    fixture.harness().injectPacket(SET_FAITH_ACK, answer.SerializeAsString());
    fixture.frames(2);
    EXPECT_TRUE(runCommand(R"({"cmd": 122})"));
    EXPECT_EQ(qorex::CAccountData::GetInstance()->GetIntParam("GodID"), APOLLO_ID);
    EXPECT_FALSE(PageProbe::isOpen(kSelectGodPage));
    EXPECT_EQ(fixture.missionReports("MissionOnCompleted", "selectGod"), 1);
    EXPECT_TRUE(runCommand(R"({"cmd": 123})"));  // no light any more: nothing, done
    // A carousel opened again in this login passes its wait at once; its begun report goes again.
    ASSERT_TRUE(runCommand(R"({"cmd": 121})"));
    EXPECT_TRUE(runCommand(R"({"cmd": 122})"));
    EXPECT_EQ(fixture.missionReports("MissionOnBegin", "selectGod"), 2);
}

TEST(CinematicGodChoice, TheGodChangeModeRefusesInAnAllianceAndTheSameGod) {
    TutorialFixture fixture;
    qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    account->SetIntParam("GodID", ARES_ID);
    account->SetInt64Param("AllianceID", 7);
    EXPECT_TRUE(runCommand(R"({"cmd": 121, "IsGameState": true})"));
    EXPECT_FALSE(PageProbe::isOpen(kSelectGodPage));
    EXPECT_TRUE(PageProbe::isOpen(kMessageBoxPage));
    UI_CloseAllPageLayerByZOrder(6, true);
    account->SetInt64Param("AllianceID", 0);
    EXPECT_TRUE(runCommand(R"({"cmd": 121, "IsGameState": true})"));
    ASSERT_TRUE(PageProbe::isOpen(kSelectGodPage));
    EXPECT_TRUE(PageProbe::visible(kSelectGodPage, EUISelectGod_ChangePanel));
    EXPECT_EQ(fixture.missionReports("MissionOnBegin", "selectGod"), 0);
    PageProbe::run(0.7);  // it slides once to the right: the left card comes in
    ASSERT_EQ(Cinematic_func_Begin_GetSelectedGodID(), APOLLO_ID);
    swipe(300, {}, 500);  // Ares, the god already held
    PageProbe::run(0.7);
    swipe(300, {}, 300);
    PageProbe::run(0.5);
    EXPECT_TRUE(PageProbe::isOpen(kMessageBoxPage));
    EXPECT_TRUE(fixture.harness().sentAs<protocol::FaithInfoReq>(SET_FAITH_REQ).empty());
}

}  // namespace
}  // namespace polis::test
