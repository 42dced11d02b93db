// Every shipped layout, opened as a page on the 640 x 1136 design screen: each widget it shows
// lies on the screen and inside its parent's box, each button it shows takes a press at its
// centre through the touch dispatcher, no text it shows is a raw text key, and a page over another
// draws its own ground under what it shows. A panel it shows later (a tab's panel with rows of
// its list's template, a link with its text) fits as well, and a tap inside a panel drawn over a
// full-screen close area is the panel's.
#include "engine/Director.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/Lookup.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Util/Util.h"
#include "qorex/CDataManager.h"
#include "qorex/CUIManger.h"
#include "qorex/PlayerTouch.h"
#include "tests/support/PageProbe.h"
#include "tests/support/ScreenFit.h"
#include "tests/support/SourceDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace polis::test;

class ShippedLayouts : public ::testing::Test {
  protected:
    void SetUp() override {
        auto* data = qorex::CDataManager::GetInstance();
        data->SetTextPath(polis::test::sourceDir() + "/assets/text");
        ASSERT_TRUE(
            data->LoadDataFile(qorex::kDataFileText, "text_en.bin", qorex::enDataKeyType_text));
    }
    void TearDown() override {
        PageProbe::freshScreen();
        auto* data = qorex::CDataManager::GetInstance();
        data->ClearDataFile(qorex::kDataFileText);
        data->SetTextPath("assets/text");
    }
    static engine::Widget* open(const std::string& layout) {
        PageProbe::freshScreen();
        engine::Widget* page = qorex::CUIManger::GetInstance()->CreatePageLayerByFileName(layout);
        if (page) PageProbe::frame(0);  // the timeline shows its first frame
        return page;
    }
};

TEST_F(ShippedLayouts, EveryScreenFitsAndEveryButtonTakesItsPress) {
    const std::vector<std::string> layouts = FitShippedLayouts();
    ASSERT_FALSE(layouts.empty());
    FitLedger ledger(FitExceptions());
    for (const std::string& layout : layouts) {
        SCOPED_TRACE(layout);
        engine::Widget* page = open(layout);
        ASSERT_NE(page, nullptr);
        for (const FitFailure& f : FitCheck(*page)) ledger.hold(layout, f);
    }
    ledger.finish("the exception for", "covers nothing any more");
}

// Each layout that opens as a page over another draws its own ground under what it shows: a full
// page an opaque one over the whole screen, a pop-up a mask under its panel. A part of another
// page is listed with why, and each listed layout is shipped.
TEST_F(ShippedLayouts, EveryPageOverAnotherDrawsItsOwnGround) {
    const std::vector<std::string> layouts = FitShippedLayouts();
    for (const std::string& layout : layouts) {
        engine::Widget* page = open(layout);
        ASSERT_NE(page, nullptr) << layout;
        const FitPageKind kind = FitKindOf(layout);
        for (const FitFailure& f : FitGround(*page, kind))
            ADD_FAILURE() << layout
                          << (kind == FitPageKind::PopUp ? " (a pop-up) " : " (a full page) ")
                          << f.widget << ": " << FitFaultName(f.fault) << " (" << f.detail << ")";
    }
    for (const FitLayoutKind& k : FitLayoutKinds())
        EXPECT_TRUE(std::binary_search(layouts.begin(), layouts.end(), k.layout))
            << k.layout << " is listed but not shipped";
}

