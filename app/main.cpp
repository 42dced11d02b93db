// The `polis` executable: the host's main loop. It creates the native core, loads the layer and
// runs frames. Without --portal it first starts the development server in this process on free
// loopback ports and points the client at it, so a fresh checkout plays from Logo to the city.
// A stopped run (SIGINT, SIGTERM) ends as a finished one: its summary and its picture.
//   polis [--portal URL] [--frames N] [--snapshot FILE.png [--snapshot-after STATE]] [--help]
#include "game/main.h"
#include "DemoGuest.h"
#include "ServerAbsence.h"
#include "devserver/Server.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/ImageView.h"
#include "game/Cinematic/Cinematic_func_Begin/Cinematic_func_Begin.h"
#include "game/Enum/Cmd.h"
#include "game/GameRecord.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/gamestate/downloadstate.h"
#include "game/gamestate/logostate.h"
#include "game/login/Login/LoginSteps.h"
#include "game/login/LoginAccount.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CActorManger.h"
#include "qorex/CGameLogic.h"
#include "qorex/CHttpClient.h"
#include "qorex/ClientSink.h"
#include "qorex/CredentialStore.h"
#include "qorex/Host.h"
#include "qorex/LocalFiles.h"
#include "render/MapActors.h"
#include "render/SceneSnapshot.h"
#include "script/Log.h"
#include "script/Module.h"

#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

namespace {

constexpr double kFrameSeconds = 1.0 / 30.0;
constexpr int kSnapshotWidth = 640;
constexpr int kSnapshotHeight = 1136;
// Frames in the main city before the guest heads for the world map, and frames in the state a
// snapshot waits for before it is taken (the clouds have parted and the camera has settled by
// then); the world map also waits for its first objects, up to the longer count.
constexpr int kCityFramesBeforeTheWorld = 30;
constexpr int kSettleFrames = 90;
constexpr int kMostSettleFrames = 600;

struct Options {
    long long frames = -1;  // -1: run until stopped
    std::string portal;     // "": the embedded development server
    std::string snapshot;
    int snapshotAfter = -1;  // a game state, or -1: the snapshot is taken at the end of the run
    std::string error;       // what is wrong with the command line, or ""
    bool help = false;
};

constexpr const char* kUsage =
    "usage: polis [options]\n"
    "Plays the client from its splash to the main city. Without --portal it starts the\n"
    "development server in this process on free loopback ports and plays against it as a guest.\n"
    "\n"
    "options:\n"
    "  --portal URL         log in through this portal instead of the embedded server\n"
    "  --frames N           stop after N frames (default: run until the client quits or is\n"
    "                       stopped by Ctrl-C or SIGTERM)\n"
    "  --snapshot FILE.png  draw the scene into FILE.png at the end of the run, however it ends\n"
    "  --snapshot-after STATE\n"
    "                       instead, play on to STATE (MainCity, or WorldMap, entered from the\n"
    "                       city as a player does), draw the scene once it has settled and exit;\n"
    "                       WorldMap with the embedded server plays the seed's first account in\n"
    "                       a scratch folder for that run (a new guest's guide hides the way),\n"
    "                       and ends with an error where the city shows no world map button\n"
    "  --help               print this text and exit\n"
    "\n"
    "A portal that gives no version check or refuses the stored account ends the run with an\n"
    "error and exit status 1 (with --frames, once they are played), and so does a run whose\n"
    "account's record could not be written in polis-data below the working folder; a stopped\n"
    "run exits with 128 + the signal's number.\n"
    "Without --frames the frames run in real time, and a client that has been in the game waits\n"
    "out a server that went away: it answers \"Could not connect\" as a player does until the\n"
    "server is back. With --frames they run as fast as the network allows, and such a run ends\n"
    "with the portal's error.\n"
    "\n"
    "environment:\n"
    "  POLIS_LOG_LEVEL      the log's level: trace, debug, info (the default), warn, error or\n"
    "                       off; debug adds the module tree a return to the login reloads\n";

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc && o.error.empty(); ++i) {
        const std::string option = argv[i];
        const bool valued = option == "--frames" || option == "--portal" ||
                            option == "--snapshot" || option == "--snapshot-after";
        if (valued && i + 1 >= argc) {
            o.error = option + " needs a value";
            break;
        }
        const std::string value = valued ? argv[++i] : "";
        if (option == "--frames") {
            char* end = nullptr;
            o.frames = std::strtoll(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || o.frames < 0)
                o.error = "--frames wants a count of frames, not \"" + value + "\"";
        } else if (option == "--portal") {
            o.portal = value;
            if (!o.portal.empty() && o.portal.back() != '/') o.portal += '/';
            if (!qorex::CHttpClient::IsAllowedUrl(o.portal)) {
                o.error = "--portal \"" + value +
                          "\" is no address the client may use (https, or http to a loopback host)";
            }
        } else if (option == "--snapshot") {
            o.snapshot = value;
            if (value.empty()) o.error = "--snapshot wants a file name";
        } else if (option == "--snapshot-after") {
            if (value == "MainCity") {
                o.snapshotAfter = qorex::enGameState_MainCity;
            } else if (value == "WorldMap") {
                o.snapshotAfter = qorex::enGameState_WildMap;
            } else {
                o.error = "--snapshot-after wants MainCity or WorldMap, not \"" + value + "\"";
            }
        } else if (option == "--help" || option == "-h") {
            o.help = true;
        } else {
            o.error = "unknown option \"" + option + "\"";
        }
    }
    // A state to wait for is only of use with a picture to take.
    if (o.error.empty() && o.snapshotAfter >= 0 && o.snapshot.empty())
        o.error = "--snapshot-after needs --snapshot";
    return o;
}

