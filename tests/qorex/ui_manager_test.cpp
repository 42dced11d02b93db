// The native page manager: pages from layout files, one per name, their open and close movements
// through the hooks called by name, layers and persistent pages, the page on top, the back key;
// and the layout reader that builds the pages.
#include "engine/Engine.h"
#include "qorex/CDataManager.h"
#include "qorex/CUIManger.h"
#include "qorex/UILayoutReader.h"
#include "script/Log.h"
#include "script/Registry.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace qorex {
namespace {

using engine::ActionPtr;
using engine::Widget;

// Opens, closes and stacks pages through the manager and checks what the hooks hear, which page is
// found and when a page is destroyed. A page is built by the layout reader, put on a layer and
// moved by a hook found by name; the hook gets an end action, and running it finishes the opening
// or closing. The hooks defined here write to one shared log, so its order shows the order of the
// manager's calls. Time passes only when a test runs the director. Manager, registry, reader
// folder and director are shared by the process, so each test starts and ends by resetting them.
class UIManager : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Director::instance().reset();
        script::Registry::instance().clear();
        // An instance left from before would be handed out again by GetInstance with its pages, so
        // it is destroyed first.
        CUIManger::DestroyInstance();
        mgr = CUIManger::GetInstance();
        // Bare pages of the manager's own tests, and a broken one: no shipped page stands for them.
        mgr->SetLayoutFolder(polis::test::fixturePath("layouts"));
    }
    void TearDown() override {
        // The manager goes first, while the registry and the director its pages live in are still
        // as the test left them. The registry must be cleared too, because its functions hold a
        // pointer to this fixture.
        CUIManger::DestroyInstance();
        script::Registry::instance().clear();
        // The folder set through the manager is kept by the reader, which outlives it, so
        // destroying the manager does not restore the path.
        UILayoutReader::instance().setFolder("assets/layouts");
        engine::Director::instance().reset();
    }

    static void run(double seconds, double dt = 1.0 / 30) {
        // The small margin absorbs rounding in the summed steps. For 0.3 s at 1/30 s it gives nine
        // updates; without it a sum just under 0.3 could add a tenth.
        for (double t = 0; t < seconds - 1e-9; t += dt) engine::Director::instance().update(dt);
    }

    // Hooks as the layer's page framework defines them: the open movement slides the background
    // in from the left (or fades it in), the close movement fades it out; both end with the
    // manager's end action. Every call is logged.
    void defineMovementHooks(bool closeRunsEndTwice = false) {
        auto& reg = script::Registry::instance();
        reg.define<calls::UIPlayOpenAction>(
            "UI_PlayOpenAction",
            [this](Widget* page, int kind, double duration, double delay, ActionPtr end) {
                // The movement's kind is logged as its enum number, so the expected entries such
                // as "open UI/TestPage 2" change if the enum is reordered.
                log.push_back("open " + page->getName() + " " + std::to_string(kind));
                openDuration = duration;
                openDelay = delay;
                engine::Node* bg = page->getChildByName("BGLayout");
                // The end action is not run on this path, so a page without this child depends on
                // the manager to end the movement.
                if (!bg) return;
                // Read before the background is shifted, since this is the place the move has to
                // come back to.
                const engine::Vec2 p = bg->getPosition();
                std::vector<ActionPtr> steps;
                if (delay > 0) steps.push_back(engine::DelayTime::create(delay));
                if (kind == EUIOpenAction_MoveIn_Left) {
                    // Shifted by its own width: a background at x 120 and 400 wide starts at -280.
                    bg->setPosition(p.x - bg->getContentSize().width, p.y);
                    steps.push_back(engine::EaseAction::create(engine::MoveTo::create(duration, p),
                                                               engine::Easing::BackOut));
                } else if (kind == EUIOpenAction_FadeIn) {
                    bg->setOpacity(0);
                    steps.push_back(engine::FadeIn::create(duration));
                }
                // Last in the sequence, so the manager hears of the end only after the delay and
                // the movement are over.
                steps.push_back(end);
                bg->runAction(engine::Sequence::create(steps));
            });
        reg.define<calls::UIClosePageLayerInScript>(
            "UI_ClosePageLayerInScript",
            [this, closeRunsEndTwice](Widget* page, int kind, double duration, ActionPtr end) {
                log.push_back("close " + page->getName() + " " + std::to_string(kind));
                engine::Node* bg = page->getChildByName("BGLayout");
                if (!bg) return;
                bg->runAction(engine::Sequence::create({engine::FadeOut::create(duration), end}));
                if (closeRunsEndTwice) {
                    // Two more runs of the end action: one on the page at the same moment as the
                    // first, one on the background at twice the duration, when the page should be
                    // gone. They are clones because the action itself already sits in the sequence
                    // above.
                    page->runAction(engine::Sequence::create(
                        {engine::DelayTime::create(duration), end->clone()}));
                    bg->runAction(engine::Sequence::create(
                        {engine::DelayTime::create(duration * 2), end->clone()}));
                }
            });
    }
    // Kept apart from the movement hooks so that a test can hear announcements while pages open
    // and close at once, without running any frames.
    void defineListeners() {
        auto& reg = script::Registry::instance();
        reg.define<calls::UIPageHook>("UI_ExecuteClosePage", [this](Widget* page) {
            log.push_back("closed " + page->getName());
        });
        reg.define<calls::UIPageHook>("UI_ExecuteSetOnTop", [this](Widget* page) {
            log.push_back("top " + page->getName());
        });
        reg.define<calls::PageClosedByBackKey>(
            "Gamelogic_closePageByBackKey",
            [this](const std::string& name) { log.push_back("back " + name); });
    }

    CUIManger* mgr = nullptr;
    std::vector<std::string> log;
    // No real duration or delay is negative, so -1 here means that the open hook was not called.
    double openDuration = -1;
    double openDelay = -1;
};

