// The game-state machine: a requested state is entered at the next frame, the old state's leave
// function and the new state's entry function called by name in that order, then the state's
// own per-frame function and the layer's frame.
#include "qorex/CGameLogic.h"
#include "qorex/Host.h"
#include "qorex/HostCalls.h"
#include "script/Registry.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

namespace {

using polis::test::Harness;
using qorex::CGameLogic;

// Replaces the script functions the state machine calls by name with recorders that append to one
// list, so a test compares both which calls were made and their order.
class GameStates : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& r = script::Registry::instance();
        // The lambda keeps only the pointer, which stays valid because the names are string
        // literals.
        for (const char* name :
             {"gamestate_logo_Enter", "gamestate_Update_GameLogo", "gamestate_logo_Leave",
              "Login_StartLogin", "Login_LoginRun", "gamestate_Load_Enter", "gamestate_Load_Update",
              "gamestate_Load_Leave", "gamestate_maincitystate_Enter",
              "gamestate_maincitystate_Leave", "gamestate_worldmapstate_Enter",
              "gamestate_worldmapstate_Leave", "gamestate_beginmapstate_Enter",
              "gamestate_beginmapstate_Leave", "gamestate_Start_load_Base"}) {
            r.define<qorex::calls::Plain>(name, [this, name] { calls.push_back(name); });
        }
        // Besides recording, this one asks for the Logo state, which is what gives the start test
        // a state to enter.
        r.define<qorex::calls::Plain>("gamestate_Start_GameLogo", [this] {
            calls.push_back("gamestate_Start_GameLogo");
            logic->SetNextState(qorex::enGameState_Logo);
        });
        r.define<qorex::calls::DownloadEnter>(
            "gamestate_downloadSendRequest",
            [this](int channel, const std::string& version, int lb) {
                calls.push_back("gamestate_downloadSendRequest(" + std::to_string(channel) + "," +
                                version + "," + std::to_string(lb) + ")");
            });
        // The frame time is ignored, as only the state number is compared.
        r.define<qorex::calls::FrameUpdate>("Gamelogic_Update", [this](int state, double) {
            calls.push_back("Gamelogic_Update(" + std::to_string(state) + ")");
        });
    }
    // One frame; the calls it made.
    std::vector<std::string> frame() {
        // Dropping earlier calls first means the result holds this frame alone, without anything
        // recorded between frames.
        calls.clear();
        harness.runFrames(1);
        return calls;
    }

    // Declared before logic, so the harness is built before GetInstance is called.
    Harness harness{{.boot = false}};
    CGameLogic* logic = CGameLogic::GetInstance();
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(GameStates, AChangeCallsTheOldLeaveThenTheNewEntryByNameAtTheNextFrame) {
    struct Step {
        int to;
        Calls calls;
    };
    // Each row starts from the state the row before ended in. The first has no leave call because
    // no state is current yet. The city and map rows have no per-frame function of their own, so
    // only Gamelogic_Update follows their entry.
    const std::vector<Step> road = {
        {qorex::enGameState_Loading,
         {"gamestate_Load_Enter", "gamestate_Load_Update", "Gamelogic_Update(3)"}},
        {qorex::enGameState_MainCity,
         {"gamestate_Load_Leave", "gamestate_maincitystate_Enter", "Gamelogic_Update(4)"}},
        {qorex::enGameState_Loading,
         {"gamestate_maincitystate_Leave", "gamestate_Load_Enter", "gamestate_Load_Update",
          "Gamelogic_Update(3)"}},
        {qorex::enGameState_WildMap,
         {"gamestate_Load_Leave", "gamestate_worldmapstate_Enter", "Gamelogic_Update(5)"}},
        {qorex::enGameState_BeginMap,
         {"gamestate_worldmapstate_Leave", "gamestate_beginmapstate_Enter", "Gamelogic_Update(6)"}},
        {qorex::enGameState_Login,
         {"gamestate_beginmapstate_Leave", "Login_StartLogin", "Login_LoginRun",
          "Gamelogic_Update(1)"}},
    };
    for (const auto& step : road) {
        logic->SetNextState(step.to);
        EXPECT_NE(logic->GetCurrentStateType(), step.to);  // not before the frame
        EXPECT_EQ(frame(), step.calls) << "to " << step.to;
        EXPECT_EQ(logic->GetCurrentStateType(), step.to);
    }
    // Without a new request the state is neither left nor entered again; only the per-frame calls
    // repeat.
    EXPECT_EQ(frame(), (Calls{"Login_LoginRun", "Gamelogic_Update(1)"}));
}

