// The watchtower: one TOWER_INFO notice of 40 warnings with the list page open (parse, sort,
// flags over the first 30, the list's 30 cached rows refilled), and the 500 ms tick with the
// alarm overlay open (one page lookup and one tint).
#include "CProto1.pb.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/ui/tower/Tower_Enemy/Tower_Enemy.h"
#include "qorex/CDataManager.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int64_t kNow = 1'800'000'000'000;

std::string notice(int count) {
    protocol::TowerList list;
    list.set_operatetype(1);
    for (int i = 0; i < count; ++i) {
        protocol::WarningInfo* w = list.add_warninglist();
        w->set_marchid(i + 1);
        w->set_type(1 + i % 6);
        w->set_progstart(kNow - 1000);
        w->set_progend(kNow + 1000 * ((i * 37) % 400 + 1));
        w->mutable_dstpos()->set_xpos(100 + i);
        w->mutable_dstpos()->set_ypos(200);
        w->set_otherusername("Kleon");
        w->mutable_alliance()->set_abbr("HOP");
        for (int kind : {16, 12, 8, 4}) {
            protocol::ProArmyInfo* army = w->add_armylist();
            army->set_armytype(kind);
            army->set_armycount(100 * kind);
        }
    }
    return list.SerializeAsString();
}

void boot(polis::test::Harness& harness) {
    polis::test::PageProbe::freshScreen();
    polis::test::loadFixtureTables(
        "tower", {{DataFileWarriorData, "WarriorData.bin", qorex::enDateKeyType_oneKey},
                  {DataFileText, "text_en.bin", qorex::enDataKeyType_text}});
    harness.clock().set(kNow);
}

void BM_TowerNoticeWithListOpen(benchmark::State& st) {
    polis::test::Harness harness;
    boot(harness);
    Tower_Enemy_OpenTowerPage();
    const std::string body = notice(40);
    harness.injectPacket(TOWER_INFO, body);  // rows cloned once, as on a phone's first notice
    for (auto _ : st) harness.injectPacket(TOWER_INFO, body);
}
BENCHMARK(BM_TowerNoticeWithListOpen);

void BM_TowerTickWithOverlayOpen(benchmark::State& st) {
    polis::test::Harness harness;
    boot(harness);
    harness.injectPacket(TOWER_INFO, notice(40));
    Tower_Enemy_UpdateShowWarning();
    for (auto _ : st) Tower_Enemy_UpdateShowWarning();
}
BENCHMARK(BM_TowerTickWithOverlayOpen);

}  // namespace
