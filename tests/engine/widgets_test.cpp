// Widget behaviour: deterministic text sizes and wrapping, rich text links, list and page views,
// sliders and edit boxes, and the audio and particle recorders.
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Besides the Director, the tests fill shared recorders and the table of picture sizes. Clearing
// them afterwards keeps the counts of sounds and particles exact for the next test, and keeps a
// registered frame from sizing its pictures.
class Widgets : public ::testing::Test {
  protected:
    void SetUp() override { Director::instance().reset(); }
    void TearDown() override {
        Director::instance().reset();
        Audio::instance().clear();
        ParticleRecorder::instance().clear();
        SpriteFrames::instance().clear();
    }
};

TEST_F(Widgets, TextMetricsAreFixedPerCharacter) {
    struct Case {
        std::string text;
        float fontSize;
        float wrap;
        std::vector<std::string> lines;
        Size size;
    };
    // A character is half the font size wide and a line is one font size high, so "abcd" at 20 is
    // 40 by 20. An empty text still has one line. A line may fill the wrap width exactly: 19
    // characters need 190, so 189 wraps and 190 does not. Spaces at a break are dropped and do not
    // count in the width, as "ab  cd" shows.
    const Case cases[] = {
        {"abcd", 20, 0, {"abcd"}, {40, 20}},
        {"", 20, 0, {""}, {0, 20}},
        {"two\nlines!", 10, 0, {"two", "lines!"}, {30, 20}},
        {"héllo", 20, 0, {"héllo"}, {50, 20}},  // characters, not bytes
        {"the quick brown fox", 20, 60, {"the", "quick", "brown", "fox"}, {50, 80}},
        {"the quick brown fox", 20, 100, {"the quick", "brown fox"}, {90, 40}},
        {"the quick brown fox", 20, 189, {"the quick brown", "fox"}, {150, 40}},
        {"the quick brown fox", 20, 190, {"the quick brown fox"}, {190, 20}},
        {"abcdefghij", 20, 40, {"abcd", "efgh", "ij"}, {40, 60}},  // a word too wide is cut
        {"ab  cd", 20, 40, {"ab", "cd"}, {20, 40}},
        {"end\n", 20, 0, {"end", ""}, {30, 40}},
    };
    for (const auto& c : cases) {
        const auto laid = text::layout(c.text, c.fontSize, c.wrap);
        EXPECT_EQ(laid.lines, c.lines) << c.text << " in " << c.wrap;
        EXPECT_EQ(laid.size, c.size) << c.text << " in " << c.wrap;
        // Without wrapping, the size alone is measured to the same bits.
        if (c.wrap == 0) {
            EXPECT_EQ(text::measure(c.text, c.fontSize), c.size) << c.text;
        }
    }
    // Odd font sizes and long lines, where summed advances are not a product.
    const std::string texts[] = {"\n", "\n\n", "a\nbcd\n\ne", std::string(97, 'x') + "\ny"};
    // Adding 97 advances of a size like 13.7 rounds differently from one multiplication. The
    // comparison is exact, so measure has to add up its widths the way layout does, also for empty
    // lines and a font size of zero.
    for (const std::string& t : texts) {
        for (float size : {0.0f, 0.3f, 13.7f, 31.1f})
            EXPECT_EQ(text::measure(t, size), text::layout(t, size).size) << t << " at " << size;
    }
}

TEST_F(Widgets, TextLabelSizesToItsTextOrWrapsInItsOwnSize) {
    auto label = Text::create("hello", "font.ttf", 24);
    EXPECT_EQ(label->getContentSize(), (Size{60, 24}));
    label->setString("hi");
    EXPECT_EQ(label->getContentSize(), (Size{24, 24}));
    label->setContentSize({500, 500});
    EXPECT_EQ(label->getContentSize(), (Size{24, 24}))
        << "a label that fits its text keeps that size";

    // This has to come before the size is set: as shown above, a label that adapts to its text
    // ignores a size given to it.
    label->ignoreContentAdaptWithSize(false);
    label->setContentSize({120, 0});
    label->setString("one two three four");
    EXPECT_EQ(label->getContentSize(), (Size{120, 0}));
    // At font size 24 a character is 12 wide, so 120 holds ten. "one two three" has 13 characters
    // and breaks, while "three four" has exactly ten and stays together.
    EXPECT_EQ(label->getLines(), (std::vector<std::string>{"one two", "three four"}));
    // The size of the laid out text, two lines of 24, is reported apart from the content size,
    // which keeps the height of 0 it was given.
    EXPECT_EQ(label->getVirtualRendererSize(), (Size{120, 48}));
    EXPECT_EQ(label->getStringLength(), 18u);
}

