// The shop against the development server over loopback sockets, with a store on the device that
// lets every purchase through and signs its receipts: the first list of the run asks the store
// for prices, the diamond button opens the shop, a buy is signed, paid and credited with the
// package's items, and the receipt is released; a genuine receipt whose order the server forgot
// pays once; a made-up receipt is refused once and released;
// a held monthly card's diamonds are claimed once after the clouds open on the city; a pushed offer
// shows at once in the city and, pushed on the world map, once the clouds open on the city.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/StoreOrders.h"
#include "devserver/World.h"
#include "game/AccountData.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Gamelogic/Store.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/gamestate/loadstate/loadstate.h"
#include "game/gamestate/logostate.h"
#include "game/ui/loading/Loading/Loading.h"
#include "game/ui/menubar/MainMenuBar/DiamondShop.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CGameLogic.h"
#include "qorex/Host.h"
#include "qorex/PlatformBridge.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"
#include "tests/support/ShopFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

namespace polis::test {
namespace {

// The bar's top panel and its diamond button.
constexpr int kBarDiamondButton = 133;
constexpr int kPackageItem = 301;  // two of them in the seeded package

class ShopEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(e2e.started());
        qorex::PlatformBridge::GetInstance()->SetDevice(&store);
        signAfter({});
    }
    // The store signs each receipt with the server's key, after `meanwhile` has run on the
    // server's world: what happens there between the pay and the finish.
    void signAfter(std::function<void(devserver::World&)> meanwhile) {
        store.signWith([this, meanwhile](const std::string& receipt) {
            std::string signature;
            e2e.server().run([&] {
                if (meanwhile) meanwhile(e2e.server().world());
                signature = devserver::storeReceiptSignature(e2e.server().world(), receipt);
            });
            return signature;
        });
    }
    // From the city, the store's prices answered, the diamond button opens the shop.
    void openTheShop() {
        ASSERT_TRUE(e2e.runUntil([&] { return !store.commands("querySku").empty(); }, 300));
        qorex::PlatformBridge::GetInstance()->receiveFromDevice(
            R"({"cmd":"skuDetails","gems_500":"4,99 €"})");
        ASSERT_TRUE(e2e.runUntil([] { return !PageProbe::isOpen(kWaitingPage); }, 300));
        ASSERT_TRUE(PageProbe::tap(kMainMenuBarPage, {EUIMainMenuBar_TopPanel, kBarDiamondButton}));
        ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kDiamondShopPage); }, 300));
    }
    void TearDown() override { qorex::PlatformBridge::GetInstance()->SetDevice(nullptr); }

    // The seeded player (user 1001, 500 diamonds) from the splash into the main city.
    bool reachTheCity() {
        qorex::Host::instance().start();
        e2e.client().runFrames(12);
        if (!e2e.enterFromSplash()) return false;
        return e2e.runUntil(
            [] {
                return qorex::CGameLogic::GetInstance()->GetCurrentStateType() ==
                       qorex::enGameState_MainCity;
            },
            3000);
    }

    bool reachAfterClouds(int gameState) {
        return e2e.runUntil(
            [&] {
                return qorex::CGameLogic::GetInstance()->GetCurrentStateType() == gameState &&
                       !PageProbe::isOpen(kWaitingPage);
            },
            3000);
    }

    EndToEnd e2e;
    StoreDevice store;
};

