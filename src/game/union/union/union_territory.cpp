// The alliance territory page of the module `union/union`: two lists asked for by type, drawn on
// their tabs, each row jumping to its tile on the world map.
#include "game/union/union/union_territory.h"

#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/protobuf/MessageOps.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include "CProto.pb.h"
#include "CProto1.pb.h"

#include <array>
#include <optional>

namespace {

// Asks the server for the alliance's tiles by type, keeps each answer in a slot and draws it on
// the tab of the same number. Type and tab are 1 for territory tiles and 2 for resource tiles, and
// the slot index is one less. Union_Dominion sends the first request; the page is created when the
// answer arrives, not before. Union_DominionAck then stores the list and calls
// Union_TerritoryChgTab, which sets the current tab and draws from the slot. The slots are emptied
// when the page is created, so they hold lists for the present visit.
struct UnionTerritoryState {
    int index = 1;                                                       // m_territoryIndex
    std::array<std::optional<protocol::ListAllianceDominion>, 2> slots;  // m_territoryList
};

// The holder is allocated once and never destroyed, so it stays usable while other statics are
// torn down at exit. Its content is renewed by the reset in Union_Territory_Load.
script::ModuleState<UnionTerritoryState>& unionTerritoryState() {
    static auto* s = new script::ModuleState<UnionTerritoryState>();
    return *s;
}

// How a tile's status is shown: the picture, its name, the line below and that line's colour.
struct StatusLook {
    const char* icon;
    const char* name;
    const char* info;
    engine::Color4B colour;
};

// m_dominionStatusText, by Status 1 to 3.
constexpr std::array<StatusLook, 3> kStatusLook = {{
    {"icon_U_ScrambleForTerritory.png",
     "LC_ALLIANCE_Alliance_Territory_3",
     "LC_ALLIANCE_Alliance_Territory_4",
     {0x9d, 0x25, 0x26, 0xFF}},
    {"icon_U_hostileTerritory.png",
     "LC_ALLIANCE_Alliance_Territory_2",
     "LC_MAP_Occupying1",
     {0x2d, 0x9b, 0x43, 0xFF}},
    {"icon_U_OpenSpace.png",
     "LC_ALLIANCE_Alliance_Territory_1",
     "LC_MAP_Occupying1",
     {0x2d, 0x9b, 0x43, 0xFF}},
}};

// The second tab lists resource tiles: captioned "Resources" (the store's "LC_STORE_Button2"
// reads "Speed-ups" in this game's table).
constexpr std::array<const char*, 2> kTabTitle = {"LC_EVENT_EVENT_type_9", "LC_COMMON_Resource"};

engine::Widget* territoryPage() {
    return UI_GetPageLayerByName(kUnionTerritoryPage);
}

// Puts up the waiting page before sending; Union_DominionAck takes it down. The type sent here is
// expected back in the answer, where it picks the slot.
void ask(int type) {
    WaitingConnnect_Start();
    protocol::SingleInt32 request;
    request.set_id(type);
    Packet_Full(LIST_ALLIANCE_DOMINION_REQ, request);
}

// Server 12 with position 340, 77 gives "#12 X:340 Y:77".
std::string place(const protocol::ServerTilePos& pos) {
    return "#" + std::to_string(pos.serverid()) + " X:" + std::to_string(pos.pos().xpos()) +
           " Y:" + std::to_string(pos.pos().ypos());
}

void pressTab(int tab) {
    UnionTerritoryState& s = *unionTerritoryState();
    // The shown tab is not drawn again, and its list is not asked for again.
    if (tab == s.index) return;
    // The tab is taken once it is shown: the answer shows it, and a refused request leaves the
    // shown tab selected, so the tab pressed again asks again.
    if (s.slots[static_cast<size_t>(tab - 1)]) {
        // A list already received is drawn from its slot without a new request, so it is as old as
        // its last answer.
        Union_TerritoryChgTab(tab);
    } else {
        ask(2);
    }
}

// The count, the empty text and a cleared list; nullptr when the page or list is missing.
engine::ListView* prepare(const protocol::ListAllianceDominion& list) {
    engine::Widget* p = territoryPage();
    if (!p) return nullptr;
    // The count is looked up inside its panel because its tag, 3, is also the tag of the tile row
    // template on the page.
    if (engine::Node* panel = UI_GetNode(p, EUIUnionTerritory_CountPanel))
        UI_SetTextByTag(panel, EUIUnionTerritory_Count,
                        GetGameTextChar("LC_ALLIANCE_Function14") + "：" +
                            std::to_string(list.alliancetilecnt()));
    // Judged by the tiles actually in the list, while the count above is the server's
    // alliancetilecnt, so the two do not depend on each other.
    const bool empty = list.list_size() == 0;
    UI_SetVisibleByTag(p, EUIUnionTerritory_Empty, empty);
    if (empty)
        UI_SetTextByTag(p, EUIUnionTerritory_Empty,
                        GetGameTextChar("LC_ALLIANCE_Function14_Detail"));
    engine::ListView* view = UI_GetListView(p, EUIUnionTerritory_List);
    if (view) view->removeAllItems();
    return view;
}

// Copies the two coordinates into the handler, because the position belongs to a stored answer
// that the next answer of that type replaces.
void goButton(engine::Node* row, int tag, const protocol::ServerTilePos& pos) {
    const int x = pos.pos().xpos();
    const int y = pos.pos().ypos();
    UI_OnRelease(UI_GetButton(row, tag), [x, y] { CommUIFunc_JumpToWorldMap(x, y); });
}

// Null when the page or the template is missing. Both refresh loops stop on that, since the rows
// after it would need the same template.
std::shared_ptr<engine::Layout> cloneOf(int tag) {
    engine::Widget* p = territoryPage();
    auto row = p ? UI_GetCloneLayout(UI_GetLayout(p, tag)) : nullptr;
    if (row) row->setVisible(true);
    return row;
}

}  // namespace

