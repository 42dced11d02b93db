// The page rules over the whole page, whatever the parents, on small scenes built here: a label
// or caption that shows nothing, a control with neither caption nor picture, a text over another
// parent's control, a text or control that takes a tap meant for another, the screen as it is
// drawn (a text or control under what is drawn after it, a text not seen, a page showing the one
// below, a page over another without its own ground), a value a player cannot read (a
// placeholder, a broken number, a timer running at zero), and a text drawn from a table read at
// its column's longest.
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/RichText.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/gamestate/loadresource.h"
#include "qorex/CDataManager.h"
#include "qorex/CTimedWidgets.h"
#include "tests/support/PageProbe.h"
#include "tests/support/ScreenFit.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TableWidest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace polis::test;

class ScreenFitRules : public ::testing::Test {
  protected:
    void SetUp() override {
        PageProbe::freshScreen();
        page = engine::Layout::create();
        page->setAnchorPoint({0, 0});
        page->setContentSize({640, 1136});
        engine::Director::instance().getRunningScene()->addChild(page);
    }
    void TearDown() override { PageProbe::freshScreen(); }

    // A box of `size` at `at` (its lower left corner) in `parent`.
    static std::shared_ptr<engine::Layout> panel(engine::Node& parent, int tag, engine::Vec2 at,
                                                 engine::Size size) {
        auto p = engine::Layout::create();
        p->setTag(tag);
        p->setAnchorPoint({0, 0});
        p->setPosition(at);
        p->setContentSize(size);
        parent.addChild(p);
        return p;
    }
    static std::shared_ptr<engine::Button> button(engine::Node& parent, int tag, engine::Vec2 at,
                                                  engine::Size size, std::string title = "") {
        auto b = engine::Button::create();
        b->setTag(tag);
        b->setAnchorPoint({0, 0});
        b->setPosition(at);
        b->setContentSize(size);
        b->setTouchEnabled(true);
        b->setTitleText(std::move(title));
        parent.addChild(b);
        return b;
    }
    static std::shared_ptr<engine::Text> text(engine::Node& parent, int tag, engine::Vec2 at,
                                              std::string shown) {
        auto t = engine::Text::create(std::move(shown));
        t->setTag(tag);
        t->setAnchorPoint({0, 0});
        t->setPosition(at);
        parent.addChild(t);
        return t;
    }

    // The faults of the page as shown with its data in, "widget fault" each.
    // With `zeros`, every number the page shows is seeded above 0.
    std::vector<std::string> faults(bool zeros = false) {
        FitOptions options;
        options.texts = true;
        options.zeros = zeros;
        std::vector<std::string> out;
        for (const FitFailure& f : FitCheck(*page, options))
            out.push_back(f.widget + " " + FitFaultName(f.fault));
        std::sort(out.begin(), out.end());
        return out;
    }
    // A second page opened over `page`.
    static std::shared_ptr<engine::Layout> pageOver() {
        auto upper = engine::Layout::create();
        upper->setAnchorPoint({0, 0});
        upper->setContentSize({640, 1136});
        engine::Director::instance().getRunningScene()->addChild(upper);
        return upper;
    }
    // The faults of the two pages composed, "page widget fault" each.
    static std::vector<std::string> composedFaults(engine::Layout& lower, engine::Layout& upper) {
        std::vector<std::string> out;
        for (const FitPageFailure& f : FitShowThrough({&lower, &upper}))
            out.push_back(std::to_string(f.page) + " " + f.failure.widget + " " +
                          FitFaultName(f.failure.fault));
        return out;
    }
    static std::string named(const char* widget, FitFault fault) {
        return std::string(widget) + " " + FitFaultName(fault);
    }

    std::shared_ptr<engine::Layout> page;
};

