// The `polis` executable: the host's main loop. It creates the native core, loads the layer and
// runs frames. Without --portal it first starts the development server in this process on free
// loopback ports and points the client at it, so a fresh checkout plays from Logo to the city.
//   polis [--portal URL] [--frames N] [--snapshot FILE.png [--snapshot-after STATE]] [--help]
#include "game/main.h"
#include "DemoGuest.h"
#include "devserver/Server.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/ImageView.h"
#include "game/Cinematic/Cinematic_func_Begin/Cinematic_func_Begin.h"
#include "game/Enum/Cmd.h"
#include "game/GameRecord.h"
#include "game/UISystem/UIManger.h"
#include "game/Util/Util.h"
#include "game/gamestate/logostate.h"
#include "game/login/LoginAccount.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CActorManger.h"
#include "qorex/CGameLogic.h"
#include "qorex/Host.h"
#include "qorex/LocalFiles.h"
#include "render/MapActors.h"
#include "render/SceneSnapshot.h"
#include "script/Log.h"
#include "script/Module.h"

#include <chrono>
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
    bool ok = true;
    bool help = false;
};

constexpr const char* kUsage =
    "usage: polis [options]\n"
    "Plays the client from its splash to the main city. Without --portal it starts the\n"
    "development server in this process on free loopback ports and plays against it as a guest.\n"
    "\n"
    "options:\n"
    "  --portal URL         log in through this portal instead of the embedded server\n"
    "  --frames N           stop after N frames (default: run until the client quits)\n"
    "  --snapshot FILE.png  draw the scene into FILE.png at the end of the run\n"
    "  --snapshot-after STATE\n"
    "                       instead, play on to STATE (MainCity, or WorldMap, entered from the\n"
    "                       city as a player does), draw the scene once it has settled and exit\n"
    "  --help               print this text and exit\n";

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--frames") == 0 && hasValue) {
            char* end = nullptr;
            o.frames = std::strtoll(argv[++i], &end, 10);
            if (*end != '\0' || o.frames < 0) o.ok = false;
        } else if (std::strcmp(argv[i], "--portal") == 0 && hasValue) {
            o.portal = argv[++i];
            if (o.portal.empty()) o.ok = false;
            if (!o.portal.empty() && o.portal.back() != '/') o.portal += '/';
        } else if (std::strcmp(argv[i], "--snapshot") == 0 && hasValue) {
            o.snapshot = argv[++i];
        } else if (std::strcmp(argv[i], "--snapshot-after") == 0 && hasValue) {
            const std::string state = argv[++i];
            if (state == "MainCity") {
                o.snapshotAfter = qorex::enGameState_MainCity;
            } else if (state == "WorldMap") {
                o.snapshotAfter = qorex::enGameState_WildMap;
            } else {
                o.ok = false;
            }
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            o.help = true;
        } else {
            o.ok = false;
        }
    }
    // A state to wait for is only of use with a picture to take.
    if (o.snapshotAfter >= 0 && o.snapshot.empty()) o.ok = false;
    return o;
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

// The demo plays as a guest: on a first start the splash waits for a tap on its enter button,
// which the player gives here.
void playerTapsEnter() {
    static bool tapped = false;
    if (tapped) return;
    if (qorex::CGameLogic::GetInstance()->GetCurrentStateType() != qorex::enGameState_Logo) return;
    engine::Widget* splash = UI_GetPageLayerByName(kSplashPage);
    engine::Button* enter = splash ? UI_GetButton(splash, kSplashEnter) : nullptr;
    if (enter && enter->isVisible()) {
        script::log().info("polis: the guest taps enter");
        tapped = true;
        enter->fireTouchEvent(engine::TouchEventType::Began);
        enter->fireTouchEvent(engine::TouchEventType::Ended);
    }
}