TEST_F(ShopEndToEnd, ABoughtPackageIsCreditedAndItsReceiptReleased) {
    ASSERT_TRUE(reachTheCity());
    // The new bar's list asks the store for prices, and the store answers.
    ASSERT_TRUE(e2e.runUntil([&] { return !store.commands("querySku").empty(); }, 300));
    EXPECT_EQ(store.commands("querySku"),
              std::vector<std::string>{R"({"cmd":"querySku","id1":"gems_500"})"});
    qorex::PlatformBridge::GetInstance()->receiveFromDevice(
        R"({"cmd":"skuDetails","gems_500":"4,99 €"})");
    ASSERT_TRUE(e2e.runUntil([] { return !PageProbe::isOpen(kWaitingPage); }, 300));
    EXPECT_FALSE(PageProbe::isOpen(kDiamondShopPage));

    ASSERT_TRUE(PageProbe::tap(kMainMenuBarPage, {EUIMainMenuBar_TopPanel, kBarDiamondButton}));
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kDiamondShopPage); }, 300));
    EXPECT_EQ(PageProbe::text(kDiamondShopPage,
                              {EUIDiamondShop_List, EUIIapPanel_Buy, EUIIapPanel_Price}),
              "4,99 €");
    // The package reads under its own title and subtitle, and its detail button says so.
    const auto panel = [](int tag) {
        return PageProbe::text(kDiamondShopPage, {EUIDiamondShop_List, tag});
    };
    EXPECT_EQ(panel(EUIIapPanel_Title), "Builder's chest");
    EXPECT_EQ(panel(EUIIapPanel_SubTitle1), "Marble for your next builds");
    EXPECT_EQ(panel(EUIIapPanel_SubTitle2), "+2 marble");
    EXPECT_EQ(panel(EUIIapPanel_More), "More");

    ASSERT_TRUE(PageProbe::press(kDiamondShopPage, {EUIDiamondShop_List, EUIIapPanel_Buy}));
    const auto released = [&] { return !store.commands("removeReceipt").empty(); };
    ASSERT_TRUE(e2e.runUntil(released, 600));
    ASSERT_EQ(store.commands("pay").size(), 1u);
    const auto pay = nlohmann::json::parse(store.commands("pay")[0]);
    EXPECT_EQ(pay.value("productID", ""), "gems_500");
    EXPECT_EQ(pay.value("callBackInfo", ""), "7");
    EXPECT_EQ(store.commands("removeReceipt"),
              std::vector<std::string>{R"({"cmd":"removeReceipt","timeStamp":"1700000001"})"});
    ASSERT_TRUE(e2e.runUntil([] { return AccountData_GetResNumByType(RES_DIAMOND) == 1000; }, 300));
    EXPECT_EQ(Util_GetItemCount(kPackageItem), 2);  // the package's items, as its pop-up shows
    EXPECT_EQ(store.commands("paysuc").size(), 1u);
    // The list after the purchase shows the shop again; the order was used once.
    ASSERT_TRUE(e2e.runUntil([&] { return e2e.server().receivedCount(IAP_LIST_REQ) == 3; }, 300));
    ASSERT_TRUE(e2e.runUntil([] { return !PageProbe::isOpen(kWaitingPage); }, 300));
    EXPECT_TRUE(PageProbe::isOpen(kDiamondShopPage));
    EXPECT_EQ(e2e.server().receivedCount(IAP_SIGN_REQ), 1);
    EXPECT_EQ(e2e.server().receivedCount(IAP_FINISH_REQ), 1);
}

// A receipt the store did not sign is refused with one box and released: the device holds it
// no more, so the heartbeats that follow do not offer it again.
TEST_F(ShopEndToEnd, AMadeUpReceiptIsRefusedOnceAndReleased) {
    store.signWith([](const std::string&) { return std::string("made-up"); });
    ASSERT_TRUE(reachTheCity());
    openTheShop();
    const int boxes = MessageBox_GetMessagesLen();
    ASSERT_TRUE(PageProbe::press(kDiamondShopPage, {EUIDiamondShop_List, EUIIapPanel_Buy}));
    ASSERT_TRUE(e2e.runUntil([&] { return !store.commands("removeReceipt").empty(); }, 600));
    ASSERT_EQ(MessageBox_GetMessagesLen(), boxes + 1);
    EXPECT_NE(MessageBox_GetRecord(boxes + 1)->info.find("The store cannot confirm this purchase."),
              std::string::npos);
    // Two heartbeats in the city: the device is asked for its receipts and has none.
    for (int i = 0; i < 70 * 4; ++i) {
        e2e.server().advanceClock(250);
        e2e.runFrames(1, 0.25);
    }
    EXPECT_GE(store.commands("popReceipt").size(), 2u);
    EXPECT_EQ(e2e.server().receivedCount(IAP_FINISH_REQ), 1);
    EXPECT_EQ(MessageBox_GetMessagesLen(), boxes + 1);
    EXPECT_EQ(AccountData_GetResNumByType(RES_DIAMOND), 500);
    EXPECT_EQ(Util_GetItemCount(kPackageItem), 0);
}

