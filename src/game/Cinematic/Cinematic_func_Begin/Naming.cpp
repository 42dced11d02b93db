// The opening's naming and first god choice: the naming page and its wait, the carousel of the
// three god cards with its touch zones and slides, the choice sent to the server and its wait.
// The carousel also opens in its god-change mode, called directly by the god-change item.
#include "game/Cinematic/Cinematic_func_Begin/Cinematic_func_Begin.h"
#include "game/Cinematic/Cinematic_func_Begin/State.h"

#include "engine/Action.h"
#include "engine/Layout.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/names/Rename_Names.h"

#include "CProto.pb.h"
#include "qorex/CAccountData.h"
#include "qorex/CParticleManager.h"
#include "qorex/CQXUtils.h"
#include "script/KeptGlobals.h"

namespace cinematic_begin {

// Runs the naming and god-choice steps of the opening as functions entered in the command table.
// An opening step shows a page and its waiting step reads BeginState until an accepted reply fills
// playerName or sets selectSuc. Which card stands where is held in the kept layout table rather
// than read from the widgets, so touches, slides, the light and the sent choice work from the same
// table. A slide rewrites that table at once and lets the cards catch up by animation, while the
// sliding flag shuts out further input until the last card arrives.
SelectGodData& selectGodData() {
    return script::KeptGlobals::instance().keep<SelectGodData>("g_selectGodData", [] {
        SelectGodData initial;
        initial.cards[APOLLO_ID] = {kDirLeft, 1};
        initial.cards[ARES_ID] = {kDirMid, 4};
        initial.cards[ATHENA_ID] = {kDirRight, 1};
        return initial;
    }());
}

// The kept table outlives a module load and still holds the places of the last carousel, so a new
// opening carousel needs this to start with Ares in the middle. Change mode leaves the table as it
// was.
void resetSelectGodData() {
    SelectGodData& data = selectGodData();
    data.cards[APOLLO_ID] = {kDirLeft, 1};
    data.cards[ARES_ID] = {kDirMid, 4};
    data.cards[ATHENA_ID] = {kDirRight, 1};
}

}  // namespace cinematic_begin

