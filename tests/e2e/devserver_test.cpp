// The development server against the client's core over real loopback sockets and HTTP: the
// heartbeat, pushes and dropped connections the tests of every area stand on.
#include "CProto.pb.h"
#include "game/Enum/Cmd.h"
#include "game/Util.h"
#include "qorex/ClientSink.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "script/Registry.h"
#include "tests/support/EndToEnd.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <vector>

namespace polis::test {
namespace {

// Records the server times of every TIME_NTF and the lost connections the core reports.
struct Recorder {
    std::vector<int64_t> times;
    int lost = 0;
    void install() {
        auto& registry = script::Registry::instance();
        registry.define<qorex::calls::PacketHandler>("Test_OnTime", [this](const std::string& b) {
            protocol::TimeNtfInfo t;
            if (t.ParsePartialFromString(b)) times.push_back(t.t());
        });
        registry.define<qorex::calls::Plain>("Gamelogic_SocketClosed", [this] { ++lost; });
        qorex::ClientSinkCallbackMgr::GetInstance()->RegisterScriptFunc(TIME_NTF, "Test_OnTime");
    }
};

class DevServerTest : public ::testing::Test {
  protected:
    EndToEnd e2e{EndToEnd::Options{1'800'000'000'000, false}};
    Recorder recorder;
    bool connect() { return e2e.connectClient(); }
};

TEST_F(DevServerTest, AnswersTheHeartbeatWithItsOwnClock) {
    ASSERT_TRUE(e2e.started());
    recorder.install();
    ASSERT_TRUE(connect());
    Packet_Cmd(TIME_REQ);
    ASSERT_TRUE(e2e.runUntil([&] { return recorder.times.size() == 1; }, 300));
    EXPECT_EQ(recorder.times[0], 1'800'000'000'000);

    e2e.server().advanceClock(30'000);
    Packet_Cmd(TIME_REQ);
    ASSERT_TRUE(e2e.runUntil([&] { return recorder.times.size() == 2; }, 300));
    EXPECT_EQ(recorder.times[1], 1'800'000'030'000);
    EXPECT_EQ(e2e.server().receivedCount(TIME_REQ), 2);
}

TEST_F(DevServerTest, PushesToASessionAndDropsIt) {
    recorder.install();
    ASSERT_TRUE(connect());
    protocol::TimeNtfInfo pushed;
    pushed.set_t(42);
    e2e.server().push(0, TIME_NTF, pushed);  // sessions not logged in yet
    ASSERT_TRUE(e2e.runUntil([&] { return !recorder.times.empty(); }, 300));
    EXPECT_EQ(recorder.times[0], 42);

    e2e.server().dropClient();
    ASSERT_TRUE(e2e.runUntil([&] { return recorder.lost == 1; }, 300));
    EXPECT_FALSE(qorex::ClientSink::GetInstance()->IsConnected());
}

TEST_F(DevServerTest, PortalAnswersCheckversionAndAuthenticatesAGuest) {
    httplib::Client http(e2e.server().host(), e2e.server().portalPort());
    auto check = http.Post("/checkversion", R"({"channelid":1,"language":1})", "application/json");
    ASSERT_TRUE(check);
    EXPECT_EQ(check->status, 200);
    EXPECT_EQ(nlohmann::json::parse(check->body).value("minver", ""), "1");

    auto auth = http.Post("/auth", R"({"username":"","pwd":"","open_udid":"e2e","user_id":0})",
                          "application/json");
    ASSERT_TRUE(auth);
    const auto answer = nlohmann::json::parse(auth->body);
    EXPECT_EQ(answer.value("code", ""), "0");
    EXPECT_EQ(answer.value("user_id", 0), 1001);
    EXPECT_FALSE(answer.value("token", "").empty());
    EXPECT_EQ(answer.value("gate_port", ""), std::to_string(e2e.server().gamePort()));

    auto wrong = http.Post("/auth", R"({"username":"tester","pwd":"nope","open_udid":"x"})",
                           "application/json");
    ASSERT_TRUE(wrong);
    EXPECT_TRUE(nlohmann::json::parse(wrong->body).value("token", "").empty());
    EXPECT_EQ(http.Post("/nosuch", "{}", "application/json")->status, 404);
}

}  // namespace
}  // namespace polis::test