TEST_F(Widgets, AtlasAndBitmapLabelsMeasureTheirCharacters) {
    // An atlas label has fixed cells, so four characters of 18 by 26 give 72 by 26. The bitmap
    // font label follows the rule for plain text: two characters of 15 at font size 30.
    auto atlas = TextAtlas::create("1234", "digits.png", 18, 26, "0");
    EXPECT_EQ(atlas->getContentSize(), (Size{72, 26}));
    auto bm = TextBMFont::create("x9", "num.fnt");
    bm->setFontSize(30);
    EXPECT_EQ(bm->getContentSize(), (Size{30, 30}));
}

TEST_F(Widgets, RichTextWrapsAndReportsLinkTaps) {
    auto rich = RichText::create();
    rich->ignoreContentAdaptWithSize(false);
    rich->setContentSize({200, 100});
    rich->pushBackElement(
        RichElement::makeText(1, {0x3d, 0x2f, 0x24}, 255,
                              "Go to <a href=\"1#0#12#34\">the tile</a> now please", "f.ttf", 20));
    // At font size 20 the width of 200 holds 20 characters. The tags take no room: "Go to the tile
    // now" is 18 characters, or 180 wide, and " please" would make it 25.
    EXPECT_EQ(rich->getLines(), (std::vector<std::string>{"Go to the tile now", "please"}));
    EXPECT_EQ(rich->getVirtualRendererSize(), (Size{180, 40}));
    EXPECT_EQ(rich->getContentSize(), (Size{200, 100}));
    ASSERT_EQ(rich->getLinks().size(), 1u);
    const auto& link = rich->getLinks()[0];
    EXPECT_EQ(link.param, "1#0#12#34");
    ASSERT_EQ(link.rects.size(), 1u);
    // Six characters come before the link, so it starts at x 60, and its eight characters are 80
    // wide. Lines hang from the top of the box, so the first one covers y 80 to 100.
    EXPECT_EQ(link.rects[0], (Rect{60, 80, 80, 20}));

    std::vector<std::string> taps;
    rich->setHyperlinkCallback([&](const std::string& p) { taps.push_back(p); });
    // With the anchor at the lower left and the position left at the origin, points in the text
    // equal screen points, so the taps below can use the link's rectangle directly.
    rich->setAnchorPoint({0, 0});
    Director::instance().getRunningScene()->addChild(rich);
    auto& touches = Director::instance().getTouchDispatcher();
    touches.tap({100, 90});  // on the link
    touches.tap({10, 90});   // on plain text
    EXPECT_EQ(taps, std::vector<std::string>{"1#0#12#34"});

    // Without a size of its own it takes the size of its content on one line.
    auto loose = RichText::create();
    loose->pushBackElement(RichElement::makeText(1, {}, 255, "ab", "", 10));
    loose->pushBackElement(RichElement::makeImage(2, {}, 255, "icon.png", {30, 30}));
    // A link that is never closed stays plain text, tag included: 20 characters of 5 make 100
    // points and no link is recorded. The tallest element, the image of 30, sets the height of the
    // line.
    loose->pushBackElement(RichElement::makeText(3, {}, 255, "<a href=\"x\">unclosed", "", 10));
    EXPECT_EQ(loose->getContentSize(), (Size{10 + 30 + 5 * 20, 30}));
    EXPECT_TRUE(loose->getLinks().empty());
}

