// The module `union/union_rally`: the alliance war page, the rally detail page, the garrison page
// and the recalls. The war page keeps no state of its own: what its touches need lives in the
// rows' user data.
#include "game/union/union_rally.h"

#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "engine/Touch.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/SceneMap/gamelevel_common.h"
#include "game/UISystem/TipsManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Saturating.h"
#include "game/Util/ServerTime.h"
#include "game/Util/Util.h"
#include "game/hero/hero/hero.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/protobuf/MessageOps.h"
#include "game/ui/marches/Soldier_Send/Soldier_Send.h"
#include "game/ui/marches/TroopProgList_Info/TroopProgList_Info.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/union/union/union.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/CQXUtils.h"
#include "qorex/CTimedWidgets.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <algorithm>
#include <limits>

namespace {

// Unfold flags are kept by row position and live here because the rows are destroyed and built
// again at each redraw. The two garrison lists are replaced whole by each reinforcement notice
// that parses.
struct UnionRallyState {
    std::vector<bool> rallyClickTab;              // m_rallyClickTab
    std::vector<bool> reinforceClickTab;          // m_reinForceClickTab
    std::vector<protocol::TroopGroup> garrison;   // g_ReinForceTroopGroups
    std::vector<protocol::SimpleMarch> marching;  // g_ReinForceMarchNtfInfo
};

// One shared instance, made on first use and kept to the end of the process. The module's load and
// unload functions govern its content.
script::ModuleState<UnionRallyState>& unionRallyState() {
    static auto* s = new script::ModuleState<UnionRallyState>();
    return *s;
}

// Stays in place for a side whose icon no branch replaces, such as the left side of the alliance's
// own rally.
constexpr const char* kDefaultIcon = "icon_rally1.png";

// Yields 0 when there is no account data.
int64_t me() {
    const qorex::CAccountData* account = GetAccountData();
    return account ? account->GetPlayerUserID() : 0;
}

// The troop room left in a rally, never below 0: the last groups can arrive together and take a
// rally past its capacity, and a full rally reads 0.
int64_t unionRallyRoom(const protocol::RallyInfo& rally) {
    // Each count is raised to 0 before subtracting, so a negative current count cannot add room:
    // capacity 1000 with -50 gives 1000, not 1050. With 1200 it gives -200, which the outer limit
    // turns into 0.
    return std::max<int64_t>(
        0, game::util::SaturatingSub(std::max(0, rally.maxcnt()), std::max(0, rally.curcnt())));
}

// The zero default stands for no place to go: icons take touches, and right-side coordinates are
// shown, only when both x and y are above 0.
struct Tile {
    int x = 0;
    int y = 0;
};

Tile tileOf(const protocol::TilePos& pos) {
    return {pos.xpos(), pos.ypos()};
}
// This message packs both coordinates into one misc value, so they are unpacked here and the rest
// of the code handles a single tile type.
Tile tileOf(const protocol::SimpleTile& tile) {
    return {qorex::CQXUtils::GetPosXByMisData(tile.misc()),
            qorex::CQXUtils::GetPosYByMisData(tile.misc())};
}
// A tile's key as the world map packs it; a hostile tile far off the map keeps within an int.
int pack(Tile t) {
    // The sum is made in 64 bits so it cannot overflow before the limit is applied. Tile (300,
    // 200) gives 200 * 1024 + 300 = 205100, and the touch handlers get back 205100 % 1024 = 300
    // and 205100 / 1024 = 200.
    const int64_t packed = static_cast<int64_t>(t.y) * 1024 + t.x;
    return static_cast<int>(std::clamp<int64_t>(packed, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

// What one end of a war row shows. The icon name and iconLocal must change together, since the
// flag decides whether the name is loaded as a file or from the packed images.
struct Side {
    std::string name;
    std::string icon = kDefaultIcon;
    bool iconLocal = false;  // a downloaded avatar, loaded from its file
    Tile tile;
};

std::string withAbbr(const protocol::RallyUser& u) {
    return Union_AbbrName(u.alliance().abbr(), u.name());
}
// An alliance id of 0 means no alliance, and the bare name is shown. Sides that belong to the
// player's own alliance use the abbreviated form directly.
std::string display(const protocol::RallyUser& u) {
    return u.alliance().allianceid() > 0 ? withAbbr(u) : u.name();
}

// The portrait, or the avatar when it is cached already; a download is asked for, not waited for.
void portrait(Side& side, int64_t userId, int icon, const std::string& avatar) {
    // The stock portrait is set first, so every path below leaves a usable icon and a matching
    // flag.
    side.icon = Util_GetIconImageFile(icon);
    side.iconLocal = false;
    if (avatar.empty()) return;
    // The avatar is requested before the cache is checked. If it is not ready, this drawing keeps
    // the stock portrait, and the avatar can appear when the row is next drawn.
    Chat_Helper_GetIcon(userId, Chat_Helper_GetFormattedIconUrl(avatar));
    if (Chat_Helper_GetIconTextureReady(userId)) {
        side.icon = Chat_Helper_GetIconTexture(userId);
        side.iconLocal = true;
    }
}
void portrait(Side& side, const protocol::RallyUser& u) {
    portrait(side, u.userid(), u.icon(), u.avatar());
}

// The target of a member's rally, named by the defender or by the kind of target.
void target(Side& side, const protocol::RallyInfo& r) {
    // A defender message may be present with user id 0; that counts as no player, and the kind of
    // target decides instead.
    if (r.has_defender() && r.defender().userid() > 0) {
        side.name = display(r.defender());
        portrait(side, r.defender());
        return;
    }
    const int tileType = r.targettile().tiletype();
    switch (r.type()) {
        case RALLY_TYPE_CITY:
            side.name = GetGameTextChar("LC_COMMON_Ui_City");
            side.icon = "ui_icon_head.png";
            return;
        case RALLY_TYPE_REBEL: {
            const int cfg = r.targettile().simplerebel().cfgid();
            // The world boss is tested first because its name and picture are fixed here. Other
            // rebels take theirs from the data table, and an id found in neither leaves the name
            // empty and the default icon.
            if (CommUIFunc_CheckIsWorldBossCfgId(cfg)) {
                side.name = GetGameTextChar("LC_EVENT_EVENT_World_BOSS_8");
                side.icon = "ui_mail_WorldBoss.png";
            } else if (const qorex::CDataRow* row = CommUIFunc_GetWarriorDataByCfgId(cfg)) {
                side.name = GetGameTextChar(row->GetChar("STR_LC_T"));
                side.icon = row->GetChar("Icon");
            }
            return;
        }
        case RALLY_TYPE_RES:
            side.name = GetGameTextChar(CommUIFunc_GetResNameByTileType(tileType));
            side.icon = CommUIFunc_GetBigIconByTileType(tileType);
            return;
        case RALLY_TYPE_TEMPLE:
            side.name = GetGameTextChar("LC_BUILD_Trade_Temple_self");
            side.icon = CommUIFunc_GetBigIconByTileType(tileType);
            return;
        default:
            return;
    }
}

// Left is the player's alliance and right its opponent, whichever of them started the rally. So an
// own rally puts the attacker left, and a rally against the alliance puts the defender left.
void rallySides(const protocol::RallyInfo& r, bool attacking, Side& left, Side& right) {
    if (attacking) {
        left.name = withAbbr(r.attacker());
        left.tile = tileOf(r.attackerpos());
        target(right, r);
        right.tile = tileOf(r.targettile());
        return;
    }
    left.name = withAbbr(r.defender());
    // A defended city is shown by its owner's portrait; any other defended tile by the picture of
    // its type.
    if (r.targettile().tiletype() == TILE_CITY) {
        portrait(left, r.defender());
    } else {
        left.icon = CommUIFunc_GetBigIconByTileType(r.targettile().tiletype());
    }
    left.tile = tileOf(r.targettile());
    right.name = withAbbr(r.attacker());
    portrait(right, r.attacker());
    right.tile = tileOf(r.attackerpos());
}

void loadIcon(engine::ImageView* image, const Side& side) {
    if (image)
        image->loadTexture(side.icon, side.iconLocal ? engine::TextureResType::Local
                                                     : engine::TextureResType::Plist);
}

std::string coords(Tile t) {
    return "(X:" + std::to_string(t.x) + ", Y:" + std::to_string(t.y) + ")";
}

void jumpToWidgetTile(engine::Widget* sender) {
    if (!sender) return;
    // The sender sits on one of the pages closed next, so its tile is read first.
    const int packed = sender->getUserInt();
    UI_CloseAllPageLayerByZOrder(enZorderUI);
    CommUIFunc_JumpToWorldMap(packed % 1024, packed / 1024);
}

// Also stores the packed tile on the icon, where the touch handler finds it. The side itself is a
// temporary of the drawing code and is gone by the time of a touch.
void sideIcon(engine::Node* row, int tag, const Side& side) {
    engine::ImageView* image = UI_GetImageView(row, tag);
    if (!image) return;
    loadIcon(image, side);
    const bool touchable = side.tile.x > 0 && side.tile.y > 0;
    image->setUserInt(pack(side.tile));
    if (touchable) {
        UI_OnRelease(image, [](engine::Widget* w) { jumpToWidgetTile(w); });
    } else {
        // A side with no tile, such as the player's side of an occupied temple, must not send the
        // map to (0, 0).
        image->setTouchEnabled(false);
    }
}

// A state other than these three leaves the caption's present text alone.
void captionByStat(engine::Text* caption, int stat) {
    if (!caption) return;
    if (stat == RALLY_STAT_PREPARE)
        caption->setString(GetGameTextChar("LC_COMMON_Time_Until_March"));
    if (stat == RALLY_STAT_MARCH) caption->setString(GetGameTextChar("LC_COMMON_Time_Until_Reach"));
    if (stat == RALLY_STAT_WAITING) caption->setString(GetGameTextChar("LC_COMMON_Waiting"));
}

// Milliseconds become seconds and a past time becomes 0: 1500 ms left gives 1.5.
double secondsLeft(int64_t end) {
    return static_cast<double>(std::max<int64_t>(0, MsUntilServerTime(end))) / 1000.0;
}

// Joining needs at least one hero in the city; otherwise a tip is shown and the war page stays
// open. The leader's id is read from the button before that page is closed.
void clickJoin(engine::Widget* sender) {
    if (Hero_GetCountByType(HERO_IN_CITY) <= 0) {
        TipsManager_ShowTips(GetGameTextChar("LC_ALERT_Not_enough_captain"));
        return;
    }
    Soldier_Send_OpenSendPage_JoinRally(sender->getUserInt64());
    union_rally_CloseRallyListPage();
}

// Undoes the packing done for the button: 205100 gives x = 300, then y = (205100 - 300) / 1024 =
// 200. The march starts from the player's home.
void clickReinforce(engine::Widget* sender) {
    const int value = sender->getUserInt();
    const int x = value % 1024;
    const int y = (value - x) / 1024;
    Soldier_Send_OpenSendPage(g_MainMenuBar_HomePosX, g_MainMenuBar_HomePosY, x, y, MARCH_REINFORCE,
                              0);
}

// The button carries the rally leader's id. The answer opens the detail page, and its handler ends
// the waiting state started here.
void clickView(engine::Widget* sender) {
    WaitingConnnect_Start();
    protocol::SingleUserID ask;
    ask.set_userid(sender->getUserInt64());
    Packet_Full(RALLY_GET_TROOPS_REQ, ask);
}

// The button holds the target tile and the action face beside it holds an army id. The camera
// follows the army only when there is one and the wild map is the current state; in every other
// case the map jumps to the tile.
void clickFollow(engine::Widget* sender) {
    engine::Node* row = sender->getParent();
    const engine::Node* face = row ? UI_GetNode(row, EUIRallyList_ActionFace) : nullptr;
    const int army = face ? face->getUserInt() : 0;
    const qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
    if (army > 0 && logic && logic->GetCurrentStateType() == enGameState_WildMap) {
        GameLevel_SetWildLevelCameraFollowArmyID(army);
        UI_CloseAllPageLayerByZOrder(enZorderUI);
        return;
    }
    jumpToWidgetTile(sender);
}

// The action button and its face.
void action(engine::Node* row, RallyRowKind kind, const protocol::RallyInfo* rally,
            const protocol::UnionMemMarch* march, const protocol::OccupyingTemple* temple) {
    engine::Button* button = UI_GetButton(row, EUIRallyList_Action);
    engine::ImageView* face = UI_GetImageView(row, EUIRallyList_ActionFace);
    if (!button || !face) return;
    auto setFace = [face](bool view) {
        face->loadTexture(view ? "ui_button_eye.png" : "ui_button_join.png",
                          engine::TextureResType::Plist);
    };
    // A row can be drawn again in place, so an army id from the earlier drawing is wiped; 0 reads
    // as no army in the follow handler.
    face->setUserInt(0);
    // Temple rows end here, which is why the code below can rely on either a rally or a march
    // being given.
    if (temple) {
        setFace(true);
        button->setUserInt(pack(tileOf(temple->pos())));
        UI_OnRelease(button, [](engine::Widget* w) { jumpToWidgetTile(w); });
        return;
    }
    if (kind == RallyRowKind::Rally) {
        // An own rally is viewed instead of joined once the player has troops in it, leads it, or
        // it is already marching.
        const bool view = rally->myoffercnt() > 0 || rally->attacker().userid() == me() ||
                          rally->stat() == RALLY_STAT_MARCH;
        setFace(view);
        button->setUserInt64(rally->attacker().userid());
        if (view) {
            UI_OnRelease(button, [](engine::Widget* w) { clickView(w); });
        } else {
            UI_OnRelease(button, [](engine::Widget* w) { clickJoin(w); });
        }
        return;
    }
    // From here on the row is a rally against the alliance, an attack or a defence. A rally row
    // passes its rally and the other two pass a march.
    const Tile t = tileOf(rally ? rally->targettile() : march->targettile());
    const int64_t defender = rally ? rally->defender().userid() : march->defender().userid();
    button->setUserInt(pack(t));
    // Reinforcing is offered only when the player is not the defender and has no army at that tile
    // already.
    bool view = defender == me() || CommUIFunc_CheckMeHasArmyWidthPosition(t.x, t.y);
    // On an attack row the target belongs to the other side, so there is nothing to reinforce and
    // the row is for watching only.
    if (kind == RallyRowKind::Attack) view = true;
    setFace(view);
    if (!view) {
        UI_OnRelease(button, [](engine::Widget* w) { clickReinforce(w); });
        return;
    }
    // Kept on the face because the button's own user value already holds the tile. The lookup is
    // told whether the row is a rally against the alliance.
    face->setUserInt(
        CommUIFunc_GetArmyIDByTargetTilePos(t.x, t.y, kind == RallyRowKind::BeRallyed));
    UI_OnRelease(button, [](engine::Widget* w) { clickFollow(w); });
}

// Exactly one of the three pointers is set, and it must fit the kind: rally for Rally and
// BeRallyed, march for Attack and Defence, temple for Occupying and BeOccupied. A wrong pairing
// would dereference null.
void fillRow(engine::Node* row, RallyRowKind kind, const protocol::RallyInfo* rally,
             const protocol::UnionMemMarch* march, const protocol::OccupyingTemple* temple) {
    Side left, right;
    bool hasLeftTile = true, hasRightTile = true;
    switch (kind) {
        case RallyRowKind::Rally:
            rallySides(*rally, true, left, right);
            break;
        case RallyRowKind::BeRallyed:
            rallySides(*rally, false, left, right);
            break;
        case RallyRowKind::Attack:
            left.name = withAbbr(march->attacker());
            portrait(left, march->attacker());
            left.tile = tileOf(march->attackerpos());
            right.name = display(march->defender());
            portrait(right, march->defender());
            right.tile = tileOf(march->targettile());
            break;
        case RallyRowKind::Defence:
            left.name = withAbbr(march->defender());
            portrait(left, march->defender());
            left.tile = tileOf(march->targettile());
            right.name = display(march->attacker());
            portrait(right, march->attacker());
            right.tile = tileOf(march->attackerpos());
            break;
        case RallyRowKind::Occupying:
            left.name = display(temple->user());
            portrait(left, temple->user());
            // The occupying player comes without a position here, so no coordinates are written
            // for that side.
            hasLeftTile = false;
            right.name = GetGameTextChar("LC_BUILD_Trade_Temple_self");
            right.icon = CommUIFunc_GetBigIconByTileType(TILE_TEMPLE);
            right.tile = tileOf(temple->pos());
            break;
        case RallyRowKind::BeOccupied:
            left.name = GetGameTextChar("LC_BUILD_Trade_Temple_self");
            left.icon = CommUIFunc_GetBigIconByTileType(TILE_TEMPLE);
            left.tile = tileOf(temple->pos());
            right.name = display(temple->user());
            portrait(right, temple->user());
            hasRightTile = false;
            break;
    }
    const bool attacker = kind == RallyRowKind::Rally || kind == RallyRowKind::Attack ||
                          kind == RallyRowKind::Occupying;
    if (UI_GetNode(row, EUIRallyList_AttackMark)) {
        UI_SetVisibleByTag(row, EUIRallyList_AttackMark, attacker);
        UI_SetVisibleByTag(row, EUIRallyList_DefenceMark, !attacker);
    }
    sideIcon(row, EUIRallyList_LeftIcon, left);
    sideIcon(row, EUIRallyList_RightIcon, right);
    UI_SetTextByTag(row, EUIRallyList_LeftName, left.name);
    UI_SetTextByTag(row, EUIRallyList_RightName, right.name);
    const bool templeRow = temple != nullptr;
    // The left position shares its place with the two troop counts: an own rally shows the counts,
    // every other row the coordinates.
    if (UI_GetText(row, EUIRallyList_MyTroops) && UI_GetText(row, EUIRallyList_Remain) &&
        UI_GetText(row, EUIRallyList_LeftPos)) {
        const bool counts = kind == RallyRowKind::Rally;
        UI_SetVisibleByTag(row, EUIRallyList_MyTroops, counts);
        UI_SetVisibleByTag(row, EUIRallyList_Remain, counts);
        if (counts) {
            UI_SetVisibleByTag(row, EUIRallyList_LeftPos, false);
            UI_SetTextByTag(row, EUIRallyList_Remain,
                            GetGameTextChar("LC_COMMON_Remain") + ": " +
                                std::to_string(unionRallyRoom(*rally)));
            UI_SetTextByTag(row, EUIRallyList_MyTroops,
                            GetGameTextChar("LC_COMMON_My_Troops") + ": " +
                                std::to_string(rally->myoffercnt()));
        } else {
            // Only temple rows can lack a left tile, so the check is limited to them; the other
            // kinds print the coordinates they were given.
            const bool shown = templeRow ? hasLeftTile && left.tile.x > 0 && left.tile.y > 0 : true;
            UI_SetVisibleByTag(row, EUIRallyList_LeftPos, shown);
            if (shown) UI_SetTextByTag(row, EUIRallyList_LeftPos, coords(left.tile));
        }
    }
    // On the right, missing coordinates hide the label for any kind of row.
    const bool rightShown = hasRightTile && right.tile.x > 0 && right.tile.y > 0;
    UI_SetVisibleByTag(row, EUIRallyList_RightPos, rightShown);
    if (rightShown) UI_SetTextByTag(row, EUIRallyList_RightPos, coords(right.tile));

    engine::LoadingBar* bar = UI_GetLoadingBar(row, EUIRallyList_Bar);
    engine::Text* caption = UI_GetText(row, EUIRallyList_Caption);
    engine::TextBMFont* countdown = UI_GetTextBMFont(row, EUIRallyList_Countdown);
    if (bar && caption && countdown && UI_GetNode(row, EUIRallyList_BarBg)) {
        bar->setVisible(true);
        caption->setVisible(true);
        countdown->setVisible(true);
        UI_SetVisibleByTag(row, EUIRallyList_BarBg, true);
        // The countdown's user value tells the expiry handler what to fetch: 0 nothing, -1 the
        // whole list, a positive number the rally of that leader. It is cleared first so a redrawn
        // row keeps no old key.
        countdown->setUserInt64(0);
        if (templeRow) {
            // A temple's countdown gets no expiry action, and its key stays 0.
            qorex::StartCountDown(countdown, secondsLeft(temple->occupyendtime()));
            qorex::StartTimedLoadingBar(bar, temple->occupybegintime(), temple->occupyendtime());
            caption->setString(GetGameTextChar("LC_MAP_Conversion_Time"));
        } else {
            // The temple case is already handled, so without a rally there is a march to read the
            // times from.
            const int64_t start = rally ? rally->progstart() : march->progstart();
            const int64_t end = rally ? rally->progend() : march->progend();
            engine::TextBMFont* label = countdown;
            // Only a count that runs down asks again: one drawn at 0 (a rally past its end
            // waiting to march) would ask on every frame, each answer drawing it at 0 again.
            const double left = secondsLeft(end);
            qorex::StartCountDown(countdown, left, [label, left] {
                if (left > 0) union_rally_EventTimeEnd(label);
            });
            qorex::StartTimedLoadingBar(bar, start, end);
            // Only own rallies get a key. Before the march, expiry asks for this one rally; during
            // the march it asks for the list, because an arrived rally may no longer belong in it.
            if (kind == RallyRowKind::Rally)
                countdown->setUserInt64(
                    rally->stat() == RALLY_STAT_MARCH ? -1 : rally->attacker().userid());
            if (rally) {
                captionByStat(caption, rally->stat());
            } else {
                caption->setString(GetGameTextChar("LC_COMMON_Marching1"));
            }
        }
    }
    // Done last and for every kind, even when the bar or captions above are missing from the
    // layout.
    action(row, kind, rally, march, temple);
}

engine::Widget* listPage() {
    return UI_GetPageLayerByName(kUnionRallyListPage);
}

// ---------------------------------------------------------------------------------------------
// Detail and garrison rows

void troopLines(engine::Widget* p, engine::ListView* view,
                const google::protobuf::RepeatedPtrField<protocol::ProArmyInfo>& troops) {
    // Appends the troops four to a line, straight after whatever the list ends with, so the
    // owner's row must be in the list already.
    const engine::Layout* templ = UI_GetLayout(p, EUIRallyGroups_Line);
    if (!templ) return;
    std::shared_ptr<engine::Layout> line;
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    for (int j = 1; j <= troops.size(); ++j) {
        // Counting from 1, troops 1, 5 and 9 start a line. The first pass always does, so the line
        // is set before any cell is looked up.
        if (j % 4 == 1) {
            line = UI_GetCloneLayout(templ);
            if (!line) return;
            line->setVisible(true);
            view->pushBackCustomItem(line);
            // The last line may be partly filled: with six troops its cells 3 and 4 stay hidden.
            for (const int cell : {2, 3, 4}) UI_SetVisibleByTag(line.get(), cell, false);
        }
        // Troop 6 goes to cell 2, and troop 8, whose remainder is 0, to cell 4.
        const int slot = j % 4 == 0 ? 4 : j % 4;
        engine::Node* cell = UI_GetNode(line.get(), slot);
        if (!cell) continue;
        cell->setVisible(true);
        const protocol::ProArmyInfo& troop = troops.Get(j - 1);
        const qorex::CDataRow* row =
            data ? data->GetGameData(DataFileWarriorData, troop.armytype()) : nullptr;
        // A troop type missing from the table still shows its count; the pictures stay as the
        // template has them.
        if (row) {
            if (engine::ImageView* pic = UI_GetImageView(cell, 1))
                pic->loadTexture(row->GetChar("Icon"), engine::TextureResType::Plist);
            if (engine::ImageView* badge = UI_GetImageView(cell, 2))
                badge->loadTexture(CommUIFunc_GetSoldierStartIconByStarLv(row->GetInt("INT_Level")),
                                   engine::TextureResType::Plist);
        }
        UI_SetTextByTag(cell, 3, GetFormatNumberString(troop.armycount(), false));
    }
}

// Summed in 64 bits, as many large groups together could pass the range of an int.
int64_t troopSum(const google::protobuf::RepeatedPtrField<protocol::ProArmyInfo>& troops) {
    int64_t n = 0;
    for (const auto& t : troops) n += t.armycount();
    return n;
}

// Unfolded, the arrow is mirrored vertically by a scale of -1 and the mark of the folded state is
// hidden.
void fold(engine::Node* row, bool unfolded) {
    if (engine::Node* arrow = UI_GetNode(row, EUIRallyGroups_Arrow))
        arrow->setScaleY(unfolded ? -1.f : 1.f);
    UI_SetVisibleByTag(row, EUIRallyGroups_Folded, !unfolded);
}

// A missing icon number means the caller knows no stock portrait. Then the template's picture
// stays unless the avatar is already cached.
void head(engine::Node* row, int64_t userId, const std::string& avatar, std::optional<int> icon) {
    engine::ImageView* image = UI_GetImageView(row, 281);
    if (!image) return;
    Side side;
    if (icon) {
        portrait(side, userId, *icon, avatar);
        loadIcon(image, side);
    } else if (!avatar.empty()) {
        Chat_Helper_GetIcon(userId, Chat_Helper_GetFormattedIconUrl(avatar));
        if (Chat_Helper_GetIconTextureReady(userId))
            image->loadTexture(Chat_Helper_GetIconTexture(userId), engine::TextureResType::Local);
    }
}

// Clones the page's hidden template row; the result is null when the clone fails, and callers stop
// drawing then.
std::shared_ptr<engine::Layout> groupRow(engine::Widget* p) {
    auto row = UI_GetCloneLayout(UI_GetLayout(p, EUIRallyGroups_Row));
    if (row) row->setVisible(true);
    return row;
}

// The id on the button is the rally leader's, not the player's own, and it is sent before the
// pages are closed.
void recallInDetail(engine::Widget* sender) {
    union_Rally_RecallTroopByRallyUserId(sender->getUserInt64());
    Union_CloseAllPage();
}

void loadUnionRally() {
    unionRallyState().reset();
    script::Registry& r = script::Registry::instance();
    using Handler = qorex::calls::PacketHandler;
    // Each entry ties a network command to its registry name and function. One loop both defines
    // and registers it, so a command cannot end up bound to an undefined name.
    const std::pair<int, std::pair<const script::Fn<Handler>*, Handler*>> handlers[] = {
        {RALLY_LIST_ACK, {&byname::union_rally_RALLY_LIST_ACK, union_rally_RALLY_LIST_ACK}},
        {RALLY_ALERT_NTF, {&byname::union_rally_RALLY_ALERT_NTF, union_rally_RALLY_ALERT_NTF}},
        {RALLY_DEFENCE_ALERT_NTF,
         {&byname::union_rally_RALLY_DEFENCE_ALERT_NTF, union_rally_RALLY_DEFENCE_ALERT_NTF}},
        {RALLY_GET_TROOPS_ACK, {&byname::union_rally_GetTroopsAck, union_rally_GetTroopsAck}},
        {REINFORCE_NTF, {&byname::union_OnREINFORCE_NTF, union_OnREINFORCE_NTF}},
    };
    auto* callbacks = qorex::ClientSinkCallbackMgr::GetInstance();
    for (const auto& [command, named] : handlers) {
        r.define(*named.first, named.second);
        // Without the callback manager the functions can still be called by name, though no
        // network command reaches them.
        if (callbacks) callbacks->RegisterScriptFunc(command, *named.first);
    }
    r.define(byname::Union_GuildWar, Union_GuildWar);
    r.define(byname::union_rally_RALLY_LIST_REQ, union_rally_RALLY_LIST_REQ);
    r.define(byname::union_OpenUnionGarrisonPage, union_OpenUnionGarrisonPage);
    r.define(byname::union_rally_refresh_RallyInfoItem, union_rally_refresh_RallyInfoItem);
    r.define(byname::union_Rally_RecallTroopByRallyUserId, union_Rally_RecallTroopByRallyUserId);
}

// The garrison of one login is not shown to the next: the lists go with the module's state.
script::ModuleRegistrar unionRallyModule({"union/union_rally", {}, loadUnionRally, [] {
                                              unionRallyState().drop();
                                          }});

}  // namespace

// ---------------------------------------------------------------------------------------------
// War page

void Union_GuildWar() {
    union_rally_RALLY_LIST_REQ();
}

// The page is not opened here: the answer creates it, so no empty page shows while waiting.
void union_rally_RALLY_LIST_REQ() {
    WaitingConnnect_Start();
    Packet_Cmd(RALLY_LIST_REQ);
}

void union_rally_CloseRallyListPage() {
    UI_ClosePageLayerByName(kUnionRallyListPage);
}

void union_rally_RALLY_LIST_ACK(const std::string& body) {
    WaitingConnnect_End();
    protocol::RallyListInfo ack;
    if (!game::proto::ParseAnswer(ack, body, "union_rally_RALLY_LIST_ACK")) return;
    // An open page is reused, so a repeated answer refreshes it in place instead of stacking a
    // second one.
    engine::Widget* p = listPage();
    if (!p) p = UI_CreatePageLayerByFileName(kUnionRallyListPage);
    if (!p) return;
    p->addSubFlag(EUIWidgetFlag_HideMapLevel);
    engine::ListView* view = UI_GetListView(p, EUIRallyList_List);
    const engine::Layout* templ = UI_GetLayout(p, EUIRallyList_Row);
    if (!view || !templ) return;
    if (engine::Node* node = UI_GetNode(p, 208))
        UI_OnRelease(UI_GetButton(node, 30), [] { union_rally_CloseRallyListPage(); });
    UI_SetTextByTag(p, 99, GetGameTextChar("LC_ALLIANCE_Function2"));
    // Cleared before the check for an empty war list; otherwise rows of ended wars would stay
    // beside the no-war text.
    view->removeAllItems();
    const bool none = ack.rallylist_size() == 0 && ack.berallyedlist_size() == 0 &&
                      ack.attacklist_size() == 0 && ack.defencelist_size() == 0 &&
                      ack.occinglist_size() == 0 && ack.beoccinglist_size() == 0;
    UI_SetVisibleByTag(p, EUIRallyList_NoWar, none);
    if (none) {
        UI_SetTextByTag(p, EUIRallyList_NoWar, GetGameTextChar("LC_OTHER_union_nowar"));
        return;
    }
    // The row is filled before it joins the list. The answer is only borrowed for the drawing:
    // whatever touches need later is stored on the widgets.
    auto add = [&](RallyRowKind kind, const protocol::RallyInfo* r,
                   const protocol::UnionMemMarch* m, const protocol::OccupyingTemple* t) {
        auto row = UI_GetCloneLayout(templ);
        if (!row) return;
        row->setVisible(true);
        fillRow(row.get(), kind, r, m, t);
        view->pushBackCustomItem(row);
    };
    // The order of these loops is the order on the page: own rallies, rallies against the
    // alliance, attacks, defences, then the two temple lists.
    for (const auto& r : ack.rallylist()) add(RallyRowKind::Rally, &r, nullptr, nullptr);
    for (const auto& r : ack.berallyedlist()) add(RallyRowKind::BeRallyed, &r, nullptr, nullptr);
    for (const auto& m : ack.attacklist()) add(RallyRowKind::Attack, nullptr, &m, nullptr);
    for (const auto& m : ack.defencelist()) add(RallyRowKind::Defence, nullptr, &m, nullptr);
    for (const auto& t : ack.occinglist()) add(RallyRowKind::Occupying, nullptr, nullptr, &t);
    for (const auto& t : ack.beoccinglist()) add(RallyRowKind::BeOccupied, nullptr, nullptr, &t);
}

// Reads the key left on the countdown by the row drawing. A key of 0 matches neither branch and
// sends nothing. Neither request starts the waiting state, since the player did not ask for it.
void union_rally_EventTimeEnd(const engine::Node* countdown) {
    if (!countdown) return;
    const int64_t key = countdown->getUserInt64();
    if (key == -1) {
        // Only a page still open is asked for again: a closed one stays closed.
        if (listPage()) Packet_Cmd(RALLY_LIST_REQ);
    } else if (key > 0) {
        protocol::SingleUserID ask;
        ask.set_userid(key);
        Packet_Full(RALLY_GET_REQ, ask);
    }
}

// Redraws a single row in place, so the list keeps its rows and their order.
void union_rally_refresh_RallyInfoItem(const protocol::RallyInfo& rally) {
    engine::Widget* p = listPage();
    engine::ListView* view = p ? UI_GetListView(p, EUIRallyList_List) : nullptr;
    if (!view) return;
    // An answer without a target is of a leader whose rally is over (called off): its row would
    // read an empty target and no clock, so the list is asked for again, without it.
    if (!rally.has_targettile()) {
        Packet_Cmd(RALLY_LIST_REQ);
        return;
    }
    const std::vector<engine::NodePtr> rows = view->getItems();
    for (const engine::NodePtr& row : rows) {
        const engine::Node* countdown = UI_GetNode(row.get(), EUIRallyList_Countdown);
        // Rows are matched by the leader's id, which the countdown carries only for an own rally
        // not yet marching. Other rows hold 0 or -1 and cannot match. Once redrawn as marching,
        // the row gives up its id for -1.
        if (!countdown || countdown->getUserInt64() != rally.attacker().userid()) continue;
        fillRow(row.get(), RallyRowKind::Rally, &rally, nullptr, nullptr);
        return;
    }
}

// Shown whether or not the war page is open, and leaves the page's rows untouched. The target's
// name is chosen by the same rule as in the rows: a real defender first, then the kind of target.
void union_rally_RALLY_ALERT_NTF(const std::string& body) {
    protocol::RallyInfo ntf;
    if (!game::proto::ParseAnswer(ntf, body, "union_rally_RALLY_ALERT_NTF")) return;
    std::string target;
    if (ntf.has_defender() && ntf.defender().userid() > 0) {
        target = display(ntf.defender());
    } else {
        switch (ntf.type()) {
            case RALLY_TYPE_CITY:
                target = GetGameTextChar("LC_COMMON_Ui_City");
                break;
            case RALLY_TYPE_REBEL:
                if (ntf.targettile().has_simplerebel())
                    if (const qorex::CDataRow* row = CommUIFunc_GetWarriorDataByCfgId(
                            ntf.targettile().simplerebel().cfgid()))
                        target = GetGameTextChar(row->GetChar("STR_LC_T"));
                break;
            case RALLY_TYPE_RES:
                target =
                    GetGameTextChar(CommUIFunc_GetResNameByTileType(ntf.targettile().tiletype()));
                break;
            case RALLY_TYPE_TEMPLE:
                target = GetGameTextChar("LC_BUILD_Trade_Temple_self");
                break;
            case RALLY_TYPE_MONUMENT:
                target = GetGameTextChar("LC_OTHER_More_government_title");
                break;
            default:
                break;
        }
    }
    // The text has two numbered places: the leader goes into the first and the target into the
    // second. An unknown target leaves the second with empty text.
    std::string text = GameTextStringReplace(GetGameTextChar("LC_HINT_Guild_Broadcast4"),
                                             ntf.attacker().name(), 1);
    TipsManager_ShowTips(GameTextStringReplace(text, target, 2), 3);
}

void union_rally_RALLY_DEFENCE_ALERT_NTF(const std::string& body) {
    protocol::RallyInfo ntf;
    if (!game::proto::ParseAnswer(ntf, body, "union_rally_RALLY_DEFENCE_ALERT_NTF")) return;
    TipsManager_ShowTips(
        GameTextStringReplace(GetGameTextChar("LC_HINT_Combat_rallyed"), ntf.attacker().name(), 1),
        3);
}

// ---------------------------------------------------------------------------------------------
// Rally detail

void union_rally_GetTroopsAck(const std::string& body) {
    // Ended before parsing, so a bad answer still gives control back to the player.
    WaitingConnnect_End();
    protocol::RallyTroopInfo ack;
    if (!game::proto::ParseAnswer(ack, body, "union_rally_GetTroopsAck")) return;
    union_rally_Detail_Open(ack);
}

void union_rally_Detail_Open(const protocol::RallyTroopInfo& info) {
    engine::Widget* p = UI_CreatePageLayerByFileName(kUnionRallyDetailPage);
    if (!p) return;
    UI_OnRelease(UI_GetButton(p, 332), [] { UI_ClosePageLayerByName(kUnionRallyDetailPage); });
    const protocol::RallyInfo& r = info.rally();
    // The answer does not say which side the player is on; it follows from whether the attacker
    // belongs to the player's alliance.
    const bool attacking = Union_IsSameAlliance(r.attacker().alliance().allianceid());
    Side left, right;
    rallySides(r, attacking, left, right);
    if (engine::Node* header = UI_GetNode(p, 80)) {
        UI_SetVisibleByTag(header, 733, attacking);
        UI_SetVisibleByTag(header, 202, !attacking);
        for (const auto& [tag, side] : {std::pair<int, const Side*>{83, &left}, {95, &right}}) {
            engine::ImageView* icon = UI_GetImageView(header, tag);
            if (!icon) continue;
            loadIcon(icon, *side);
            icon->setUserInt(pack(side->tile));
            UI_OnRelease(icon, [](engine::Widget* w) { jumpToWidgetTile(w); });
        }
        UI_SetTextByTag(header, 81, left.name);
        UI_SetTextByTag(header, 503, right.name);
        // An own rally shows the player's troops and the room left; a rally against the alliance
        // shows the defended tile's coordinates instead.
        if (UI_GetText(header, 90) && UI_GetText(header, 88) && UI_GetText(header, 267)) {
            UI_SetVisibleByTag(header, 90, attacking);
            UI_SetVisibleByTag(header, 88, attacking);
            UI_SetVisibleByTag(header, 267, !attacking);
            if (attacking) {
                UI_SetTextByTag(
                    header, 90,
                    GetGameTextChar("LC_COMMON_My_Troops") + ": " + std::to_string(r.myoffercnt()));
                UI_SetTextByTag(
                    header, 88,
                    GetGameTextChar("LC_COMMON_Remain") + ": " + std::to_string(unionRallyRoom(r)));
            } else {
                UI_SetTextByTag(header, 267, coords(left.tile));
            }
        }
        UI_SetTextByTag(header, 227, coords(right.tile));
        engine::LoadingBar* bar = UI_GetLoadingBar(header, 85);
        engine::Text* caption = UI_GetText(header, 86);
        engine::TextBMFont* countdown = UI_GetTextBMFont(header, 87);
        if (bar && caption && countdown) {
            bar->setVisible(true);
            caption->setVisible(true);
            countdown->setVisible(true);
            // No expiry action is given here, so the page does not ask for fresh data when the
            // count ends.
            qorex::StartCountDown(countdown, secondsLeft(r.progend()));
            qorex::StartTimedLoadingBar(bar, r.progstart(), r.progend());
            captionByStat(caption, r.stat());
        }
    }
    // One flag per row, all folded: arrived groups first, then marching ones. With 3 groups and 2
    // marches the first march has flag 3. This must come before the refresh, which reads the
    // flags.
    unionRallyState()->rallyClickTab.assign(
        static_cast<size_t>(info.grouplist_size() + info.marchlist_size()), false);
    union_rally_Detail_Refresh(info);
}

// Empties and rebuilds the whole list from the answer and the flags. It does not touch the flags,
// so a redraw after a tap keeps the other rows as they were.
void union_rally_Detail_Refresh(const protocol::RallyTroopInfo& info) {
    engine::Widget* p = UI_GetPageLayerByName(kUnionRallyDetailPage);
    engine::ListView* view = p ? UI_GetListView(p, EUIRallyGroups_List) : nullptr;
    if (!view) return;
    view->removeAllItems();
    std::vector<bool>& tabs = unionRallyState()->rallyClickTab;
    const std::string abbr = info.rally().attacker().alliance().abbr();
    const int64_t player = me();
    const int64_t now = GetCurrServerTime();
    // Makes the touch handler of one row. Both lambdas hold their own copy of the answer, because
    // the caller's is gone by the time of a tap.
    auto tap = [info](size_t place) {
        return [info, place] {
            std::vector<bool>& t = unionRallyState()->rallyClickTab;
            // The flags may have been set anew for a rally with fewer rows, so the place is
            // checked against the present size.
            if (place < t.size()) t[place] = !t[place];
            // The redraw removes the very row whose handler is running, so it is put off by 0.01
            // seconds instead of being called here.
            AddSchedule([info](double) { union_rally_Detail_Refresh(info); }, 0.01, 0);
        };
    };
    const int arrived = info.grouplist_size();
    for (int i = 0; i < arrived; ++i) {
        const protocol::TroopGroup& g = info.grouplist(i);
        auto row = groupRow(p);
        if (!row) return;
        row->setTag(kUnionRallyRowTagBase + i + 1);
        UI_OnRelease(row.get(), tap(static_cast<size_t>(i)));
        // The row goes in before its troop lines; the lines are appended at the end of the list
        // and so land right beneath it.
        view->pushBackCustomItem(row);
        UI_SetTextByTag(row.get(), EUIRallyGroups_Name, Union_AbbrName(abbr, g.ownername()));
        UI_SetTextByTag(row.get(), 373, GetGameTextChar("LC_COMMON_Troops"));
        head(row.get(), g.owner(), g.avatar(), std::nullopt);
        // A group with no troops stays folded even when its flag is set, so no arrow points at
        // missing lines.
        const bool unfolded = static_cast<size_t>(i) < tabs.size() &&
                              tabs[static_cast<size_t>(i)] && g.troops_size() > 0;
        fold(row.get(), unfolded);
        if (unfolded) troopLines(p, view, g.troops());
        UI_SetTextByTag(row.get(), EUIRallyGroups_Count,
                        GetFormatNumberString(troopSum(g.troops())));
        UI_SetTextByTag(row.get(), EUIRallyGroups_Caption, GetGameTextChar("LC_COMMON_Reached"));
        if (engine::LoadingBar* bar = UI_GetLoadingBar(row.get(), EUIRallyGroups_Row))
            bar->setPercent(100);
        UI_SetVisibleByTag(row.get(), EUIRallyGroups_Countdown, false);
        // Recall is offered on the player's own arrived group and hidden on everyone else's.
        const bool mine = g.owner() == player;
        UI_SetVisibleByTag(row.get(), EUIRallyGroups_Recall, mine);
        UI_SetVisibleByTag(row.get(), EUIRallyGroups_RecallFace, mine);
        if (engine::Button* recall = UI_GetButton(row.get(), EUIRallyGroups_Recall);
            recall && mine) {
            // Both recall paths identify the rally by its leader, so the leader's id is stored
            // even on another member's group.
            recall->setUserInt64(info.attackeruserid());
            // The leader's own group takes the march list's recall of the whole rally; any other
            // member withdraws just their group.
            if (g.owner() == info.attackeruserid()) {
                UI_OnRelease(recall, [](engine::Widget* w) {
                    byname::TroopProgList_EventClickRecallRallyButton(
                        w, engine::TouchEventType::Ended);
                });
            } else {
                UI_OnRelease(recall, [](engine::Widget* w) { recallInDetail(w); });
            }
        }
    }
    for (int i = 0; i < info.marchlist_size(); ++i) {
        const protocol::MarchNtfInfo& m = info.marchlist(i);
        // Marching groups continue the numbering after the arrived ones: with 3 arrived, march 0
        // uses flag 3 and row number 4.
        const size_t place = static_cast<size_t>(arrived + i);
        auto row = groupRow(p);
        if (!row) return;
        row->setTag(kUnionRallyRowTagBase + static_cast<int>(place) + 1);
        UI_OnRelease(row.get(), tap(place));
        view->pushBackCustomItem(row);
        UI_SetTextByTag(row.get(), EUIRallyGroups_Name, Union_AbbrName(abbr, m.name()));
        UI_SetTextByTag(row.get(), 373, GetGameTextChar("LC_COMMON_Troops"));
        const bool unfolded = place < tabs.size() && tabs[place] && m.armylist_size() > 0;
        fold(row.get(), unfolded);
        if (unfolded) troopLines(p, view, m.armylist());
        UI_SetTextByTag(row.get(), EUIRallyGroups_Count,
                        GetFormatNumberString(troopSum(m.armylist())));
        UI_SetTextByTag(row.get(), EUIRallyGroups_Caption, GetGameTextChar("LC_COMMON_Marching1"));
        const int64_t start = m.simplemarch().progstart();
        const int64_t end = m.simplemarch().progend();
        if (engine::TextBMFont* countdown = UI_GetTextBMFont(row.get(), EUIRallyGroups_Countdown)) {
            countdown->setVisible(true);
            qorex::StartCountDown(countdown, secondsLeft(end));
        }
        // At least 1, so a march with equal or reversed times cannot divide by zero.
        const int64_t total = end - start > 0 ? end - start : 1;
        // The bar is set once per drawing and does not advance with the countdown. From 1000 to
        // 5000 with the time at 2000 it is 1000 * 100 / 4000 = 25; a start still ahead gives 0.
        if (engine::LoadingBar* bar = UI_GetLoadingBar(row.get(), EUIRallyGroups_Row))
            bar->setPercent(static_cast<float>(
                game::util::SaturatingMul(
                    std::max<int64_t>(0, game::util::SaturatingSub(now, start)), 100) /
                total));
        // A group still on the road has no recall on this page, not even the player's own.
        UI_SetVisibleByTag(row.get(), EUIRallyGroups_Recall, false);
        UI_SetVisibleByTag(row.get(), EUIRallyGroups_RecallFace, false);
    }
}

void union_Rally_RecallTroopByRallyUserId(int64_t rallyUserId) {
    // An id of 0 or below names no leader, so no request is sent.
    if (rallyUserId <= 0) return;
    protocol::SingleUserID request;
    request.set_userid(rallyUserId);
    Packet_Full(RALLY_RECALL_GROUP_REQ, request);
}

// ---------------------------------------------------------------------------------------------
// Garrison

int64_t Union_TroopGroupPower(const protocol::TroopGroup& group) {
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    int64_t power = 0;
    for (const auto& t : group.troops()) {
        const qorex::CDataRow* row =
            data ? data->GetGameData(DataFileWarriorData, t.armytype()) : nullptr;
        // The unit power is widened before multiplying, so large groups do not overflow an int.
        // 120 troops of power 3 add 360; a type missing from the table adds nothing.
        if (row) power += static_cast<int64_t>(row->GetInt("INT_Power")) * t.armycount();
    }
    return power;
}

bool Union_ReinforceTroopPowerCompare(const protocol::TroopGroup* first,
                                      const protocol::TroopGroup* second) {
    if (!first || !second) return false;
    // Strictly greater, as a sort needs: two groups of equal power come out false both ways round.
    // A null on either side also gives false.
    return Union_TroopGroupPower(*first) > Union_TroopGroupPower(*second);
}

// Refers to the live list, strongest group first. The next reinforcement notice replaces its
// content, so do not keep references to its groups.
const std::vector<protocol::TroopGroup>& Union_ReinforceGroups() {
    return unionRallyState()->garrison;
}

// Groups still on their way are counted here but have no rows on the garrison page.
size_t Union_ReinforceMarchCount() {
    return unionRallyState()->marching.size();
}

void union_OpenUnionGarrisonPage() {
    engine::Widget* p = UI_GetPageLayerByName(kUnionGarrisonPage);
    if (!p) p = UI_CreatePageLayerByFileName(kUnionGarrisonPage);
    if (!p) return;
    if (engine::Node* node = UI_GetNode(p, 264))
        UI_OnRelease(UI_GetButton(node, 30), [] { UI_ClosePageLayerByName(kUnionGarrisonPage); });
    UI_SetTextByTag(p, 423, GetGameTextChar("LC_ALLIANCE_Function9"));
    UI_SetTextByTag(p, 616, GetGameTextChar("LC_ALLIANCE_Garrison_info"));
    UnionRallyState& s = *unionRallyState();
    s.reinforceClickTab.assign(s.garrison.size() + s.marching.size(), false);
    // Draws the last known garrison at once, so the page is not blank while the request below is
    // under way.
    union_RefreshGarrisonInfo();
    // What is stationed now, not what a notice of an earlier login left.
    Packet_Cmd(REINFORCE_LIST_REQ);
}

// Does nothing when the page is closed, so the notice handler may call it at any time.
void union_RefreshGarrisonInfo() {
    engine::Widget* p = UI_GetPageLayerByName(kUnionGarrisonPage);
    engine::ListView* view = p ? UI_GetListView(p, EUIRallyGroups_List) : nullptr;
    if (!view) return;
    view->removeAllItems();
    if (!UI_GetText(p, EUIRallyGroups_NoGarrison)) return;
    UnionRallyState& s = *unionRallyState();
    // Decided by stationed groups alone: with none stationed the text shows even if some are
    // marching.
    UI_SetVisibleByTag(p, EUIRallyGroups_NoGarrison, s.garrison.empty());
    if (s.garrison.empty()) {
        UI_SetTextByTag(p, EUIRallyGroups_NoGarrison,
                        GetGameTextChar("LC_ALLIANCE_Garrison_info_1"));
        return;
    }
    for (size_t i = 0; i < s.garrison.size(); ++i) {
        const protocol::TroopGroup& g = s.garrison[i];
        auto row = groupRow(p);
        if (!row) return;
        if (engine::Button* unfold = UI_GetButton(row.get(), EUIRallyGroups_Unfold)) {
            unfold->setTag(kUnionRallyRowTagBase + static_cast<int>(i) + 1);
            // Unlike the rally detail handler, this one holds only the row's position, since the
            // groups are kept in the module's state and read again at the redraw.
            UI_OnRelease(unfold, [i] {
                std::vector<bool>& t = unionRallyState()->reinforceClickTab;
                if (i < t.size()) t[i] = !t[i];
                // Delayed for the same reason as on the detail page: the redraw destroys the
                // button being handled.
                AddSchedule([](double) { union_RefreshGarrisonInfo(); }, 0.01, 0);
            });
        }
        // The rally page's recall has no use here: the player sends a group home instead.
        UI_SetVisibleByTag(row.get(), EUIRallyGroups_Recall, false);
        if (engine::Button* home = UI_GetButton(row.get(), EUIRallyGroups_SendHome)) {
            home->setTitleText(GetGameTextChar("LC_MAP_Rrinforce_Button_Retreat"));
            // Here the id is the group owner's, the player whose troops are to go home. The row
            // stays until a later notice brings a new list.
            home->setUserInt64(g.owner());
            UI_OnRelease(home, [](engine::Widget* w) {
                protocol::SingleUserID ask;
                ask.set_userid(w->getUserInt64());
                Packet_Full(REINFORCE_SEND_HOME_REQ, ask);
            });
        }
        view->pushBackCustomItem(row);
        UI_SetTextByTag(row.get(), EUIRallyGroups_Name, g.ownername());
        // A garrison group brings its own icon number, so the stock portrait stands in while the
        // avatar is not cached.
        head(row.get(), g.owner(), g.avatar(), g.icon());
        if (UI_GetText(row.get(), 373) && UI_GetText(row.get(), EUIRallyGroups_Count) &&
            UI_GetText(row.get(), 620) && UI_GetText(row.get(), EUIRallyGroups_Power)) {
            UI_SetTextByTag(row.get(), 373, GetGameTextChar("LC_COMMON_Troops"));
            UI_SetTextByTag(row.get(), 620, GetGameTextChar("LC_COMMON_Power"));
            UI_SetTextByTag(row.get(), EUIRallyGroups_Count,
                            GetFormatNumberString(troopSum(g.troops())));
            UI_SetTextByTag(row.get(), EUIRallyGroups_Power,
                            GetFormatNumberString(static_cast<double>(Union_TroopGroupPower(g))));
        }
        // A stationed group has arrived, so its bar is full and its countdown hidden.
        if (engine::Text* caption = UI_GetText(row.get(), EUIRallyGroups_Caption)) {
            caption->setString(GetGameTextChar("LC_COMMON_Reached"));
            if (engine::LoadingBar* bar = UI_GetLoadingBar(row.get(), EUIRallyGroups_Row))
                bar->setPercent(100);
            UI_SetVisibleByTag(row.get(), EUIRallyGroups_Countdown, false);
        }
        const bool unfolded =
            i < s.reinforceClickTab.size() && s.reinforceClickTab[i] && g.troops_size() > 0;
        fold(row.get(), unfolded);
        if (unfolded) troopLines(p, view, g.troops());
    }
}

void union_OnREINFORCE_NTF(const std::string& body) {
    protocol::ReinforceInfo ntf;
    if (!game::proto::ParseAnswer(ntf, body, "union_OnREINFORCE_NTF")) return;
    UnionRallyState& s = *unionRallyState();
    // Both lists are stored even while the page is closed, so that opening it later has something
    // to draw at once.
    s.garrison.assign(ntf.troops().begin(), ntf.troops().end());
    s.marching.assign(ntf.marchtroops().begin(), ntf.marchtroops().end());
    // Strongest first; groups of equal power keep the order the server sent. Sorting the stored
    // list keeps row positions and list positions the same.
    std::stable_sort(s.garrison.begin(), s.garrison.end(), [](const auto& a, const auto& b) {
        return Union_ReinforceTroopPowerCompare(&a, &b);
    });
    union_RefreshGarrisonInfo();
}
