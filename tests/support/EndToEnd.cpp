// The end-to-end fixture.
#include "tests/support/EndToEnd.h"

#include "devserver/Area.h"
#include "devserver/Buildings.h"

#include "CProto.pb.h"
#include "devserver/World.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/Lookup.h"
#include "engine/ScrollView.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/GameRecord.h"
#include "game/SceneMap/worldmap/worldmap.h"
#include "game/SceneMap/worldmap_view/worldmap_view.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/Util/Util.h"
#include "game/gamestate/logostate.h"
#include "game/login/LoginAccount.h"
#include "game/main.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/shopbag/shopbag/shopbag.h"
#include "game/ui/city/BuildingFuncMenu/BuildingFuncMenu.h"
#include "game/ui/city/Harvest_Res/Harvest_Res.h"
#include "game/ui/city/SpeedUpPage.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/ui/tasks/Task_Detail.h"
#include "game/ui/tasks/Task_List.h"
#include "game/ui/worldmap/MapSearchPage.h"
#include "qorex/CActorManger.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/CGameMapLevel.h"
#include "qorex/CHttpClient.h"
#include "qorex/CMainCityBuilding.h"
#include "qorex/CMapManager.h"
#include "qorex/CQXUtils.h"
#include "qorex/ClientSink.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/Host.h"
#include "qorex/HostCalls.h"
#include "qorex/WildMapDecoder.h"
#include "script/Registry.h"
#include "tests/support/PageProbe.h"
#include "tests/support/SourceDir.h"
#include "tests/support/WorldMapFixture.h"

#include <httplib.h>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

