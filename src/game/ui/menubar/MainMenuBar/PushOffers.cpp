// Pushed offers (shown in the city, kept for it elsewhere), their single-offer page, the purple
// gift effect on the bar, and the daily diamonds of the weekly and monthly cards.
#include "game/ui/menubar/MainMenuBar/PushOffers.h"
#include "engine/Button.h"
#include "engine/Layout.h"
#include "engine/Particles.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/Gamelogic/Store.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/protobuf/MessageOps.h"
#include "game/ui/menubar/MainMenuBar/DiamondShop.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/ui/menubar/MainMenuBar/ShopState.h"
#include "qorex/CGameLogic.h"
#include "qorex/CParticleManager.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "script/Log.h"
#include "script/Registry.h"

using mainmenubar::shop::buy;
using mainmenubar::shop::priceText;
using mainmenubar::shop::setPushStyle;
using mainmenubar::shop::setTitles;
using mainmenubar::shop::ShopState;
using mainmenubar::shop::shopState;

namespace {

// The bar's gift panel (under the top panel) and the effect hung beside it (ui/MainMenuBar.cpp).
constexpr int kBarGiftPanel = 29900;
// Tag given to the effect under the top panel. showPurpleGift finds the previous effect by it, so
// no other child of that panel may use this number.
constexpr int kBarGiftEffect = 521463;
constexpr const char* kPurpleGiftEffect = "UI_gift_purple.bin";
// The claim answer's next check.
constexpr double kCardCheckSeconds = 5;

void closeOfferPage() {
    UI_ClosePageLayerByName(kPushOfferPage);
}

// Asked again on each notification, since the answer decides whether offers open at once or are
// kept.
bool inCity() {
    return qorex::CGameLogic::GetInstance()->GetCurrentStateType() == enGameState_MainCity;
}

// The bar's gift turns purple: a fresh effect, playing in the city, stopped elsewhere.
void showPurpleGift(bool city) {
    engine::Widget* page = UI_GetPageLayerByName(kMainMenuBarPage);
    engine::Node* top = UI_GetNode(page, EUIMainMenuBar_TopPanel);
    if (!top) return;
    // Removing the old effect before making the new one keeps at most one under the tag, however
    // many notifications arrive. If creation then fails, the bar is left without an effect.
    top->removeChildByTag(kBarGiftEffect);
    std::shared_ptr<engine::ParticleSystem> effect =
        qorex::CParticleManager::GetInstance()->CreateParticleEffect(kPurpleGiftEffect);
    if (!effect) return;
    // Without a gift panel the effect is still added, at its default position.
    if (const engine::Node* gift = UI_GetNode(top, kBarGiftPanel))
        effect->setPosition(gift->getPosition());
    // The raw pointer is taken first because the move below empties the shared one. From then on
    // the top panel keeps the effect alive.
    engine::ParticleSystem* shown = effect.get();
    top->addChild(std::move(effect), 0, kBarGiftEffect);
    if (city) {
        shown->resetSystem();
    } else {
        shown->stopSystem();
    }
}

// The name passed in only labels the warning. On false the caller must return without storing
// info, so the card data held so far stays as it was.
bool parseCard(const std::string& body, const char* what, protocol::IAPCardNtfInfo& info) {
    if (game::proto::Parse(info, body)) return true;
    script::log().warn("{}: body does not parse ({} bytes)", what, body.size());
    return false;
}

// Only sends the request. The caller sets the card's claimed flag first, and the reply arrives in
// MaiMenuBar_IAPCardDailyDiamondsAck.
void claim(int card) {
    protocol::SingleInt32 req;
    req.set_id(card);
    Packet_Full(IAP_CARD_DAILY_DIAMONDS_REQ, req);
}

}  // namespace

