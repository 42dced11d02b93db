// Using items with the missing count bought, the server's refusals that follow and the boxes
// they lead to, and the flag and switch helpers.
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/items/Material_List.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "engine/Button.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/CQXUtils.h"
#include "qorex/CUIManger.h"
#include "qorex/ClientSink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using polis::test::PageProbe;

using polis::test::kWaitingPage;
constexpr int kShieldItem = 96;

// The tests drive the helpers as the game would: a call sends packets that the harness records,
// and refusals are injected as server answers, whose effect is read from the open pages.
class Shortage : public ::testing::Test {
  protected:
    void SetUp() override {
        PageProbe::freshScreen();
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileItem));
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileShop));
        ASSERT_TRUE(polis::test::loadShippedTable(qorex::kDataFileText, "text_en.bin",
                                                  qorex::enDataKeyType_text));
        qorex::ClientSink* sink = qorex::ClientSink::GetInstance();
        sink->Connect("127.0.0.1", 1);
        // The connection comes up during a frame, so one has to run before it can be checked. The
        // packets are cleared last, so that nothing sent while connecting is counted as part of a
        // test.
        harness.runFrames(1);
        ASSERT_TRUE(sink->IsConnected());
        harness.clearSentPackets();
    }

    static void own(int itemId, int count) {
        qorex::CAccountData::GetInstance()->AddProItemDataScript(itemId, count);
    }
    // Builds the general answer the server gives to a request: which request it was, the result
    // code and a text or text key. Code 0 stands for success, so the same helper also delivers
    // good answers.
    void refuse(int api, int code, const std::string& msg) {
        protocol::CommonAckInfo ack;
        ack.set_api(api);
        ack.set_code(code);
        ack.set_msg(msg);
        harness.injectPacket(COMMON_ACK, ack.SerializeAsString());
    }
    // The box's green button, pressed once its open movement has played.
    static bool pressGet() {
        // The button cannot be hit while the box is still moving, so time has to pass before the
        // tap.
        PageProbe::run(0.3);
        return PageProbe::tap(kMessageBoxPage, {1486, 1487});
    }
    static bool waiting() { return PageProbe::isOpen(kWaitingPage); }

    polis::test::Harness harness;
};

TEST_F(Shortage, UsingMoreThanOwnedUsesWhatIsOwnedAndBuysTheRest) {
    // What is owned covers the count first and only the rest is bought: owning 2 and asking for 5
    // uses 2 and buys 3, while owning 9 and asking for 1 uses 1 and buys nothing.
    const struct {
        int owned, count;
        int used, bought;  // 0: not sent
    } cases[] = {{2, 5, 2, 3}, {5, 5, 5, 0}, {9, 1, 1, 0}, {0, 3, 0, 3}};
    for (const auto& c : cases) {
        // The stock is emptied for each case, as otherwise the 9 of the third would still be there
        // when the fourth expects none.
        qorex::CAccountData::GetInstance()->ClearProItemScript();
        if (c.owned > 0) own(kShieldItem, c.owned);
        harness.clearSentPackets();
        // The page from the previous case is closed, so the check at the end of the loop proves
        // that this call opened it.
        UI_ClosePageLayerByName(kWaitingPage);
        Util_UseAndBuyItem(kShieldItem, c.count);

        std::vector<qorex::Packet> sent = harness.sentPackets();
        // An index walks over the packets in sending order: the use request, if there is one, must
        // come before the purchase.
        size_t next = 0;
        if (c.used > 0) {
            ASSERT_GT(sent.size(), next) << c.owned << "/" << c.count;
            EXPECT_EQ(sent[next].command, USE_ITEM_REQ);
            protocol::UseItemInfo use;
            ASSERT_TRUE(use.ParseFromString(sent[next++].body));
            EXPECT_EQ(use.itemid(), kShieldItem);
            // The field has to be present and not merely read as 0, since an unset field returns
            // the same default value.
            EXPECT_TRUE(use.has_optype());
            EXPECT_EQ(use.optype(), 0);
            EXPECT_EQ(use.itemcnt(), c.used);
        }
        if (c.bought > 0) {
            ASSERT_GT(sent.size(), next) << c.owned << "/" << c.count;
            EXPECT_EQ(sent[next].command, BUY_ITEM_REQ);
            protocol::BuyItemInfo buy;
            ASSERT_TRUE(buy.ParseFromString(sent[next++].body));
            EXPECT_EQ(buy.itemid(), kShieldItem);
            EXPECT_EQ(buy.operation(), 1);
            EXPECT_TRUE(buy.has_discountid());
            EXPECT_EQ(buy.discountid(), 0);
            EXPECT_EQ(buy.cnt(), c.bought);
        }
        // The index now equals the number of expected packets, so a further request would show
        // here. For 5 owned and 5 asked it is 1.
        EXPECT_EQ(sent.size(), next) << c.owned << "/" << c.count;
        EXPECT_TRUE(waiting()) << c.owned << "/" << c.count;
    }
}

