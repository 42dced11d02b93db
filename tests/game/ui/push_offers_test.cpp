// Pushed offers and the card claims: offers shown in the city (one on its own page, several in the
// shop) or kept for the cloud opening into it, the purple gift, the single-offer page, and the
// daily claims of the monthly and weekly cards.
#include "engine/ImageView.h"
#include "engine/Particles.h"
#include "engine/ScrollView.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/Gamelogic/Store.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/menubar/MainMenuBar/DiamondShop.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/Cjson.h"
#include "script/KeptGlobals.h"
#include "tests/support/PageProbe.h"
#include "tests/support/ShopFixture.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

// Checks where pushed offers appear and when the monthly and weekly cards are claimed, by
// injecting notifications and moving a test clock. For offers the game state decides: in the city
// they open at once, while on the map they are kept until the waiting-offers call shows them. For
// cards a notification stores the due time and the end, and a later check or a claim answer sends
// the daily request. The state or the clock therefore has to be set before the call under test.
constexpr const char* kPurple = "UI_gift_purple.bin";

class PushOffers : public ShopFixture {
  protected:
    void SetUp() override {
        ShopFixture::SetUp();
        // The offer tests start with this kept flag off; it is set after the base fixture, so that
        // the base set-up cannot override it.
        script::KeptGlobals::instance().keep<bool>(kNeedQueryGlobal) = false;
    }
    // The state is entered before the menu bar is made for it, because the handling of a push
    // depends on both.
    void enter(int gameState) {
        enterState(gameState);
        MainMenuBar_OpenMainMenuBarForState(gameState);
    }
    void push(const protocol::IAPListInfo& offers) {
        harness.injectPacket(IAP_LIST_NTF, offers.SerializePartialAsString());
    }
    static engine::ParticleSystem* gift() {
        return dynamic_cast<engine::ParticleSystem*>(
            UI_GetNode(PageProbe::widget(kMainMenuBarPage, EUIMainMenuBar_TopPanel), 521463));
    }
    // Counts the effects created since the recorder was last cleared, not those still on screen.
    static size_t purpleMade() {
        return engine::ParticleRecorder::instance().createdCount(kPurple);
    }
    // A closed shop counts as 0 panels, so the list is not looked up on a page that is not there.
    static size_t shopPanels() {
        return PageProbe::isOpen(kDiamondShopPage) ? shopList()->getItems().size() : 0;
    }
};

