// The demo guest (app/) against a server that stops and comes back on the same address: in an
// open-ended run, once in the game, it answers the stop's box and then the update check's
// "Could not connect" boxes, each after a longer pause on the client's clock (2 s, 4 s, then 5 s
// at most), and is back in the city as the same player once the new server listens; a counted
// run, and a guest that never reached the game, leave the first "Could not connect" box up.
#include "app/DemoGuest.h"
#include "app/ServerAbsence.h"
#include "game/GameRecord.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/Util/Util.h"
#include "qorex/CAccountData.h"
#include "qorex/CGameLogic.h"
#include "qorex/Host.h"
#include "script/Log.h"
#include "tests/support/EndToEnd.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace polis::test {
namespace {

bool isCouldNotConnect(const MessageBoxRecord* box) {
    return box && box->info == GetGameTextChar("LC_ALERT_Connect_Error_create_socket_failed");
}

class ServerAbsence : public ::testing::Test {
  protected:
    ServerAbsence() = default;
    explicit ServerAbsence(const EndToEnd::Options& options) : e2e(options) {}
    // Frames with the guest playing after each, until `done`; the client's clock time each box
    // stood on the screen is noted, in the order the boxes came.
    bool play(const std::function<bool()>& done, int maxFrames = 3000) {
        return e2e.runUntil(
            [&] {
                demo::guestPlays();
                noteBoxes();
                return done();
            },
            maxFrames);
    }
    // Exactly `frames` frames with the guest playing.
    void playFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            e2e.runFrames(1);
            demo::guestPlays();
            noteBoxes();
        }
    }
    void noteBoxes() {
        const MessageBoxRecord* box = MessageBox_GetShown();
        const int64_t now = e2e.client().clock().nowMs();
        if (box == shown_) return;
        if (shown_) stood.push_back({shownInfo_, now - shownSinceMs_});
        shown_ = box;
        shownInfo_ = box ? box->info : "";
        shownSinceMs_ = now;
    }
    bool reach(int state) {
        return play([&] { return currentGameState() == state; });
    }
    // The seeded player's device plays to the city as the demo's guest.
    void playToCity(bool openEnded) {
        ASSERT_TRUE(e2e.started());
        demo::startRun(openEnded);
        demo::startAgain();
        qorex::Host::instance().start();
        e2e.client().runFrames(2);
        ASSERT_TRUE(e2e.enterFromSplash());
        ASSERT_TRUE(reach(qorex::enGameState_MainCity));
    }

    struct Stood {
        std::string info;
        int64_t ms;
    };
    std::vector<Stood> stood;
    EndToEnd e2e;

  private:
    const MessageBoxRecord* shown_ = nullptr;
    std::string shownInfo_;
    int64_t shownSinceMs_ = 0;
};

TEST_F(ServerAbsence, AnOpenEndedGuestWaitsOutTheServerWithAGrowingPauseAndComesBackAsItself) {
    playToCity(true);
    ASSERT_EQ(qorex::CAccountData::GetInstance()->GetPlayerUserID(), kSeededPlayer);
    e2e.stopServer();
    // The stop's box, then four "Could not connect" boxes of the update check answered.
    ASSERT_TRUE(play([&] { return stood.size() >= 5; }, 30 * 60));
    EXPECT_EQ(stood[0].info, GetGameTextChar("LC_POPBOX_Acc_kickoff_detail2"));
    const std::string kCouldNotConnect =
        GetGameTextChar("LC_ALERT_Connect_Error_create_socket_failed");
    const int64_t pauses[] = {2000, 4000, 5000, 5000, 5000};
    for (size_t i = 0; i < 5; ++i) {
        if (i > 0) {
            EXPECT_EQ(stood[i].info, kCouldNotConnect) << i;
        }
        // Answered in the frame its pause ran out.
        EXPECT_GE(stood[i].ms, pauses[i]) << i;
        EXPECT_LT(stood[i].ms, pauses[i] + 100) << i;
    }
    EXPECT_EQ(currentGameState(), qorex::enGameState_Download);
    EXPECT_TRUE(demo::waitsOutTheServer());

    ASSERT_TRUE(e2e.startServerAgain());
    script::LogCapture capture;
    ASSERT_TRUE(reach(qorex::enGameState_MainCity));
    EXPECT_EQ(qorex::CAccountData::GetInstance()->GetPlayerUserID(), kSeededPlayer);
    EXPECT_EQ(MessageBox_GetShown(), nullptr);
    // Its lines name the player, as the new server's portal has named it.
    int named = 0;
    for (const std::string& line : capture.shownLines())
        named += line.find("] [info] [user 1001] login: authenticated as user 1001") !=
                 std::string::npos;
    EXPECT_EQ(named, 1);
}