// A panel with a Save button captioned by a label of its own, as the pages make their buttons.
TEST_F(ScreenFitRules, ALabelOrCaptionLeftBlankAndAControlWithNothingOnItAreFaults) {
    const struct {
        const char* name;
        const char* caption;  // the label over the Save button
        bool picture;         // a picture on the second button
        std::vector<std::string> faults;
    } cases[] = {
        {"captioned, and the icon button has its picture", "Save", true, {}},
        {"the caption left blank", "", true, {named("/1/7", FitFault::BlankText)}},
        {"blanks only", "  ", true, {named("/1/7", FitFault::BlankText)}},
        {"the icon button without its picture",
         "Save",
         false,
         {named("/1/8", FitFault::BareButton)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        auto p = panel(*page, 1, {20, 400}, {600, 300});
        button(*p, 6, {200, 20}, {200, 60});
        text(*p, 7, {270, 40}, c.caption);
        auto icon = button(*p, 8, {500, 200}, {80, 80});
        if (c.picture) {
            auto image = engine::ImageView::create("icon.png");
            image->setPosition({40, 40});
            image->setContentSize({60, 60});
            icon->addChild(image);
        }
        EXPECT_EQ(faults(), c.faults);
    }
}

// A rich text with pictures alone (a message of emoji) shows them; with no element, or blanks
// alone, it shows nothing.
TEST_F(ScreenFitRules, ARichTextOfPicturesAloneIsNotBlank) {
    const struct {
        const char* name;
        std::vector<engine::RichElement> elements;
        std::vector<std::string> faults;
    } cases[] = {
        {"two pictures",
         {engine::RichElement::makeImage(1, {255, 255, 255}, 255, "emoji_3.png", {36, 36}),
          engine::RichElement::makeImage(2, {255, 255, 255}, 255, "emoji_5.png", {36, 36})},
         {}},
        {"nothing", {}, {named("/1/7", FitFault::BlankText)}},
        {"blanks alone",
         {engine::RichElement::makeText(1, {255, 255, 255}, 255, "  ", "", 20)},
         {named("/1/7", FitFault::BlankText)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        auto p = panel(*page, 1, {20, 400}, {600, 300});
        auto rich = engine::RichText::create();
        rich->setTag(7);
        rich->ignoreContentAdaptWithSize(false);
        rich->setAnchorPoint({0, 0});
        rich->setPosition({20, 20});
        rich->setContentSize({400, 40});
        for (const engine::RichElement& e : c.elements) rich->pushBackElement(e);
        rich->formatText();
        p->addChild(rich);
        EXPECT_EQ(faults(), c.faults);
    }
}

// A list's view showing only the top edge of its last row: the row's button, captioned out of
// sight, is read when the player scrolls it in; a bare button in full sight is still a fault.
TEST_F(ScreenFitRules, AControlItsViewShowsOnlyAnEdgeOfIsReadWhenScrolledIn) {
    auto view = engine::ScrollView::create();
    view->setTag(1);
    view->setAnchorPoint({0, 0});
    view->setPosition({20, 400});
    view->setContentSize({600, 300});
    view->setClippingEnabled(true);
    page->addChild(view);
    engine::Layout& content = *view->getInnerContainer();
    view->setInnerContainerSize({600, 400});
    view->setInnerContainerPosition({0, -100});  // the content's lowest 100 points scrolled out
    auto edge = panel(content, 2, {0, 10}, {600, 100});  // 10 points of it in sight
    button(*edge, 3, {0, 0}, {600, 100});
    text(*edge, 4, {20, 30}, "Members");
    button(content, 5, {500, 300}, {80, 80});
    EXPECT_EQ(faults(), std::vector<std::string>{named("/1/content/5", FitFault::BareButton)});
}

// A row's name laid over the Join button of another panel: whatever the parents, a text over a
// control it does not caption is a fault, and so is a text over another parent's text.
TEST_F(ScreenFitRules, ATextOverAnotherParentsButtonOrTextIsAFault) {
    auto row = panel(*page, 70, {20, 780}, {600, 100});
    auto buttons = panel(*row, 2, {0, 0}, {300, 100});
    auto texts = panel(*row, 3, {0, 0}, {600, 100});
    button(*buttons, 75, {0, 20}, {200, 60}, "Join");
    text(*texts, 206, {60, 60}, "(HOP)Hoplites  LV.1");  // 60..250 over 0..200
    EXPECT_EQ(faults(), std::vector<std::string>{named("/70/3/206", FitFault::TextOverButton)});

    auto count = text(*texts, 207, {400, 60}, "12,500");
    text(*buttons, 208, {200, 0}, "Members");  // beside the Join button, over nothing
    EXPECT_EQ(faults(), std::vector<std::string>{named("/70/3/206", FitFault::TextOverButton)});
    count->setPosition({230, 10});  // now over "Members", which lies in the other panel
    EXPECT_EQ(faults(), (std::vector<std::string>{named("/70/2/208", FitFault::TextOverlap),
                                                  named("/70/3/206", FitFault::TextOverButton)}));
}

// A caption inside its own button is that button's: its tap reaches the button. A label that
// takes touches over a button, or a second button over the first one's middle, takes the tap the
// player means for the button.
TEST_F(ScreenFitRules, ATextOrControlThatTakesATapMeantForAnotherIsAFault) {
    auto p = panel(*page, 1, {20, 400}, {600, 300});
    button(*p, 6, {200, 20}, {200, 60});
    auto caption = text(*p, 7, {270, 40}, "Save");
    EXPECT_EQ(faults(), std::vector<std::string>{});

    caption->setTouchEnabled(true);  // the caption now keeps the Save button's taps
    EXPECT_EQ(faults(), (std::vector<std::string>{named("/1/6", FitFault::TapAstray),
                                                  named("/1/7", FitFault::TapAstray)}));

    caption->setTouchEnabled(false);
    // A grown neighbour laid over the Save button's middle and its caption, which now lies on
    // a button captioned "Translate".
    auto other = button(*p, 9, {150, 0}, {300, 100}, "Translate");
    EXPECT_EQ(faults(), (std::vector<std::string>{named("/1/6", FitFault::TapAstray),
                                                  named("/1/7", FitFault::TapAstray),
                                                  named("/1/7", FitFault::TextOverButton)}));
    // Moved beside it, each takes its own taps again.
    other->setPosition({300, 200});
    EXPECT_EQ(faults(), std::vector<std::string>{});
}

// A text of another panel laid wholly on a control is no caption of it, and tab captions placed
// over each other's tab name the wrong tab.
TEST_F(ScreenFitRules, ACaptionIsItsButtonsChildOrTheSiblingPlacedOnIt) {
    auto row = panel(*page, 70, {20, 780}, {600, 100});
    auto buttons = panel(*row, 2, {0, 0}, {300, 100});
    auto texts = panel(*row, 3, {0, 0}, {600, 100});
    button(*buttons, 75, {0, 20}, {200, 60}, "Join");
    auto count = text(*texts, 208, {400, 40}, "1/50");
    EXPECT_EQ(faults(), std::vector<std::string>{});
    count->setPosition({60, 40});  // wholly on the Join button of the other panel
    EXPECT_EQ(faults(), std::vector<std::string>{named("/70/3/208", FitFault::TextOverButton)});
    // A sibling of a button that has its own caption is no second caption of it.
    auto members = text(*buttons, 209, {40, 30}, "1/50");
    count->setPosition({400, 40});
    EXPECT_EQ(faults(), std::vector<std::string>{named("/70/2/209", FitFault::TextOverButton)});
    members->setVisible(false);

    SetUp();
    auto bar = panel(*page, 163, {0, 960}, {640, 80});
    button(*bar, 1, {10, 10}, {200, 60});
    button(*bar, 2, {220, 10}, {200, 60});
    auto first = text(*bar, 21, {60, 30}, "Recommend");
    auto second = text(*bar, 22, {270, 30}, "Search");
    EXPECT_EQ(faults(), std::vector<std::string>{});
    first->setPosition({270, 30});  // the captions swapped
    second->setPosition({60, 30});
    EXPECT_EQ(faults(), std::vector<std::string>{named("/163/22", FitFault::CaptionAstray)});
}

// Drawn in z-order, then in the order added: a picture or a coloured panel added after a text,
// over it, hides it; the same drawn before it, or beside it, does not. A text at opacity 0, in its
// panel's colour, or in a frame that clips it to nothing is not seen either.
TEST_F(ScreenFitRules, ATextHiddenAsDrawnIsAFault) {
    const engine::Color3B gold{248, 227, 155};
    const struct {
        const char* name;
        std::function<void(engine::Layout& header, engine::Text& title)> make;
        std::vector<std::string> faults;
    } cases[] = {
        {"a picture drawn before the title",
         [](engine::Layout& header, engine::Text&) {
             auto back = engine::ImageView::create("ui_bg_result.png");
             back->setTag(155);
             back->setAnchorPoint({0, 0});
             back->setContentSize({640, 280});
             header.addChild(back, -1);
         },
         {}},
        {"the same picture added after it",
         [](engine::Layout& header, engine::Text&) {
             auto back = engine::ImageView::create("ui_bg_result.png");
             back->setTag(155);
             back->setAnchorPoint({0, 0});
             back->setContentSize({640, 280});
             header.addChild(back);
         },
         {named("/1/1111", FitFault::TextUnderPicture)}},
        {"a coloured panel added after it",
         [](engine::Layout& header, engine::Text&) {
             auto strip = panel(header, 9, {0, 0}, {640, 280});
             strip->setBackGroundColorType(engine::Layout::BackGroundColorType::Solid);
         },
         {named("/1/1111", FitFault::TextUnderPicture)}},
        {"a picture added after it, beside it",
         [](engine::Layout& header, engine::Text&) {
             auto icon = engine::ImageView::create("icon.png");
             icon->setTag(4);
             icon->setAnchorPoint({0, 0});
             icon->setContentSize({60, 60});
             header.addChild(icon);
         },
         {}},
        {"at opacity 0",
         [](engine::Layout&, engine::Text& title) { title.setOpacity(0); },
         {named("/1/1111", FitFault::ZeroOpacity)}},
        {"its panel faded out with it",
         [](engine::Layout& header, engine::Text&) { header.setOpacity(0); },
         {named("/1/1111", FitFault::ZeroOpacity)}},
        {"in its panel's colour",
         [gold](engine::Layout& header, engine::Text& title) {
             header.setBackGroundColorType(engine::Layout::BackGroundColorType::Solid);
             header.setBackGroundColor(gold);
             title.setTextColor({gold.r, gold.g, gold.b, 255});
         },
         {named("/1/1111", FitFault::GroundColour)}},
        {"in a frame that clips it to nothing",
         [](engine::Layout& header, engine::Text&) {
             header.setContentSize({640, 0});
             header.setClippingEnabled(true);
         },
         {named("/1/1111", FitFault::ClippedAway)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        auto header = panel(*page, 1, {0, 800}, {640, 280});
        auto title = text(*header, 1111, {200, 200}, "Me VS (HOP)Kleon");
        c.make(*header, *title);
        EXPECT_EQ(faults(), c.faults);
    }
}

// A ring's Attack button and what is drawn over it: a picture or panel added after it over its
// middle hides what the player means to tap; its own icon drawn on it, a badge over its corner, a
// picture drawn before it and a dim layer the player sees through do not.
TEST_F(ScreenFitRules, AControlWithItsMiddleUnderAPictureDrawnAfterItIsAFault) {
    const auto picture = [](engine::Node& parent, int tag, engine::Vec2 at, engine::Size size,
                            int z = 0) {
        auto image = engine::ImageView::create("ui_info_panel.png");
        image->setTag(tag);
        image->setAnchorPoint({0, 0});
        image->setPosition(at);
        image->setContentSize(size);
        parent.addChild(image, z);
        return image;
    };
    const struct {
        const char* name;
        std::function<void(engine::Layout& ring, engine::Button& attack)> make;
        std::vector<std::string> faults;
    } cases[] = {
        {"a later sibling picture over its middle",
         [&](engine::Layout& ring, engine::Button&) {
             picture(ring, 225, {150, 150}, {240, 100});
         },
         {named("/64/310", FitFault::ControlCovered)}},
        {"a later coloured panel over its middle",
         [](engine::Layout& ring, engine::Button&) {
             auto info = panel(ring, 225, {150, 150}, {240, 100});
             info->setBackGroundColorType(engine::Layout::BackGroundColorType::Solid);
         },
         {named("/64/310", FitFault::ControlCovered)}},
        {"its own icon drawn on it",
         [&](engine::Layout&, engine::Button& attack) {
             picture(attack, 1, {0, 0}, {96, 96});
         },
         {}},
        {"a badge over its corner",
         [&](engine::Layout& ring, engine::Button&) {
             picture(ring, 4, {180, 180}, {30, 30});
         },
         {}},
        {"the picture drawn before it",
         [&](engine::Layout& ring, engine::Button&) {
             picture(ring, 225, {150, 150}, {240, 100}, -1);
         },
         {}},
        {"a dim layer over it",
         [](engine::Layout& ring, engine::Button&) {
             auto dim = panel(ring, 9, {0, 0}, {440, 440});
             dim->setBackGroundColorType(engine::Layout::BackGroundColorType::Solid);
             dim->setBackGroundColorOpacity(120);
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        auto ring = panel(*page, 64, {100, 400}, {440, 440});
        auto attack = button(*ring, 310, {110, 110}, {96, 96}, "Attack");  // its middle 158,158
        c.make(*ring, *attack);
        EXPECT_EQ(faults(), c.faults);
    }
}

// A page opened over another draws its own panel under what it shows; without one the lower
// page's texts show under the upper page's texts and controls.
TEST_F(ScreenFitRules, APageOverAnotherShowsNothingOfItUnderItsOwn) {
    auto lower = page;
    text(*lower, 7, {100, 900}, "Inbox");
    text(*lower, 8, {100, 300}, "Kleon attacks");
    auto upper = pageOver();
    text(*upper, 11, {90, 905}, "Me VS (HOP)Kleon");
    button(*upper, 12, {600, 600}, {40, 40}, "X");  // over nothing
    const auto composed = [&] { return composedFaults(*lower, *upper); };
    EXPECT_EQ(composed(), std::vector<std::string>{
                              "1 /11 " + std::string(FitFaultName(FitFault::ShowsThrough))});
    // A mask dims the page below, it does not hide it: the pop-up's own panel does.
    auto back = panel(*upper, 1, {0, 0}, {640, 1136});
    back->setBackGroundColorType(engine::Layout::BackGroundColorType::Solid);
    back->setBackGroundColor({0, 0, 0});
    back->setBackGroundColorOpacity(160);
    upper->reorderChild(back.get(), -1);  // drawn first, under the page's texts
    EXPECT_EQ(composed(), std::vector<std::string>{
                              "1 /11 " + std::string(FitFaultName(FitFault::ShowsThrough))});
    back->setBackGroundColorOpacity(255);
    EXPECT_EQ(composed(), std::vector<std::string>{});
}

// A drop-down open on a page (a list over a catcher that closes it, both drawn after the page's
// own texts and controls) stands over that page: the page below takes no press and is not read,
// and it shows nowhere through the drop-down. A layer over the whole screen with no list drawn
// after it is no drop-down: what it covers is still a fault.
TEST_F(ScreenFitRules, ADropDownStandsOverItsOwnPage) {
    button(*page, 6, {40, 700}, {130, 130}, "Warcraft");
    text(*page, 7, {60, 740}, "Lv1");
    auto catcher = button(*page, 20, {0, 0}, {640, 1136});
    EXPECT_EQ(faults(), (std::vector<std::string>{named("/6", FitFault::TapAstray),
                                                  named("/7", FitFault::TapAstray),
                                                  named("/7", FitFault::TextOverButton)}));
    auto list = engine::ListView::create();
    list->setTag(21);
    list->setAnchorPoint({0, 0});
    list->setPosition({10, 500});
    list->setContentSize({300, 300});
    page->addChild(list);
    auto row = engine::Layout::create();
    row->setContentSize({300, 80});
    button(*row, 22, {0, 0}, {300, 80}, "Battle");
    list->pushBackCustomItem(row);
    list->jumpToTop();
    // Its row, drawn on nothing of the drop-down's own, shows the page's text through.
    EXPECT_EQ(faults(),
              std::vector<std::string>{named("/21/content/*/22", FitFault::ShowsThrough)});
    auto ground = engine::ImageView::create("ui_bg_popup.png");
    ground->setAnchorPoint({0, 0});
    ground->setPosition({0, 490});
    ground->setContentSize({320, 320});
    page->addChild(ground);
    page->reorderChild(list.get(), 1);  // the ground drawn after the catcher, the list last
    EXPECT_EQ(faults(), std::vector<std::string>{});
    catcher->setVisible(false);  // closed: the page is read again, its text under the list
    EXPECT_NE(faults(), std::vector<std::string>{});
}

// A page over another draws its own ground under what it shows, as its kind asks: a full page an
// opaque one over the whole screen; a pop-up a mask over the screen and its panel under each text
// and control; a page around a building in view its panels alone; a part of another page none.
TEST_F(ScreenFitRules, APageOverAnotherDrawsItsOwnGround) {
    text(*page, 7, {100, 900}, "Options");
    auto box = panel(*page, 2, {120, 400}, {400, 300});
    text(*box, 3, {20, 200}, "Mute");
    button(*page, 4, {560, 1060}, {60, 60}, "X");  // beside the panel, over the mask alone
    const auto faults = [&](FitPageKind kind) {
        std::vector<std::string> out;
        for (const FitFailure& f : FitGround(*page, kind))
            out.push_back(f.widget + " " + FitFaultName(f.fault));
        std::sort(out.begin(), out.end());
        return out;
    };
    const std::string none = FitFaultName(FitFault::NoGround);
    EXPECT_EQ(faults(FitPageKind::FullPage), std::vector<std::string>{"/ " + none});
    EXPECT_EQ(faults(FitPageKind::PopUp),
              (std::vector<std::string>{"/ " + none, "/2/3 " + none, "/4 " + none, "/7 " + none}));
    // A page around a building the camera holds in view: panels of its own, the city around.
    EXPECT_EQ(faults(FitPageKind::Framing),
              (std::vector<std::string>{"/2/3 " + none, "/4 " + none, "/7 " + none}));
    EXPECT_EQ(faults(FitPageKind::Part), std::vector<std::string>{});
    // A mask under it: the pop-up still needs its panel under its texts and controls.
    page->setBackGroundColorType(engine::Layout::BackGroundColorType::Solid);
    page->setBackGroundColor({0, 0, 0});
    page->setBackGroundColorOpacity(160);
    EXPECT_EQ(faults(FitPageKind::FullPage), std::vector<std::string>{"/ " + none});
    EXPECT_EQ(faults(FitPageKind::PopUp),
              (std::vector<std::string>{"/2/3 " + none, "/4 " + none, "/7 " + none}));
    // The panel drawn in a colour holds the text on it, not what lies beside it.
    box->setBackGroundColorType(engine::Layout::BackGroundColorType::Solid);
    box->setBackGroundColor({36, 34, 48});
    EXPECT_EQ(faults(FitPageKind::PopUp), (std::vector<std::string>{"/4 " + none, "/7 " + none}));
    page->setBackGroundColorType(engine::Layout::BackGroundColorType::None);
    EXPECT_EQ(faults(FitPageKind::Framing), (std::vector<std::string>{"/4 " + none, "/7 " + none}));
    page->setBackGroundColorType(engine::Layout::BackGroundColorType::Solid);
    // An opaque ground over the screen grounds the full page whole.
    page->setBackGroundColorOpacity(255);
    EXPECT_EQ(faults(FitPageKind::FullPage), std::vector<std::string>{});
    EXPECT_EQ(faults(FitPageKind::PopUp), std::vector<std::string>{});
}

// A lower page's control shows around a picture of a page over it as one still offered, unless
// the upper page grounds it first (a mask or a panel under the picture).
TEST_F(ScreenFitRules, ALowerPagesControlUnderAPictureOfAPageOverItIsAFault) {
    auto lower = page;
    button(*lower, 7, {100, 100}, {120, 80}, "World");
    auto upper = pageOver();
    auto tip = engine::ImageView::create("ui_tip.png");
    tip->setTag(3);
    tip->setAnchorPoint({0, 0});
    tip->setPosition({140, 120});  // over the World button's middle, 160,140
    tip->setContentSize({200, 100});
    upper->addChild(tip);
    const auto composed = [&] { return composedFaults(*lower, *upper); };
    EXPECT_EQ(composed(), std::vector<std::string>{
                              "1 /3 " + std::string(FitFaultName(FitFault::ControlCovered))});
    tip->setPosition({300, 600});  // beside it
    EXPECT_EQ(composed(), std::vector<std::string>{});
    tip->setPosition({140, 120});
    auto mask = panel(*upper, 1, {0, 0}, {640, 1136});
    mask->setBackGroundColorType(engine::Layout::BackGroundColorType::Solid);
    mask->setBackGroundColorOpacity(160);
    upper->reorderChild(mask.get(), -1);  // under the tip: the page below is not offered
    EXPECT_EQ(composed(), std::vector<std::string>{});
}

// A row's name, power and discount as the code fills them: each value is read as a player reads
// it, and a countdown running at zero is a timer that never started.
TEST_F(ScreenFitRules, AValueLeftUnfilledBrokenOrATimerRunningAtZeroIsAFault) {
    const struct {
        const char* shown;
        bool fault;
    } cases[] = {
        {"Lysander", false},   {"%1", true},        {"My name is %1.", true},
        {"%s joined", true},   {"%d troops", true}, {"{0} left", true},
        {"up to [p2]%", true}, {"nan", true},       {"Power: -nan", true},
        {"inf", true},         {"-0%", true},       {"-0", true},
        {"-0.00", true},       {"-10%", false},     {"50% off", false},
        {"2027-01-15", false}, {"Infantry", false}, {"Nancy", false},
        {"10-0", false},       {"0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        SetUp();
        text(*page, 7, {100, 500}, c.shown);
        EXPECT_EQ(faults(), c.fault ? std::vector<std::string>{named("/7", FitFault::BadValue)}
                                    : std::vector<std::string>{});
    }

    SetUp();
    auto timer = engine::TextBMFont::create("", "font.fnt");
    timer->setTag(8);
    timer->setAnchorPoint({0, 0});
    timer->setPosition({100, 600});
    page->addChild(timer);
    qorex::StartCountDown(timer.get(), 90);
    EXPECT_EQ(faults(), std::vector<std::string>{});
    qorex::StartCountDown(timer.get(), 0);  // a march whose end never came
    EXPECT_EQ(faults(), std::vector<std::string>{named("/8", FitFault::TimerAtZero)});
    qorex::StopCountDown(timer.get());  // a timer done, its label kept
    EXPECT_EQ(faults(), std::vector<std::string>{});
}

// Where the seed holds every number a player is shown above 0, a number shown as 0 was lost on the
// way (a field not read, a placeholder shown before the data came); a true 0, a count the player
// really has none of, is named by an allowance with why, and covers its own nodes alone.
TEST_F(ScreenFitRules, ANumberShownAsZeroWhereTheSeedHoldsNoneIsALostValue) {
    const struct {
        const char* shown;
        bool fault;
    } cases[] = {
        {"0", true},
        {"My points: 0", true},
        {"0/50", true},
        {"0 / 2000", true},
        {"x0", true},
        {"Lv 0", true},
        {"+0%", true},
        {"Owned: 0", true},
        {"Power: 0.00", true},
        {"250", false},
        {"My points: 250", false},
        {"10", false},
        {"1/50", false},
        {"1,000", false},
        {"0.5", false},
        {"x10", false},
        {"Guest1000", false},
        {"2027-01-05", false},
        {"00:00:05", false},
        {"X:0 Y:12", false},
        {"Lysander", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        SetUp();
        text(*page, 7, {100, 500}, c.shown);
        EXPECT_EQ(faults(true), c.fault ? std::vector<std::string>{named("/7", FitFault::ZeroValue)}
                                        : std::vector<std::string>{});
        EXPECT_EQ(faults(), std::vector<std::string>{});  // no seed to read it by
    }

    // A research row's level, which the player has not begun, beside the power the server sent.
    SetUp();
    auto row = panel(*page, 3, {0, 400}, {640, 100});
    text(*row, 6, {20, 40}, "Lv 0");
    text(*row, 7, {300, 40}, "0");
    const FitException notBegun{
        "UI/X", "/*/6$", {FitFault::ZeroValue}, "a technology the player has not begun"};
    std::vector<std::string> left;
    FitOptions options;
    options.texts = true;
    options.zeros = true;
    for (const FitFailure& f : FitCheck(*page, options))
        if (!FitCovers(notBegun, "UI/X", f)) left.push_back(named(f.widget.c_str(), f.fault));
    EXPECT_EQ(left, std::vector<std::string>{named("/3/7", FitFault::ZeroValue)});
}

// A text drawn from a table is read again at its column's longest: a quest's brief that fits its
// box is a fault where the longest brief does not. The senate's name, which the alliance page
// draws as a caption by a key of its own, stays as it is; the bag's last tab, also a VIP effect's
// name, is read at the longest of the shop's tabs, the shorter of its two families' longest.
TEST_F(ScreenFitRules, ATextDrawnFromATableIsReadAtItsColumnsLongest) {
    qorex::CDataManager& data = *qorex::CDataManager::GetInstance();
    data.SetDataPath(sourceDir() + "/assets/data");
    data.SetTextPath(sourceDir() + "/assets/text");
    LoadDataFiles();
    LoadText();
    const auto widest = [](const std::string& shown) {
        const std::string* longest = TableWidest(shown);
        return longest ? *longest : shown;
    };
    const std::string brief = data.GetTextChar("LC_TASK_Main_3_brief");
    auto box = text(*page, 7, {100, 500}, brief);
    box->ignoreContentAdaptWithSize(false);
    box->setContentSize({200, 20});
    EXPECT_EQ(faults(), std::vector<std::string>{});
    const std::vector<FitWidened> widened = FitWiden(*page, widest);
    EXPECT_EQ(faults(), std::vector<std::string>{named("/7", FitFault::TextOverflow)});
    FitRestore(widened);
    EXPECT_EQ(box->getString(), brief);

    const std::string senate = data.GetTextChar("LC_BUILD_Senate_name");
    EXPECT_EQ(senate, data.GetTextChar("LC_BUILD_Senate"));
    EXPECT_EQ(widest(senate), senate);
    EXPECT_EQ(widest(data.GetTextChar("LC_STORE_Button5")), data.GetTextChar("LC_STORE_Button2"));
}

// An allowance covers the nodes it names: a path and what lies below it, the node alone with "$",
// and any one tag where it writes "*" (a row of a list).
TEST(FitAllowances, AnAllowanceCoversOnlyTheNodesItNames) {
    const struct {
        const char* entry;
        const char* widget;
        bool covered;
    } cases[] = {
        {"/", "/64/225/149", true},
        {"/64", "/64/225/149", true},
        {"/64", "/640", false},
        {"/64$", "/64", true},
        {"/64$", "/64/225", false},
        {"/110/content/*/*/4$", "/110/content/4/121/4", true},
        {"/110/content/*/*/4$", "/110/content/4/121/4/1", false},
        {"/110/content/*/*/4$", "/110/content/4/121/5", false},
        {"/110/content/*/*/4$", "/110/content/4/4", false},
        {"/*$", "/999", true},
        {"/*$", "/999/6", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " " + c.widget);
        const FitException e{"UI/X", c.entry, {FitFault::OutsideParent}, "why"};
        EXPECT_EQ(FitCovers(e, "UI/X", {c.widget, FitFault::OutsideParent, ""}), c.covered);
        EXPECT_FALSE(FitCovers(e, "UI/X", {c.widget, FitFault::OffScreen, ""}));
        EXPECT_FALSE(FitCovers(e, "UI/Y", {c.widget, FitFault::OutsideParent, ""}));
    }
}

}  // namespace
