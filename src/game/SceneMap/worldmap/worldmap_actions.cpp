// The tile actions: scout, attack, rally with its preparation time, reinforce, gather, recall,
// recall all and occupy; the shield warning and the occupy test.
#include "CProto1.pb.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/SceneMap/worldmap/worldmap.h"
#include "game/SceneMap/worldmap/worldmap_state.h"
#include "game/SceneMap/worldmap/worldmap_widgets.h"
#include "game/SceneMap/worldmap_view/worldmap_view.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/TipsManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/names/Cinematic_main_Names.h"
#include "game/names/Gamelogic_Names.h"
#include "game/names/Guide_Func_ID_Names.h"
#include "game/names/Library_Research_Names.h"
#include "game/names/Rezerur_UI_Names.h"
#include "game/names/Soldier_Send_Names.h"
#include "game/names/union_rally_Names.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"

#include <functional>
#include <utility>

namespace ww = worldmap_widgets;
using engine::TouchEventType;

namespace {

// Turns a tap on a tile's action button into a march. The handlers act when the touch ends, read
// from the button's datum whether the action is open, and then send a packet, recall troops or
// open the send-troops page. Scout, attack, rally and reinforce first pass the shield prompt, so
// their confirm step may run later, from the message box. For that reason the confirm functions
// take no actor and read the selection again from the shared state. A rally adds a page for its
// time, and keeps its source and type in that state meanwhile.
constexpr int kOccupyGuide = 12;

bool ended(TouchEventType type) {
    return type == TouchEventType::Ended;
}

// A handler called without a widget counts as a ready button, so the checks for a missing captain
// or eagle do not stop it.
int datum(const engine::Widget* sender) {
    return sender ? sender->getUserInt() : kButtonDatumReady;
}

void tip(const char* key) {
    TipsManager_ShowTips(GetGameTextChar(key));
}

// Asks first when the action would end the player's shield; else runs it at once.
void withShieldPrompt(std::function<void()> confirm) {
    // Either of the two shield statuses is enough to count the city as shielded.
    const bool shielded = CommUIFunc_IsCityStatusOpened(CITY_STATUS_SYSTEM_SHIELD) ||
                          CommUIFunc_IsCityStatusOpened(CITY_STATUS_SHIELD);
    // When the selected actor is gone the target test gives false, so no question is asked and the
    // confirm step deals with the missing selection itself.
    if (shielded &&
        WorldmapBuilding_TargetWillCauseCloseShield(WildMap_GetCurrSelectedMapActor())) {
        // The lambda holds its own copy of confirm, because this function has returned long before
        // the player answers. Cancel has no handler, so the action is simply not run.
        MessageBox_CreateTwo(
            GetGameTextChar("LC_POPBOX_Map_CancelShield"), GetGameTextChar("LC_COMMON_Warning"),
            GetGameTextChar("LC_COMMON_Cancel"), nullptr, {}, GetGameTextChar("LC_COMMON_Ok"),
            [confirm](const MessageBoxParam&) { confirm(); }, {});
        return;
    }
    confirm();
}

std::optional<int> rallyTypeOf(const qorex::CWildMapBuilding& a) {
    switch (a.GetType()) {
        case enActorType_WildCityBuilding:
            return RALLY_TYPE_CITY;
        case enActorType_WildGroupWarrior:
        case enActorType_WildSingleWarrior:
            return RALLY_TYPE_REBEL;
        case enActorType_WildResBuilding:
            // A resource tile held by rebels is rallied against as rebels, the same type as the
            // warriors above; otherwise it is a rally on the resource tile.
            return a.GetInRebelState() ? RALLY_TYPE_REBEL : RALLY_TYPE_RES;
        case enActorType_WildTempleBuilding:
            return RALLY_TYPE_TEMPLE;
        case enActorType_WildRoyalBuilding:
            return RALLY_TYPE_MONUMENT;
        default:
            // A kind with no rally type yields nothing, and WorldmapBuilding_ConfirmMassAttack
            // then stops before it opens a page.
            return std::nullopt;
    }
}

void WorldmapBuilding_ConfirmScoutSelMapActor() {
    // A scout march goes out directly, without the send-troops page, with hero 0. The target is
    // the stored position of the selection, so the actor is not looked up here.
    const WorldMapState& s = worldmap_State();
    protocol::MarchReqInfo request;
    request.set_srcx(worldmap_HomePosX());
    request.set_srcy(worldmap_HomePosY());
    request.set_dstx(s.m_currSelBuildingPosX);
    request.set_dsty(s.m_currSelBuildingPosY);
    request.set_marchtype(MARCH_SCOUT);
    request.set_subtype(0);
    request.set_heroid(0);
    request.set_param(0);
    Packet_Full(MARCH_REQ, request);
}

void WorldmapBuilding_ConfirmAttackSelMapActor() {
    const qorex::CWildMapBuilding* a = WildMap_GetCurrSelectedMapActor();
    // The actor may have left the map while the shield question was open, so it is looked up and
    // tested again here.
    if (!a) return;
    // A royal building needs its own march subtype; every other kind is attacked with subtype 0.
    const int subType = a->GetType() == enActorType_WildRoyalBuilding ? OCCUPY_MONUMENT_MARCH : 0;
    byname::Soldier_Send_OpenSendPage(worldmap_HomePosX(), worldmap_HomePosY(), a->GetTilePosX(),
                                      a->GetTilePosY(), MARCH_OCCUPY, subType);
}

// One rally option: closes the page and opens the send-troops page for the rally.
void chooseRallyTime(int seconds) {
    UI_ClosePageLayerByName(kWorldMapRallyTimePage);
    const WorldMapState& s = worldmap_State();
    // Source and type are those stored when the page was opened. The target is read from the
    // selection at the moment of the tap.
    byname::Soldier_Send_OpenSendPage_ReqRally(s.rallySrcX, s.rallySrcY, s.m_currSelBuildingPosX,
                                               s.m_currSelBuildingPosY, seconds, s.rallyType);
}

void WorldmapBuilding_ConfirmMassAttack() {
    qorex::CAccountData* account = GetAccountData();
    const qorex::CWildMapBuilding* a = WildMap_GetCurrSelectedMapActor();
    if (!account || !a) return;
    // Settled before the page is created, so a target that cannot be rallied leaves no page
    // behind.
    const std::optional<int> rallyType = rallyTypeOf(*a);
    if (!rallyType) return;
    // In seconds, since it is taken off the options' seconds below. Any positive value also puts
    // "<" before each number, because the real time is then shorter than the label says.
    const int64_t reduction = account->GetInt64Param("RallyTime");
    const std::string prefix = reduction > 0 ? "<" : "";
    engine::Widget* page = UI_CreatePageLayerByFileName(kWorldMapRallyTimePage);
    if (!page) return;
    WorldMapState& s = worldmap_State();
    // Stored for chooseRallyTime, which runs from a later tap and gets nothing but the seconds
    // passed to it.
    s.rallySrcX = account->GetPlayerTilePosX();
    s.rallySrcY = account->GetPlayerTilePosY();
    s.rallyType = *rallyType;
    ww::bind(UI_GetNode(page, 258), [](engine::Widget*, TouchEventType type) {
        if (ended(type)) UI_ClosePageLayerByName(kWorldMapRallyTimePage);
    });
    ww::setText(UI_GetNode(page, 83), GetGameTextChar("LC_MAP_Ui_button7"));
    ww::setText(UI_GetNode(page, 84), GetGameTextChar("LC_MAP_March_Rallytime"));
    // The number and unit are what the player reads, and seconds is what is used. The two are not
    // derived from each other, so change them together: 15 minutes is 900, 8 hours is 28800.
    struct Option {
        int button, label, number;
        const char* unit;
        int64_t seconds;
    };
    const Option options[] = {{1054, 1056, 5, "LC_COMMON_Minute", 300},
                              {1057, 1058, 15, "LC_COMMON_Minute", 900},
                              {1059, 1060, 30, "LC_COMMON_Minute", 1800},
                              {1061, 1062, 8, "LC_COMMON_Hour2", 28800}};
    for (const Option& o : options) {
        engine::Node* button = UI_GetNode(page, o.button);
        engine::Node* label = UI_GetNode(page, o.label);
        if (!button || !label) continue;
        // With a reduction of 300, the 5-minute option comes to 0 and is hidden, while the
        // 15-minute one stays, reads "<15" and starts a rally of 600 seconds.
        const int64_t seconds = o.seconds - reduction;
        // A reduction of the whole option would start the rally at once or in the past: the
        // option is not offered.
        if (seconds <= 0) {
            button->setVisible(false);
            continue;
        }
        button->setVisible(true);
        ww::setText(label, prefix + std::to_string(o.number) + GetGameTextChar(o.unit));
        // Captures the computed seconds by value, because the options array no longer exists when
        // the button is tapped. With a reduction of zero or more the value is at most 28800, so
        // the cast to int loses nothing.
        ww::bind(button, [seconds](engine::Widget*, TouchEventType type) {
            if (ended(type)) chooseRallyTime(static_cast<int>(seconds));
        });
    }
}

void WorldmapBuilding_ConfirmGarrison() {
    const WorldMapState& s = worldmap_State();
    const qorex::CWildMapBuilding* a = WildMap_GetCurrSelectedMapActor();
    qorex::CAccountData* account = GetAccountData();
    if (!a || !account) return;
    // Troops join a city or a royal building as reinforcement. For every other kind the same
    // button sends an ordinary occupy march.
    const bool reinforce = a->GetType() == enActorType_WildCityBuilding ||
                           a->GetType() == enActorType_WildRoyalBuilding;
    byname::Soldier_Send_OpenSendPage(account->GetPlayerTilePosX(), account->GetPlayerTilePosY(),
                                      s.m_currSelBuildingPosX, s.m_currSelBuildingPosY,
                                      reinforce ? MARCH_REINFORCE : MARCH_OCCUPY, 0);
}

}  // namespace