// A counted run's guest answers the stop's box and leaves the update check's box up, and so does
// an open-ended guest that never reached the game: their runs end with the portal's error.
TEST_F(ServerAbsence, ACountedRunLeavesTheCouldNotConnectBoxUp) {
    playToCity(false);
    e2e.stopServer();
    ASSERT_TRUE(play([] { return isCouldNotConnect(MessageBox_GetShown()); }, 30 * 30));
    playFrames(30 * 12);
    EXPECT_TRUE(isCouldNotConnect(MessageBox_GetShown()));
    EXPECT_EQ(currentGameState(), qorex::enGameState_Download);
    EXPECT_EQ(stood.size(), 1u);  // the stop's box alone
    EXPECT_FALSE(demo::waitsOutTheServer());
}

TEST_F(ServerAbsence, AGuestThatNeverReachedTheGameLeavesTheCouldNotConnectBoxUp) {
    e2e.stopServer();
    demo::startRun(true);
    demo::startAgain();
    qorex::Host::instance().start();
    e2e.client().runFrames(2);
    ASSERT_TRUE(e2e.enterFromSplash());
    ASSERT_TRUE(play([] { return isCouldNotConnect(MessageBox_GetShown()); }, 30 * 30));
    playFrames(30 * 12);
    EXPECT_TRUE(isCouldNotConnect(MessageBox_GetShown()));
    EXPECT_TRUE(stood.empty());
    EXPECT_FALSE(demo::waitsOutTheServer());
}

// A device back with a guest name of an earlier run, whose new server takes no returning device in
// just now (its minute spent by made-up names): the portal says "try later" (429), and the guest
// that waits out its server presses that box's Retry after its growing pause, as it does for
// "Could not connect", meanwhile not refused for good. Once the made-up names are dropped (they
// never logged in) it is taken in and back in the game.
class ServerAbsenceOfAGuest : public ServerAbsence {
  protected:
    ServerAbsenceOfAGuest() : ServerAbsence(asGuest()) {}
    static EndToEnd::Options asGuest() {
        EndToEnd::Options options;
        options.asNewGuest = true;
        return options;
    }
};

TEST_F(ServerAbsenceOfAGuest, APortalsTryLaterIsAnsweredAsCouldNotConnect) {
    // A newcomer plays from the opening's map: in the game there already.
    const auto inGame = [] {
        const int state = currentGameState();
        return state == qorex::enGameState_BeginMap || state == qorex::enGameState_MainCity;
    };
    ASSERT_TRUE(e2e.started());
    demo::startRun(true);
    demo::startAgain();
    qorex::Host::instance().start();
    e2e.client().runFrames(2);
    ASSERT_TRUE(e2e.enterFromSplash());
    ASSERT_TRUE(play(inGame));
    const std::string account = GetAccountInfo().account;
    e2e.stopServer();
    devserver::Server::Options::Limits spent;
    spent.returningPerMinute = 1;
    ASSERT_TRUE(e2e.startServerAgain(spent));
    httplib::Client portal(e2e.server().host(), e2e.server().portalPort());
    const nlohmann::json madeUp = {{"username", "guest00000000deadbeef"},
                                   {"pwd", "x"},
                                   {"open_udid", "a-made-up-device"},
                                   {"user_id", 0}};
    auto taken = portal.Post("/auth", madeUp.dump(), "application/json");
    ASSERT_TRUE(taken);
    ASSERT_EQ(nlohmann::json::parse(taken->body).value("code", ""), "0");

    const auto tryLaterBoxes = [&] {
        int boxes = 0;
        for (const Stood& box : stood) boxes += box.info.rfind("Err: 2 Code: 429", 0) == 0;
        return boxes;
    };
    const auto tryLaterUp = [] {
        const MessageBoxRecord* box = MessageBox_GetShown();
        return box && box->info.rfind("Err: 2 Code: 429", 0) == 0;
    };
    ASSERT_TRUE(play([&] { return tryLaterBoxes() == 1 && tryLaterUp(); }, 30 * 60));
    EXPECT_TRUE(demo::answersTheShownBox()) << "the run would end as refused";
    // The made-up name never logs in: past the login time it is dropped, and the guest's next
    // Retry is taken in.
    e2e.server().advanceClock(e2e.server().options().limits.loginTimeoutMs);
    ASSERT_TRUE(play([&] { return inGame() && !MessageBox_GetShown(); }));
    EXPECT_EQ(tryLaterBoxes(), 2);
    EXPECT_GE(stood.back().ms, 4000) << "the second was answered after the longer pause";
    EXPECT_EQ(MessageBox_GetShown(), nullptr);
    EXPECT_EQ(GetAccountInfo().account, account);
}

}  // namespace
}  // namespace polis::test