TEST_F(UIManager, PageOpenedAndClosedWithMovementsThroughTheHooks) {
    defineMovementHooks(/*closeRunsEndTwice=*/true);
    defineListeners();
    const std::string name = "UI/TestPage";

    Widget* page = mgr->CreatePageLayerByFileName(name, EUIOpenAction_MoveIn_Left);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getName(), name);
    EXPECT_TRUE(page->checkSubFlag(EUIWidgetFlag_HasUIAction));
    EXPECT_EQ(log, std::vector<std::string>{"open UI/TestPage 2"});
    // No duration was passed, so this is the manager's default for an opening.
    EXPECT_DOUBLE_EQ(openDuration, 0.3);
    EXPECT_DOUBLE_EQ(openDelay, 0);
    engine::Node* bg = page->getChildByName("BGLayout");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getPosition(), (engine::Vec2{120 - 400, 400}));

    // One page per name: a second opening while it is open gives the same page.
    EXPECT_EQ(mgr->CreatePageLayerByFileName(name, EUIOpenAction_FadeIn), page);
    // Asked for with another movement, yet the list holds the name once and the hook was not
    // called again.
    EXPECT_EQ(mgr->GetOpenPageNames(enZorderUI), std::vector<std::string>{name});
    EXPECT_EQ(log.size(), 1u) << "no second open movement";

    run(0.3);
    EXPECT_EQ(bg->getPosition(), (engine::Vec2{120, 400})) << "the eased move ends on its place";
    EXPECT_FALSE(page->checkSubFlag(EUIWidgetFlag_HasUIAction));

    // A weak pointer sees the page destroyed without keeping it alive. The raw `page` may be used
    // only until the close has ended.
    std::weak_ptr<engine::Node> watch = page->weak_from_this();
    int ended = 0;
    mgr->ClosePageLayerByName(name, EUICloseAction_FadeOut, 0.2, [&] { ++ended; });
    // The page is announced as closed before its closing movement starts, so listeners hear of it
    // while it still exists.
    EXPECT_EQ(log, (std::vector<std::string>{"open UI/TestPage 2", "closed UI/TestPage",
                                             "close UI/TestPage 4"}));
    EXPECT_FALSE(mgr->HasPageLayer(name));
    EXPECT_EQ(mgr->GetPageLayerByName(name), nullptr)
        << "a page whose close was asked is not found";
    EXPECT_EQ(mgr->GetPageLayerByName(name, false), page) << "...unless the flag test is off";
    EXPECT_TRUE(page->checkSubFlag(EUIWidgetFlag_HasUIAction));
    EXPECT_EQ(ended, 0);

    run(0.2);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(watch.expired()) << "the page is gone after its close";
    EXPECT_EQ(mgr->GetPageLayerByName(name, false), nullptr);
    EXPECT_EQ(mgr->GetClosingPageCount(), 0u);
    // The late clone was due 0.4 s after the close began; one more second takes the test well past
    // it.
    run(1.0);
    EXPECT_EQ(ended, 1) << "the end action takes effect once, however often it runs";
    // A close of a page that is gone does nothing.
    mgr->ClosePageLayerByName(name, EUICloseAction_FadeOut, 0.2, [&] { ++ended; });
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(UIManager, PageClosedAndAtOnceCreatedAgainIsANewPage) {
    defineMovementHooks();
    Widget* old = mgr->CreatePageLayerByFileName("UI/TestPage");
    mgr->ClosePageLayerByName("UI/TestPage", EUICloseAction_FadeOut, 0.5);
    Widget* fresh = mgr->CreatePageLayerByFileName("UI/TestPage");
    ASSERT_NE(fresh, nullptr);
    // The pointers can be compared because the old page is still fading out; once freed, its
    // address could be used again.
    EXPECT_NE(fresh, old);
    EXPECT_EQ(mgr->GetPageLayerByName("UI/TestPage"), fresh);
    // With the flag test off both pages match the name, and the new one has to win over the
    // leaving one.
    EXPECT_EQ(mgr->GetPageLayerByName("UI/TestPage", false), fresh);
    // The old page's end action fires now. It must remove that very page; a removal by name would
    // take the new one.
    run(0.5);
    EXPECT_EQ(mgr->GetPageLayerByName("UI/TestPage"), fresh);
    EXPECT_EQ(mgr->GetOpenPageNames(enZorderUI), std::vector<std::string>{"UI/TestPage"});
    // One child left on the layer shows that the old page is really gone and not just hidden from
    // the name lookup.
    EXPECT_EQ(mgr->GetLayerNode(enZorderUI)->getChildrenCount(), 1u);
}