// The signal that stops an open-ended run (Ctrl-C, SIGTERM), or 0: the run then ends as one
// that reached its last frame, with its summary and its picture.
volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void onStopSignal(int signal) {
    g_stopSignal = signal;
}

const char* stateName(int state) {
    switch (state) {
        case qorex::enGameState_Logo:
            return "Logo";
        case qorex::enGameState_Login:
            return "Login";
        case qorex::enGameState_Download:
            return "Download";
        case qorex::enGameState_Loading:
            return "Loading";
        case qorex::enGameState_MainCity:
            return "MainCity";
        case qorex::enGameState_WildMap:
            return "WildMap";
        case qorex::enGameState_BeginMap:
            return "BeginMap";
        default:
            return "none";
    }
}

// What the guest has done on its road from the splash; a logout starts the road again.
struct GuestRoad {
    bool tapped = false;   // the splash's enter
    bool skipped = false;  // the opening
};
GuestRoad g_road;

// The demo plays as a guest: on a first start the splash waits for a tap on its enter button,
// which the player gives here.
void playerTapsEnter() {
    bool& tapped = g_road.tapped;
    if (tapped) return;
    if (qorex::CGameLogic::GetInstance()->GetCurrentStateType() != qorex::enGameState_Logo) return;
    engine::Widget* splash = UI_GetPageLayerByName(kSplashPage);
    engine::Button* enter = splash ? UI_GetButton(splash, kSplashEnter) : nullptr;
    if (enter && enter->isVisible() && demo::press(enter)) {
        script::log().info("polis: the guest taps enter");
        tapped = true;
    }
}

// The demo's guest is new, so it plays the opening; it watches up to the first speech and then
// skips the rest, as a player may (the skip still leads through the naming and the god choice).
void playerSkipsTheOpening() {
    bool& skipped = g_road.skipped;
    if (skipped) return;
    if (qorex::CGameLogic::GetInstance()->GetCurrentStateType() != qorex::enGameState_BeginMap)
        return;
    engine::Widget* skip = UI_GetPageLayerByName(kBeginSkipPage);
    engine::ImageView* image = skip ? UI_GetImageView(skip, EUIBeginSkip_Image) : nullptr;
    if (!image || !UI_GetPageLayerByName(kBeginDialogPage) || !demo::press(image)) return;
    script::log().info("polis: the guest skips the opening after its first speech");
    skipped = true;
}

// With --snapshot-after the run goes to one state and ends there. For the world map the guest
// taps the menu bar's world button in the city, as a player does (again if the city still shows
// a while later); the picture is taken once the state has lasted a few frames.
class SnapshotGoal {
  public:
    explicit SnapshotGoal(int state) : state_(state) {}
    bool wanted() const { return state_ >= 0; }
    bool reached() const { return reached_; }
    // The city shows no way to the world map (a new player's first guide hides the menu bar).
    bool unreachable() const { return unreachable_; }

