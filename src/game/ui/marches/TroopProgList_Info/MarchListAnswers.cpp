// The march list's answers: GET_RES_MYTROOPS_ACK writes the progress of the stationed groups into
// their rows, RALLY_GET_ACK goes to the alliance war page when it is open, else to the rally rows.
#include "game/ui/marches/TroopProgList_Info/MarchListAnswers.h"

#include "CProto1.pb.h"
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/SceneMap/worldmap_view/worldmap_view.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Saturating.h"
#include "game/Util/Util.h"
#include "game/protobuf/MessageOps.h"
#include "game/ui/marches/TroopProgList_Info/MarchListRules.h"
#include "game/ui/marches/TroopProgList_Info/TroopProgList_Info.h"
#include "game/ui/tower/Tower_Enemy/RallyInfo.h"
#include "game/union/union_rally.h"
#include "qorex/CTimedWidgets.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "script/Log.h"
#include "script/Registry.h"

#include <algorithm>

namespace {

// Brings the open march list up to date from two server answers without rebuilding it. The
// progress answer finds its rows by tile, from the packed tile on the row's icon and the tile kind
// on its separator, and applyProgress turns the entry into a gathering percent or a running
// countdown. The rally answer finds its rows by the leader's user id on the activity node. These
// values are put there when the page fills its rows, so both sides must agree on where each is
// kept. A countdown that runs out refreshes the whole page, which may ask for progress again.
constexpr const char* kRallyListPage = "UI/rally_list";
// Must equal the constant of the same name in TroopProgList_Info.cpp, which marks the rows with
// it.
constexpr int kStationRow = 1;

// The six widgets of a row's progress group, shown or hidden together.
void showProgress(engine::Widget* row, bool on) {
    for (int tag :
         {EUIMarchList_RowBar, EUIMarchList_RowBarBack, EUIMarchList_RowBarLabel,
          EUIMarchList_RowBarCaption, EUIMarchList_RowCountDown, EUIMarchList_RowBarDecor})
        UI_SetVisibleByTag(row, tag, on);
}

bool hasAll(const engine::Widget* row, std::initializer_list<int> tags) {
    return std::all_of(tags.begin(), tags.end(),
                       [row](int tag) { return UI_GetNode(row, tag) != nullptr; });
}

// Gathering shows a fixed percent; a fort or land period shows a bar and countdowns that run by
// themselves. An entry with neither, or with a period that does not end after its start, leaves
// the row as it was.
void applyProgress(engine::Widget* row, const protocol::MyMapTroop& entry, int tileKind,
                   int64_t now) {
    if (WorldMap_TileTypeIsRes(tileKind) && entry.has_resprog()) {
        showProgress(row, true);
        // A maximum of 0 or less becomes 1, as it is a divisor below, and the count is held within
        // it: 30 of 120 shows 25%, 150 of 120 shows 100%.
        const int64_t max = entry.resprog().maxcnt() > 0 ? entry.resprog().maxcnt() : 1;
        const int64_t count = std::clamp<int64_t>(entry.resprog().cnt(), 0, max);
        if (engine::TextBMFont* label = UI_GetTextBMFont(row, EUIMarchList_RowBarLabel)) {
            // A countdown from an earlier update may still run on this label and would write over
            // the percent.
            qorex::StopCountDown(label);
            label->setString(std::to_string(TroopProgList_GatherPercent(count, max)) + "%");
        }
        if (engine::LoadingBar* bar = UI_GetLoadingBar(row, EUIMarchList_RowBar)) {
            // Likewise ends a timed fill of the bar, which would move it away from the percent set
            // next.
            bar->stopActionByTag(qorex::kTimedWidgetActionTag);
            bar->setPercent(static_cast<float>(count * 100) / static_cast<float>(max));
        }
        // The bar fills with what the carts hold: its caption names the load, not what is left.
        UI_SetTextByTag(row, EUIMarchList_RowBarCaption, GetGameTextChar("LC_COMMON_Load"));
        UI_SetTextByTag(row, EUIMarchList_RowActivity, GetGameTextChar("LC_COMMON_Gathering"));
        UI_SetVisibleByTag(row, EUIMarchList_RowCountDown, false);
        return;
    }
    if (!entry.has_forttroop() && !entry.has_landtroop()) return;
    // The fort period is preferred; the land period replaces it when the fort one is absent or has
    // a zero time. If there is no land period either, protobuf's default values read as 0 to 0 and
    // the next test ends the update.
    const protocol::MapProgTroop* period = &entry.forttroop();
    if (!entry.has_forttroop() || period->starttime() == 0 || period->endtime() == 0)
        period = &entry.landtroop();
    const int64_t start = period->starttime(), end = period->endtime();
    if (start >= end) return;
    showProgress(row, true);
    // The times are in milliseconds and the countdown takes seconds: an end 15000 after now gives
    // 15. An end already past gives 0, not a negative number.
    TroopProgList_StartRowCountDown(
        row,
        std::max<double>(0, static_cast<double>(game::util::SaturatingSub(end, now)) / 1000.0));
    qorex::StartTimedLoadingBar(UI_GetLoadingBar(row, EUIMarchList_RowBar), start, end);
    // A resource tile without gathering progress can get here too; its caption and activity are
    // then emptied.
    const bool held = tileKind == TILE_FORT || tileKind == TILE_LAND;
    const std::string occupying = held ? GetGameTextChar("LC_MAP_Occupying") : "";
    UI_SetTextByTag(row, EUIMarchList_RowBarCaption, occupying);
    UI_SetTextByTag(row, EUIMarchList_RowActivity, occupying);
    if (tileKind == TILE_FORT)
        UI_SetTextByTag(row, EUIMarchList_RowTarget, GetGameTextChar("LC_MAP_Map_tile_7"));
    if (tileKind == TILE_LAND)
        UI_SetTextByTag(row, EUIMarchList_RowTarget, GetGameTextChar("LC_MAP_Dominion"));
}

}  // namespace