// Resets the state and makes both entry points callable by name. Without a callback manager the
// names are still defined, but the answer is not hooked up.
void Union_Territory_Load() {
    unionTerritoryState().reset();
    script::Registry& r = script::Registry::instance();
    r.define(byname::Union_DominionAck, Union_DominionAck);
    if (auto* callbacks = qorex::ClientSinkCallbackMgr::GetInstance())
        callbacks->RegisterScriptFunc(LIST_ALLIANCE_DOMINION_ACK, byname::Union_DominionAck);
    r.define(byname::Union_Dominion, Union_Dominion);
}

// 1 or 2; 1 after loading, then the tab last shown.
int Union_TerritoryIndex() {
    return unionTerritoryState()->index;
}

// Opens no page itself: the answer to this request does, and type 1 makes the territory tab the
// first one shown.
void Union_Dominion() {
    ask(1);
}

void Union_DominionAck(const std::string& body) {
    // Comes before the parsing, so a body that cannot be read does not leave the waiting page up.
    WaitingConnnect_End();
    protocol::ListAllianceDominion ack;
    if (!game::proto::ParseAnswer(ack, body, "Union_DominionAck")) return;
    // Has to come before the list is stored, since opening the page empties both slots.
    if (!territoryPage()) Union_TerritoryOpen();
    // Keeps the slot index below within the two slots: type 1 goes to slot 0, type 2 to slot 1.
    if (ack.type() != 1 && ack.type() != 2) return;
    unionTerritoryState()->slots[static_cast<size_t>(ack.type() - 1)] = ack;
    Union_TerritoryChgTab(ack.type());
}

void Union_TerritoryOpen() {
    engine::Widget* p = UI_CreatePageLayerByFileName(kUnionTerritoryPage);
    if (!p) return;
    UnionTerritoryState& s = *unionTerritoryState();
    // Drops the lists of an earlier visit, so a tab pressed now does not show old tiles. The tab
    // index is left alone here; Union_TerritoryChgTab sets it right after.
    s.slots = {};
    if (engine::Node* back = UI_GetNode(p, EUIUnionTerritory_BackNode))
        UI_OnRelease(UI_GetButton(back, 30), [] { UI_ClosePageLayerByName(kUnionTerritoryPage); });
    UI_SetTextByTag(p, 6000, GetGameTextChar("LC_ALLIANCE_Function14"));
    if (engine::Node* bar = UI_GetNode(p, EUIUnionTerritory_TabBar))
        for (int i = 1; i <= 2; ++i) {
            UI_SetTextByTag(bar, 20 + i, GetGameTextChar(kTabTitle[static_cast<size_t>(i - 1)]));
            // The handler captures the tab number by value, as the loop variable is gone when the
            // button is pressed.
            UI_OnRelease(UI_GetButton(bar, i), [i] { pressTab(i); });
        }
}

