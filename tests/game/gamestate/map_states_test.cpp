// The map states' entries and leaves: their music, the city's idle time and the guide's focus
// page, the begin map's pages, its sand effect and its sky layers.
#include "game/Cinematic/Cinematic_main.h"
#include "game/Gamelogic/Gamelogic.h"
#include "game/Gamelogic/GamelogicSession.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/gamestate/beginmapstate.h"
#include "game/gamestate/maincitystate.h"
#include "game/gamestate/worldmapstate.h"
#include "tests/support/Harness.h"

#include "engine/Audio.h"
#include "engine/Particles.h"
#include "qorex/CParticleManager.h"
#include "qorex/CUIManger.h"
#include "script/Registry.h"

#include <gtest/gtest.h>

namespace {

using Kind = engine::Audio::Kind;

// Calls the enter and leave functions of the map states directly, without a loading sequence, and
// looks at what they leave behind. Music is read from the audio's list of events, pages from the
// UI manager, and script calls from a list that the replaced script functions write to. That list
// keeps the order and number of the calls, so a test can compare it as a whole.
class MapStates : public ::testing::Test {
  protected:
    void SetUp() override {
        // The audio object is shared, so events of an earlier test would otherwise be counted
        // here.
        engine::Audio::instance().clear();
        auto& r = script::Registry::instance();
        // The lambdas hold this fixture's address. Each test has a fixture of its own, so they are
        // defined again in every SetUp.
        r.define<void()>("City_Cinematic_Clear", [this] { calls.push_back("city scripts"); });
        r.define<void()>("Clear_Begin_Scripts", [this] { calls.push_back("begin scripts"); });
        r.define<void()>("Rezerur_SkillClearPresidentSkillEffect",
                         [this] { calls.push_back("president effects"); });
    }
    // Reduces the events to their kinds in order, which shows whether a stop came before the play.
    static std::vector<Kind> audioKinds() {
        std::vector<Kind> kinds;
        for (const auto& e : engine::Audio::instance().events()) kinds.push_back(e.kind);
        return kinds;
    }

    polis::test::Harness harness;
    std::vector<std::string> calls;
};

TEST_F(MapStates, EachMapPlaysItsMusicLoopedAndOnlyTheCityStopsTheOldFirst) {
    const struct {
        void (*enter)();
        const char* music;
        std::vector<Kind> kinds;
    } cases[] = {
        {gamestate_maincitystate_Enter, "BGM_town.mp3", {Kind::MusicStop, Kind::MusicPlay}},
        {gamestate_worldmapstate_Enter, "BGM_world.mp3", {Kind::MusicPlay}},
        {gamestate_beginmapstate_Enter, "BGM_BeginMap.mp3", {Kind::MusicPlay}},
    };
    for (const auto& c : cases) {
        engine::Audio& audio = engine::Audio::instance();
        audio.clear();
        // Set low first, so that a volume of 1.0 afterwards must come from entering the state.
        audio.setMusicVolume(0.2f);
        c.enter();
        EXPECT_EQ(audioKinds(), c.kinds) << c.music;
        EXPECT_EQ(audio.currentMusic(), c.music);
        EXPECT_TRUE(audio.events().back().loop);
        EXPECT_EQ(audio.getMusicVolume(), 1.0f);
    }
    Util_SetMusicEnable(false);  // the player's switch holds
    engine::Audio::instance().clear();
    gamestate_worldmapstate_Enter();
    EXPECT_FALSE(engine::Audio::instance().isMusicPlaying());
}

TEST_F(MapStates, LeavingTheCityKeepsTheFocusPageOnlyForARunningGuide) {
    // The same steps with and without a running guide, so the guide is the only difference behind
    // the result.
    for (bool guide : {true, false}) {
        ASSERT_NE(UI_CreatePageLayerByFileName(kGuideFocusPage), nullptr);
        Gamelogic_SetRunningGuide(guide);
        // A value other than 0 is needed to see that leaving resets the idle time.
        Gamelogic_MainCityNoTouchTime(12'000);
        gamestate_maincitystate_Leave();
        EXPECT_EQ(Gamelogic_GetMainCityNoTouchTime(), 0);
        harness.runFrames(30);  // a closing page takes its close action's time
        EXPECT_EQ(UI_HasPageLayer(kGuideFocusPage), guide) << guide;
        // With a running guide the page is still open, and it has to be gone before the next round
        // creates its own.
        UI_ClosePageLayerByName(kGuideFocusPage);
        harness.runFrames(30);
    }
    // The city's scripts are cleared on both leaves, whether or not a guide is running.
    EXPECT_EQ(calls, (std::vector<std::string>{"city scripts", "city scripts"}));
}

TEST_F(MapStates, LeavingTheWorldMapRemovesThePresidentsSkillEffects) {
    gamestate_worldmapstate_Leave();
    EXPECT_EQ(calls, std::vector<std::string>{"president effects"});
}

TEST_F(MapStates, TheSandPlaysBehindItsNodeAndLeavingTheBeginMapClosesBothPages) {
    gamestate_beginmapstate_Leave();  // the sand page never opened: nothing fails
    gamestate_beginmapstate_OpenSand();
    engine::Widget* page = UI_GetPageLayerByName(kBeginMapSandPage);
    // The effect is reached from the page through its holder node and then by tag. Each result is
    // checked before the next lookup uses it.
    ASSERT_NE(page, nullptr);
    engine::Node* holder = UI_GetNode(page, EUIBeginMapSand_ParticleNode);
    ASSERT_NE(holder, nullptr);
    // The cast gives null if the node with this tag is not a particle system.
    auto* sand = dynamic_cast<engine::ParticleSystem*>(UI_GetNode(holder, kBeginMapSandEffectTag));
    ASSERT_NE(sand, nullptr);
    EXPECT_EQ(sand->getFile(), "scene_sand_1.bin");
    // The negative order draws the sand behind its holder.
    EXPECT_EQ(sand->getLocalZOrder(), -1);
    EXPECT_TRUE(sand->isActive());

    gamestate_beginmapstate_Leave();
    harness.runFrames(30);
    EXPECT_FALSE(UI_HasPageLayer(kBeginMapSandPage));
    // Closing the page must also take the effect out of the particle manager.
    EXPECT_EQ(qorex::CParticleManager::GetInstance()->GetEffectCount(), 0u);
    // Two entries, because the first leave clears the scripts too, even with no sand page open.
    EXPECT_EQ(calls, (std::vector<std::string>{"begin scripts", "begin scripts"}));
}

TEST_F(MapStates, OnlyLayers528And529AreSky) {
    // The neighbours on both sides, 527 and 530, fix the ends of the range.
    for (int tag : {527, 528, 529, 530, 0}) {
        EXPECT_EQ(gamestate_beginmapstate_IsSkyLayer(tag), tag == 528 || tag == 529) << tag;
    }
}

}  // namespace
