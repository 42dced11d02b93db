// The tile ring menu: what stands on the tapped tile and the actions it offers, by kind and by
// the player's relation to its owner, gatherer, garrison or occupier.
#include "engine/Action.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Text.h"
#include "engine/Timeline.h"
#include "engine/Tweens.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/SceneMap/worldmap/worldmap.h"
#include "game/SceneMap/worldmap/worldmap_state.h"
#include "game/SceneMap/worldmap/worldmap_widgets.h"
#include "game/SceneMap/worldmap_view/worldmap_view.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/ServerTime.h"
#include "game/Util/Util.h"
#include "game/names/Cinematic_main_Names.h"
#include "game/names/Rezerur_DonationSkill_Names.h"
#include "game/names/Rezerur_Job_Names.h"
#include "game/names/Rezerur_Msg_Names.h"
#include "game/names/hero_Names.h"
#include "game/names/loadstate_Names.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/CQXUtils.h"

#include <array>

namespace ww = worldmap_widgets;

namespace {

// Fills one reusable menu panel for the tapped tile, animates it open, keeps it on screen and
// later closes it. Opening runs in a fixed order: the panel is found or created and placed, g_menu
// is set up with its root node and counters, reset undoes the previous opening, and then the
// empty-land or the actor branch writes texts and picks buttons. The helpers reach the widgets
// through g_menu.main, so it must be set before they run. Values a tap needs later are stored on
// the widgets themselves or in the shared world map state. Closing stops the running countdown and
// brings back the overlay that the filling had hidden.
struct FuncRow {
    const char* image;
    const char* label;
    bool counted;
    ww::Handler handler;
};

// Ids count from 1 and must stay within 1 to 10: id 1 reads rows[0], the scout row. The order of
// the rows has to match the numbering of the menuFunc_ constants, because nothing but the position
// links a row to its id.
const FuncRow& funcRow(int id) {
    static const std::array<FuncRow, 10> rows = {{
        {"ui_button_Pop_Scout.png", "LC_COMMON_Scout", false, WorldmapBuilding_EventScouts},
        {"ui_button_Pop_Occupy.png", "LC_MAP_Ui_button5", true, WorldmapBuilding_EventGoOccupy},
        {"ui_button_Pop_Attack.png", "LC_COMMON_ATK_Formation", true, WorldmapBuilding_EventAttack},
        {"ui_button_Pop_Teleport.png", "LC_MAP_Ui_button6", false, WorldmapBuilding_EventTeleport},
        {"ui_button_Pop_Rally.png", "LC_COMMON_Rally", true, WorldmapBuilding_EventMassAttack},
        {"ui_button_Pop_Reinforce.png", "LC_COMMON_Reinforce", true,
         WorldmapBuilding_EventGarrison},
        {"ui_button_Pop_Gather.png", "LC_MAP_Ui_button21", true, WorldmapBuilding_EventCollection},
        {"ui_button_Pop_Recall.png", "LC_COMMON_Recall", false, WorldmapBuilding_EventLeave},
        {"ui_button_Pop_Enter.png", "LC_MAP_Ui_button19", false, WorldmapBuilding_EventCity},
        {"ui_button_Pop_Recall.png", "LC_COMMON_Recall", false, WorldmapBuilding_EventLeaveAll},
    }};
    return rows[static_cast<size_t>(id - 1)];
}

// Each menu size has its own button nodes, so a layout of two never reuses the nodes of a layout
// of three. Indexes start at 1: button 2 of 3 is 311 + 2 = 313.
int slotTag(int buttonCount, int buttonIndex) {
    if (buttonCount == 1) return 309;
    if (buttonCount == 2) return 309 + buttonIndex;  // 310, 311
    return 311 + buttonIndex;                        // 312, 313, 314
}

// The state shared by the helpers below. The counters are taken once per opening and are not
// updated while the menu stays open; the refresh replaces just the root node.
struct Menu {
    engine::Widget* panel = nullptr;
    engine::Node* main = nullptr;
    int freeScouts = 0;
    int idleCaptains = 0;
    bool scoutUnlocked = false;
};
Menu g_menu;  // the counters of the opening being filled

engine::Node* node(int tag) {
    return g_menu.main ? UI_GetNode(g_menu.main, tag) : nullptr;
}
engine::Text* text(int tag) {
    return g_menu.main ? UI_GetText(g_menu.main, tag) : nullptr;
}

// Turns one slot into an action button. It switches on what the action needs and hides nothing, so
// it relies on reset having cleared the slot's counter, ban mark, grey image and datum beforehand.
void Func_SetMenuButton(int buttonCount, int buttonIndex, int funcIndex) {
    engine::Button* button =
        g_menu.main ? UI_GetButton(g_menu.main, slotTag(buttonCount, buttonIndex)) : nullptr;
    if (!button) return;
    const FuncRow& row = funcRow(funcIndex);
    button->setVisible(true);
    if (engine::ImageView* image = UI_GetImageView(button, kMenuSlotImage))
        image->loadTexture(row.image);
    if (engine::Text* label = UI_GetText(button, kMenuSlotLabel))
        label->setString(GetGameTextChar(row.label));
    ww::bind(button, row.handler);
    engine::Node* counterBg = UI_GetNode(button, kMenuSlotCounterBg);
    engine::Node* counter = UI_GetNode(button, kMenuSlotCounter);
    // Scouting has its own limits and is handled apart from the counted rows: locked is tested
    // first, then whether a scout is free. The handler is bound in all three cases, so a locked or
    // exhausted button still receives taps, and the datum on it tells the cases apart.
    if (funcIndex == menuFunc_Scout) {
        if (!g_menu.scoutUnlocked) {
            if (engine::ImageView* image = UI_GetImageView(button, kMenuSlotImage))
                image->setGray(true);
            button->setUserInt(kButtonDatumScoutLocked);
        } else if (g_menu.freeScouts <= 0) {
            button->setUserInt(kButtonDatumNoneFree);
            // With no scout free, the ban mark takes the place of the number on the counter
            // background.
            ww::setShown(UI_GetNode(button, kMenuSlotBan), true);
            ww::setShown(counterBg, true);
        } else {
            ww::setShown(counterBg, true);
            ww::setShown(counter, true);
            ww::setText(counter, std::to_string(g_menu.freeScouts));
        }
        return;
    }
    if (row.counted) {
        ww::setShown(counterBg, true);
        ww::setShown(counter, true);
        ww::setText(counter, std::to_string(g_menu.idleCaptains));
        // Unlike for scouts, a count of 0 is still displayed here; the datum alone marks that no
        // captain is idle.
        if (g_menu.idleCaptains <= 0) button->setUserInt(kButtonDatumNoneFree);
    }
}

// Buttons against a tile held by another side. Rally is offered just to alliance members, which
// also moves Scout and Attack to the slots of the three-button layout.
void hostileSet(bool inAlliance) {
    if (inAlliance) {
        Func_SetMenuButton(3, 1, menuFunc_Rally);
        Func_SetMenuButton(3, 2, menuFunc_Scout);
        Func_SetMenuButton(3, 3, menuFunc_Attack);
    } else {
        Func_SetMenuButton(2, 1, menuFunc_Scout);
        Func_SetMenuButton(2, 2, menuFunc_Attack);
    }
}

// RecallAll appears only when heroes are counted at the place; with none there, Reinforce stands
// alone in the single slot.
void ownTempleOrCity(int heroCount) {
    if (heroCount > 0) {
        Func_SetMenuButton(2, 1, menuFunc_ReinForce);
        Func_SetMenuButton(2, 2, menuFunc_RecallAll);
    } else {
        Func_SetMenuButton(1, 1, menuFunc_ReinForce);
    }
}

void godBadge(int god, ww::Handler handler) {
    engine::ImageView* badge = g_menu.main ? UI_GetImageView(g_menu.main, kMenuGodBadge) : nullptr;
    // Values outside 1 to 3 leave the badge hidden, as reset left it. The value indexes the icon
    // table directly, so the bounds must hold before the lookup.
    if (!badge || god < 1 || god > 3) return;
    badge->setVisible(true);
    badge->loadTexture(g_CommUIFunc_GODIcon[static_cast<size_t>(god)]);
    ww::bind(badge, std::move(handler));
}

// The power widget is handed on together with the name. Resource tiles pass null for it, because
// their amount field already holds the resource count.
void ownerRow(int64_t userId, engine::Widget* power) {
    engine::Text* name = text(kMenuOwnerName);
    ww::setShown(node(kMenuOwnerRow), true);
    if (name) CommUIFunc_SetTextUserInfo(name, userId, "", true, power);
}

void hideOwner() {
    ww::setShown(node(kMenuOwnerRow), false);
    ww::setShown(node(kMenuIcon), false);
    ww::setShown(node(kMenuAmount), false);
    // The panel is reused, so the id of the previous tile's owner would otherwise stay attached to
    // the hidden name.
    if (engine::Text* name = text(kMenuOwnerName)) name->setUserInt64(0);
}

void powerIcon() {
    if (engine::ImageView* icon = g_menu.main ? UI_GetImageView(g_menu.main, kMenuIcon) : nullptr) {
        icon->loadTexture("ui_icon_Fight.png");
    }
}

// Shows a timed process between two server times: the bar runs from start to end and the label
// counts down the seconds left. Reaching the end closes the menu through
// WorldmapBuilding_EventMenuTimeEnd.
void progressCountdown(const char* title, int64_t start, int64_t end) {
    ww::setShown(node(kMenuProgress), true);
    ww::setText(node(kMenuProgressTitle), GetGameTextChar(title));
    ww::fillBetween(node(kMenuBar), start, end);
    ww::startCountdown(node(kMenuCountdown), SecondsUntilServerTime(end),
                       [] { WorldmapBuilding_EventMenuTimeEnd(); });
}

// The share left of a resource tile: the amount cut to the capacity, in whole percent.
void shareLeft(int amount, int capacity) {
    // This is the same label the countdown writes to, so a tile shows either its share or a
    // running time, not both.
    engine::Node* label = node(kMenuCountdown);
    if (capacity > 0) {
        // More than the capacity counts as full: 1200 of 1000 is cut to 1000 and shows 100%.
        const int cut = std::min(amount, capacity);
        // Integer arithmetic: 29 % is never shown as 28 %.
        ww::setText(label, std::to_string(static_cast<int64_t>(cut) * 100 / capacity) + "%");
        // The bar keeps the fraction that the label drops: 1 of 3 reads 33% while the bar is set
        // to about 33.33.
        ww::setBarPercent(node(kMenuBar), static_cast<double>(cut) * 100.0 / capacity);
    } else {
        // A capacity of zero or less would break the division, so label and bar are simply set to
        // zero.
        ww::setText(label, "0");
        ww::setBarPercent(node(kMenuBar), 0);
    }
}

// Both times must be set for a conversion to count as running; neither is compared with the
// current time.
bool resConversionRuns(const qorex::CWildMapBuilding& res) {
    return res.GetResChgOwnerStartTime() != 0 && res.GetResChgOwnerEndTime() != 0;
}

void presidentSkill(int64_t me, int kind) {
    // An empty result from the check counts as a refusal, so the button stays hidden as reset left
    // it.
    if (!byname::Rezerur_Msg_CheckCanUsePresidentSkill(me).value_or(false)) return;
    engine::Node* button = node(kMenuPresidentSkill);
    if (!button) return;
    button->setVisible(true);
    // The kind travels on the button, because the handler captures nothing and reads it back from
    // the sender. The tile is likewise read at the tap, from the current click position.
    button->setUserInt(kind);
    ww::bind(button, [](engine::Widget* sender, engine::TouchEventType type) {
        if (type != engine::TouchEventType::Ended) return;
        const auto [x, y] = WildMap_GetCurClickCord();
        byname::Rezerur_SkillDonate_OpenSkillPage(x, y, sender->getUserInt());
    });
}

bool sameSide(int64_t me, int64_t myAlliance, int64_t user, int64_t alliance) {
    return WorldMap_CheckIsTheSameAlliance(me, myAlliance, user, alliance);
}

// Land the player may teleport to: occupy as well where the tile can be taken.
void emptyLandButtons(int x, int y) {
    // The teleport type is written while the menu is being filled, not when the button is tapped.
    // It therefore has to be set on each path that offers Teleport.
    worldmap_State()._teleport_type = TELEPORT_TYPE_EMPTY;
    if (WorldmapBuilding_CheckPosCanOccupy(x, y)) {
        Func_SetMenuButton(2, 1, menuFunc_Occupy);
        Func_SetMenuButton(2, 2, menuFunc_Teleport);
    } else {
        Func_SetMenuButton(1, 1, menuFunc_Teleport);
    }
}

void fillEmpty(int x, int y, int64_t me) {
    ww::setText(text(kMenuName), GetGameTextChar("LC_MAP_Map_tile_7"));
    ww::setShown(node(kMenuEmptyNote), true);
    ww::setText(node(kMenuEmptyNote), GetGameTextChar("LC_MAP_Map_tile_detail_7"));
    hideOwner();
    emptyLandButtons(x, y);
    presidentSkill(me, USE_PRESIDENT_SKILL_ON_EMPTYLAND);
}

void fillActor(qorex::CWildMapBuilding& a, int x, int y, qorex::CAccountData& account) {
    const int64_t me = account.GetPlayerUserID();
    const int64_t myAlliance = account.GetPlayerAllianceID();
    // An alliance id of 0 or less means the player has none. Comparisons between alliances need
    // this guard, or two players without one would match on 0.
    const bool inAlliance = myAlliance > 0;
    const int64_t owner = a.GetOwnderUserId();
    const int alliance = a.GetAllianceId();
    const int god = a.GetGod();
    const int64_t now = GetCurrServerTime();
    engine::Widget* amount =
        g_menu.main ? dynamic_cast<engine::Widget*>(UI_GetNode(g_menu.main, kMenuAmount)) : nullptr;

    switch (a.GetType()) {
        case enActorType_WildCityBuilding: {
            ww::setText(text(kMenuName), GetGameTextChar("LC_COMMON_Ui_City"));
            ww::setShown(node(kMenuOwnerRow), true);
            if (engine::Text* name = text(kMenuOwnerName)) {
                const std::string& abbr = a.GetCityAllianceNameAbbr();
                // An owner Ann in an alliance abbreviated ABC is shown as "(ABC) Ann"; without an
                // abbreviation the plain name is used.
                name->setString(abbr.empty() ? a.GetCityOwnerName()
                                             : "(" + abbr + ") " + a.GetCityOwnerName());
                name->setUserInt64(owner);
            }
            powerIcon();
            ww::setText(amount,
                        GetFormatNumberString(static_cast<double>(a.GetCityOwnerPower()), false));
            godBadge(god, WorldmapBuilding_EventOpenCityInfo);
            if (owner != me && byname::Rezerur_Job_CheckCanEmploy(me).value_or(false)) {
                if (engine::Node* appoint = node(kMenuAppoint)) {
                    appoint->setVisible(true);
                    // The owner's id is kept on the node so that the tap handler can read it
                    // without holding on to the actor, which may be gone by then.
                    appoint->setUserInt64(owner);
                    ww::bind(appoint, [](engine::Widget* sender, engine::TouchEventType type) {
                        if (type == engine::TouchEventType::Ended)
                            byname::Rezerur_Job_OpenForEmploy(sender->getUserInt64());
                    });
                }
            }
            // The player's own city comes first, since it also carries the player's own alliance
            // and would otherwise be treated as an ally's. The alliance test demands a positive id
            // so that two cities without an alliance are not taken for friends.
            if (owner == me) {
                Func_SetMenuButton(1, 1, menuFunc_Enter);
            } else if (alliance > 0 && alliance == myAlliance) {
                ownTempleOrCity(a.GetCityHeroCount());
            } else {
                hostileSet(inAlliance);
            }
            presidentSkill(me, USE_PRESIDENT_SKILL_ON_USERCITY);
            break;
        }
        case enActorType_WildTempleBuilding: {
            ww::setText(text(kMenuName), GetGameTextChar("LC_BUILD_Trade_Temple_self"));
            godBadge(god, WorldmapBuilding_EventOpenTempleInfo);
            if (owner > 0) {
                powerIcon();
                ownerRow(owner, amount);
            } else {
                hideOwner();
            }
            const bool mine = owner == me || (alliance > 0 && alliance == myAlliance);
            // A running change of ownership takes precedence over the recorded owner: the occupier
            // decides which buttons appear. If the player's alliance owns the temple but another
            // alliance occupies it, the player gets the hostile set.
            if (a.GetTempleChgOwnEndTime() > 0) {
                // Alliance members compare the occupying alliance, players without one compare the
                // occupying user.
                const bool occupierMine = inAlliance
                                              ? a.GetTempleOccupyingAllianceID() == myAlliance
                                              : a.GetTempleOccupyingUID() == me;
                occupierMine ? ownTempleOrCity(a.GetTempleHeroCount()) : hostileSet(inAlliance);
            } else if (a.GetTempleNextOpenTime() > 0 && a.GetTempleNextOpenTime() > now) {
                // Before the next opening time the owner's side can still reinforce or recall,
                // while others get no button at all.
                if (mine) ownTempleOrCity(a.GetTempleHeroCount());
            } else {
                mine ? ownTempleOrCity(a.GetTempleHeroCount()) : hostileSet(inAlliance);
            }
            break;
        }
        case enActorType_WildResBuilding: {
            const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
            const qorex::CDataRow* row =
                data ? data->GetGameData(DataFileMapTile, a.GetResTileType(), 1) : nullptr;
            // A tile type without a data row gets an empty name, which also clears the one left by
            // the previous tile.
            ww::setText(text(kMenuName), row ? GetGameTextChar(row->GetChar("name")) : "");
            if (engine::ImageView* icon =
                    g_menu.main ? UI_GetImageView(g_menu.main, kMenuIcon) : nullptr) {
                icon->loadTexture(CommUIFunc_GetBigIconByTileType(a.GetResTileType()));
            }
            ww::setText(amount, GetFormatNumberString(a.GetResCnt(), false));
            godBadge(a.GetResOwnerGod(), WorldmapBuilding_EventOpenResInfo);
            const int64_t gatherer = a.GetResOwner();
            if (gatherer > 0) {
                ownerRow(gatherer, nullptr);
            } else {
                // hideOwner is not used here, because it would also hide the icon and the amount,
                // which show the resource itself on this kind of tile.
                ww::setShown(node(kMenuOwnerRow), false);
                if (engine::Text* name = text(kMenuOwnerName)) name->setUserInt64(0);
            }
            ww::setShown(node(kMenuProgress), true);
            // A conversion takes over the progress area; otherwise the same area shows what
            // remains of the resource.
            if (resConversionRuns(a)) {
                progressCountdown("LC_CHAT_Private_Manage_button2", a.GetResChgOwnerStartTime(),
                                  a.GetResChgOwnerEndTime());
            } else {
                ww::setText(node(kMenuProgressTitle), GetGameTextChar("LC_COMMON_Remain"));
                shareLeft(a.GetResCnt(), a.GetResMaxCnt());
            }
            if (gatherer <= 0) {
                Func_SetMenuButton(1, 1, menuFunc_Gather);
            } else if (sameSide(me, myAlliance, gatherer, a.GetResOwnerAllianceID())) {
                // On a friendly gatherer's tile, Recall needs one of the player's own heroes
                // there; if it is just an ally gathering, the player is still offered Gather.
                Func_SetMenuButton(1, 1,
                                   a.GetResMyHeroID() > 0 ? menuFunc_Recall : menuFunc_Gather);
                // The gatherer and the owner of the territory are separate. A friendly gatherer on
                // land that belongs to neither the player nor the player's alliance brings up the
                // notice and restarts its blinking, which the opening had paused.
                if (!sameSide(me, myAlliance, owner, alliance)) {
                    ww::setShown(node(kMenuTerritory), true);
                    ww::setText(node(kMenuTerritory),
                                GetGameTextChar("LC_ALERT_Not_in_territories"));
                    if (engine::Timeline* blink = qorex::CGameLogic::GetInstance()
                                                      ->GetCurGameMapLevel()
                                                      ->GetMapActorPanelAction()) {
                        blink->gotoFrameAndPlay(0, true);
                    }
                }
            } else {
                hostileSet(inAlliance);
            }
            WorldMapMsg_ReqTileDetailInfo(x, y);
            break;
        }
        case enActorType_WildLandBuilding: {
            ww::setText(text(kMenuName), GetGameTextChar("LC_MAP_Dominion"));
            // A troop standing on the land outranks the land's owner throughout this case: it
            // supplies the name, the badge and the choice of buttons.
            const int64_t troop = a.GetLandTroopOwner();
            if (troop > 0 || owner > 0) {
                powerIcon();
                ownerRow(troop > 0 ? troop : owner, amount);
            } else {
                hideOwner();
            }
            if (troop > 0) {
                godBadge(a.GetLandTroopGod(), WorldmapBuilding_EventOpenLandSitDownInfo);
            } else {
                godBadge(god, WorldmapBuilding_EventOpenEmptyInfo);
            }
            // An end time that has already passed starts no countdown, since that would close the
            // menu at its end.
            if (a.GetLandEndTime() > 0 && now < a.GetLandEndTime()) {
                progressCountdown("LC_MAP_Conversion_Time", a.GetLandRelandTime(),
                                  a.GetLandEndTime());
            }
            if (troop > 0) {
                // The player's own troop can be recalled, an ally's troop leaves the menu without
                // buttons, and a troop of anyone else can be scouted or attacked. Teleport is not
                // offered while a troop stands there.
                if (troop == me) {
                    Func_SetMenuButton(1, 1, menuFunc_Recall);
                } else if (!(inAlliance && a.GetLandTroopAlliance() == myAlliance)) {
                    Func_SetMenuButton(2, 1, menuFunc_Scout);
                    Func_SetMenuButton(2, 2, menuFunc_Attack);
                }
            } else if (sameSide(me, myAlliance, owner, alliance)) {
                // Friendly land without a troop offers Teleport alone. The type tells alliance
                // land from the player's own land outside an alliance; other land goes through
                // emptyLandButtons, which sets the type itself.
                worldmap_State()._teleport_type =
                    inAlliance ? TELEPORT_TYPE_LAND : TELEPORT_TYPE_EMPTY;
                Func_SetMenuButton(1, 1, menuFunc_Teleport);
            } else {
                emptyLandButtons(x, y);
            }
            presidentSkill(me, USE_PRESIDENT_SKILL_ON_EMPTYLAND);
            break;
        }
        case enActorType_WildFortBuilding: {
            ww::setText(text(kMenuName), GetGameTextChar("LC_COMMON_Info_Garrison_name"));
            powerIcon();
            ownerRow(a.GetFortGarrisonUserID(), amount);
            godBadge(a.GetFortGarrisonGod(), WorldmapBuilding_EventOpenLandSitDownInfo);
            if (a.GetFortEndTime() > 0 && now < a.GetFortEndTime()) {
                progressCountdown("LC_MAP_Conversion_Time", a.GetFortLandTime(),
                                  a.GetFortEndTime());
            }
            const int64_t garrison = a.GetFortGarrisonUserID();
            // The positive id is required so that an empty garrison is never taken for the
            // player's own. A garrison of the player's alliance gets no buttons.
            if (garrison > 0 && garrison == me) {
                Func_SetMenuButton(1, 1, menuFunc_Recall);
            } else if (!(inAlliance && a.GetFortGarrisonAllianceID() == myAlliance)) {
                Func_SetMenuButton(2, 1, menuFunc_Scout);
                Func_SetMenuButton(2, 2, menuFunc_Attack);
            }
            break;
        }
        default:  // alliance building: its own name and coordinates, no action
            ww::setText(text(kMenuName), GetGameTextChar(kWorldMapAllianceBuildingName));
            hideOwner();
            break;
    }
    // The overlay above a city, temple or resource tile gives way to the menu.
    const int type = a.GetType();
    // worldmap_CloseCurActivePanel shows this layer again, for resource tiles under a further
    // condition. A type added here needs its counterpart there.
    if (type == enActorType_WildCityBuilding || type == enActorType_WildTempleBuilding ||
        type == enActorType_WildResBuilding) {
        ww::setShown(a.GetCommShowLayer(), false);
    }
}

// Brings the reused panel back to a neutral state before filling. The fill functions mostly switch
// things on, so a part they may show has to be hidden here, or it would carry over from the
// previous tile. It needs g_menu.main to be set already.
void reset(engine::Widget* panel) {
    for (int tag = kMenuSlotFirst; tag <= kMenuSlotLast; ++tag) {
        engine::Node* button = UI_GetNode(g_menu.main, tag);
        if (!button) continue;
        button->setVisible(false);
        // Clears the locked or none-free mark that the previous opening may have left on the slot.
        button->setUserInt(kButtonDatumReady);
        for (int inner : {kMenuSlotCounterBg, kMenuSlotCounter, kMenuSlotBan}) {
            ww::setShown(UI_GetNode(button, inner), false);
        }
        if (engine::ImageView* image = UI_GetImageView(button, kMenuSlotImage))
            image->setGray(false);
    }
    ww::setShown(node(kMenuProgress), false);
    // A countdown from the previous tile would otherwise go on writing to the label and could
    // close this menu when it ends.
    ww::stopCountdown(node(kMenuCountdown));
    ww::setShown(node(kMenuTerritory), false);
    for (int tag : {kMenuName, kMenuIcon, kMenuAmount}) ww::setShown(node(tag), true);
    ww::setShown(node(kMenuEmptyNote), false);
    ww::setShown(node(kMenuGodBadge), false);
    ww::setShown(node(kMenuAppoint), false);
    ww::setShown(node(kMenuPresidentSkill), false);
    for (int tag : {kMenuMark, kMenuMarkImageA, kMenuMarkImageB}) ww::setShown(node(tag), false);
    ww::setShown(node(kMenuOwnerRow), true);
    if (engine::Node* share = node(kMenuShare)) {
        share->setVisible(true);
        ww::bind(share, WorldmapBuilding_EventShareCord);
    }
    ww::bind(UI_GetNode(panel, kMenuCloseArea), [](engine::Widget*, engine::TouchEventType type) {
        if (type == engine::TouchEventType::Ended) StartClosePanel();
    });
}

// The place a part of the menu stands at when no bloom moves it: its place at its first bloom,
// since a bloom cut short by the next tap leaves it somewhere on the way.
engine::Vec2 menuHome(engine::Node* child) {
    auto& homes = worldmap_State().menuHomes;
    if (auto it = homes.find(child); it != homes.end()) {
        // The address alone does not identify a node, since a freed one can be reused. The entry
        // counts only if its stored reference still leads to this very child.
        if (it->second.node.lock().get() == child) return it->second.place;
        homes.erase(it);  // a new menu panel lives at that address
    }
    const engine::Vec2 place = child->getPosition();
    homes[child] = {child->shared_from_this(), place};
    return place;
}

// Every part of the bloom starts at the centre circle, scale 0 and transparent, and moves back.
void bloomChild(engine::Node* child, engine::Vec2 centre) {
    // Hidden parts are skipped, so of the six button nodes just those chosen by the filling are
    // animated. This is why the menu must be filled before it blooms.
    if (!child || !child->isVisible()) return;
    // The resting place must be taken before the part is moved to the centre, or the first bloom
    // would record the centre as its home.
    const engine::Vec2 place = menuHome(child);
    // Stops a bloom still under way, whose move would otherwise compete with the new one.
    child->stopAllActions();
    child->setPosition(centre);
    child->setScale(0);
    child->setOpacity(0);
    child->runAction(
        engine::Spawn::create({engine::MoveTo::create(0.2, place),
                               engine::ScaleTo::create(0.2, 1.0f), engine::FadeIn::create(0.2)}));
}

}  // namespace

