// New guests of the development server are players of their own, and a restart (a new world)
// hands no device another's player nor replaces an account: the portal's "auth" as devices ask it.
#include "devserver/Server.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PeerClient.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace polis::test {
namespace {

struct Auth {
    std::string code, account, pwd, token;
    int64_t userId = 0;
};

// An "auth" of a device: as a new guest (no account), or with the account it stores.
Auth authOf(devserver::Server& server, const std::string& device, const std::string& account = "",
            const std::string& pwd = "") {
    httplib::Client http(server.host(), server.portalPort());
    const nlohmann::json ask = {{"username", account},
                                {"pwd", pwd},
                                {"open_udid", device},
                                {"server_id", 1},
                                {"user_id", 0}};
    const auto answer = http.Post("/auth", ask.dump(), "application/json");
    if (!answer) return {};
    const nlohmann::json body = nlohmann::json::parse(answer->body, nullptr, false);
    return {body.value("code", ""), body.value("account", ""), body.value("pwd", pwd),
            body.value("token", ""), body.value("user_id", int64_t{0})};
}

// What the world holds of the users: each one's tile and alliance, and the seeded players' ids.
struct Seen {
    std::set<std::pair<int, int>> tiles;
    std::set<int> alliances;
};
Seen seenOf(devserver::Server& server, const std::vector<int64_t>& users) {
    Seen seen;
    server.run([&] {
        for (int64_t user : users) {
            const nlohmann::json* p = server.world().player(user);
            if (!p) continue;
            seen.tiles.emplace(p->value("XPos", -1), p->value("YPos", -1));
            seen.alliances.insert(p->value("AllianceID", -1));
        }
    });
    return seen;
}

// Every player the seed holds: no new guest may be one of them.
std::set<int64_t> seededPlayers() {
    devserver::World seed;
    EXPECT_TRUE(seed.load(devserver::Server::Options().seedDir));
    std::set<int64_t> ids;
    for (const auto& p : seed.doc("players")["players"]) ids.insert(p.value("ID", int64_t{0}));
    return ids;
}

TEST(DevServerGuests, ThreeNewGuestsAreThreePlayersOfTheirOwnOnThreeTilesInNoAlliance) {
    devserver::Server server;
    ASSERT_TRUE(server.start());
    std::vector<int64_t> users;
    for (const char* device : {"guest-a", "guest-b", "guest-c"}) {
        const Auth a = authOf(server, device);
        ASSERT_EQ(a.code, "0") << device;
        users.push_back(a.userId);
    }
    const std::set<int64_t> seeded = seededPlayers();
    EXPECT_EQ(std::set<int64_t>(users.begin(), users.end()).size(), 3u);
    for (int64_t user : users) EXPECT_FALSE(seeded.count(user)) << user;
    const Seen seen = seenOf(server, users);
    EXPECT_EQ(seen.tiles.size(), 3u);
    EXPECT_EQ(seen.alliances, std::set<int>{0});
    // The seeded player is reached through its seeded account alone.
    EXPECT_EQ(authOf(server, "elsewhere", kSeededAccount, kSeededPassword).userId, kSeededPlayer);
    server.stop();
}

TEST(DevServerGuests, AfterARestartReturningDevicesAreNewPlayersOfTheirOwnUnderTheirAccounts) {
    std::vector<Auth> stored;
    {
        devserver::Server before;
        ASSERT_TRUE(before.start());
        for (const char* device : {"back-a", "back-b", "back-c"})
            stored.push_back(authOf(before, device));
        before.stop();
    }
    // The restarted server knows none of the three accounts the devices stored.
    devserver::Server after;
    ASSERT_TRUE(after.start());
    const std::set<int64_t> seeded = seededPlayers();
    std::vector<int64_t> users;
    for (size_t i = 0; i < stored.size(); ++i) {
        const Auth again = authOf(after, "back-" + std::string(1, char('a' + i)), stored[i].account,
                                  stored[i].pwd);
        ASSERT_EQ(again.code, "0");
        EXPECT_EQ(again.account, stored[i].account);
        EXPECT_FALSE(seeded.count(again.userId)) << again.userId;
        users.push_back(again.userId);
    }
    EXPECT_EQ(std::set<int64_t>(users.begin(), users.end()).size(), 3u);
    const Seen seen = seenOf(after, users);
    EXPECT_EQ(seen.tiles.size(), 3u);
    EXPECT_EQ(seen.alliances, std::set<int>{0});
    // Each logs in again as the player it became, with its own password only.
    for (size_t i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(authOf(after, "any", stored[i].account, stored[i].pwd).userId, users[i]);
        EXPECT_EQ(authOf(after, "any", stored[i].account, "not-the-password").code, "403");
    }
    after.stop();
}

// One device before a restart, a new device after it, then the first again: the newcomer is not
// given the first device's name, so the first device's stored account logs in and plays.
TEST(DevServerGuests, AReturningDevicePlaysThoughANewDeviceCameFirstAfterTheRestart) {
    Auth first;
    {
        devserver::Server before;
        ASSERT_TRUE(before.start());
        first = authOf(before, "first-device");
        ASSERT_EQ(first.code, "0");
        before.stop();
    }
    devserver::Server after;
    ASSERT_TRUE(after.start());
    const Auth second = authOf(after, "second-device");
    ASSERT_EQ(second.code, "0");
    EXPECT_NE(second.account, first.account) << "a restarted server gave a name again";

    PeerClient returning(after);
    ASSERT_TRUE(returning.logInAs(first.account, first.pwd)) << "the first device was refused";
    EXPECT_NE(returning.userId(), second.userId);
    const Auth again = authOf(after, "first-device", first.account, first.pwd);
    EXPECT_EQ(again.code, "0");
    EXPECT_EQ(again.userId, returning.userId());
    after.stop();
}

TEST(DevServerGuests, NewGuestsAfterAnAccountStoredUnderAGuestNameLeaveItWorking) {
    devserver::Server server;
    ASSERT_TRUE(server.start());
    // A device from an earlier run stored a guest name; three new guests come after it.
    const std::string stored = "guest00000000000000a3";
    const Auth returning = authOf(server, "returning-device", stored, "its-own-secret");
    ASSERT_EQ(returning.code, "0");
    std::set<std::string> names = {returning.account};
    for (const char* device : {"new-1", "new-2", "new-3"}) {
        const Auth guest = authOf(server, device);
        ASSERT_EQ(guest.code, "0");
        EXPECT_TRUE(names.insert(guest.account).second) << guest.account << " given twice";
        EXPECT_NE(guest.userId, returning.userId);
    }
    const Auth again = authOf(server, "returning-device", stored, "its-own-secret");
    EXPECT_EQ(again.code, "0");
    EXPECT_EQ(again.userId, returning.userId);
    server.stop();
}

// Only names of the form the portal gives its guests are taken in unknown. Any other name (a
// platform account's, whose name is no secret, or a seeded one written otherwise) is refused
// with the box that has the player sign out and bind again, and makes nothing; a platform
// account is had through its bind alone, which decides who owns it.
TEST(DevServerGuests, AStrangersClaimOfAnUnknownPlatformNameIsRefusedAndABindDecidesItsOwner) {
    devserver::Server server;
    ASSERT_TRUE(server.start());
    size_t accounts = 0;
    server.run([&] { accounts = server.world().accountCount(); });
    for (const char* name : {"facebook:5150", "googleplus:5150", "LYSANDER", "lysander ",
                             "guest0123", "guest00000000000000A3", "guest00000000000000a3 "}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(authOf(server, "stranger", name, "squat").code, "480");
    }
    size_t after = 0;
    server.run([&] { after = server.world().accountCount(); });
    EXPECT_EQ(after, accounts) << "a refused name made an account";

    const Auth owner = authOf(server, "owner-device");
    ASSERT_EQ(owner.code, "0");
    httplib::Client http(server.host(), server.portalPort());
    const nlohmann::json bind = {{"token", owner.token},
                                 {"username", "facebook:5150"},
                                 {"pwd", "owner-platform-token"},
                                 {"user_id", owner.userId}};
    const auto bound = http.Post("/bind", bind.dump(), "application/json");
    ASSERT_TRUE(bound);
    EXPECT_EQ(nlohmann::json::parse(bound->body, nullptr, false).value("code", -1), 0);
    const Auth platform = authOf(server, "owner-device", "facebook:5150", "owner-platform-token");
    EXPECT_EQ(platform.code, "0");
    EXPECT_EQ(platform.userId, owner.userId);
    EXPECT_EQ(authOf(server, "stranger", "facebook:5150", "squat").code, "403");
    server.stop();
}

}  // namespace
}  // namespace polis::test