namespace mainmenubar::shop {

// Functions are defined under their names before the packet ids are tied to those names, so a
// packet that arrives finds its handler. Two of the six names have no packet here and are there
// for callers elsewhere.
void loadPushOffers() {
    script::Registry& registry = script::Registry::instance();
    registry.define(byname::MainMenuBar_OpenWaitingPushOffers, MainMenuBar_OpenWaitingPushOffers);
    registry.define(byname::MaiMenuBar_CheckWeeklyOrMonthlyCardCanGet,
                    MaiMenuBar_CheckWeeklyOrMonthlyCardCanGet);
    registry.define(byname::MainMenBar_IAPNtf, MainMenBar_IAPNtf);
    registry.define(byname::MaiMenuBar_IAPWeeklyCardNtf, MaiMenuBar_IAPWeeklyCardNtf);
    registry.define(byname::MaiMenuBar_IAPMonthlyCardNtf, MaiMenuBar_IAPMonthlyCardNtf);
    registry.define(byname::MaiMenuBar_IAPCardDailyDiamondsAck, MaiMenuBar_IAPCardDailyDiamondsAck);
    qorex::ClientSinkCallbackMgr* callbacks = qorex::ClientSinkCallbackMgr::GetInstance();
    callbacks->RegisterScriptFunc(IAP_LIST_NTF, byname::MainMenBar_IAPNtf);
    callbacks->RegisterScriptFunc(IAP_WEEKLY_CARD_NTF, byname::MaiMenuBar_IAPWeeklyCardNtf);
    callbacks->RegisterScriptFunc(IAP_MONTHLY_CARD_NTF, byname::MaiMenuBar_IAPMonthlyCardNtf);
    callbacks->RegisterScriptFunc(IAP_CARD_DAILY_DIAMONDS_ACK,
                                  byname::MaiMenuBar_IAPCardDailyDiamondsAck);
}

}  // namespace mainmenubar::shop

// A list that parses replaces whatever was kept from the one before. A body that does not parse
// changes nothing.
void MainMenBar_IAPNtf(const std::string& body) {
    protocol::IAPListInfo offers;
    if (!game::proto::Parse(offers, body)) {
        script::log().warn("IAP_LIST_NTF: body does not parse ({} bytes)", body.size());
        return;
    }
    ShopState& state = shopState();
    // Cleared ahead of the empty check, so an empty list withdraws offers still waiting and opens
    // nothing.
    state.pushed.reset();
    if (offers.list_size() == 0) return;
    const bool city = inCity();
    // Away from the city the whole list is kept for MainMenuBar_OpenWaitingPushOffers. In the city
    // one offer gets its own page, while two or more open the diamond shop with the full list.
    if (!city) {
        state.pushed = offers;
    } else if (offers.list_size() == 1) {
        MainMenuBar_OpenOnePushPacket(&offers.list(0));
    } else {
        MainMenuBar_OpenDiamondShop(&offers);
    }
    // Reached for kept offers as well as shown ones, but not for an empty list.
    showPurpleGift(city);
}

// Null and packages of a type other than IAP_PUSH_PKG are ignored, so callers may pass a list's
// entry without checking it.
void MainMenuBar_OpenOnePushPacket(const protocol::IAPPackageInfo* package) {
    // One offer page at a time: a later offer is dropped, not kept.
    if (!package || package->type() != IAP_PUSH_PKG || UI_HasPageLayer(kPushOfferPage)) return;
    // The argument points into a list that the callers hold as a local, gone once they return. The
    // button callbacks run later, so they capture this copy.
    const protocol::IAPPackageInfo offer = *package;
    engine::Widget* page =
        UI_CreatePageLayerByFileName(kPushOfferPage, EUIOpenAction_None, enZorderUI);
    if (!page) return;
    // Wired before the panel lookup, so a page whose layout lacks the push template can still be
    // closed.
    UI_OnRelease(UI_GetNode(page, EUIPushOffer_Close), closeOfferPage);
    auto* panel = dynamic_cast<engine::Widget*>(UI_GetNode(page, EUIDiamondShop_PushTemplate));
    if (!panel) return;
    setTitles(panel, offer, true, GetCurrServerTime(), closeOfferPage);
    MaiMenuBar_IAP_SetPanel(panel, offer, UI_GetLayout(page, EUIDiamondShop_RowTemplate));
    setPushStyle(panel, offer.titlecorlor());
    if (engine::Button* buyButton = UI_GetButton(panel, EUIIapPanel_Buy)) {
        UI_OnRelease(buyButton, [offer] { buy(offer); });
        UI_SetTextByTag(buyButton, EUIIapPanel_Price, priceText(offer));
    }
    UI_OnRelease(UI_GetNode(panel, EUIIapPanel_More),
                 [offer] { MainMenuBar_OpenGodsDetail(offer); });
}