// Fades in the centre circle over 0.4 seconds while the other parts spread out from it in 0.2.
// Without the circle there is no starting point, and the menu simply appears in place.
void WorldmapBuilding_RunMenuAction(engine::Widget* panel) {
    engine::Node* main = panel ? UI_GetNode(panel, kMenuMainPanel) : nullptr;
    engine::Node* centre = main ? UI_GetNode(main, kMenuCentre) : nullptr;
    if (!centre) return;
    centre->setOpacity(0);
    centre->runAction(engine::FadeIn::create(0.4));
    const int parts[] = {kMenuInfo, kMenuProgress, kMenuCoords, kMenuOwnerRow, 312,
                         313,       314,           310,         311,           309};
    for (int tag : parts) {
        bloomChild(UI_GetNode(main, tag), centre->getPosition());
    }
}

// Moves the camera just far enough to bring the whole main panel onto the screen. It measures the
// panel's current scale, so that must be final before the call. The two tile coordinates are not
// used.
void WorldmapBuilding_WildBuildingMenuAjustCamera(engine::Widget* panel, int, int) {
    engine::Node* main = panel ? UI_GetNode(panel, kMenuMainPanel) : nullptr;
    if (!main) return;
    const engine::Vec2 p = qorex::CQXUtils::GetNodeScreenPosition(main);
    const float scale = qorex::CQXUtils::GetCurrentLevelScale();
    // The panel's size on screen: its content size times its own and its parents' scale.
    const float w = main->getContentSize().width * main->getScaleX() * panel->getScaleX() * scale;
    const float h = main->getContentSize().height * main->getScaleY() * panel->getScaleY() * scale;
    const float W = qorex::CQXUtils::GetScreenWidth();
    const float H = qorex::CQXUtils::GetScreenHeight();
    // Gives the shift that brings one axis inside the screen. On a screen of 1000 with a size of
    // 300, a centre at 50 has its near edge at -100 and yields 100; a centre at 950 ends at 1100
    // and yields -100. The near edge is tested first, so it wins if the panel is larger than the
    // screen.
    const auto offset = [](float c, float size, float screen) {
        if (c - size / 2 < 0) return -(c - size / 2);
        if (c + size / 2 > screen) return screen - (c + size / 2);
        return 0.0f;
    };
    float dx = offset(p.x, w, W);
    float dy = offset(p.y, h, H);
    if (dx == 0 && dy == 0) return;
    dx *= scale;
    dy *= scale;
    qorex::CQXUtils::MoveCameraByOffset(dx, dy, 0.2, false, "");
}

