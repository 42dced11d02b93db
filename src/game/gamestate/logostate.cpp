// The module `gamestate/logostate`: the Logo state and its splash.
#include "game/gamestate/logostate.h"

#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/Particles.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Timeline.h"
#include "game/GameRecord.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/PageTimeline.h"
#include "game/Util/Util.h"
#include "game/gamestate/loadresource.h"
#include "game/gamestate/loadstate/loadstate.h"
#include "game/names/LoginAccount_Names.h"
#include "game/names/LoginPlatform_Names.h"
#include "game/names/UserOption_language_Names.h"
#include "qorex/CGameLogic.h"
#include "qorex/CQXUtils.h"
#include "qorex/HostCalls.h"
#include "script/KeptGlobals.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

namespace {

// Runs the Logo state from its entry to the request for the Download state. Entry sets up music,
// text and shaders and opens the splash, unless a server is already selected. A tap on the splash
// or a stored account leads to gamestate_LogoEnter, which either sets goNext or begins a platform
// login. gamestate_Update_GameLogo polls goNext and the selected server and moves on when either
// is set; leaving clears the particles and closes the splash.
struct LogostateState {
    bool goNext = false;
};

script::ModuleState<LogostateState>& logostateState() {
    static auto* s = new script::ModuleState<LogostateState>();
    return *s;
}

std::string text(std::string_view key) {
    return GetGameTextChar(key);
}

// Accepts a missing widget and then does nothing, so callers can pass a button lookup straight in.
// `run` is a plain function pointer captured by value, so the listener holds nothing that could go
// out of scope.
void onLogoTouchEnd(engine::Widget* w, void (*run)()) {
    if (!w) return;
    w->addTouchEventListener([run](engine::Widget*, engine::TouchEventType t) {
        if (t == engine::TouchEventType::Ended) run();
    });
}

// Gives the call the plain void() shape that onLogoTouchEnd takes.
void channelSelect() {
    byname::Login_ChannelMainSelect();
}

// How long the splash waits for the device's answer to a platform login.
constexpr double kPlatformLoginWaitSeconds = 15;

// A platform login the device never answered: the splash offers its buttons again, to try once
// more or to choose another kind of account.
void showSplashButtons() {
    // Looked up anew, because the splash may have closed by the time the wait runs out.
    engine::Widget* page = UI_GetPageLayerByName(kSplashPage);
    if (!page) return;
    for (int tag : {kSplashEnter, kSplashChangeAccount})
        if (engine::Button* b = UI_GetButton(page, tag)) b->setVisible(true);
}

// A flag that was not stored counts as no request. Reading it does not clear it.
bool channelSelectRequested() {
    const bool* flag = script::KeptGlobals::instance().find<bool>("g_isChannelSelect");
    return flag && *flag;
}

void showParticles(engine::Widget* page) {
    auto first = qorex::CQXUtils::CreateParicleByName("UI_logo.bin", true);
    auto second = qorex::CQXUtils::CreateParicleByName("UI_logo_2.bin", true);
    engine::Node* panel1 = UI_GetNode(page, kSplashParticlePanel1);
    engine::Node* panel2 = UI_GetNode(page, kSplashParticlePanel2);
    // All four are needed: if one effect or panel is missing, neither effect is shown.
    if (!first || !second || !panel1 || !panel2) return;
    first->setPosition({0, 0});
    second->setPosition({0, 0});
    panel1->addChild(first);
    panel2->addChild(second);
}

void loadLogostate() {
    logostateState().reset();
    auto& r = script::Registry::instance();
    r.define(byname::gamestate_Start_GameLogo, gamestate_Start_GameLogo);
    r.define(byname::gamestate_logo_Enter, gamestate_logo_Enter);
    r.define(byname::gamestate_Update_GameLogo, gamestate_Update_GameLogo);
    r.define(byname::gamestate_logo_Leave, gamestate_logo_Leave);
}

script::ModuleRegistrar logostateModule({"gamestate/logostate", {}, loadLogostate, nullptr});

}  // namespace

void gamestate_Start_GameLogo() {
    qorex::CGameLogic::GetInstance()->SetNextState(qorex::enGameState_Logo);
}