TEST_F(UIManager, LayoutThatCannotBeBuiltGivesNoPage) {
    script::LogCapture logs;
    // A missing file, a broken one, and names that climb out of the folder, start at the root,
    // hold an empty part or are empty.
    for (const char* name :
         {"UI/Missing", "UI/Broken", "../UI/TestPage", "/UI/TestPage", "UI//TestPage", ""}) {
        EXPECT_EQ(mgr->CreatePageLayerByFileName(name), nullptr) << name;
        // The second try must fail in the same way but add no second log line, as the count below
        // shows.
        EXPECT_EQ(mgr->CreatePageLayerByFileName(name), nullptr) << name;
        EXPECT_FALSE(mgr->HasPageLayer(name)) << name;
    }
    EXPECT_EQ(logs.count("layout \"UI/Missing\""), 1) << "reported once";
    EXPECT_TRUE(logs.contains("unknown kind \"Gizmo\""));
    // The layout itself is good, so the layer number is the reason here: the count constant lies
    // one past the last layer, and -1 lies before the first.
    EXPECT_EQ(mgr->CreatePageLayerByFileName("UI/TestPage", EUIOpenAction_None, enZorderCount),
              nullptr);
    EXPECT_EQ(mgr->CreatePageLayerByFileName("UI/TestPage", EUIOpenAction_None, -1), nullptr);
    EXPECT_EQ(mgr->CreatePageLayer(""), nullptr);
    EXPECT_EQ(mgr->GetLayerNode(enZorderUI)->getChildrenCount(), 0u);
}