namespace polis::test {

// Runs a development server and a real client in one process, joined by sockets, so that a test
// can play as a player does. The constructor starts the server and then a client whose portal is
// that server. From there frame() steps the client and carries its clock over to the server, while
// pumpNetwork gives answers time to arrive; runFrames and runUntil join the two. The helpers for
// play press real widgets and return false at the first step that fails. seedBuilding,
// seedRunningInvasion and setBuildingLevel change the server's side instead, through Server::run.
EndToEnd::EndToEnd(Options options) {
    devserver::Server::Options serverOptions;
    serverOptions.manualClockStartMs = options.serverClockStartMs;
    serverOptions.commandName = [](int command) { return std::string(CmdName(command)); };
    // The server is made and started before the client, because startClient asks it for its portal
    // address.
    server_ = std::make_unique<devserver::Server>(serverOptions);
    started_ = server_->start();
    serverClockFollowsClient_ = options.serverClockFollowsClient;
    asNewGuest_ = options.asNewGuest;
    startClient(options.boot, {});
    // A client that is not booted gets no saved account, and neither does a new guest, whose
    // device must look unused.
    if (options.boot && !asNewGuest_) {
        // A device that played the seeded player before: its login goes the normal road.
        SetAccountInfo("anonymous", kSeededAccount, kSeededPassword, kSeededDevice, kSeededPlayer);
        SaveGameRecord();
    }
    // A press waits for the answer the waiting page stands for, as the player does.
    PageProbe::setAnswerWaiter(
        [this](const std::function<bool()>& done) { return runUntil(done, 600); });
}

void EndToEnd::startClient(bool boot, const std::string& deviceFiles) {
    Harness::Options clientOptions;
    // The harness must not boot by itself: the device's files, the data paths and the portal
    // address have to be in place first, and bootLayer follows at the end.
    clientOptions.boot = false;
    clientOptions.network = Harness::Network::Socket;
    harness_ = std::make_unique<Harness>(clientOptions);
    // Following starts from the new client's own clock; a value left from the client before would
    // make the server jump by the difference or stand still.
    clientClockFollowedMs_ = harness_->clock().nowMs();
    if (!deviceFiles.empty())
        std::filesystem::copy(deviceFiles, harness_->writablePath(),
                              std::filesystem::copy_options::recursive);
    // The demo's own data and texts, as the server's answers assume.
    auto* data = qorex::CDataManager::GetInstance();
    data->SetDataPath(polis::test::sourceDir() + "/assets/data");
    data->SetTextPath(polis::test::sourceDir() + "/assets/text");
    // The client's portal is this server, whatever the settings files say.
    PortalSettings_SetDefaultsFile(polis::test::sourceDir() +
                                   "/assets/settings/PortalSettings.json");
    // The override comes after the defaults file is set and names the port the server really has.
    PortalSettings_OverrideUrl(server_->portalUrl());
    if (boot) game::bootLayer(harness_->loader());
}

// Ends the client and starts another on a copy of its files, while the server runs on. Returns
// whether the new client reached the city. No splash button is pressed on the way, unlike in
// playToCity.
bool EndToEnd::restartClient(int maxFrames) {
    // The device's files outlive the process: its records, its downloaded pictures.
    const std::filesystem::path kept = harness_->writablePath() + "-device";
    // A copy left from an earlier run has to go, as the recursive copy fails on files that already
    // exist.
    std::filesystem::remove_all(kept);
    std::filesystem::copy(harness_->writablePath(), kept, std::filesystem::copy_options::recursive);
    // Texts the device holds (a language of its own folder) are read from there again.
    const std::string oldFolder = harness_->writablePath();
    // Read before the restart, since startClient sets the text path back to the shipped folder.
    std::string texts = qorex::CDataManager::GetInstance()->GetTextPath();
    harness_.reset();  // the process ends: its socket closes, all it held in memory goes
    startClient(true, kept.string());
    std::filesystem::remove_all(kept);
    // Tests whether the path starts with the old folder. If so, that part is exchanged:
    // /tmp/a/texts becomes /tmp/b/texts when the new client writes to /tmp/b. Shipped texts need
    // no change.
    if (texts.rfind(oldFolder, 0) == 0) {
        texts.replace(0, oldFolder.size(), harness_->writablePath());
        qorex::CDataManager::GetInstance()->SetTextPath(texts);
    }
    asNewGuest_ = false;  // the device holds the account its first login was given
    qorex::Host::instance().start();
    runFrames(12);
    return runUntil(
        [] {
            return qorex::CGameLogic::GetInstance()->GetCurrentStateType() ==
                   qorex::enGameState_MainCity;
        },
        maxFrames);
}

EndToEnd::~EndToEnd() {
    // The waiter holds a pointer to this fixture, so it is taken out before anything here is torn
    // down.
    PageProbe::setAnswerWaiter(nullptr);
    harness_.reset();  // the client first, so its socket closes before the server goes
    server_->stop();
}

void EndToEnd::stopServer() {
    // The stopped Server object is kept, because startServerAgain reads its options and ports.
    server_->stop();
}

bool EndToEnd::startServerAgain() {
    return startServerAgain(server_->options().limits);
}

// Puts a new server with the given limits at the old one's address, so a client can connect again
// without being told of it.
bool EndToEnd::startServerAgain(const devserver::Server::Options::Limits& limits) {
    devserver::Server::Options options = server_->options();
    // `limits` may refer into the old server's options, as in the overload above, so it is copied
    // before that server is replaced.
    options.limits = limits;
    // The ports are written into the options as fixed numbers, so the new server does not come up
    // on others.
    options.portalPort = server_->portalPort();
    options.gamePort = server_->gamePort();
    // The old server has to let go of the ports before the new one can listen on them.
    server_->stop();
    server_ = std::make_unique<devserver::Server>(options);
    return server_->start();
}

bool EndToEnd::connectClient(int maxFrames) {
    auto* sink = qorex::ClientSink::GetInstance();
    // An earlier connection may still look connected, so the count must grow as well: from 1
    // accepted before to 2 now, for example.
    const int before = server_->acceptedCount();
    sink->Connect(server_->host(), server_->gamePort());
    return runUntil([&] { return sink->IsConnected() && server_->acceptedCount() > before; },
                    maxFrames);
}

// Gives the loopback peers a moment to answer between frames; returns at once on activity.
void EndToEnd::pumpNetwork() {
    auto* http = qorex::CHttpClient::GetInstance();
    // Waits just when a request is under way, so frames with nothing pending lose no time here.
    if (http->Pending() > 0) http->waitForActivity(std::chrono::milliseconds(5));
    auto* sink = qorex::ClientSink::GetInstance();
    if (sink->IsConnected() || sink->IsConnecting()) {
        sink->waitForNetwork(std::chrono::milliseconds(5));
    }
}

// The condition is asked after each frame, so at least one frame runs even with a bound of 0.
// False comes when both the frames and the thirty seconds are used up, which makes waiting for
// something that does not happen slow. In that time far more than maxFrames frames may run, and
// the game clock moves with them.
bool EndToEnd::runUntil(const std::function<bool()>& done, int maxFrames, double dt) {
    // The frame bound is what a test states. On a machine loaded by a parallel run the server's
    // thread may answer later than those frames take, so the wait goes on past the bound until a
    // while of real time has passed (enough for a sanitizer build on a loaded machine): a slow
    // machine cannot fail what a fast one passes.
    constexpr auto kSlowPeerGrace = std::chrono::seconds(30);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < maxFrames || std::chrono::steady_clock::now() - start < kSlowPeerGrace;
         ++i) {
        frame(dt);
        if (done()) return true;
        pumpNetwork();
    }
    return false;
}