// A panel a page shows later fits as well: with the text it is given then (inside its box and
// over no other), or with rows of its list's template, laid out as the list lays out a row (the
// other tabs' panels hidden).
TEST_F(ShippedLayouts, APanelShownLaterFitsWithItsTextAndRows) {
    const struct {
        const char* layout;
        std::vector<int> panel;  // tags from the page's root
        std::vector<int> hide;   // what the page hides while the panel shows
        std::vector<int> label;  // tags below the panel of a label given the text of `key`
        const char* key;
        int rowTemplate;        // a hidden row below the page's root; 0 for none
        std::vector<int> list;  // the list (below the panel) the rows go in
    } cases[] = {
        {"ui_messageBox", {2580}, {}, {1}, "LC_COMMON_Mod_3", 0, {}},  // a refusal's support link
        {"UI/union_join", {2}, {1}, {}, nullptr, 70, {1}},             // the alliances
        {"UI/union_join", {3}, {1}, {}, nullptr, 101, {1}},            // the invitations
        {"UI/union_recruit", {2}, {1}, {}, nullptr, 632, {359}},       // the applications
        {"UI/union_recruit", {3}, {1}, {}, nullptr, 1226, {45000}},    // the players found
        {"UI/Mail_Combat_List", {7100}, {}, {}, nullptr, 0, {}},       // a list's option bar
        {"UI/Mail_Inbox_List", {7100}, {}, {}, nullptr, 0, {}},
        {"UI/Mail_Save_List", {7100}, {}, {}, nullptr, 0, {}},
        // the donation rankings' headers and a locked garrison slot, with their texts
        {"UI/Rezerur_SkillDonateRank", {534}, {}, {90}, "LC_ALLIANCE_wage_contribution", 0, {}},
        {"UI/Rezerur_SkillDonateRank",
         {1132},
         {534},
         {1135},
         "LC_ALLIANCE_wage_contribution",
         0,
         {}},
        {"UI/Rezerur_Garrison", {157}, {}, {1, 6}, "LC_OTHER_Reinforce_Queue_Lv", 0, {}},
    };
    auto follow = [](engine::Node* from, const std::vector<int>& tags) {
        for (int tag : tags) from = from ? engine::findByTag(from, tag) : nullptr;
        return from;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " panel " + std::to_string(c.panel.back()));
        engine::Widget* page = open(c.layout);
        ASSERT_NE(page, nullptr);
        engine::Node* panel = follow(page, c.panel);
        ASSERT_NE(panel, nullptr);
        for (int tag : c.hide) {
            engine::Node* other = engine::findByTag(page, tag);
            ASSERT_NE(other, nullptr);
            other->setVisible(false);
        }
        panel->setVisible(true);
        if (!c.label.empty()) {
            auto* label = dynamic_cast<engine::Text*>(follow(panel, c.label));
            ASSERT_NE(label, nullptr);
            // Its number filled in as the page fills it, at two digits.
            label->setString(GameTextStringReplace(
                qorex::CDataManager::GetInstance()->GetTextChar(c.key), "99", 1));
            ASSERT_FALSE(label->getString().empty());
        }
        if (c.rowTemplate) {
            auto* list = dynamic_cast<engine::ListView*>(follow(panel, c.list));
            engine::Node* row = engine::findByTag(page, c.rowTemplate);
            ASSERT_NE(list, nullptr);
            ASSERT_NE(row, nullptr);
            for (int i = 0; i < 2; ++i) {
                auto copy = std::dynamic_pointer_cast<engine::Widget>(row->clone());
                ASSERT_NE(copy, nullptr);
                copy->setVisible(true);
                list->pushBackCustomItem(copy);
            }
            PageProbe::frame(0);
        }
        FitOptions texts;
        texts.texts = true;
        texts.blanks = false;  // only the one label is given its text
        for (const FitFailure& f : FitCheck(*page, texts))
            ADD_FAILURE() << f.widget << ": " << FitFaultName(f.fault) << " (" << f.detail << ")";
    }
}

// A tap inside a panel drawn over a close area (its middle and its corners, 4 points in) is the
// panel's, never the close area's: only a tap outside the panel closes the page.
TEST_F(ShippedLayouts, ATapInsideAPanelNeverReachesTheCloseAreaBehindIt) {
    engine::TouchDispatcher& touches = engine::Director::instance().getTouchDispatcher();
    const engine::Size screen = engine::Director::instance().getVisibleSize();
    int panels = 0;
    for (const std::string& layout : FitShippedLayouts()) {
        engine::Widget* page = open(layout);
        ASSERT_NE(page, nullptr) << layout;
        for (engine::Widget* close : FitScreenCloses(*page)) {
            const auto& siblings = close->getParent()->getTreeChildren();
            auto at = std::find_if(siblings.begin(), siblings.end(),
                                   [&](const engine::NodePtr& n) { return n.get() == close; });
            for (++at; at != siblings.end(); ++at) {
                engine::Node& panel = **at;
                const engine::Rect box = panel.getWorldBoundingBox();
                // A panel: a box or picture drawn over the close area (a label or button
                // there is the page's own control).
                const bool drawn = dynamic_cast<engine::Layout*>(&panel) ||
                                   dynamic_cast<engine::ImageView*>(&panel);
                if (!drawn || !panel.isVisible() || box.size.width < 16 || box.size.height < 16 ||
                    FitInside(engine::Rect(0, 0, screen.width, screen.height), box))
                    continue;
                ++panels;
                constexpr float kIn = 4;
                const engine::Vec2 points[] = {{box.getMidX(), box.getMidY()},
                                               {box.getMinX() + kIn, box.getMinY() + kIn},
                                               {box.getMaxX() - kIn, box.getMinY() + kIn},
                                               {box.getMinX() + kIn, box.getMaxY() - kIn},
                                               {box.getMaxX() - kIn, box.getMaxY() - kIn}};
                std::string reached;
                for (const engine::Vec2& p : points) {
                    touches.touchBegan(p);
                    const std::vector<engine::NodePtr> claimers = touches.claimers();
                    touches.touchCanceled();
                    if (std::any_of(claimers.begin(), claimers.end(),
                                    [&](const engine::NodePtr& c) { return c.get() == close; }))
                        reached += " " + std::to_string(static_cast<int>(p.x)) + "," +
                                   std::to_string(static_cast<int>(p.y));
                }
                EXPECT_TRUE(reached.empty())
                    << layout << ": taps at" << reached << " inside "
                    << qorex::DescribeWidget(&panel) << " reach the close area "
                    << qorex::DescribeWidget(close);
            }
        }
    }
    EXPECT_GT(panels, 0);
}

}  // namespace