TEST_F(Widgets, ListViewStacksItemsFromTheTop) {
    auto list = ListView::create();
    list->setContentSize({200, 100});
    list->setItemsMargin(10);
    list->setGravity(ListView::Gravity::Left);
    auto item = [](float h, int tag) {
        auto w = Layout::create();  // anchored at its lower left
        w->setContentSize({50, h});
        w->setTag(tag);
        return w;
    };
    list->pushBackCustomItem(item(40, 1));
    list->pushBackCustomItem(item(60, 2));
    // Index 0 is the top of the list, so the item of height 20 pushes the other two down and the
    // order of tags becomes 3, 1, 2.
    list->insertCustomItem(item(20, 3), 0);
    ASSERT_EQ(list->getItems().size(), 3u);
    EXPECT_EQ(list->getItem(0)->getTag(), 3);
    EXPECT_EQ(list->getIndex(list->getItem(2)), 2);
    EXPECT_EQ(list->getIndex(nullptr), -1);
    // 20 + 10 + 40 + 10 + 60 = 140 high.
    EXPECT_EQ(list->getInnerContainerSize(), (Size{200, 140}));
    // The container is 40 taller than the list and starts aligned at the top, so its lower edge
    // lies at 100 - 140 = -40.
    EXPECT_EQ(list->getInnerContainerPosition(), (Vec2{0, -40}));
    // Positions count up from the container's lower edge: 140 - 20 = 120, then 120 - 10 - 40 = 70,
    // then 70 - 10 - 60 = 0.
    EXPECT_EQ(list->getItem(0)->getPosition(), (Vec2{0, 120}));
    EXPECT_EQ(list->getItem(1)->getPosition(), (Vec2{0, 70}));
    EXPECT_EQ(list->getItem(2)->getPosition(), (Vec2{0, 0}));
    list->removeItem(0);
    // The margin goes with the item, as margins lie only between items: 40 + 10 + 60 = 110.
    EXPECT_EQ(list->getInnerContainerSize(), (Size{200, 110}));
    EXPECT_EQ(list->getItem(0)->getTag(), 1);
    list->setItemModel(item(30, 9));
    list->pushBackDefaultItem();
    EXPECT_EQ(list->getItem(2)->getTag(), 9);
    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    // The container does not shrink below the list itself, so an empty list has a container of the
    // list's own size.
    EXPECT_EQ(list->getInnerContainerSize(), (Size{200, 100}));
}

TEST_F(Widgets, PageViewTurnsBySwipeAndCall) {
    auto pages = PageView::create();
    pages->setContentSize({300, 200});
    Director::instance().getRunningScene()->addChild(pages);
    for (int i = 0; i < 3; ++i) pages->addPage(Layout::create());
    int turns = 0;
    pages->addEventListener([&](PageView*) { ++turns; });
    // Pages stand side by side, each as wide as the view, so page 2 starts at 2 * 300.
    EXPECT_EQ(pages->getPage(2)->getPositionX(), 600);
    auto& touches = Director::instance().getTouchDispatcher();
    touches.touchBegan({250, 100});
    // No move is sent in between: the swipe is measured from where the touch began to where it
    // ended. 150 points to the left is over the default threshold of 45, so the view turns one
    // page.
    touches.touchEnded({100, 100});
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    EXPECT_EQ(pages->getInnerContainerPosition().x, -300);
    // An index past the end stops at the last page, 2. This counts as a turn, like the swipe
    // before it.
    pages->scrollToPage(5);
    EXPECT_EQ(pages->getCurrentPageIndex(), 2);
    pages->setCurrentPageIndex(0);
    EXPECT_EQ(turns, 2) << "a direct jump tells no one";

    // A set threshold is a drag distance: 39 points stay, 41 turn (15 % would be 45).
    pages->setCustomScrollThreshold(40);
    touches.touchBegan({200, 100});
    touches.touchEnded({161, 100});
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
    touches.touchBegan({200, 100});
    touches.touchEnded({159, 100});
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
}