// Sets the level of the player's first building of this type, or adds the building if there is
// none. It changes the stored record alone, so it suits the time before the player's login, when
// the server reads the city; setBuildingLevel also reaches a city already read. An unknown player
// is left out without notice.
void seedBuilding(devserver::Server& server, int type, int level, int64_t player) {
    server.run([&] {
        nlohmann::json* p = server.world().player(player);
        if (!p) return;
        for (nlohmann::json& building : (*p)["buildings"])
            if (building.value("type", 0) == type) {
                building["level"] = level;
                return;
            }
        constexpr int kWallsSlot = 82;  // the one slot whose number is not its type's
        // A new building takes its type as its id, and as its slot too unless it is the walls:
        // type 5 gets slot 5, type 18 gets slot 82.
        const int slot = type == 18 ? kWallsSlot : type;
        (*p)["buildings"].push_back(
            {{"id", type}, {"type", type}, {"slot", slot}, {"level", level}});
    });
}

void seedRunningInvasion(devserver::Server& server, const std::vector<int>& scores) {
    nlohmann::json rewards = nlohmann::json::array();
    // Items are numbered upwards from 101, one per score: scores 100 and 200 pay item 101 and item
    // 102, one piece each.
    int item = 101;
    for (int score : scores)
        rewards.push_back({{"Score", score}, {"Items", {{{"ID", item++}, {"Amount", 1}}}}});
    server.run([&] {
        server.world().doc("events")["events"].push_back({{"ID", 104},
                                                          {"BigType", 2},
                                                          {"Type", 1},
                                                          {"startAfterMs", 0},
                                                          {"ReadyTime", 600000},
                                                          {"LastTime", 3600000},
                                                          {"PointLimit", 100},
                                                          {"Rewards", rewards}});
    });
}

// Sets the level in both places the server holds it: the stored record and the city it has read.
// With the first alone, a player already logged in would go on with the old level. A building the
// player does not have is not added, unlike in seedBuilding.
void EndToEnd::setBuildingLevel(int type, int level, int64_t player) {
    server().run([&] {
        nlohmann::json* p = server().world().player(player);
        if (!p) return;
        for (nlohmann::json& building : (*p)["buildings"])
            if (building.value("type", 0) == type) building["level"] = level;
        // The city as the server keeps it once it has been read (at the player's login).
        devserver::Context owner = devserver::Context::forUser(server(), player);
        for (devserver::Building& building : devserver::buildingsOf(owner).buildings)
            if (building.type == type) building.level = level;
    });
}

// Runs exactly this many frames, with no extra time for a slow server; where an answer is needed,
// runUntil is the one that waits.
void EndToEnd::runFrames(int frames, double dt) {
    for (int i = 0; i < frames; ++i) {
        frame(dt);
        pumpNetwork();
    }
}

void EndToEnd::frame(double dt) {
    harness_->runFrames(1, dt);
    if (!serverClockFollowsClient_) return;
    // Also what a test moved the client's clock by between frames.
    const int64_t now = harness_->clock().nowMs();
    // The server gets just the difference: followed up to 5000 and now at 5016, it moves by 16. A
    // client clock that went back moves nothing.
    if (now > clientClockFollowedMs_) server_->advanceClock(now - clientClockFollowedMs_);
    // Stored even after a step back, so the next difference counts from where the client's clock
    // really is.
    clientClockFollowedMs_ = now;
}

