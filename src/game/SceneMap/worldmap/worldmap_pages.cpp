// The tile information pages opened from the ring menu's god badge, with the troop list of a
// resource tile or temple on the player's side, and the three monster pages.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/SceneMap/worldmap/MonsterGate.h"
#include "game/SceneMap/worldmap/worldmap.h"
#include "game/SceneMap/worldmap/worldmap_state.h"
#include "game/SceneMap/worldmap/worldmap_widgets.h"
#include "game/SceneMap/worldmap_view/worldmap_view.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/ServerTime.h"
#include "game/Util/Util.h"
#include "game/names/Chat_Private_Names.h"
#include "game/names/Soldier_Send_Names.h"
#include "game/names/event_Names.h"
#include "game/names/hero_Names.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/protobuf/MessageOps.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/COldSpriteInstance.h"
#include "qorex/CWildMapBuilding.h"
#include "script/Log.h"

#include <algorithm>
#include <iterator>

namespace ww = worldmap_widgets;
using engine::TouchEventType;

namespace {

// Tag of the close button on the pages opened through openPage. The three monster pages don't use
// it: they bind node 57 themselves.
constexpr int kClose = 258;

// Handlers act only on the release of a touch, so a tap that sends several phases triggers its
// action once.
bool ended(TouchEventType type) {
    return type == TouchEventType::Ended;
}

// Returns null when the page can't be created, and callers must check for that. The close handler
// keeps the pointer in name, not a copy of the text, so name must outlive the page. The page name
// constants do; a temporary string would not.
engine::Widget* openPage(const char* name) {
    engine::Widget* page = UI_CreatePageLayerByFileName(name);
    if (page) {
        ww::bind(UI_GetNode(page, kClose), [name](engine::Widget*, TouchEventType type) {
            if (ended(type)) UI_ClosePageLayerByName(name);
        });
    }
    return page;
}

// Fills the alliance and player lines of a page. The avatar is optional: a page whose head slot
// shows something other than the owner's picture leaves it out.
void ownerLines(engine::Widget* page, int64_t owner, int alliance,
                engine::ImageView* avatar = nullptr) {
    CommUIFunc_SetTextAllianceInfo(UI_GetText(page, kWorldMapInfoAllianceLabel), alliance,
                                   GetGameTextChar("LC_COMMON_Alliance2"), false);
    CommUIFunc_SetTextUserInfo(UI_GetText(page, kWorldMapInfoUserLabel), owner,
                               GetGameTextChar("LC_COMMON_Player2"), false, nullptr, avatar);
}

// The owner's head on an information page: the plain picture, until one of his own comes.
engine::ImageView* plainHead(engine::Widget* page) {
    engine::ImageView* head = UI_GetImageView(page, kWorldMapInfoHead);
    if (head) head->loadTexture("ui_icon_head.png");
    return head;
}

// Does nothing when the page has no image under the tag. The icon is made visible again because
// WorldmapBuilding_EventOpenEmptyInfo hides it when no tile is selected.
void godIcon(engine::Widget* page, int tag, int god) {
    if (engine::ImageView* icon = UI_GetImageView(page, tag)) {
        icon->loadTexture(CommUIFunc_GetGodIconByID(god));
        icon->setVisible(true);
    }
}

// The holder must be a node kept for the picture alone, since everything in it is removed first. A
// missing holder or sprite leaves the page as it is.
void addSprite(engine::Widget* page, int tag,
               const std::shared_ptr<qorex::COldSpriteInstance>& sprite, float scale = 1) {
    engine::Node* holder = UI_GetNode(page, tag);
    if (!holder || !sprite) return;
    holder->removeAllChildren(true);  // a page filled again while open shows one picture
    sprite->setScale(scale);
    holder->addChild(sprite);
}

// True when the player owns the tile himself or shares an alliance with its owner. This decides
// whether the troop list is asked for or the plain page is opened at once.
bool onMySide(int64_t owner, int64_t alliance) {
    const qorex::CAccountData* account = GetAccountData();
    if (!account) return false;
    // Alliance 0 means none, so it must not count as a match. With owner 7 and player 9, both
    // without an alliance, 0 == 0 alone would make them allies; the test for > 0 gives false.
    return owner == account->GetPlayerUserID() ||
           (alliance > 0 && alliance == account->GetPlayerAllianceID());
}

// The size the node had when its page opened (kept at the first call for the node).
engine::Size baseSize(engine::Node* node) {
    // The sizes are kept by node address in the shared map state, so they outlast a single fill of
    // a page. Callers must ask for the base size before they first resize a node, or the changed
    // size would be kept as its base.
    auto& kept = worldmap_State().pageBaseSizes;
    if (auto it = kept.find(node); it != kept.end()) {
        // An address can be used again after its node is gone. The weak pointer tells the two
        // apart: the kept size counts only while it still leads to this very node.
        if (it->second.node.lock().get() == node) return it->second.size;
        kept.erase(it);  // another node now lives at that address
    }
    // Entries of destroyed nodes are swept whenever a new node is added, which keeps the map from
    // growing with each page opened and closed.
    for (auto it = kept.begin(); it != kept.end();) {
        it = it->second.node.expired() ? kept.erase(it) : std::next(it);
    }
    const engine::Size size = node->getContentSize();
    kept[node] = {node->shared_from_this(), size};
    return size;
}

// Only sends the request. The page opens later, in WorldMapMsg_OnGET_RES_TROOPS_ACK, so nothing is
// shown if no answer comes. The selected actor serves just as a check; the position itself comes
// from the map state.
void WorldmapBuilding_CallForBuildingTroopsInfo() {
    if (!WildMap_GetCurrSelectedMapActor()) return;
    const WorldMapState& s = worldmap_State();
    protocol::TilePos request;
    request.set_xpos(s.m_currSelBuildingPosX);
    request.set_ypos(s.m_currSelBuildingPosY);
    Packet_Full(GET_RES_TROOPS_REQ, request);
}

// Called directly for a tile of another side, and by the troop answer for one of the player's
// side. Both start from the same page without a troop list, and the answer then adds its rows.
void WorldmapBuilding_OpenResInfo() {
    const qorex::CWildMapBuilding* a = WildMap_GetCurrSelectedMapActor();
    if (!a) return;
    engine::Widget* page = openPage(kWorldMapBuildingInfoPage);
    if (!page) return;
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    // The table row is picked by tile type and level together, and its name column holds a text
    // key, not the text to show.
    const qorex::CDataRow* row =
        data ? data->GetGameData(DataFileMapTile, a->GetResTileType(), a->GetResLevel()) : nullptr;
    if (!row) return;
    ww::setText(UI_GetNode(page, 83), "Lv." + std::to_string(a->GetResLevel()));
    ww::setText(UI_GetNode(page, 84), GetGameTextChar(row->GetChar("name")));
    ww::setText(UI_GetNode(page, 87), GetGameTextChar("LC_COMMON_Quantity"));
    ww::setText(UI_GetNode(page, 88), GetFormatNumberString(a->GetResCnt(), false));
    // The head slot shows the resource's own icon here, which is why ownerLines gets no avatar
    // below: the owner's picture would replace it.
    if (engine::ImageView* icon = UI_GetImageView(page, kWorldMapInfoHead)) {
        icon->loadTexture(CommUIFunc_GetBigIconByTileType(a->GetResTileType()));
    }
    godIcon(page, 222, a->GetResOwnerGod());
    ownerLines(page, a->GetResOwner(), a->GetResOwnerAllianceID());
    addSprite(page, 24, CommUIFunc_CreateSpritInstanceByResType(a->GetResTileType()));
    // The troop list and its dividing line start hidden. Only an answer with at least one troop
    // shows them again, so a page filled a second time never keeps old rows in sight.
    ww::setShown(UI_GetNode(page, 160), false);
    ww::setShown(UI_GetNode(page, 514), false);
}

// Shares its page with the resource tile, so whatever the other one shows and this one doesn't
// need has to be hidden here. Like it, this also runs first when a troop answer comes.
void WorldmapBuilding_OpenTempleInfo() {
    const qorex::CWildMapBuilding* a = WildMap_GetCurrSelectedMapActor();
    if (!a) return;
    engine::Widget* page = openPage(kWorldMapBuildingInfoPage);
    if (!page) return;
    ww::setText(UI_GetNode(page, 84), GetGameTextChar("LC_BUILD_Trade_Temple_self"));
    // Level (83) and quantity (87 and 88) are filled for resource tiles only; a temple has no
    // value for them.
    for (int tag : {83, 87, 88, 63}) ww::setShown(UI_GetNode(page, tag), false);
    // plainHead runs before the owner's data is asked for, so the slot shows the plain picture
    // until his own replaces it.
    ownerLines(page, a->GetOwnderUserId(), a->GetAllianceId(), plainHead(page));
    addSprite(page, 24, CommUIFunc_CreateSpritInstanceByBuildingName("Temple_architecture"), 0.8f);
    ww::setShown(UI_GetNode(page, 160), false);
    ww::setShown(UI_GetNode(page, 514), false);
}

// Handler of the recall button in a temple's troop row. The troop id travels in the button's user
// int, set when the row is built; the position is read at the time of the tap. The page closes
// even when no tile is selected any more, but then nothing is sent.
void recallFromTemple(engine::Widget* sender, TouchEventType type) {
    if (!ended(type)) return;
    const qorex::CWildMapBuilding* a = WildMap_GetCurrSelectedMapActor();
    if (a) {
        const WorldMapState& s = worldmap_State();
        const int subType = a->GetType() == enActorType_WildTempleBuilding ? OCCUPY_TEMPLE : 0;
        byname::Soldier_Send_OccupyBack(s.m_currSelBuildingPosX, s.m_currSelBuildingPosY, subType,
                                        sender->getUserInt());
    }
    UI_ClosePageLayerByName(kWorldMapBuildingInfoPage);
}

// The rule text of the invasion and boss pages, one sized entry of list 273.
void ruleText(engine::Widget* page, const char* key) {
    // Node 529 is the pattern for the entry: the clone takes over its style and width, and the
    // pattern itself stays unchanged for the next call.
    engine::ListView* list = UI_GetListView(page, 273);
    engine::Text* source = UI_GetText(page, 529);
    if (!list || !source) return;
    // The page may be open already: its rule text is replaced, not added again.
    list->removeAllItems();
    std::shared_ptr<engine::Text> copy = UI_GetCloneText(source);
    const float width = copy->getContentSize().width;
    // The order matters: fix the width with height 0, set the text, then read the height it needs
    // at that width. The entry gets 10 more as a margin, so a text 140 high makes an entry of 150.
    copy->setContentSize({width, 0});
    copy->setString(GetGameTextChar(key));
    const engine::Size need = copy->getVirtualRendererSize();
    copy->setContentSize({width, need.height + 10});
    list->pushBackCustomItem(copy);
}

// Position of the selected tile as shown on the monster pages: 12 and 34 give "X:12  Y:34".
std::string coords() {
    const WorldMapState& s = worldmap_State();
    return "X:" + std::to_string(s.m_currSelBuildingPosX) +
           "  Y:" + std::to_string(s.m_currSelBuildingPosY);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Information pages

void WorldmapBuilding_EventOpenEmptyInfo(engine::Widget*, TouchEventType type) {
    // As every page of the map, it opens when the touch ends: a touch that begins on the badge
    // and moves off it (a drag of the map) opens nothing.
    if (!ended(type)) return;
    // Unlike the other tile pages, this one opens before the selection is checked, so it also
    // comes up when no tile is selected.
    engine::Widget* page = openPage(kWorldMapEmptyInfoPage);
    StartClosePanel();
    const qorex::CWildMapBuilding* a = WildMap_GetCurrSelectedMapActor();
    if (!page) return;
    // Without a selection there is no god to show, so the icon is hidden and the other nodes keep
    // what the layout gave them.
    if (!a) {
        ww::setShown(UI_GetNode(page, 117), false);
        return;
    }
    ww::setText(UI_GetNode(page, 84), GetGameTextChar("LC_MAP_Dominion"));
    godIcon(page, 117, a->GetGod());
    ownerLines(page, a->GetOwnderUserId(), a->GetAllianceId());
    // The head isn't passed to ownerLines, so it stays the plain picture here.
    plainHead(page);
    addSprite(page, 57, CommUIFunc_CreateSpritInstanceForLand("landline_all", a->GetGod()));
}

// For the player's side the page waits for the server's troop list and opens with the answer. For
// others it opens at once, without a list.
void WorldmapBuilding_EventOpenResInfo(engine::Widget*, TouchEventType type) {
    if (!ended(type)) return;
    StartClosePanel();
    const qorex::CWildMapBuilding* a = WildMap_GetCurrSelectedMapActor();
    if (!a) return;
    // Resource tiles carry their owner in getters of their own; the temple and city pages use
    // GetOwnderUserId and GetAllianceId. Mixing them up would test the wrong owner.
    if (onMySide(a->GetResOwner(), a->GetResOwnerAllianceID())) {
        WorldmapBuilding_CallForBuildingTroopsInfo();
    } else {
        WorldmapBuilding_OpenResInfo();
    }
}

// Same choice as for a resource tile: the player's side waits for the troop answer, others get the
// plain page straight away.
void WorldmapBuilding_EventOpenTempleInfo(engine::Widget*, TouchEventType type) {
    if (!ended(type)) return;
    StartClosePanel();
    const qorex::CWildMapBuilding* a = WildMap_GetCurrSelectedMapActor();
    if (!a) return;
    if (onMySide(a->GetOwnderUserId(), a->GetAllianceId())) {
        WorldmapBuilding_CallForBuildingTroopsInfo();
    } else {
        WorldmapBuilding_OpenTempleInfo();
    }
}

void WorldmapBuilding_EventOpenCityInfo(engine::Widget*, TouchEventType type) {
    if (!ended(type)) return;
    StartClosePanel();
    qorex::CWildMapBuilding* a = WildMap_GetCurrSelectedMapActor();
    const qorex::CAccountData* account = GetAccountData();
    if (!a || !account) return;
    ww::setShown(a->GetCommShowLayer(), true);
    engine::Widget* page = openPage(kWorldMapCityInfoPage);
    if (!page) return;
    ww::setText(UI_GetNode(page, 83), "Lv." + std::to_string(a->GetCityLevel()));
    ww::setText(UI_GetNode(page, 84), GetGameTextChar("LC_COMMON_Ui_City"));
    ww::setText(UI_GetNode(page, 88),
                GetFormatNumberString(static_cast<double>(a->GetCityOwnerPower()), false));
    godIcon(page, 117, a->GetGod());
    if (engine::ImageView* head = UI_GetImageView(page, kWorldMapInfoHead)) {
        head->loadTexture(Util_GetIconImageFile(a->GetCityIcon()));
    }
    addSprite(page, 62, CommUIFunc_CreateSpritInstanceByBuildingName("Res_City"));
    ownerLines(page, a->GetOwnderUserId(), a->GetAllianceId());
    // Kept as a value for the chat handler, which runs long after this function has returned.
    const int64_t owner = a->GetOwnderUserId();
    engine::Node* chat = UI_GetNode(page, 45);
    // There is no chat with oneself, so the button is hidden on the player's own city.
    ww::setShown(chat, owner != account->GetPlayerUserID());
    ww::bind(chat, [owner](engine::Widget*, TouchEventType t) {
        if (!ended(t)) return;
        // The selected actor is fetched again at the tap instead of keeping a pointer to it, as
        // the selection may have changed or gone while the page was open. A selection that is no
        // city opens no chat.
        const qorex::CWildMapBuilding* city = WildMap_GetCurrSelectedMapActor();
        if (!city || city->GetType() != enActorType_WildCityBuilding) return;
        byname::Chat_Private_OpenWindow2(owner, city->GetCityOwnerName(), city->GetCityIcon());
    });
}

// One page for two kinds of tile: troops on open land and the garrison of a fort. Each value has a
// getter per kind, and the single flag below picks the same kind for all of them. Any type other
// than land is read as a fort.
void WorldmapBuilding_EventOpenLandSitDownInfo(engine::Widget*, TouchEventType type) {
    if (!ended(type)) return;
    StartClosePanel();
    const qorex::CWildMapBuilding* a = WildMap_GetCurrSelectedMapActor();
    if (!a) return;
    engine::Widget* page = openPage(kWorldMapLandInfoPage);
    if (!page) return;
    const bool land = a->GetType() == enActorType_WildLandBuilding;
    const int god = land ? a->GetLandTroopGod() : a->GetFortGarrisonGod();
    const int64_t owner = land ? a->GetLandTroopOwner() : a->GetFortGarrisonUserID();
    const int alliance = land ? a->GetLandTroopAlliance() : a->GetFortGarrisonAllianceID();
    const int64_t power = land ? a->GetLandTroopOwnerPower() : a->GetFortGarrisonPower();
    const int64_t start = land ? a->GetLandRelandTime() : a->GetFortLandTime();
    const int64_t end = land ? a->GetLandEndTime() : a->GetFortEndTime();
    ww::setText(UI_GetNode(page, 88), GetFormatNumberString(static_cast<double>(power), false));
    godIcon(page, 37, god);
    plainHead(page);
    ownerLines(page, owner, alliance);
    // Apollo gets the yellow fort and Athena the blue one; every other value, 0 included, ends up
    // with the red one.
    const char* fort = god == enGodApollo   ? "Fort_yellow"
                       : god == enGodAthena ? "Fort_blue"
                                            : "Fort_red";
    addSprite(page, 46, CommUIFunc_CreateSpritInstanceByBuildingName(fort));
    engine::Node* period = UI_GetNode(page, 23);
    const int64_t now = GetCurrServerTime();
    // A period is running only if an end is set and still lies ahead. An end of 0 means no period,
    // and an end already reached counts as over; both give the garrison view without a timer.
    if (end > 0 && now < end) {
        ww::setText(UI_GetNode(page, 84), GetGameTextChar("LC_COMMON_Info_stronghold_name"));
        ww::setShown(period, true);
        // An earlier fill in the garrison view may have shrunk the background, so it goes back to
        // its full size before the period is shown.
        if (engine::Node* bg = UI_GetNode(page, 213)) bg->setContentSize(baseSize(bg));
        if (period) {
            ww::fillBetween(UI_GetNode(period, 26), start, end);
            // Server times are in milliseconds and the countdown takes seconds: 90000 left gives
            // 90. The subtraction stops at the limits of its type instead of overflowing on
            // extreme times from the server.
            ww::startCountdown(UI_GetNode(period, 68),
                               static_cast<double>(game::util::SaturatingSub(end, now)) / 1000.0,
                               [] { WorldmapBuilding_EventLandTimeEnd(); });
            ww::setText(UI_GetNode(period, 27), GetGameTextChar("LC_MAP_Conversion_Time"));
        }
    } else {
        ww::setText(UI_GetNode(page, 84), GetGameTextChar("LC_COMMON_Info_Garrison_name"));
        ww::setShown(period, false);
        engine::Node* bg = UI_GetNode(page, 213);
        // The background loses the height of the hidden period block. Both heights are base sizes,
        // so filling an open page again gives the same result: 600 less 120 is 480 each time, not
        // 360 on the second fill.
        if (bg && period) {
            const engine::Size s = baseSize(bg);
            bg->setContentSize({s.width, s.height - baseSize(period).height});
        }
    }
}

void WorldMapMsg_OnGET_RES_TROOPS_ACK(const std::string& body) {
    protocol::ResTroopsList answer;
    if (!game::proto::Parse(answer, body)) {
        script::log().warn("GET_RES_TROOPS_ACK: body is no ResTroopsList, dropped");
        return;
    }
    // The answer arrives some time after the request, so selection and account are checked again.
    // The type of the tile selected now decides which page is filled.
    const qorex::CWildMapBuilding* a = WildMap_GetCurrSelectedMapActor();
    const qorex::CAccountData* account = GetAccountData();
    if (!a || !account) return;
    const bool temple = a->GetType() == enActorType_WildTempleBuilding;
    // Only resource tiles and temples have a troop list; for any other type the answer is ignored.
    // The page must be opened before the lookup below, which finds it by name.
    if (a->GetType() == enActorType_WildResBuilding) {
        WorldmapBuilding_OpenResInfo();
    } else if (temple) {
        WorldmapBuilding_OpenTempleInfo();
    } else {
        return;
    }
    engine::Widget* page = UI_GetPageLayerByName(kWorldMapBuildingInfoPage);
    if (!page) return;
    engine::ListView* list = UI_GetListView(page, 160);
    engine::Node* line = UI_GetNode(page, 514);
    engine::Node* bg = UI_GetNode(page, 213);
    // Temple rows use a template of their own, as they hold the recall button.
    engine::Layout* templ = UI_GetLayout(page, temple ? 45 : 161);
    if (!list || !templ || !bg) return;
    // A page open already shows the last answer: its rows and sizes are replaced.
    const engine::Size bgSize = baseSize(bg);
    // Both base sizes must be taken before the resizing below, since the first call for a node
    // fixes what counts as its base.
    const engine::Size listSize = baseSize(list);
    list->removeAllItems();
    // Done before the return for an empty answer: if an earlier answer had stretched the
    // background, an empty one would otherwise leave the gap. The list itself was already hidden
    // when the page was filled.
    bg->setContentSize(bgSize);
    if (answer.troops_size() == 0) return;
    // All rows have the template's height, so the list can be sized from the row count alone.
    const float h = templ->getContentSize().height;
    list->setVisible(true);
    ww::setShown(line, true);
    // Rows go into the list's container and are placed once at the end, so a long answer costs
    // its length; past kWorldMapTroopRowsMax the rest are left out.
    const int n = std::min(answer.troops_size(), kWorldMapTroopRowsMax);
    if (answer.troops_size() > n) {
        script::log().info("GET_RES_TROOPS_ACK: {} troops, the first {} shown",
                           answer.troops_size(), n);
    }
    engine::Node* rows = list->getInnerContainer();
    for (int i = 0; i < n; ++i) {
        const protocol::ResTroop& troop = answer.troops(i);
        std::shared_ptr<engine::Layout> row = UI_GetCloneLayout(templ);
        if (!row) continue;
        // Without both a user id and a name, the label keeps the template's text.
        if (troop.has_userid() && troop.has_name())
            ww::setText(UI_GetNode(row.get(), 246), troop.name());
        ww::setText(UI_GetNode(row.get(), 247), std::to_string(troop.trooptotalcnt()));
        engine::Node* recall = UI_GetNode(row.get(), 386);
        // Recall is offered only in a temple and only for the player's own troops; allies' rows
        // appear without the button.
        const bool mine = temple && troop.userid() == account->GetPlayerUserID();
        ww::setShown(recall, mine);
        ww::setShown(UI_GetNode(row.get(), 440), mine);
        if (mine && recall) {
            // recallFromTemple reads this id back from the button, so it must be set on the same
            // node the handler is bound to.
            recall->setUserInt(troop.maptroopid());
            ww::bind(recall, recallFromTemple);
        }
        rows->addChild(row, 0);
    }
    // Up to three rows the list fits them exactly; beyond that it stays at three and a half, and
    // the cut row shows that there is more to scroll. With rows 60 high, two give 120 and five
    // give 210.
    const float height = n <= 3 ? static_cast<float>(n) * h : 3.5f * h;
    list->setContentSize({listSize.width, height});  // places the rows
    // Hung 10 below the dividing line, with y growing upwards: line at 400 and height 120 give
    // 270. Starting from the line rather than from the list's own position keeps repeated fills
    // from moving it.
    if (line) list->setPositionY(line->getPositionY() - 10 - height);
    // Grows from the base size, never from the current one: 300 with a list of 120 becomes 440,
    // however often the page is filled.
    bg->setContentSize({bgSize.width, bgSize.height + height + 20});
}

// ---------------------------------------------------------------------------------------------
// Monster pages

void WorldMapMsg_OpenRebelPage(const protocol::RebelTileDetail& detail, int) {
    // Ends the waiting state before any of the early returns, so a detail that can't be shown
    // doesn't leave the player waiting.
    WaitingConnnect_End();
    const qorex::CAccountData* account = GetAccountData();
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    if (!account || !data || !WildMap_GetCurrSelectedMapActor()) return;
    // Config id and level must both be positive; the page isn't opened for a detail without them.
    if (detail.cfgid() <= 0 || detail.level() <= 0) return;
    const qorex::CDataRow* monster = data->GetGameData(DataFileTypePVEEnemy, detail.cfgid());
    if (!monster) return;
    engine::Widget* page = UI_CreatePageLayerByFileName(kWorldMapAttackMonsterPage);
    if (!page) return;
    engine::Node* actions = UI_GetNode(page, 49);
    // The elite mark and its text start hidden and come back only for a monster whose Tips column
    // is above 0. The mark sits inside the action block, so it is looked up there.
    ww::setShown(actions ? UI_GetNode(actions, 150) : nullptr, false);
    ww::setShown(UI_GetNode(page, 227), false);
    ww::bind(UI_GetNode(page, 57), [](engine::Widget*, TouchEventType t) {
        if (ended(t)) UI_ClosePageLayerByName(kWorldMapAttackMonsterPage);
    });
    engine::Node* scout = UI_GetNode(page, 236);
    ww::bind(scout, WorldmapBuilding_EventScouts);

    const int level = detail.level();
    const int senate = Util_getMainCityBuildingLvByType(MainCity_Type_Senate);
    // The monster's level sets the senate level the player needs. Below it, the page shows a
    // notice with that level in place of all the action buttons.
    const int needed = MonsterGate_SenateLevel(level);
    if (senate >= needed) {
        ww::setShown(UI_GetNode(page, 500), false);
        ww::setShown(actions, true);
        if (monster->GetInt("Tips") > 0) {
            ww::setShown(actions ? UI_GetNode(actions, 150) : nullptr, true);
            ww::setShown(UI_GetNode(page, 227), true);
            ww::setText(UI_GetNode(page, 227), GetGameTextChar("LC_EVENT_PVE_Elite"));
        }
        // All scout marks are cleared first; each case below then shows only its own.
        for (int tag : {159, 160}) ww::setShown(UI_GetNode(page, tag), false);
        ww::setShown(actions ? UI_GetNode(actions, 158) : nullptr, false);
        // Marches allowed less scouts already out: 3 allowed and 1 out leave 2. More out than
        // allowed counts as 0, not as a negative number.
        const int freeScouts = std::max(0, Util_GetMaxMarchProgCnt() - Util_GetCurrentScoutCnt());
        // An unavailable hero count is taken as no idle hero, so the attack buttons get the
        // none-free mark instead of looking ready.
        const int idle = std::max(0, byname::Hero_GetCountByType(HERO_IN_CITY).value_or(0));
        // Three cases: scouting not unlocked, scouts free with their number shown, and all scouts
        // out. The button stays bound in each of them, and its user int carries the reason to the
        // handler.
        if (!account->GetBoolParam("ScoutFlag")) {
            if (scout) scout->setUserInt(kButtonDatumScoutLocked);
        } else if (freeScouts > 0) {
            ww::setShown(UI_GetNode(page, 159), true);
            engine::Node* count = actions ? UI_GetNode(actions, 158) : nullptr;
            ww::setShown(count, true);
            ww::setText(count, std::to_string(freeScouts));
        } else {
            ww::setShown(UI_GetNode(page, 159), true);
            ww::setShown(UI_GetNode(page, 160), true);
            if (scout) scout->setUserInt(kButtonDatumNoneFree);
        }
        engine::Node* attack = UI_GetNode(page, 1003);
        engine::Node* rally = UI_GetNode(page, 3210);
        // With no idle hero the buttons stay visible and bound; the mark in their user int tells
        // the handler why it can't go ahead.
        if (idle == 0) {
            if (attack) attack->setUserInt(kButtonDatumNoneFree);
            if (rally) rally->setUserInt(kButtonDatumNoneFree);
        }
        ww::setText(UI_GetNode(page, 237), GetGameTextChar("LC_COMMON_Scout"));
        ww::setText(UI_GetNode(page, 1004), GetGameTextChar("LC_COMMON_ATK_Formation"));
        ww::setText(UI_GetNode(page, 3220), GetGameTextChar("LC_MAP_Ui_button7"));
        ww::bind(attack, [](engine::Widget* sender, TouchEventType t) {
            if (!ended(t)) return;
            UI_ClosePageLayerByName(kWorldMapAttackMonsterPage);
            WorldmapBuilding_EventAttack(sender, t);
        });
        ww::bind(rally, [](engine::Widget* sender, TouchEventType t) {
            if (!ended(t)) return;
            UI_ClosePageLayerByName(kWorldMapAttackMonsterPage);
            WorldmapBuilding_EventMassAttack(sender, t);
        });
        // A rally needs an alliance, so the button is hidden for a player whose alliance id is 0.
        ww::setShown(rally, account->GetPlayerAllianceID() > 0);
    } else {
        ww::setShown(UI_GetNode(page, 500), true);
        ww::setShown(actions, false);
        ww::setText(UI_GetNode(page, 500),
                    GameTextStringReplace(GetGameTextChar("LC_OTHER_Monster_alert"), needed, 1));
    }
    ww::setText(UI_GetNode(page, 667), coords());
    // Warrior ids separated by "#"; the first one lends the page its name, level line and picture,
    // so "101#102" shows 101. With an empty list all of that is skipped, the loot included.
    const std::vector<std::string> warriors = StringSplite(monster->GetChar("WarriorList"), "#");
    if (!warriors.empty() && !warriors.front().empty()) {
        ww::setText(UI_GetNode(page, 1002), GetGameTextChar("LC_OTHER_PVE_Loot"));
        if (const qorex::CDataRow* warrior = data->GetGameData(
                DataFileWarriorData,
                static_cast<int>(GetIntPartOfNumber(ToNumber(warriors.front()))))) {
            ww::setText(UI_GetNode(page, 54), GetGameTextChar(warrior->GetChar("STR_LC_T")) +
                                                  " LV." + std::to_string(level));
            ww::setText(UI_GetNode(page, 55), GetGameTextChar(warrior->GetChar("STR_LC_N")));
            if (engine::ImageView* bust = UI_GetImageView(page, 52)) {
                bust->loadTexture(warrior->GetChar("BUST"));
                bust->ignoreContentAdaptWithSize(true);
            }
        }
        // The first award is shown only when the server sends the flag and it is false. If the
        // flag is missing, the normal award is shown, so a first award is never promised on a
        // guess.
        const bool firstKill = detail.has_firstkill() && !detail.firstkill();
        const std::string& award = monster->GetChar(firstKill ? "FirstAward" : "Award");
        // Entries are split by ";" and each one by "#" into item id and count: "2001#5;2002#1" is
        // five of item 2001 and one of 2002.
        std::vector<std::string> entries =
            award.empty() ? std::vector<std::string>{} : StringSplite(award, ";");
        engine::Node* loot = UI_GetNode(page, 146);
        // Caption tags follow no step, unlike the icon, name and count tags, which go up by one
        // per slot; hence the table.
        const int captions[4] = {9700, 9710, 972, 973};
        for (int slot = 0; slot < 4 && loot; ++slot) {
            engine::Node* icon = UI_GetNode(loot, 147 + slot);
            engine::Node* name = UI_GetNode(loot, 151 + slot);
            engine::Node* count = UI_GetNode(loot, 155 + slot);
            engine::Node* caption = UI_GetNode(loot, captions[slot]);
            // There are four slots: those without an entry are hidden, and entries after the
            // fourth are not shown.
            const bool shown = slot < static_cast<int>(entries.size());
            for (engine::Node* n : {icon, name, count}) ww::setShown(n, shown);
            // Hidden for every slot first, then shown only for an item that has a caption text, so
            // none is left over from an earlier fill.
            ww::setShown(caption, false);
            if (!shown) continue;
            const std::vector<std::string> parts =
                StringSplite(entries[static_cast<size_t>(slot)], "#");
            const int itemId =
                parts.empty() ? 0 : static_cast<int>(GetIntPartOfNumber(ToNumber(parts[0])));
            const qorex::CDataRow* item = data->GetGameData(DataFileItem, itemId);
            if (!item) continue;
            ww::setText(name, GetGameTextChar(item->GetChar("STR_LC_T")));
            Util_SetIcon(dynamic_cast<engine::Widget*>(icon), item);
            // An entry without a count part shows an empty count rather than a wrong number.
            ww::setText(count, parts.size() > 1 ? parts[1] : "");
            if (!item->GetChar("STR_Pic").empty()) {
                ww::setShown(caption, true);
                ww::setText(caption, item->GetChar("STR_Pic"));
            }
        }
    }
    ww::bind(UI_GetNode(page, 9160), WorldmapBuilding_EventShareCord);
}

// Sets up what stays the same while the page is open and leaves everything that depends on the
// invasion's status to Event_PersianRefresh.
void Event_PersianOpen() {
    engine::Widget* page = UI_CreatePageLayerByFileName(kWorldMapInvasionPage);
    if (!page) return;
    ww::bind(UI_GetNode(page, 57), [](engine::Widget*, TouchEventType t) {
        if (ended(t)) UI_ClosePageLayerByName(kWorldMapInvasionPage);
    });
    if (engine::ImageView* body = UI_GetImageView(page, 52)) {
        body->loadTexture("monster_PersianSoldiers.png");
        body->ignoreContentAdaptWithSize(true);
    }
    ww::setText(UI_GetNode(page, 54), GetGameTextChar("LC_EVENT_EVENT_Monster_siege_1"));
    ww::setText(UI_GetNode(page, 55), GetGameTextChar("LC_EVENT_EVENT_Monster_siege_2"));
    ww::setText(UI_GetNode(page, 1002), GetGameTextChar("LC_EVENT_EVENT_title_tips"));
    ruleText(page, "LC_EVENT_EVENT_Monster_siege_3");
    engine::Node* where = UI_GetNode(page, 192);
    // Button and coordinates are children of node 192, so both lookups are skipped when that node
    // is missing.
    ww::bind(where ? UI_GetNode(where, 213) : nullptr, WorldmapBuilding_EventShareCord);
    ww::setText(where ? UI_GetNode(where, 210) : nullptr, coords());
    // Must come after the page is created, because the refresh finds it by name.
    Event_PersianRefresh();
}

// Can be called at any time: without an open page or a known status it changes nothing. It
// rewrites the visibility of every status-dependent node, so the page may go from any status to
// any other.
void Event_PersianRefresh() {
    engine::Widget* page = UI_GetPageLayerByName(kWorldMapInvasionPage);
    const protocol::PersianInvasionStatusNtf* status =
        byname::Event_GetPersianInvasionStatus().value_or(nullptr);
    if (!page || !status) return;
    engine::Node* join = UI_GetNode(page, 3210);
    ww::bind(join, [](engine::Widget*, TouchEventType t) {
        if (!ended(t)) return;
        // The waiting state starts before the request goes out. The position is read at the tap,
        // not when the button was bound.
        WaitingConnnect_Start();
        const WorldMapState& s = worldmap_State();
        protocol::JoinPersianInvasionReq request;
        request.mutable_pos()->set_xpos(s.m_currSelBuildingPosX);
        request.mutable_pos()->set_ypos(s.m_currSelBuildingPosY);
        Packet_Full(JOIN_PERSIAN_INVASION_REQ, request);
    });
    ww::setText(join ? UI_GetNode(join, 3220) : nullptr,
                GetGameTextChar("LC_EVENT_EVENT_Monster_siege_4"));
    const int st = status->status();
    // One group per status: the join button before joining, the countdown when ready, the progress
    // line while running and after the finish. Any other status hides all three.
    ww::setShown(join, st == PERSIAN_INVASION_UNJOIN);
    ww::setShown(UI_GetNode(page, 145), st == PERSIAN_INVASION_READY);
    ww::setShown(UI_GetNode(page, 146), st == PERSIAN_INVASION_READY);
    const bool progress = st == PERSIAN_INVASION_IN_PROGRESS || st == PERSIAN_INVASION_FINISH;
    ww::setShown(UI_GetNode(page, 295), progress);
    if (st == PERSIAN_INVASION_READY) {
        ww::setText(UI_GetNode(page, 145), GetGameTextChar("LC_EVENT_EVENT_Monster_siege_5"));
        // No end callback is given here, unlike the land countdown, so reaching zero doesn't
        // change the page by itself; that takes another refresh.
        ww::startCountdown(UI_GetNode(page, 146), SecondsUntilServerTime(status->deltamsec()));
    } else if (progress) {
        // Running and finished differ only in the leading text; both end in current and highest
        // value, such as 30/100.
        const char* key = st == PERSIAN_INVASION_FINISH ? "LC_EVENT_EVENT_Monster_siege_7"
                                                        : "LC_EVENT_EVENT_Monster_siege_6";
        ww::setText(UI_GetNode(page, 295), GetGameTextChar(key) +
                                               std::to_string(status->curvalue()) + "/" +
                                               std::to_string(status->maxvalue()));
    }
}

// Filled once on opening, with no status to follow and so no refresh function as the invasion page
// has.
void Event_BossOpen() {
    engine::Widget* page = UI_CreatePageLayerByFileName(kWorldMapBossPage);
    if (!page) return;
    ww::bind(UI_GetNode(page, 57), [](engine::Widget*, TouchEventType t) {
        if (ended(t)) UI_ClosePageLayerByName(kWorldMapBossPage);
    });
    const int idle = std::max(0, byname::Hero_GetCountByType(HERO_IN_CITY).value_or(0));
    // Tags mean different things from page to page: 3210 is attack here, but rally on the rebel
    // page and join on the invasion page. Code copied between them must have its tags checked.
    engine::Node* attack = UI_GetNode(page, 3210);
    engine::Node* rally = UI_GetNode(page, 172);
    ww::bind(attack, [](engine::Widget* sender, TouchEventType t) {
        if (!ended(t)) return;
        // The action runs first and the page closes after it, so the sender still belongs to an
        // open page during the call.
        WorldmapBuilding_EventAttack(sender, t);
        UI_ClosePageLayerByName(kWorldMapBossPage);
    });
    ww::bind(rally, [](engine::Widget* sender, TouchEventType t) {
        if (!ended(t)) return;
        WorldmapBuilding_EventMassAttack(sender, t);
        UI_ClosePageLayerByName(kWorldMapBossPage);
    });
    // Same mark as on the rebel page: the buttons remain usable, and the handler learns from the
    // user int that no hero is free.
    if (idle <= 0) {
        if (attack) attack->setUserInt(kButtonDatumNoneFree);
        if (rally) rally->setUserInt(kButtonDatumNoneFree);
    }
    ww::setText(attack ? UI_GetNode(attack, 1) : nullptr,
                GetGameTextChar("LC_COMMON_ATK_Formation"));
    ww::setText(rally ? UI_GetNode(rally, 1) : nullptr, GetGameTextChar("LC_MAP_Ui_button7"));
    ww::setText(UI_GetNode(page, 54), GetGameTextChar("LC_EVENT_EVENT_World_BOSS"));
    ww::setText(UI_GetNode(page, 55), GetGameTextChar("LC_EVENT_EVENT_World_BOSS_1"));
    ww::setText(UI_GetNode(page, 1002), GetGameTextChar("LC_EVENT_EVENT_title_tips"));
    ruleText(page, "LC_EVENT_EVENT_World_BOSS_6");
    engine::Node* where = UI_GetNode(page, 192);
    ww::bind(where ? UI_GetNode(where, 213) : nullptr, WorldmapBuilding_EventShareCord);
    ww::setText(where ? UI_GetNode(where, 210) : nullptr, coords());
}
