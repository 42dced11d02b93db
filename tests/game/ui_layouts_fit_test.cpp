// Every shipped layout, opened as a page on the 640 x 1136 design screen: each widget it shows
// lies on the screen and inside its parent's box, each button it shows takes a press at its
// centre through the touch dispatcher, and no text it shows is a raw text key. A panel it shows
// later (a tab's panel with rows of its list's template, a link with its text) fits as well.
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/Lookup.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "qorex/CDataManager.h"
#include "qorex/CUIManger.h"
#include "tests/support/PageProbe.h"
#include "tests/support/SourceDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using polis::test::PageProbe;

// What a widget of a layout fails.
enum class FitFault { OffScreen, OutsideParent, NotPressable, RawKey };

const char* fitFaultName(FitFault f) {
    switch (f) {
        case FitFault::OffScreen:
            return "off the screen";
        case FitFault::OutsideParent:
            return "outside its parent";
        case FitFault::NotPressable:
            return "not pressable at its centre";
        case FitFault::RawKey:
            return "shows a raw text key";
    }
    return "";
}

// A known exception: the layout, the widget (its path of tags from the page's root, as the
// failures name it; every widget below it is covered too), the faults it is allowed and why.
struct FitException {
    const char* layout;
    const char* widget;
    std::vector<FitFault> faults;
    const char* why;
};

const std::vector<FitFault> kFitPlaced = {FitFault::OffScreen, FitFault::OutsideParent,
                                          FitFault::NotPressable};
// A layer the code moves onto the map thing it belongs to (a tile, a building, a soldier): read,
// it stands around the screen's corner, which is that thing's point.
constexpr const char* kFitOnTheMap =
    "moved by the code onto the map thing it marks (a tile, a building, a soldier): as read it "
    "stands around 0,0, the point of that thing";

const std::vector<FitException>& fitExceptions() {
    static const std::vector<FitException> table = {
        {"ui_newcitymenu", "/", kFitPlaced, kFitOnTheMap},
        {"ui_teleport", "/178", kFitPlaced, kFitOnTheMap},
        {"UI/BuildingFuncNewMenu.csb", "/", kFitPlaced, kFitOnTheMap},
        {"UI/BuildingProgress", "/", kFitPlaced, kFitOnTheMap},
        {"UI/Map_Rebel", "/", kFitPlaced, kFitOnTheMap},
        {"UI/Map_ui", "/364", kFitPlaced, kFitOnTheMap},
        {"UI/SkillSpeakUp", "/", kFitPlaced, kFitOnTheMap},
        {"UI/SkillSpeakDown", "/", kFitPlaced, kFitOnTheMap},
        {"ui_mainmenubar",
         "/55",
         {FitFault::OutsideParent},
         "the top strip's head, shield, gift and VIP buttons hang below its lower edge and the "
         "progress rows (52) lie under it, by design; they are held to the screen"},
        {"ui_mainmenubar",
         "/230/415/416/417",
         {FitFault::OutsideParent},
         "the help-all count badge sits over its button's corner by design"},
    };
    return table;
}

constexpr float kFitSlack = 0.5f;  // float rounding of scaled and anchored boxes

bool fitInside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.getMinX() >= outer.getMinX() - kFitSlack &&
           inner.getMinY() >= outer.getMinY() - kFitSlack &&
           inner.getMaxX() <= outer.getMaxX() + kFitSlack &&
           inner.getMaxY() <= outer.getMaxY() + kFitSlack;
}

// The part of `r` inside `clip`; false when nothing of it is.
bool fitClipTo(engine::Rect& r, const engine::Rect& clip) {
    const float x0 = std::max(r.getMinX(), clip.getMinX());
    const float y0 = std::max(r.getMinY(), clip.getMinY());
    const float x1 = std::min(r.getMaxX(), clip.getMaxX());
    const float y1 = std::min(r.getMaxY(), clip.getMaxY());
    if (x1 < x0 || y1 < y0) return false;
    r = engine::Rect(x0, y0, x1 - x0, y1 - y0);
    return true;
}

std::string fitDescribe(const engine::Rect& r) {
    auto n = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    return "x " + n(r.getMinX()) + ".." + n(r.getMaxX()) + ", y " + n(r.getMinY()) + ".." +
           n(r.getMaxY());
}

bool fitIsRawKey(const std::string& shown) {
    const size_t at = shown.find("LC_");
    return at != std::string::npos && at + 3 < shown.size() &&
           std::isupper(static_cast<unsigned char>(shown[at + 3]));
}