void EndToEnd::putClientClockAhead(int64_t ms) {
    harness_->clock().advance(ms);
    // Counting the jump as already followed hides it from frame(). After 60000 the client stays a
    // minute ahead of the server, and later frames move both alike.
    clientClockFollowedMs_ += ms;
}

bool EndToEnd::enterFromSplash() {
    PageProbe::run(0.3);
    // A device with an account goes on from the splash page by itself; a new guest has to press
    // the enter button.
    if (!asNewGuest_) return true;
    return PageProbe::tap(kSplashPage, kSplashEnter);
}

bool EndToEnd::playToCity(int maxFrames) {
    // The order is the player's: the host starts, a few frames bring up the splash page, it is
    // left, and then the wait for the city begins.
    qorex::Host::instance().start();
    runFrames(12);
    if (!enterFromSplash()) return false;
    return runUntil(
        [] {
            return qorex::CGameLogic::GetInstance()->GetCurrentStateType() ==
                   qorex::enGameState_MainCity;
        },
        maxFrames);
}

// Logs in without the client's pages: it asks the portal for a token over HTTP and sends that in a
// LOGIN_REQ on the game socket. Returns true once the LOGIN_ACK has come.
bool EndToEnd::logInDirect(const std::string& deviceId) {
    bool loggedIn = false;
    // The handler is in place before the request goes out, so the answer cannot come too early for
    // it.
    script::Registry::instance().define<qorex::calls::PacketHandler>(
        "EndToEnd_OnLogin", [&loggedIn](const std::string&) { loggedIn = true; });
    qorex::ClientSinkCallbackMgr::GetInstance()->RegisterScriptFunc(LOGIN_ACK, "EndToEnd_OnLogin");
    if (!connectClient()) return false;
    httplib::Client http(server_->host(), server_->portalPort());
    // A new guest asks with empty name and password, and the device id is then what tells it
    // apart.
    const nlohmann::json ask = {{"username", asNewGuest_ ? "" : kSeededAccount},
                                {"pwd", asNewGuest_ ? "" : kSeededPassword},
                                {"open_udid", deviceId},
                                {"user_id", 0}};
    // This call blocks, and no client frames run meanwhile; the server answers from its own
    // thread.
    auto auth = http.Post("/auth", ask.dump(), "application/json");
    if (!auth) return false;
    protocol::LoginInfo login;
    login.set_token(nlohmann::json::parse(auth->body, nullptr, false).value("token", ""));
    Packet_Full(LOGIN_REQ, login);
    const bool answered = runUntil([&] { return loggedIn; }, 300);
    // The flag lives on this frame: the handler must not outlive it.
    script::Registry::instance().define<qorex::calls::PacketHandler>("EndToEnd_OnLogin",
                                                                     [](const std::string&) {});
    return answered;
}

bool EndToEnd::enterWorldMap() {
    // Counted before the jump, because entering the map sends the request that the last line waits
    // for; a count taken later could already include it.
    const int views = server_->receivedCount(GRID_VIEW_REQ);
    engine::Director::instance().setVisibleSize({640, 1136});
    for (int command :
         {qorex::kCmdGridInfoNtf, qorex::kCmdTileUpdateNtf, qorex::kCmdSimpleGridViewNtf,
          qorex::kCmdSimpleMapInfo, qorex::kCmdCompressedNtf}) {
        qorex::CQXUtils::SetSecialProcessPacketValue(command, true);
    }
    qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
    // The jump starts from the city, so a login still under way is given time to get there.
    if (!runUntil([&] { return logic->GetCurrentStateType() == qorex::enGameState_MainCity; }, 600))
        return false;
    // The target is the home position the menu bar holds at this moment, so the map opens around
    // the player's own city.
    CommUIFunc_JumpToWorldMap(g_MainMenuBar_HomePosX, g_MainMenuBar_HomePosY);
    if (!runUntil([&] { return logic->GetCurrentStateType() == qorex::enGameState_WildMap; }, 900))
        return false;
    runFrames(30);
    // The state can be reached without a level to show, and the scale below needs one.
    if (!logic->GetCurGameMapLevel()) return false;
    logic->GetCurGameMapLevel()->SetLevelScale(1);
    // The entry itself has the core ask for the view around the camera.
    return runUntil([&] { return server_->receivedCount(GRID_VIEW_REQ) > views; }, 300);
}

