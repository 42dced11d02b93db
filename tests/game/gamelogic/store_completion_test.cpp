// Store purchase completion: the paid purchase's request, the credited purchase's pop-up, device
// report and list request (also for a pushed offer missing from the list), the receipt's release
// and the user's miscellaneous bits.
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/GameRecord.h"
#include "game/Gamelogic/Store.h"
#include "game/UISystem/RewardShowManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/login/Login/LoginSteps.h"
#include "tests/support/AccountFixture.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "game/Enum/DataFileType.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/CUIManger.h"
#include "qorex/Cjson.h"
#include "qorex/PlatformBridge.h"
#include "script/KeptGlobals.h"
#include "script/Registry.h"

#include <gtest/gtest.h>

namespace {

using polis::test::bytesOf;
using polis::test::PageProbe;

// Checks both ends of a store purchase: the request built from the device's message, and the
// server's answers fed in as packets. A credited package is compared in three places: the panels
// of the item pop-up, the exact command text given to the device, and the list request sent
// afterwards. The helpers build packages whose amounts reveal their order and put the offer list
// straight into its kept global. SetUp empties the device's commands and the sent packets, because
// the tests count both.
class StoreCompletion : public ::testing::Test {
  protected:
    void SetUp() override {
        PageProbe::freshScreen();
        // This token must come back in the purchase request, and the name, server and user id set
        // below must come back in the report to the device.
        s_GameServerPath().m_token = "sess-1";
        qorex::CAccountData* account = qorex::CAccountData::GetInstance();
        account->SetStringParam("Name", "Ari");
        account->SetIntParam("LocationServerID", 3);
        SetGameRecordConf("uid", "900000000123");
        harness.device().Clear();
        harness.clearSentPackets();
        // The item rows are needed twice: package() takes its ids from them, and the pop-up shows
        // only items that have a row.
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileItem));
    }

    // The single pushed offer's page on show, from its shipped layout.
    static void openPushOffer() {
        UI_CreatePageLayerByFileName(kPushOfferPage);
        ASSERT_TRUE(UI_HasPageLayer(kPushOfferPage));
    }

    // Builds a package whose product id and title follow from its id, so package 7 is "gems_7" and
    // "Chest 7". Diamonds and price are the same for each package.
    static protocol::IAPPackageInfo package(int id, int items, int type2Entries) {
        protocol::IAPPackageInfo p;
        p.set_id(id);
        p.set_productid("gems_" + std::to_string(id));
        p.set_title("Chest " + std::to_string(id));
        p.set_diamonds(500);
        p.set_price(499);
        // These entries come before the real items, so the pop-up must tell them apart by type;
        // one that merely took the first entries would show x500.
        for (int i = 0; i < type2Entries; ++i) {
            protocol::IAPItemInfo* e = p.add_list();
            e->set_type(kIapEntryNotAnItem);
            e->mutable_item()->set_id(6);
            e->mutable_item()->set_amount(500);
        }
        for (int i = 0; i < items; ++i) {
            protocol::IAPItemInfo* e = p.add_list();
            e->set_type(1);
            // The shipped items in table order: each has its row, so each shows.
            e->mutable_item()->set_id(qorex::CDataManager::GetInstance()
                                          ->GetGameDataByIndex(DataFileItem, i)
                                          ->GetInt("ID"));
            // The amount gives the position away: the item at index 0 shows x1, the one at index 9
            // shows x10.
            e->mutable_item()->set_amount(1 + i);
        }
        return p;
    }

    static void listPackages(std::initializer_list<protocol::IAPPackageInfo> packages) {
        // The list is written where the store keeps it, so a test needs no list packet.
        protocol::IAPListInfo& list =
            script::KeptGlobals::instance().keep<protocol::IAPListInfo>("g_IAPListInfo");
        // A kept global outlives a single test, so the packages of an earlier one have to go
        // first.
        list.Clear();
        for (const auto& p : packages) *list.add_list() = p;
    }

    // Packs the server's answer for a credited purchase; the receipt is a fixed text that must
    // turn up again in the device report.
    std::string credit(const protocol::IAPPackageInfo& p) {
        protocol::IAPFinishRsp rsp;
        rsp.set_receipt("receipt-secret");
        *rsp.mutable_package() = p;
        return bytesOf(rsp);
    }

    // The amounts shown on the item pop-up's panels, in order.
    static std::vector<std::string> shownAmounts() {
        std::vector<std::string> out;
        for (int tag : kRewardPanelTags) {
            // Hidden panels are skipped, so the length of the result is the number of items on
            // show.
            if (PageProbe::visible(kRewardItemPage, tag))
                out.push_back(PageProbe::text(kRewardItemPage, {tag, kRewardPanelAmountTag}));
        }
        return out;
    }

    polis::test::Harness harness;
};