// The demo's guest is new, so it plays the opening; it watches up to the first speech and then
// skips the rest, as a player may (the skip still leads through the naming and the god choice).
void playerSkipsTheOpening() {
    static bool skipped = false;
    if (skipped) return;
    if (qorex::CGameLogic::GetInstance()->GetCurrentStateType() != qorex::enGameState_BeginMap)
        return;
    engine::Widget* skip = UI_GetPageLayerByName(kBeginSkipPage);
    engine::ImageView* image = skip ? UI_GetImageView(skip, EUIBeginSkip_Image) : nullptr;
    if (!image || !UI_GetPageLayerByName(kBeginDialogPage)) return;
    script::log().info("polis: the guest skips the opening after its first speech");
    skipped = true;
    image->fireTouchEvent(engine::TouchEventType::Began);
    image->fireTouchEvent(engine::TouchEventType::Ended);
}

// With --snapshot-after the run goes to one state and ends there. For the world map the guest
// taps the menu bar's world button in the city, as a player does (again if the city still shows
// a while later); the picture is taken once the state has lasted a few frames.
class SnapshotGoal {
  public:
    explicit SnapshotGoal(int state) : state_(state) {}
    bool wanted() const { return state_ >= 0; }
    bool reached() const { return reached_; }

    void frame(int now) {
        if (!wanted() || reached_) return;
        if (now != state_) settled_ = 0;
        if (state_ == qorex::enGameState_WildMap && now == qorex::enGameState_MainCity) {
            if (++cityFrames_ >= kCityFramesBeforeTheWorld && tapWorldButton()) cityFrames_ = -300;
            if (cityFrames_ == kMostSettleFrames) {
                script::log().warn("polis: the menu bar's world button does not show; waiting");
            }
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
        if (!button || !button->isVisibleInTree()) return false;
        script::log().info("polis: the guest taps the world map button");
        button->fireTouchEvent(engine::TouchEventType::Began);
        button->fireTouchEvent(engine::TouchEventType::Ended);
        return true;
    }

    int state_;
    int settled_ = 0;
    int cityFrames_ = 0;
    bool reached_ = false;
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

}  // namespace

int main(int argc, char** argv) {
    Options options = parse(argc, argv);
    if (!options.ok) {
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

    game::bootLayer(script::ModuleLoader::instance());
    script::log().info("polis started");
    // A new guest's first guide hides the menu bar until it has built a while, so for a picture
    // of the world map a fresh device of the embedded server plays the seed's first account (its
    // opening and guides done), whose menu bar leads there.
    if (server && options.snapshotAfter == qorex::enGameState_WildMap &&
        GetAccountInfo().accountType == "none") {
        nlohmann::json seeded;
        server->run([&] {
            const nlohmann::json& list = server->world().doc("accounts")["accounts"];
            if (list.is_array() && !list.empty()) seeded = list.front();
        });
        if (seeded.is_object()) {
            SetAccountInfo(seeded.value("type", "anonymous"), seeded.value("account", ""),
                           seeded.value("pwd", ""), seeded.value("openid", ""),
                           seeded.value("userId", int64_t{0}));
            SaveGameRecord();
        }
    }

    auto& host = qorex::Host::instance();
    auto* logic = qorex::CGameLogic::GetInstance();
    int shownState = logic->GetCurrentStateType();
    SnapshotGoal goal(options.snapshotAfter);
    auto frame = [&] {
        host.frame(kFrameSeconds);
        playerTapsEnter();
        playerSkipsTheOpening();
        demo::guestPlays();
        const int now = logic->GetCurrentStateType();
        if (now != shownState) {
            script::log().info("polis: state {} -> {}", stateName(shownState), stateName(now));
            if (now == qorex::enGameState_MainCity) script::log().info("polis: in the main city");
            shownState = now;
        }
        goal.frame(now);
    };
    auto running = [&] { return !logic->IsQuitRequested() && !goal.reached(); };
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
    script::log().info("polis ran {} frames, state {}", host.frameCount(), stateName(shownState));
    demo::reportTheGuide();
    int status = 0;
    if (goal.wanted() && !goal.reached()) {
        script::log().error("polis: the run ended before {} was reached; no snapshot",
                            stateName(options.snapshotAfter));
        status = 1;
    } else if (!options.snapshot.empty() && !writeSnapshot(options.snapshot)) {
        script::log().error("polis: the snapshot {} could not be written", options.snapshot);
        status = 1;
    }
    script::ModuleLoader::instance().unloadAll();
    if (server) server->stop();
    return status;
}