TEST_F(UIManager, MovementsEndEvenWhenHooksDoNot) {
    int ended = 0;
    // No hooks defined: the manager ends at once.
    Widget* page = mgr->CreatePageLayerByFileName("UI/TestPage", EUIOpenAction_Enlarge);
    // With no function under the hook's name nothing could ever run the end action, so the flag
    // must already be clear when the call returns.
    EXPECT_FALSE(page->checkSubFlag(EUIWidgetFlag_HasUIAction));
    mgr->ClosePageLayerByName("UI/TestPage", EUICloseAction_Lessen, 0.3, [&] { ++ended; });
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(mgr->GetPageLayerByName("UI/TestPage", false), nullptr);

    // Hooks that never run the end action: the manager ends a second past the movement's time.
    auto& reg = script::Registry::instance();
    reg.define<calls::UIPlayOpenAction>("UI_PlayOpenAction",
                                        [](Widget*, int, double, double, ActionPtr) {});
    reg.define<calls::UIClosePageLayerInScript>("UI_ClosePageLayerInScript",
                                                [](Widget*, int, double, ActionPtr) {});
    script::LogCapture logs;
    page = mgr->CreatePageLayerByFileName("UI/TestPage", EUIOpenAction_Reel);
    // The limit is the default 0.3 s plus 1 s, so 1.3 s. The page is still moving at 1.2 s and
    // ended by force at 1.4 s.
    run(1.2);
    EXPECT_TRUE(page->checkSubFlag(EUIWidgetFlag_HasUIAction));
    run(0.2);
    EXPECT_FALSE(page->checkSubFlag(EUIWidgetFlag_HasUIAction));
    mgr->ClosePageLayerByName("UI/TestPage", EUICloseAction_MoveOut_Top, 0.3, [&] { ++ended; });
    run(1.2);
    EXPECT_EQ(ended, 1);
    run(0.2);
    EXPECT_EQ(ended, 2);
    // One line for the opening and one for the closing that had to be ended by force.
    EXPECT_EQ(logs.count("did not end"), 2);

    // A page without a background to move ends at once too.
    page = mgr->CreatePageLayerByFileName("UI/Plain", EUIOpenAction_FadeIn);
    // The hooks that do nothing are still defined, so the flag is clear at once only because the
    // manager does not wait for them here.
    EXPECT_FALSE(page->checkSubFlag(EUIWidgetFlag_HasUIAction));
    mgr->ClosePageLayerByName("UI/Plain", EUICloseAction_FadeOut, 0.3, [&] { ++ended; });
    EXPECT_EQ(ended, 3);
}

TEST_F(UIManager, CloseAllKeepsPersistentPagesAndAnnouncesTheNewTop) {
    defineListeners();
    // The last argument makes the page persistent: an ordinary close of the whole layer passes
    // over it.
    mgr->CreatePageLayerByFileName("UI/Plain", EUIOpenAction_None, enZorderUI, /*addExcept=*/true);
    mgr->CreatePageLayerByFileName("UI/TestPage");
    mgr->CreatePageLayerByFileName("UI/Other");
    // The same layout under another name, from another folder, on the message-box layer.
    mgr->SetLayoutFolder(polis::test::fixturePath("layouts/UI"));
    // A page is known by the name it was asked for, so this one is separate from "UI/Other"
    // although both come from the same layout.
    Widget* box = mgr->CreatePageLayerByFileName("Other", EUIOpenAction_None, enZorderMsgBox);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(mgr->GetPageZOrder("Other"), enZorderMsgBox);
    EXPECT_EQ(box->getParent(), mgr->GetLayerNode(enZorderMsgBox));

    // By default this takes the UI layer only and goes from the top page down. The new top is
    // announced once, after both closes, and not for each page in between.
    mgr->CloseAllPageLayerByZOrder();
    EXPECT_EQ(log,
              (std::vector<std::string>{"closed UI/Other", "closed UI/TestPage", "top UI/Plain"}));
    EXPECT_EQ(mgr->GetOpenPageNames(enZorderUI), std::vector<std::string>{"UI/Plain"});
    EXPECT_TRUE(mgr->HasPageLayer("Other"));

    log.clear();
    // With true the persistent page goes as well, and as no page is left no new top is announced.
    mgr->CloseAllPageLayerByZOrder(enZorderUI, true);
    mgr->CloseAllPageLayerByZOrder(enZorderMsgBox);
    EXPECT_EQ(log, std::vector<std::string>{"closed UI/Plain"})
        << "only pages of the UI layer are announced";
    EXPECT_TRUE(mgr->GetOpenPageNames(enZorderUI).empty());
    EXPECT_TRUE(mgr->GetOpenPageNames(enZorderMsgBox).empty());
}

TEST_F(UIManager, CloseAllTakesPagesThatAreStillLeaving) {
    defineMovementHooks();
    int ended = 0;
    mgr->CreatePageLayerByFileName("UI/TestPage");
    mgr->ClosePageLayerByName("UI/TestPage", EUICloseAction_FadeOut, 5, [&] { ++ended; });
    EXPECT_EQ(mgr->GetClosingPageCount(), 1u);
    // A page halfway through its 5 s fade is removed at once, and its end function runs now and
    // not when the fade would have finished.
    mgr->CloseAllPageLayerByZOrder(enZorderUI, true);
    EXPECT_EQ(mgr->GetClosingPageCount(), 0u);
    EXPECT_EQ(ended, 1);
    // Six seconds go past the end of the cancelled fade, which must not call the end function
    // again.
    run(6);
    EXPECT_EQ(ended, 1);
}