std::vector<std::string> fitShownTexts(const engine::Node& node) {
    std::vector<std::string> out = {PageProbe::textOf(&node)};
    if (auto* edit = dynamic_cast<const engine::EditBox*>(&node))
        out.push_back(edit->getPlaceHolder());
    return out;
}

bool fitIsButton(const engine::Node& node) {
    return dynamic_cast<const engine::Button*>(&node) ||
           dynamic_cast<const engine::CheckBox*>(&node);
}

// Whether a touch at one of the corners of `box` (4 points in) reaches `w`.
bool fitBackdropTakesATap(const engine::Widget& w, const engine::Rect& box) {
    engine::TouchDispatcher& touches = engine::Director::instance().getTouchDispatcher();
    constexpr float kIn = 4;
    const engine::Vec2 corners[] = {{box.getMinX() + kIn, box.getMinY() + kIn},
                                    {box.getMaxX() - kIn, box.getMinY() + kIn},
                                    {box.getMinX() + kIn, box.getMaxY() - kIn},
                                    {box.getMaxX() - kIn, box.getMaxY() - kIn}};
    for (const engine::Vec2& at : corners) {
        touches.touchBegan(at);
        const std::vector<engine::NodePtr> claimers = touches.claimers();
        touches.touchCanceled();
        for (const engine::NodePtr& c : claimers) {
            if (c.get() == &w) return true;
        }
    }
    return false;
}

struct FitFailure {
    std::string widget;
    FitFault fault;
    std::string detail;
};

// Walks the page as it is shown: hidden subtrees are skipped, and a widget that its clipping
// ancestors (a scroll view's view) leave wholly out of sight is only held to its parent's box,
// since it is not on the screen until it is scrolled in.
class FitWalk {
  public:
    explicit FitWalk(engine::Widget& page) : page_(page) {}

    std::vector<FitFailure> run() {
        constexpr float kAll = 1e9f;
        walk(page_, "", engine::Rect(-kAll, -kAll, 2 * kAll, 2 * kAll), nullptr);
        return failures_;
    }

  private:
    // `clip` is what the clipping ancestors leave in sight; `sizedParent` the nearest ancestor
    // with a size (a plain node groups, it has no box), nullptr for what needs none.
    void walk(engine::Node& node, const std::string& path, engine::Rect clip,
              const engine::Node* sizedParent) {
        if (!node.isVisible()) return;
        const engine::Rect box = boxOf(node);
        auto* widget = dynamic_cast<engine::Widget*>(&node);
        engine::Rect shown = box;
        const bool inSight = fitClipTo(shown, clip);
        if (widget && &node != &page_) check(*widget, path, box, shown, clip, sizedParent, inSight);

        const engine::Size size = node.getContentSize();
        const engine::Node* parentForChildren =
            size.width > 0 && size.height > 0 ? &node : sizedParent;
        if (widget && widget->isClippingEnabled() && !fitClipTo(clip, box))
            clip = engine::Rect(-1e10f, -1e10f, 0, 0);  // nothing below is in sight
        auto* scroll = dynamic_cast<engine::ScrollView*>(&node);
        for (const engine::NodePtr& child : node.getTreeChildren()) {
            // A scroll view's content is larger than its view by design: it is held to nothing
            // but the view's clip, and what it holds to the content's box.
            const bool content = scroll && child.get() == scroll->getInnerContainer();
            walk(*child, path + "/" + (content ? "content" : label(*child)), clip,
                 content ? nullptr : parentForChildren);
        }
    }

    void check(engine::Widget& w, const std::string& path, const engine::Rect& box,
               const engine::Rect& shown, const engine::Rect& clip, const engine::Node* sizedParent,
               bool inSight) {
        if (sizedParent) {
            const engine::Rect parent = boxOf(*sizedParent);
            if (!fitInside(box, parent))
                fail(path, FitFault::OutsideParent,
                     fitDescribe(box) + " in " + fitDescribe(parent));
        }
        if (!inSight) return;
        const engine::Size s = engine::Director::instance().getVisibleSize();
        if (!fitInside(shown, engine::Rect(0, 0, s.width, s.height)))
            fail(path, FitFault::OffScreen, fitDescribe(shown));
        // A button whose middle its view hides is pressed once it is scrolled in.
        if (fitIsButton(w) && w.isTouchEnabled() && w.isEnabled() &&
            clip.containsPoint({box.getMidX(), box.getMidY()})) {
            if (fitInside(engine::Rect(0, 0, s.width, s.height), box)) {
                // A backdrop that closes the page takes the taps around the page's panel, which
                // covers its middle by design: it must take a tap at one of its corners.
                if (!fitBackdropTakesATap(w, box))
                    fail(path, FitFault::NotPressable, "no corner of the backdrop takes a tap");
            } else if (const std::string why = PageProbe::whyNotPressable(&w); !why.empty()) {
                fail(path, FitFault::NotPressable, why);
            }
        }
        for (const std::string& text : fitShownTexts(w)) {
            if (fitIsRawKey(text)) fail(path, FitFault::RawKey, "\"" + text + "\"");
        }
    }