TEST_F(Widgets, SliderFollowsTheTouchAndEditBoxTakesTyping) {
    auto slider = Slider::create();
    slider->setAnchorPoint({0, 0});
    slider->setContentSize({200, 20});
    Director::instance().getRunningScene()->addChild(slider);
    std::vector<int> heard;
    slider->addEventListener([&](Slider*, int p) { heard.push_back(p); });
    auto& touches = Director::instance().getTouchDispatcher();
    // Touching the track sets the value at once: 50 of 200 points is 25 percent. The drag to 400
    // runs past the end and stops at 100, and the release in the same place tells nothing more.
    touches.touchBegan({50, 10});
    touches.touchMoved({400, 10});
    touches.touchEnded({400, 10});
    EXPECT_EQ(heard, (std::vector<int>{25, 100}));
    slider->setPercent(-4);
    EXPECT_EQ(slider->getPercent(), 0);
    // A count slider: the percent is the count, and its events tell a drag from a release.
    std::vector<Slider::Event> sliderEvents;
    slider->addSliderEventListener([&](Slider*, Slider::Event e) { sliderEvents.push_back(e); });
    slider->setMaxPercent(12);
    // The drag stops at the maximum of 12. The first drag presses the ball down and changes the
    // value. The second finds the ball already down and the value the same, so the release adds
    // the one remaining event.
    slider->dragTo(40);
    slider->dragTo(12);  // no change: no event
    slider->releaseBall();
    EXPECT_EQ(slider->getPercent(), 12);
    EXPECT_EQ(sliderEvents,
              (std::vector<Slider::Event>{Slider::Event::BallDown, Slider::Event::PercentChanged,
                                          Slider::Event::BallUp}));

    auto box = EditBox::create({100, 30});
    box->setMaxLength(4);
    std::vector<EditBox::Event> events;
    box->setEventListener([&](EditBox*, EditBox::Event e) { events.push_back(e); });
    box->typeText("héllo!");
    // The limit counts characters: "héll" is four characters but five bytes. The text typed in one
    // go gives a single change, and the end of editing comes before the return.
    EXPECT_EQ(box->getText(), "héll");
    EXPECT_EQ(events, (std::vector<EditBox::Event>{EditBox::Event::Began, EditBox::Event::Changed,
                                                   EditBox::Event::Ended, EditBox::Event::Return}));
}

TEST_F(Widgets, TheKeyboardReportsItsHeightAndItsOwnClose) {
    auto box = EditBox::create({100, 30});
    std::vector<EditBox::Event> events;
    box->setEventListener([&](EditBox*, EditBox::Event e) { events.push_back(e); });
    using E = EditBox::Event;
    box->openKeyboard();  // a device that reports no height
    // Closing from the program ends the editing with neither a return nor a keyboard close event.
    // Compare the close by the device below.
    box->closeKeyboard();
    EXPECT_EQ(events, (std::vector<E>{E::Began, E::Ended}));

    events.clear();
    // The height is static and so shared by all edit boxes. It is put back to 0 further down, so
    // that later tests again open a keyboard that reports no height.
    EditBox::setDeviceKeyboardHeight(810);
    box->openKeyboard();
    EXPECT_EQ(box->getKeyboardHeight(), 810);
    // When the keyboard goes away by itself, the box hears of the close first and then ends its
    // editing, so no call to closeKeyboard is needed.
    box->dismissKeyboard();
    box->dismissKeyboard();  // no keyboard up: nothing
    EditBox::setDeviceKeyboardHeight(0);
    EXPECT_EQ(events, (std::vector<E>{E::Began, E::KeyboardHeight, E::KeyboardClose, E::Ended}));
    EXPECT_FALSE(box->isEditing());
}

TEST_F(Widgets, PicturesTakeTheirRegisteredSize) {
    SpriteFrames::instance().addFrame("ui_sign_Crit_2.png", {64, 32});
    auto view = ImageView::create();
    view->setContentSize({10, 10});
    // Loading replaces the size set just before with the registered one, as the view still adapts
    // to its content. Once that is switched off, the same load leaves the size of 5 by 5 alone.
    view->loadTexture("ui_sign_Crit_2.png", TextureResType::Plist);
    EXPECT_EQ(view->getContentSize(), (Size{64, 32}));
    view->ignoreContentAdaptWithSize(false);
    view->setContentSize({5, 5});
    view->loadTexture("ui_sign_Crit_2.png", TextureResType::Plist);
    EXPECT_EQ(view->getContentSize(), (Size{5, 5}));
    view->loadTexture("");
    EXPECT_EQ(view->getTextureFile(), "");
}

