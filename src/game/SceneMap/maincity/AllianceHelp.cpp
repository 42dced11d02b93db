// The free-finish and alliance-help bubbles over city buildings, the four alliance-help requests,
// the six alliance-help answers and notifications, and the store of open help requests.
#include "engine/Button.h"
#include "engine/Widget.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/SceneMap/maincity/Neighbours.h"
#include "game/SceneMap/maincity/maincity.h"
#include "game/UISystem/TipsManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/names/BuildingFuncMenu_Names.h"
#include "game/names/SoldierCamp_Train_Names.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/other/CommonUIFunc/CommonUIFunc_Bubbles.h"
#include "game/protobuf/MessageOps.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CGameLogic.h"
#include "qorex/CProgManager.h"
#include "script/Log.h"

#include "CProto1.pb.h"

namespace {

using qorex::CMainCityBuilding;

constexpr double kOfferHelpTipSeconds = 2.0;
// The free-finish panel's mark that its touch handler is bound (its id in its user data).
constexpr int kFinishBound = 0x4646;
// Compared with <=, so a count of exactly 10 still gets the coins tip.
constexpr int kHelpAllTodayLimit = 10;

qorex::CActorManger* actors() {
    return qorex::CActorManger::GetInstance();
}

bool touchEnded(engine::TouchEventType type) {
    return type == engine::TouchEventType::Ended;
}

// A new bubble layer breathes: its three panels pulse.
void startBreathing(engine::Widget* layer) {
    for (int tag : {kTopFloatFinishPanel, kTopFloatAllianceHelpPanel, kTopFloatFunctionPanel})
        Util_EaseBounceOut(UI_GetNode(layer, tag));
}

// The player's own entry: its counters go into the player's progress record.
void storeHelp(qorex::CAccountData& account, const protocol::AllianceHelpInfo& h) {
    // Storing the entry is also what makes ownRequestStored true for the player's own requests,
    // which keeps the help bubble from being offered again for the same progress.
    account.AddAllianceHelpInfo(h.userid(), h.helpid(), h.progtype(), h.bstatus(), h.level(),
                                h.times(), h.maxtimes());
    // Entries of other members stop at the account's store; passing them on would write their
    // counters into the player's own progress.
    if (h.userid() == account.GetPlayerUserID())
        neighbour::ProgManager_AddAllianceHelpTimes(h.helpid(), h.times(), h.maxtimes());
}

// True once the player's request for this progress is in the account's store. Both the bubble and
// the click ask here first, so a progress that already has a stored request is neither offered nor
// sent again.
bool ownRequestStored(int progType, int64_t progId) {
    const qorex::CAccountData* account = GetAccountData();
    return account->IsHaveAllianceHelpInfoByBuildingTypeId(account->GetPlayerUserID(), progType,
                                                           static_cast<int>(progId));
}

}  // namespace

// Returns the building's bubble layer, making and attaching it on first need. The result is null
// for a null actor or when the page can't be created, so callers must test it.
engine::Widget* maincity_getTopFloatLayer(CMainCityBuilding* actor, bool* created) {
    // Set before any return, so the caller's flag is valid on every path and becomes true only for
    // a layer made in this call.
    if (created) *created = false;
    if (!actor) return nullptr;
    if (engine::Widget* layer = CommUIFunc_GetTopFloatLayerWidget(actor)) return layer;
    std::shared_ptr<engine::Widget> layer = UI_CreatePageLayer(kBuildTopFloatPage);
    if (!layer) return nullptr;
    // The local shared pointer ends with this function, so the raw pointer returned below relies
    // on the actor holding the layer from here on.
    actor->SetTopFloatLayer(layer);
    if (created) *created = true;
    return layer.get();
}

