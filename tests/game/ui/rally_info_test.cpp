// Rally information: the request by leader, the target name by defender and rally kind, the
// answer written into every march-list row of that leader (progress only with both times), and
// the alliance war page taking the answer when it is open.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "engine/Layout.h"
#include "engine/Lookup.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/UISystem/UIManger.h"
#include "game/ui/rallyinfo/RallyInfo.h"
#include "qorex/CDataManager.h"
#include "script/Registry.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

namespace {

using polis::test::PageProbe;
constexpr int64_t kNow = 80'000'000;
constexpr int kRowTemplate = 44;

class RallyInfo : public ::testing::Test {
  protected:
    void SetUp() override {
        PageProbe::freshScreen();
        ASSERT_TRUE(polis::test::loadFixtureTables(
            "tower", {{DataFileWarriorData, "WarriorData.bin", qorex::enDateKeyType_oneKey},
                      {DataFileTypePVEEnemy, "PVEEnemyData.bin", qorex::enDateKeyType_oneKey},
                      {DataFileText, "text_en.bin", qorex::enDataKeyType_text}}));
        PageProbe::useFixtureLayouts("tower/layouts");
        harness.clock().set(kNow);
    }
    void TearDown() override { PageProbe::freshScreen(); }

    // The march list with one row per leader id (0: troops outside a rally).
    static engine::ListView* marchList(std::initializer_list<int64_t> leaders) {
        engine::Widget* page = UI_CreatePageLayerByFileName(kRallyMarchListPage);
        engine::ListView* list = UI_GetListView(page, kRallyMarchList);
        for (int64_t leader : leaders) {
            auto row = UI_GetCloneLayout(UI_GetLayout(page, kRowTemplate));
            UI_GetText(row.get(), kRallyRowActivity)->setUserInt64(leader);
            UI_SetTextByTag(row.get(), kRallyRowTarget, "old");
            list->pushBackCustomItem(row);
        }
        return list;
    }
    static protocol::RallyInfo rally(int64_t leader, int64_t start, int64_t end) {
        protocol::RallyInfo r;
        r.mutable_attacker()->set_userid(leader);
        r.set_type(RALLY_TYPE_CITY);
        r.mutable_targettile()->set_misc(30 * 1024 + 12);
        r.set_myoffercnt(450);
        r.set_progstart(start);
        r.set_progend(end);
        return r;
    }
    static const engine::Node* at(engine::ListView* list, int row, int tag) {
        return engine::findByTag(list->getItem(row), tag);
    }

    polis::test::Harness harness;
};

TEST_F(RallyInfo, TargetNameByDefenderAndKind) {
    struct Case {
        const char* what;
        int64_t defender;
        int allianceId;
        int type;
        int tileType, rebelCfg;  // rebelCfg 0: no monster record
        const char* name;
    } cases[] = {
        {"defender in an alliance", 9, 3, RALLY_TYPE_CITY, 0, 0, "(ABC)Kite"},
        {"defender alone", 9, 0, RALLY_TYPE_CITY, 0, 0, "Kite"},
        {"city without defender", 0, 0, RALLY_TYPE_CITY, 0, 0, "City"},
        {"monster", 0, 0, RALLY_TYPE_REBEL, 0, 4100, "Hydra"},
        {"monster without data", 0, 0, RALLY_TYPE_REBEL, 0, 4999, ""},
        {"resource tile", 0, 0, RALLY_TYPE_RES, TILE_FARM, 0, "Farm"},
        {"temple", 0, 0, RALLY_TYPE_TEMPLE, 0, 0, "Temple"},
        {"royal city", 0, 0, RALLY_TYPE_MONUMENT, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        protocol::RallyInfo r;
        r.set_type(c.type);
        r.mutable_defender()->set_userid(c.defender);
        r.mutable_defender()->set_name("Kite");
        r.mutable_defender()->mutable_alliance()->set_allianceid(c.allianceId);
        r.mutable_defender()->mutable_alliance()->set_abbr("ABC");
        r.mutable_targettile()->set_tiletype(c.tileType);
        if (c.rebelCfg) r.mutable_targettile()->mutable_simplerebel()->set_cfgid(c.rebelCfg);
        EXPECT_EQ(RallyInfo_TargetName(r), c.name);
    }
}

TEST_F(RallyInfo, AnswerFillsEveryRowOfItsLeader) {
    engine::ListView* list = marchList({77, 0, 77, 88});
    harness.injectPacket(RALLY_GET_ACK, rally(77, kNow - 1000, kNow + 30'000).SerializeAsString());
    for (int row : {0, 2}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(PageProbe::textOf(at(list, row, kRallyRowTarget)), "City");
        EXPECT_EQ(PageProbe::textOf(at(list, row, kRallyRowTroops)), "450");
        EXPECT_EQ(at(list, row, kRallyRowIcon)->getUserInt(), 30 * 1024 + 12);
        for (int tag : {kRallyRowBar, kRallyRowBarBg, kRallyRowCaption, kRallyRowBarLabel,
                        kRallyRowCountdown, kRallyRowDecoration})
            EXPECT_TRUE(at(list, row, tag)->isVisible()) << tag;
        EXPECT_EQ(PageProbe::textOf(at(list, row, kRallyRowCaption)), "Marches in");
        EXPECT_EQ(PageProbe::textOf(at(list, row, kRallyRowCountdown)), "00:00:30");
    }
    for (int row : {1, 3}) EXPECT_EQ(PageProbe::textOf(at(list, row, kRallyRowTarget)), "old");

    // Without both times the texts change and the progress stays hidden.
    PageProbe::freshScreen();
    PageProbe::useFixtureLayouts("tower/layouts");
    engine::ListView* second = marchList({77});
    harness.injectPacket(RALLY_GET_ACK, rally(77, 0, kNow + 30'000).SerializeAsString());
    EXPECT_EQ(PageProbe::textOf(at(second, 0, kRallyRowTroops)), "450");
    EXPECT_FALSE(at(second, 0, kRallyRowCountdown)->isVisible());
    EXPECT_FALSE(at(second, 0, kRallyRowBar)->isVisible());
}

TEST_F(RallyInfo, AllianceWarPageTakesTheAnswerFirst) {
    std::vector<int64_t> toAlliance;
    script::Registry::instance().define<void(const protocol::RallyInfo&)>(
        "union_rally_refresh_RallyInfoItem",
        [&](const protocol::RallyInfo& r) { toAlliance.push_back(r.attacker().userid()); });
    engine::ListView* list = marchList({77});
    UI_CreatePageLayerByFileName(kRallyAllianceWarPage);
    harness.injectPacket(RALLY_GET_ACK, rally(77, kNow, kNow + 5000).SerializeAsString());
    EXPECT_EQ(toAlliance, (std::vector<int64_t>{77}));
    EXPECT_EQ(PageProbe::textOf(at(list, 0, kRallyRowTarget)), "old");
    script::Registry::instance().undefine("union_rally_refresh_RallyInfoItem");
}

TEST_F(RallyInfo, RequestNamesTheLeader) {
    RallyInfo_SendGetReq(0);
    RallyInfo_SendGetReq(-3);
    script::Registry::instance().call<void(int64_t)>("RallyInfo_SendGetReq", int64_t{55});
    ASSERT_EQ(harness.sentPackets().size(), 1u);
    EXPECT_EQ(harness.sentPackets()[0].command, RALLY_GET_REQ);
    protocol::SingleUserID request;
    ASSERT_TRUE(request.ParseFromString(harness.sentPackets()[0].body));
    EXPECT_EQ(request.userid(), 55);
}

}  // namespace