namespace {

using cinematic_begin::beginState;
using cinematic_begin::kDirLeft;
using cinematic_begin::kDirMid;
using cinematic_begin::kDirRight;
using cinematic_begin::selectGodData;

constexpr double kSlideSeconds = 0.6;
constexpr float kSideScale = 0.9f;
constexpr int kLightZOrder = 11;
// The middle zone reaches 150 points to each side of the centre at 320; what is left of the 640
// points makes the two side zones.
constexpr float kMiddleFrom = 170, kMiddleTo = 470, kScreenWidth = 640;
constexpr float kDragPoints = 20;
// The side places lie 170 points from the middle one, at the same height.
const engine::Vec2 kLeftPlace{150, 681}, kMiddlePlace{320, 681}, kRightPlace{490, 681};

engine::Widget* carousel() {
    return UI_GetPageLayerByName(kSelectGodPage);
}

// Gives 0 when no card has that place. A slide gives the three cards three different places, so at
// most one god matches.
int godAt(int dir) {
    for (int god = APOLLO_ID; god <= ATHENA_ID; ++god) {
        if (selectGodData().cards[god].dir == dir) return god;
    }
    return 0;
}

// The light can hang on one node at a time, so it is taken off the old card before it is added to
// the new one; the shared pointer in the state keeps it alive in between. With no light or no
// holder nothing moves. With play false it is placed but stopped, until a slide ends or the
// ShowSelectParticle step restarts it.
void putLightOnMiddle(engine::Widget* page, bool play) {
    std::shared_ptr<engine::ParticleSystem>& light = beginState()->selectLight;
    engine::Node* card = page ? UI_GetNode(page, godAt(kDirMid)) : nullptr;
    engine::Node* holder = card ? UI_GetNode(card, EUISelectGod_CardLight) : nullptr;
    if (!light || !holder) return;
    light->removeFromParent();
    holder->addChild(light, kLightZOrder);
    if (play) {
        light->resetSystem();
    } else {
        light->stopSystem();
    }
}

void slideEnd() {
    beginState()->sliding = false;
    if (engine::Widget* page = carousel()) putLightOnMiddle(page, true);
}

// Runs halfway through a slide, when the table already holds the new depths. Until then the
// outgoing middle card keeps its old depth, so the cards change order while they pass each other.
void changeZOrder() {
    engine::Widget* page = carousel();
    if (!page) return;
    for (int god = APOLLO_ID; god <= ATHENA_ID; ++god) {
        if (engine::Node* card = UI_GetNode(page, god))
            card->setLocalZOrder(selectGodData().cards[god].zOrder);
    }
}

// Only asks the server; the page stays open until Cinematic_SelectGod_Recv handles the acceptance.
void sendChoice() {
    WaitingConnnect_Start();
    protocol::FaithInfoReq req;
    req.set_id(Cinematic_func_Begin_GetSelectedGodID());
    Packet_Full(SET_FAITH_REQ, req);
}

void askToConfirm() {
    MessageBox_CreateTwo(
        GetGameTextChar("LC_ALERT_god_tips"), GetGameTextChar("LC_COMMON_Tips_icon"),
        GetGameTextChar("LC_COMMON_Cancel"), {}, {}, GetGameTextChar("LC_COMMON_Ok"),
        [](const MessageBoxParam&) { sendChoice(); }, {});
}

void showAllianceRefusal() {
    MessageBox_CreateOne(GetGameTextChar("LC_ALERT_changgod_in_alliance"), {},
                         GetGameTextChar("LC_COMMON_Ok"));
}

// The alliance is checked again here although openSelectGod checked it, as the player may have
// joined one while the carousel was open. In the opening neither refusal applies and the question
// is asked at once.
void chooseMiddle(bool changeMode) {
    const qorex::CAccountData* account = GetAccountData();
    if (changeMode && account) {
        if (account->GetPlayerAllianceID() > 0) {
            showAllianceRefusal();
            return;
        }
        if (godAt(kDirMid) == account->GetIntParam("GodID")) {
            MessageBox_CreateOne(GetGameTextChar("LC_ALERT_changgod_in_samegod"), {},
                                 GetGameTextChar("LC_COMMON_Ok"));
            return;
        }
    }
    askToConfirm();
}

void onMaskTouch(engine::Widget* mask, engine::TouchEventType type, bool changeMode) {
    if (beginState()->sliding) return;
    const float began = mask->getTouchBeganPosition().x;
    const float at = mask->getTouchEndPosition().x;
    // A drag starts its slide while the finger is still down: from x 300 to 275 is 25 points, more
    // than 20, so the cards go left. The sliding flag then drops the following events until the
    // cards have arrived.
    if (type == engine::TouchEventType::Moved) {
        if (began - at > kDragPoints) {
            Cinematic_func_Begin_SelectGodSlide(true);
        } else if (at - began > kDragPoints) {
            Cinematic_func_Begin_SelectGodSlide(false);
        }
        return;
    }
    if (type != engine::TouchEventType::Ended) return;
    // The upper bound is left out, so x 470 belongs to the right zone and no point falls in two
    // zones.
    const auto inMiddle = [](float x) { return x >= kMiddleFrom && x < kMiddleTo; };
    // A choice needs both ends of the touch in the middle. A touch from 160 to 175 is too short
    // for a drag and began outside, so it does nothing. Otherwise the end point decides: lifting
    // at 500 brings the right card in.
    if (inMiddle(began) && inMiddle(at)) {
        chooseMiddle(changeMode);
    } else if (at >= kMiddleTo && at <= kScreenWidth) {
        Cinematic_func_Begin_SelectGodSlide(true);
    } else if (at >= 0 && at < kMiddleFrom) {
        Cinematic_func_Begin_SelectGodSlide(false);
    }
}

// Returning false leaves the step to be tried again, as when the account or the page is not there
// yet. True means the carousel is up or, in change mode, that the alliance refusal was shown
// instead.
bool openSelectGod(const CinematicStep& step) {
    const bool changeMode = step.boolField("IsGameState").value_or(false);
    cinematic_begin::BeginState& s = *beginState();
    engine::Widget* page = carousel();
    // The begun report goes to the device once per carousel this step opens, not on each retry.
    if (!changeMode && !page && !s.selectGodBegunReported) {
        Util_MissionOnBegin("selectGod");
        s.selectGodBegunReported = true;
    }
    const qorex::CAccountData* account = GetAccountData();
    // Checked before the page is made, since the alliance test and the recommended god below both
    // read the account.
    if (!account) return false;
    if (changeMode && account->GetPlayerAllianceID() > 0) {
        showAllianceRefusal();
        return true;
    }
    if (!page) {
        page = UI_CreatePageLayerByFileName(kSelectGodPage, EUIOpenAction_Enlarge, enZorderUI);
        if (!page) return false;
        // The page exists now, so the next carousel may report again.
        s.selectGodBegunReported = false;
        // Clears a flag left set by an earlier page that went away in mid-slide; with it set, this
        // page would ignore touches and slides.
        s.sliding = false;
        if (!changeMode) cinematic_begin::resetSelectGodData();
    }
    if (qorex::CParticleManager* particles = qorex::CParticleManager::GetInstance()) {
        // When the step runs on a page already open, the former light must leave its card first,
        // or it would stay there beside the new one.
        if (s.selectLight) s.selectLight->removeFromParent();
        s.selectLight = particles->CreateParticleEffect(kSelectGodLightParticle, true);
        if (s.selectLight) s.selectLight->setAnchorPoint({0.5f, 0.5f});
    }
    for (int god = APOLLO_ID; god <= ATHENA_ID; ++god) {
        engine::Node* card = UI_GetNode(page, god);
        if (!card) continue;
        card->setLocalZOrder(selectGodData().cards[god].zOrder);
        if (engine::Text* text = UI_GetText(card, EUISelectGod_CardText)) {
            text->setString(GetGameTextChar("LC_TUT_God_" + std::to_string(god)));
        }
    }
    putLightOnMiddle(page, false);
    UI_SetTextByTag(page, EUISelectGod_Title, GetGameTextChar("LC_TUT_God_Title"));
    if (auto* mask = dynamic_cast<engine::Widget*>(UI_GetNode(page, EUISelectGod_TouchMask))) {
        mask->setVisible(true);
        mask->setTouchEnabled(true);
        mask->setLocalZOrder(3);
        // The mode is captured by value because the listener is called long after this function
        // has returned.
        mask->addTouchEventListener(
            [changeMode](engine::Widget* sender, engine::TouchEventType type) {
                onMaskTouch(sender, type, changeMode);
            });
    }
    UI_SetVisibleByTag(page, EUISelectGod_ChangePanel, changeMode);
    UI_SetVisibleByTag(page, EUISelectGod_ChangeBack, changeMode);
    if (changeMode) {
        if (engine::Node* panel = UI_GetNode(page, EUISelectGod_ChangePanel)) {
            panel->setLocalZOrder(999);
            UI_SetTextByTag(panel, EUISelectGod_ChangeTitle, GetGameTextChar("LC_TUT_God_Title"));
            UI_SetTextByTag(panel, EUISelectGod_ChangeDesc,
                            GetGameTextChar("LC_ALERT_changgod_chiocegod"));
            UI_OnRelease(UI_GetNode(panel, EUISelectGod_ChangeClose),
                         [] { UI_ClosePageLayerByName(kSelectGodPage); });
        }
        // The slide sends all three cards to fixed places, which brings a newly made page in line
        // with the kept table.
        Cinematic_func_Begin_SelectGodSlide(false);
    } else {
        // From the starting layout Apollo stands left, so the cards move right to centre him;
        // Athena stands right, so they move left. Ares is in the middle already and needs no
        // slide.
        const int recommended = account->GetIntParam("RecommendID");
        if (recommended == APOLLO_ID) Cinematic_func_Begin_SelectGodSlide(false);
        if (recommended == ATHENA_ID) Cinematic_func_Begin_SelectGodSlide(true);
    }
    return true;
}

// With the flag above 0 the name is set here without a page, so the waiting step passes at its
// first check. Otherwise the name is cleared, and the wait holds until
// Cinematic_func_Begin_SetInputNameSuc fills it.
bool openInputName(const CinematicStep&) {
    if (qorex::CQXUtils::GetIntitleFlag() > 0) {
        beginState()->playerName = kAutomaticPlayerName;
        return true;
    }
    Util_MissionOnBegin("inputName");
    byname::Rename_OpenPage(true);
    beginState()->playerName.reset();
    return true;
}

bool waitingNameReq(const CinematicStep&) {
    if (!beginState()->playerName) return false;
    Util_MissionOnCompleted("inputName");
    return true;
}

}  // namespace

