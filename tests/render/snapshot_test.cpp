// Snapshots of small scenes: a PNG of the given size with every visible node drawn and the
// hidden ones left out, texts and rich texts' runs kept inside their widgets, images and coloured
// panels filled in the order drawn (a text under one drawn after it is hidden, as in the scene),
// and a map seen through its camera with its actors labelled inside their boxes.
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/Node.h"
#include "engine/RichText.h"
#include "engine/Text.h"
#include "render/SceneSnapshot.h"
#include "tests/render/Pixels.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace polis::test {
namespace {

// In the temporary folder by the process id, apart from a suite run at once in another checkout.
std::string tempPng(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-" + name))
        .string();
}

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

    const auto path = std::filesystem::temp_directory_path() /
                      ("polis_snapshot_test_" + std::to_string(::getpid()) + ".png");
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

// A picture or a coloured panel drawn after a text, over it, hides it in the picture as in the
// scene; drawn before it, or at opacity 0, it leaves the text to read; so does a touch mask's
// clear picture.
TEST(SceneSnapshot, DrawsEachPictureFilledInTheOrderDrawn) {
    const struct {
        const char* name;
        const char* image;  // the picture's file; none for a coloured panel
        int z;              // the picture's z-order beside the text's 0
        uint8_t opacity;
        bool textShows;
    } cases[] = {
        {"a picture drawn after the text", "ui_bg_result.png", 0, 255, false},
        {"a coloured panel drawn after it", nullptr, 0, 255, false},
        {"a picture drawn before it", "ui_bg_result.png", -1, 255, true},
        {"a picture after it at opacity 0", "ui_bg_result.png", 0, 0, true},
        {"a touch mask's clear picture after it", "ui_transparent.png", 0, 255, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = engine::Node::create();
        root->setContentSize({300, 100});
        auto text = engine::Text::create("Victory", "", 20);
        text->setAnchorPoint({0, 0});
        text->setPosition({20, 40});
        root->addChild(text);
        engine::NodePtr cover;
        if (c.image) {
            cover = engine::ImageView::create(c.image);
        } else {
            auto panel = engine::Layout::create();
            panel->setBackGroundColorType(engine::Layout::BackGroundColorType::Solid);
            panel->setBackGroundColor({20, 20, 40});
            cover = panel;
        }
        cover->setAnchorPoint({0, 0});
        cover->setContentSize({300, 100});
        cover->setOpacity(c.opacity);
        root->addChild(cover, c.z);

        const std::string path = tempPng("polis_snapshot_order_test.png");
        render::SnapshotStats stats;
        ASSERT_TRUE(render::WriteSceneSnapshot(*root, path, 300, 100, &stats));
        const Pixels pixels(path);
        ASSERT_TRUE(pixels.ok());
        ASSERT_EQ(stats.drawnTexts.size(), 1u);
        EXPECT_EQ(pixels.darkIn(stats.drawnTexts[0].box) > 10, c.textShows);
        std::filesystem::remove(path);
    }
}

TEST(SceneSnapshot, KeepsATextInsideItsWidget) {
    auto root = engine::Node::create();
    root->setContentSize({300, 100});
    auto text = engine::Text::create("a text far longer than the small box it is given", "", 20);
    text->ignoreContentAdaptWithSize(false);
    text->setAnchorPoint({0, 0});
    text->setContentSize({80, 24});
    text->setPosition({10, 40});
    root->addChild(text);

    const std::string path = tempPng("polis_snapshot_clip_test.png");
    ASSERT_TRUE(render::WriteSceneSnapshot(*root, path, 300, 100));
    const Pixels pixels(path);
    ASSERT_TRUE(pixels.ok());
    // The box spans x 10..90 and, in the picture's rows, y 36..60.
    EXPECT_GT(pixels.darkIn({11, 37, 78, 22}), 20);
    EXPECT_EQ(pixels.darkIn({92, 0, 208, 100}), 0);
    EXPECT_EQ(pixels.darkIn({0, 62, 300, 38}), 0);
    std::filesystem::remove(path);
}

// A wrapped line whose last letter's ink stands past its advance (the "d" of "toward") keeps
// that letter inside the box: the watchtower setting's description at its width.
TEST(SceneSnapshot, KeepsTheInkOfAWrappedLinesLastLetterInsideItsBox) {
    auto root = engine::Node::create();
    root->setContentSize({500, 200});
    auto text = engine::Text::create("Warn me when this many troops march toward my city.", "", 20);
    text->ignoreContentAdaptWithSize(false);
    text->setAnchorPoint({0, 0});
    text->setContentSize({440, 100});
    text->setPosition({30, 50});
    root->addChild(text);
    ASSERT_EQ(text->getLines().front(), "Warn me when this many troops march toward");

    const std::string path = tempPng("polis_snapshot_ink_test.png");
    render::SnapshotStats stats;
    ASSERT_TRUE(render::WriteSceneSnapshot(*root, path, 500, 200, &stats));
    ASSERT_EQ(stats.drawnTexts.size(), 2u);
    for (const render::DrawnLabel& line : stats.drawnTexts)
        EXPECT_LE(line.box.getMaxX(), line.owner.getMaxX() + 0.5f) << line.text;
    std::filesystem::remove(path);
}

TEST(SceneSnapshot, DrawsARichTextAsItsRunsInTheirColoursInsideItsWidget) {
    auto root = engine::Node::create();
    root->setContentSize({300, 100});
    auto rich = engine::RichText::create();
    rich->ignoreContentAdaptWithSize(false);
    rich->setAnchorPoint({0, 0});
    rich->setContentSize({200, 60});
    rich->setPosition({20, 20});
    rich->pushBackElement(
        engine::RichElement::makeText(1, {255, 255, 255}, 255, "Pay ", "", 20));  // white
    rich->pushBackElement(engine::RichElement::makeImage(2, {}, 255, "ui_icon_gem.png", {20, 20}));
    rich->pushBackElement(
        engine::RichElement::makeText(3, {220, 0, 0}, 255, " 50 and go on past the edge", "", 20));
    root->addChild(rich);

    const std::string path = tempPng("polis_snapshot_rich_test.png");
    render::SnapshotStats stats;
    ASSERT_TRUE(render::WriteSceneSnapshot(*root, path, 300, 100, &stats));
    const Pixels pixels(path);
    ASSERT_TRUE(pixels.ok());
    // The widget spans x 20..220 and the picture's rows 20..80; its lines stand from its top.
    const engine::Rect widget(20, 20, 200, 60);
    std::vector<std::string> texts;
    for (const render::DrawnLabel& run : stats.drawnTexts) {
        SCOPED_TRACE(run.text);
        texts.push_back(run.text);
        EXPECT_EQ(run.node, rich.get());
        EXPECT_TRUE(Pixels::contains(widget, run.box));
        EXPECT_GT(pixels.darkIn(run.box), 5);
    }
    // Wrapped at the widget's width: the red run goes on on the second line.
    EXPECT_EQ(texts, (std::vector<std::string>{"Pay ", " 50 and go on", "past the edge"}));
    EXPECT_EQ(pixels.darkIn({0, 0, 300, 20}) + pixels.darkIn({222, 0, 78, 100}), 0);
    // The white run is darkened to read; the red one keeps its hue.
    int red = 0;
    const engine::Rect redRun = stats.drawnTexts[1].box;
    for (int y = static_cast<int>(redRun.getMinY()); y < redRun.getMaxY(); ++y) {
        for (int x = static_cast<int>(redRun.getMinX()); x < redRun.getMaxX(); ++x) {
            const uint32_t p = pixels.at(x, y);
            if ((p >> 16 & 255) > 60 && (p >> 8 & 255) < 30) ++red;
        }
    }
    EXPECT_GT(red, 10);
    // The picture stands as its box, tinted, between the two text runs on the first line.
    const engine::Rect first = stats.drawnTexts[0].box;
    EXPECT_NE(pixels.at(static_cast<int>(first.getMaxX()) + 12, 30), 0xffffffffu);
    std::filesystem::remove(path);
}

TEST(SceneSnapshot, DrawsAnImageAsABoxTintedByItsFile) {
    auto root = engine::Node::create();
    root->setContentSize({300, 100});
    const auto image = [&](const char* file, float x) {
        auto view = engine::ImageView::create(file);
        view->ignoreContentAdaptWithSize(false);
        view->setAnchorPoint({0, 0});
        view->setContentSize({80, 60});
        view->setPosition({x, 20});
        root->addChild(view);
    };
    image("UI/ui_button_help.png", 10);
    image("ui_button_help.png", 110);
    image("icon_Tradingpost.png", 210);

    const std::string path = tempPng("polis_snapshot_image_test.png");
    ASSERT_TRUE(render::WriteSceneSnapshot(*root, path, 300, 100));
    const Pixels pixels(path);
    ASSERT_TRUE(pixels.ok());
    // Inside each box, below its label: the tint of its file, the same for the same stem.
    const uint32_t first = pixels.at(50, 60), second = pixels.at(150, 60);
    EXPECT_NE(first, 0xffffffffu);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, pixels.at(250, 60));
    // The stem is written in the box's top left corner.
    EXPECT_GT(pixels.darkIn({11, 21, 78, 10}, 140), 5);
    std::filesystem::remove(path);
}

TEST(SceneSnapshot, DrawsTheMapThroughItsCameraWithItsActorsLabelled) {
    auto scene = engine::Node::create();
    scene->setContentSize({400, 300});
    auto map = engine::Node::create();
    scene->addChild(map, -100);
    // A bubble on the map at map point (1000, 500), and a page over everything.
    auto bubble = engine::ImageView::create("ui_button_free.png");
    bubble->ignoreContentAdaptWithSize(false);
    bubble->setContentSize({40, 40});
    bubble->setPosition({1000, 500});
    map->addChild(bubble);

    render::MapView view;
    view.root = map.get();
    view.scale = 0.5f;
    view.offset = {-300, -100};  // map (1000, 500) is scene (200, 150)
    view.actors.push_back({render::ActorKind::Building, {900, 300, 200, 120}, {"Senate", "Lv 3"}});
    view.tiles.push_back({{engine::Vec2{600, 700}, engine::Vec2{728, 636}, engine::Vec2{600, 572},
                           engine::Vec2{472, 636}},
                          false,
                          false,
                          0});

    const std::string path = tempPng("polis_snapshot_map_test.png");
    render::SnapshotStats stats;
    ASSERT_TRUE(render::WriteSceneSnapshot(*scene, path, 400, 300, &stats, &view));
    EXPECT_EQ(stats.actors, 1);
    EXPECT_EQ(stats.tiles, 1);
    ASSERT_EQ(stats.actorLabels.size(), 1u);
    const render::DrawnLabel& label = stats.actorLabels.front();
    EXPECT_EQ(label.text, "Senate");
    // The actor's box: scene x 150..250, y 50..110, so picture rows 190..250.
    EXPECT_NEAR(label.owner.origin.x, 150, 0.01);
    EXPECT_NEAR(label.owner.origin.y, 190, 0.01);
    EXPECT_NEAR(label.owner.size.width, 100, 0.01);
    EXPECT_TRUE(Pixels::contains(label.owner, label.box));
    const Pixels pixels(path);
    ASSERT_TRUE(pixels.ok());
    EXPECT_GT(pixels.darkIn(label.box), 10);
    // The bubble stands at scene (200, 150) at half its size: its tint there, white beside it.
    EXPECT_NE(pixels.at(200, 155), 0xffffffffu);
    EXPECT_EQ(pixels.at(200, 125), 0xffffffffu);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace polis::test