TEST_F(UIManager, PageOnTopFollowsOpeningsClosingsAndSetOnTop) {
    defineListeners();
    Widget* a = mgr->CreatePageLayerByFileName("UI/Plain");
    mgr->CreatePageLayerByFileName("UI/TestPage");
    Widget* c = mgr->CreatePageLayerByFileName("UI/Other");
    EXPECT_EQ(mgr->GetTopPage(), c);
    EXPECT_TRUE(log.empty()) << "opening is not coming back on top";

    // This moves the page to the end of the open list as well, since that order is also the
    // drawing order.
    mgr->SetOnTop("UI/Plain");
    EXPECT_EQ(mgr->GetTopPage(), a);
    EXPECT_EQ(mgr->GetOpenPageNames(enZorderUI),
              (std::vector<std::string>{"UI/TestPage", "UI/Other", "UI/Plain"}))
        << "drawn on top too";
    mgr->ClosePageLayerByName("UI/TestPage");  // not on top: nobody comes back
    mgr->ClosePageLayerByName("UI/Plain");     // on top: the one below comes back
    // A name with no open page changes neither the order nor the log.
    mgr->SetOnTop("UI/Missing");
    EXPECT_EQ(log, (std::vector<std::string>{"top UI/Plain", "closed UI/TestPage",
                                             "closed UI/Plain", "top UI/Other"}));
    EXPECT_EQ(mgr->GetTopPage(), c);
}

TEST_F(UIManager, BackKeyClosesTheVisiblePageOnTop) {
    defineListeners();
    struct Case {
        const char* what;
        std::function<void()> setUp;  // after "UI/TestPage" opened
        // Also the value that OnBackKey is expected to return.
        bool closes;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"a feature page on top", [] {}, true, {"closed UI/TestPage", "back UI/TestPage"}},
        {"a hidden page on top is passed over",
         [this] { mgr->CreatePageLayerByFileName("UI/Other")->setVisible(false); },
         true,
         {"closed UI/TestPage", "back UI/TestPage"}},
        {"a persistent page on top stays",
         [this] {
             mgr->CreatePageLayerByFileName("UI/Plain", EUIOpenAction_None, enZorderUI, true);
         },
         false,
         {}},
        {"a message box shows",
         [this] { mgr->CreatePageLayerByFileName("UI/Plain", EUIOpenAction_None, enZorderMsgBox); },
         false,
         {}},
        {"the waiting page shows",
         [this] {
             // A page on this layer or on the message-box layer blocks the key altogether: nothing
             // closes, not even the page below.
             mgr->CreatePageLayerByFileName("UI/Plain", EUIOpenAction_None, enZorderWaitingConnect);
         },
         false,
         {}},
        {"the touch catcher does not count",
         [this] {
             // Persistent and on a higher layer, yet the key still reaches the page below, so the
             // touch layer is left out of the search.
             mgr->CreatePageLayerByFileName("UI/Plain", EUIOpenAction_None, enZorderTouch, true);
         },
         true,
         {"closed UI/TestPage", "back UI/TestPage"}},
    };
    for (const auto& c : cases) {
        // A new manager for each case keeps pages of the case before from deciding this one. The
        // fixture layouts still load because the reader holds the folder.
        CUIManger::DestroyInstance();
        mgr = CUIManger::GetInstance();
        mgr->CreatePageLayerByFileName("UI/TestPage");
        c.setUp();
        // Cleared after the case's own set-up, so that only what the key press causes is compared.
        log.clear();
        EXPECT_EQ(mgr->OnBackKey(), c.closes) << c.what;
        // Entries for a page coming back on top depend on what else is open in the case, so they
        // are taken out; matching at position 0 tests for the prefix.
        std::erase_if(log, [](const std::string& l) { return l.rfind("top ", 0) == 0; });
        EXPECT_EQ(log, c.heard) << c.what;
        EXPECT_EQ(mgr->HasPageLayer("UI/TestPage"), !c.closes) << c.what;
    }
}

