// The chat message body codec: the ordered bodies the client writes, and the decoder's table of
// received bodies, the sender check included.
#include "game/ChatHelper/ChatHelper.h"
#include "game/Enum/const.h"
#include "tests/game/chat/ChatFixture.h"

namespace polis::test {
namespace {

// Outgoing bodies are compared as whole strings, so a moved, added or missing member fails the
// test. Incoming ones are packed by received() into a record, which KZ_Chat_ParseMessage accepts
// or rejects and whose property bag it fills with the decoded fields. Tests that look at the wire
// log in first and then clear what was sent, so their counts start from zero. The others work on
// records alone and need no login.
class ChatCodec : public ChatTest {
  protected:
    void SetUp() override {
        ChatTest::SetUp();
        // Set by hand because several tests write bodies without ever receiving a token, and the
        // expected bodies start with this address.
        qorex::CChatManager::GetInstance()->GetProperty()->SetChar("JID", kMeJid);
        qorex::CAccountData* a = qorex::CAccountData::GetInstance();
        a->SetStringParam("Avatar", "");
        a->SetIntParam("AllianceID", 7);
        // The abbreviation and the full name differ on purpose: a body's AllianceName must carry
        // "OLY", while a recruit's Recruit_Alliance_Name must carry "Olympians".
        a->SetStringParam("AllianceAbbr", "OLY");
        a->SetStringParam("AllianceName", "Olympians");
        a->SetIntParam("GodID", 2);
    }
    // A received record of that body from that authenticated sender.
    static std::unique_ptr<qorex::CChatMessage> received(const std::string& text,
                                                         const std::string& from = kPeerJid) {
        // The address in from_jid stands for the authenticated sender. The decoder holds the JID
        // and Uid declared inside the body against it, so a body from 2002 that claims 3003 in
        // either member is rejected.
        auto m = std::make_unique<qorex::CChatMessage>();
        m->GetSubParam()->SetChar("body", text);
        m->GetSubParam()->SetChar("from_jid", from);
        return m;
    }
};

TEST_F(ChatCodec, BodiesAreWrittenInTheirOrderByteForByte) {
    // The expected text is split around Msg, the member between the two constant parts. What
    // follows GodID depends on the type: a recruit's alliance name comes before VIP, a share's
    // ExpandData after it.
    const std::string sender =
        R"("JID":"gateway|vyr|1001@localhost","Name":"Lysander","Uid":"1001","Icon":"3",)";
    const std::string after = R"("Avatar":"","AllianceID":"7","AllianceName":"OLY","GodID":"2",)";
    struct Case {
        std::string chatType;
        std::string subject;
        int type;
        std::string expected;
    } cases[] = {
        {"P2G", "", NORMAL_MESSAGE,
         R"({"type":"5",)" + sender + R"("Msg":"hi <3>",)" + after + R"("VIP":"0"})"},
        {"P2G", "1#120#455", SHARE_POS_MESSAGE,
         R"({"type":"6",)" + sender + R"("Msg":"hi <3>",)" + after +
             R"("VIP":"0","ExpandData":"1#120#455"})"},
        {"P2P", "A VS B#778", SHARE_MAIL_MESSAGE,
         R"({"type":"10",)" + sender + R"("Msg":"hi <3>",)" + after +
             R"("VIP":"0","ExpandData":"A VS B#778"})"},
        {"P2P", "", RECRUIT_NTF,
         R"({"type":"8",)" + sender + R"("Msg":"hi <3>",)" + after +
             R"("Recruit_Alliance_Name":"Olympians","VIP":"0"})"},
    };
    for (const Case& c : cases) {
        // The room is the target even for the P2P rows, so a difference in send_time can come only
        // from the chat type. The text "hi <3>" also pins that angle brackets are written as they
        // are, not escaped.
        const auto record =
            KZ_Chat_DoCreateMessage(kKingdom, c.chatType, "TXT", "hi <3>", c.subject, c.type);
        ASSERT_TRUE(record);
        const qorex::QXProperty* bag = record->GetSubParam();
        EXPECT_EQ(bag->GetChar("body"), c.expected) << c.type;
        EXPECT_EQ(bag->GetChar("to_jid"), kKingdom);
        // Only one-to-one messages carry the send time.
        EXPECT_EQ(bag->Has("send_time"), c.chatType == "P2P") << c.type;
        if (c.chatType == "P2P") {
            // The clock's 1'800'000'000'000 ms divided by 1000. In seconds the value still fits an
            // int, whose limit is 2'147'483'647.
            EXPECT_EQ(bag->GetInt("send_time"), 1'800'000'000);
        }
    }
}

TEST_F(ChatCodec, TheFakePingCarriesNoAvatarGodOrVip) {
    logIn();
    // Drops whatever the login itself may have sent, so that index 0 below is the ping.
    wire->sent.clear();
    KZ_Chat_OnFakePingMsg(kKingdom);
    ASSERT_EQ(wire->sent.size(), 1u);
    EXPECT_EQ(wire->sent[0].body,
              R"({"type":"111","JID":"gateway|vyr|1001@localhost","Name":"Lysander","Uid":"1001",)"
              R"("Icon":"3","Msg":"","AllianceID":"7","AllianceName":"OLY"})");
}

// A position needs exactly three parts between '#' signs, and its text may be empty, unlike a
// plain message's. A report is split at its last '#': "A#B VS C#778" gives the title "A#B VS C"
// and the id 778, and an empty or non-numeric id rejects the body.
TEST_F(ChatCodec, TheDecoderAcceptsAndRejectsByItsTable) {
    struct Case {
        std::string body;
        bool accepted;
        const char* why;
    } cases[] = {
        {body(NORMAL_MESSAGE, "hello"), true, "plain text"},
        {R"({"kind":"5"})", false, "no type member"},
        {body(0, "hello"), false, "type 0"},
        {body(PRESIDENT_CHAT, "hello"), false, "type 9"},
        {body(FAKE_PING_MESSAGE, "x"), false, "type 111"},
        {body(SENATE_LEVELUP_CHAT_NTF, "x"), false, "type 1"},
        {body(QUIT_ALLIANCE_CHAT_NTF, "x"), false, "type 3"},
        {R"({"type":"x5"})", false, "type not a number"},
        {"not json \"type\"", false, "not JSON"},
        // Read as the chat service's guard reads it: a body that is not a JSON object from its
        // first byte was never vouched.
        {"\xEF\xBB\xBF" + body(NORMAL_MESSAGE, "hello"), false, "a byte-order mark first"},
        {" " + body(NORMAL_MESSAGE, "hello"), false, "a space first"},
        {body(NORMAL_MESSAGE, ""), false, "text without text"},
        {body(SHARE_POS_MESSAGE, "", 2002, kPeerJid, "3#120#455"), true, "position, empty text"},
        {body(SHARE_POS_MESSAGE, "x", 2002, kPeerJid, "3#120"), false, "position of 2 parts"},
        {body(SHARE_POS_MESSAGE, "x", 2002, kPeerJid, "3#120#455#9"), false, "4 parts"},
        {body(SHARE_MAIL_MESSAGE, "x", 2002, kPeerJid, "A VS B#778"), true, "report"},
        {body(SHARE_MAIL_MESSAGE, "x", 2002, kPeerJid, "A#B VS C#778"), true, "# in a title"},
        {body(SHARE_MAIL_MESSAGE, "x", 2002, kPeerJid, "A VS B#"), false, "report without id"},
        {body(SHARE_MAIL_MESSAGE, "x", 2002, kPeerJid, "A VS B#77x"), false, "id not a number"},
        {body(RECRUIT_NTF, "x"), false, "recruit without alliance"},
        {body(RALLY_CHAT_NTF, "x"), false, "rally without its text"},
        // The declared sender must be the authenticated one.
        {body(NORMAL_MESSAGE, "hi", 2002, "gateway|vyr|3003@localhost"), false, "forged JID"},
        {body(NORMAL_MESSAGE, "hi", 3003, kPeerJid), false, "forged Uid"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KZ_Chat_ParseMessage(*received(c.body)), c.accepted) << c.why;
    }
    // A shared report keeps its whole title and a replay id beyond 32 bits.
    auto report = received(body(SHARE_MAIL_MESSAGE, "x", 2002, kPeerJid, "#1 A#B VS C#5000000001"));
    ASSERT_TRUE(KZ_Chat_ParseMessage(*report));
    EXPECT_EQ(report->GetSubParam()->GetChar("MailInfo"), "#1 A#B VS C");
    // Read with GetInt64, since 5'000'000'001 cut to 32 bits would come out as 705'032'705.
    EXPECT_EQ(report->GetSubParam()->GetInt64("ReplayID"), 5'000'000'001);
}

TEST_F(ChatCodec, DecodedFieldsOfSharesAndSender) {
    // Three parts are enough for acceptance even when one is no number: the "x" becomes 0 and its
    // neighbours keep their values. A report's id is treated more strictly.
    auto pos = received(body(SHARE_POS_MESSAGE, "here", 2002, kPeerJid, "3#x#455"));
    ASSERT_TRUE(KZ_Chat_ParseMessage(*pos));
    const qorex::QXProperty* p = pos->GetSubParam();
    EXPECT_EQ(p->GetInt("Zone"), 3);
    EXPECT_EQ(p->GetInt("X"), 0);  // not a number
    EXPECT_EQ(p->GetInt("Y"), 455);
    EXPECT_EQ(p->GetInt64("sender_id"), 2002);
    EXPECT_EQ(p->GetChar("sender_chataccount"), kPeerJid);
    EXPECT_EQ(p->GetChar("President"), "false");
    EXPECT_EQ(p->GetInt("TranslationStatus"), qorex::MSG_NOT_TRANSLATE);
    auto mail = received(body(SHARE_MAIL_MESSAGE, "gg", 2002, kPeerJid, "A VS B#778"));
    ASSERT_TRUE(KZ_Chat_ParseMessage(*mail));
    EXPECT_EQ(mail->GetSubParam()->GetChar("MailInfo"), "A VS B");
    // Depends on pos having been parsed before mail; parsing them the other way round would turn
    // the comparison around.
    EXPECT_EQ(mail->GetSubParam()->GetInt("ReplayID"), 778);
    // Each accepted body draws a fresh, growing local id.
    EXPECT_GT(mail->GetSubParam()->GetInt("local_id"), pos->GetSubParam()->GetInt("local_id"));
}

// A body whose pictures the chat service could not vouch for comes without them: it is read,
// with the system icon and no alliance tag.
TEST_F(ChatCodec, ABodyWithoutItsPicturesIsReadWithTheDefaults) {
    // Icon, Avatar, VIP and the alliance members are missing here, but JID and Uid stay, because
    // the sender check still needs them.
    auto m = received(R"({"type":"5","JID":")" + std::string(kPeerJid) +
                      R"(","Name":"Thalia","Uid":"2002","Msg":"plain"})");
    ASSERT_TRUE(KZ_Chat_ParseMessage(*m));
    const qorex::QXProperty* bag = m->GetSubParam();
    EXPECT_EQ(bag->GetInt("sender_icon"), 0);
    EXPECT_EQ(bag->GetChar("sender_avatar"), "");
    EXPECT_EQ(bag->GetChar("sender_allianceName"), "");
    EXPECT_EQ(Chat_Helper_GetChatMessageSenderName(m.get()), "Thalia");
}

// A peer's counts and ids outside 0..INT32_MAX read as none, never as a number cut to 32 bits.
TEST_F(ChatCodec, APeersNumbersOutOfRangeReadAsNone) {
    // The large values are chosen so that a plain cut would show: 4294967298 is 2^32 + 2 and
    // -4294967294 is -2^32 + 2, so both would read as 2 instead of 0. 2147483647 is the largest
    // value kept, and one more reads as 0.
    struct Case {
        const char* value;
        int read;
    } cases[] = {{"3", 3},          {"-7", 0},         {"2147483647", 2147483647},
                 {"2147483648", 0}, {"4294967298", 0}, {"-4294967294", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The value reaches the decoder by two ways: three times in ExpandData for Zone, X and Y,
        // and as members of the parsed object, which is then written out again.
        std::unique_ptr<qorex::Cjson> b =
            qorex::Cjson::Create(body(SHARE_POS_MESSAGE, "here", 2002, kPeerJid,
                                      std::string(c.value) + "#" + c.value + "#" + c.value));
        ASSERT_TRUE(b);
        for (const char* member : {"Icon", "AllianceID", "GodID", "VIP"})
            b->SetValueStr(member, c.value);
        auto m = received(b->toString());
        ASSERT_TRUE(KZ_Chat_ParseMessage(*m));
        const qorex::QXProperty* bag = m->GetSubParam();
        for (const char* key :
             {"sender_icon", "sender_allianceID", "GodID", "VIP", "Zone", "X", "Y"})
            EXPECT_EQ(bag->GetInt(key), c.read) << key;
    }
}

TEST_F(ChatCodec, AMutedPlayerGetsTheTipAndSendsNothing) {
    // Logged in, so that an empty wire can be put down to the mute and not to a message waiting
    // for a login.
    logIn();
    wire->sent.clear();
    // One minute after the fixture's clock, which stands still during this test's sends. The
    // second value equals the clock, so a mute holds only while its end lies strictly ahead.
    qorex::CAccountData::GetInstance()->SetInt64Param("MuteExpiredMs", 1'800'000'060'000);
    EXPECT_FALSE(KZ_Chat_DoSendP2GTextMessage(kKingdom, "hello", "", NORMAL_MESSAGE));
    EXPECT_TRUE(wire->sent.empty());
    // A mute that ends now is over.
    qorex::CAccountData::GetInstance()->SetInt64Param("MuteExpiredMs", 1'800'000'000'000);
    EXPECT_TRUE(KZ_Chat_DoSendP2GTextMessage(kKingdom, "hello", "", NORMAL_MESSAGE));
    EXPECT_EQ(wire->sent.size(), 1u);
}

TEST_F(ChatCodec, ARecruitToABlockedPlayerSendsNothing) {
    logIn();
    wire->sent.clear();
    // The blocked address contains the id 2002. The recruit call below gets just that number, so
    // the block has to be found from the player id.
    Chat_Helper_AddBlockUser(R"({"jid":"gateway|vyr|2002@localhost","name":"T"})", kPeerJid);
    EXPECT_FALSE(Chat_PrivateRecruitMsg(2002));
    EXPECT_TRUE(Chat_PrivateRecruitMsg(3003));
    // Counted after both calls: one message in total means the refused recruit left nothing on the
    // wire, and the address below shows that it is the one for 3003.
    ASSERT_EQ(wire->sent.size(), 1u);
    EXPECT_EQ(wire->sent[0].to, "gateway|vyr|3003@localhost");
}

}  // namespace
}  // namespace polis::test