// Turns the free-finish bubble on for one building, binding its touch handler at most once per
// building id.
void maincity_setBuildingShowFreeFinish(int64_t buildingId, bool /*show*/) {
    CMainCityBuilding* actor = actors()->FindMainCityBuildingById(buildingId);
    bool created = false;
    engine::Widget* layer = maincity_getTopFloatLayer(actor, &created);
    // A null actor also ends here, because the layer lookup returns null for it; that is why actor
    // is used below without a test of its own.
    if (!layer) return;
    engine::Widget* panel = CommUIFunc_GetTopFloatFinishPanel(actor);
    // Bound once per building: the offer is made again on every build notice inside the free
    // window, and the handler bound already is this one.
    if (panel && (panel->getUserInt() != kFinishBound || panel->getUserInt64() != buildingId)) {
        // The mark and the id are both compared above: if the panel later serves building 12
        // instead of 7, the id differs and the handler is bound again with the new one.
        panel->setUserInt(kFinishBound);
        panel->setUserInt64(buildingId);
        // The handler captures the id by value and not the actor, since the tap can come long
        // after this call has returned.
        panel->addTouchEventListener([buildingId](engine::Widget*, engine::TouchEventType type) {
            if (!touchEnded(type)) return;
            // The request goes out even if the actor is gone by now; only the hiding of the bubble
            // depends on finding it.
            byname::BuildingFunc_SendFreeFinish(buildingId);
            // The actor is looked up again: the bubble may outlive a scene change.
            if (CMainCityBuilding* a = actors()->FindMainCityBuildingById(buildingId)) {
                a->SetTopFloatState(enMainCityTopFloatFinish, false);
                CommUIFunc_RefreshMainCityBuildingTopFloatDisplay(a);
            }
        });
    }
    actor->SetTopFloatState(enMainCityTopFloatFinish, true);
    CommUIFunc_RefreshMainCityBuildingTopFloatDisplay(actor);
    // Called after the display refresh so that its hiding has the last word when this building's
    // menu is open.
    maincity_setHideTopFLoatLayerWhenBuildMenuDisplay(actor);
    neighbour::Cinematic_Guide_FinishWaitingEvent(Cinematic_WaitingEvent_BuildingFreeLvupOpen);
    // Only a new layer starts pulsing; a reused one was started when it was made, and a second
    // start would stack another animation on its panels.
    if (created) startBreathing(layer);
}

// Offers the help bubble only to a player in an alliance (id above 0) whose store holds no request
// for this progress. The tap itself is handled by maincity_ClickCallForAllianceHelp, which works
// out again what to ask for, so progType and progId serve only as the test here.
void maincity_openBuildingAllianceHelp(CMainCityBuilding* actor, int progType, int64_t progId) {
    const qorex::CAccountData* account = GetAccountData();
    if (!actor || !account || account->GetPlayerAllianceID() <= 0) return;
    if (ownRequestStored(progType, progId)) return;
    bool created = false;
    engine::Widget* layer = maincity_getTopFloatLayer(actor, &created);
    if (!layer) return;
    engine::Node* panel = UI_GetNode(layer, kTopFloatAllianceHelpPanel);
    if (engine::Button* button = panel ? UI_GetButton(panel, kTopFloatHelpButton) : nullptr) {
        // The button carries the building's id, the one thing the click handler reads from it, so
        // the listener needs no captures.
        button->setUserInt64(actor->GetUniID());
        button->addTouchEventListener([](engine::Widget* sender, engine::TouchEventType type) {
            maincity_ClickCallForAllianceHelp(sender, static_cast<int>(type));
        });
    }
    actor->SetTopFloatState(enMainCityTopFloatAllianceHelp, true);
    CommUIFunc_RefreshMainCityBuildingTopFloatDisplay(actor);
    maincity_setHideTopFLoatLayerWhenBuildMenuDisplay(actor);
    if (created) startBreathing(layer);
}

// With a positive id that research is offered directly. With no value or 0, as the scene set-up
// passes, the first research in the progress list is taken, and nothing happens when that list is
// empty.
void maincity_setlibraryAllianceHelpButtonForResearch(std::optional<int> researchId) {
    CMainCityBuilding* library = actors()->FindMainCityBuildingByType(MainCity_Type_Library);
    if (!library) return;
    if (researchId && *researchId > 0) {
        maincity_openBuildingAllianceHelp(library, enProgType_Research, *researchId);
        return;
    }
    const qorex::CProgData* first =
        qorex::CProgManager::GetInstance()->GetProgDataByTypeIndex(enProgType_Research, 0);
    if (first) maincity_openBuildingAllianceHelp(library, enProgType_Research, first->GetProgID());
}

