// The chat window's input panel: its status on the controls' and the edit box's events, the
// lift, the keyboard height learnt once, sending, the spam rule and the muted account.
#include "CProto1.pb.h"
#include "engine/EditBox.h"
#include "game/Enum/DataFileType.h"
#include "game/GameRecord.h"
#include "game/UISystem/TipsManager.h"
#include "game/Util/GameConstant.h"
#include "game/Util/Util.h"
#include "qorex/CDataManager.h"
#include "qorex/CKZChatSdkHandler.h"
#include "qorex/CQXUtils.h"
#include "tests/support/ChatWindowFixture.h"
#include "tests/support/PageProbe.h"

namespace polis::test {
namespace {

// Plays the events of the edit box and the panel's buttons against the world window and checks
// what the panel, the list and the wire do. One status (closed, keyboard or emoji) decides how far
// the panel is lifted, and the list gives way by the same amount. Sending goes through the
// button's handler, which also counts presses for the spam rule. Chat texts are read from the fake
// wire and mute requests from the harness's game packets, so the two are checked apart. The
// shipped tables are loaded first because the spam rule takes its limits from them.
class ChatWindowInput : public ChatWindowTest {
  protected:
    void SetUp() override {
        ChatWindowTest::SetUp();
        loadShippedTables();
        Chat_Window_Open(CHANNEL_TAG_WORLD, true);
        // Keyboard heights are reported in pixels and the panel is placed in view units, so the
        // tests need a known ratio: a report of 800 becomes a lift of 400.
        qorex::CQXUtils::SetViewFrameSize({1280, 2272});  // two pixels a view unit
    }
    engine::Node* panel() { return UI_GetNode(window(), kChatWindowInputPanel); }
    engine::EditBox* box() {
        return dynamic_cast<engine::EditBox*>(UI_GetNode(panel(), kChatWindowEditBox));
    }
    float lift() { return panel()->getPositionY(); }
    bool coverOn() {
        return dynamic_cast<engine::Widget*>(UI_GetNode(window(), kChatWindowListCover))
            ->isTouchEnabled();
    }
    bool emojiShown() { return UI_GetNode(window(), kChatWindowEmojiPanel)->isVisible(); }
    float emojiHeight() {
        return UI_GetNode(window(), kChatWindowEmojiPanel)->getContentSize().height;
    }
    size_t mutes() { return harness.sentAs<protocol::MuteAccountReq>(MUTE_ACCOUNT_REQ).size(); }
    // Each letter takes two bytes, so the text is 200 characters but 400 bytes long and would show
    // a limit that counts bytes.
    static std::string greek200() {
        std::string text;
        for (int i = 0; i < 200; ++i) text += "\xCE\xB1";
        return text;
    }
    // Goes through the button's handler and not the chat helper, so that emptying the box and
    // counting the press are covered too.
    void send(const std::string& text) {
        box()->setText(text);
        OnSendBtnTouchEvent(CHANNEL_TAG_WORLD);
    }
};

// The steps form one sequence, each starting from the state the one before it left, so they cannot
// be reordered or run singly.
TEST_F(ChatWindowInput, StatusFollowsTheControlsAndTheEditBox) {
    const float list0 = list()->getContentSize().height;
    struct Step {
        const char* what;
        std::function<void()> act;
        int status;
        float lift;
        bool emoji;
    };
    // The emoji panel lifts the input by its own height, whereas the keyboard lifts it by 512
    // until a real height has been learnt.
    const float e = emojiHeight();
    // The same \"ended\" event has two outcomes. When emoji replaces the keyboard, the edit box
    // reports its end late and the emoji panel must stay; when emoji was opened from the closed
    // state, \"ended\" closes it. The order of the steps sets up both cases.
    const std::vector<Step> steps = {
        {"text input", [] { OnClickTxtInputEvent(CHANNEL_TAG_WORLD); }, g_TOUCH_PANEL_KEYBOARD, 512,
         false},
        {"emoji from keyboard", [] { OnEmojiBtnTouchEvent(CHANNEL_TAG_WORLD); },
         g_TOUCH_PANEL_EMOJI, e, true},
        {"late ended", [] { OnEditBoxEvent(CHANNEL_TAG_WORLD, "ended"); }, g_TOUCH_PANEL_EMOJI, e,
         true},
        {"keyboard from emoji", [] { OnEmojiBtnTouchEvent(CHANNEL_TAG_WORLD); },
         g_TOUCH_PANEL_KEYBOARD, 512, false},
        {"keyboard went away", [] { OnEditBoxEvent(CHANNEL_TAG_WORLD, "keyboard_close"); },
         g_TOUCH_PANEL_CLOSE, 0, false},
        {"emoji from closed", [] { OnEmojiBtnTouchEvent(CHANNEL_TAG_WORLD); }, g_TOUCH_PANEL_EMOJI,
         e, true},
        {"ended closes the emoji panel", [] { OnEditBoxEvent(CHANNEL_TAG_WORLD, "ended"); },
         g_TOUCH_PANEL_CLOSE, 0, false},
        {"text input again", [] { OnClickTxtInputEvent(CHANNEL_TAG_WORLD); },
         g_TOUCH_PANEL_KEYBOARD, 512, false},
        {"ended lowers the keyboard", [] { OnEditBoxEvent(CHANNEL_TAG_WORLD, "ended"); },
         g_TOUCH_PANEL_CLOSE, 0, false},
        {"unknown event", [] { OnEditBoxEvent(CHANNEL_TAG_WORLD, "began"); }, g_TOUCH_PANEL_CLOSE,
         0, false},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(GetInputPanelStatus(), s.status) << s.what;
        EXPECT_FLOAT_EQ(lift(), s.lift) << s.what;
        EXPECT_EQ(emojiShown(), s.emoji) << s.what;
        // The cover over the list takes touches only while the panel is raised, so a closed panel
        // leaves the list free to scroll.
        EXPECT_EQ(coverOn(), s.lift > 0) << s.what;
        // The list keeps its top edge: it loses in height what the panel rises.
        EXPECT_FLOAT_EQ(list()->getContentSize().height, list0 - s.lift) << s.what;
        EXPECT_FLOAT_EQ(list()->getPositionY(), 100 + s.lift) << s.what;
    }
}

TEST_F(ChatWindowInput, ATouchOnTheListAreaPutsEverythingDown) {
    OnEmojiBtnTouchEvent(CHANNEL_TAG_WORLD);
    // The hint is blank while the panel is up and must come back when it closes.
    ASSERT_EQ(box()->getPlaceHolder(), "");
    auto* through =
        dynamic_cast<engine::Widget*>(UI_GetNode(window(), kChatWindowListTouchThrough));
    through->fireTouchEvent(engine::TouchEventType::Began);
    EXPECT_EQ(GetInputPanelStatus(), g_TOUCH_PANEL_CLOSE);
    EXPECT_FLOAT_EQ(lift(), 0);
    EXPECT_FALSE(emojiShown());
    EXPECT_FALSE(info()->bEmojiPanelShow);
    EXPECT_EQ(box()->getPlaceHolder(), GetGameTextChar("LC_ALLIANCE_Create_title_choosename"));
}

// Until a height is known the panel uses 512 and sets the adjust flag. The first report corrects
// the lift at once, clears the flag and is saved, so that later openings start from the right
// height.
TEST_F(ChatWindowInput, KeyboardHeightIsLearntOnceAndSaved) {
    OnClickTxtInputEvent(CHANNEL_TAG_WORLD);
    EXPECT_FLOAT_EQ(lift(), 512);
    EXPECT_TRUE(info()->bKeyboardAdjustFlag);
    OnEditBoxEvent(CHANNEL_TAG_WORLD, "receive_kb_height", 800);
    EXPECT_FLOAT_EQ(lift(), 400);
    EXPECT_FALSE(info()->bKeyboardAdjustFlag);
    EXPECT_EQ(GetGameRecordConf("keyboard_height"), "400");
    // Reads the record back from storage, so the second check covers what was saved and not just
    // the value in memory.
    ASSERT_TRUE(LoadGameRecord());
    EXPECT_EQ(GetGameRecordConf("keyboard_height"), "400");
    // A later, different report neither replaces it nor moves the panel.
    OnEditBoxEvent(CHANNEL_TAG_WORLD, "receive_kb_height", 1000);
    EXPECT_EQ(GetGameRecordConf("keyboard_height"), "400");
    EXPECT_FLOAT_EQ(lift(), 400);
    OnEditBoxEvent(CHANNEL_TAG_WORLD, "keyboard_close");
    // Closes and opens again to show that the learnt 400 is used from the start, without asking
    // for another adjustment.
    OnClickTxtInputEvent(CHANNEL_TAG_WORLD);
    EXPECT_FLOAT_EQ(lift(), 400);
    EXPECT_FALSE(info()->bKeyboardAdjustFlag);
}

TEST_F(ChatWindowInput, TheEditBoxsOwnKeyboardEventsReachThePanel) {
    // The height has to be set before the keyboard opens, as the edit box reports it on opening.
    // It is shared by all edit boxes, so it is put back to 0 straight away to keep it out of other
    // tests.
    engine::EditBox::setDeviceKeyboardHeight(800);
    OnClickTxtInputEvent(CHANNEL_TAG_WORLD);
    engine::EditBox::setDeviceKeyboardHeight(0);
    EXPECT_FLOAT_EQ(lift(), 400) << "the reported height, in view units, replaces the default";
    EXPECT_EQ(GetGameRecordConf("keyboard_height"), "400");
    box()->dismissKeyboard();
    EXPECT_EQ(GetInputPanelStatus(), g_TOUCH_PANEL_CLOSE);
    EXPECT_FLOAT_EQ(lift(), 0);
    EXPECT_FALSE(box()->isEditing());
}

TEST_F(ChatWindowInput, SendingEmptiesTheBoxAndSendsToTheWindowsChannel) {
    send("hello there");
    EXPECT_EQ(box()->getText(), "");
    ASSERT_EQ(wire->sent.size(), 1u);
    EXPECT_EQ(wire->sent[0].to, kKingdom);
    EXPECT_NE(wire->sent[0].body.find("hello there"), std::string::npos);
    // What the box holds goes whole: 200 characters of 2 bytes each are one message.
    send(greek200());
    EXPECT_EQ(box()->getText(), "");
    ASSERT_EQ(wire->sent.size(), 2u);
    EXPECT_NE(wire->sent[1].body.find(greek200()), std::string::npos);
    EXPECT_FALSE(UI_HasPageLayer(kTipsPage));  // sent at once: nothing waits
    // An empty box sends nothing, so the count stays at two.
    send("");
    EXPECT_EQ(wire->sent.size(), 2u);
}

// On the shipped rate: the fifth press within 10 seconds of the first asks for the mute.
TEST_F(ChatWindowInput, SpamRuleAsksForTheMute) {
    // The cases below are written for these two values. If the shipped table changes, the test
    // stops here and does not fail later with puzzling counts.
    ASSERT_EQ(GameConstant_Int(gameconst::ChatLimitTime), 10);
    ASSERT_EQ(GameConstant_Int(gameconst::ChatProhibitNumber), 5);
    struct Case {
        std::string constants;  // a faulty table in place of the shipped rows, or "" for those
        std::vector<int> pressAtSec;
        size_t mutes;
    };
    // The limit of 10 seconds is inclusive: a fifth press at 10 asks for the mute, one at 11 does
    // not. After the window expires at 11, the five presses from 11 to 15 ask for nothing and the
    // one at 16 does, so the press that finds the window expired is not counted itself.
    const std::vector<Case> cases = {
        {"", {0, 2, 4, 6, 8}, 1},
        {"", {0, 2, 4, 6, 10}, 1},
        {"", {0, 2, 4, 6, 11}, 0},
        {"", {0, 2, 4, 11, 12, 13, 14, 15}, 0},  // the window expired at 11: counted anew
        {"", {0, 2, 4, 11, 12, 13, 14, 15, 16}, 1},
        // A table whose rate counts one press, or lacks its count: no one is muted, since every
        // press would be.
        {"Chat_Limit_time\t10\nChat_Prohibit_Number\t1\n", {0, 1, 2}, 0},
        {"Chat_Limit_time\t10\n", {0, 1, 2}, 0},
    };
    for (const Case& c : cases) {
        if (c.constants.empty())
            loadShippedTables();
        else
            ASSERT_TRUE(qorex::CDataManager::GetInstance()->LoadDataText(
                DataFileGdConst, "ID\tINT_value\n" + c.constants, qorex::enDateKeyType_strKey,
                "faulty constants"));
        // Count and start time live in the window's info and outlast a case, so each case clears
        // them.
        info()->count = 0;
        info()->timestamp = 0;
        harness.clearSentPackets();
        // The wire's list keeps growing over the cases, unlike the packets cleared above, so only
        // the difference counts.
        const size_t sentBefore = wire->sent.size();
        const int64_t start = harness.clock().nowMs();
        for (int at : c.pressAtSec) {
            // Times are taken from the case's start, so a press is placed exactly and does not
            // depend on how long the earlier ones took.
            harness.clock().set(start + at * 1000LL);
            send("hi");
        }
        EXPECT_EQ(mutes(), c.mutes) << c.constants << " presses " << c.pressAtSec.size();
        // The request names the channel the texts went to.
        for (const auto& req : harness.sentAs<protocol::MuteAccountReq>(MUTE_ACCOUNT_REQ))
            EXPECT_EQ(req.jid(), kKingdom);
        EXPECT_EQ(wire->sent.size() - sentBefore, c.pressAtSec.size());  // every text still goes
        // Moves a minute on, so that the next case starts well after the last press of this one.
        harness.clock().advance(60'000);
    }
}

TEST_F(ChatWindowInput, RefusedPressesAndOtherWindowsDoNotCount) {
    send("");
    send("one");
    send("two");
    EXPECT_EQ(mutes(), 0u);
    // The empty press is left out and only the two texts count. The count is kept per window, so
    // the club window stays at 0.
    EXPECT_EQ(info()->count, 2);
    EXPECT_EQ(info(CHANNEL_TAG_CLUB)->count, 0);
}

TEST_F(ChatWindowInput, MutedAccountShowsTheTipAndSendsNothing) {
    // The mute ends an hour after the current server time, given in milliseconds.
    qorex::CAccountData::GetInstance()->SetInt64Param("MuteExpiredMs",
                                                      GetCurrServerTime() + 3'600'000);
    send("let me talk");
    EXPECT_TRUE(UI_HasPageLayer(kTipsPage));
    send("please");
    EXPECT_TRUE(wire->sent.empty());
    EXPECT_EQ(mutes(), 0u);
    // A refused text does not count towards the spam rule, so a muted player cannot earn a further
    // mute by trying.
    EXPECT_EQ(info()->count, 0);
    EXPECT_EQ(box()->getText(), "please");  // refused: the text stays with the player
}

// Three outcomes for a text sent while the connection is down: it waits and leaves the box, it is
// refused and stays in the box once the queue is full, or it goes out after the next login.
TEST_F(ChatWindowInput, WhileChatReconnectsATextWaitsOrStaysInTheBox) {
    wire->breakConnection();
    // One frame lets the client notice the broken connection before anything is sent.
    harness.runFrames(1);
    ASSERT_FALSE(KZChat_IsLoggedIn());
    send("while away");
    EXPECT_EQ(box()->getText(), "");  // it waits for the next login, and says so
    EXPECT_TRUE(wire->sent.empty());
    EXPECT_EQ(PageProbe::text(kTipsPage, {kTipsContainerTag, kTipsLabelTag}),
              GetGameTextChar("LC_CHAT_message_waits"));
    // Counts from 1 because \"while away\" already takes one place in the queue.
    for (size_t i = 1; i < qorex::CKZChatSdkHandler::kMaxPending; ++i) send("more");
    send("one too many");
    EXPECT_EQ(box()->getText(), "one too many");
    EXPECT_TRUE(UI_HasPageLayer(kTipsPage));
    // After the next login the room is entered first, then what waited goes out once, in order.
    harness.clock().advance(kChatRetryFirstMs);
    // The first frame after the retry delay starts the login, and the one after it is accepted
    // handles the login and empties the queue.
    harness.runFrames(1);
    wire->acceptLogin();
    harness.runFrames(1);
    ASSERT_TRUE(KZChat_IsLoggedIn());
    ASSERT_EQ(wire->sent.size(), qorex::CKZChatSdkHandler::kMaxPending);
    EXPECT_NE(wire->sent[0].body.find("while away"), std::string::npos);
    EXPECT_EQ(wire->sent[0].to, kKingdom);
    // Two more frames show that the queue was emptied and its texts are not sent twice.
    harness.runFrames(2);
    EXPECT_EQ(wire->sent.size(), qorex::CKZChatSdkHandler::kMaxPending);
}

}  // namespace
}  // namespace polis::test
