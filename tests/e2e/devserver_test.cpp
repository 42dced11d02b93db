// The development server against the client's core over real loopback sockets and HTTP: the
// heartbeat, pushes and dropped connections the tests of every area stand on; and its readers of
// seed documents.
#include "CProto.pb.h"
#include "devserver/JsonMessage.h"
#include "devserver/Resources.h"
#include "devserver/SampleTables.h"
#include "devserver/SeedDir.h"
#include "devserver/World.h"
#include "devserver/areas/worldmap.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Util/Util.h"
#include "qorex/ClientSink.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "script/Registry.h"
#include "tests/support/EndToEnd.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <set>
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

    // Within the time a connection has to log in.
    e2e.server().advanceClock(10'000);
    Packet_Cmd(TIME_REQ);
    ASSERT_TRUE(e2e.runUntil([&] { return recorder.times.size() == 2; }, 300));
    EXPECT_EQ(recorder.times[1], 1'800'000'010'000);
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
    EXPECT_GT(answer.value("user_id", 0), kSeededPlayer);  // a new player of its own
    EXPECT_FALSE(answer.value("token", "").empty());
    EXPECT_EQ(answer.value("gate_port", ""), std::to_string(e2e.server().gamePort()));

    auto wrong = http.Post("/auth", R"({"username":"tester","pwd":"nope","open_udid":"x"})",
                           "application/json");
    ASSERT_TRUE(wrong);
    EXPECT_TRUE(nlohmann::json::parse(wrong->body).value("token", "").empty());
    EXPECT_EQ(http.Post("/nosuch", "{}", "application/json")->status, 404);
    // A field of the wrong type is a bad request; the device's next honest one is answered.
    auto typed = http.Post("/auth", R"({"username":7,"pwd":"","open_udid":"e2e-typed"})",
                           "application/json");
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->status, 400);
    auto again = http.Post("/auth", R"({"username":"","pwd":"","open_udid":"e2e-typed"})",
                           "application/json");
    ASSERT_TRUE(again);
    EXPECT_EQ(nlohmann::json::parse(again->body).value("code", ""), "0");
}

// The server's readers of seed documents: a missing member, or a document that is no object,
// reads as an empty object; a resource tile's seeded type names its tile kind, a farm by default.
TEST(DevServerSeed, MissingMembersReadEmptyAndResourceTilesHaveTheirKinds) {
    const nlohmann::json doc = {{"list", {1, 2}}, {"part", {{"a", 1}}}};
    EXPECT_EQ(devserver::memberOf(doc, "list"), nlohmann::json({1, 2}));
    EXPECT_EQ(devserver::memberOf(doc, "part").value("a", 0), 1);
    EXPECT_EQ(devserver::memberOf(doc, "none"), nlohmann::json::object());
    EXPECT_EQ(devserver::memberOf(nlohmann::json(), "none"), nlohmann::json::object());
    EXPECT_EQ(devserver::memberOf(nlohmann::json::array({1}), "none"), nlohmann::json::object());

    EXPECT_EQ(devserver::resourceTileType("wood"), TILE_LOGGINGCAMP);
    EXPECT_EQ(devserver::resourceTileType("iron"), TILE_MINECAMP);
    EXPECT_EQ(devserver::resourceTileType("coin"), TILE_THEATRE);
    EXPECT_EQ(devserver::resourceTileType("food"), TILE_FARM);
    EXPECT_EQ(devserver::resourceTileType(""), TILE_FARM);
}

// Every monster the seed puts on the map (the rebels, the guard of an unowned temple) is a row of
// the monster table the client reads, so its page opens.
TEST(DevServerSeed, EverySeededMonsterIsARowOfTheMonsterTable) {
    std::set<int> monsters;
    for (const devserver::SampleRow& row : devserver::readSampleTable("PVEEnemyData.bin"))
        monsters.insert(devserver::cellInt(row, "ID"));
    EXPECT_EQ(monsters.count(devserver::kWorldmapDefaultMonster), 1u);
    devserver::World world;
    ASSERT_TRUE(world.load(devserver::builtInSeedDir()));
    int seeded = 0;
    for (const char* doc : {"rebels", "temples"}) {
        for (const auto& entry : devserver::memberOf(world.doc(doc), doc)) {
            const int monster = entry.value("cfgId", devserver::kWorldmapDefaultMonster);
            EXPECT_EQ(monsters.count(monster), 1u) << doc << " " << entry.dump();
            ++seeded;
        }
    }
    EXPECT_GE(seeded, 3);
}

}  // namespace
}  // namespace polis::test
