// The native game logic: the game-state machine that calls the layer's state functions by name,
// the server clock pair, the channel id, the download state, the current map scene, the display
// formats of numbers and times, and the routing of link taps in rich texts to the layer.
#pragma once

#include "engine/Action.h"
#include "qorex/CGameMapLevel.h"
#include "qorex/HostCalls.h"
#include "script/Registry.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace engine {
class RichText;
class Scheduler;
}  // namespace engine

namespace qorex {

enum enGameState {
    enGameState_NULL = -1,
    enGameState_Logo = 0,
    enGameState_Login = 1,
    enGameState_Download = 2,
    enGameState_Loading = 3,
    enGameState_MainCity = 4,
    enGameState_WildMap = 5,
    enGameState_BeginMap = 6,
};

enum enDownloadState { enDownloadNone = 0, enDownloadRunning = 1, enDownloadEnd = 2 };

// The channel id of the reduced build for one store channel.
inline constexpr int kReducedBuildChannelId = 101;

class CGameLogic {
  public:
    static CGameLogic* GetInstance();

    // Start of the run: calls gamestate_Start_GameLogo, which asks for the Logo state.
    void Start();

    // Asks for a state; the switch happens at the next frame's UpdateState. A later request in
    // the same frame replaces an earlier one; a request for the current state changes nothing.
    void SetNextState(int state);
    int GetCurrentStateType() const { return current_; }
    int GetNextStateType() const { return next_; }
    // Once a frame, by the host: a requested switch (the old state's leave function, then the
    // new state's entry function), then the current state's per-frame function.
    void UpdateState();

    // The server clock: the server time of the last time notification and the client clock
    // when it arrived. Setting the server time also takes the client clock now, so the pair is
    // whole even if SetClientTimeT does not follow.
    void SetServerTimeT(int64_t serverMs);
    void SetClientTimeT(int64_t clientMs);
    int64_t GetServerTimeT() const { return serverT_; }
    int64_t GetClientTimeT() const { return clientT_; }
    int64_t GetCurrentServerTime() const;

    // The engine's scheduler, which calls scheduled functions between frames.
    engine::Scheduler* getScheduler() const;

    int GetGameChannelID() const { return channelId_; }
    void SetGameChannelID(int id) { channelId_ = id; }

    // Loads an image and holds it as a default image for the rest of the run (headless: its
    // name); holding it twice holds it once.
    void AddDefaultImage(std::string_view file) { defaultImages_.emplace(file); }
    bool HasDefaultImage(std::string_view file) const {
        return defaultImages_.find(file) != defaultImages_.end();
    }
    size_t GetDefaultImageCount() const { return defaultImages_.size(); }

    // Whether texts use the full font (the languages whose glyphs the small font lacks).
    void SetUseFullFont(bool on) { fullFont_ = on; }
    bool IsUseFullFont() const { return fullFont_; }

    void SetDefaultLanguage(std::string_view code) { language_ = std::string(code); }
    const std::string& GetDefaultLanguage() const { return language_; }

    // The tile the world map centres on when it is next entered; -1, -1 for none.
    void SetEnterWildMapFocusTilePos(int x, int y) {
        focusX_ = x;
        focusY_ = y;
    }
    int GetEnterWildMapFocusTileX() const { return focusX_; }
    int GetEnterWildMapFocusTileY() const { return focusY_; }

    // The current map scene: one at a time, built by the loading for the city, the world map or
    // the opening battle map. Building one drops the one before; nothing for a kind that does
    // not exist.
    // A camera move under way ends with its scene.
    CGameMapLevel* CreateLevelMap(int type);
    void DeleteLevelMap();
    CGameMapLevel* GetCurGameMapLevel() const { return mapLevel_.get(); }