TEST_F(StoreCompletion, APaidPurchaseSendsItsReceiptForCrediting) {
    const struct {
        // The channel alone decides the purchase type in the request: channel 0 gives the first
        // type, the reduced build's channel the second.
        int channel;
        int iapType;
    } cases[] = {{0, IAP_TYPE_GPLAY}, {qorex::kReducedBuildChannelId, IAP_TYPE_GPLAY_1}};
    for (const auto& c : cases) {
        harness.clearSentPackets();
        qorex::CGameLogic::GetInstance()->SetGameChannelID(c.channel);
        // The device sends its numbers as text, so "7" must become package id 7 and the stamp a
        // number. OriginalJson is JSON inside a string; one level of escaping is removed, which
        // leaves {"order":1} as the receipt.
        std::unique_ptr<qorex::Cjson> cmd = qorex::Cjson::Create(
            R"({"cmd":"googlepay","productID":"gems_7","id":"7","OriginalJson":"{\"order\":1}",)"
            R"("Signature":"c2ln","timeStamp":"1700000123"})");
        ASSERT_TRUE(cmd);
        // Twice: the purchase and a re-delivery of the same receipt.
        Gamelogic_IapFinishReq(*cmd);
        Gamelogic_IapFinishReq(*cmd);
        // A re-delivered receipt is sent again and not swallowed, since the first request may have
        // been lost.
        ASSERT_EQ(harness.sentPackets().size(), 2u);
        EXPECT_FALSE(UI_HasPageLayer("UI/Waiting_connect"));
        for (const auto& packet : harness.sentPackets()) {
            EXPECT_EQ(packet.command, IAP_FINISH_REQ);
            protocol::IAPFinishInfo info;
            ASSERT_TRUE(info.ParseFromString(packet.body));
            EXPECT_EQ(info.iaptype(), c.iapType);
            // The has_ checks matter because an unset field also reads as 0 or empty; the field
            // must really be present in the message.
            EXPECT_TRUE(info.has_currencytype() && info.currencytype() == 0);
            EXPECT_TRUE(info.has_price() && info.price() == 0);
            EXPECT_EQ(info.token(), "sess-1");
            EXPECT_EQ(info.productid(), "gems_7");
            EXPECT_TRUE(info.has_transactionid() && info.transactionid().empty());
            EXPECT_EQ(info.packageid(), 7);
            EXPECT_EQ(info.receipt(), R"({"order":1})");
            EXPECT_EQ(info.signature(), "c2ln");
            EXPECT_TRUE(info.has_cardid() && info.has_cardpwd());
            EXPECT_EQ(info.clientpayseq(), 1700000123);
        }
    }
}

TEST_F(StoreCompletion, ACreditedPurchaseShowsItsItemsReportsToTheDeviceAndAsksForTheList) {
    // The credited package is in the list and is larger than the pop-up: 2 type-2 entries and 12
    // items, of which ten are shown.
    listPackages({package(4, 1, 0), package(7, 12, 2)});
    openPushOffer();
    harness.injectPacket(IAP_FINISH_RSP, credit(package(7, 12, 2)));

    // The type-2 entries are left out, and the pop-up shows the first ten.
    ASSERT_TRUE(PageProbe::isOpen(kRewardItemPage));
    std::vector<std::string> expected;
    for (int i = 1; i <= 10; ++i) expected.push_back("x" + std::to_string(i));
    EXPECT_EQ(shownAmounts(), expected);
    // The whole text is compared, so the order of the members counts, and so does their kind:
    // serverId and roleId are text, while count, diamondCount and Price are numbers.
    EXPECT_EQ(harness.device().Commands(),
              std::vector<std::string>{
                  R"({"cmd":"paysuc","productID":"gems_7","serverId":"3","productName":"Chest 7",)"
                  R"("roleName":"Ari","count":1,"diamondCount":500,"roleId":"900000000123",)"
                  R"("Price":499,"Receipt":"receipt-secret"})"});
    // The offer page is looked for only after half a second of frames, which gives its closing
    // time to finish.
    PageProbe::run(0.5);
    EXPECT_FALSE(PageProbe::isOpen(kPushOfferPage));
    ASSERT_FALSE(harness.sentPackets().empty());
    // Looking at the last packet is enough, because the list request must follow whatever else was
    // sent.
    EXPECT_EQ(harness.sentPackets().back().command, IAP_LIST_REQ);
}

