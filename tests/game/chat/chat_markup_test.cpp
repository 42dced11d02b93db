// Chat markup and summaries, sending limits and shares, and head-icon requests.
#include "engine/RichText.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/ChatMarkup.h"
#include "game/ChatWindowManager.h"
#include "tests/game/chat/ChatFixture.h"

namespace polis::test {
namespace {

using ChatMarkup = ChatTest;

// Builds a bare message holding just its text and body type, with no wire, login or channel behind
// it. Sender, alliance and position stay unset until a test sets them, which the fallback cases
// rely on.
std::unique_ptr<qorex::CChatMessage> message(const std::string& text, int type = NORMAL_MESSAGE) {
    auto m = std::make_unique<qorex::CChatMessage>();
    m->GetSubParam()->SetChar("Msg", text);
    m->GetSubParam()->SetInt("BodyType", type);
    return m;
}

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// The limit counts characters of the raw text, before a tag grows into its picture markup. "hello
// <12>" at 8 leaves "hello <1"; the half tag goes and "hello ..." remains. "hello <1>" at 9 keeps
// its whole tag and, because the text reaches the limit, gets the dots as well.
TEST_F(ChatMarkup, SummariesCutAtCharactersNotBytes) {
    const std::string e = "\xE2\x82\xAC";  // one three-byte character
    struct Case {
        std::string text;
        int max;
        std::string expected;
    } cases[] = {
        {repeat("a", 70), 60, repeat("a", 60) + "..."},
        {repeat("a", 60), 60, repeat("a", 60) + "..."},  // exactly N is followed by "..."
        {repeat("a", 59), 60, repeat("a", 59)},
        {repeat(e, 30), 60, repeat(e, 30)},  // 90 bytes, 30 characters
        {repeat(e, 11), 10, repeat(e, 10) + "..."},
        {"hello <12>", 8, "hello ..."},  // the cut-off tag "<1" is dropped
        {"hello <1>", 9, "hello ICON{emoji_1.png#20#20}..."},
        {"", 60, ""},
    };
    for (const Case& c : cases) {
        auto m = message(c.text);
        EXPECT_EQ(Chat_Helper_GetChatSimpleStr(m.get(), false, c.max), c.expected) << c.text;
    }
}

// Spaces around the number and leading zeros are ignored, so "<007>" names emoji 7. With 0, 37 or
// nothing inside, the tag stays as typed. Braces and slashes from a peer are escaped, because bare
// ones would be read as an icon or a colour later on.
TEST_F(ChatMarkup, EmojiTagsAndPeerTextInMarkup) {
    struct Case {
        std::string text;
        std::string expected;
    } cases[] = {
        {"<3>", "ICON{emoji_3.png#32#32}"},
        {"< 12 >", "ICON{emoji_12.png#32#32}"},
        {"<007>", "ICON{emoji_7.png#32#32}"},
        {"<0><37><>", "<0><37><>"},
        {"<1><2>", "ICON{emoji_1.png#32#32}ICON{emoji_2.png#32#32}"},
        // A peer's own markup stays text.
        {"ICON{x.png#9#9} //6red/", "ICON\\{x.png#9#9\\} \\/\\/6red\\/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Chat_Helper_CovertToRichTextString(c.text, 32), c.expected);
    // Blanks between emoji do not count against the check, a single letter does, and an empty text
    // is not taken as all emoji.
    auto emoji = message("<1>  <2>"), mixed = message("<1> a"), empty = message("");
    EXPECT_TRUE(Chat_Helper_IsAllEmojiMessage(emoji.get()));
    EXPECT_FALSE(Chat_Helper_IsAllEmojiMessage(mixed.get()));
    EXPECT_FALSE(Chat_Helper_IsAllEmojiMessage(empty.get()));
}

TEST_F(ChatMarkup, AHostileBodyIsShownCutInBytesAndElements) {
    const std::string e = "\xE2\x82\xAC";  // one three-byte character
    struct Case {
        std::string body;
        bool cut;
    } cases[] = {
        {repeat("<", 256 * 1024), true},
        {repeat("<1>", 87 * 1024), true},
        {repeat(e, 400), true},  // 1,200 bytes: cut between characters
        {repeat("a", 200) + "<1>", false},
    };
    for (const Case& c : cases) {
        auto m = message(c.body);
        // The bound is in bytes but the cut falls between characters: 341 three-byte characters
        // make 1,023 bytes, and a 342nd would bring them to 1,026. The mark is added after the
        // cut, so the result may exceed the byte limit by the mark's length.
        const std::string shown = ChatMarkup_BoundBody(c.body);
        EXPECT_LE(shown.size(), kChatBodyMaxBytes + kChatCutMark.size());
        EXPECT_EQ(shown.ends_with(kChatCutMark), c.cut);
        if (c.body.starts_with(e)) {
            EXPECT_EQ(shown, repeat(e, 341) + "...");
        }
        auto rich = engine::RichText::create();
        // The message still holds the uncut body, so the bound has to take effect on the way from
        // message to elements, without the caller's help.
        ChatMarkup_Push(*rich, Chat_Helper_GetTextMessageStrAsRichTextFormat(m.get(), false), 1,
                        {0, 0, 0}, 20);
        const auto& elements = rich->getElements();
        ASSERT_FALSE(elements.empty());
        // The one element above the maximum leaves room for the cut mark.
        EXPECT_LE(elements.size(), static_cast<size_t>(kChatMarkupMaxElements) + 1);
        EXPECT_EQ(elements.back().text.ends_with(kChatCutMark), c.cut) << c.body.substr(0, 8);
    }
}

// Guards the limits from the other side: if the element maximum fell below what a typed text can
// yield, an allowed message would lose its end. "a<1>" fifty times is 200 characters and switches
// between text and picture at every step, 100 pieces in all.
TEST_F(ChatMarkup, EveryMessageTheBoxTakesIsShownWhole) {
    // The most elements a typed text of the box's 200 characters can give.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"40 x \"hi\" and an emoji", repeat("hi", 40) + repeat("<1>", 40)},
        {"66 emoji", repeat("<1>", 66)},
        {"text and emoji taking turns", repeat("a<1>", 50)},
        {"200 openings", repeat("<", 200)},
        {"50 x \"<3 x\"", repeat("<3 x", 50)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // These texts are ASCII, so bytes and characters agree and size() can stand for the box's
        // count.
        ASSERT_LE(c.text.size(), MAX_MESSAGE_SIZE);
        auto rich = engine::RichText::create();
        ChatMarkup_Push(*rich, Chat_Helper_CovertToRichTextString(c.text, 32), 1, {0, 0, 0}, 20);
        const auto& elements = rich->getElements();
        ASSERT_FALSE(elements.empty());
        EXPECT_NE(elements.back().text, kChatCutMark);
        std::string shown;
        for (const auto& e : elements) shown += e.text;
        // The text pieces, less what became pictures, are the text typed.
        std::string typedText = c.text;
        // The loop needs no step, since each erase shortens the text until find fails. An unclosed
        // "<3 x" is left alone here, so it must come out as text.
        for (size_t at; (at = typedText.find("<1>")) != std::string::npos;) typedText.erase(at, 3);
        EXPECT_EQ(shown, typedText);
    }
}

TEST_F(ChatMarkup, KindsGetTheirMarkupAndNamesTheirAlliance) {
    auto pos = message("here", SHARE_POS_MESSAGE);
    pos->GetSubParam()->SetChar("PositionInfo", "1#100#200");
    // The parts of "1#100#200" are read in the order Z, X, Y, and the message's own text follows
    // the position.
    EXPECT_EQ(Chat_Helper_GetTextMessageStrAsRichTextFormat(pos.get(), false),
              "ICON{ui_icon_Location.png#32#32} //6[Z:1 X:100 Y:200]/  here");
    // With two parts instead of three there is no position to show, so the text stands alone.
    pos->GetSubParam()->SetChar("PositionInfo", "1#100");
    EXPECT_EQ(Chat_Helper_GetTextMessageStrAsRichTextFormat(pos.get(), false), "here");
    auto bag = message("gold", RED_BAG_CHAT_NTF);
    EXPECT_EQ(Chat_Helper_GetChatSimpleStr(bag.get(), false),
              "ICON{ui_button_redbag.png#20#20} //9gold/");
    auto named = message("x");
    named->GetSubParam()->SetChar("sender_name", "Nike");
    EXPECT_EQ(Chat_Helper_GetChatMessageSenderName(named.get()), "Nike");
    named->GetSubParam()->SetChar("sender_allianceName", "ABC");
    EXPECT_EQ(Chat_Helper_GetChatMessageSenderName(named.get()), "(ABC)Nike");
    // A summary falls back to the text as sent without a translation.
    EXPECT_EQ(Chat_Helper_GetChatSimpleStr(named.get(), true), "x");
    // A null message is accepted and gives icon -1 with an empty summary.
    const ChatLatestMessage none = Chat_Helper_GetLatestMessageText(nullptr);
    EXPECT_EQ(none.senderIcon, -1);
    EXPECT_EQ(none.summary, "");
}

// The limit counts whole characters: 200 smileys take 800 bytes in UTF-8 and 400 units in UTF-16,
// yet they pass, while 201 do not.
TEST_F(ChatMarkup, TextsAreSentUpToTwoHundredCharactersAsTheBoxCountsThem) {
    logIn();
    wire->sent.clear();
    const std::string euro = "\xE2\x82\xAC", alpha = "\xCE\xB1", smile = "\xF0\x9F\x98\x80";
    struct Case {
        std::string text;
        bool sent;
    } cases[] = {{repeat("a", 200), true},
                 {repeat("a", 201), false},
                 {repeat(euro, 200), true},
                 {repeat(alpha, 200), true},
                 {repeat(smile, 200), true},
                 {repeat(smile, 201), false},
                 {"", false}};
    for (const Case& c : cases) {
        const size_t before = wire->sent.size();
        EXPECT_EQ(Chat_Helper_SendTextMessage(kKingdom, c.text), c.sent) << c.text.size();
        // An accepted text is on the wire when the call returns, with no frame run in between; a
        // refused one adds nothing.
        ASSERT_EQ(wire->sent.size(), before + (c.sent ? 1 : 0));
        if (c.sent) {
            EXPECT_NE(wire->sent.back().body.find(c.text), std::string::npos);
        }
    }
    EXPECT_EQ(wire->sent.back().kind, "room");
    // An address without a channel sends nothing, and so is no send.
    const size_t before = wire->sent.size();
    EXPECT_FALSE(Chat_Helper_SendTextMessage("nobody@nowhere", "hi"));
    EXPECT_EQ(wire->sent.size(), before);
}

TEST_F(ChatMarkup, SharesGoOnlyIntoABoundTab) {
    logIn();
    token(kKingdom, "");  // no alliance: the alliance tab is unbound
    wire->sent.clear();
    EXPECT_FALSE(Chat_Helper_SharePublic(CHANNEL_TAG_CLUB, "1#2#3", "x", SHARE_POS_MESSAGE));
    EXPECT_TRUE(wire->sent.empty());
    // Unlike a typed text, a share may have an empty text. Its data travels in ExpandData
    // unchanged, the "#" included.
    EXPECT_TRUE(Chat_Helper_SharePublic(CHANNEL_TAG_WORLD, "A VS B#7", "", SHARE_MAIL_MESSAGE));
    ASSERT_EQ(wire->sent.size(), 1u);
    EXPECT_EQ(wire->sent[0].to, kKingdom);
    EXPECT_NE(wire->sent[0].body.find(R"("ExpandData":"A VS B#7")"), std::string::npos);
}

// The stamp after the bar becomes part of the local file name, 2002 and 17 giving "2002_17", so it
// must be digits throughout: a slash or dots would alter the path. Plain http passes for the
// loopback address but not for the named host.
TEST_F(ChatMarkup, HeadIconsNeedAnHttpsAddressAndADecimalStamp) {
    struct Case {
        std::string picture;
        bool accepted;
    } cases[] = {
        {"https://pics.example/p.jpg|1700000000123", true},
        {"http://127.0.0.1:8080/p.jpg|17", true},
        {"http://pics.example/p.jpg|17", false},
        {"https://pics.example/p.jpg|../../x", false},
        {"https://pics.example/p.jpg|a/b", false},
        {"https://pics.example/p.jpg|17a", false},
        {"file:///etc/passwd|17", false},
        {"https://pics.example/p.jpg", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Chat_Helper_MakeIconRequest(2002, c.picture).has_value(), c.accepted)
            << c.picture;
    EXPECT_EQ(Chat_Helper_MakeIconRequest(2002, "https://pics.example/p.jpg|17")->fileName,
              "2002_17");
}

}  // namespace
}  // namespace polis::test