TEST_F(Shortage, NothingIsUsedForNoCountOrNoItem) {
    // Some shields are owned, so nothing but the count itself can stop the first two calls.
    own(kShieldItem, 4);
    // The first pair names the element type; the plain braces after it are converted to it.
    for (auto [item, count] : {std::pair{kShieldItem, 0}, {kShieldItem, -2}, {0, 3}, {-1, 3}}) {
        Util_UseAndBuyItem(item, count);
    }
    EXPECT_TRUE(harness.sentPackets().empty());
    EXPECT_FALSE(waiting());
}

TEST_F(Shortage, TooFewDiamondsForAPurchaseLeadsToTheStore) {
    Util_UseAndBuyItem(kShieldItem, 2);
    // The purchase request is dropped from the record, so the only packet counted after the press
    // is the store's.
    harness.clearSentPackets();
    refuse(BUY_ITEM_REQ, 21, "LC_ALERT_not_enough_diamond");
    // The purchase opened the waiting page and its refusal must end it, or the box would appear
    // under a page that still waits.
    EXPECT_FALSE(waiting());
    ASSERT_TRUE(PageProbe::isOpen(kMessageBoxPage));
    EXPECT_EQ(PageProbe::boxBody(), "Not enough diamonds.");
    EXPECT_EQ(PageProbe::text(kMessageBoxPage, 431), "Notice");
    EXPECT_EQ(PageProbe::text(kMessageBoxPage, {1489, 1490}), "Cancel");
    EXPECT_EQ(PageProbe::text(kMessageBoxPage, {1487, 1488}), "Get");
    auto* get = dynamic_cast<engine::Button*>(PageProbe::widget(kMessageBoxPage, 1487));
    ASSERT_NE(get, nullptr);
    EXPECT_EQ(get->getNormalTexture(), "ui_button_2.png");

    // The press closes the box and asks for the store's list, which opens the waiting page a
    // second time, now for the new request.
    ASSERT_TRUE(pressGet());
    EXPECT_FALSE(PageProbe::isOpen(kMessageBoxPage));
    ASSERT_EQ(harness.sentPackets().size(), 1u);
    EXPECT_EQ(harness.sentPackets()[0].command, IAP_LIST_REQ);
    protocol::IAPListReq request;
    ASSERT_TRUE(request.ParseFromString(harness.sentPackets()[0].body));
    EXPECT_EQ(request.iaptype(), IAP_TYPE_GPLAY);
    // The locale is sent explicitly although its value is 0, so its presence is checked as well as
    // its value.
    EXPECT_TRUE(request.has_locale());
    EXPECT_EQ(request.locale(), 0);
    EXPECT_TRUE(waiting());
}

TEST_F(Shortage, TheStoreOfTheReducedBuild) {
    // The channel has to be set before the press, as the store type goes into the request sent
    // then; here it is IAP_TYPE_GPLAY_1 and not IAP_TYPE_GPLAY.
    qorex::CGameLogic::GetInstance()->SetGameChannelID(qorex::kReducedBuildChannelId);
    Util_DiamondNotEnough();
    ASSERT_TRUE(pressGet());
    protocol::IAPListReq request;
    ASSERT_EQ(harness.sentPackets().size(), 1u);
    ASSERT_TRUE(request.ParseFromString(harness.sentPackets()[0].body));
    EXPECT_EQ(request.iaptype(), IAP_TYPE_GPLAY_1);
}