// The server forgets the signed order between the pay and the finish (a restart, a lost sign):
// the store's signature still proves the payment, so the purchase is credited once; the same
// receipt delivered again pays nothing.
TEST_F(ShopEndToEnd, AGenuineReceiptWithoutAnOpenOrderPaysOnce) {
    signAfter(
        [](devserver::World& world) { world.areaState<devserver::StoreOrders>().open.clear(); });
    ASSERT_TRUE(reachTheCity());
    openTheShop();
    const int boxes = MessageBox_GetMessagesLen();
    ASSERT_TRUE(PageProbe::press(kDiamondShopPage, {EUIDiamondShop_List, EUIIapPanel_Buy}));
    ASSERT_TRUE(e2e.runUntil([&] { return !store.commands("removeReceipt").empty(); }, 600));
    ASSERT_TRUE(e2e.runUntil([] { return AccountData_GetResNumByType(RES_DIAMOND) == 1000; }, 300));
    EXPECT_EQ(Util_GetItemCount(kPackageItem), 2);
    EXPECT_EQ(store.commands("paysuc").size(), 1u);
    EXPECT_EQ(MessageBox_GetMessagesLen(), boxes);  // no refusal

    // The device delivers the same receipt again: it is released, and nothing more is paid.
    ASSERT_EQ(store.paid().size(), 1u);
    qorex::PlatformBridge::GetInstance()->receiveFromDevice(store.paid()[0]);
    ASSERT_TRUE(e2e.runUntil([&] { return store.commands("removeReceipt").size() == 2; }, 600));
    e2e.runFrames(10);
    EXPECT_EQ(e2e.server().receivedCount(IAP_FINISH_REQ), 2);
    EXPECT_EQ(AccountData_GetResNumByType(RES_DIAMOND), 1000);
    EXPECT_EQ(Util_GetItemCount(kPackageItem), 2);
    EXPECT_EQ(store.commands("paysuc").size(), 1u);
    EXPECT_EQ(MessageBox_GetMessagesLen(), boxes);
}