TEST_F(StoreCompletion, APushedOfferMissingFromTheListStillCompletesFromTheAnswer) {
    // Package 90 is not in this list, so its items and product id can only come from the answer
    // itself.
    listPackages({package(4, 1, 0)});
    openPushOffer();
    harness.injectPacket(IAP_FINISH_RSP, credit(package(90, 2, 0)));
    EXPECT_EQ(shownAmounts(), (std::vector<std::string>{"x1", "x2"}));
    ASSERT_EQ(harness.device().Commands().size(), 1u);
    EXPECT_NE(harness.device().Commands()[0].find(R"("productID":"gems_90")"), std::string::npos);
    PageProbe::run(0.5);
    EXPECT_FALSE(PageProbe::isOpen(kPushOfferPage));
    EXPECT_EQ(harness.sentPackets().back().command, IAP_LIST_REQ);
}

TEST_F(StoreCompletion, APackageOfDiamondsAloneShowsNoPopUpButIsReported) {
    // The package holds a single type-2 entry, so nothing is left for the pop-up once such entries
    // are dropped.
    listPackages({package(5, 0, 1)});
    harness.injectPacket(IAP_FINISH_RSP, credit(package(5, 0, 1)));
    EXPECT_FALSE(PageProbe::isOpen(kRewardItemPage));
    EXPECT_EQ(harness.device().Commands().size(), 1u);
}

TEST_F(StoreCompletion, TheServersSequenceReleasesTheReceipt) {
    protocol::SingleInt32 seq;
    seq.set_id(1700000123);
    harness.injectPacket(IAP_SYNC_SEQ, bytesOf(seq));
    // The sequence arrives as a number, but the device expects the stamp as text.
    EXPECT_EQ(harness.device().Commands(),
              std::vector<std::string>{R"({"cmd":"removeReceipt","timeStamp":"1700000123"})"});
}

// A millisecond stamp does not fit the schema's 32-bit sequence: the release still names the
// receipt by the stamp the device gave.
TEST_F(StoreCompletion, TheReleaseNamesTheWholeStampOfTheReceipt) {
    std::unique_ptr<qorex::Cjson> cmd = qorex::Cjson::Create(
        R"({"cmd":"googlepay","productID":"gems_7","id":"7","OriginalJson":"r",)"
        R"("Signature":"s","timeStamp":"1700000123456"})");
    Gamelogic_IapFinishReq(*cmd);
    ASSERT_EQ(harness.sentPackets().size(), 1u);
    protocol::IAPFinishInfo info;
    ASSERT_TRUE(info.ParseFromString(harness.sentPackets()[0].body));
    protocol::SingleInt32 seq;
    // The answer echoes whatever number the request carried. The test therefore does not depend on
    // how the stamp is shortened, only on the shortened number leading back to the full one.
    seq.set_id(info.clientpayseq());
    harness.injectPacket(IAP_SYNC_SEQ, bytesOf(seq));
    EXPECT_EQ(harness.device().Commands(),
              std::vector<std::string>{R"({"cmd":"removeReceipt","timeStamp":"1700000123456"})"});
}

TEST_F(StoreCompletion, ACreditAnsweredTwiceIsShownAndReportedOnce) {
    listPackages({package(7, 2, 0)});
    harness.injectPacket(IAP_FINISH_RSP, credit(package(7, 2, 0)));
    ASSERT_EQ(harness.device().Commands().size(), 1u);
    // The first pop-up has to be gone before the repeat arrives, or it would be mistaken for a
    // second one.
    UI_ClosePageLayerByName(kRewardItemPage);
    PageProbe::run(0.5);
    harness.injectPacket(IAP_FINISH_RSP, credit(package(7, 2, 0)));
    // The commands are not cleared in between, so a count of 1 means that the second answer added
    // no report.
    EXPECT_EQ(harness.device().Commands().size(), 1u);
    EXPECT_FALSE(PageProbe::isOpen(kRewardItemPage));
}

TEST_F(StoreCompletion, MiscBitsAreStoredOnlyWhenCarried) {
    qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    account->SetInt64Param("MISC_BITS", 9);
    // An empty body is a valid message without an id. Reading the id anyway would give 0 and wipe
    // the stored 9.
    harness.injectPacket(SYNC_USER_MISC_BITS, "");
    EXPECT_EQ(account->GetInt64Param("MISC_BITS"), 9);
    protocol::SingleInt64 bits;
    // Bit 40 lies outside 32 bits, so a store or read that narrows the value would lose it. The
    // int64_t operand is needed because shifting a plain int that far is undefined.
    bits.set_id(int64_t{1} << 40);
    harness.injectPacket(SYNC_USER_MISC_BITS, bytesOf(bits));
    EXPECT_EQ(account->GetInt64Param("MISC_BITS"), int64_t{1} << 40);
}

}  // namespace
