// The native particle manager: effects made by file name (and listed by the engine's recorder),
// removed all at once from wherever they were added, and forgotten on a core reset; a played
// one-shot effect calls its hit and end functions by name on the frame clock.
#include "engine/Director.h"
#include "engine/Particles.h"
#include "qorex/CParticleManager.h"
#include "qorex/CoreReset.h"
#include "qorex/HostCalls.h"
#include "script/Registry.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using qorex::CParticleManager;

// Makes effects by file name and checks what the manager still knows of them as they are added,
// dropped, cleared or played. The maker or a parent node owns an effect; the manager tracks it
// without keeping it alive, so an effect that nobody holds drops out of the count. Clearing stops
// the effects still there and adds them to a running total, while a core reset only forgets them
// and sets the total to zero. For a played effect the hit and end names are set first, and the
// harness clock then brings the calls.
class Particles : public ::testing::Test {
  protected:
    // The recorder is shared by the whole process, so what earlier tests made would otherwise add
    // to the counts.
    void SetUp() override { engine::ParticleRecorder::instance().clear(); }
    polis::test::Harness harness{{.boot = false}};
    // Bound once and used again after a core reset, so the reset must clear the manager in place
    // and not replace it.
    CParticleManager& manager = *CParticleManager::GetInstance();
};

TEST_F(Particles, AnEffectIsMadeByFileAndLoopsUnlessAskedNotTo) {
    auto looping = manager.CreateParticleEffect("UI_guild_2.bin");
    auto once = manager.CreateParticleEffect("UI_OpenGift.bin", false);
    ASSERT_NE(looping, nullptr);
    ASSERT_NE(once, nullptr);
    EXPECT_EQ(looping->getFile(), "UI_guild_2.bin");
    EXPECT_TRUE(looping->isActive());
    EXPECT_FALSE(looping->isAutoRemoveOnFinish());
    EXPECT_TRUE(once->isAutoRemoveOnFinish());
    EXPECT_EQ(engine::ParticleRecorder::instance().createdCount("UI_guild_2.bin"), 1u);
    EXPECT_EQ(manager.GetEffectCount(), 2u);
}

TEST_F(Particles, AFileThatIsNoPlainNameMakesNothing) {
    for (const char* file : {"", "../secret.bin", "/etc/passwd", ".hidden", "a/b.bin"}) {
        EXPECT_EQ(manager.CreateParticleEffect(file), nullptr) << file;
    }
    EXPECT_EQ(manager.GetEffectCount(), 0u);
    // The empty recorder shows that such a name is turned down before an engine effect is made.
    EXPECT_TRUE(engine::ParticleRecorder::instance().systems().empty());
}

TEST_F(Particles, ClearingStopsAndRemovesEveryEffectStillThere) {
    auto parent = engine::Node::create();
    engine::Director::instance().getRunningScene()->addChild(parent);
    auto onNode = manager.CreateParticleEffect("UI_yindaoquan.bin");
    parent->addChild(onNode);
    auto loose = manager.CreateParticleEffect("UI_GetPrize.bin");  // never added
    manager.CreateParticleEffect("UI_BG_effect_1.bin");            // dropped by its maker

    manager.ClearAllParticles();
    EXPECT_EQ(onNode->getParent(), nullptr);
    EXPECT_FALSE(onNode->isActive());
    EXPECT_FALSE(loose->isActive());
    // Two, for the held `onNode` and `loose`; the third effect died with its unused return value.
    EXPECT_EQ(manager.GetRemovedCount(), 2u);
    EXPECT_EQ(manager.GetEffectCount(), 0u);
    EXPECT_EQ(engine::ParticleRecorder::instance().activeCount("UI_yindaoquan.bin"), 0u);

    // An effect made afterwards is not touched by the clear before it.
    auto later = manager.CreateParticleEffect("UI_yindaoquan.bin");
    EXPECT_TRUE(later->isActive());
    manager.ClearAllParticles();
    // The total runs on over clears: 2 from the first and 1 from the second.
    EXPECT_EQ(manager.GetRemovedCount(), 3u);
}

TEST_F(Particles, EffectsThatWentAwayAreNeitherCountedNorRemoved) {
    auto parent = engine::Node::create();
    for (int i = 0; i < 1000; ++i) {
        parent->addChild(manager.CreateParticleEffect("UI_gift_purple.bin"));
        // The parent is the sole owner, so each round destroys its effect, and no stale entry of
        // the 1000 may remain in the count.
        parent->removeAllChildren();
    }
    auto kept = manager.CreateParticleEffect("UI_gift_purple.bin");
    EXPECT_EQ(manager.GetEffectCount(), 1u);
    manager.ClearAllParticles();
    EXPECT_EQ(manager.GetRemovedCount(), 1u);
}

TEST_F(Particles, TheCoreResetForgetsTheEffects) {
    auto effect = manager.CreateParticleEffect("UI_city_waterfall.bin");
    // This brings the removed total to 1, so the zero after the reset is a real change.
    manager.ClearAllParticles();
    qorex::resetCore();
    EXPECT_EQ(manager.GetRemovedCount(), 0u);
    auto after = manager.CreateParticleEffect("UI_city_waterfall.bin");
    qorex::resetCore();
    EXPECT_EQ(manager.GetEffectCount(), 0u);
    manager.ClearAllParticles();
    EXPECT_TRUE(after->isActive());  // no longer the manager's
}

TEST_F(Particles, APlayedOneShotCallsItsHitThenItsEndByNameAndGoes) {
    std::vector<std::pair<std::string, engine::ParticleSystem*>> calls;
    script::Registry& r = script::Registry::instance();
    r.define<qorex::calls::ParticleEvent>(
        "Test_ParticleHit", [&](engine::ParticleSystem* e) { calls.emplace_back("hit", e); });
    r.define<qorex::calls::ParticleEvent>(
        "Test_ParticleEnd", [&](engine::ParticleSystem* e) { calls.emplace_back("end", e); });
    auto parent = engine::Node::create();
    engine::Director::instance().getRunningScene()->addChild(parent);
    auto once = manager.CreateParticleEffect("UI_wangcheng_Release.bin", false);
    auto looping = manager.CreateParticleEffect("UI_wangcheng_target.bin");
    parent->addChild(once);
    parent->addChild(looping);
    // The looping effect gets the same names, so its silence below comes from looping and not from
    // a lack of functions.
    for (auto* e : {once.get(), looping.get()}) {
        manager.AddParticleHitEvent(*e, "Test_ParticleHit");
        manager.AddParticleEndEvent(*e, "Test_ParticleEnd");
        manager.Play(*e);
    }
    // The steps add up from the start of play: nothing by 900 ms, the hit by 1100 ms, the end by
    // 2100 ms.
    harness.advance(900);
    EXPECT_TRUE(calls.empty());
    harness.advance(200);  // past the hit moment
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_pair(std::string("hit"), once.get()));
    EXPECT_EQ(once->getParent(), parent.get());
    harness.advance(1000);  // past the end: it called and took itself off
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1], std::make_pair(std::string("end"), once.get()));
    EXPECT_EQ(once->getParent(), nullptr);
    EXPECT_FALSE(once->isActive());
    harness.advance(5000);  // a looping effect neither hits nor ends
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_TRUE(looping->isActive());
    // The functions hold a reference to the local `calls`, so they must leave the registry before
    // it goes out of scope.
    r.undefine("Test_ParticleHit");
    r.undefine("Test_ParticleEnd");
}

}  // namespace