TEST_F(Shortage, TheDiamondBoxNamesThePriceOfARenameOrPortrait) {
    // Three outcomes by request: renaming and changing the portrait replace the text with one that
    // names the price, other requests show the text they were given, and a missing or empty text
    // falls back to the general question.
    const struct {
        std::optional<std::string_view> text;
        std::optional<int> command;
        const char* shown;
    } cases[] = {
        {std::nullopt, std::nullopt, "Not enough diamonds. Get more?"},
        {"Too few", std::nullopt, "Not enough diamonds. Get more?"},
        {"Too few", RENAME_REQ, "Not enough diamonds. You need 40\ndiamonds. Get more?"},
        {"Too few", SET_USER_ICON_REQ, "Not enough diamonds. You need 200\ndiamonds. Get more?"},
        {"Too few", BUY_ITEM_REQ, "Too few"},
        {"", DOCK_BUY_ITEM_REQ, "Not enough diamonds. Get more?"},  // a refusal without a text
    };
    for (const auto& c : cases) {
        // The box is left open between cases, so each call also has to replace the text of the one
        // before.
        Util_DiamondNotEnough(c.text, c.command);
        EXPECT_EQ(PageProbe::boxBody(), c.shown);
    }
    // A shop table that lacks the rename card's row (the fault shown) and prices the portrait
    // card apart from its fallback: the rename names its fallback, the portrait its row.
    ASSERT_TRUE(qorex::CDataManager::GetInstance()->LoadDataText(
        DataFileShop, "Key\tINT_ShopPrice\nicon_card\t250\n", qorex::enDateKeyType_strKey,
        "shop without the rename card"));
    Util_DiamondNotEnough("Too few", RENAME_REQ);
    EXPECT_EQ(PageProbe::boxBody(), "Not enough diamonds. You need 40\ndiamonds. Get more?");
    Util_DiamondNotEnough("Too few", SET_USER_ICON_REQ);
    EXPECT_EQ(PageProbe::boxBody(), "Not enough diamonds. You need 250\ndiamonds. Get more?");
}

TEST_F(Shortage, TooLittleOfAResourceLeadsToItsItemList) {
    // Each code stands for one resource, and the box looks the same for all five. What differs is
    // the list that opens after the press, so that is where the code has to arrive.
    const struct {
        int code;
        int resType;
    } cases[] = {{20, RES_COIN}, {22, RES_FOOD}, {23, RES_STONE}, {24, RES_IRON}, {25, RES_WOOD}};
    for (const auto& c : cases) {
        PageProbe::useSourceLayouts();
        // The list of the previous resource is closed first; left open, it would satisfy the check
        // even if the press did nothing.
        UI_ClosePageLayerByName(kMaterialListPage);
        harness.clearSentPackets();
        refuse(BUILDING_UPGRADE_REQ, c.code, "LC_COMMON_Resouece_lack");
        ASSERT_TRUE(PageProbe::isOpen(kMessageBoxPage)) << c.code;
        EXPECT_EQ(PageProbe::boxBody(), "Not enough resources.");
        EXPECT_EQ(PageProbe::text(kMessageBoxPage, 431), "Notice");
        EXPECT_EQ(PageProbe::text(kMessageBoxPage, {1487, 1488}), "Get");
        ASSERT_TRUE(pressGet()) << c.code;
        ASSERT_TRUE(PageProbe::isOpen(kMaterialListPage)) << c.code;
        EXPECT_TRUE(PageProbe::page(kMaterialListPage)->checkSubFlag(EUIWidgetFlag_HideMapLevel));
        EXPECT_EQ(Material_List_GetResType(), c.resType) << c.code;
        // Getting resources starts with the item list alone; unlike the way to the diamond store,
        // the press sends no request.
        EXPECT_TRUE(harness.sentPackets().empty()) << c.code;
    }
}