// Uses an item from the open speed-up page and confirms it in the message box. Returns false if
// the page, a visible use button or the box is not there.
bool EndToEnd::useSpeedUpItem() {
    auto* list =
        dynamic_cast<engine::ListView*>(PageProbe::widget(kSpeedUpPage, EUISpeedUpPage_List));
    if (!list) return false;
    engine::Widget* use = nullptr;
    for (int i = 0; i < static_cast<int>(list->getItems().size()); ++i) {
        auto* button = dynamic_cast<engine::Widget*>(
            engine::findByTag(list->getItem(i), EUISpeedUpPage_RowUseButton));
        // The loop does not stop at a match, so the last row with a visible button is used. Rows
        // whose button is hidden are passed over.
        if (button && button->isVisible()) use = button;
    }
    if (!use) return false;
    PageProbe::scrollIntoView(use);  // the common list is longer than the page
    if (!PageProbe::press(use)) return false;
    if (!PageProbe::isOpen(kMessageBoxPage)) return false;
    return PageProbe::pressBox(PageProbe::BoxButton::Right);
}

bool EndToEnd::tapCityBuilding(int buildingType) {
    return tapCityBuilding(
        qorex::CActorManger::GetInstance()->FindMainCityBuildingByType(buildingType));
}

bool EndToEnd::tapCityBuilding(const qorex::CMainCityBuilding* actor) {
    // The checks cover a map other than the city, an actor not found by the overload above and a
    // building without a touch shape.
    qorex::CGameMapLevel* level = qorex::CGameLogic::GetInstance()->GetCurGameMapLevel();
    if (!level || level->GetMapLevelType() != qorex::GameMapLevelType_City || !actor ||
        !actor->GetTouchShape())
        return false;
    const qorex::CMainCityBuilding::TouchShape& shape = *actor->GetTouchShape();
    // The position is where the anchor lies, so the middle is offset by what the anchor lacks to
    // one half. Position (100, 200), anchor (0.5, 0) and size 80 by 60 give (100, 230).
    const engine::Vec2 middle{shape.position.x + (0.5f - shape.anchor.x) * shape.size.width,
                              shape.position.y + (0.5f - shape.anchor.y) * shape.size.height};
    // The camera goes to the point first, so that it is in view when the tap falls on it.
    level->SetToCamera(middle, false);
    return PageProbe::tapMap(middle);
}

bool EndToEnd::tapTile(int x, int y) {
    // The shared helper gets this fixture's runFrames, so the server's clock and the network keep
    // up while it waits.
    return polis::test::tapTile(x, y, [this](int frames) { runFrames(frames); });
}

bool EndToEnd::searchTile(int x, int y) {
    constexpr int kBarSearchButton = 109;  // in the bar's world-map control panel
    if (!PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_WildControl, kBarSearchButton}))
        return false;
    auto* ex = dynamic_cast<engine::EditBox*>(PageProbe::widget(kMapSearchPage, kMapSearchX));
    auto* ey = dynamic_cast<engine::EditBox*>(PageProbe::widget(kMapSearchPage, kMapSearchY));
    // The casts give null when the search page did not open or a widget there is no edit box.
    if (!ex || !ey) return false;
    ex->setText(std::to_string(x));
    ey->setText(std::to_string(y));
    if (!PageProbe::press(kMapSearchPage, kMapSearchGo)) return false;
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    // Whole numbers of a tile's size are exact as floats, so comparing with == is sound; the view
    // must be centred on the very tile.
    return qorex::CQXUtils::GetCurCenterTilePos() == engine::Vec2{fx, fy};
}

bool EndToEnd::tapTileMenu(int x, int y, const std::string& label) {
    return polis::test::tapTileMenu(x, y, label, [this](int frames) { runFrames(frames); });
}

