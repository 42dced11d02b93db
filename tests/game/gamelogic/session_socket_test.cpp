// A lost game socket: the box in the map states and its two ways out, the quick reconnect to the
// last gate with its 30 s bound, the refusal boxes, and the hand-over to the login's retry box
// while logging in or loading.
#include "game/Enum/enumdata.h"
#include "game/Gamelogic/GamelogicSession.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/gamestate/loadstate/loadstate.h"

#include "qorex/CGameLogic.h"
#include "qorex/ClientSink.h"
#include "script/Registry.h"
#include "tests/support/LoadingFixture.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using polis::test::LoadingFixture;

using polis::test::kWaitingPage;

// Plays the loss of the game socket in different states and follows what the player is offered.
// The login's entries are replaced with stubs that note their call, and the connect stub also
// opens a connection on the ClientSink, so the frame tick can carry a reconnect on to the login.
// Tests read the newest message box record and call its handlers directly. The outcome shows in
// the recorded calls, the two reconnect flags, the loading type and the state reached.
class SessionSocket : public LoadingFixture {
  protected:
    SessionSocket() {
        // The login's side, as far as these flows call it.
        auto& r = script::Registry::instance();
        // The stub reads hasGate when it is called, so a test may change the field after the
        // fixture is built.
        r.define<bool()>("Login_CheckHasServerPath", [this] { return hasGate; });
        r.define<void()>("Login_ConnectGameServer", [this] {
            calls.push_back("connect");
            // Without this connection the socket would not come up and the tick would have no
            // reason to send the login.
            qorex::ClientSink::GetInstance()->Connect("127.0.0.1", 1);
        });
        r.define<void()>("Login_Login", [this] { calls.push_back("login"); });
        r.define<void()>("Login_SocketConnectFailed", [this] { calls.push_back("retry box"); });
        r.define<void()>("Login_RetryCreateHttpConnect", [this] { calls.push_back("portal"); });
    }
    // Records are counted from 1, so the length is also the index of the newest one. With no
    // record the result is null, and the press helpers dereference it, so a test needs a box
    // before it presses.
    static const MessageBoxRecord* box() {
        return MessageBox_GetMessagesLen() > 0 ? MessageBox_GetRecord(MessageBox_GetMessagesLen())
                                               : nullptr;
    }
    static bool boxOpen() { return UI_HasPageLayer(kMessageBoxPage); }
    static void pressLeft() { box()->leftFun({}); }
    static void pressRight() { box()->rightFun({}); }

    bool hasGate = true;
    std::vector<std::string> calls;
};

TEST_F(SessionSocket, LossInTheCityOffersLogoutOrReconnect) {
    enter(enGameState_MainCity);
    Gamelogic_SocketClosed();
    ASSERT_TRUE(boxOpen());
    EXPECT_EQ(box()->info, "Could not connect to the server. Check your network and try again.");
    EXPECT_EQ(box()->title, "Network error");
    EXPECT_EQ(box()->leftStr, "Cancel");
    EXPECT_EQ(box()->rightStr, "OK");

    pressRight();
    EXPECT_EQ(calls, std::vector<std::string>{"connect"});
    EXPECT_TRUE(Gamelogic_GetTryReconnect());
    EXPECT_TRUE(Gamelogic_GetIsQuickReconnect());
    EXPECT_TRUE(UI_HasPageLayer(kWaitingPage));

    // The frame tick sends the login again once, when the socket is up; the state stays.
    harness.runFrames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"connect", "login"}));
    // The two flags part here: the try flag falls once the login is sent, while the quick flag
    // stays up, as no answer to that login has come in.
    EXPECT_FALSE(Gamelogic_GetTryReconnect());
    EXPECT_TRUE(Gamelogic_GetIsQuickReconnect());
    EXPECT_EQ(currentState(), enGameState_MainCity);
}

TEST_F(SessionSocket, CancelLogsOut) {
    enter(enGameState_WildMap);
    Gamelogic_SocketClosed();
    pressLeft();
    // The loading type is set by the press itself, before any frame runs.
    EXPECT_EQ(gamestate_GetCurrentLoadingType(), LOADING_LOGOUT);
    EXPECT_TRUE(runUntilState(enGameState_Logo));
}

TEST_F(SessionSocket, OkWithoutAKnownGateLogsOutAtOnce) {
    hasGate = false;
    enter(enGameState_MainCity);
    Gamelogic_SocketClosed();
    pressRight();
    // With no gate known, neither a connect nor a login may be attempted.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(gamestate_GetCurrentLoadingType(), LOADING_LOGOUT);
    EXPECT_FALSE(Gamelogic_GetIsQuickReconnect());
}