// Turns the three places by one step. With Apollo, Ares and Athena from left to right, a slide to
// the left ends as Ares, Athena, Apollo. A call during a slide or without a page is dropped, not
// queued.
void Cinematic_func_Begin_SelectGodSlide(bool toLeft) {
    engine::Widget* page = carousel();
    cinematic_begin::BeginState& s = *beginState();
    if (s.sliding || !page) return;
    page->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kSlideSeconds / 2), engine::CallFunc::create(changeZOrder)}));
    // The light is off during the movement; slideEnd hangs it on the new middle card.
    if (s.selectLight) s.selectLight->removeFromParent();
    cinematic_begin::SelectGodData& data = selectGodData();
    // All three are read before the table is rewritten below, as godAt would then give the new
    // places.
    const int left = godAt(kDirLeft), middle = godAt(kDirMid), right = godAt(kDirRight);
    // The card that wraps round to the far side ends the slide.
    const int wrapping = toLeft ? left : right;
    const int toSide = middle;
    const int toMiddle = toLeft ? right : left;
    const auto move = [&](int god, engine::Vec2 to, std::optional<float> scale, bool ends) {
        engine::Node* card = UI_GetNode(page, god);
        if (!card) {
            // Without this card slideEnd would never be called and the flag would block the
            // carousel for good.
            if (ends) s.sliding = false;
            return;
        }
        std::vector<engine::ActionPtr> steps{engine::MoveTo::create(kSlideSeconds, to)};
        if (ends) steps.push_back(engine::CallFunc::create(slideEnd));
        card->runAction(engine::Sequence::create(steps));
        // Runs beside the movement as a separate action. The wrapping card passes no scale, since
        // it goes from one side to the other and keeps its size.
        if (scale) card->runAction(engine::ScaleTo::create(kSlideSeconds, *scale));
    };
    // Must come before the moves, because the one for a missing wrapping card clears it again.
    s.sliding = true;
    data.cards[wrapping] = {toLeft ? kDirRight : kDirLeft, 1};
    data.cards[toSide] = {toLeft ? kDirLeft : kDirRight, 2};
    data.cards[toMiddle] = {kDirMid, 4};
    // For the first half the wrapping card goes to the back and the incoming one just above it;
    // changeZOrder sets the final depths.
    if (engine::Node* card = UI_GetNode(page, wrapping)) card->setLocalZOrder(1);
    if (engine::Node* card = UI_GetNode(page, toMiddle)) card->setLocalZOrder(2);
    move(toSide, toLeft ? kLeftPlace : kRightPlace, kSideScale, false);
    move(toMiddle, kMiddlePlace, 1.0f, false);
    move(wrapping, toLeft ? kRightPlace : kLeftPlace, std::nullopt, true);
}