    void frame(int now) {
        if (!wanted() || reached_ || unreachable_) return;
        if (now != state_) settled_ = 0;
        if (state_ == qorex::enGameState_WildMap && now == qorex::enGameState_MainCity) {
            if (++cityFrames_ >= kCityFramesBeforeTheWorld && tapWorldButton()) cityFrames_ = -300;
            unreachable_ = cityFrames_ >= kMostSettleFrames;
        }
        if (now == state_ && ++settled_ >= kSettleFrames) reached_ = settled();
    }

  private:
    // The world map has settled once its first objects stand, or it has waited long enough.
    bool settled() const {
        if (state_ != qorex::enGameState_WildMap) return true;
        return qorex::CActorManger::GetInstance()->GetWildMapBuildingCount() > 0 ||
               settled_ >= kMostSettleFrames;
    }

    static bool tapWorldButton() {
        engine::Widget* bar = UI_GetPageLayerByName(kMainMenuBarPage);
        engine::Node* bottom = bar ? UI_GetNode(bar, EUIMainMenuBar_BottomPanel) : nullptr;
        auto* button =
            bottom ? dynamic_cast<engine::Widget*>(UI_GetNode(bottom, EUIMainMenuBar_WorldButton))
                   : nullptr;
        if (!button || !button->isVisibleInTree() || !demo::press(button)) return false;
        script::log().info("polis: the guest taps the world map button");
        return true;
    }

    int state_;
    int settled_ = 0;
    int cityFrames_ = 0;
    bool reached_ = false;
    bool unreachable_ = false;
};

// The account's records (the local record and the credential file) whose latest write failed:
// the next run from this folder would not find the account. Empty while every write succeeds.
std::string lostRecords() {
    std::string lost;
    for (const std::string& name : qorex::UnwrittenLocalFiles()) {
        if (name == kGameRecordFile || name == qorex::CCredentialStore::kFileName)
            lost += (lost.empty() ? "" : ", ") + name;
    }
    return lost;
}

// What an open-ended run watches for: the guest's road done (said once, as the client then only
// runs on); a portal that gave no version check or refused the account while its box waits for a
// player who is not there, unless the guest waits the server out or answers the box (a "try
// later"; the run ends otherwise); and the
// account's record lost (the run ends, as a counted one does after its frames). A counted run
// plays all its frames either way.
class RunWatch {
  public:
    explicit RunWatch(bool openEnded) : openEnded_(openEnded) {}
    bool gaveUp() const { return openEnded_ && (failedFrames_ >= kSettleFrames || recordLost_); }

    void frame(int now) {
        const bool failed =
            ((now == qorex::enGameState_Download && !gamestate_downloadPortalFailure().empty() &&
              !demo::waitsOutTheServer()) ||
             (now == qorex::enGameState_Login && !Login_GetAuthRefusal().empty() &&
              !demo::answersTheShownBox())) &&
            UI_GetPageLayerByName(std::string(kMessageBoxPage));
        failedFrames_ = failed ? failedFrames_ + 1 : 0;
        // The records are written at a few moments of a run: a look once a second is enough.
        if (openEnded_ && ++framesSinceRecordLook_ >= kFramesBetweenRecordLooks) {
            framesSinceRecordLook_ = 0;
            recordLost_ = !lostRecords().empty();
        }
        if (said_ || now != qorex::enGameState_MainCity || ++cityFrames_ < kSettleFrames) return;
        said_ = true;
        script::log().info("polis: the guest's road is done in the main city{}",
                           openEnded_ ? "; the client runs on until it is stopped (Ctrl-C)" : "");
        demo::reportTheGuide();
    }

  private:
    static constexpr int kFramesBetweenRecordLooks = 30;
    bool openEnded_;
    bool said_ = false;
    bool recordLost_ = false;
    int cityFrames_ = 0, failedFrames_ = 0, framesSinceRecordLook_ = 0;
};