TEST_F(UIManager, TouchesStopAtSwallowingPagesAndPassThroughOthers) {
    Widget* below = mgr->CreatePageLayerByFileName("UI/TestPage");
    auto* button = engine::findByTagAs<engine::Button>(below, 258);
    ASSERT_NE(button, nullptr);
    int clicks = 0;
    button->addClickEventListener([&](Widget*) { ++clicks; });
    auto& touches = engine::Director::instance().getTouchDispatcher();
    // Taken once and used for each tap, so a change in the counts comes from the pages above and
    // not from the point.
    const engine::Vec2 at = button->getWorldCenter();
    EXPECT_EQ(at, (engine::Vec2{490, 670}));

    // The touch catcher's pass-through surface on the touch layer lets it through.
    Widget* catcher =
        mgr->CreatePageLayerByFileName("UI/Plain", EUIOpenAction_None, enZorderTouch, true);
    int caught = 0;
    engine::findByTagAs<engine::Button>(catcher, 611)
        ->addTouchEventListener([&](Widget*, engine::TouchEventType t) {
            // One tap sends several touch events; counting only its beginning gives one per tap.
            if (t == engine::TouchEventType::Began) ++caught;
        });
    touches.tap(at);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(caught, 1);

    // A page whose background takes touches keeps them from the pages below.
    Widget* waiting =
        mgr->CreatePageLayerByFileName("UI/Other", EUIOpenAction_None, enZorderWaitingConnect);
    touches.tap(at);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(caught, 1) << "the touch layer lies below the waiting page too";
    // Hiding is enough: an invisible page takes no touches even though it stays open on its layer.
    waiting->setVisible(false);
    touches.tap(at);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(caught, 2);
}

TEST_F(UIManager, LayoutReaderBuildsEveryKindWithItsTimeline) {
    Widget* page = mgr->CreatePageLayerByFileName("UI/TestPage");
    ASSERT_NE(page, nullptr);
    struct Case {
        int tag;
        const char* kind;
    };
    // One tag for each spot of interest, so a widget built as the wrong kind is reported by its
    // tag.
    for (const Case& c :
         {Case{258, "Button"}, Case{90, "Text"}, Case{999, "Layout"}, Case{111, "Layout"},
          Case{113, "Text"}, Case{10, "ListView"}, Case{1, "Text"}, Case{33, "ImageView"}}) {
        engine::Node* n = engine::findByTag(page, c.tag);
        ASSERT_NE(n, nullptr) << c.tag;
        EXPECT_STREQ(n->kindName(), c.kind) << c.tag;
    }
    auto* container = engine::findByTag(page, 999);
    EXPECT_EQ(container->getName(), "container");
    // Tag 999 is used twice. A search from the page meets the outer node first, while a search
    // from that node looks only below it and finds the inner one.
    EXPECT_EQ(engine::findByTag(container, 999)->getName(), "inner");

    auto* button = engine::findByTagAs<engine::Button>(page, 258);
    EXPECT_EQ(button->getNormalTexture(), "ui_button_close.png");
    EXPECT_EQ(button->getNormalTextureResType(), engine::TextureResType::Plist);
    auto* title = engine::findByTagAs<engine::Text>(page, 90);
    EXPECT_EQ(title->getString(), "Title");
    EXPECT_EQ(title->getContentSize(), (engine::Size{60, 24}));
    auto* tip = engine::findByTagAs<engine::Text>(page, 113);
    EXPECT_EQ(tip->getContentSize(), (engine::Size{200, 40})) << "a text with a size keeps it";
    auto* list = engine::findByTagAs<engine::ListView>(page, 10);
    ASSERT_EQ(list->getItems().size(), 2u);
    EXPECT_FLOAT_EQ(list->getItemsMargin(), 5);
    EXPECT_EQ(engine::findByTag(page, 33)->getLocalZOrder(), -1);

    // The template sits hidden; its clone is whole and apart from it.
    auto* tpl = engine::findByTagAs<engine::Layout>(page, 111);
    EXPECT_FALSE(tpl->isVisible());
    // The copy has no parent and lives only as long as this pointer, while the children found
    // below are borrowed from it.
    auto copy = tpl->cloneAs<engine::Layout>();
    EXPECT_EQ(engine::findByTagAs<engine::Text>(copy.get(), 113)->getString(), "tip");
    engine::findByTagAs<engine::Text>(copy.get(), 113)->setString("changed");
    // The original text must not change with the copy, or each row made from a template would show
    // the text of the last one.
    EXPECT_EQ(tip->getString(), "tip");

    // Each page has its own copy of the layout's timeline.
    engine::Timeline* tl = page->getLayoutTimeline();
    ASSERT_NE(tl, nullptr);
    EXPECT_EQ(tl->getFrameCount(), 20);
    EXPECT_EQ(title->getOpacity(), 255) << "the layout stays as built until the timeline plays";
    tl->gotoFrameAndPlay(0, true);
    // Jumping to a frame applies its values at once, before an update has run.
    EXPECT_EQ(title->getOpacity(), 0);
    run(0.5, 0.1);
    // Five steps of 0.1 s lead halfway from 0 to 255, which is 127.5 and is rounded up to 128.
    EXPECT_EQ(title->getOpacity(), 128);
    auto other = UILayoutReader::instance().createLayout("UI/TestPage");
    ASSERT_NE(other->getLayoutTimeline(), tl);
    // The first page's timeline is playing at this point, so a shared playing state would show
    // here.
    EXPECT_FALSE(other->getLayoutTimeline()->isPlaying());
    // A layout without a timeline gives null, so callers have to check before they play it.
    EXPECT_EQ(UILayoutReader::instance().createTimeline("UI/Plain"), nullptr);
    EXPECT_NE(UILayoutReader::instance().createTimeline("UI/TestPage"), nullptr);
}