// One tap can send several requests, because the three checks are independent: a library that is
// being upgraded while a research runs asks for both, unless one is already stored.
void maincity_ClickCallForAllianceHelp(engine::Widget* button, int touchEvent) {
    if (touchEvent != static_cast<int>(engine::TouchEventType::Ended) || !button) return;
    const int64_t buildingId = button->getUserInt64();
    const qorex::CProgManager* progs = qorex::CProgManager::GetInstance();
    // A build progress is keyed by the building's own id, so the id on the button finds it without
    // a separate lookup.
    if (progs->GetProgData(enProgType_Build, static_cast<int>(buildingId)) &&
        !ownRequestStored(enProgType_Build, buildingId))
        maincity_ExcuteForAllianceHelp(enProgType_Build, buildingId);

    // A missing actor gives type 0, which isn't taken for a library; the code below still runs and
    // skips what needs the actor.
    CMainCityBuilding* actor = actors()->FindMainCityBuildingById(buildingId);
    const int type = actor ? actor->GetBuildType() : 0;
    if (type == MainCity_Type_Library) {
        const qorex::CProgData* research = progs->GetProgDataByTypeIndex(enProgType_Research, 0);
        if (research && !ownRequestStored(enProgType_Research, research->GetProgID()))
            maincity_ExcuteForAllianceHelp(enProgType_Research, research->GetProgID());
    }
    // Buildings that train nothing yield no value, turned into 0 here, so 0 must not be used as a
    // real attacker type.
    const int trains = byname::SoldierCamp_Train_AttackerTypeOfBuilding(type).value_or(0);
    if (trains != 0) {
        const qorex::CProgData* training = progs->GetProgDataByTypeIndex(enProgType_Troops, 0);
        // Only the first troop progress is looked at, and it must be of the type this building
        // trains; otherwise tapping one camp would ask for help with another camp's soldiers.
        if (training && training->GetSubParam()->GetInt("AttackerType") == trains &&
            !ownRequestStored(enProgType_Troops, training->GetProgID()))
            maincity_ExcuteForAllianceHelp(enProgType_Troops, training->GetProgID());
    }
    // The bubble goes at once, without waiting for the server. The request enters the store only
    // when a notification or a list brings it back.
    if (actor) {
        actor->SetTopFloatState(enMainCityTopFloatAllianceHelp, false);
        CommUIFunc_RefreshMainCityBuildingTopFloatDisplay(actor);
    }
}

// Sends one request and changes nothing locally; callers check ownRequestStored beforehand.
void maincity_ExcuteForAllianceHelp(int progType, int64_t progId) {
    protocol::AllianceHelpReq req;
    req.set_progtype(progType);
    req.set_progid(static_cast<int32_t>(progId));
    Packet_Full(ALLIANCE_HELP_REQ, req);
}

// The answer is handled by maincity_ALLIANCE_LIST_HELP_ACK, which replaces the whole store.
void maincity_requestForAllianceHelpList() {
    Packet_Cmd(ALLIANCE_LIST_HELP_REQ);
}

void maincity_ALLIANCE_OFFER_HELPALL_REQ() {
    Packet_Cmd(ALLIANCE_OFFER_HELPALL_REQ);
}

// Drops the player's own requests too, unlike the help-all answer, which keeps them. The main menu
// button is refreshed afterwards so that it reflects the emptied store.
void maincity_ClearLocalAlliance_HelpInfo() {
    GetAccountData()->ClearAllianceHelpInfo();
    neighbour::MainMenu_RefreshAllianceHelpButton();
}

// Hides the bubbles of a building whose ring menu is open, so the two don't overlap. It only hides
// and never shows a layer again, and does nothing without a layer, a scene or a visible menu
// panel.
void maincity_setHideTopFLoatLayerWhenBuildMenuDisplay(CMainCityBuilding* actor) {
    engine::Node* layer = actor ? actor->GetTopFloatLayerNode() : nullptr;
    qorex::CGameMapLevel* scene = qorex::CGameLogic::GetInstance()->GetCurGameMapLevel();
    if (!layer || !scene) return;
    const engine::Widget* panel = scene->GetMapActorPanel();
    if (!panel || !panel->isVisible()) return;
    const engine::Node* background = UI_GetNode(panel, kBuildingMenuBackground);
    // The menu background holds a building type, not an id, so the match is by type.
    if (background && background->getUserInt() == actor->GetBuildType()) layer->setVisible(false);
}