TEST_F(Widgets, RecordersKeepWhatWouldPlay) {
    Button::setDefaultClickSound("click.ogg");
    auto loud = Button::create();
    auto quiet = Button::create();
    quiet->setClickSoundEnabled(false);
    // The default is cleared before either button fires. The one click recorded later shows that a
    // button takes the default sound when it is created and keeps it after the default changes.
    Button::setDefaultClickSound("");
    loud->fireTouchEvent(TouchEventType::Ended);
    quiet->fireTouchEvent(TouchEventType::Ended);
    Audio& audio = Audio::instance();
    audio.playMusic("city.mp3");
    const int id = audio.playEffect("UI_GameMenu_Cancel.ogg");
    audio.stopEffect(id);
    EXPECT_EQ(audio.effectCount("click.ogg"), 1u);
    EXPECT_EQ(audio.currentMusic(), "city.mp3");
    EXPECT_TRUE(audio.isMusicPlaying());
    // The four events are the click of the loud button, the music, the effect and its stop. The
    // quiet button leaves none, and the stop carries the id that playEffect returned.
    ASSERT_EQ(audio.events().size(), 4u);
    EXPECT_EQ(audio.events()[3].kind, Audio::Kind::EffectStop);
    EXPECT_EQ(audio.events()[3].id, id);

    auto smoke = ParticleSystem::create("smoke.plist");
    auto gone = ParticleSystem::create("smoke.plist");
    // Destroying a system ends its activity but not its record, so the created count stays at 2.
    // Stopping one has the same effect on the active count while its object lives on.
    gone.reset();
    EXPECT_EQ(ParticleRecorder::instance().createdCount("smoke.plist"), 2u);
    EXPECT_EQ(ParticleRecorder::instance().activeCount("smoke.plist"), 1u);
    smoke->stopSystem();
    EXPECT_EQ(ParticleRecorder::instance().activeCount("smoke.plist"), 0u);
}

}  // namespace
TEST_F(Widgets, LongTextsAreCutOnACharacterBoundary) {
    const std::string euro = "\xE2\x82\xAC";      // 3 bytes
    const std::string face = "\xF0\x9F\x98\x80";  // 4 bytes
    const struct {
        std::string text;
        size_t max;
        std::string cut;
    } cases[] = {
        {"abcdef", 4, "abcd"},
        {"abc", 4, "abc"},
        {"a" + euro, 3, "a"},
        {"a" + euro, 4, "a" + euro},
        {"ab" + face, 5, "ab"},
        {"\xC3\xA9\xC3\xA9", 3, "\xC3\xA9"},
        {"ab\x80\x80\x80\x80\x80", 4, "ab\x80\x80"},  // stray bytes: cut anywhere
        {"", 0, ""},
    };
    // A cut that would fall inside a character moves back to where that character starts. "a" and
    // the euro sign are 4 bytes, so a limit of 3 leaves just "a". The result may therefore be
    // shorter than the limit but is never longer.
    for (const auto& c : cases) EXPECT_EQ(engine::text::cutUtf8(c.text, c.max), c.cut) << c.text;

    // A label or a rich text never holds more than the widget limit.
    std::string huge(1u << 20, 'x');
    // The three bytes of the sign start one byte before the limit and run past it, so keeping
    // whole characters leaves one byte less than the limit. A cut by bytes alone would give the
    // limit itself.
    huge.replace(engine::text::kMaxWidgetTextBytes - 1, 3, euro);
    auto label = Text::create(huge, "", 20);
    EXPECT_EQ(label->getString().size(), engine::text::kMaxWidgetTextBytes - 1);
    auto rich = RichText::create();
    rich->pushBackElement(RichElement::makeText(0, {}, 255, huge, "", 20));
    EXPECT_EQ(rich->getElements()[0].text.size(), engine::text::kMaxWidgetTextBytes - 1);
}