// The package is withdrawn between the pay and the finish, and nothing else of its product is
// sold: the paid receipt stays on the device (never released unpaid) with one box, however often
// it is delivered; once the product is sold again, as another package, it pays once for it.
TEST_F(ShopEndToEnd, AWithdrawnPackagesSignedReceiptIsKeptUntilItsProductPaysIt) {
    nlohmann::json sold;
    signAfter([&](devserver::World& world) {
        nlohmann::json& packages = world.doc("platform")["iapPackages"];
        sold = packages;
        packages = nlohmann::json::array();
    });
    ASSERT_TRUE(reachTheCity());
    openTheShop();
    const int boxes = MessageBox_GetMessagesLen();
    ASSERT_TRUE(PageProbe::press(kDiamondShopPage, {EUIDiamondShop_List, EUIIapPanel_Buy}));
    ASSERT_TRUE(e2e.runUntil([&] { return e2e.server().receivedCount(IAP_FINISH_REQ) >= 1; }, 600));
    ASSERT_TRUE(e2e.runUntil([&] { return MessageBox_GetMessagesLen() == boxes + 1; }, 300));
    ASSERT_EQ(store.paid().size(), 1u);
    const int delivered = e2e.server().receivedCount(IAP_FINISH_REQ);
    qorex::PlatformBridge::GetInstance()->receiveFromDevice(store.paid()[0]);
    ASSERT_TRUE(
        e2e.runUntil([&] { return e2e.server().receivedCount(IAP_FINISH_REQ) > delivered; }, 600));
    e2e.runFrames(10);
    EXPECT_TRUE(store.commands("removeReceipt").empty());
    EXPECT_EQ(AccountData_GetResNumByType(RES_DIAMOND), 500);
    EXPECT_EQ(MessageBox_GetMessagesLen(), boxes + 1);  // the one box

    e2e.server().run([&] {
        sold[0]["ID"] = 8;  // the same product, sold again as another package
        e2e.server().world().doc("platform")["iapPackages"] = sold;
    });
    qorex::PlatformBridge::GetInstance()->receiveFromDevice(store.paid()[0]);
    ASSERT_TRUE(e2e.runUntil([&] { return store.commands("removeReceipt").size() == 1; }, 600));
    ASSERT_TRUE(e2e.runUntil([] { return AccountData_GetResNumByType(RES_DIAMOND) == 1000; }, 300));
    EXPECT_EQ(Util_GetItemCount(kPackageItem), 2);
    EXPECT_EQ(store.commands("paysuc").size(), 1u);
}

TEST_F(ShopEndToEnd, AHeldMonthlyCardIsClaimedOnceAfterTheClouds) {
    e2e.server().run([&] {
        e2e.server().world().doc("shop")["cards"] = nlohmann::json::array(
            {{{"user", 1001}, {"card", MONTH_CARD}, {"dailyDiamonds", 100}, {"days", 30}}});
    });
    ASSERT_TRUE(reachTheCity());
    ASSERT_TRUE(e2e.runUntil([] { return AccountData_GetResNumByType(RES_DIAMOND) == 600; }, 600));
    // The check after the claim's answer finds the card's next due time a day away.
    e2e.runFrames(300);
    EXPECT_EQ(e2e.server().receivedCount(IAP_CARD_DAILY_DIAMONDS_REQ), 1);
    EXPECT_EQ(AccountData_GetResNumByType(RES_DIAMOND), 600);
}

TEST_F(ShopEndToEnd, APushedOfferShowsInTheCityAndFromTheMapOnceTheCloudsOpenOnTheCity) {
    ASSERT_TRUE(reachTheCity());
    ASSERT_TRUE(reachAfterClouds(qorex::enGameState_MainCity));
    protocol::IAPListInfo offers;
    protocol::IAPPackageInfo* offer = offers.add_list();
    offer->set_id(21);
    offer->set_type(IAP_PUSH_PKG);
    offer->set_productid("gems_gift");
    offer->set_diamonds(900);
    offer->set_endtime(e2e.server().nowMs() + 3'600'000);
    e2e.server().push(1001, IAP_LIST_NTF, offers);
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kPushOfferPage); }, 300));
    EXPECT_EQ(PageProbe::text(kPushOfferPage, {EUIDiamondShop_PushTemplate, EUIIapPanel_Diamonds}),
              "900");
    UI_ClosePageLayerByName(kPushOfferPage);

    Loading_MistClose(gamestate_Start_load_WorldMap, kCityMistCloseFrom, kCityMistCloseTo);
    ASSERT_TRUE(reachAfterClouds(qorex::enGameState_WildMap));
    e2e.server().push(1001, IAP_LIST_NTF, offers);
    e2e.runFrames(30);
    EXPECT_FALSE(PageProbe::isOpen(kPushOfferPage));
    Loading_MistClose([] { gamestate_Start_load_MainCity(0); }, kWorldMistCloseFrom,
                      kWorldMistCloseTo);
    ASSERT_TRUE(reachAfterClouds(qorex::enGameState_MainCity));
    EXPECT_TRUE(PageProbe::isOpen(kPushOfferPage));
}

}  // namespace
}  // namespace polis::test
