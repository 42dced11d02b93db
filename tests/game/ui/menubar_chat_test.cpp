// The chat strip: new lines by dirty bits, swipes and taps, the translation update and marks.
#include "engine/Director.h"
#include "engine/ImageView.h"
#include "engine/Lookup.h"
#include "engine/RichText.h"
#include "engine/TouchDispatcher.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/ChatWindowManager.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/Gamelogic/GamelogicSession.h"
#include "game/Norvath/KZChat/KZChat.h"
#include "game/Util/Util.h"
#include "game/ui/chat/Chat_Main/Chat_Main.h"
#include "game/ui/chat/Chat_Window/Chat_Window.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CChatManager.h"
#include "qorex/CHeadIconCache.h"
#include "script/Registry.h"
#include "tests/support/MenuBarFixture.h"
#include "tests/support/PageProbe.h"

#include <string>

using polis::test::PageProbe;

namespace {

// Drives the chat strip from both ends. Test bodies put messages into three rooms and set dirty
// bits, or send touches through the dispatcher, then read the result off the panels under widget
// 260. Panel, window and room share one tag from 1 to 3, and the address "room" plus the tag joins
// a chat window to its channel in the chat manager. The clock stands still unless a test advances
// it, whereas slides progress through PageProbe::run.
class ChatStrip : public polis::test::MenuBarFixture {
  protected:
    void SetUp() override {
        MenuBarFixture::SetUp();
        harness.clock().set(1'000'000'000);
        // Both sides must get the same address: the window info names the room, and the chat
        // manager holds the channel under that name. A mismatch gives the missing-channel case
        // tested further down.
        for (int tag = 1; tag <= 3; ++tag) {
            const std::string jid = "room" + std::to_string(tag);
            ChatWindowManager_SetChatWindowJid(ChatWindowManager_GetChatWindowInfo(tag), jid);
            qorex::CChatManager::GetInstance()->AllocChatChannel(tag, jid,
                                                                 qorex::CHANNEL_TYPE_PUBLIC, 100);
        }
        // Entered last, so that whatever entering the city draws already finds the three rooms
        // bound.
        enter(enGameState_MainCity);
    }
    qorex::CChatChannel* room(int tag) {
        return qorex::CChatManager::GetInstance()->GetChatChannel("room" + std::to_string(tag));
    }
    // Stores a message in the room without setting a dirty bit or redrawing; a test does that
    // itself. The fixed sender (name Nike, alliance OLY, id 55, picture 2) is what the
    // expectations on the name line and the head rely on.
    qorex::CChatMessage* say(int tag, const std::string& text, int body = NORMAL_MESSAGE) {
        auto m = std::make_unique<qorex::CChatMessage>();
        qorex::QXProperty* bag = m->GetSubParam();
        bag->SetInt("local_id", qorex::CChatManager::GetInstance()->GetLocalMessageID());
        bag->SetChar("sender_name", "Nike");
        bag->SetChar("sender_allianceName", "OLY");
        bag->SetInt("sender_icon", 2);
        bag->SetInt64("sender_id", 55);
        bag->SetChar("Msg", text);
        bag->SetInt("BodyType", body);
        room(tag)->InsertMsgObj(m, true, false, true);
        // InsertMsgObj receives the unique_ptr by reference and can empty it, so the pointer is
        // read back from the channel instead of from m.
        return room(tag)->GetLatestMessage();
    }
    // Logged in, past the first tick (which only notes the time).
    void logIn() {
        KZChat_SetLoggedIn(true);
        KZ_Chat_OnUpdate();
        // One second on, the next KZ_Chat_OnUpdate call is a working tick that handles dirty bits
        // and expired marks.
        harness.clock().advance(1000);
    }
    engine::Node* channelPanel(int tag) {
        return PageProbe::widget(kMainMenuBarPage, 260)->getChildByTag(tag);
    }
    // The line the panel shows (its message panel's rich text), "" when none.
    std::string line(int tag) {
        engine::Node* message = channelPanel(tag)->getChildByTag(225);
        return PageProbe::textOf(engine::findByTag(message, 8)->getChildren().empty()
                                     ? nullptr
                                     : engine::findByTag(message, 8)->getChildren().front().get());
    }
    // Counts the direct children tagged 1214, the copies of a replaced line while they slide out.
    // A count of 0 means that no slide has started or that the last one has finished.
    int oldLines(int tag) {
        int n = 0;
        for (const auto& c : channelPanel(tag)->getChildren()) n += c->getTag() == 1214 ? 1 : 0;
        return n;
    }
    // Presses the centre of touch button 895, moves dx points sideways and lets go there. Negative
    // dx drags left and brings in the next channel; a small dx ends as a tap.
    void swipe(float dx) {
        engine::Node* touch = PageProbe::widget(kMainMenuBarPage, {260, 895});
        const engine::Vec2 c = static_cast<engine::Widget*>(touch)->getWorldCenter();
        auto& d = engine::Director::instance().getTouchDispatcher();
        d.touchBegan(c);
        d.touchMoved({c.x + dx, c.y});
        d.touchEnded({c.x + dx, c.y});
    }
    float width() { return engine::Director::instance().getVisibleSize().width; }
};

TEST_F(ChatStrip, DirtyBitsOneAndFourSlideIntoTheWorldAndFaithPanelsOnly) {
    say(1, "hello world");
    say(3, "for the gods");
    logIn();
    Chat_Helper_SetDirtyFlag(1);
    Chat_Helper_SetDirtyFlag(3);
    // Tag n sets bit n - 1, so tag 1 gives 1, tag 3 gives 4, and together they make 5.
    ASSERT_EQ(Chat_Helper_GetDirtyFlag(), 5);
    KZ_Chat_OnUpdate();
    EXPECT_EQ(Chat_Helper_GetDirtyFlag(), 0);
    EXPECT_EQ(line(1), "hello world");
    EXPECT_EQ(line(3), "for the gods");
    EXPECT_EQ(PageProbe::textOf(engine::findByTag(channelPanel(1)->getChildByTag(225), 3)),
              "(OLY)Nike");
    EXPECT_EQ(oldLines(1), 1);
    EXPECT_EQ(oldLines(2), 0);
    EXPECT_EQ(oldLines(3), 1);
    // The new line starts 65 points below its place and climbs to 0 while the copy of the old one
    // leaves above it.
    EXPECT_FLOAT_EQ(channelPanel(1)->getChildByTag(225)->getPositionY(), -65);
    PageProbe::run(0.5);
    EXPECT_EQ(oldLines(1), 1);  // the old line still rising
    PageProbe::run(0.3);
    EXPECT_EQ(oldLines(1), 0);  // gone after 0.75 s
    EXPECT_FLOAT_EQ(channelPanel(1)->getChildByTag(225)->getPositionY(), 0);
    // The head shows the sender's system picture.
    EXPECT_TRUE(engine::findByTag(channelPanel(1)->getChildByTag(225), 9)->isVisible());
}

TEST_F(ChatStrip, ASendersPictureShowsOnTheLineWhenItsDownloadEnds) {
    qorex::CHeadIconCache* cache = qorex::CHeadIconCache::GetInstance();
    // The cache needs its folder before the first picture is requested; the path carries its own
    // closing slash.
    cache->SetWriteablePath(harness.writablePath() + "/");
    say(1, "hello world")
        ->GetSubParam()
        ->SetChar("sender_avatar", "https://pics.example/nike.jpg|77");
    logIn();
    Chat_Helper_SetDirtyFlag(1);
    KZ_Chat_OnUpdate();
    auto* head =
        dynamic_cast<engine::ImageView*>(engine::findByTag(channelPanel(1)->getChildByTag(225), 9));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->getTextureFile(), Util_GetIconImageFile(2));  // the system picture meanwhile
    // The line has requested one picture. Its key joins the sender id with the part of the avatar
    // string after the bar, hence 55_77.
    ASSERT_EQ(cache->PendingDownloads().size(), 1u);
    cache->CompleteDownload("55_77");
    // The head pointer was taken before the download ended, so this proves that the image already
    // on show is updated in place, with no new line needed.
    EXPECT_EQ(head->getTextureFile(), Chat_Helper_GetIconTexture(55));
    // Rules out the case where the icon lookup itself falls back to the system picture, which
    // would let the check above pass with nothing changed.
    EXPECT_NE(head->getTextureFile(), Util_GetIconImageFile(2));
}

TEST_F(ChatStrip, SwipesMoveOneChannelStopAtTheEndsAndAreIgnoredWhileSliding) {
    swipe(40);  // world in the middle: nothing to its left
    // Slot 3 is the middle. A panel's slot is 3 plus its distance from the centred channel, and
    // its x is (slot - 3) screen widths: with channel 2 centred, channel 1 has slot 2 and x =
    // -width.
    EXPECT_EQ(MainMenuBar_GetChatPanelSlot(1), 3);
    EXPECT_FALSE(MainMenuBar_IsChatChannelSliding());
    swipe(-40);
    EXPECT_TRUE(MainMenuBar_IsChatChannelSliding());
    EXPECT_EQ(Chat_Main_GetActiveChannel(), 2);
    swipe(-40);  // ignored while sliding
    // Slots and the active channel change when the slide starts, not when it ends. Had the second
    // swipe counted, channel 3 would hold slot 3 by now.
    EXPECT_EQ(MainMenuBar_GetChatPanelSlot(2), 3);
    // A quarter of a second is enough for a slide to finish; without this wait the next swipe
    // would be dropped.
    PageProbe::run(0.25);
    EXPECT_FALSE(MainMenuBar_IsChatChannelSliding());
    EXPECT_FLOAT_EQ(channelPanel(2)->getPositionX(), 0);
    EXPECT_FLOAT_EQ(channelPanel(1)->getPositionX(), -width());
    EXPECT_TRUE(PageProbe::visible(kMainMenuBarPage, {260, 4, 2, 3}));  // dot 2 lit
    EXPECT_FALSE(PageProbe::visible(kMainMenuBarPage, {260, 4, 2, 1}));
    swipe(-40);
    PageProbe::run(0.25);
    EXPECT_EQ(Chat_Main_GetActiveChannel(), 3);
    swipe(-40);  // faith in the middle: nothing to its right
    EXPECT_FALSE(MainMenuBar_IsChatChannelSliding());
    EXPECT_EQ(MainMenuBar_GetChatPanelSlot(3), 3);
}

TEST_F(ChatStrip, ExactlyTwentyPointsIsATapAndARallyMarkOpensTheAlliance) {
    const int before = Chat_Main_GetOpenRequestCount();
    // The limit itself still belongs to the tap: 20 points raise the open request count by one and
    // leave the world channel active, while the 40 points used above change channel.
    swipe(20);
    EXPECT_EQ(Chat_Main_GetOpenRequestCount(), before + 1);
    EXPECT_EQ(Chat_Main_GetActiveChannel(), 1);

    Chat_Main_RecvMessage(room(2), say(2, "rally!", RALLY_CHAT_NTF));
    // A rally mark (image 11) shows on all three panels, whichever room it came from, unlike the
    // red bag mark (image 10), which stays on its own panel.
    for (int tag = 1; tag <= 3; ++tag)
        EXPECT_TRUE(engine::findByTag(channelPanel(tag), 11)->isVisible());
    swipe(0);
    // The tap goes to the room of the rally message instead of the centred world channel, and
    // using the mark clears its expiry time, which takes it off the three panels.
    EXPECT_EQ(Chat_Main_GetActiveChannel(), 2);
    EXPECT_EQ(Chat_Main_GetOpenRequestCount(), before + 2);
    EXPECT_EQ(ChatWindowManager_GetRallyFlagExpirdSec(), 0);
    for (int tag = 1; tag <= 3; ++tag)
        EXPECT_FALSE(engine::findByTag(channelPanel(tag), 11)->isVisible());
}

// The guide takes precedence over the rally mark: the tap stays with channel 1, and the mark is
// not used up, so its expiry time remains set.
TEST_F(ChatStrip, WhileAGuideRunsATapOpensTheActiveChannel) {
    Gamelogic_SetRunningGuide(true);
    Chat_Main_RecvMessage(room(2), say(2, "rally!", RALLY_CHAT_NTF));
    swipe(0);
    EXPECT_EQ(Chat_Main_GetActiveChannel(), 1);
    EXPECT_NE(ChatWindowManager_GetRallyFlagExpirdSec(), 0);
}

TEST_F(ChatStrip, MarksExpireAfterThirtySeconds) {
    // Expired marks are taken down by the update tick, so the first tick has to be out of the way
    // before the clock is moved.
    logIn();
    Chat_Main_RecvMessage(room(3), say(3, "gold", RED_BAG_CHAT_NTF));
    EXPECT_TRUE(engine::findByTag(channelPanel(3), 10)->isVisible());
    EXPECT_FALSE(engine::findByTag(channelPanel(1), 10)->isVisible());
    // Exactly thirty seconds already counts as expired; the mark does not last into the following
    // second.
    harness.clock().advance(30'000);
    KZ_Chat_OnUpdate();
    EXPECT_FALSE(engine::findByTag(channelPanel(3), 10)->isVisible());
    // Opening the channel's window takes a mark down at once.
    Chat_Main_RecvMessage(room(1), say(1, "gold", RED_BAG_CHAT_NTF));
    EXPECT_TRUE(engine::findByTag(channelPanel(1), 10)->isVisible());
    Chat_Window_Open(1);
    EXPECT_FALSE(engine::findByTag(channelPanel(1), 10)->isVisible());
    EXPECT_EQ(ChatWindowManager_GetChatWindowInfo(1)->iRedBagTipsExpiredSec, 0);
}

TEST_F(ChatStrip, ATranslationReplacesOnlyThatPanelsText) {
    say(1, "one");
    qorex::CChatMessage* m = say(2, "bonjour");
    // The argument is a mask of dirty bits, not a tag: 3 is 1 + 2 and draws channels 1 and 2.
    MainMenuBar_ShowChatSimpleInfoPanel(3);
    // Lets the slides end, so that the action count checked below can only come from the
    // translation update.
    PageProbe::run(1);
    m->GetSubParam()->SetChar("TranslationText", "hello");
    Chat_Helper_UpdateChatWindowWithTranslate(2, "room2", m);
    EXPECT_EQ(line(2), "hello");
    EXPECT_EQ(line(1), "one");
    // No running action means that the text was swapped where it stands, without sliding the line
    // in again.
    EXPECT_EQ(channelPanel(2)->getChildByTag(225)->getNumberOfRunningActions(), 0u);
}

TEST_F(ChatStrip, AnEmptySummaryOrAMissingChannelStillSlidesTheOldLine) {
    say(1, "first");
    MainMenuBar_ShowChatSimpleInfoPanel(1);
    // The first slide's copy must be gone, or it would be counted together with the next one.
    PageProbe::run(1);
    say(1, "");  // an empty summary keeps the copied line
    MainMenuBar_ShowChatSimpleInfoPanel(1);
    EXPECT_EQ(oldLines(1), 1);
    EXPECT_EQ(line(1), "first");
    PageProbe::run(1);
    // A channel bound to an address the chat manager does not hold: the copy slides, headless.
    ChatWindowManager_SetChatWindowJid(ChatWindowManager_GetChatWindowInfo(2), "nowhere");
    MainMenuBar_ShowChatSimpleInfoPanel(2);
    EXPECT_EQ(oldLines(2), 1);
    EXPECT_FALSE(engine::findByTag(channelPanel(2)->getChildByTag(225), 9)->isVisible());
    // A channel without an address is skipped.
    ChatWindowManager_SetChatWindowJid(ChatWindowManager_GetChatWindowInfo(3), "");
    // Mask 4 is the bit of channel 3; 1 and 2 above are those of channels 1 and 2.
    MainMenuBar_ShowChatSimpleInfoPanel(4);
    EXPECT_EQ(oldLines(3), 0);
}

// A private channel has no panel of its own in the strip, so the world takes the middle and the
// others line up to its right: faith is two places on, at slot 3 + 2 = 5 and x = 2 widths.
TEST_F(ChatStrip, APrivateActiveChannelCentresTheWorld) {
    Chat_Main_SetActiveChannel(CHANNEL_TAG_CUSTOM);
    MainMenuBar_RefreshActiveChatPanel();
    EXPECT_FLOAT_EQ(channelPanel(1)->getPositionX(), 0);
    EXPECT_FLOAT_EQ(channelPanel(3)->getPositionX(), 2 * width());
    EXPECT_EQ(MainMenuBar_GetChatPanelSlot(3), 5);
}

TEST_F(ChatStrip, ALongMessageIsCutToSixtyCharacters) {
    qorex::CChatMessage* m = say(1, std::string(70, 'a'));
    // The dots come on top of the limit: 70 letters become 60 plus three dots, 63 in total.
    EXPECT_EQ(Chat_Helper_GetChatSimpleStr(m, true), std::string(60, 'a') + "...");
}

}  // namespace