TEST_F(GameStates, TheStartAsksForLogoWhichIsEnteredAtTheFirstFrame) {
    EXPECT_EQ(logic->GetCurrentStateType(), qorex::enGameState_NULL);
    // Even with no state entered the layer gets its frame, with -1 as the state.
    EXPECT_EQ(frame(), Calls{"Gamelogic_Update(-1)"});
    calls.clear();
    qorex::Host::instance().start();
    // start runs outside a frame and only makes the request; the Logo entry is absent here and
    // comes with the next frame.
    EXPECT_EQ(calls, Calls{"gamestate_Start_GameLogo"});
    EXPECT_EQ(frame(),
              (Calls{"gamestate_logo_Enter", "gamestate_Update_GameLogo", "Gamelogic_Update(0)"}));
}

TEST_F(GameStates, TheLastRequestOfAFrameWinsAndTheCurrentStateOrAnUnknownOneChangesNothing) {
    logic->SetNextState(qorex::enGameState_MainCity);
    // Only brings the machine to MainCity; its calls are not compared.
    frame();
    logic->SetNextState(qorex::enGameState_Loading);
    // Overwrites the Loading request before a frame has seen it, so neither Loading's entry nor
    // its leave appears below.
    logic->SetNextState(qorex::enGameState_WildMap);
    EXPECT_EQ(frame(), (Calls{"gamestate_maincitystate_Leave", "gamestate_worldmapstate_Enter",
                              "Gamelogic_Update(5)"}));
    // WildMap is already current, so asking for it does not run its leave and entry again. The
    // other numbers are dropped, -1 included, although that is the state number reported before
    // any state is entered.
    for (int request : {int{qorex::enGameState_WildMap}, 7, -1, -2}) {
        logic->SetNextState(request);
        EXPECT_EQ(frame(), Calls{"Gamelogic_Update(5)"}) << request;
    }
}

TEST_F(GameStates, TheDownloadStateIsToldThereIsNoDownloaderAndItsEndStartsTheBaseLoading) {
    // Set before the frame that enters Download, because the entry call passes the channel on as
    // its first argument, 101.
    logic->SetGameChannelID(101);
    logic->SetNextState(qorex::enGameState_Download);
    EXPECT_EQ(frame(), (Calls{"gamestate_downloadSendRequest(101,1,1)", "Gamelogic_Update(2)"}));
    // The end of the download is also acted on at the next frame, and the state stays Download:
    // the update still gets 2.
    logic->SetDownloadState(qorex::enDownloadEnd);
    EXPECT_EQ(frame(), (Calls{"gamestate_Start_load_Base", "Gamelogic_Update(2)"}));
    EXPECT_EQ(frame(), Calls{"Gamelogic_Update(2)"});  // once
}

TEST_F(GameStates, AStateAskedForDuringAnEntryWaitsForTheFrameAfter) {
    // Defining the name again replaces the fixture's recorder, so this version has to record the
    // call itself.
    script::Registry::instance().define<qorex::calls::Plain>("gamestate_Load_Enter", [this] {
        calls.push_back("gamestate_Load_Enter");
        logic->SetNextState(qorex::enGameState_MainCity);
    });
    logic->SetNextState(qorex::enGameState_Loading);
    // The request made inside the entry does not cut the frame short: Loading still gets its own
    // update and the layer still sees state 3. Leaving Loading falls to the next frame.
    EXPECT_EQ(frame(),
              (Calls{"gamestate_Load_Enter", "gamestate_Load_Update", "Gamelogic_Update(3)"}));
    EXPECT_EQ(frame(), (Calls{"gamestate_Load_Leave", "gamestate_maincitystate_Enter",
                              "Gamelogic_Update(4)"}));
}

}  // namespace