    // A widget's box in world points; one of no size is the point its anchor stands on.
    static engine::Rect boxOf(const engine::Node& node) {
        const engine::Size s = node.getContentSize();
        if (s.width > 0 && s.height > 0) return node.getWorldBoundingBox();
        const engine::Vec2 p = node.getWorldPosition();
        return engine::Rect(p.x, p.y, 0, 0);
    }

    static std::string label(const engine::Node& node) {
        if (node.getTag() != engine::kInvalidTag) return std::to_string(node.getTag());
        if (!node.getName().empty()) return node.getName();
        return "*";
    }

    void fail(const std::string& path, FitFault fault, std::string detail) {
        failures_.push_back({path.empty() ? "/" : path, fault, std::move(detail)});
    }

    engine::Widget& page_;
    std::vector<FitFailure> failures_;
};

// Every layout below assets/layouts, by the name a page is opened with.
std::vector<std::string> fitShippedLayouts() {
    const fs::path root = fs::path(polis::test::sourceDir()) / "assets" / "layouts";
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        fs::path name = fs::relative(entry.path(), root);
        name.replace_extension();
        names.push_back(name.generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool fitCovers(const FitException& e, const std::string& layout, const FitFailure& f) {
    if (layout != e.layout ||
        std::find(e.faults.begin(), e.faults.end(), f.fault) == e.faults.end())
        return false;
    const std::string w = e.widget;
    if (w == "/") return true;
    return f.widget == w || (f.widget.size() > w.size() && f.widget.compare(0, w.size(), w) == 0 &&
                             f.widget[w.size()] == '/');
}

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
    const std::vector<std::string> layouts = fitShippedLayouts();
    ASSERT_FALSE(layouts.empty());
    std::set<size_t> used;
    for (const std::string& layout : layouts) {
        SCOPED_TRACE(layout);
        engine::Widget* page = open(layout);
        ASSERT_NE(page, nullptr);
        for (const FitFailure& f : FitWalk(*page).run()) {
            bool excepted = false;
            for (size_t i = 0; i < fitExceptions().size(); ++i) {
                if (!fitCovers(fitExceptions()[i], layout, f)) continue;
                used.insert(i);
                excepted = true;
            }
            if (!excepted)
                ADD_FAILURE() << layout << " " << f.widget << ": " << fitFaultName(f.fault) << " ("
                              << f.detail << ")";
        }
    }
    for (size_t i = 0; i < fitExceptions().size(); ++i) {
        const FitException& e = fitExceptions()[i];
        EXPECT_TRUE(used.count(i))
            << "the exception for " << e.layout << " " << e.widget << " covers nothing any more";
    }
}

// A panel a page shows later fits as well: with the text it is given then, or with rows of its
// list's template, laid out as the list lays out a row (the other tabs' panels hidden).
TEST_F(ShippedLayouts, APanelShownLaterFitsWithItsTextAndRows) {
    const struct {
        const char* layout;
        std::vector<int> panel;  // tags from the page's root
        std::vector<int> hide;   // what the page hides while the panel shows
        int label;               // below the panel, given the text of `key`; 0 for none
        const char* key;
        int rowTemplate;        // a hidden row below the page's root; 0 for none
        std::vector<int> list;  // the list (below the panel) the rows go in
    } cases[] = {
        {"ui_messageBox", {2580}, {}, 1, "LC_COMMON_Mod_3", 0, {}},  // a refusal's support link
        {"UI/union_join", {2}, {1}, 0, nullptr, 70, {1}},            // the alliances
        {"UI/union_join", {3}, {1}, 0, nullptr, 101, {1}},           // the invitations
        {"UI/union_recruit", {2}, {1}, 0, nullptr, 632, {359}},      // the applications
        {"UI/union_recruit", {3}, {1}, 0, nullptr, 1226, {45000}},   // the players found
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
        if (c.label) {
            auto* label = dynamic_cast<engine::Text*>(engine::findByTag(panel, c.label));
            ASSERT_NE(label, nullptr);
            label->setString(qorex::CDataManager::GetInstance()->GetTextChar(c.key));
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
        for (const FitFailure& f : FitWalk(*page).run())
            ADD_FAILURE() << f.widget << ": " << fitFaultName(f.fault) << " (" << f.detail << ")";
    }
}

}  // namespace