TEST_F(SessionSocket, AReconnectThatNeverConnectsOffersTheBoxAgainAfterThirtySeconds) {
    // With the connection failing, the wait can end only by its time limit.
    qorex::ClientSink::GetInstance()->SetVirtualConnectSucceeds(false);
    enter(enGameState_MainCity);
    // The second round shows that the limit starts again with a new attempt and is not used up by
    // the first.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Gamelogic_QuickReconnect();
        ASSERT_TRUE(UI_HasPageLayer(kWaitingPage));
        // Closes the box left by the round before, so that the box found below belongs to this
        // attempt; in the first round there is none to close.
        UI_ClosePageLayerByName(kMessageBoxPage);
        harness.advance(29'000, 0.5);
        EXPECT_FALSE(boxOpen());
        // 29 s plus 1.5 s makes 30.5 s, just past the 30 s limit, in half-second frames.
        harness.advance(1'500, 0.5);
        EXPECT_TRUE(boxOpen()) << attempt;
        EXPECT_EQ(box()->info,
                  "Could not connect to the server. Check your network and try again.");
    }
}

TEST_F(SessionSocket, LossWhileLoggingInEndsInTheLoginsRetryBox) {
    enter(enGameState_Login);
    Gamelogic_SocketClosed();
    EXPECT_FALSE(boxOpen());
    EXPECT_EQ(calls, std::vector<std::string>{"retry box"});
    // Emptied so that the second half sees only what the loss in Logo causes, which is nothing.
    calls.clear();
    enter(enGameState_Logo);
    Gamelogic_SocketClosed();
    EXPECT_TRUE(calls.empty());
}

TEST_F(SessionSocket, LossInTheFrameTheLoginEndedWaitsForTheMap) {
    enter(enGameState_Login);
    // The loading is requested but no frame has run, so the current state is still Login when the
    // socket closes. Going by the state alone would bring up the login's retry box.
    gamestate_Start_load_MainCity(enLoadMainCity_FromLogin);  // the last login answer
    Gamelogic_SocketClosed();
    EXPECT_TRUE(calls.empty());
    ASSERT_TRUE(runUntilState(enGameState_MainCity));
    // The pending loss is taken up by a frame in the map state, so one more is run after the
    // arrival.
    frame();
    EXPECT_TRUE(boxOpen());
}

TEST_F(SessionSocket, LossDuringAMapLoadingIsOfferedOnceTheMapIsReached) {
    enter(enGameState_WildMap);
    gamestate_Start_load_MainCity(0);
    frame();
    ASSERT_EQ(currentState(), enGameState_Loading);
    Gamelogic_SocketClosed();
    EXPECT_FALSE(boxOpen());  // no box while the sequence runs
    ASSERT_TRUE(runUntilState(enGameState_MainCity));
    frame();
    ASSERT_TRUE(boxOpen());
    EXPECT_EQ(box()->info, "Could not connect to the server. Check your network and try again.");
    // The box is closed first, so that one offered a second time in the next frames would be seen.
    UI_ClosePageLayerByName(kMessageBoxPage);
    harness.runFrames(3);
    EXPECT_FALSE(boxOpen());  // offered once
}

TEST_F(SessionSocket, TheLogoutsOwnCloseOffersNothing) {
    enter(enGameState_MainCity);
    Gamelogic_Logout();
    // This frame takes the client into the logout's loading, so the loss arrives in the middle of
    // the sequence.
    frame();
    Gamelogic_SocketClosed();
    ASSERT_TRUE(runUntilState(enGameState_Logo));
    EXPECT_FALSE(boxOpen());
    EXPECT_TRUE(calls.empty());
}

// The server refused the token of the lost session: a retry with it would be refused again, so
// Retry logs in afresh (the logout's road back through the portal) and sends nothing more.
TEST_F(SessionSocket, ARefusedReconnectsRetryIsAFreshLoginNotTheSameTokenAgain) {
    enter(enGameState_MainCity);
    Gamelogic_QuickReconnect();
    // Lets the reconnect run through its connect and login, whose records are then dropped to
    // leave the list empty for the retry.
    harness.runFrames(3);
    calls.clear();
    Gamelogic_LoginFailedNotfity("Refused");
    ASSERT_TRUE(boxOpen());
    EXPECT_EQ(box()->info, "Refused");
    EXPECT_EQ(box()->title, "Notice");
    EXPECT_EQ(box()->rightStr, "Retry");
    // The refusal of a reconnect comes without the help option; the same call for a first login
    // has it.
    EXPECT_FALSE(box()->helpShift);
    pressRight();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(gamestate_GetCurrentLoadingType(), LOADING_LOGOUT);
    // Both flags must be down, or the tick could take the fresh login for a reconnect still under
    // way.
    EXPECT_FALSE(Gamelogic_GetIsQuickReconnect());
    EXPECT_FALSE(Gamelogic_GetTryReconnect());
    EXPECT_TRUE(runUntilState(enGameState_Logo));
}

TEST_F(SessionSocket, ARefusalOfAFirstLoginRetriesFromThePortal) {
    // No reconnect was started here, which is what makes this refusal count as one of a first
    // login.
    Gamelogic_LoginFailedNotfity("Refused");
    ASSERT_TRUE(boxOpen());
    EXPECT_TRUE(box()->helpShift);
    pressRight();
    EXPECT_EQ(calls, std::vector<std::string>{"portal"});
    // The record outlives the right button's handler, so the left way out can be tried on the same
    // box.
    pressLeft();
    EXPECT_EQ(gamestate_GetCurrentLoadingType(), LOADING_LOGOUT);
}

}  // namespace
