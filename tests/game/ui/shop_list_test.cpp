// The diamond shop's list road: the run's first list only asks the device for prices, later
// lists open the shop with one panel per known kind, prices from the device or the package, and
// the buy tap's sign request and answer.
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/menubar/MainMenuBar/DiamondShop.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CGameLogic.h"
#include "qorex/Cjson.h"
#include "qorex/UIConstants.h"
#include "tests/support/PageProbe.h"
#include "tests/support/ShopFixture.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

// Adds helpers that read a shown panel by its index and a tag path, and one that plays the
// device's price answer. An index counts the panels shown, which differs from a package's place in
// the list once a kind gets no panel.
class ShopList : public ShopFixture {
  protected:
    // The ASSERT leaves only this helper when the text doesn't parse. The calling test runs on,
    // without device prices.
    void prices(const std::string& json) {
        std::unique_ptr<qorex::Cjson> answer = qorex::Cjson::Create(json);
        ASSERT_TRUE(answer);
        MaiMenuBar_IAPListPrice(*answer);
    }
    static std::string panelText(int index, std::initializer_list<int> tags) {
        return PageProbe::textOf(pathIn(shownPanel(index), tags));
    }
    // A tag that isn't found turns the rest of the walk into null, so callers get null instead of
    // a crash halfway down the path.
    static engine::Node* pathIn(engine::Node* node, std::initializer_list<int> tags) {
        for (int tag : tags) node = node ? UI_GetNode(node, tag) : nullptr;
        return node;
    }
    // A missing widget counts as not shown. A true result therefore proves that it exists and is
    // visible, while a false one doesn't tell the two reasons apart.
    static bool panelShows(int index, int tag) {
        engine::Node* n = pathIn(shownPanel(index), {tag});
        return n && n->isVisible();
    }
};

TEST_F(ShopList, TheFirstListOfARunOnlyAsksForPricesAndLaterListsOpenTheShop) {
    enterState(enGameState_MainCity);
    MainMenuBar_OpenMainMenuBarForState(enGameState_MainCity);
    // Opening the main menu bar in the city sends the run's first list request, without any tap on
    // the diamonds.
    ASSERT_EQ(sent(IAP_LIST_REQ), 1);
    EXPECT_TRUE(PageProbe::isOpen(kWaitingPage));
    const auto req = lastSent<protocol::IAPListReq>(IAP_LIST_REQ);
    EXPECT_EQ(req.iaptype(), IAP_TYPE_GPLAY);
    EXPECT_EQ(req.locale(), 0);

    // Two packages of one product are asked for once.
    protocol::IAPListInfo list = listOf({package(1, IAP_COMMON_PKG), package(2, IAP_SPECIAL_PKG)});
    // Index 1 is the second package. Giving it the first one's product leaves two packages with
    // one id, so the query below must hold id1 alone and no second entry.
    list.mutable_list(1)->set_productid("gems_1");
    answerList(list);
    // The first answer takes down the waiting page even though no shop opens, otherwise the player
    // would be stuck behind it.
    EXPECT_FALSE(PageProbe::isOpen(kWaitingPage));
    EXPECT_FALSE(PageProbe::isOpen(kDiamondShopPage));
    EXPECT_EQ(deviceCommands("querySku"),
              std::vector<std::string>{R"({"cmd":"querySku","id1":"gems_1"})"});

    // A bar built again in this run asks nothing; every buy-diamonds tap asks again.
    PageProbe::freshScreen();
    MainMenuBar_OpenMainMenuBarForState(enGameState_MainCity);
    EXPECT_EQ(sent(IAP_LIST_REQ), 1);
    ASSERT_TRUE(pressDiamonds());
    answerList(list);
    EXPECT_TRUE(PageProbe::isOpen(kDiamondShopPage));
    EXPECT_TRUE(PageProbe::page(kDiamondShopPage)->checkSubFlag(EUIWidgetFlag_HideMapLevel));
    ASSERT_TRUE(
        PageProbe::tap(kDiamondShopPage, {EUIDiamondShop_CloseFrame, EUIDiamondShop_Close}));
    EXPECT_FALSE(PageProbe::isOpen(kDiamondShopPage));
    ASSERT_TRUE(pressDiamonds());
    // One request came from the first bar and two from the taps. The bar that was built again
    // added none.
    EXPECT_EQ(sent(IAP_LIST_REQ), 3);
    // The second list brought no new query: prices are asked for once, on the run's first list.
    EXPECT_EQ(deviceCommands("querySku").size(), 1u);
}