    // The Download state. There is no native downloader here: a resource request ends the state
    // as an explicit end does. The end is acted on at the next frame, in the Download state
    // only, by calling gamestate_Start_load_Base.
    void SetDownloadState(int state);
    int GetDownloadState() const { return downloadState_; }
    void ReceiveResDownloadRequest(const std::string& resVersion, const std::string& keyListMd5,
                                   const std::string& url, const std::string& port,
                                   const std::string& url2, const std::string& port2,
                                   const std::string& clientNewVersion);
    void SetDownloadKeyListFileDownloadOK(bool) {}
    // The bulletin is ready: the core opens it through the layer's gamestate_showAnnounceMentPage.
    void SetDownloadOpenAnnounceMentPage(bool open) {
        if (open) byname::gamestate_showAnnounceMentPage();
    }
    // The update check's body could not be made; headless, there is no native retry to run.
    void SetDownloadHttpErrorAndRetry() {}

    // From now on a tap on a link of the rich text calls the layer's Hyperlinkcmd_Callback, by
    // name, with the link's parameter text. Nothing for no rich text.
    void SetRichtextHyperlinkTouchCallBack(engine::RichText* richText);

    // Display formats (docs/core.md). Full: whole number with "," between thousands. Short:
    // below 1000 as full, else one decimal (cut, ".0" dropped) and K, M or B.
    static std::string GetFormatNumberString(double number, bool shortForm);
    // A duration: "HH:MM:SS", with "Nd " in front from one day on; negative counts as 0.
    static std::string getFormatTimeString(double seconds);
    // A moment (seconds since the epoch, UTC) to the minute: "YYYY/MM/DD HH:MM" with the given
    // separator between the date's parts.
    static std::string getFormatTimeYMDHMString(double epochSeconds, std::string_view separator);

    // Runs an action (delays, camera actions, calls) on the core's own node, which lives for the
    // whole run; its actions advance with the engine's frame time.
    void runAction(engine::ActionPtr action);
    // The core's share of leaving the game for the login (CoreLogout.cpp): the login's stores
    // go (account data, progress records, timers, actors, the map scene) and the game socket
    // is closed without a loss being reported.
    void ExitGameToLogin();
    // The player asked to quit the application; the host ends its loop when it sees this.
    void ExitGame() { quitRequested_ = true; }
    bool IsQuitRequested() const { return quitRequested_; }
    // While set, the fights of scripted battles stand still.
    void SetFightPause(bool pause) { fightPause_ = pause; }
    bool IsFightPause() const { return fightPause_; }

    void reset();

  private:
    struct StateFunctions {
        script::FuncName enter, update, leave;
    };
    const StateFunctions* functionsOf(int state) const;
    void enter(int state);

    int current_ = enGameState_NULL;
    int next_ = enGameState_NULL;
    int64_t serverT_ = 0;
    int64_t clientT_ = 0;
    bool clockSet_ = false;
    int channelId_ = 0;
    std::string language_;
    int focusX_ = -1;
    int focusY_ = -1;
    int downloadState_ = enDownloadNone;
    bool downloadEndPending_ = false;
    std::unique_ptr<CGameMapLevel> mapLevel_;
    std::set<std::string, std::less<>> defaultImages_;
    bool fullFont_ = true;
    std::shared_ptr<engine::Node> actionNode_;
    bool quitRequested_ = false;
    bool fightPause_ = false;
};

}  // namespace qorex

// Reached by name.
namespace byname {
inline const script::Fn<void()> Init_Begin_Scripts{"Init_Begin_Scripts"};
inline const script::Fn<bool()> Run_Begin_FirstFight{"Run_Begin_FirstFight"};
inline const script::Fn<qorex::calls::Plain> worldmap_setCityBuildings{"worldmap_setCityBuildings"};
inline const script::Fn<qorex::calls::Plain> gamestate_Start_load_Base{"gamestate_Start_load_Base"};
inline const script::Fn<qorex::calls::Plain> gamestate_Start_GameLogo{"gamestate_Start_GameLogo"};
inline const script::Fn<qorex::calls::HyperlinkTouched> Hyperlinkcmd_Callback{
    "Hyperlinkcmd_Callback"};
}  // namespace byname