// A refusal whose key is empty or unknown still says what is short, as does one refused for
// diamonds without a text; a key of the table shows its own text.
TEST_F(Shortage, ARefusalWithoutATextStillSaysWhatIsShort) {
    // A known key wins over the code: 25 is the code for wood, yet the alliance shop's key shows
    // its own text. Only an empty or unknown key falls back to the general text for the code, so a
    // raw key is never expected on the screen.
    const struct {
        int code;
        const char* msg;
        const char* shown;
    } cases[] = {
        {22, "", "Not enough resources."},
        {24, "LC_NO_SUCH_KEY", "Not enough resources."},
        {25, "LC_ALLIANCE_guild_Alliance_shop_3", "Not enough alliance coins."},
        {21, "", "Not enough diamonds. Get more?"},
        {21, "LC_NO_SUCH_KEY", "Not enough diamonds. Get more?"},
        {21, "LC_ALERT_not_enough_diamond", "Not enough diamonds."},
    };
    for (const auto& c : cases) {
        UI_ClosePageLayerByName(kMessageBoxPage);
        refuse(DOCK_BUY_ITEM_REQ, c.code, c.msg);
        ASSERT_TRUE(PageProbe::isOpen(kMessageBoxPage)) << c.code;
        EXPECT_EQ(PageProbe::boxBody(), c.shown);
    }
}

TEST_F(Shortage, AnUnknownCodeOfTheResourceBoxOffersFood) {
    // Neither a text nor a known code is given, so the box uses its general text and the list
    // falls back to food.
    Util_ResourceNotEnough(std::nullopt, 99);
    EXPECT_EQ(PageProbe::boxBody(), "Not enough resources.");
    ASSERT_TRUE(pressGet());
    EXPECT_EQ(Material_List_GetResType(), RES_FOOD);
}

TEST_F(Shortage, OtherRefusalsShowTheirTextInOneButtonBox) {
    // Any positive code that is not a shortage gives a box with one button. Zero and the negative
    // code show nothing even though a text came with them.
    const struct {
        int code;
        const char* msg;
        const char* shown;  // nullptr: no box
    } cases[] = {
        {5, "LC_HINT_manage_access_text", "You do not have the rank to do this."},
        {20000, "Plain words", "Plain words"},  // not a text key: shown as it is
        {793, "LC_HINT_manage_access_text", "You do not have the rank to do this."},
        // No text of its own: the general box names the request.
        {793, "", "The server refused this request: buy\nitem."},
        {0, "LC_HINT_manage_access_text", nullptr},
        {-4, "LC_HINT_manage_access_text", nullptr},
    };
    for (const auto& c : cases) {
        UI_ClosePageLayerByName(kMessageBoxPage);
        // The waiting page is raised first because the two results exclude each other: a refusal
        // that shows a box ends the waiting, and an answer without a box leaves it open.
        WaitingConnnect_Start();
        refuse(BUY_ITEM_REQ, c.code, c.msg);
        EXPECT_EQ(PageProbe::isOpen(kMessageBoxPage), c.shown != nullptr) << c.code;
        EXPECT_EQ(waiting(), c.shown == nullptr) << c.code;
        // Without a box there are no widgets to read, so the checks of its text and button are
        // skipped.
        if (!c.shown) continue;
        EXPECT_TRUE(PageProbe::visible(kMessageBoxPage, 1484)) << c.code;
        EXPECT_EQ(PageProbe::boxBody(), c.shown) << c.code;
        EXPECT_EQ(PageProbe::text(kMessageBoxPage, 431), "Notice") << c.code;
        EXPECT_EQ(PageProbe::text(kMessageBoxPage, {1484, 16, 23}), "OK") << c.code;
    }
}