// Prepares and fills the panel without animating it, and returns null if the level, account, panel
// or actor cannot be had. Callers must check the result before using it.
engine::Widget* WorldmapBuilding_SetMapBuildingMenu(int sequenceId, int tileX, int tileY) {
    WorldMapState& s = worldmap_State();
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    // Empty land needs both the click flag and a negative id; with just one of them, the id is
    // looked up as an actor.
    const bool empty = s.m_isClickEmpty && sequenceId < 0;
    if (!empty) {
        if (!actors->GetWildMapBuildingBySequnceId(sequenceId)) return nullptr;
        // The selection has to be stored before WildMap_GetCurrSelectedMapActor is called further
        // down, and closing the menu relies on it as well.
        s.m_currSelMapBuildingSequnceId = sequenceId;
    }
    qorex::CGameMapLevel* level = qorex::CGameLogic::GetInstance()->GetCurGameMapLevel();
    qorex::CAccountData* account = GetAccountData();
    if (!level || !account) return nullptr;
    engine::Widget* panel = level->GetMapActorPanel();
    if (!panel) panel = level->InitMapActorPanel(kWorldMapMenuLayout);
    if (!panel) return nullptr;
    // The territory notice may still be blinking from the last opening; the resource branch starts
    // it again if needed.
    if (engine::Timeline* blink = level->GetMapActorPanelAction()) blink->pause();
    qorex::CWildMapBuilding* actor = nullptr;
    if (!empty) {
        actor = WildMap_GetCurrSelectedMapActor();
        if (!actor) return nullptr;
        panel->setPosition(actor->GetPosition());
    } else {
        panel->setPosition(qorex::CQXUtils::GetMapPosByTilePos(
            {static_cast<float>(tileX), static_cast<float>(tileY)}));
    }
    panel->setVisible(true);
    // A new opening: names asked for at the last one may be asked again.
    s.askedUsers.clear();
    s.askedAlliances.clear();

    g_menu = Menu{};
    g_menu.panel = panel;
    g_menu.main = UI_GetNode(panel, kMenuMainPanel);
    // The limit may be below the number of scouts already out: 2 - 3 gives -1, which is raised to
    // 0 and so counts as none free.
    g_menu.freeScouts = std::max(0, Util_GetMaxMarchProgCnt() - Util_GetCurrentScoutCnt());
    g_menu.idleCaptains = std::max(0, byname::Hero_GetCountByType(HERO_IN_CITY).value_or(0));
    g_menu.scoutUnlocked = account->GetBoolParam("ScoutFlag");
    reset(panel);
    ww::setText(node(kMenuCoordX), std::to_string(tileX) + ",");
    ww::setText(node(kMenuCoordY), std::to_string(tileY));
    if (empty) {
        fillEmpty(tileX, tileY, account->GetPlayerUserID());
    } else {
        fillActor(*actor, tileX, tileY, *account);
    }
    byname::Cinematic_Guide_FinishWaitingEvent(Cinematic_WaitingEvent_MapMenuOpen);
    return panel;
}

