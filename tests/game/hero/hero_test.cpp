// Captains: the list and its queries, the advance rule and the page's sort order, the list and
// captain notifications with the level-up flag and the delayed show page, and a logout that
// leaves nothing of the previous account's captains.
#include "game/hero/hero/hero.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/protobuf/MessageOps.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "script/Module.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

namespace {

// Captain 2 at level 1 may advance with 3 of item 50 at senate 5; the others are at their top.
constexpr const char* kHeroes =
    "ID\tAdvLevel\tName\tIcon\tCost\n"
    "1\t2\tLC_HERO_1\thero1.png\t\n"
    "2\t1\tLC_HERO_2\thero2.png\t50#3\n"
    "2\t2\tLC_HERO_2\thero2b.png\t\n"
    "3\t2\tLC_HERO_3\thero3.png\t\n";
// The row is that of the captain's present level: going on from level 1 takes senate 5. Row 2 asks
// for senate 9 although no captain above has a cost at level 2, which lets a test tell the two
// conditions apart.
constexpr const char* kAdvance = "ID\tMinSenateLv\tArmyCnt\n0\t1\t100\n1\t5\t200\n2\t9\t300\n";

// The status defaults to in the city, so only the tests about marching have to name one.
protocol::BaseHero hero(int id, int level, int status = HERO_IN_CITY) {
    protocol::BaseHero h;
    h.set_id(id);
    h.set_advlevel(level);
    h.set_status(status);
    return h;
}

// Starts each test with three captains, of which only captain 2 can advance, and with exactly what
// that advance takes: senate 5 and 3 of item 50. Lowering either by one is enough to forbid it.
class Captains : public ::testing::Test {
  protected:
    void SetUp() override {
        auto* data = qorex::CDataManager::GetInstance();
        // Two keys, because a captain has one row per level and is found by id and level together;
        // the advance table is found by level alone.
        ASSERT_TRUE(data->LoadDataText(DataFileHero, kHeroes, enDateKeyType_twoKey, "heroes"));
        ASSERT_TRUE(
            data->LoadDataText(DataFileHeroAdvance, kAdvance, enDateKeyType_oneKey, "advance"));
        account()->AddBuildingInfoScript(1, MainCity_Type_Senate, 0, 5, 1, 0, 0, 0);
        account()->AddProItemDataScript(50, 3);
        protocol::HeroList list;
        *list.add_list() = hero(1, 2, HERO_MARCH);
        *list.add_list() = hero(2, 1);
        *list.add_list() = hero(3, 2);
        // The list arrives as a serialized packet, so the notification handler is run as well as
        // the storage behind it.
        harness.injectPacket(SYNC_HERO_LIST, list.SerializeAsString());
    }
    qorex::CAccountData* account() { return qorex::CAccountData::GetInstance(); }
    // Keeps the order of the list, so comparing the result checks the sorting and not just the
    // membership.
    std::vector<int> ids(const std::vector<protocol::BaseHero>& heroes) {
        std::vector<int> out;
        for (const auto& h : heroes) out.push_back(h.id());
        return out;
    }
    polis::test::Harness harness;
};

TEST_F(Captains, Queries) {
    EXPECT_EQ(Hero_GetTotalCount(), 3);
    EXPECT_EQ(Hero_GetCountByType(HERO_IN_CITY), 2);
    // The captains arrived as 1, 2, 3, and the query gives the matching ones in reverse, 3 before
    // 2.
    EXPECT_EQ(ids(Hero_GetListByType(HERO_IN_CITY)), (std::vector<int>{3, 2}));
    EXPECT_EQ(ids(Hero_GetListByType(HERO_MARCH)), (std::vector<int>{1}));
    EXPECT_EQ(Hero_GetHeroList().front().advlevel(), 2);
    ASSERT_NE(Hero_GetHeroByID(2), nullptr);
    EXPECT_TRUE(Hero_IsOwn(3));
    EXPECT_FALSE(Hero_IsOwn(4));
    // Replaces the whole list. The one captain left is marching, so the query by status has to
    // give an empty list and a count of 0.
    Hero_SetHeroList({hero(1, 0, HERO_MARCH)});
    EXPECT_TRUE(Hero_GetListByType(HERO_IN_CITY).empty());
    EXPECT_EQ(Hero_GetCountByType(HERO_IN_CITY), 0);
}

TEST_F(Captains, AdvanceRuleAndSort) {
    struct Case {
        const char* what;
        int id, level, senate, items;
        bool can;
    };
    // Each refusal breaks one condition. Captain 1 at level 2 has senate 9, enough for its advance
    // row, so the empty cost alone marks the top level. Captain 9 has an advance row for level 1
    // but no row of its own.
    const Case cases[] = {
        {"all met", 2, 1, 5, 3, true},         {"senate short", 2, 1, 4, 3, false},
        {"items short", 2, 1, 5, 2, false},    {"highest level", 1, 2, 9, 3, false},
        {"no advance row", 2, 7, 5, 3, false}, {"no captain row", 9, 1, 5, 3, false},
    };
    for (const Case& c : cases) {
        account()->AddBuildingInfoScript(1, MainCity_Type_Senate, 0, c.senate, 1, 0, 0, 0);
        // Sets the owned count rather than adding to it; otherwise the row with 2 items would have
        // more than enough after the rows with 3.
        account()->UpdateProItemData(50, c.items);
        EXPECT_EQ(Hero_CanUpGrade(c.id, c.level), c.can) << c.what;
    }
    // Puts back the conditions under which captain 2 can advance, so the checks below do not
    // depend on which case ran last.
    account()->AddBuildingInfoScript(1, MainCity_Type_Senate, 0, 5, 1, 0, 0, 0);
    account()->UpdateProItemData(50, 3);
    EXPECT_TRUE(Hero_CheckCanUpGrade());
    Hero_SortHeroList();
    // Captain 2, the one that can advance, moves to the front; the two at their top level follow
    // as 1, 3.
    EXPECT_EQ(ids(g_heroList()), (std::vector<int>{2, 1, 3}));
}

TEST_F(Captains, HeroInfoReplacesOrAppends) {
    // The flag needs a level above the stored one, so a sync that repeats level 1 leaves it unset
    // and the one with level 2 sets it.
    harness.injectPacket(SYNC_HERO_INFO, hero(2, 1).SerializeAsString());
    EXPECT_FALSE(Hero_GetLevelUpEffectFlag());  // same level: no effect
    harness.injectPacket(SYNC_HERO_INFO, hero(2, 2).SerializeAsString());
    EXPECT_TRUE(Hero_GetLevelUpEffectFlag());
    EXPECT_EQ(Hero_GetHeroByID(2)->advlevel(), 2);
    EXPECT_EQ(Hero_GetTotalCount(), 3);

    harness.injectPacket(SYNC_HERO_INFO, hero(3, 2).SerializeAsString());
    // Captain 1 was marching and is now sent as in the city; the total stays 3 because records are
    // matched by id, whatever else differs.
    harness.injectPacket(SYNC_HERO_INFO, hero(1, 2).SerializeAsString());
    EXPECT_EQ(Hero_GetTotalCount(), 3);
}

TEST_F(Captains, AListWithRepeatedOrCountlessCaptainsKeepsOneRecordPerIdWithinTheBound) {
    protocol::HeroList list;
    *list.add_list() = hero(2, 1);
    *list.add_list() = hero(2, 2, HERO_MARCH);  // the same captain again: the first stays
    *list.add_list() = hero(3, 2);
    harness.injectPacket(SYNC_HERO_LIST, list.SerializeAsString());
    EXPECT_EQ(ids(g_heroList()), (std::vector<int>{2, 3}));
    EXPECT_EQ(Hero_GetHeroByID(2)->advlevel(), 1);
    // Both remaining captains count as in the city. Had the second record of captain 2 won, it
    // would be marching and the count would be 1.
    EXPECT_EQ(Hero_GetCountByType(HERO_IN_CITY), 2);

    list.Clear();
    // More captains than the bound allows. The first one sent is still at the front afterwards, so
    // the surplus is cut from the end.
    for (int id = 1; id <= 5000; ++id) *list.add_list() = hero(id, 0);
    harness.injectPacket(SYNC_HERO_LIST, list.SerializeAsString());
    EXPECT_EQ(static_cast<size_t>(Hero_GetTotalCount()), kHeroListMax);
    EXPECT_EQ(g_heroList().front().id(), 1);
    // A full list takes no new id, but the sync of an owned captain below still goes through,
    // since replacing a record does not lengthen the list.
    harness.injectPacket(SYNC_HERO_INFO, hero(9999, 0).SerializeAsString());
    EXPECT_EQ(static_cast<size_t>(Hero_GetTotalCount()), kHeroListMax);
    EXPECT_FALSE(Hero_IsOwn(9999));
    harness.injectPacket(SYNC_HERO_INFO, hero(7, 1).SerializeAsString());  // owned: replaced
    EXPECT_EQ(Hero_GetHeroByID(7)->advlevel(), 1);
}

TEST_F(Captains, NewCaptainIsShownHalfASecondLater) {
    // With the list emptied, captain 3 counts as new and gets the show page; a captain already
    // owned would only be replaced. Level 2 is the one level the table has for it.
    Hero_SetHeroList({});
    harness.injectPacket(SYNC_HERO_INFO, hero(3, 2).SerializeAsString());
    EXPECT_EQ(Hero_GetTotalCount(), 1);
    // 400 ms is before the half second and the further 200 ms makes 600, so the two checks enclose
    // the delay.
    harness.advance(400);
    EXPECT_FALSE(UI_HasPageLayer("UI/Soldier_GetHero"));
    harness.advance(200);
    engine::Widget* page = UI_GetPageLayerByName("UI/Soldier_GetHero");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(polis::test::PageProbe::textOf(UI_GetNode(page, kHeroGetHeroName)),
              GetGameTextChar("LC_HERO_3"));
}

TEST_F(Captains, LogoutEmptiesTheList) {
    harness.injectPacket(SYNC_HERO_INFO, hero(7, 0).SerializeAsString());  // its show pends
    // Unloading and requiring the module again stands for the logout. It happens before the half
    // second is over, while the show of captain 7 is still waiting.
    script::ModuleLoader::instance().unload("hero/hero");
    script::ModuleLoader::instance().require("hero/hero");
    EXPECT_EQ(Hero_GetTotalCount(), 0);
    EXPECT_EQ(Hero_GetCountByType(HERO_IN_CITY), 0);
    // Twice the delay, so a show that had survived the unload would have opened its page by now.
    harness.advance(1000);
    EXPECT_FALSE(UI_HasPageLayer("UI/Soldier_GetHero"));
}

}  // namespace