TEST_F(PushOffers, InTheCityOffersShowAtOnceAndNothingIsKept) {
    protocol::IAPPackageInfo common = package(5, IAP_COMMON_PKG);
    // A single offer of the push kind gets its own page, two offers open two panels in the shop,
    // and a single offer of another kind opens neither. The purple effect is made once wherever
    // there is an offer.
    const struct {
        const char* name;
        protocol::IAPListInfo offers;
        bool offerPage;
        size_t shopPanels;
        size_t purple;
    } cases[] = {
        {"one pushed offer", listOf({package(1, IAP_PUSH_PKG)}), true, 0, 1},
        {"one offer of another kind", listOf({common}), false, 0, 1},
        {"several offers", listOf({package(1, IAP_PUSH_PKG), common}), false, 2, 1},
        {"no offer", {}, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PageProbe::freshScreen();
        // The recorder outlives the fresh screen, so it is cleared to make the count belong to
        // this case.
        engine::ParticleRecorder::instance().clear();
        enter(enGameState_MainCity);
        push(c.offers);
        EXPECT_EQ(PageProbe::isOpen(kPushOfferPage), c.offerPage);
        EXPECT_EQ(shopPanels(), c.shopPanels);
        EXPECT_EQ(purpleMade(), c.purple);
        if (c.purple) {
            // Looked at just where an offer was pushed, since the case without offers creates no
            // effect.
            EXPECT_TRUE(gift()->isActive());
        }
        UI_ClosePageLayerByName(kPushOfferPage);
        UI_ClosePageLayerByName(kDiamondShopPage);
        // Both pages are closed by hand first, so anything open after this call would have come
        // from an offer that was kept.
        MainMenuBar_OpenWaitingPushOffers();
        EXPECT_FALSE(PageProbe::isOpen(kPushOfferPage));
        EXPECT_FALSE(PageProbe::isOpen(kDiamondShopPage));
    }
}

// On the map the gift exists but is not active. The first waiting-offers call opens the page and
// uses the offer up, so the second one opens nothing.
TEST_F(PushOffers, OffersPushedOnTheMapWaitForTheCityAndShowOnce) {
    enter(enGameState_WildMap);
    push(listOf({package(1, IAP_PUSH_PKG)}));
    EXPECT_FALSE(PageProbe::isOpen(kPushOfferPage));
    ASSERT_NE(gift(), nullptr);
    EXPECT_FALSE(gift()->isActive());
    MainMenuBar_OpenWaitingPushOffers();
    EXPECT_TRUE(PageProbe::isOpen(kPushOfferPage));
    UI_ClosePageLayerByName(kPushOfferPage);
    MainMenuBar_OpenWaitingPushOffers();
    EXPECT_FALSE(PageProbe::isOpen(kPushOfferPage));

    // Several kept: the store's price answer shows them in the shop, still on the map, and they
    // stay kept; an empty push forgets them.
    push(listOf({package(1, IAP_PUSH_PKG), package(2, IAP_PUSH_PKG)}));
    std::unique_ptr<qorex::Cjson> prices = qorex::Cjson::Create("{}");
    // The price object is empty: the arrival of the answer is what opens the shop here, not a
    // price in it.
    MaiMenuBar_IAPListPrice(*prices);
    EXPECT_EQ(shopPanels(), 2u);
    UI_ClosePageLayerByName(kDiamondShopPage);
    push({});
    MainMenuBar_OpenWaitingPushOffers();
    EXPECT_FALSE(PageProbe::isOpen(kDiamondShopPage));
}

TEST_F(PushOffers, OneOfferPageAtATimeAndALaterOfferIsDropped) {
    enter(enGameState_MainCity);
    push(listOf({package(1, IAP_PUSH_PKG)}));
    push(listOf({package(2, IAP_PUSH_PKG)}));
    // The text still belongs to package 1, so the second push did not replace the page. The last
    // check shows that package 2 was not kept for later either.
    EXPECT_EQ(PageProbe::text(kPushOfferPage, {EUIDiamondShop_PushTemplate, EUIIapPanel_Diamonds}),
              "1,201");
    ASSERT_TRUE(PageProbe::tap(kPushOfferPage, EUIPushOffer_Close));
    EXPECT_FALSE(PageProbe::isOpen(kPushOfferPage));
    MainMenuBar_OpenWaitingPushOffers();
    EXPECT_FALSE(PageProbe::isOpen(kPushOfferPage));
}

TEST_F(PushOffers, TheOfferPageShowsItsPackageBuysItAndClosesWhenItsTimeEnds) {
    harness.clock().set(2'000'000);
    protocol::IAPPackageInfo offer = package(6, IAP_PUSH_PKG, "LC_IAP_Package_builder", 4);
    offer.set_titlecorlor(1);
    // The clock and the end time are in milliseconds, so 3,000 more gives the countdown 00:00:03.
    offer.set_endtime(2'000'000 + 3'000);
    MainMenuBar_OpenOnePushPacket(&offer);
    ASSERT_TRUE(PageProbe::isOpen(kPushOfferPage));
    const int panel = EUIDiamondShop_PushTemplate;
    EXPECT_EQ(PageProbe::text(kPushOfferPage, {panel, EUIIapPanel_Title}), "Builder's chest");
    EXPECT_EQ(PageProbe::text(kPushOfferPage, {panel, EUIIapPanel_CountDown}), "00:00:03");
    EXPECT_EQ(PageProbe::text(kPushOfferPage, {panel, EUIIapPanel_Price}), "$6.99");
    EXPECT_TRUE(PageProbe::visible(kPushOfferPage, {panel, EUIIapPanel_PurpleDeco}));
    EXPECT_FALSE(PageProbe::visible(kPushOfferPage, {panel, EUIIapPanel_RedDeco}));
    auto* rows = UI_GetListView(PageProbe::widget(kPushOfferPage, panel), EUIIapPanel_Rows);
    EXPECT_EQ(rows->getItems().size(), 3u);

    ASSERT_TRUE(PageProbe::press(kPushOfferPage, {panel, EUIIapPanel_Buy}));
    EXPECT_EQ(lastSent<protocol::IAPCommonReq>(IAP_SIGN_REQ).packageid(), 6);
    WaitingConnnect_End();  // the answer to the request before
    ASSERT_TRUE(PageProbe::press(kPushOfferPage, {panel, EUIIapPanel_More}));
    EXPECT_TRUE(PageProbe::isOpen(kGodsDetailPage));

    harness.advance(2'000);
    EXPECT_TRUE(PageProbe::isOpen(kPushOfferPage));
    // This makes 3,500 ms in all, past the end at 3,000, and the page closes by itself. After the
    // first 2,000 it was still open.
    harness.advance(1'500);
    EXPECT_FALSE(PageProbe::isOpen(kPushOfferPage));

    // Only the push kind has a page of its own.
    const protocol::IAPPackageInfo common = package(7, IAP_COMMON_PKG);
    MainMenuBar_OpenOnePushPacket(&common);
    // A null offer must be accepted and ignored, just like an offer of another kind.
    MainMenuBar_OpenOnePushPacket(nullptr);
    EXPECT_FALSE(PageProbe::isOpen(kPushOfferPage));
}

class CardClaims : public ShopFixture {
  protected:
    void card(int command, int64_t next, int64_t end) {
        protocol::IAPCardNtfInfo info;
        // The message holds 32-bit seconds; the values around 1,700,000,000 fit below the limit of
        // 2,147,483,647.
        info.set_nexttime(static_cast<int32_t>(next));
        info.set_endtime(static_cast<int32_t>(end));
        harness.injectPacket(command, info.SerializePartialAsString());
    }
    // Keeps the order of sending and skips other packets, so tests can check which card went first
    // as well as how many were claimed.
    std::vector<int> claims() const {
        std::vector<int> out;
        for (const auto& p : harness.sentPackets()) {
            if (p.command != IAP_CARD_DAILY_DIAMONDS_REQ) continue;
            protocol::SingleInt32 id;
            id.ParsePartialFromString(p.body);
            out.push_back(id.id());
        }
        return out;
    }
    // Names the monthly card in every answer, even where a test uses it after the weekly claim.
    void answerClaim() {
        protocol::DailyCardAck ack;
        ack.set_cardtype(MONTH_CARD);
        ack.set_diamondnum(100);
        harness.injectPacket(IAP_CARD_DAILY_DIAMONDS_ACK, ack.SerializePartialAsString());
    }
    static constexpr int64_t kNow = 1'700'000'000;  // seconds
};

TEST_F(CardClaims, ACardIsClaimedStrictlyBetweenItsNextTimeAndItsEnd) {
    // Both limits are exclusive. A due time equal to now is too early and an end equal to now is
    // too late; one second to either side makes the card claimable.
    const struct {
        int64_t next, end;
        bool claimed;
    } cases[] = {{kNow - 1, kNow + 1, true},
                 {kNow, kNow + 100, false},
                 {kNow - 100, kNow, false},
                 {kNow + 1, kNow + 100, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.next - kNow);
        harness.clearSentPackets();
        harness.clock().set(kNow * 1000);
        card(IAP_WEEKLY_CARD_NTF, c.next, c.end);
        MaiMenuBar_CheckWeeklyOrMonthlyCardCanGet();
        EXPECT_EQ(claims(), c.claimed ? std::vector<int>{WEEK_CARD} : std::vector<int>{});
    }
    // A fraction of a second past the due time counts.
    harness.clearSentPackets();
    // One millisecond past the due second is enough, so the current time must not be cut to whole
    // seconds before it is compared. The weekly card from the last case is due a second later and
    // does not interfere.
    harness.clock().set(kNow * 1000 + 1);
    card(IAP_MONTHLY_CARD_NTF, kNow, kNow + 100);
    MaiMenuBar_CheckWeeklyOrMonthlyCardCanGet();
    EXPECT_EQ(claims(), std::vector<int>{MONTH_CARD});
}

TEST_F(CardClaims, TheMonthlyCardGoesFirstAndEachCardIsClaimedOncePerNotification) {
    harness.clock().set(kNow * 1000);
    card(IAP_WEEKLY_CARD_NTF, kNow - 10, kNow + 1000);
    card(IAP_MONTHLY_CARD_NTF, kNow - 10, kNow + 1000);
    // Both cards are due, but one check sends one claim and the monthly card wins.
    MaiMenuBar_CheckWeeklyOrMonthlyCardCanGet();
    EXPECT_EQ(claims(), std::vector<int>{MONTH_CARD});
    answerClaim();
    // The weekly claim follows the answer after a wait: nothing new at 4,900 ms, and the second
    // request by 5,100 ms.
    harness.advance(4'900);
    EXPECT_EQ(claims().size(), 1u);
    harness.advance(200);
    EXPECT_EQ(claims(), (std::vector<int>{MONTH_CARD, WEEK_CARD}));
    // The claim answers and the checks after clouds find both cards claimed.
    answerClaim();
    // Runs past the same wait once more, so a repeated claim would have been sent by now.
    harness.advance(6'000);
    MaiMenuBar_CheckWeeklyOrMonthlyCardCanGet();
    EXPECT_EQ(claims().size(), 2u);
    // A card's next notification makes it claimable again.
    card(IAP_MONTHLY_CARD_NTF, kNow - 5, kNow + 1000);
    MaiMenuBar_CheckWeeklyOrMonthlyCardCanGet();
    // The weekly card is still due by its times, yet it is not claimed again: the new notification
    // was for the monthly card alone.
    EXPECT_EQ(claims(), (std::vector<int>{MONTH_CARD, WEEK_CARD, MONTH_CARD}));
}

}  // namespace
}  // namespace polis::test
