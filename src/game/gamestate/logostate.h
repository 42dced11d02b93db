// The module `gamestate/logostate`: the first state of every run and of every logout. It loads
// the configuration, texts, particles and shaders, chooses the portal, shows the splash and
// settles the account (a stored guest goes on at once, a first start waits for a tap), then
// hands over to the Download state.
#pragma once

#include "qorex/HostCalls.h"
#include "script/Registry.h"

// Widget tags of the splash page "UI/ui_splash".
enum SplashTag : int {
    kSplashParticlePanel2 = 575,  // panel of the second logo particle
    kSplashParticlePanel1 = 576,  // panel of the first logo particle
    kSplashHint = 2,              // hint text with the page's looping timeline
    kSplashEnter = 640,           // enter button
    kSplashEnterLabel = 66,
    kSplashChangeAccount = 2888,  // change-account button
    kSplashChangeAccountLabel = 287,
    kSplashVersion = 15  // version text
};

inline constexpr const char* kSplashPage = "UI/ui_splash";

void gamestate_Start_GameLogo();
void gamestate_logo_Enter();
void gamestate_Update_GameLogo();
void gamestate_logo_Leave();
void gamestate_LogoOpen();
// The enter action by the stored account type.
void gamestate_LogoEnter();
// Whether the splash has settled the account and Download may follow.
bool gamestate_LogoGoNext();

// Reached by name.
namespace byname {
inline const script::Fn<qorex::calls::Plain> gamestate_logo_Enter{"gamestate_logo_Enter"};
inline const script::Fn<qorex::calls::Plain> gamestate_Update_GameLogo{"gamestate_Update_GameLogo"};
inline const script::Fn<qorex::calls::Plain> gamestate_logo_Leave{"gamestate_logo_Leave"};
}  // namespace byname