bool writeSnapshot(const std::string& path) {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) return false;
    const render::ActorNames names{
        CommUIFunc_GetCityBuildingNameByType,
        [](int tileType) { return GetGameTextChar(CommUIFunc_GetResNameByTileType(tileType)); }};
    const render::MapView map = render::DescribeMapScene(names, {kSnapshotWidth, kSnapshotHeight});
    render::SnapshotStats stats;
    if (!render::WriteSceneSnapshot(*scene, path, kSnapshotWidth, kSnapshotHeight, &stats, &map))
        return false;
    script::log().info("polis: snapshot {} ({} nodes, {} texts, {} map actors, {} tiles)", path,
                       stats.nodes, stats.texts, stats.actors, stats.tiles);
    return true;
}

// The client reads its assets and the server its seed below the working folder. Started from
// elsewhere, the program moves to the nearest folder above its own executable that holds them,
// while the player's records stay in the folder it was started from.
bool enterAssetRoot(Options& options) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_directory("assets", ec)) return true;
    const fs::path started = fs::current_path(ec);
    fs::path dir = fs::read_symlink("/proc/self/exe", ec).parent_path();
    for (; !ec && !dir.empty(); dir = dir.parent_path()) {
        std::error_code probe;
        if (fs::is_directory(dir / "assets", probe)) {
            if (!options.snapshot.empty()) options.snapshot = fs::absolute(options.snapshot, ec);
            qorex::SetWritablePath((started / qorex::GetWritablePath()).string());
            fs::current_path(dir, ec);
            if (ec) break;
            script::log().info("polis: assets from {}", dir.string());
            return true;
        }
        if (dir == dir.root_path()) break;
    }
    script::log().error("polis: no assets folder here or above the executable");
    return false;
}

// A folder of its own for one run (the world map's picture plays the seeded account there), or
// "" when none could be made.
std::string makeScratchFolder() {
    std::error_code ec;
    std::string dir = (std::filesystem::temp_directory_path(ec) / "polis-run-XXXXXX").string();
    if (ec || !::mkdtemp(dir.data())) return "";
    return dir;
}