void gamestate_logo_Enter() {
    script::log().info("state: Logo");
    qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
    gamestate_SetIsLoadingFromBaseData(true);
    // Under this switch the splash has neither music nor, in gamestate_LogoOpen, particles.
    if (!Util_IsGooglePlay_PlanB()) {
        engine::Audio::instance().setMusicVolume(1.0f);
        engine::Audio::instance().playMusic("BGM_splash.mp3", true);
    }
    // Falls back to English when the language call gives no value. The text has to be loaded
    // before gamestate_LogoOpen, which sets its labels from it.
    LoadText(byname::userOption_Language_GetLanguage().value_or("en"));
    logic->AddDefaultImage("packparticle.png");
    LoadUserProgramShaders();
    byname::Login_SelectHttpByLocal();
    // With a server selected no splash is needed: gamestate_Update_GameLogo tests the same
    // condition and moves on. A call without a value counts as 0.
    if (byname::GetSelectServerID().value_or(0) > 0) return;
    gamestate_LogoOpen();
}

void gamestate_Update_GameLogo() {
    LogostateState& st = *logostateState();
    if (byname::GetSelectServerID().value_or(0) > 0 || st.goNext) {
        // Cleared as it is used, so the next visit to the Logo state does not skip its splash.
        st.goNext = false;
        qorex::CGameLogic::GetInstance()->SetNextState(qorex::enGameState_Download);
    }
}

void gamestate_logo_Leave() {
    ClearAllParticles();
    UI_ClosePageLayerByName(kSplashPage);
}

void gamestate_LogoOpen() {
    // The host's logo page is done with, and so is its sprite sheet.
    UI_ClosePageLayerByName("UI/ui_logo");
    engine::SpriteFrames::instance().removeSheet("packedgfx/ui_Logo.plist");
    engine::Widget* page = UI_CreatePageLayerByFileName(kSplashPage);
    if (!page) {
        script::log().error("Error gamestate_LogoOpen nil");
        return;
    }
    // Runs before the account is read, so the choice at the end of this function works on the
    // loaded record.
    LoadGameRecord();
    const GameAccountInfo account = GetAccountInfo();
    if (!Util_IsGooglePlay_PlanB()) showParticles(page);
    if (auto* hint = UI_GetText(page, kSplashHint)) {
        hint->setString(text("LC_OTHER_Acc_button2"));
        // The timeline loops, and is started just when the hint text exists.
        if (engine::Timeline* timeline = game::util::pageTimeline(page)) {
            timeline->gotoFrameAndPlay(0, true);
        }
    }
    engine::Button* enter = UI_GetButton(page, kSplashEnter);
    if (auto* label = UI_GetText(page, kSplashEnterLabel)) {
        label->setString(text("LC_MAP_Ui_button19"));
    }
    onLogoTouchEnd(enter, gamestate_LogoEnter);
    engine::Button* change = UI_GetButton(page, kSplashChangeAccount);
    if (auto* label = UI_GetText(page, kSplashChangeAccountLabel)) {
        label->setString(text("LC_OTHER_Acc_Button16"));
    }
    onLogoTouchEnd(change, channelSelect);
    if (auto* version = UI_GetText(page, kSplashVersion)) {
        version->setString("Version: " + qorex::CQXUtils::GetVersionCode() +
                           "  Local: " + byname::Login_GetLoginLocal().value_or(""));
    }
    // A requested channel choice wins even over a stored account. Otherwise a stored account hides
    // both buttons and goes on as if enter had been tapped, and with "none" the buttons stay up
    // and wait for a tap.
    if (channelSelectRequested()) {
        channelSelect();
    } else if (account.accountType != "none") {
        if (enter) enter->setVisible(false);
        if (change) change->setVisible(false);
        gamestate_LogoEnter();
    }
}

// Reads the account again, since it may have changed between the opening of the splash and a tap.
// A platform account has to log in first; other kinds can go on at once.
void gamestate_LogoEnter() {
    const GameAccountInfo account = GetAccountInfo();
    if (account.accountType == "none") {
        // The new account is stored before goNext is set, so it is in place when the state moves
        // on.
        SetAccountInfo(CreatetAnonymousAccountInfo());
        logostateState()->goNext = true;
    } else if (account.accountType == "googleplus") {
        // The wait starts before the login call, so it is already running if the answer comes
        // quickly. After 15 seconds without one, showSplashButtons brings back the hidden buttons.
        // goNext is not set here, so a selected server ID above 0 can also move the state on.
        WaitingConnnect_Start(kPlatformLoginWaitSeconds, false, showSplashButtons);
        byname::Login_GoogleLogin(false);
    } else if (account.accountType == "facebook") {
        WaitingConnnect_Start(kPlatformLoginWaitSeconds, false, showSplashButtons);
        byname::Login_FBLogin(false);
    } else {
        // Covers a stored account of another type, which needs no platform login here.
        logostateState()->goNext = true;
    }
}

// Reads the flag without clearing it; gamestate_Update_GameLogo does that.
bool gamestate_LogoGoNext() {
    return logostateState()->goNext;
}
