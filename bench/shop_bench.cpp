// The shop's opening costs: a list of twelve packages (three contents each) shown again with
// every panel cached, the same with the cache emptied first (every panel and row built), and a
// list answer from the wire that opens the shop with warm panels.
#include "CProto1.pb.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/ui/menubar/MainMenuBar/DiamondShop.h"
#include "qorex/CDataManager.h"
#include "script/KeptGlobals.h"
#include "tests/support/Harness.h"

#include <benchmark/benchmark.h>

namespace {

// Measures what it costs to show one fixed package list in three situations. ShopBench does the
// shared preparation: it loads the tables, builds the list and opens the shop once before timing
// starts. The benchmarks then differ only in what comes before each further open: nothing, a
// clearing of the cache, or a trip of the serialized list through the harness as a packet.
constexpr int kPackages = 12;

// Ids run from 100 to 111 and the four kinds repeat, so each kind appears three times. Package 5,
// for example, is an IAP_SPECIAL_PKG with id 105 and 3000 diamonds.
protocol::IAPListInfo twelvePackages() {
    protocol::IAPListInfo list;
    const int kinds[] = {IAP_COMMON_PKG, IAP_SPECIAL_PKG, IAP_MONTHLY_CARD, IAP_PUSH_PKG};
    for (int i = 0; i < kPackages; ++i) {
        protocol::IAPPackageInfo* p = list.add_list();
        p->set_id(100 + i);
        p->set_type(kinds[i % 4]);
        p->set_productid("gems_" + std::to_string(i));
        p->set_title(i == 0 ? "LC_OTHER_IAP_PurchaseS2" : "LC_IAP_pack");
        p->set_diamonds(500 * (i + 1));
        // Odd packages get an end time and even ones 0. As the kinds cycle by four, the special
        // and push packages have an end time and the common and monthly ones do not.
        p->set_endtime(i % 2 ? 4'000'000'000'000 : 0);
        p->set_disprice("$4.99");
        for (int c = 0; c < 3; ++c) {
            protocol::IAPItemInfo* e = p->add_list();
            e->set_type(c == 2 ? 2 : 1);
            e->mutable_item()->set_id(c == 2 ? 4 : 101 + c);
            e->mutable_item()->set_amount(c + 1);
        }
    }
    return list;
}

// The harness is a member, so it is already built when the constructor body loads tables and opens
// the shop.
struct ShopBench {
    ShopBench() {
        polis::test::loadFixtureTables("shop",
                                       {{DataFileItem, "ItemData.bin", qorex::enDateKeyType_oneKey},
                                        {DataFileText, "text_en.bin", qorex::enDataKeyType_text}});
        script::KeptGlobals::instance().keep<bool>(kNeedQueryGlobal) = false;
        list = twelvePackages();
        MainMenuBar_OpenDiamondShop(&list);
    }
    polis::test::Harness harness;
    protocol::IAPListInfo list;
};

void BM_OpenTheShopWithCachedPanels(benchmark::State& state) {
    ShopBench bench;
    for (auto _ : state) MainMenuBar_OpenDiamondShop(&bench.list);
}
BENCHMARK(BM_OpenTheShopWithCachedPanels)->Unit(benchmark::kMicrosecond);

void BM_OpenTheShopBuildingEveryPanel(benchmark::State& state) {
    ShopBench bench;
    for (auto _ : state) {
        // The clearing sits inside the timed loop, so its own cost is part of the result.
        ClearIAPInfo();
        MainMenuBar_OpenDiamondShop(&bench.list);
    }
}
BENCHMARK(BM_OpenTheShopBuildingEveryPanel)->Unit(benchmark::kMicrosecond);

void BM_ListAnswerOpensTheShop(benchmark::State& state) {
    ShopBench bench;
    // Serialized once, outside the loop, so that encoding the list is not measured.
    const std::string body = bench.list.SerializeAsString();
    for (auto _ : state) bench.harness.injectPacket(IAP_LIST_RSP, body);
}
BENCHMARK(BM_ListAnswerOpensTheShop)->Unit(benchmark::kMicrosecond);

}  // namespace