// The one place where the current tab is changed. It requests nothing, so the slot should be
// filled before the call.
void Union_TerritoryChgTab(int tab) {
    engine::Widget* p = territoryPage();
    if (!p || (tab != 1 && tab != 2)) return;
    unionTerritoryState()->index = tab;
    // The marks have tags 11 and 12: for tab 2, mark 11 is hidden and mark 12 shown.
    if (engine::Node* bar = UI_GetNode(p, EUIUnionTerritory_TabBar))
        for (int i = 1; i <= 2; ++i) UI_SetVisibleByTag(bar, 10 + i, i == tab);
    if (tab == 1) {
        Union_TerritoryRefresh();
    } else {
        Union_TerritoryResRefresh();
    }
}

void Union_TerritoryRefresh() {
    const auto& slot = unionTerritoryState()->slots[0];
    // Without an answer the list view is left as it was, not cleared.
    if (!slot) return;
    engine::ListView* view = prepare(*slot);
    if (!view) return;
    for (const auto& tile : slot->list()) {
        auto row = cloneOf(EUIUnionTerritory_TileRow);
        if (!row) return;
        // A status outside 1 to 3 has no look: the row keeps its layout's.
        if (tile.status() >= 1 && tile.status() <= 3) {
            // Status counts from 1 and the table from 0, so status 3 takes the last look, the open
            // space.
            const StatusLook& look = kStatusLook[static_cast<size_t>(tile.status() - 1)];
            if (engine::ImageView* icon = UI_GetImageView(row.get(), 237))
                icon->loadTexture(look.icon, engine::TextureResType::Plist);
            UI_SetTextByTag(row.get(), 343, GetGameTextChar(look.name));
            if (engine::Text* info = UI_GetText(row.get(), 2703)) {
                info->setString(GetGameTextChar(look.info));
                info->setTextColor(look.colour);
            }
        }
        UI_SetTextByTag(row.get(), 2704, place(tile.pos()));
        goButton(row.get(), 1222, tile.pos());
        view->pushBackCustomItem(row);
    }
}

// The counterpart for the second tab, with its own row template. Picture and name both follow from
// the tile type.
void Union_TerritoryResRefresh() {
    const auto& slot = unionTerritoryState()->slots[1];
    if (!slot) return;
    engine::ListView* view = prepare(*slot);
    if (!view) return;
    for (const auto& tile : slot->list()) {
        auto row = cloneOf(EUIUnionTerritory_ResRow);
        if (!row) return;
        if (engine::ImageView* icon = UI_GetImageView(row.get(), 352))
            icon->loadTexture(CommUIFunc_GetBigIconByTileType(tile.tiletype()),
                              engine::TextureResType::Plist);
        // A level 4 tile reads "Lv.4 " followed by the resource's name.
        UI_SetTextByTag(row.get(), 2708,
                        "Lv." + std::to_string(tile.reslv()) + " " +
                            GetGameTextChar(CommUIFunc_GetResNameByTileType(tile.tiletype())));
        // The number is joined straight onto the text, here and for leftcnt below, so a separator
        // has to be part of the translated text.
        UI_SetTextByTag(
            row.get(), 2711,
            GetGameTextChar("LC_ALLIANCE_Alliance_Territory_5") + std::to_string(tile.gathernum()));
        UI_SetTextByTag(
            row.get(), 2712,
            GetGameTextChar("LC_ALLIANCE_guild_Alliance_shop_4") + std::to_string(tile.leftcnt()));
        UI_SetTextByTag(row.get(), 258, place(tile.pos()));
        goButton(row.get(), 2710, tile.pos());
        view->pushBackCustomItem(row);
    }
}
