// The emoji panel: built once per window with its pages and dots, emoji and delete edits of the
// input box, and the red-envelope cost refreshed only in public windows.
#include "engine/Button.h"
#include "engine/EditBox.h"
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "tests/support/ChatWindowFixture.h"

namespace polis::test {
namespace {

// Opens the world window and works its emoji panel through the same handler the window uses.
// Showing the panel builds the pages on first use and calls a script hook, which the fixture
// replaces with a counter. The tests then press buttons on a page and read the window's input box,
// or turn a page and read the dots. A panel must be shown before its pages and buttons can be
// looked up.
class ChatEmoji : public ChatWindowTest {
  protected:
    void SetUp() override {
        ChatWindowTest::SetUp();
        Chat_Window_Open(CHANNEL_TAG_WORLD, true);
        script::Registry::instance().define<void(engine::Node*)>(
            "RefreshRedBagCostInfo", [this](engine::Node*) { ++costRefreshes; });
    }
    engine::Node* emoji(int tag = CHANNEL_TAG_WORLD) {
        return UI_GetNode(window(tag), kChatWindowEmojiPanel);
    }
    engine::PageView* pages() { return dynamic_cast<engine::PageView*>(UI_GetNode(emoji(), 1916)); }
    // Pages count from 1 here as in the dots' tags, while the page view counts from 0. Slots 1 to
    // 20 hold emoji and slot 21 deletes.
    engine::Button* button(int page, int slot) {
        return dynamic_cast<engine::Button*>(UI_GetNode(pages()->getPage(page - 1), slot));
    }
    engine::EditBox* box() {
        return dynamic_cast<engine::EditBox*>(
            UI_GetNode(UI_GetNode(window(), kChatWindowInputPanel), kChatWindowEditBox));
    }
    std::string dotImage(int page) {
        return dynamic_cast<engine::ImageView*>(UI_GetNode(UI_GetNode(emoji(), 238), page))
            ->getTextureFile();
    }
    void show(int tag = CHANNEL_TAG_WORLD) {
        ChatWindowHandler h;
        ASSERT_TRUE(ChatWindowManager_GetChatWindowHandler(tag, h));
        SetEmojiPanelVisibale(h, true);
    }
    int costRefreshes = 0;
};

// With 36 emoji at 20 a page, slot 1 of page 2 is emoji 21 and slot 16 is emoji 36; slots 17 to 20
// stay hidden.
TEST_F(ChatEmoji, PagesHoldTwentyEmojiAndADeleteButton) {
    show();
    ASSERT_EQ(pages()->getPages().size(), 2u);
    struct Slot {
        int page, slot, emoji;
    };
    for (const Slot& s : {Slot{1, 1, 1}, Slot{1, 20, 20}, Slot{2, 1, 21}, Slot{2, 16, 36}}) {
        engine::Button* b = button(s.page, s.slot);
        EXPECT_EQ(b->getUserInt(), s.emoji);
        EXPECT_EQ(b->getNormalTexture(), "emoji_" + std::to_string(s.emoji) + ".png");
        EXPECT_TRUE(b->isVisible());
    }
    for (int slot = 17; slot <= 20; ++slot) EXPECT_FALSE(button(2, slot)->isVisible()) << slot;
    EXPECT_TRUE(info()->bEmojiPanelInit);
    EXPECT_TRUE(info()->bEmojiPanelShow);
    EXPECT_EQ(pages()->getCustomScrollThreshold(), 40) << "a 40-point drag turns a page";
    // Shown again, it is not built again.
    show();
    EXPECT_EQ(pages()->getPages().size(), 2u);
    // The cost is refreshed on each showing, unlike the pages, so two showings count twice.
    EXPECT_EQ(costRefreshes, 2);
    EXPECT_EQ(Chat_Window_GetMaxEmojiID("emoji"), 36);
    // A prefix without any pictures gives 0.
    EXPECT_EQ(Chat_Window_GetMaxEmojiID("smiley"), 0);
}

TEST_F(ChatEmoji, EmojiAndDeleteEditTheInputBox) {
    show();
    box()->setText("hi");
    PageProbe::press(button(1, 7));
    EXPECT_EQ(box()->getText(), "hi<7>");
    pages()->setCurrentPageIndex(1);  // the player turns to the second page
    PageProbe::press(button(2, 1));
    EXPECT_EQ(box()->getText(), "hi<7><21>");
    struct Case {
        std::string before, after;
    };
    // Delete removes one character, not one byte and not a whole emoji code: \"a<12>\" loses only
    // its bracket, while a two-byte letter or a four-byte emoji goes at once. An empty box stays
    // empty.
    for (const Case& c : {Case{"a<12>", "a<12"}, Case{"caf\xC3\xA9", "caf"},
                          Case{"a\xF0\x9F\x98\x80", "a"}, Case{"", ""}}) {
        box()->setText(c.before);
        PageProbe::press(button(2, 21));
        EXPECT_EQ(box()->getText(), c.after) << c.before;
    }
}

TEST_F(ChatEmoji, DotsFollowThePage) {
    show();
    EXPECT_EQ(dotImage(1), "ui_sign_spot2.png");
    EXPECT_EQ(dotImage(2), "ui_sign_spot1.png");
    pages()->setCurrentPageIndex(1);
    // The slider handler is called by hand, as it is what moves the lit dot to the current page.
    OnEmojiPageViewSlider(CHANNEL_TAG_WORLD);
    EXPECT_EQ(dotImage(1), "ui_sign_spot1.png");
    EXPECT_EQ(dotImage(2), "ui_sign_spot2.png");
}

// The private window goes through the same showing code, so the zero count proves that the hook
// depends on the kind of window.
TEST_F(ChatEmoji, PrivateWindowRefreshesNoCost) {
    ASSERT_TRUE(UI_CreatePageLayerByFileName(kChatPrivatePage));
    ChatWindowManager_SetChatWindowJid(info(CHANNEL_TAG_CUSTOM), kPeerJid);
    Chat_Window_InitUIPageInfo(CHANNEL_TAG_CUSTOM);
    show(CHANNEL_TAG_CUSTOM);
    EXPECT_TRUE(emoji(CHANNEL_TAG_CUSTOM)->isVisible());
    EXPECT_EQ(costRefreshes, 0);
}

}  // namespace
}  // namespace polis::test
