// The royal city's checks on the development server, from two players' own packets: the
// president gives titles of his own kingdom only, to its players and never to himself; a buff
// cast on land without a city is refused before the points are taken; the announcement is cut at
// a character, never inside one.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/Server.h"
#include "devserver/World.h"
#include "devserver/areas/royal.h"
#include "game/Enum/Cmd.h"
#include "game/Rezerur/Rezerur_SkillEffect.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PeerClient.h"

#include <gtest/gtest.h>

#include <string>

namespace polis::test {
namespace {

class RoyalChecks : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(e2e.started());
        ASSERT_TRUE(president.logIn("royal-president"));
        ASSERT_TRUE(other.logIn("royal-other"));
        e2e.server().run([&] { devserver::royalCapture(e2e.server(), 7, president.userId()); });
        for (PeerClient* p : {&president, &other}) {
            ASSERT_TRUE(p->waitFor(MAP_NOTICE));  // the capture, heard by everyone
            p->take(MAP_NOTICE);
        }
    }
    // The president's request is refused with the common refusal.
    void refused(int command, const google::protobuf::MessageLite& body) {
        president.take(COMMON_ACK);
        president.send(command, body);
        ASSERT_TRUE(president.waitFor(COMMON_ACK));
        const auto ack = president.last<protocol::CommonAckInfo>(COMMON_ACK);
        EXPECT_EQ(ack.api(), command);
        EXPECT_GT(ack.code(), 0);
    }
    int points() {
        president.take(MONUMENT_ACK);
        president.send(MONUMENT_REQ, protocol::MonumentReqInfo());
        EXPECT_TRUE(president.waitFor(MONUMENT_ACK));
        return president.last<protocol::MonumentDetailInfo>(MONUMENT_ACK).donatepoint();
    }
    void setKingdom(int64_t user, int kingdom) {
        e2e.server().run(
            [&] { (*e2e.server().world().player(user))["LocationServerID"] = kingdom; });
    }
    EndToEnd e2e{EndToEnd::Options{.boot = false}};
    PeerClient president{e2e.server()};
    PeerClient other{e2e.server()};
};

TEST_F(RoyalChecks, TitlesGoToTheOwnKingdomsPlayersAndNeverToThePresident) {
    protocol::TitleChangeInfo appoint;
    appoint.set_serverid(1);
    appoint.set_titleid(2);
    appoint.set_targetid(president.userId());
    refused(TITLE_CHANGE_REQ, appoint);  // a lower title for himself
    appoint.set_targetid(other.userId());
    appoint.set_serverid(2);
    refused(TITLE_CHANGE_REQ, appoint);  // another kingdom's title
    appoint.set_serverid(1);
    setKingdom(other.userId(), 2);
    refused(TITLE_CHANGE_REQ, appoint);  // a player of another kingdom
    setKingdom(other.userId(), 1);
    president.send(TITLE_CHANGE_REQ, appoint);
    ASSERT_TRUE(other.waitFor(MAP_NOTICE));
    const auto notice = other.last<protocol::CommonNoticeInfo>(MAP_NOTICE);
    EXPECT_EQ(notice.title().titleid(), 2);
    EXPECT_EQ(notice.title().userid(), other.userId());
}

TEST_F(RoyalChecks, ABuffOnLandWithoutACityIsRefusedBeforeItIsPaid) {
    const int before = points();
    protocol::MonumentSkillRelease buff;
    buff.set_skillid(PRESIDENT_SKILL_BUFF_GATHER);
    buff.mutable_target()->mutable_pos()->set_xpos(300);
    buff.mutable_target()->mutable_pos()->set_ypos(300);
    refused(MONUMENT_RELEASE_SKILL_REQ, buff);
    EXPECT_EQ(points(), before);
    // On Kleon's city it is cast and paid.
    buff.mutable_target()->mutable_pos()->set_xpos(kKleonX);
    buff.mutable_target()->mutable_pos()->set_ypos(kKleonY);
    president.send(MONUMENT_RELEASE_SKILL_REQ, buff);
    EXPECT_LT(points(), before);
}

TEST_F(RoyalChecks, TheAnnouncementIsCutAtACharacter) {
    // 1,999 bytes and then a two-byte character: the character does not fit and goes whole.
    protocol::ChangeMonumentNoteInfo note;
    note.set_serverid(1);
    note.set_note(std::string(1999, 'a') + "\xC3\xA9");
    president.take(MONUMENT_NOTE_NTF);
    president.send(MONUMENT_NOTE_MODIFY_REQ, note);
    ASSERT_TRUE(president.waitFor(MONUMENT_NOTE_NTF));
    EXPECT_EQ(president.last<protocol::MonumentNote>(MONUMENT_NOTE_NTF).note(),
              std::string(1999, 'a'));
}

}  // namespace
}  // namespace polis::test
