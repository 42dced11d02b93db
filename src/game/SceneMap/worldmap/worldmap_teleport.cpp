// Teleport of the player's city to a tapped tile, and the share of a tile's coordinates to the
// chat channels.
#include "CProto.pb.h"
#include "engine/EditBox.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/SceneMap/worldmap/worldmap.h"
#include "game/SceneMap/worldmap/worldmap_state.h"
#include "game/SceneMap/worldmap/worldmap_widgets.h"
#include "game/SceneMap/worldmap_view/worldmap_view.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/names/Chat_Share_Names.h"
#include "game/names/Tower_Enemy_Names.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CDataManager.h"
#include "qorex/CQXUtils.h"

namespace ww = worldmap_widgets;
using engine::TouchEventType;

namespace {

// Marks of the eight tiles around the target, by tag, as offsets.
constexpr int kMarks[8][3] = {{1, -1, -1}, {2, 0, -1}, {3, 1, -1}, {4, -1, 0},
                              {6, 1, 0},   {7, -1, 1}, {8, 0, 1},  {9, 1, 1}};
// Goes only with a share to private chat; the public channels are called without it.
constexpr int kSharePosMessage = 6;

// Makes the same choice as WildMap_GetCurClickCord, so a change to one belongs in the other.
std::pair<int, int> targetTile() {
    const WorldMapState& s = worldmap_State();
    if (s.m_isClickEmpty) return {s.m_currCordX, s.m_currCordY};
    return {s.m_currSelBuildingPosX, s.m_currSelBuildingPosY};
}

// An item the account has no record of counts as 0, so callers compare counts without a null
// check.
int ownedCount(const qorex::CAccountData& account, int itemId) {
    const qorex::CProItemData* item = account.GetProItemById(itemId);
    return item ? item->GetItemCnt() : 0;
}

}  // namespace

int WorldmapBuilding_GetTeleportType() {
    return worldmap_State()._teleport_type;
}

// Set the type before the position page opens: the page reads it once, while choosing the item to
// offer.
void WorldmapBuilding_SetTeleportType(int type) {
    worldmap_State()._teleport_type = type;
}

void WorldmapBuilding_EventTeleport(engine::Widget*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    StartClosePanel();
    // With the warning up, the teleport goes on only from the Ok handler; a missing value counts
    // as no warning.
    if (byname::Tower_Enemy_IsShowRedWarning().value_or(false)) {
        MessageBox_CreateTwo(
            GetGameTextChar("LC_POPBOX_shield_rule3"), GetGameTextChar("LC_COMMON_Warning"),
            GetGameTextChar("LC_COMMON_Cancel"), nullptr, {}, GetGameTextChar("LC_COMMON_Ok"),
            [](const MessageBoxParam&) { WorldmapBuilding_ToOpenTeleportPage(); }, {});
        return;
    }
    WorldmapBuilding_ToOpenTeleportPage();
}

// Reads the tile when it runs, so after the warning box it uses the selection as it stands at Ok,
// not at the first tap.
void WorldmapBuilding_ToOpenTeleportPage() {
    const auto [x, y] = targetTile();
    // 0, 0 is also the state's starting value, so it is taken as no tile chosen.
    if (x == 0 && y == 0) return;
    const engine::Vec2 p =
        qorex::CQXUtils::GetMapPosByTilePos({static_cast<float>(x), static_cast<float>(y)});
    // Aims at a point 240 lower in y than the tile, so the tile itself does not land in the
    // screen's centre.
    qorex::CQXUtils::FocusDestinationToScreenCenter({p.x, p.y - 240},
                                                    qorex::CQXUtils::GetCurrentLevelScale(), 0.2,
                                                    "WorldmapBuilding_EventOpenTeleportPage");
}

// A tile is refused when it is off the map, holds a landing, or holds a main city or alliance
// building. Any other building leaves it allowed: a tile with only a resource building gives true.
bool WorldmapBuilding_CheckTeleportLandEnable(int x, int y) {
    if (!worldmap_IsTileOnMap(x, y)) return false;
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    if (actors->FindWildMapLandingByTilePos(x, y)) return false;
    if (const qorex::CWildMapBuilding* b = actors->FindWildMapBuildingByTilePos(x, y)) {
        if (b->GetType() == enActorType_MainCityBuild ||
            b->GetType() == enActorType_WildAllianceBuilding) {
            return false;
        }
    }
    return true;
}

