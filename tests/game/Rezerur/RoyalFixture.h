// A booted layer with the shipped titles, president skills, donation constants and texts, the
// source layouts, a player of kingdom 7 and helpers to feed the royal city's answers and notices.
#pragma once

#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/UISystem/TipsManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace polis::test {

// Base for the royal city tests. SetUp gives each test a cleared screen, the tables and the
// player's account; detail(), title() and titles() build what the server would send. inject()
// feeds a message in as a packet, and sent() returns the requests that went out, parsed. The
// harness is a member, so it exists before SetUp loads the tables.
class RoyalFixture : public ::testing::Test {
  protected:
    static constexpr int64_t kMe = 1001;
    // Not the owner alliance 9 that detail() uses by default, so the player starts outside the
    // ruling alliance.
    static constexpr int kMyAlliance = 7;

    void SetUp() override {
        PageProbe::freshScreen();
        ASSERT_TRUE(loadShippedTable(DataFileTitle));
        ASSERT_TRUE(loadShippedTable(DataFilePresidentSkill));
        // The text and constants tables are looked up by other kinds of key than the two above, so
        // file and key type are named.
        ASSERT_TRUE(loadShippedTable(DataFileText, "text_en.bin", qorex::enDataKeyType_text));
        ASSERT_TRUE(
            loadShippedTable(DataFileGdConst, "GdConstData.bin", qorex::enDateKeyType_strKey));
        qorex::CAccountData* account = qorex::CAccountData::GetInstance();
        account->SetInt64Param("ID", kMe);
        account->SetIntParam("LocationServerID", 7);
        account->SetInt64Param("AllianceID", kMyAlliance);
        account->SetStringParam("Name", "Me");
    }

    // The defaults describe a stranger's rule: president 2001 is not kMe. Pass kMe to make the
    // player president.
    static protocol::MonumentDetailInfo detail(int status, int64_t president = 2001, int owner = 9,
                                               const std::string& abbr = "ABC") {
        protocol::MonumentDetailInfo d;
        d.mutable_simple()->set_presidentid(president);
        d.mutable_simple()->set_name("Pres");
        d.mutable_simple()->mutable_alliance()->set_allianceid(owner);
        d.mutable_simple()->mutable_alliance()->set_abbr(abbr);
        d.mutable_simple()->mutable_alliance()->set_name("Owners");
        d.mutable_simple()->mutable_alliance()->set_logo(4);
        d.mutable_status()->set_status(status);
        d.set_god(2);
        return d;
    }
    void inject(int command, const google::protobuf::MessageLite& body) {
        // Partial serializing skips the check for required fields, so a test can fill in just what
        // it needs.
        harness.injectPacket(command, body.SerializePartialAsString());
    }
    static protocol::TitleInfo title(int id, int64_t user, const std::string& name = "",
                                     const std::string& abbr = "") {
        protocol::TitleInfo t;
        t.set_titleid(id);
        t.set_userid(user);
        t.set_name(name);
        t.mutable_alliance()->set_abbr(abbr);
        return t;
    }
    // A full title list: title 1 to the president, the given holders, the rest vacant.
    void titles(std::vector<std::pair<int, int64_t>> held) {
        protocol::GovernmentInfo info;
        for (int id = 1; id <= 10; ++id) {
            int64_t user = 0;
            // An id that is not listed keeps user 0, vacant, and title 1 is no exception. With
            // {{3, 1001}} title 3 goes to "P1001"; if an id is listed twice, the last entry wins.
            for (auto [t, u] : held)
                if (t == id) user = u;
            *info.add_list() = title(id, user, "P" + std::to_string(user));
        }
        inject(GOVERNMENT_ACK, info);
    }
    static std::vector<std::string> marquee() {
        // Copied, so later notices do not change what a test has read.
        const auto& list = g_runHorseLight_List();
        return {list.begin(), list.end()};
    }
    template <class M>
    std::vector<M> sent(int command) {
        // M has to be the message that belongs to the command.
        return harness.sentAs<M>(command);
    }

    Harness harness;
};

}  // namespace polis::test