// Shows kept offers once; with nothing kept it does nothing. MainMenBar_IAPNtf never stores an
// empty list, so the second branch means two or more offers.
void MainMenuBar_OpenWaitingPushOffers() {
    ShopState& state = shopState();
    if (!state.pushed) return;
    const protocol::IAPListInfo offers = std::move(*state.pushed);
    // Moving the list out leaves the optional engaged, so it has to be reset or a second call
    // would open the emptied list.
    state.pushed.reset();
    if (offers.list_size() == 1) {
        MainMenuBar_OpenOnePushPacket(&offers.list(0));
    } else {
        MainMenuBar_OpenDiamondShop(&offers);
    }
}

// Storing the new card data and clearing the claimed flag belong together: the flag blocks claims
// only until fresh due times arrive.
void MaiMenuBar_IAPWeeklyCardNtf(const std::string& body) {
    protocol::IAPCardNtfInfo info;
    if (!parseCard(body, "IAP_WEEKLY_CARD_NTF", info)) return;
    shopState().weekly = info;
    shopState().weeklyClaimed = false;
}

// The monthly card has its own data and flag, so a notification for one card never reopens the
// claim of the other.
void MaiMenuBar_IAPMonthlyCardNtf(const std::string& body) {
    protocol::IAPCardNtfInfo info;
    if (!parseCard(body, "IAP_MONTHLY_CARD_NTF", info)) return;
    shopState().monthly = info;
    shopState().monthlyClaimed = false;
}

// Sends at most one claim per call, monthly first. If both cards are due, the first call claims
// the monthly one, its answer schedules another check 5 s later, and that check claims the weekly
// one.
void MaiMenuBar_CheckWeeklyOrMonthlyCardCanGet() {
    // Server time is in milliseconds, while the card times are compared in seconds.
    // 1,700,000,000,500 ms becomes 1,700,000,000.5, which is past a next time of 1,700,000,000, so
    // that card is due.
    const double now = static_cast<double>(GetCurrServerTime()) / 1000.0;
    const auto due = [now](const std::optional<protocol::IAPCardNtfInfo>& card, bool claimed) {
        // Both bounds are strict: a card is not yet due at exactly its next time, and no longer
        // due at exactly its end time.
        return card && !claimed && card->nexttime() < now && now < card->endtime();
    };
    ShopState& state = shopState();
    // A card claimed waits for its next notification, which brings its next due time.
    if (due(state.monthly, state.monthlyClaimed)) {
        // Set when the request goes out, not when it is answered, so a check that runs in between
        // does not claim the same card twice.
        state.monthlyClaimed = true;
        claim(MONTH_CARD);
    } else if (due(state.weekly, state.weeklyClaimed)) {
        state.weeklyClaimed = true;
        claim(WEEK_CARD);
    }
}

// The parsed answer is not read further; its arrival is what triggers the next check. The claimed
// flags stay set here and are cleared only by the card notifications.
void MaiMenuBar_IAPCardDailyDiamondsAck(const std::string& body) {
    protocol::DailyCardAck ack;
    if (!game::proto::Parse(ack, body)) {
        script::log().warn("IAP_CARD_DAILY_DIAMONDS_ACK: body does not parse ({} bytes)",
                           body.size());
        return;
    }
    ShopState& state = shopState();
    // A check still pending from an earlier answer is replaced, so several answers in a row lead
    // to one check, 5 s after the last.
    RemoveSchedule(state.cardCheckSchedule);
    state.cardCheckSchedule = AddSchedule(
        [](double) {
            // The schedule has fired, so its id is dropped before the check and a later answer
            // will not try to remove it.
            shopState().cardCheckSchedule = 0;
            MaiMenuBar_CheckWeeklyOrMonthlyCardCanGet();
        },
        kCardCheckSeconds, 0);
}
