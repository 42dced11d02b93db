// Rally information: the target name by defender and rally kind, and the answer written into
// every march-list row of that leader (progress only with both times).
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "engine/Layout.h"
#include "engine/Lookup.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/ui/marches/TroopProgList_Info/TroopProgList_Info.h"
#include "game/ui/tower/Tower_Enemy/RallyInfo.h"
#include "qorex/CDataManager.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

namespace {

using polis::test::PageProbe;
// The harness clock stands at this value, so remaining times are exact. The unit is milliseconds:
// an end 30'000 later must read 00:00:30.
constexpr int64_t kRallyNow = 80'000'000;

// The fixture shares its short name with the protobuf message, so inside the class and its tests
// the message has to be written protocol::RallyInfo; a bare RallyInfo means the fixture.
class RallyInfo : public ::testing::Test {
  protected:
    void SetUp() override {
        PageProbe::freshScreen();
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileWarriorData));
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileTypePVEEnemy));
        // The expected words, such as City, Farm, Temple and Marches in, come from this English
        // text table, so a changed entry there changes the results here.
        ASSERT_TRUE(polis::test::loadShippedTable(qorex::kDataFileText, "text_en.bin",
                                                  qorex::enDataKeyType_text));
        harness.clock().set(kRallyNow);
    }
    void TearDown() override { PageProbe::freshScreen(); }

    // The march list with one row per leader id (0: troops outside a rally).
    static engine::ListView* marchList(std::initializer_list<int64_t> leaders) {
        engine::Widget* page = UI_CreatePageLayerByFileName(kMarchListPage);
        engine::ListView* list = UI_GetListView(page, EUIMarchList_List);
        for (int64_t leader : leaders) {
            auto row = UI_GetCloneLayout(UI_GetLayout(page, EUIMarchList_Template));
            // The leader id is kept on the activity text, and this is the only place where the row
            // carries it. The answer has to find its rows through this value.
            UI_GetText(row.get(), EUIMarchList_RowActivity)->setUserInt64(leader);
            // A marker no answer would write: a row that still reads "old" was not touched.
            UI_SetTextByTag(row.get(), EUIMarchList_RowTarget, "old");
            // Both start hidden, so seeing them later proves that the answer showed them.
            for (int tag : {EUIMarchList_RowBar, EUIMarchList_RowCountDown})
                UI_SetVisibleByTag(row.get(), tag, false);
            list->pushBackCustomItem(row);
        }
        return list;
    }
    static protocol::RallyInfo rally(int64_t leader, int64_t start, int64_t end) {
        protocol::RallyInfo r;
        r.mutable_attacker()->set_userid(leader);
        r.set_type(RALLY_TYPE_CITY);
        // Packs the tile into one number, 30 x 1024 + 12 = 30732. The row icon is later expected
        // to hold the key of tile (12, 30), so the remainder by 1024 is the first coordinate and
        // the quotient the second.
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
        {"monster", 0, 0, RALLY_TYPE_REBEL, 0, 901, "Cyclops"},  // the shipped 901: warrior 301
        {"monster without data", 0, 0, RALLY_TYPE_REBEL, 0, 4999, ""},
        {"resource tile", 0, 0, RALLY_TYPE_RES, TILE_FARM, 0, "Farm"},
        {"temple", 0, 0, RALLY_TYPE_TEMPLE, 0, 0, "Temple"},
        {"royal city", 0, 0, RALLY_TYPE_MONUMENT, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        protocol::RallyInfo r;
        r.set_type(c.type);
        // The defender message is present in every case, even with id 0, and always carries a
        // name. The city without defender therefore proves that the id decides, not the presence
        // of the message or the name.
        r.mutable_defender()->set_userid(c.defender);
        r.mutable_defender()->set_name("Kite");
        // The same holds for the alliance: ABC is set even with id 0, and the lone defender must
        // still read Kite without a prefix.
        r.mutable_defender()->mutable_alliance()->set_allianceid(c.allianceId);
        r.mutable_defender()->mutable_alliance()->set_abbr("ABC");
        r.mutable_targettile()->set_tiletype(c.tileType);
        // Calling the mutable accessor would itself create the monster record, so it is reached
        // only with a configuration id; otherwise the record stays absent.
        if (c.rebelCfg) r.mutable_targettile()->mutable_simplerebel()->set_cfgid(c.rebelCfg);
        EXPECT_EQ(RallyInfo_TargetName(r), c.name);
    }
}

TEST_F(RallyInfo, AnswerFillsEveryRowOfItsLeader) {
    // Rows 0 and 2 belong to the answered leader, row 1 to no rally and row 3 to another leader.
    // Two matching rows with a foreign one between them show that the search does not stop at the
    // first hit.
    engine::ListView* list = marchList({77, 0, 77, 88});
    harness.injectPacket(RALLY_GET_ACK,
                         rally(77, kRallyNow - 1000, kRallyNow + 30'000).SerializeAsString());
    for (int row : {0, 2}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(PageProbe::textOf(at(list, row, EUIMarchList_RowTarget)), "City");
        EXPECT_EQ(PageProbe::textOf(at(list, row, EUIMarchList_RowCount)), "450");
        EXPECT_EQ(at(list, row, EUIMarchList_RowIcon)->getUserInt64(),
                  TroopProgList_TileKey(12, 30));
        for (int tag :
             {EUIMarchList_RowBar, EUIMarchList_RowBarBack, EUIMarchList_RowBarCaption,
              EUIMarchList_RowBarLabel, EUIMarchList_RowCountDown, EUIMarchList_RowBarDecor})
            EXPECT_TRUE(at(list, row, tag)->isVisible()) << tag;
        EXPECT_EQ(PageProbe::textOf(at(list, row, EUIMarchList_RowBarCaption)), "Marches in");
        EXPECT_EQ(PageProbe::textOf(at(list, row, EUIMarchList_RowCountDown)), "00:00:30");
    }
    for (int row : {1, 3})
        EXPECT_EQ(PageProbe::textOf(at(list, row, EUIMarchList_RowTarget)), "old");

    // Without both times the texts change and the progress stays hidden.
    PageProbe::freshScreen();
    engine::ListView* second = marchList({77});
    // A start of 0 counts as a missing time, although the end still lies 30 seconds ahead.
    harness.injectPacket(RALLY_GET_ACK, rally(77, 0, kRallyNow + 30'000).SerializeAsString());
    EXPECT_EQ(PageProbe::textOf(at(second, 0, EUIMarchList_RowCount)), "450");
    EXPECT_FALSE(at(second, 0, EUIMarchList_RowCountDown)->isVisible());
    EXPECT_FALSE(at(second, 0, EUIMarchList_RowBar)->isVisible());
}

}  // namespace