// An empty answer still uses up the run's first list. The next one opens the shop at once, and
// since the query belongs to the first list alone, its prices are never asked for.
TEST_F(ShopList, AnEmptyFirstListAsksForNoPricesThenOrLater) {
    answerList({});
    answerList(listOf({package(1, IAP_COMMON_PKG)}));
    EXPECT_TRUE(PageProbe::isOpen(kDiamondShopPage));
    EXPECT_TRUE(deviceCommands("querySku").empty());
}

TEST_F(ShopList, PanelsFollowThePackageKindAndUnknownKindsKeepTheNumbering) {
    // With a fixed clock the remaining time is known exactly: 3,600,000 ms must read as 01:00:00.
    harness.clock().set(1'000'000);
    const int64_t inAnHour = 1'000'000 + 3'600'000;
    protocol::IAPPackageInfo plain = package(1, IAP_COMMON_PKG, "LC_OTHER_IAP_PurchaseS2");
    plain.set_endtime(inAnHour);
    protocol::IAPPackageInfo timed = package(2, IAP_SPECIAL_PKG);
    timed.set_endtime(inAnHour);
    protocol::IAPPackageInfo untimed = package(3, IAP_COMMON_PKG);
    // Kind 99 matches no known panel, so the package is skipped on screen but keeps its place in
    // the numbering.
    protocol::IAPPackageInfo unknown = package(4, 99);
    protocol::IAPPackageInfo card = package(5, IAP_MONTHLY_CARD, "LC_OTHER_PrizeCenter_Type1");
    card.set_endtime(inAnHour);
    protocol::IAPPackageInfo purple = package(6, IAP_PUSH_PKG);
    purple.set_titlecorlor(1);
    purple.set_endtime(inAnHour);
    protocol::IAPPackageInfo red = package(7, IAP_PUSH_PKG);
    red.set_titlecorlor(2);
    openShop(listOf({plain, timed, untimed, unknown, card, purple, red}));
    ASSERT_EQ(shopList()->getItems().size(), 6u);

    // The number is the package's place in the list, counted from 1. The card is the fourth panel,
    // index 3, but has number 5 because the unknown kind took 4. An end time alone doesn't bring a
    // count-down: the plain package and the card both have one and show none.
    const struct {
        int index, number;
        const char* title;
        bool countDown;
    } cases[] = {{0, 1, "", false},
                 {1, 2, "Builder's chest", true},
                 {2, 3, "Builder's chest", false},
                 {3, 5, "Monthly card: daily diamonds", false},
                 {4, 6, "Builder's chest", true},
                 {5, 7, "Builder's chest", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(pathIn(shownPanel(c.index), {EUIIapPanel_Buy})->getUserInt(), c.number);
        EXPECT_EQ(pathIn(shownPanel(c.index), {EUIIapPanel_More})->getUserInt(), c.number);
        EXPECT_EQ(panelShows(c.index, EUIIapPanel_CountDown), c.countDown);
        EXPECT_EQ(panelText(c.index, {EUIIapPanel_Title}), c.title);
        // An empty title marks the plain panel, whose template isn't expected to hold the
        // count-down's decoration, so there is nothing to compare.
        if (*c.title) {
            EXPECT_EQ(panelShows(c.index, EUIIapPanel_CountDownDeco), c.countDown);
        }
    }
    EXPECT_EQ(panelText(1, {EUIIapPanel_CountDown}), "01:00:00");
    // The fixture's packages hold 1200 diamonds plus their id, here 1200 + 2, shown with a
    // thousands separator.
    EXPECT_EQ(panelText(1, {EUIIapPanel_Diamonds}), "1,202");
    EXPECT_EQ(panelText(1, {EUIIapPanel_SubTitle2}), "+10%");
    EXPECT_EQ(panelText(1, {EUIIapPanel_SubTitle1}), "Marble for your next builds");
    // The pushed styles.
    const auto background = [&](int i) {
        // The cast relies on the background being an ImageView, which the layout tests pin for the
        // pushed template. Only the indexes of pushed panels, 4 and 5, may be passed in.
        return static_cast<engine::ImageView*>(pathIn(shownPanel(i), {EUIIapPanel_Background}))
            ->getTextureFile();
    };
    EXPECT_EQ(background(4), "ui_gift_bg_purple.png");
    EXPECT_TRUE(panelShows(4, EUIIapPanel_PurpleDeco));
    EXPECT_FALSE(panelShows(4, EUIIapPanel_RedDeco));
    EXPECT_EQ(background(5), "ui_gift_bg_red.png");
    EXPECT_FALSE(panelShows(5, EUIIapPanel_PurpleDeco));
    EXPECT_TRUE(panelShows(5, EUIIapPanel_RedDeco));

    // The buy button after the unknown kind still buys its own package.
    PageProbe::press(pathIn(shownPanel(3), {EUIIapPanel_Buy}));
    // Counting panels instead of list places would send package 4, the unknown kind.
    EXPECT_EQ(lastSent<protocol::IAPCommonReq>(IAP_SIGN_REQ).packageid(), 5);
}

TEST_F(ShopList, PricesComeFromTheDeviceAndAnEmptyOrMissingPriceShowsThePackagesOwn) {
    // This first list only starts the price query. The prices have to arrive before the second
    // list, which builds the panels.
    answerList(listOf(
        {package(1, IAP_COMMON_PKG), package(2, IAP_COMMON_PKG), package(3, IAP_COMMON_PKG)}));
    prices(R"({"cmd":"skuDetails","gems_1":"4,99 €","gems_2":""})");
    EXPECT_FALSE(PageProbe::isOpen(kDiamondShopPage));
    ASSERT_TRUE(pressDiamonds());
    answerList(listOf(
        {package(1, IAP_COMMON_PKG), package(2, IAP_COMMON_PKG), package(3, IAP_COMMON_PKG)}));
    // Package 1 has a device price. The device's text for gems_2 is empty and gems_3 is absent
    // from the answer, so both fall back to the price the package itself carries.
    const char* expected[] = {"4,99 €", "$2.99", "$3.99"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(panelText(i, {EUIIapPanel_Buy, EUIIapPanel_Price}), expected[i]);
}

TEST_F(ShopList, ACountDownAtItsEndAsksForTheListWhoseAnswerReopensTheShop) {
    harness.clock().set(5'000'000);
    protocol::IAPPackageInfo timed = package(2, IAP_COMMON_PKG);
    timed.set_endtime(5'000'000 + 2'000);
    openShop(listOf({timed}));
    // One second in, the offer still has another to run. The next step goes to 2,500 ms, past the
    // end at 2,000, and must cause exactly one request, not one for each later tick.
    harness.advance(1'000);
    EXPECT_EQ(sent(IAP_LIST_REQ), 0);
    harness.advance(1'500);
    ASSERT_EQ(sent(IAP_LIST_REQ), 1);
    answerList(listOf({package(8, IAP_COMMON_PKG), package(9, IAP_COMMON_PKG)}));
    EXPECT_EQ(shopList()->getItems().size(), 2u);

    // A closed shop's countdowns ask for nothing.
    timed.set_endtime(GetCurrServerTime() + 1'000);
    const protocol::IAPListInfo again = listOf({timed});
    MainMenuBar_OpenDiamondShop(&again);
    UI_ClosePageLayerByName(kDiamondShopPage);
    // The count-down would have ended after 1,000 ms. The request count staying at 1 shows that
    // closing the page stopped it.
    harness.advance(2'000);
    EXPECT_EQ(sent(IAP_LIST_REQ), 1);
}

// An offer whose end has passed shows no count-down and asks for no list, neither at once nor
// later: each answer would list it again behind a waiting page.
TEST_F(ShopList, AnExpiredOfferStartsNoCountDownAndAsksForNoList) {
    harness.clock().set(5'000'000);
    protocol::IAPPackageInfo expired = package(2, IAP_COMMON_PKG);
    expired.set_endtime(5'000'000 - 1'000);
    protocol::IAPPackageInfo pushed = package(3, IAP_PUSH_PKG);
    // One millisecond past the end already counts as expired, and the pushed panel must follow the
    // same rule as the ordinary one.
    pushed.set_endtime(5'000'000 - 1);
    openShop(listOf({expired, pushed}));
    EXPECT_FALSE(panelShows(0, EUIIapPanel_CountDown));
    EXPECT_FALSE(panelShows(1, EUIIapPanel_CountDown));
    // Waiting gives a count-down started by mistake the time to fire, which a check made right
    // after opening would miss.
    harness.advance(3'000);
    EXPECT_EQ(sent(IAP_LIST_REQ), 0);
}

class ShopPurchase : public ShopFixture {};

TEST_F(ShopPurchase, ABuyTapSignsTheOrderAndTheAnswerStartsTheStorePurchaseOnce) {
    // The channel decides the store type sent with the order. The rest of the request and the
    // purchase are the same in both rounds.
    const struct {
        int channel, iapType;
    } cases[] = {{0, IAP_TYPE_GPLAY}, {qorex::kReducedBuildChannelId, IAP_TYPE_GPLAY_1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channel);
        // The counts below expect exactly one sign request and one pay command, so what the
        // previous round sent has to go first.
        harness.clearSentPackets();
        harness.device().Clear();
        qorex::CGameLogic::GetInstance()->SetGameChannelID(c.channel);
        openShop(listOf({package(3, IAP_COMMON_PKG), package(4, IAP_SPECIAL_PKG)}));
        PageProbe::press(UI_GetNode(shownPanel(1), EUIIapPanel_Buy));
        EXPECT_TRUE(PageProbe::isOpen(kWaitingPage));
        ASSERT_EQ(sent(IAP_SIGN_REQ), 1);
        const auto req = lastSent<protocol::IAPCommonReq>(IAP_SIGN_REQ);
        EXPECT_EQ(req.iaptype(), c.iapType);
        EXPECT_EQ(req.token(), "sess-9");
        // The has_ checks tell a field sent with an empty or zero value from one left out. The
        // request must carry these fields explicitly, even though their values are the defaults.
        EXPECT_TRUE(req.has_appstore() && req.appstore().empty());
        EXPECT_EQ(req.packageid(), 4);
        EXPECT_EQ(req.packagecount(), 1);
        EXPECT_EQ(req.productid(), "gems_4");
        EXPECT_TRUE(req.has_touserid() && req.touserid() == 0);
        EXPECT_TRUE(req.has_extdata() && req.extdata().empty());

        protocol::IAPCommonRsp ok;
        ok.set_code(0);
        // Only the code is filled in, so the partial form is used: it doesn't insist on required
        // fields being set.
        harness.injectPacket(IAP_SIGN_RSP, ok.SerializePartialAsString());
        EXPECT_FALSE(PageProbe::isOpen(kWaitingPage));
        const auto pay = deviceCommands("pay");
        ASSERT_EQ(pay.size(), 1u);
        std::unique_ptr<qorex::Cjson> json = qorex::Cjson::Create(pay[0]);
        EXPECT_EQ(json->GetValueStr("productID"), "gems_4");
        EXPECT_EQ(json->GetValueStr("productName"), "LC_IAP_Package_builder");
        // The package id travels with the purchase as text, while the diamond count is a number.
        EXPECT_EQ(json->GetValueStr("callBackInfo"), "4");
        EXPECT_EQ(json->GetValueInt("diamondCount"), 1204);
        // The same answer again finds no order pending.
        harness.injectPacket(IAP_SIGN_RSP, ok.SerializePartialAsString());
        EXPECT_EQ(deviceCommands("pay").size(), 1u);
    }
}

// A purchase needs both a pending order and an answer with code 0. First an approval comes with no
// order at all, then an order is refused.
TEST_F(ShopPurchase, ASignAnswerWithoutAnOrderOrWithARefusalStartsNoPurchase) {
    protocol::IAPCommonRsp ok;
    ok.set_code(0);
    harness.injectPacket(IAP_SIGN_RSP, ok.SerializePartialAsString());
    EXPECT_TRUE(deviceCommands("pay").empty());

    openShop(listOf({package(3, IAP_COMMON_PKG)}));
    PageProbe::press(UI_GetNode(shownPanel(0), EUIIapPanel_Buy));
    protocol::IAPCommonRsp refused;
    refused.set_code(7);
    harness.injectPacket(IAP_SIGN_RSP, refused.SerializePartialAsString());
    EXPECT_FALSE(PageProbe::isOpen(kWaitingPage));
    // The refusal has already dropped the order, so a late approval finds nothing to pay for.
    harness.injectPacket(IAP_SIGN_RSP, ok.SerializePartialAsString());
    EXPECT_TRUE(deviceCommands("pay").empty());
}

}  // namespace
}  // namespace polis::test