bool Cinematic_func_Begin_IsSliding() {
    return beginState()->sliding;
}

int Cinematic_func_Begin_GetSelectedGodID() {
    const int god = godAt(kDirMid);
    return god > 0 ? god : APOLLO_ID;
}

void Cinematic_func_Begin_SetInputNameCache(std::string_view name) {
    beginState()->inputName = std::string(name);
}

const std::string& Cinematic_func_Begin_GetInputNameCache() {
    return beginState()->inputName;
}

// Ends the naming wait. An empty kept name still does so, but the account's Name is then left
// unchanged.
void Cinematic_func_Begin_SetInputNameSuc() {
    cinematic_begin::BeginState& s = *beginState();
    s.playerName = s.inputName;
    qorex::CAccountData* account = GetAccountData();
    if (account && !s.inputName.empty()) account->SetStringParam("Name", s.inputName);
}

// Sets the flag the WaitingSelectGod step reads, and gives up the light that the state has held
// since the carousel opened.
void Cinematic_SelectGod_Recv() {
    UI_ClosePageLayerByName(kSelectGodPage);
    cinematic_begin::BeginState& s = *beginState();
    s.selectSuc = true;
    if (s.selectLight) s.selectLight->removeFromParent();
    s.selectLight.reset();
    Util_MissionOnCompleted("selectGod");
}

void Cinematic_func_Begin_AddNamingCommands() {
    CinematicFunctionList& table = Cinematic_Function_List();
    table[Cinematic_CMD_OpenInputName] = openInputName;
    table[Cinematic_CMD_WaitingNameReq] = waitingNameReq;
    table[Cinematic_CMD_OpenSelectGod] = openSelectGod;
    table[Cinematic_CMD_WaitingSelectGod] = [](const CinematicStep&) {
        return beginState()->selectSuc;
    };
    table[Cinematic_CMD_ShowSelectParticle] = [](const CinematicStep&) {
        if (beginState()->selectLight) beginState()->selectLight->resetSystem();
        return true;
    };
}