void WorldmapBuilding_OpenMapBuildingMenu(int sequenceId, int tileX, int tileY) {
    engine::Widget* panel = WorldmapBuilding_SetMapBuildingMenu(sequenceId, tileX, tileY);
    const float zoom = qorex::CQXUtils::GetCurrentLevelScale();
    if (!panel || Is_Equal(zoom, 0)) return;
    // Cancels the level's zoom so that the menu keeps its size on screen: at zoom 0.5 the panel is
    // scaled by 2. A zoom of zero has been ruled out above because of this division. The camera
    // step reads this scale and therefore comes last.
    panel->setScale(1.0f / zoom);
    WorldmapBuilding_RunMenuAction(panel);
    WorldmapBuilding_WildBuildingMenuAjustCamera(panel, tileX, tileY);
}

// Updates the amount and share of an open resource menu and leaves its buttons alone. Other tile
// kinds and empty land are ignored.
void WorldmapBuilding_RefreshBuildingMenu() {
    engine::Node* panel = qorex::CQXUtils::GetCurrentControlPanel();
    if (!panel || worldmap_State().m_isClickEmpty) return;
    qorex::CWildMapBuilding* actor = WildMap_GetCurrSelectedMapActor();
    if (!actor || actor->GetType() != enActorType_WildResBuilding) return;
    g_menu.main = UI_GetNode(panel, kMenuMainPanel);
    const int capacity = actor->GetResMaxCnt();
    // The amount is cut to the capacity if there is one: 1200 with a capacity of 1000 shows 1000,
    // while a capacity of 0 leaves 1200.
    const int amount = capacity > 0 ? std::min(actor->GetResCnt(), capacity) : actor->GetResCnt();
    ww::setText(node(kMenuAmount), GetFormatNumberString(amount, false));
    // During a conversion the label and bar belong to the countdown, so the share must not
    // overwrite them.
    if (!resConversionRuns(*actor)) shareLeft(actor->GetResCnt(), capacity);
}

