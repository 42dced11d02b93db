// The demo guest's answers to the boxes of a server that went away, with the pause that grows
// while the server stays away.
#include "ServerAbsence.h"

#include "DemoGuest.h"
#include "engine/Button.h"
#include "game/Gamelogic/GamelogicSession.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/gamestate/downloadstate.h"
#include "game/login/Login/LoginSteps.h"
#include "qorex/CGameLogic.h"
#include "qorex/ClientSink.h"
#include "script/Clock.h"
#include "script/Log.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace demo {
namespace {

// How long the guest reads the first box of an absence before it answers (client clock, as
// frames run unpaced with --frames); each further box of the same absence waits twice as long
// as the one before, up to the longest pause.
constexpr int64_t kFirstPauseMs = 2000;
constexpr int64_t kLongestPauseMs = 5000;

struct AbsenceState {
    bool openEnded = false;
    bool beenInGame = false;
    int answered = 0;                       // boxes of this absence answered so far
    const MessageBoxRecord* box = nullptr;  // the box up, read since boxSinceMs
    int64_t boxSinceMs = 0;
    int64_t playingSinceMs = -1;  // in a map with the session up and no box since, or -1
};

AbsenceState& absence() {
    static AbsenceState s;
    return s;
}

int64_t pauseMs(int answered) {
    int64_t pause = kFirstPauseMs;
    for (int i = 0; i < answered && pause < kLongestPauseMs; ++i) pause *= 2;
    return std::min(pause, kLongestPauseMs);
}

// The portal's "try later" (429: it takes no one in just now), as the login's refusal box shows it.
bool isTryLater(const MessageBoxRecord& box) {
    const std::string& refusal = Login_GetAuthRefusal();
    return box.info == refusal && refusal.rfind("Err: 2 Code: 429", 0) == 0;
}

bool inMapState(int state) {
    return state == qorex::enGameState_MainCity || state == qorex::enGameState_WildMap ||
           state == qorex::enGameState_BeginMap;
}

// The button the guest presses on a box: its panel, its tag and the label it shows.
struct Answer {
    int panel = EUIMessageBox_TwoPanel;
    int tag = EUIMessageBox_RightButton;
    std::string label;
};

// The answer to a box of a server that went away, by the box's own texts; none for any other box
// (a refused account, a version below the minimum: a player has no answer that helps there). A
// portal's "try later" is answered as "Could not connect" is.
std::optional<Answer> answerOf(const MessageBoxRecord& box, int state, bool waitsOut) {
    const bool one = box.Type == MessageBoxType_One;
    const bool two = box.Type == MessageBoxType_Two;
    const bool map = inMapState(state);
    const bool loggingIn =
        state == qorex::enGameState_Download || state == qorex::enGameState_Login;
    // The server's stop notice: its OK logs out, and the login after it finds the server again.
    if (one && box.info == GetGameTextChar("LC_POPBOX_Acc_kickoff_detail2"))
        return Answer{EUIMessageBox_OnePanel, EUIMessageBox_MidButton, box.midStr};
    // "Could not connect": in a map its OK reconnects; at the update check and the login it asks
    // again, which only a guest that waits the server out does.
    if (two && box.info == GetGameTextChar("LC_ALERT_Connect_Error_create_socket_failed") &&
        ((map && box.title == GetGameTextChar("LC_ALERT_NetTitle")) || (loggingIn && waitsOut)))
        return Answer{EUIMessageBox_TwoPanel, EUIMessageBox_RightButton, box.rightStr};
    // The portal takes no one in just now: Retry asks again, which only a guest that waits the
    // server out does.
    if (two && state == qorex::enGameState_Login && waitsOut && isTryLater(box) &&
        box.rightStr == GetGameTextChar("LC_COMMON_Retry"))
        return Answer{EUIMessageBox_TwoPanel, EUIMessageBox_RightButton, box.rightStr};
    // A reconnect the server refused (a new server never knew the session): Retry logs in afresh.
    if (two && map && Gamelogic_GetIsQuickReconnect() &&
        box.title == GetGameTextChar("LC_COMMON_splash_hint_1_title") &&
        box.rightStr == GetGameTextChar("LC_COMMON_Retry"))
        return Answer{EUIMessageBox_TwoPanel, EUIMessageBox_RightButton, box.rightStr};
    // The login found no gate to try: its OK starts the road again from the splash.
    if (one && state == qorex::enGameState_Login && waitsOut &&
        box.info == GetGameTextChar("LC_COMMON_Cannot_login_text2_X") &&
        box.title == GetGameTextChar("LC_ALERT_NetTitle"))
        return Answer{EUIMessageBox_OnePanel, EUIMessageBox_MidButton, box.midStr};
    return std::nullopt;
}

}  // namespace

void startRun(bool openEnded) {
    absence() = AbsenceState{};
    absence().openEnded = openEnded;
}

bool waitsOutTheServer() {
    return absence().openEnded && absence().beenInGame;
}

bool answersTheShownBox() {
    const MessageBoxRecord* box = MessageBox_GetShown();
    return box && answerOf(*box, qorex::CGameLogic::GetInstance()->GetCurrentStateType(),
                           waitsOutTheServer());
}

void answerTheServerGone() {
    AbsenceState& s = absence();
    const int state = qorex::CGameLogic::GetInstance()->GetCurrentStateType();
    const MessageBoxRecord* box = MessageBox_GetShown();
    const int64_t now = script::clock().nowMs();
    if (inMapState(state)) s.beenInGame = true;
    // The game session is back once the guest has played a while with it (a server that closes
    // each connection at once gives no such while): the next absence starts with the short pause.
    if (inMapState(state) && !box && qorex::ClientSink::GetInstance()->IsConnected()) {
        if (s.playingSinceMs < 0) s.playingSinceMs = now;
        if (now - s.playingSinceMs >= kFirstPauseMs) s.answered = 0;
    } else {
        s.playingSinceMs = -1;
    }
    if (box != s.box) {
        s.box = box;
        s.boxSinceMs = now;
    }
    if (!box || now - s.boxSinceMs < pauseMs(s.answered)) return;
    const std::optional<Answer> answer = answerOf(*box, state, waitsOutTheServer());
    if (!answer) return;
    engine::Widget* page = UI_GetPageLayerByName(kMessageBoxPage);
    engine::Node* panel = page ? UI_GetNode(page, answer->panel) : nullptr;
    engine::Button* button = panel ? UI_GetButton(panel, answer->tag) : nullptr;
    const std::string shown = MessageBox_Describe(*box);
    const int64_t waited = now - s.boxSinceMs;
    if (!button || !press(button)) return;
    script::log().info("polis: the guest answers the box {} by its \"{}\" after {:.1f} s", shown,
                       answer->label, static_cast<double>(waited) / 1000.0);
    ++s.answered;
    // The next box is read from now, whichever record it shows.
    s.box = nullptr;
    s.boxSinceMs = now;
}

}  // namespace demo
