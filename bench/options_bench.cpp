// The player options' heaviest page work: a rankings answer of 100 entries drawn with the row
// cache warm (every tab after the first), the same from the wire, and the flag page's 91 flags.
#include "CProto1.pb.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/ui/options/UserOption_language/UserOption_language.h"
#include "game/ui/options/UserOption_rank.h"
#include "qorex/CDataManager.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include <benchmark/benchmark.h>

namespace {

// Measures the rankings and flag pages, starting from a synthetic answer that is serialized once
// and then reused. A shared fixture opens the rankings page and injects that answer before any
// timing starts. The benchmarks then redraw from the data already held, inject the same bytes
// again, or open and close the flag page.
std::string hundredEntries() {
    protocol::OneRankList list;
    list.set_type(USER_POWER_RANK);
    for (int i = 1; i <= kRankListCount; ++i) {
        protocol::ProRankInfo* e = list.add_list();
        e->set_rank(i);
        e->set_alliance(i % 3 ? "HOP" : "");
        e->set_name("Player" + std::to_string(i));
        e->set_power(2'000'000 - i * 1000);
        e->set_icon(i % 8 + 1);
        e->set_godid(i % 3 + 1);
    }
    list.mutable_myinfo()->set_rank(42);
    return list.SerializePartialAsString();
}

// Members are built before the constructor body runs, so the harness already exists when the
// screen and tables are set up.
struct OptionsBench {
    OptionsBench() {
        polis::test::PageProbe::freshScreen();
        polis::test::loadFixtureTables("options",
                                       {{DataFileText, "text_en.bin", qorex::enDataKeyType_text}});
        body = hundredEntries();
        // The page opens before the answer arrives, so this first, untimed answer finds it on
        // screen and later draws start with warm rows.
        UserOption_rank_OpenPage();
        harness.injectPacket(DETAIL_RANKLIST_ACK, body);
    }
    polis::test::Harness harness;
    std::string body;
};

void BM_RankListRedrawWithWarmRows(benchmark::State& state) {
    OptionsBench bench;
    engine::Widget* page = UI_GetPageLayerByName(kUserOptionRankPage);
    // Redraws without injecting a packet, so parsing the answer is not part of this figure.
    for (auto _ : state) UserOption_rank_RefreshList(page);
}
BENCHMARK(BM_RankListRedrawWithWarmRows)->Unit(benchmark::kMicrosecond);

void BM_RankAnswerFromTheWire(benchmark::State& state) {
    OptionsBench bench;
    // Reuses the stored body, which keeps the cost of building and serializing the entries out of
    // the timing.
    for (auto _ : state) bench.harness.injectPacket(DETAIL_RANKLIST_ACK, bench.body);
}
BENCHMARK(BM_RankAnswerFromTheWire)->Unit(benchmark::kMicrosecond);

void BM_OpenTheFlagPage(benchmark::State& state) {
    OptionsBench bench;
    for (auto _ : state) {
        UserOption_Flag_OpenPage();
        // Closed in every pass so that the next one opens the page anew; the close is timed as
        // well.
        UI_ClosePageLayerByName(kUserOptionFlagPage);
    }
}
BENCHMARK(BM_OpenTheFlagPage)->Unit(benchmark::kMicrosecond);

}  // namespace