bool WorldmapBuilding_TargetWillCauseCloseShield(const qorex::CWildMapBuilding* a) {
    if (!a) return false;
    switch (a->GetType()) {
        case enActorType_WildCityBuilding:
        case enActorType_WildFortBuilding:
        case enActorType_WildLandBuilding:
        case enActorType_WildRoyalBuilding:
            return true;
        case enActorType_WildResBuilding:
            // Taking a resource tile back from rebels does not cost the shield; a tile not in
            // rebel hands does.
            return !a->GetInRebelState();
        case enActorType_WildTempleBuilding:
            // A temple spares the shield only when it has no owner and both ownership change times
            // are 0. With owner 0 but an end time of 500, for example, the result is true and the
            // player is asked.
            return !(a->GetOwnderUserId() <= 0 && a->GetTempleChgOwnBeginTime() == 0 &&
                     a->GetTempleChgOwnEndTime() == 0);
        default:
            return false;
    }
}

bool WorldmapBuilding_CheckPosCanOccupy(int x, int y) {
    qorex::CAccountData* account = GetAccountData();
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    if (!account || !actors) return false;
    const int64_t me = account->GetPlayerUserID();
    const int64_t myAlliance = account->GetPlayerAllianceID();
    // The selection matters only if the tap was on a building. A tile that already belongs to the
    // player's side cannot be occupied again, whatever lies around it.
    if (!worldmap_State().m_isClickEmpty) {
        if (const qorex::CWildMapBuilding* a = WildMap_GetCurrSelectedMapActor();
            a && WorldMap_CheckIsTheSameAlliance(me, myAlliance, a->GetOwnderUserId(),
                                                 a->GetAllianceId())) {
            return false;
        }
    }
    // Only tiles that share an edge count, not diagonal ones. For (10, 20) these are (9, 20), (11,
    // 20), (10, 19) and (10, 21).
    const int around[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
    for (const auto& [nx, ny] : around) {
        // One neighbouring land of the player or the alliance is enough, so the search ends at the
        // first match.
        const qorex::CWildMapBuilding* land = actors->FindWildMapLandingByTilePos(nx, ny);
        if (land && WorldMap_CheckIsTheSameAlliance(me, myAlliance, land->GetOwnderUserId(),
                                                    land->GetAllianceId())) {
            return true;
        }
    }
    return false;
}

void WorldmapBuilding_EventScouts(engine::Widget* sender, TouchEventType type) {
    if (!ended(type)) return;
    // The menus close before any check, so they are gone even if only a tip follows. The selection
    // is read after this call, so closing must not clear it.
    StartClosePanel();
    byname::Rezerur_UI_CloseRezerurMenuPage();
    UI_ClosePageLayerByName(kWorldMapAttackMonsterPage);
    if (!WildMap_GetCurrSelectedMapActor() || !GetAccountData()) return;
    if (datum(sender) == kButtonDatumNoneFree) {
        tip("LC_ALERT_Not_enough_eagle");
        return;
    }
    if (datum(sender) == kButtonDatumScoutLocked) {
        // Without a library there is no research to lead to, so the player gets a tip. From level
        // 1 on, the library opens at the research entry instead.
        if (Util_getMainCityBuildingLvByType(MainCity_Type_Library) <= 0) {
            tip("LC_ALERT_can_not_scout_dueto_lv");
        } else {
            byname::Library_Research_SetFocus(1, 201);
        }
        return;
    }
    withShieldPrompt(WorldmapBuilding_ConfirmScoutSelMapActor);
}

namespace {
// An attack or a rally: the menus close, an idle captain is needed, then the shield prompt.
void attackWith(engine::Widget* sender, TouchEventType type, std::function<void()> confirm) {
    // With no selection nothing happens at all, and the menu stays open. The scout handler
    // differs: it closes the menus first and tests the selection after that.
    if (!ended(type) || !WildMap_GetCurrSelectedMapActor()) return;
    StartClosePanel();
    byname::Rezerur_UI_CloseRezerurMenuPage();
    if (datum(sender) == kButtonDatumNoneFree) {
        tip("LC_ALERT_Not_enough_captain");
        return;
    }
    // The last use of confirm, so it is moved and not copied; the prompt either runs it now or
    // keeps it for the message box.
    withShieldPrompt(std::move(confirm));
}
}  // namespace

void WorldmapBuilding_EventAttack(engine::Widget* sender, TouchEventType type) {
    attackWith(sender, type, WorldmapBuilding_ConfirmAttackSelMapActor);
}

void WorldmapBuilding_EventMassAttack(engine::Widget* sender, TouchEventType type) {
    attackWith(sender, type, WorldmapBuilding_ConfirmMassAttack);
}

void WorldmapBuilding_EventGarrison(engine::Widget* sender, TouchEventType type) {
    if (!ended(type)) return;
    if (!WildMap_GetCurrSelectedMapActor()) {
        StartClosePanel();
        return;
    }
    byname::Rezerur_UI_CloseRezerurMenuPage();
    // Tested before StartClosePanel, so the ring menu stays open under the tip, whereas an attack
    // closes it first.
    if (datum(sender) == kButtonDatumNoneFree) {
        tip("LC_ALERT_Not_enough_captain");
        return;
    }
    StartClosePanel();
    withShieldPrompt(WorldmapBuilding_ConfirmGarrison);
}

void WorldmapBuilding_EventCollection(engine::Widget* sender, TouchEventType type) {
    if (!ended(type)) return;
    const qorex::CWildMapBuilding* a = WildMap_GetCurrSelectedMapActor();
    if (!a) {
        StartClosePanel();
        return;
    }
    if (datum(sender) == kButtonDatumNoneFree) {
        tip("LC_ALERT_Not_enough_captain");
        return;
    }
    // The actor is used up to here, and the panel closes only after its position has been handed
    // to the send-troops page.
    byname::Soldier_Send_OpenSendPage(worldmap_HomePosX(), worldmap_HomePosY(), a->GetTilePosX(),
                                      a->GetTilePosY(), MARCH_OCCUPY, 0);
    StartClosePanel();
}

// The sender is ignored: bringing troops home needs no idle captain, so the button's datum does
// not matter. The same holds for recalling all.
void WorldmapBuilding_EventLeave(engine::Widget*, TouchEventType type) {
    if (!ended(type)) return;
    StartClosePanel();
    const qorex::CWildMapBuilding* a = WildMap_GetCurrSelectedMapActor();
    if (!a) return;
    byname::Soldier_Send_OccupyBack(a->GetTilePosX(), a->GetTilePosY(), 0, 0);
}

void WorldmapBuilding_EventLeaveAll(engine::Widget*, TouchEventType type) {
    if (!ended(type)) return;
    StartClosePanel();
    const qorex::CWildMapBuilding* a = WildMap_GetCurrSelectedMapActor();
    if (!a) return;
    // Read once, because every recall in the loops below is for this same tile.
    const int x = a->GetTilePosX(), y = a->GetTilePosY();
    if (a->GetType() == enActorType_WildTempleBuilding) {
        for (int i = 0; i < a->GetTempleHeroCount(); ++i) {
            // The tile lists heroes, but a recall needs the troop, so each hero id is first turned
            // into its march.
            const CommUIFuncMarchOfHero march =
                CommUIFunc_GetMarchIDByHeroId(a->GetTempleHeroIDByIndex(i));
            byname::Soldier_Send_OccupyBack(x, y, OCCUPY_TEMPLE, march.mapTroopId);
        }
    } else if (a->GetType() == enActorType_WildCityBuilding) {
        for (int i = 0; i < a->GetCityHeroCount(); ++i) {
            const CommUIFuncMarchOfHero march =
                CommUIFunc_GetMarchIDByHeroId(a->GetCityHeroIDByIndex(i));
            // Troops that came with a rally are called back through the user who leads it. A
            // positive id marks them; with 0 the troop is a plain reinforcement and is recalled by
            // its own id.
            if (march.rallyUserId > 0) {
                byname::union_Rally_RecallTroopByRallyUserId(march.rallyUserId);
            } else {
                byname::Soldier_Send_ReinForceBack(x, y, 0, march.mapTroopId);
            }
        }
    }
}

void WorldmapBuilding_EventGoOccupy(engine::Widget* sender, TouchEventType type) {
    if (!ended(type)) return;
    StartClosePanel();
    byname::Rezerur_UI_CloseRezerurMenuPage();
    if (datum(sender) == kButtonDatumNoneFree) {
        tip("LC_ALERT_Not_enough_captain");
        return;
    }
    qorex::CAccountData* account = GetAccountData();
    if (!account) return;
    // Until the occupy guide is finished, the button starts the guide's script and returns without
    // a march. If there is no script for it, control falls through and the march is prepared as
    // usual.
    if (!account->IsGuideFinished(kOccupyGuide)) {
        if (CinematicScript script =
                byname::Guide_Func_ID_GetScript(kOccupyGuide).value_or(nullptr)) {
            byname::Cinematic_Guide_SetCurrRunGuideID(kOccupyGuide);
            byname::Cinematic_SetNextScript(script);
            byname::Gamelogic_SetRunningGuide(true);
            return;
        }
    }
    const WorldMapState& s = worldmap_State();
    const int srcX = account->GetPlayerTilePosX(), srcY = account->GetPlayerTilePosY();
    // Empty ground has no actor, so the target is the tapped coordinate from the state. This has
    // to come before the selection test below, which would otherwise end the action.
    if (s.m_isClickEmpty) {
        byname::Soldier_Send_OpenSendPage(srcX, srcY, s.m_currCordX, s.m_currCordY, MARCH_OCCUPY,
                                          ATK_MARCH_SUBTYPE_BACK);
        return;
    }
    const qorex::CWildMapBuilding* a = WildMap_GetCurrSelectedMapActor();
    if (!a) return;
    // As in an attack, a royal building gets the monument subtype, but other kinds get
    // ATK_MARCH_SUBTYPE_BACK here and not 0.
    const int subType = a->GetType() == enActorType_WildRoyalBuilding ? OCCUPY_MONUMENT_MARCH
                                                                      : ATK_MARCH_SUBTYPE_BACK;
    byname::Soldier_Send_OpenSendPage(srcX, srcY, a->GetTilePosX(), a->GetTilePosY(), MARCH_OCCUPY,
                                      subType);
}