void WorldmapBuilding_OpenTeleportPositionPage(int x, int y) {
    qorex::CAccountData* account = GetAccountData();
    // The screen position is taken once, so the map should already stand where it will stay; the
    // panel is not moved again here.
    const engine::Vec2 screen = qorex::CQXUtils::GetScreenPosition(
        qorex::CQXUtils::GetMapPosByTilePos({static_cast<float>(x), static_cast<float>(y)}));
    engine::Widget* page = UI_CreatePageLayerByFileName(kWorldMapTeleportPage);
    if (!page || !account) return;
    engine::Node* panel = UI_GetNode(page, 178);
    if (!panel) return;
    panel->setPosition(screen);
    // Only the target's own tile is tested, yet a match hides all eight marks.
    const bool royalArea = qorex::CQXUtils::GetGIDFromTile(x, y) == enPlusMapGIDOlmpusEnableTile;
    // For target 10, 20 the mark with tag 1 checks tile 9, 19 and tag 9 checks 11, 21. A mark
    // shows when its tile would pass the landing check; the centre has no entry.
    for (const auto& [tag, dx, dy] : kMarks) {
        if (engine::Node* mark = UI_GetNode(panel, tag)) {
            mark->setVisible(!royalArea &&
                             WorldmapBuilding_CheckTeleportLandEnable(x + dx, y + dy));
        }
    }
    ww::bind(UI_GetNode(page, 69), [](engine::Widget*, TouchEventType type) {
        if (type == TouchEventType::Ended) UI_ClosePageLayerByName(kWorldMapTeleportPage);
    });

    WorldMapState& s = worldmap_State();
    const int newCount = ownedCount(*account, TELEPORT_ITEM_NEW);
    const int landCount = ownedCount(*account, TELEPORT_ITEM_LAND);
    const int seniorCount = ownedCount(*account, TELEPORT_ITEM_SENIOR);
    // This item wins over the teleport type. With one owned it is offered at Senate level 5, while
    // at level 6 the type decides.
    if (newCount > 0 && Util_getMainCityBuildingLvByType(MainCity_Type_Senate) <= 5) {
        s._currentCanUseItemId = TELEPORT_ITEM_NEW, s._currentCanUseItemAmount = newCount;
    } else if (s._teleport_type == TELEPORT_TYPE_LAND) {
        // Land item first, then the senior one, then the land item with amount 0 so that its price
        // is shown. With 0 land and 3 senior items the page offers the senior item and shows 3.
        if (landCount > 0) {
            s._currentCanUseItemId = TELEPORT_ITEM_LAND, s._currentCanUseItemAmount = landCount;
        } else if (seniorCount > 0) {
            s._currentCanUseItemId = TELEPORT_ITEM_SENIOR, s._currentCanUseItemAmount = seniorCount;
        } else {
            s._currentCanUseItemId = TELEPORT_ITEM_LAND, s._currentCanUseItemAmount = 0;
        }
    } else {
        // The senior item is offered even at 0 owned; the amount then switches the page to the
        // price.
        s._currentCanUseItemId = TELEPORT_ITEM_SENIOR, s._currentCanUseItemAmount = seniorCount;
    }

    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    const qorex::CDataRow* row =
        data ? data->GetGameData(DataFileItem, s._currentCanUseItemId) : nullptr;
    // Without a data row the texts and icon stay as the page loaded them, but the confirm button
    // below is still bound.
    if (row) {
        Util_SetIcon(dynamic_cast<engine::Widget*>(UI_GetNode(panel, 99)), row);
        ww::setText(UI_GetNode(panel, 100), GetGameTextChar(row->GetChar("STR_LC_T")));
        ww::setText(UI_GetNode(panel, 197), GetGameTextChar(row->GetChar("STR_LC_D")));
        ww::setText(UI_GetNode(panel, 282),
                    GetGameTextChar("LC_COMMON_Own1") + std::to_string(s._currentCanUseItemAmount));
        // The use label and the three price parts exclude each other: exactly one group is shown.
        const bool owned = s._currentCanUseItemAmount > 0;
        ww::setShown(UI_GetNode(panel, 462), owned);
        for (int tag : {21, 22, 358}) ww::setShown(UI_GetNode(panel, tag), !owned);
        if (owned) {
            ww::setText(UI_GetNode(panel, 462), GetGameTextChar("LC_COMMON_Use"));
        } else {
            ww::setText(UI_GetNode(panel, 21), GetGameTextChar("LC_COMMON_Unkeep1"));
            ww::setText(UI_GetNode(panel, 358),
                        std::to_string(CommUIFunc_GetShopPrice(s._currentCanUseItemId)));
        }
    }
    // The tile is captured by value, so the request names the one this page was opened for even if
    // the selection changes meanwhile. The chosen item is not part of the request.
    ww::bind(UI_GetNode(panel, 283), [x, y](engine::Widget*, TouchEventType type) {
        if (type != TouchEventType::Ended) return;
        UI_ClosePageLayerByName(kWorldMapTeleportPage);
        protocol::TilePos request;
        request.set_xpos(x);
        request.set_ypos(y);
        Packet_Full(RELOCATE_CITY_REQ, request);
    });
}