// The road starts again at the splash after a logout: the guest plays it afresh.
void onStateEntered(int previous, int state) {
    if (state == qorex::enGameState_Logo && previous != qorex::enGameState_NULL) {
        g_road = GuestRoad{};
        demo::startAgain();
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
    // A write to a peer that has gone (the chat stream's close, sent to a service that reset the
    // connection) is an error the transport that made it handles, not the end of the process:
    // the chat library writes with no flag that would spare the process the signal.
    std::signal(SIGPIPE, SIG_IGN);
    Options options = parse(argc, argv);
    if (!options.error.empty()) {
        std::fprintf(stderr, "polis: %s\n\n", options.error.c_str());
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (options.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!enterAssetRoot(options)) return 1;
    std::unique_ptr<devserver::Server> server;
    if (options.portal.empty()) {
        devserver::Server::Options serverOptions;
        serverOptions.commandName = [](int command) { return std::string(CmdName(command)); };
        server = std::make_unique<devserver::Server>(serverOptions);
        if (!server->start()) {
            script::log().error("the development server did not start");
            return 1;
        }
        options.portal = server->portalUrl();
    }
    PortalSettings_OverrideUrl(options.portal);
    script::log().info("polis: portal {}", options.portal);

    // A new guest's first guide hides the menu bar until it has built a while, so for a picture
    // of the world map the embedded server's run plays the seed's first account (its opening and
    // guides done), whose menu bar leads there: in a scratch folder, so that the working folder's
    // records keep their own player.
    std::string scratch;
    nlohmann::json seeded;
    if (server && options.snapshotAfter == qorex::enGameState_WildMap) {
        server->run([&] {
            const nlohmann::json& list = server->world().doc("accounts")["accounts"];
            if (list.is_array() && !list.empty()) seeded = list.front();
        });
        scratch = seeded.is_object() ? makeScratchFolder() : "";
        if (scratch.empty()) {
            script::log().error("polis: no seeded account in a scratch folder for the world map");
            return 1;
        }
        qorex::SetWritablePath(scratch);
    }

    game::bootLayer(script::ModuleLoader::instance());
    script::log().info("polis started");
    if (!scratch.empty()) {
        SetAccountInfo(seeded.value("type", "anonymous"), seeded.value("account", ""),
                       seeded.value("pwd", ""), seeded.value("openid", ""),
                       seeded.value("userId", int64_t{0}));
        script::log().info(
            "polis: for the world map this run plays the seeded account {} from the scratch "
            "folder {}; the working folder's records are left as they are",
            seeded.value("account", ""), scratch);
    }

    auto& host = qorex::Host::instance();
    auto* logic = qorex::CGameLogic::GetInstance();
    int shownState = logic->GetCurrentStateType();
    SnapshotGoal goal(options.snapshotAfter);
    RunWatch watch(options.frames < 0);
    demo::startRun(options.frames < 0);
    auto frame = [&] {
        host.frame(kFrameSeconds);
        playerTapsEnter();
        playerSkipsTheOpening();
        demo::guestPlays();
        const int now = logic->GetCurrentStateType();
        if (now != shownState) {
            script::log().info("polis: state {} -> {}", stateName(shownState), stateName(now));
            if (now == qorex::enGameState_MainCity) script::log().info("polis: in the main city");
            onStateEntered(shownState, now);
            shownState = now;
        }
        goal.frame(now);
        watch.frame(now);
    };
    auto running = [&] {
        return !logic->IsQuitRequested() && !goal.reached() && !goal.unreachable() &&
               !watch.gaveUp() && g_stopSignal == 0;
    };
    host.start();
    if (options.frames >= 0) {
        // Frames as fast as the network allows: a short wait only while nothing is ready.
        for (long long i = 0; i < options.frames && running(); ++i) {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    } else {
        auto next = std::chrono::steady_clock::now();
        const auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(kFrameSeconds));
        while (running()) {
            frame();
            next += step;
            std::this_thread::sleep_until(next);
        }
    }
    if (g_stopSignal != 0) script::log().info("polis: stopped by signal {}", int{g_stopSignal});
    // The write's error line has said why the record is lost; the summary, at error level then,
    // says what was lost, and the run fails.
    const std::string lost = lostRecords();
    const MessageBoxRecord* box = MessageBox_GetShown();
    script::log().log(
        lost.empty() ? spdlog::level::info : spdlog::level::err,
        "polis ran {} frames, state {}, game session {}{}{}", host.frameCount(),
        stateName(shownState),
        qorex::ClientSink::GetInstance()->IsConnected() ? "connected" : "not connected",
        box ? ", box up: " + MessageBox_Describe(*box) : std::string(),
        lost.empty() ? std::string()
                     : "; the account's record is lost: " + lost + " not written in " +
                           qorex::GetWritablePath());
    demo::reportTheGuide();
    int status = g_stopSignal != 0 ? 128 + g_stopSignal : 0;
    if (!lost.empty() && status == 0) status = 1;
    if (const std::string& failure = gamestate_downloadPortalFailure();
        !failure.empty() && shownState == qorex::enGameState_Download) {
        if (demo::waitsOutTheServer()) {
            // Stopped while it waited for its server to come back: no failure of the run.
            script::log().info("polis: the guest was waiting for the portal {} to answer ({})",
                               options.portal, failure);
        } else {
            script::log().error("polis: the portal {} gave no version check: {}", options.portal,
                                failure);
            status = 1;
        }
    }
    if (const std::string& refusal = Login_GetAuthRefusal();
        !refusal.empty() && shownState == qorex::enGameState_Login) {
        script::log().error("polis: the portal {} refused the account {} ({})", options.portal,
                            GetAccountInfo().account, refusal.substr(0, refusal.find('\n')));
        status = 1;
    }
    if (goal.unreachable()) {
        script::log().error(
            "polis: the world map cannot be reached from this city: its menu bar shows no world "
            "map button (a new player's first guide hides it); no snapshot");
        status = 1;
    } else if (goal.wanted() && !goal.reached()) {
        script::log().error("polis: the run ended before {} was reached; no snapshot",
                            stateName(options.snapshotAfter));
        status = 1;
    } else if (!options.snapshot.empty() && !writeSnapshot(options.snapshot)) {
        script::log().error("polis: the snapshot {} could not be written", options.snapshot);
        status = 1;
    }
    script::ModuleLoader::instance().unloadAll();
    if (server) server->stop();
    if (!scratch.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(scratch, ec);
    }
    return status;
}
