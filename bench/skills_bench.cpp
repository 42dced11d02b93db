// Skills on the world map: one effect string applied and undone, one shout bubble built, and one
// host frame with 50 walking armies whose wounded teams sail over water while skills run out.
#include "game/Enum/DataFileType.h"
#include "game/Enum/enumdata.h"
#include "game/Fight/SkillFunction/SkillFunction.h"
#include "qorex/CActorManger.h"
#include "qorex/CArmy.h"
#include "qorex/CDataManager.h"
#include "qorex/CMapManager.h"
#include "qorex/COldSpriteInstance.h"
#include "qorex/CQXUtils.h"
#include "qorex/CSkillRelease.h"
#include "qorex/CTeam.h"
#include "tests/support/Harness.h"
#include "tests/support/WorldMapFixture.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

// Times skill work at three scales: effect strings on a single team, one shout bubble, and whole
// frames of a populated map. The first needs no harness and works directly on a local army and
// team. The other two load their skill tables first, and the frame benchmark also creates its
// armies and releases their skills before timing starts. Its loop then moves the armies and runs
// one frame, so both costs are counted.
void BM_SkillEffectAppliedAndUndone(benchmark::State& state) {
    qorex::CArmy owner(1);
    qorex::CTeam team(1);
    team.InitWarriorCount(1000, 1000);
    const qorex::CSkillEffect effect(&owner, {0, 0}, 0);
    // Four different strings are used in turn, so the result is an average over them and not the
    // cost of one effect.
    const std::array<const char*, 4> texts = {"1#2#1500#0#0", "1#1#0#0#0", "2", "3#5000"};
    size_t i = 0;
    for (auto _ : state) {
        // The mask stands in for a modulo and works because there are four texts, a power of two:
        // i = 5 picks index 1. A changed number of texts needs a changed mask.
        const char* text = texts[i++ & 3];
        SkillFunction_ExecuteEffect(&effect, &team, text);
        // Undoing with the same text in the same pass keeps effects from piling up on the team
        // from one iteration to the next.
        SkillFunction_RemoveEffect(&effect, &team, text);
    }
    benchmark::DoNotOptimize(team.GetHurtCount());
}
BENCHMARK(BM_SkillEffectAppliedAndUndone);

void BM_SkillShoutBubble(benchmark::State& state) {
    polis::test::Harness harness;
    polis::test::loadFixtureTables("skills",
                                   {{DataFileSkill, "SkillData.bin", qorex::enDateKeyType_oneKey}});
    qorex::CArmy attacker(1);
    for (auto _ : state)
        SkillFuction_ShowSkillInfoPage(&attacker.GetSkillTipHolder(), &attacker, 1);
}
BENCHMARK(BM_SkillShoutBubble);

void BM_WorldMapFrameWith50ShipTeamsAndSkills(benchmark::State& state) {
    polis::test::Harness harness;
    polis::test::enterWorldMap(harness);
    polis::test::loadFixtureTables(
        "skills", {{DataFileWarriorData, "WarriorData.bin", qorex::enDateKeyType_oneKey},
                   {DataFileSkillEffect, "SkillEffectData.bin", qorex::enDateKeyType_oneKey}});
    qorex::COldSpriteManager::GetInstance()->SetSpritePath(
        polis::test::fixturePath("skills/sprites"));
    qorex::CMapManager* map = qorex::CMapManager::GetInstance();
    // Only the even columns 0 to 198 of row 100 are set, so an army walking along the row
    // alternates between set and untouched tiles.
    for (int x = 0; x < 200; x += 2) map->SetGIDOfTile(x, 100, 1105);
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    // Read once, so all fifty skills are released with the same time.
    const int64_t now = qorex::CQXUtils::GetCurrentServerTime();
    for (int i = 0; i < 50; ++i) {
        qorex::CArmy* army = actors->CreateArmy(2000 + i);
        army->SetPosition({static_cast<float>(i), 100.5f});
        // The team has to be created before the release below, which passes the army's special
        // team as its target.
        army->CreateWoundedTeam(enTeamFlag_Self);
        qorex::CSkillRelease::GetInstance()->ReleaseSkill(army, 1, {army->GetSpecialTeam()}, now);
    }
    // Ten untimed frames keep the first frames after the set-up out of the measurement.
    harness.runFrames(10);
    float step = 0;
    for (auto _ : state) {
        // Every army moves on by a third of a tile a frame (a tile change every third frame),
        // back to its start after 100 tiles.
        step = step >= 100 ? 0 : step + 0.34f;
        // The ids match those given at creation, 2000 to 2049. The last army starts at x = 49 and
        // turns back just past 149, so the walk stays inside the prepared columns.
        for (int i = 0; i < 50; ++i)
            actors->FindArmyByUniID(2000 + i)->SetPosition({i + step, 100.5f});
        harness.runFrames(1);
    }
}
BENCHMARK(BM_WorldMapFrameWith50ShipTeamsAndSkills);

}  // namespace
