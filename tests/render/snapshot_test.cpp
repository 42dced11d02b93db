// A snapshot of a small scene: a PNG of the given size with every visible node drawn and the
// hidden ones left out.
#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "render/SceneSnapshot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

TEST(SceneSnapshot, DrawsTheVisibleNodesIntoAPng) {
    auto root = engine::Node::create();
    root->setContentSize({200, 100});
    auto label = engine::Text::create("Hello", "", 20);
    label->setContentSize({100, 30});
    root->addChild(label);
    auto hidden = engine::Button::create();
    hidden->setVisible(false);
    hidden->addChild(engine::Text::create("unseen"));
    root->addChild(hidden);

    const auto path = std::filesystem::temp_directory_path() / "polis_snapshot_test.png";
    render::SnapshotStats stats;
    ASSERT_TRUE(render::WriteSceneSnapshot(*root, path.string(), 200, 100, &stats));
    EXPECT_EQ(stats.nodes, 2);
    EXPECT_EQ(stats.texts, 1);
    std::ifstream in(path, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    std::filesystem::remove(path);
    EXPECT_FALSE(render::WriteSceneSnapshot(*root, path.string(), 0, 100));
}

}  // namespace