bool EndToEnd::tapTileMenuPart(int x, int y, int tag) {
    return polis::test::tapTileMenuPart(x, y, tag, [this](int frames) { runFrames(frames); });
}

bool EndToEnd::tapBuildingMenu(int buildingType, int tag) {
    if (!tapCityBuilding(buildingType)) return false;
    // The level needs no check here, as tapCityBuilding has just failed if there was none.
    qorex::CGameMapLevel* level = qorex::CGameLogic::GetInstance()->GetCurGameMapLevel();
    engine::Widget* panel = level->GetMapActorPanel();
    if (!panel || !panel->isVisible()) return false;
    runFrames(15);  // the ring opens with a movement the player sees end
    return PageProbe::press(engine::findByTag(panel, tag));
}

bool EndToEnd::tapHarvestBubble() {
    return tapBuildingBubble(MainCity_Type_Trade, kTopFloatFunctionPanel,
                             kTopFloatFunctionTouchArea);
}

bool EndToEnd::tapBuildingBubble(int buildingType, int panelTag, int touch) {
    qorex::CMainCityBuilding* building =
        qorex::CActorManger::GetInstance()->FindMainCityBuildingByType(buildingType);
    if (!building) return false;
    // The bubble floats at the building, so the view is brought there before it is looked for and
    // pressed.
    qorex::CGameLogic::GetInstance()->GetCurGameMapLevel()->SetToCamera(building->GetPosition(),
                                                                        false);
    engine::Node* area = nullptr;
    // Looks the nodes up anew on each call and leaves the touch area in `area`. Every level is
    // checked, since the layer or the panel may not exist yet or may be hidden.
    const auto shown = [&] {
        engine::Node* layer = building->GetTopFloatLayerNode();
        engine::Node* panel = layer ? engine::findByTag(layer, panelTag) : nullptr;
        area = panel && panel->isVisible() && layer->isVisible() ? engine::findByTag(panel, touch)
                                                                 : nullptr;
        return area != nullptr;
    };
    // The order matters: the press runs after the wait has succeeded, when `area` has been set.
    return runUntil(shown, 300) && PageProbe::press(area);
}

// Goes through the bag's tabs until a row offers the item, and returns whether its use button
// could be pressed. An item not found leaves the bag open at the last tab.
bool EndToEnd::useFromBag(int itemId) {
    constexpr int kBagButton = 12;  // the menu bar's bag, in its right panel
    if (!PageProbe::isOpen(kShopBagPage) &&
        !PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_RightPanel, kBagButton}))
        return false;
    for (int tab = 1; tab <= K_MAX_PAGEINDEX; ++tab) {
        // Tab buttons are tagged from 11 and the lists from EUIShopBag_FirstList, so tab 1 goes
        // with the first list and tab 2 with the one after it.
        if (!PageProbe::press(kShopBagPage, {EUIShopBag_TabBar, 10 + tab})) return false;
        auto* list = dynamic_cast<engine::ListView*>(
            PageProbe::widget(kShopBagPage, EUIShopBag_FirstList + tab - 1));
        if (!list) continue;
        for (const auto& row : list->getItems()) {
            engine::Node* use = engine::findByTag(row.get(), EUIShopBag_RowUse);
            // The button carries its item's id as its user number, so the row is known without
            // reading its text.
            if (use && use->isVisible() && use->getUserInt() == itemId)
                return PageProbe::press(use);
        }
    }
    return false;
}

bool EndToEnd::openTaskDetail(int group) {
    constexpr int kTaskListButton = 13;  // the menu bar's quest list, in its task panel
    // A detail page left open is closed first; otherwise the final isOpen could be answered by the
    // page of another group.
    if (PageProbe::isOpen(kTaskDetailPage) &&
        !PageProbe::press(kTaskDetailPage, {kDetailBackNode, kDetailBack}))
        return false;
    if (!PageProbe::isOpen(kTaskListPage) &&
        !PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_TaskPanel, kTaskListButton}))
        return false;
    // The path leads from the list to the row tagged with the group and then to its button, so a
    // group that is not listed makes the press fail.
    return PageProbe::press(kTaskListPage, {kTaskListList, group, kTaskRowButton}) &&
           PageProbe::isOpen(kTaskDetailPage);
}

}  // namespace polis::test