TEST_F(Shortage, TheExpiredEnvelopeIsTheOneCodeWithABoxOfItsOwn) {
    // Code and text are both needed: 793 with an empty or missing text is not handled, nor is a
    // text without a code. Code 21 is turned down here as well, since its box is made elsewhere.
    const struct {
        std::optional<int> code;
        std::optional<std::string_view> text;
        bool handled;
    } cases[] = {{793, "Gone", true},
                 {793, "", false},
                 {793, std::nullopt, false},
                 {std::nullopt, "Gone", false},
                 {21, "Gone", false}};
    for (const auto& c : cases) {
        UI_ClosePageLayerByName(kMessageBoxPage);
        // The result tells the caller whether a box was shown. On false nothing has been opened,
        // and the caller still has to deal with the refusal.
        EXPECT_EQ(Util_DoNormalErrorInfo(c.code, c.text), c.handled);
        EXPECT_EQ(PageProbe::isOpen(kMessageBoxPage), c.handled);
        if (c.handled) {
            EXPECT_EQ(PageProbe::boxBody(), "Gone");
            EXPECT_EQ(PageProbe::text(kMessageBoxPage, 431), "Notice");
            EXPECT_EQ(PageProbe::text(kMessageBoxPage, {1484, 16, 23}), "OK");
        }
    }
}

TEST_F(Shortage, RefusalsInADebugBuildNameTheRequestAndCode) {
    // The debug setting puts a line with the request number and the code in front of the text; the
    // player's text itself stays the same.
    qorex::CQXUtils::SetDebugVersion(true);
    refuse(BUY_ITEM_REQ, 5, "LC_HINT_manage_access_text");
    EXPECT_EQ(PageProbe::boxBody(), "api: " + std::to_string(BUY_ITEM_REQ) +
                                        " code: 5\nYou do not have the rank to do this.");
}

TEST_F(Shortage, RequestsWithTheirOwnFollowUpEndTheWaitingPageOnSuccess) {
    // For these four a successful answer ends the waiting page by itself. The purchase below is
    // the opposite case: its success leaves the page open, and neither kind shows a box.
    for (int api : {RENAME_REQ, UPGRADE_RESEARCH_REQ, LOGIN_REQ, FIX_CITY_ENDURE_REQ}) {
        WaitingConnnect_Start();
        refuse(api, 0, "");
        EXPECT_FALSE(waiting()) << api;
    }
    WaitingConnnect_Start();
    refuse(BUY_ITEM_REQ, 0, "");
    EXPECT_TRUE(waiting());
    EXPECT_FALSE(PageProbe::isOpen(kMessageBoxPage));
}

TEST_F(Shortage, ABodyThatIsNoAnswerChangesNothing) {
    WaitingConnnect_Start();
    // Each of the three bytes has its continuation bit set, so the first number of the message
    // never ends and parsing fails. The answer must then be ignored whole, without ending the
    // waiting page or opening a box.
    harness.injectPacket(COMMON_ACK, std::string("\xff\xff\xff", 3));
    EXPECT_TRUE(waiting());
    EXPECT_FALSE(PageProbe::isOpen(kMessageBoxPage));
}

TEST_F(Shortage, FlagsAndTheVipBadgeSwitch) {
    // Bits count from 0: 0b1010 has bits 1 and 3 set, so 1 is true and 2 false. Bit 40 shows that
    // the test works on 64 bits, and its value needs a 64-bit one to shift. In -1 each of the bits
    // 0 to 63 is set, but 64 lies outside and has to give false.
    const struct {
        int64_t value;
        int bit;
        bool set;
    } flags[] = {
        {0b1010, 1, true}, {0b1010, 2, false}, {int64_t{1} << 40, 40, true}, {-1, 64, false}};
    for (const auto& f : flags) EXPECT_EQ(Util_CheckFlag(f.value, f.bit), f.set) << f.bit;

    EXPECT_FALSE(Util_IsVipDisplayEnable());  // until the login sets it
    Util_SetVipDisplayEnable(true);
    EXPECT_TRUE(Util_IsVipDisplayEnable());
    Util_SetVipDisplayEnable(false);
    EXPECT_FALSE(Util_IsVipDisplayEnable());
    // The switch is turned on first, so that the false after reloading can only come from the
    // module's fresh start and not from the value set before.
    Util_SetVipDisplayEnable(true);
    harness.loader().unload("Util");
    harness.loader().require("Util");
    EXPECT_FALSE(Util_IsVipDisplayEnable());
}

}  // namespace