// Both texts count from the same value, but only the bar's label carries the end action, so one
// ending refreshes the page once and not twice.
void TroopProgList_StartRowCountDown(engine::Widget* row, double seconds) {
    qorex::StartCountDown(UI_GetTextBMFont(row, EUIMarchList_RowCountDown), seconds);
    std::function<void()> atEnd;
    if (seconds > 0) atEnd = [] { TroopProgList_RefreshInfoPage(); };
    qorex::StartCountDown(UI_GetTextBMFont(row, EUIMarchList_RowBarLabel), seconds,
                          std::move(atEnd));
}

void WorldMapMsg_OnGET_RES_MYTROOPS_ACK(const std::string& body) {
    engine::Widget* page = UI_GetPageLayerByName(kMarchListPage);
    engine::ListView* list = page ? UI_GetListView(page, EUIMarchList_List) : nullptr;
    // Without an open list the answer is not even parsed.
    if (!list) return;
    protocol::MyMapTroops answer;
    if (!game::proto::Parse(answer, body)) {
        script::log().warn("GET_RES_MYTROOPS_ACK: body is no valid message, dropped");
        return;
    }
    // Read once, so that all rows count from the same moment.
    const int64_t now = GetCurrServerTime();
    for (const engine::NodePtr& node : list->getItems()) {
        auto* row = dynamic_cast<engine::Widget*>(node.get());
        // Only a station row's icon holds a tile; a march row's may hold its army id.
        if (!row || row->getUserInt() != kStationRow) continue;
        // Checked before any change, so a row with missing widgets is left alone as a whole and
        // the lookups below need no test of their own.
        if (!hasAll(row,
                    {EUIMarchList_RowActivity, EUIMarchList_RowIcon, EUIMarchList_RowBar,
                     EUIMarchList_RowBarCaption, EUIMarchList_RowBarDecor, EUIMarchList_RowBarLabel,
                     EUIMarchList_RowTarget, EUIMarchList_RowCountDown, EUIMarchList_RowBarBack,
                     EUIMarchList_RowSeparator}))
            continue;
        // The key unpacks to the tile: 5130 is x 10 and y 5, as 5 * 1024 + 10 = 5130.
        const int64_t key = UI_GetNode(row, EUIMarchList_RowIcon)->getUserInt64();
        const int x = TroopProgList_TileKeyX(key), y = TroopProgList_TileKeyY(key);
        const int tileKind = UI_GetNode(row, EUIMarchList_RowSeparator)->getUserInt();
        // The loop does not stop at a match: several entries for one tile are applied in order,
        // the later ones over the earlier.
        for (const protocol::MyMapTroop& entry : answer.list()) {
            if (entry.pos().xpos() == x && entry.pos().ypos() == y)
                applyProgress(row, entry, tileKind, now);
        }
    }
}

void WorldMapMsg_OnRALLY_GET_ACK(const std::string& body) {
    protocol::RallyInfo rally;
    if (!game::proto::Parse(rally, body)) {
        script::log().warn("RALLY_GET_ACK: body is no valid message, dropped");
        return;
    }
    if (UI_HasPageLayer(kRallyListPage)) {
        byname::union_rally_refresh_RallyInfoItem(rally);
        return;
    }
    engine::Widget* page = UI_GetPageLayerByName(kMarchListPage);
    engine::ListView* list = page ? UI_GetListView(page, EUIMarchList_List) : nullptr;
    if (!list) return;
    // Rows without a rally carry 0 on the activity node, so a leader id of 0 must match nothing;
    // hence the test for above 0 below.
    const int64_t leader = rally.attacker().userid();
    // Copied first: a filler may change the list.
    const std::vector<engine::NodePtr> rows = list->getItems();
    for (const engine::NodePtr& node : rows) {
        auto* row = dynamic_cast<engine::Widget*>(node.get());
        const engine::Node* activity = row ? UI_GetNode(row, EUIMarchList_RowActivity) : nullptr;
        if (activity && leader > 0 && activity->getUserInt64() == leader)
            byname::TroopProgList_RefreshRallyRow(row, rally);
    }
}

// The names are defined before the packet numbers are tied to them, so that a callback finds its
// function.
void TroopProgList_LoadAnswers() {
    script::Registry& r = script::Registry::instance();
    r.define(byname::WorldMapMsg_OnGET_RES_MYTROOPS_ACK, WorldMapMsg_OnGET_RES_MYTROOPS_ACK);
    r.define(byname::WorldMapMsg_OnRALLY_GET_ACK, WorldMapMsg_OnRALLY_GET_ACK);
    qorex::ClientSinkCallbackMgr* callbacks = qorex::ClientSinkCallbackMgr::GetInstance();
    callbacks->RegisterScriptFunc(GET_RES_MYTROOPS_ACK, byname::WorldMapMsg_OnGET_RES_MYTROOPS_ACK);
    callbacks->RegisterScriptFunc(RALLY_GET_ACK, byname::WorldMapMsg_OnRALLY_GET_ACK);
}
