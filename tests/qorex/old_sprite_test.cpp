// Frame animations: files of animations by name, loaded once and kept until dropped; a sprite
// plays one animation as the frames run, looping or once; a file or animation that is not there
// makes no sprite and no change.
#include "engine/Director.h"
#include "engine/Node.h"
#include "qorex/COldSpriteInstance.h"
#include "qorex/CoreReset.h"
#include "script/Log.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

using qorex::COldSpriteInstance;
using qorex::COldSpriteManager;
namespace fs = std::filesystem;

constexpr const char* kFlags = R"({"animations": {
  "wave": {"frames": ["flag_0.png", "flag_1.png", "flag_2.png"], "frameTime": 0.1},
  "still": {"frames": ["flag_still.png"]},
  "broken": {"frames": []},
  "slow": {"frames": ["a.png"], "frameTime": 0}
}})";

class OldSprites : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name make the folder unique, so test processes running
        // side by side do not overwrite or delete each other's files.
        folder = fs::path(::testing::TempDir()) /
                 ("polis_sprites_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
        write("flags.bsprite", kFlags);
        manager()->SetSpritePath(folder.string());
    }
    void TearDown() override { fs::remove_all(folder); }
    static COldSpriteManager* manager() { return COldSpriteManager::GetInstance(); }
    void write(const std::string& name, const std::string& text) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the text is on disk before the manager reads it.
        std::ofstream(folder / name, std::ios::binary) << text;
    }
    // Frames of 1/30 s through the host, which moves the engine on.
    void frames(int n) { harness.runFrames(n); }

    polis::test::Harness harness{{.boot = false}};
    fs::path folder;
};

TEST_F(OldSprites, LoopingAnimationRunsThroughItsFramesForEver) {
    std::shared_ptr<COldSpriteInstance> sprite = COldSpriteInstance::Create("flags.bsprite");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetFrameIndex(), -1);
    ASSERT_TRUE(sprite->PlayAnimation("wave", true));
    EXPECT_EQ(sprite->GetAnimationName(), "wave");
    EXPECT_EQ(sprite->getTextureName(), "flag_0.png");
    EXPECT_EQ(sprite->getTextureResType(), engine::TextureResType::Plist);

    frames(3);  // 0.1 s
    EXPECT_EQ(sprite->GetFrameIndex(), 1);
    frames(3);
    EXPECT_EQ(sprite->getTextureName(), "flag_2.png");
    frames(3);  // 0.3 s: round again
    EXPECT_EQ(sprite->GetFrameIndex(), 0);
    // 1800 frames of 1/30 s are 60 s, or 200 whole rounds of 0.3 s, so the index is back at 0 and
    // drift in the summed time would show.
    frames(30 * 60);  // a minute on, still playing
    EXPECT_TRUE(sprite->IsPlaying());
    EXPECT_EQ(sprite->GetFrameIndex(), 0);

    sprite->StopAnimation();
    frames(3);
    EXPECT_FALSE(sprite->IsPlaying());
    EXPECT_EQ(sprite->GetFrameIndex(), 0);
}

TEST_F(OldSprites, OnceStopsOnTheLastFrame) {
    std::shared_ptr<COldSpriteInstance> sprite = COldSpriteInstance::Create("flags.bsprite");
    ASSERT_NE(sprite, nullptr);
    ASSERT_TRUE(sprite->PlayAnimation("wave", false));
    frames(30);
    EXPECT_FALSE(sprite->IsPlaying());
    EXPECT_EQ(sprite->GetFrameIndex(), 2);
    EXPECT_EQ(sprite->getTextureName(), "flag_2.png");

    // Another animation starts from its first frame; a name the file lacks changes nothing.
    ASSERT_TRUE(sprite->PlayAnimation("still", true));
    EXPECT_EQ(sprite->getTextureName(), "flag_still.png");
    // The first two are in the file but dropped at load, so they fail just as the unknown and the
    // empty name do.
    for (const char* missing : {"broken", "slow", "nope", ""}) {
        EXPECT_FALSE(sprite->PlayAnimation(missing, true)) << missing;
        EXPECT_EQ(sprite->GetAnimationName(), "still");
    }
}

TEST_F(OldSprites, CopyOfAPlayingSpritePlaysToo) {
    std::shared_ptr<COldSpriteInstance> sprite = COldSpriteInstance::Create("flags.bsprite");
    ASSERT_TRUE(sprite->PlayAnimation("wave", true));
    frames(3);
    // The original stands at index 1 here; the copy takes over its animation and looping but
    // begins again at index 0.
    auto copy = sprite->cloneAs<COldSpriteInstance>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetFrameIndex(), 0);
    frames(3);
    EXPECT_EQ(copy->GetFrameIndex(), 1);
    EXPECT_TRUE(copy->IsLooping());
}

TEST_F(OldSprites, FileIsLoadedOnceAndKeptUntilDropped) {
    ASSERT_TRUE(manager()->AddDefaultOldSprite("flags.bsprite"));
    const auto file = manager()->GetOldSprite("flags.bsprite");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetAnimationCount(), 2);  // the broken and the zero-time ones are skipped
    std::shared_ptr<COldSpriteInstance> sprite = COldSpriteInstance::Create("flags.bsprite");
    ASSERT_TRUE(sprite->PlayAnimation("wave", true));

    // The file on disk changes: the loaded one stands until it is dropped.
    write("flags.bsprite", R"({"animations": {"other": {"frames": ["o.png"]}}})");
    EXPECT_EQ(manager()->GetOldSprite("flags.bsprite"), file);
    manager()->DeleteDefautOldSprite("flags.bsprite");
    EXPECT_FALSE(manager()->IsLoaded("flags.bsprite"));
    frames(3);
    EXPECT_EQ(sprite->GetFrameIndex(), 1);  // a sprite keeps what it plays
    // Asking again after the drop reads the file anew. It also leaves the file loaded, so the
    // reset below has something to clear.
    EXPECT_NE(manager()->GetOldSprite("flags.bsprite")->GetAnimation("other"), nullptr);

    qorex::resetCore();
    EXPECT_FALSE(manager()->IsLoaded("flags.bsprite"));
    EXPECT_EQ(manager()->GetSpritePath(), "assets/sprites");
}

TEST_F(OldSprites, FilesThatCannotBeUsedMakeNoSprite) {
    write("bad.bsprite", "{ not json");
    write("empty.bsprite", R"({"animations": {}})");
    write("list.bsprite", R"([1, 2])");
    // One entry that is no string spoils the animation, and as it is the only one, the file has
    // nothing left to play.
    write("frames.bsprite", R"({"animations": {"a": {"frames": ["x.png", 3]}}})");
    fs::create_directories(folder / "sub");
    // The content is good, so the refusal must come from the slash in the name.
    write("sub/flags.bsprite", kFlags);
    script::LogCapture log;
    for (const char* file : {"bad.bsprite", "empty.bsprite", "list.bsprite", "frames.bsprite",
                             "missing.bsprite", "sub/flags.bsprite", "../flags.bsprite", ""}) {
        EXPECT_EQ(COldSpriteInstance::Create(file), nullptr) << file;
        EXPECT_FALSE(manager()->IsLoaded(file)) << file;
    }
    EXPECT_GE(log.lines().size(), 8u);
}

}  // namespace