void WorldmapBuilding_EventShareCord(engine::Widget*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    qorex::CAccountData* account = GetAccountData();
    if (!account) return;
    WorldMapState& s = worldmap_State();
    s.shareServerId = account->GetIntParam("HomeServerID");
    // Copied into the share fields so that a later tap on the map does not change what the open
    // page sends.
    std::tie(s.shareX, s.shareY) = WildMap_GetCurClickCord();
    engine::Widget* page = UI_CreatePageLayerByFileName(kWorldMapSharePage);
    if (!page) return;
    ww::setText(UI_GetNode(page, 83), GetGameTextChar("LC_MAIL_Mail_button4"));
    ww::setText(UI_GetNode(page, 84), "Z:" + std::to_string(s.shareServerId) +
                                          " X:" + std::to_string(s.shareX) +
                                          " Y:" + std::to_string(s.shareY));
    ww::bind(UI_GetNode(page, 258), [](engine::Widget*, TouchEventType t) {
        if (t == TouchEventType::Ended) UI_ClosePageLayerByName(kWorldMapSharePage);
    });
    // Both 0 and -1 count as having no such role and disable the parliament channel.
    const int god = account->GetIntParam("GodID");
    struct Channel {
        int button, label;
        const char* text;
        bool enabled;
        int tag;  // 0: the private-chat picker
    };
    // An entry's enabled state is worked out once, as the page opens; a missing private-chat count
    // is taken as 0 and disables that button.
    const Channel channels[] = {
        {1054, 1056, "LC_CHAT_Button_nations", true, CHANNEL_TAG_WORLD},
        {1057, 1058, "LC_CHAT_Button_alliance", account->GetPlayerAllianceID() > 0,
         CHANNEL_TAG_CLUB},
        {1059, 1060, "LC_CHAT_ChatRoom_channel_11", god != 0 && god != -1, CHANNEL_TAG_PARLIAMENT},
        {1061, 1062, "LC_CHAT_ChatRoom_paging",
         byname::Chat_Share_PrivateChatCount().value_or(0) > 0, 0},
    };
    for (const Channel& c : channels) {
        auto* button = dynamic_cast<engine::Widget*>(UI_GetNode(page, c.button));
        if (!button) continue;
        ww::setText(UI_GetNode(page, c.label), GetGameTextChar(c.text));
        button->setEnabled(c.enabled);
        // A disabled channel keeps its label but gets no handler; bind would also turn touch on.
        if (!c.enabled) continue;
        // The handler outlives this function's local table, so it takes a copy of the tag rather
        // than the entry.
        const int tag = c.tag;
        ww::bind(button, [tag](engine::Widget*, TouchEventType t) {
            if (t != TouchEventType::Ended) return;
            const WorldMapState& st = worldmap_State();
            // Server, x and y joined by #: server 12 at 300, 45 gives 12#300#45.
            const std::string link = std::to_string(st.shareServerId) + "#" +
                                     std::to_string(st.shareX) + "#" + std::to_string(st.shareY);
            // The page is looked up again at tap time instead of being captured; if it or its text
            // field is gone, the message is empty.
            engine::Widget* share = UI_GetPageLayerByName(kWorldMapSharePage);
            engine::EditBox* box = share ? UI_GetTextField(share, 19) : nullptr;
            const std::string message = box ? box->getText() : "";
            if (tag == 0) {
                byname::Chat_Share_OpenWindow(link, message, kSharePosMessage);
            } else {
                byname::Chat_Helper_ShareMapInfo2PublicChannel(tag, link, message);
            }
            // Comes last, since the message has to be read from the page's text field first.
            UI_ClosePageLayerByName(kWorldMapSharePage);
        });
    }
}
