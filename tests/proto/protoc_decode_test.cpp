// Bytes written by the generated classes decode with protoc's own decoder against the schema
// files, so a server built from the same files reads what the client sends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "game/protobuf/MessageOps.h"
#include "proto/ProtoPaths.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// protoc --decode of `bytes` as class `type`: its output, and its warnings in `warnings`. The
// paths are the build's own, never input.
std::string protocDecode(const std::string& type, const std::string& bytes,
                         std::string* warnings = nullptr) {
    // Test processes run side by side: each names its files by its own process id.
    const std::string dir = testing::TempDir() + "/polis_decode_" + std::to_string(::getpid());
    const std::string in = dir + "_in.bin";
    const std::string out = dir + "_out.txt";
    const std::string err = dir + "_err.txt";
    std::ofstream(in, std::ios::binary) << bytes;
    // The second file imports the first, so it decodes the classes of both.
    const std::string schema = "CProto1.proto";
    const std::string command = std::string("'") + polis_proto::protocPath() +
                                "' --decode=protocol." + type + " -I '" + polis_proto::schemaDir() +
                                "' '" + polis_proto::schemaDir() + "/" + schema + "' < '" + in +
                                "' > '" + out + "' 2> '" + err + "'";
    const int rc = std::system(command.c_str());
    EXPECT_EQ(rc, 0) << command << "\n" << readFile(err);
    if (warnings) *warnings = readFile(err);
    return readFile(out);
}

void expectDecodesAs(const google::protobuf::Message& message) {
    SCOPED_TRACE(message.GetDescriptor()->name());
    EXPECT_EQ(protocDecode(message.GetDescriptor()->name(), game::proto::Serialize(message)),
              message.DebugString());
}

TEST(ProtocDecode, ThePlayerRecordWithEveryKindOfField) {
    protocol::UserInfo info;
    info.set_id(int64_t{1} << 42);
    info.set_name("Ærøskøbing");
    info.set_level(17);
    info.set_power(9'000'000'000LL);
    info.mutable_alliance()->set_allianceid(77);
    info.mutable_alliance()->set_abbr("ABC");
    info.mutable_alliance()->set_logo(3);
    for (int server : {1, 2}) {
        protocol::MapTitle* title = info.add_title();
        title->set_serverid(server);
        title->set_titleid(server * 10);
    }
    info.set_islike(true);
    info.set_bigmap(false);
    info.set_miscbitdata(-5);
    expectDecodesAs(info);
}

TEST(ProtocDecode, RequestsAndNotificationsOfTheFirstModule) {
    protocol::LoginInfo login;
    login.set_accounttype(1);
    login.set_token("tok");
    login.set_userid(123456789012LL);
    login.set_thirdpartdeviceid("af-1");
    expectDecodesAs(login);

    protocol::UserBonus bonus;
    bonus.set_marchspeedpercent(0.25f);
    bonus.add_costbonuslist()->set_armytype(3);
    bonus.mutable_costbonuslist(0)->set_costresbonus(0.5f);
    bonus.set_rallytime(300000);
    expectDecodesAs(bonus);

    protocol::SingleInt32 single;
    single.set_id(-1);
    expectDecodesAs(single);
}

TEST(ProtocDecode, AnUnsetRequiredFieldIsOnlyAWarningThere) {
    std::string warnings;
    EXPECT_EQ(
        protocDecode("SingleInt64", game::proto::Serialize(protocol::SingleInt64()), &warnings),
        "");
    EXPECT_NE(warnings.find("missing required fields"), std::string::npos) << warnings;
}

TEST(ProtocDecode, MessagesOfTheSecondModule) {
    protocol::PlayerGuide guide;
    guide.set_guideid(12);
    expectDecodesAs(guide);

    protocol::SetWarningCntReq warning;
    warning.set_armycnt(int64_t{1} << 33);
    expectDecodesAs(warning);
}

}  // namespace