// A body that can't be parsed leaves the store as it was, as in the other handlers here. The entry
// is stored before the refreshes, which would otherwise show the old state.
void maincity_ALLIANCE_HELP_NTF(const std::string& body) {
    protocol::AllianceHelpInfo help;
    if (!game::proto::ParseAnswer(help, body, "ALLIANCE_HELP_NTF")) return;
    qorex::CAccountData* account = GetAccountData();
    if (!account) return;
    storeHelp(*account, help);
    neighbour::MainMenu_RefreshAllianceHelpButton();
    neighbour::MainMenu_RefreshBuildProgressBar();
}

void maincity_ALLIANCE_LIST_HELP_ACK(const std::string& body) {
    protocol::AllianceListHelpInfo list;
    if (!game::proto::ParseAnswer(list, body, "ALLIANCE_LIST_HELP_ACK")) return;
    qorex::CAccountData* account = GetAccountData();
    if (!account) return;
    // The list is the full set, so the store is emptied first; requests that are no longer in it
    // would otherwise stay behind.
    account->ClearAllianceHelpInfo();
    for (const protocol::AllianceHelpInfo& help : list.helps()) storeHelp(*account, help);
    neighbour::MainMenu_RefreshAllianceHelpButton();
    neighbour::MainMenu_RefreshBuildProgressBar();
}

// Carries new counters for a known request. For the player's own request they also go into the
// progress record, and the progress bar is redrawn after that; for other members only the store
// changes.
void maincity_ALLIANCE_UPDATE_HELP_NTF(const std::string& body) {
    protocol::AllianceUpdateHelpNtf update;
    if (!game::proto::ParseAnswer(update, body, "ALLIANCE_UPDATE_HELP_NTF")) return;
    qorex::CAccountData* account = GetAccountData();
    if (!account) return;
    if (update.userid() == account->GetPlayerUserID()) {
        neighbour::ProgManager_AddAllianceHelpTimes(update.helpid(), update.times(),
                                                    update.maxtimes());
        neighbour::MainMenu_RefreshBuildProgressBar();
    }
    account->SetAllianceHelpInfo(update.userid(), update.helpid(), update.times());
}

// A request is identified by user and help id together, so both are needed to remove the right
// entry.
void maincity_ALLIANCE_DEL_HELP_NTF(const std::string& body) {
    protocol::AllianceDelHelpNtf del;
    if (!game::proto::ParseAnswer(del, body, "ALLIANCE_DEL_HELP_NTF")) return;
    qorex::CAccountData* account = GetAccountData();
    if (!account) return;
    account->DelAllianceHelpInfo(del.userid(), del.helpid());
    neighbour::MainMenu_RefreshAllianceHelpButton();
}

// Only tells the player who helped, putting the name into the text; the counters are left to the
// update notification.
void maincity_ALLIANCE_ALLIANCE_OFFER_HELP_NTF(const std::string& body) {
    protocol::AllianceOfferHelpNtf offer;
    if (!game::proto::ParseAnswer(offer, body, "ALLIANCE_OFFER_HELP_NTF")) return;
    TipsManager_ShowTips(
        GameTextStringReplace(GetGameTextChar("LC_OTHER_union_Funded"), offer.username(), 1),
        kOfferHelpTipSeconds);
}

void maincity_ALLIANCE_OFFER_HELPALL_ACK(const std::string& body) {
    protocol::OfferHelpAllAck ack;
    if (!game::proto::ParseAnswer(ack, body, "ALLIANCE_OFFER_HELPALL_ACK")) return;
    qorex::CAccountData* account = GetAccountData();
    if (!account) return;
    // Everyone else's requests have just been answered, so they leave the store, while the
    // player's own stay open for others to help.
    account->ClearAllianceHelpInfoExceptSelf();
    neighbour::MainMenu_RefreshAllianceHelpButton();
    // Counts up to 10 show the coins earned, for example todaycnt 10 with its dominocnt; from 11
    // on a hint without an amount appears instead.
    if (ack.todaycnt() <= kHelpAllTodayLimit) {
        TipsManager_ShowTips(GameTextStringReplace(GetGameTextChar("LC_ALLIANCE_guild_Helpcoins"),
                                                   std::to_string(ack.dominocnt()), 1));
    } else {
        TipsManager_ShowTips(GetGameTextChar("LC_HINT_Help_click_titel"));
    }
}
