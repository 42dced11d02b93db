// The coordinate widget of the menu bar's world panel (centre tile, home arrow and distance) and
// the forced relocation notice.
#include "CProto.pb.h"
#include "engine/Text.h"
#include "game/SceneMap/worldmap/worldmap.h"
#include "game/SceneMap/worldmap/worldmap_state.h"
#include "game/SceneMap/worldmap/worldmap_widgets.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/names/MainMenuBar_Names.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/protobuf/MessageOps.h"
#include "qorex/CAccountData.h"
#include "qorex/CQXUtils.h"
#include "script/Log.h"

#include <cmath>

namespace ww = worldmap_widgets;

namespace {
// Shows the centre tile in the world panel, turns the home arrow and gives the distance while the
// home tile is off screen; separately, it handles a relocation notice. The refresh works
// everything out from the centre it is given and the home position, and does nothing while the
// panel is hidden. The notice handler stores the destination in the shared world map state, and
// the jump reads it back from there once the player presses the view button.
constexpr int kWorldPanel = 1059;
constexpr int kCoordLabel = 58;
constexpr int kDistanceWidgets[3] = {667, 669, 670};
constexpr double kPi = 3.14159265358979323846;
}  // namespace

void worldmap_refreshCenterCoordinateWidget(int x, int y) {
    engine::Widget* bar = UI_GetPageLayerByName(kMainMenuBarPage);
    const qorex::CAccountData* account = GetAccountData();
    engine::Node* panel = bar ? UI_GetNode(bar, kWorldPanel) : nullptr;
    if (!account || !panel || !panel->isVisible()) return;
    engine::Node* label = UI_GetNode(panel, kCoordLabel);
    if (!label) return;
    ww::setText(label, "#:" + std::to_string(account->GetIntParam("HomeServerID")) +
                           " X: " + std::to_string(x) + "  " + "Y: " + std::to_string(y));
    const int hx = worldmap_HomePosX(), hy = worldmap_HomePosY();
    const bool homeVisible = qorex::CQXUtils::CheckTileInCurrentScreen(hx, hy, 0);
    // The arrow's angle on screen, counter-clockwise from the right, toward the home tile's map
    // point seen from the centre tile's; the menu bar turns the arrow by its negation.
    const engine::Vec2 from =
        qorex::CQXUtils::GetMapPosByTilePos({static_cast<float>(x), static_cast<float>(y)});
    const engine::Vec2 to =
        qorex::CQXUtils::GetMapPosByTilePos({static_cast<float>(hx), static_cast<float>(hy)});
    // A difference of (0, 10) gives 90 degrees and (-10, 0) gives 180; when both points coincide,
    // atan2 gives 0.
    const double degrees = std::atan2(to.y - from.y, to.x - from.x) * 180.0 / kPi;
    byname::MainMenuBar_RefershDirectionArrow(static_cast<float>(degrees), homeVisible);
    engine::Node* widgets[3];
    for (int i = 0; i < 3; ++i) {
        widgets[i] = UI_GetNode(panel, kDistanceWidgets[i]);
        // All three nodes are looked up before one is changed, so a missing node leaves the
        // distance group as it was. The label and the arrow are already updated by then.
        if (!widgets[i]) return;
    }
    // Whole tiles, rounded down; the squared distance is exact, so is its integer root.
    const int64_t dx = x - hx, dy = y - hy;
    const int64_t squared = dx * dx + dy * dy;
    // The root of a large square may be rounded in double, so the two loops settle it. Offsets 2
    // and 3 give 13, whose root is cut to 3, since 9 <= 13 < 16.
    auto distance = static_cast<int64_t>(std::sqrt(static_cast<double>(squared)));
    while (distance * distance > squared) --distance;
    while ((distance + 1) * (distance + 1) <= squared) ++distance;
    ww::setText(widgets[2], std::to_string(distance));
    for (engine::Node* w : widgets) w->setVisible(!homeVisible);
}

void WorldMapMsg_OnNtfUserForceRelocate(const std::string& body) {
    protocol::NtfUserForceRelocate notice;
    if (!game::proto::Parse(notice, body)) {
        script::log().warn("WorldMapMsg_OnNtfUserForceRelocate: body is no NtfUserForceRelocate");
        return;
    }
    // A notice without a destination leaves an earlier stored one in place.
    if (!notice.has_dstpos()) return;
    WorldMapState& s = worldmap_State();
    s.forceRelocateX = notice.dstpos().xpos();
    s.forceRelocateY = notice.dstpos().ypos();
    // The view callback captures no coordinates. It reads the state when pressed, so a later
    // notice also changes where an open box leads.
    MessageBox_CreateTwo(GetGameTextChar("LC_ALERT_the_defeated_relocate_tip"),
                         GetGameTextChar("LC_COMMON_Tips_icon"),
                         GetGameTextChar("LC_COMMON_Cancel"), nullptr, {},
                         GetGameTextChar("LC_COMMON_View"),
                         [](const MessageBoxParam&) { WorldMapMsg_JumpToForceRelocate(); }, {});
}

void WorldMapMsg_JumpToForceRelocate() {
    const WorldMapState& s = worldmap_State();
    // The pair 0, 0 stands for no stored destination.
    if (s.forceRelocateX == 0 && s.forceRelocateY == 0) return;
    CommUIFunc_JumpToWorldMap(s.forceRelocateX, s.forceRelocateY);
}
