// The marches' test fixture.
#include "tests/support/MarchesFixture.h"

#include "CProto.pb.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/hero/hero/hero.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "tests/support/PageProbe.h"
#include "tests/support/WorldMapFixture.h"

namespace polis::test {

// Prepares a player on the world map with the shipped tables loaded, then lets a test set up
// captains and soldiers, inject march notices and read what the layer sent. The tables load before
// the map is entered, and a failed load ends the set-up there. The sent packets are cleared last,
// so sent() returns only what follows the set-up.
void MarchesTest::SetUp() {
    PageProbe::freshScreen();
    ASSERT_TRUE(loadShippedTable(DataFileWarriorData));
    ASSERT_TRUE(loadShippedTable(DataFileHero));
    ASSERT_TRUE(loadShippedTable(DataFileHeroAdvance));
    ASSERT_TRUE(loadShippedTable(DataFileItem));
    ASSERT_TRUE(loadShippedTable(qorex::kDataFileText, "text_en.bin", qorex::enDataKeyType_text));
    WorldPlayer player;
    player.id = playerId;
    enterWorldMap(harness, player);
    PageProbe::useSourceLayouts();
    qorex::CAccountData::GetInstance()->SetFloatParam("MaxArmyCountPercent", 1.0);
    harness.clearSentPackets();
}

void MarchesTest::setCaptains(const std::vector<std::pair<int, int>>& captains) {
    std::vector<protocol::BaseHero> heroes;
    for (const auto& [id, adv] : captains) {
        protocol::BaseHero h;
        h.set_id(id);
        h.set_advlevel(adv);
        // Every captain is marked as in the city, and the whole list is handed over in one call
        // below.
        h.set_status(HERO_IN_CITY);
        heroes.push_back(h);
    }
    Hero_SetHeroList(heroes);
}

void MarchesTest::setCityTroops(const std::vector<std::pair<int, int64_t>>& troops) {
    qorex::CTroopInfo* info = qorex::CAccountData::GetInstance()->GetTroopInfo();
    // Clearing comes first, so nothing from an earlier call remains. Each count is then added to
    // both the city and the total: {1, 500} adds 500 to each.
    info->ClearTroopInfoDataScript();
    for (const auto& [type, count] : troops) {
        info->AddCityTroopsScript(type, count);
        info->AddTotalTroopsScript(type, count);
    }
}

// Returns the bodies as raw bytes, unparsed; Harness::sentAs() gives them as messages.
std::vector<std::string> MarchesTest::sent(int command) const {
    std::vector<std::string> out;
    for (const qorex::Packet& p : harness.sentPackets())
        if (p.command == command) out.push_back(p.body);
    return out;
}

void MarchesTest::injectMarch(const March& m) {
    protocol::MarchNtfInfo notice;
    protocol::SimpleMarch* march = notice.mutable_simplemarch();
    march->set_marchid(m.marchId);
    // A userId of 0 becomes playerId, 1001 by default; any other value makes it that user's march.
    march->set_userid(m.userId ? m.userId : playerId);
    march->set_marchtype(m.marchType);
    march->set_progstart(m.start);
    march->set_progend(m.end);
    notice.set_mapgroupid(m.armyId);
    notice.set_dstx(m.dstX);
    notice.set_dsty(m.dstY);
    notice.set_dsttiletype(m.dstTileType);
    notice.add_herolist()->set_heroid(m.heroId);
    protocol::ProFightTroop* troop = notice.add_troops();
    troop->set_warriorresid(2);
    troop->set_totalcount(m.count);
    // Partial serialization does not check for required fields, so a notice with only the fields
    // set here can still be sent.
    harness.injectPacket(MARCH_NTF, notice.SerializePartialAsString());
}

}  // namespace polis::test