// Closes the menu and also reports this to the guide, which worldmap_CloseCurActivePanel alone
// does not do.
void StartClosePanel() {
    worldmap_CloseCurActivePanel();
    byname::Cinematic_Guide_FinishWaitingEvent(Cinematic_WaitingEvent_MapMenuClose);
}

void worldmap_CloseCurActivePanel() {
    if (qorex::CGameMapLevel* level = qorex::CGameLogic::GetInstance()->GetCurGameMapLevel()) {
        // A closed menu's countdown must not reach its end later and close what is open then.
        engine::Widget* panel = level->GetMapActorPanel();
        engine::Node* main = panel ? UI_GetNode(panel, kMenuMainPanel) : nullptr;
        ww::stopCountdown(main ? UI_GetNode(main, kMenuCountdown) : nullptr);
        ww::stopFill(main ? UI_GetNode(main, kMenuBar) : nullptr);
        level->CloseMapActorPanel();
    }
    // The overlay is restored through the stored selection, which still names the tile after the
    // panel has closed. With no actor selected there is nothing to restore.
    qorex::CWildMapBuilding* actor = WildMap_GetCurrSelectedMapActor();
    if (!actor) return;
    switch (actor->GetType()) {
        case enActorType_WildCityBuilding:
        case enActorType_WildTempleBuilding:
            ww::setShown(actor->GetCommShowLayer(), true);
            break;
        case enActorType_WildResBuilding:
            // A resource tile gets its overlay back only if both its land times are set; otherwise
            // the layer stays hidden.
            if (actor->GetResLandBeginTime() > 0 && actor->GetResLandEndTime() > 0) {
                ww::setShown(actor->GetCommShowLayer(), true);
            }
            break;
        default:
            break;
    }
}

// Runs when a countdown started by progressCountdown ends: what the menu shows is then out of
// date, so the menu and the building info page are both closed.
void WorldmapBuilding_EventMenuTimeEnd() {
    StartClosePanel();
    UI_ClosePageLayerByName(kWorldMapBuildingInfoPage);
}

// The counterpart for land, which closes the land info page instead of the building one.
void WorldmapBuilding_EventLandTimeEnd() {
    StartClosePanel();
    UI_ClosePageLayerByName(kWorldMapLandInfoPage);
}

void WorldmapBuilding_EventCity(engine::Widget*, engine::TouchEventType type) {
    // Touch handlers are called for other touch phases too; acting on the end alone keeps one tap
    // from starting the switch more than once.
    if (type != engine::TouchEventType::Ended) return;
    StartClosePanel();
    byname::gamestate_Start_load_MainCity();  // no origin: the cloud cover stays over the switch
}