TEST_F(Widgets, ARichTextIsLaidOutOncePerRunOfChanges) {
    auto rich = RichText::create();
    // Counts are compared with this starting value, so the test does not depend on whether
    // creating a rich text lays it out.
    const int before = rich->getLayoutCount();
    rich->pushBackElement(RichElement::makeText(0, {}, 255, "one two three", "", 20));
    rich->ignoreContentAdaptWithSize(false);
    rich->setContentSize({60, 100});
    rich->setVerticalSpace(2);
    rich->pushBackElement(RichElement::makeText(0, {}, 255, " four", "", 20));
    // Five changes in a row cause no layout, and asking for the count does not cause one either.
    // The first read of the lines does it once for the whole run.
    EXPECT_EQ(rich->getLayoutCount(), before);
    // The width of 60 holds six characters, so no two words share a line. Text runs on across
    // elements: " four" starts with a space and would follow "three" if there were room.
    EXPECT_EQ(rich->getLines(), (std::vector<std::string>{"one", "two", "three", "four"}));
    EXPECT_EQ(rich->getVirtualRendererSize().width, 50);
    EXPECT_EQ(rich->getLayoutCount(), before + 1);
    // A box shrunk onto its lines keeps them: they move with the top edge.
    const float firstTop = rich->getRuns().at(0).rect.getMaxY();
    // The widest line, "three", is 50 wide and still fits, so the wrapping stays valid. Only the
    // height changes, from 100 to 86, and the runs shift down by 14 without a new layout.
    rich->setContentSize({50, 86});
    EXPECT_EQ(rich->getRuns().at(0).rect.getMaxY(), firstTop - 14);
    EXPECT_EQ(rich->getLines().size(), 4u);
    EXPECT_EQ(rich->getLayoutCount(), before + 1);
    rich->setContentSize({200, 86});  // wider: the lines join
    EXPECT_EQ(rich->getLines(), (std::vector<std::string>{"one two three four"}));
    EXPECT_EQ(rich->getRuns().at(0).rect.getMaxY(), 86);
    // The text on one line is 180 wide and no longer fits. Ten characters do, so "three four"
    // fills the 100 exactly.
    rich->setContentSize({100, 86});  // narrower than its widest line: wrapped again
    EXPECT_EQ(rich->getLines(), (std::vector<std::string>{"one two", "three four"}));

    // A text that sizes itself is laid out when its size is read.
    auto self = RichText::create();
    self->pushBackElement(RichElement::makeText(0, {}, 255, "abcd", "", 20));
    self->pushBackElement(RichElement::makeText(0, {}, 255, "ef", "", 20));
    // Nothing read the text between the two pushes, so the size must cover both elements: six
    // characters of 10 on one line.
    EXPECT_EQ(self->getContentSize().width, 60);
    EXPECT_EQ(self->getContentSize().height, 20);
}

TEST_F(Widgets, MusicAndEffectSwitchesSilenceAndRestore) {
    Audio& audio = Audio::instance();
    audio.playMusic("city.mp3");
    audio.setMusicEnabled(false);
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.playMusic("map.mp3");  // remembered, not played
    EXPECT_FALSE(audio.isMusicPlaying());
    // Switching effects off records a stop of all effects even with none playing. While they are
    // off, playEffect returns 0, which is no valid id, and records nothing.
    audio.setEffectsEnabled(false);
    EXPECT_EQ(audio.playEffect("click.ogg"), 0);
    EXPECT_EQ(audio.effectCount("click.ogg"), 0u);
    // Switching music on starts the track asked for last, map.mp3, although that request came
    // while music was off.
    audio.setMusicEnabled(true);
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_EQ(audio.currentMusic(), "map.mp3");
    audio.setEffectsEnabled(true);
    EXPECT_GT(audio.playEffect("click.ogg"), 0);
    std::vector<Audio::Kind> kinds;
    for (const auto& e : audio.events()) kinds.push_back(e.kind);
    // The request for map.mp3 made in silence has no event of its own. The second MusicPlay comes
    // from the switch, and switching effects back on records nothing.
    EXPECT_EQ(kinds, (std::vector<Audio::Kind>{Audio::Kind::MusicPlay, Audio::Kind::MusicStop,
                                               Audio::Kind::EffectsStopAll, Audio::Kind::MusicPlay,
                                               Audio::Kind::EffectPlay}));
    audio.setMusicEnabled(false);
    audio.clear();
    EXPECT_FALSE(audio.isMusicEnabled()) << "a switch is a setting, not a recording";
    // The clear in TearDown leaves the switches alone, so music has to be turned on again here or
    // later tests would start in silence.
    audio.setMusicEnabled(true);
}

}  // namespace engine