TEST_F(UIManager, LayoutReaderRefusesWhatIsNotALayout) {
    script::LogCapture logs;
    // Each text breaks a rule of its own, from the root that must be an object down to the frames
    // of a timeline track, so one refusal cannot hide another.
    const char* bad[] = {
        "[1, 2]",
        R"({"kind": "Node"})",
        R"({"tag": "12"})",
        R"({"position": [1]})",
        R"({"opacity": 300})",
        R"({"children": {}})",
        R"({"kind": "ListView", "children": [{"kind": "Node"}]})",
        R"({"timeline": {"tracks": [{"property": "colour"}]}})",
        R"({"timeline": {"tracks": [{"frames": [{"frame": 1}]}]}})",
        "{not json",
    };
    for (const char* text : bad)
        EXPECT_EQ(UILayoutReader::buildFromText(text, "test"), nullptr) << text;
    // Exactly one line for each bad text, with the name given to the call in front, so a message
    // can be traced to its layout.
    EXPECT_EQ(logs.count("test: "), static_cast<int>(std::size(bad)));

    // Builds valid JSON: 101 objects that each open a child list, an empty object inside, and 101
    // closings. Only the depth can be the reason for the refusal.
    std::string deep = R"({"children": [)";
    for (int i = 0; i < 100; ++i) deep += R"({"children": [)";
    deep += "{}";
    for (int i = 0; i < 101; ++i) deep += "]}";
    EXPECT_EQ(UILayoutReader::buildFromText(deep), nullptr);

    // A small layout that must pass, so the refusals above are not the work of a reader that turns
    // everything down. A single scale number reaches the y axis too.
    auto ok = UILayoutReader::buildFromText(R"({"kind": "Button", "scale": 2, "anchor": [0, 1]})");
    ASSERT_NE(ok, nullptr);
    EXPECT_FLOAT_EQ(ok->getScaleY(), 2);
    EXPECT_EQ(ok->getAnchorPoint(), (engine::Vec2{0, 1}));
}

