// The layouts of the shared helpers' pages carry every widget the code looks up, of its kind.
#include "game/UISystem/UIManger/UIManger.h"
#include "tests/support/Harness.h"

#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/Lookup.h"
#include "engine/Text.h"
#include "qorex/UILayoutReader.h"
#include "tests/support/SourceDir.h"

#include <gtest/gtest.h>

namespace {

// Builds each page straight from its layout file and checks that the widgets the code looks up
// exist and have the right kind. An entry is looked up by name if it has one, otherwise by tag.
struct Expected {
    int tag;  // kInvalidTag: looked up by name
    const char* name;
    const char* kind;
};

void checkLayout(const char* page, std::initializer_list<Expected> widgets, bool timeline) {
    qorex::UILayoutReader& reader = qorex::UILayoutReader::instance();
    reader.setFolder(polis::test::sourceDir() + "/assets/layouts");
    engine::WidgetPtr root = reader.createLayout(page);
    ASSERT_NE(root, nullptr) << page;
    // The check works both ways: a timeline that is present but not expected fails as well.
    EXPECT_EQ(root->getLayoutTimeline() != nullptr, timeline) << page;
    for (const Expected& w : widgets) {
        const engine::Node* found =
            w.name ? engine::findByName(root.get(), w.name) : engine::findByTag(root.get(), w.tag);
        // A missing widget ends the check here, as the next line reads from it.
        ASSERT_NE(found, nullptr) << page << " " << (w.name ? w.name : std::to_string(w.tag));
        EXPECT_STREQ(found->kindName(), w.kind) << page << " " << w.tag;
    }
}

TEST(UtilLayouts, WaitingPage) {
    // The first widget is found by its name, the second by tag 147.
    checkLayout("UI/Waiting_connect",
                {{engine::kInvalidTag, "BGLayout", "Layout"}, {147, nullptr, "Layout"}}, true);
}

TEST(UtilLayouts, CompletionBanner) {
    checkLayout("UI/Building_complete",
                {{537, nullptr, "Layout"}, {2, nullptr, "Text"}, {3, nullptr, "ImageView"}}, true);
}

}  // namespace