// A text written as a key shows the text of the language loaded when the copy is made, in every
// kind that shows a text and below lists and scroll views; a key without a row shows nothing.
// Only English ships: the two languages the copies are made in are tables of the test's own.
TEST_F(UIManager, LayoutReaderShowsTheTextOfAKey) {
    CDataManager* data = CDataManager::GetInstance();
    auto language = [data](const char* send, const char* copy, const char* say) {
        // Columns are split by tabs and rows by line ends, with the column names first, so the
        // three texts must hold neither character.
        const std::string table = std::string("Key\tText\nLC_TEST_Send\t") + send +
                                  "\nLC_TEST_Copy\t" + copy + "\nLC_TEST_Say\t" + say + "\n";
        // A failed assertion in a lambda leaves only the lambda, so the test would go on and fail
        // at the texts it compares.
        ASSERT_TRUE(data->LoadDataText(kDataFileText, table, enDataKeyType_text, "texts"));
    };
    auto shown = [](const engine::Widget& root) {
        const engine::Node* r = &root;
        // The order matters, as the checks below pick entries by index: 0 and 4 are two widgets
        // that show the same key.
        return std::vector<std::string>{
            engine::findByTagAs<engine::Text>(r, 1)->getString(),
            engine::findByTagAs<engine::Button>(r, 2)->getTitleText(),
            engine::findByTagAs<engine::EditBox>(r, 3)->getPlaceHolder(),
            engine::findByTagAs<engine::EditBox>(r, 3)->getText(),
            engine::findByTagAs<engine::TextBMFont>(r, 6)->getString(),
            engine::findByTagAs<engine::Text>(r, 8)->getString()};
    };
    language("Send", "Copy", "Say something");
    engine::WidgetPtr first = UILayoutReader::instance().createLayout("UI/Keyed");
    ASSERT_NE(first, nullptr);
    // The fourth text starts like a key but is shown as it stands; the last one is a key without a
    // row and comes out empty.
    EXPECT_EQ(shown(*first), (std::vector<std::string>{"Send", "Copy", "Say something",
                                                       "LC_ not a key", "Send", ""}));
    // Another language read after the layout: the next copy shows it, the first keeps its own.
    language("Senden", "Kopieren", "Sag etwas");
    engine::WidgetPtr second = UILayoutReader::instance().createLayout("UI/Keyed");
    EXPECT_EQ(shown(*second)[0], "Senden");
    EXPECT_EQ(shown(*second)[4], "Senden");
    // The text was looked up when this copy was made, so a change of language does not reach
    // widgets already built.
    EXPECT_EQ(shown(*first)[0], "Send");
    auto built = UILayoutReader::buildFromText(R"({"children": [{"kind": "Text", "tag": 1,
                                                   "text": "LC_TEST_Copy"}]})");
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(engine::findByTagAs<engine::Text>(built.get(), 1)->getString(), "Kopieren");
    // The data manager is shared and the fixture does not reset it, so these texts would otherwise
    // stay for the tests that follow.
    data->ClearDataFile(kDataFileText);
}

TEST_F(UIManager, FreeStandingLayerBelongsToItsCaller) {
    // The returned pointer is the owner: the layer has no parent and the manager does not list it,
    // so it goes when the caller lets go.
    engine::WidgetPtr layer = mgr->CreatePageLayer("UI/Other");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_EQ(layer->getAnchorPoint(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_FALSE(mgr->HasPageLayer("UI/Other"));
    // With false the anchor stays at the corner; by default it is moved to the middle.
    EXPECT_EQ(mgr->CreatePageLayer("UI/Other", false)->getAnchorPoint(), (engine::Vec2{0, 0}));
}

}  // namespace
// A float ends near 3.4e38, so a value such as 1e39 would turn into infinity and spread through
// positions and sizes. The reader has to refuse it wherever a number is read, timeline values
// included.
TEST_F(UIManager, LayoutReaderRefusesNumbersNoFloatHolds) {
    // JSON has no NaN or infinity, but a double past a float's range has no float at all.
    const char* bad[] = {
        R"({"position": [1e39, 0]})",
        R"({"size": [0, -1e39]})",
        R"({"scale": 1e39})",
        R"({"rotation": -1e300})",
        R"({"kind": "Text", "fontSize": 1e300})",
        R"({"timeline": {"tracks": [{"property": "opacity", "frames": [{"value": 1e39}]}]}})",
    };
    script::LogCapture logs;
    for (const char* text : bad) {
        EXPECT_EQ(UILayoutReader::buildFromText(text, "test"), nullptr) << text;
        EXPECT_EQ(logs.count("not a finite number"), 1) << text;
        // Emptied for each text, so the count of one belongs to that text alone.
        logs.clear();
    }
    // Just inside the limit on both sides, so the check must not turn down large numbers that a
    // float can still hold.
    EXPECT_NE(UILayoutReader::buildFromText(R"({"position": [3.4e38, -3.4e38]})"), nullptr);
}

}  // namespace qorex
