// The account data and the progress manager: typed parameters, records by type and id, and
// their property bags.
#include "qorex/CAccountData.h"
#include "qorex/CProgManager.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

using polis::test::Harness;
using qorex::CAccountData;
using qorex::CProgManager;

// Members are built in the order declared, so the harness exists, with boot off, before either
// instance is fetched. The two pointers come from GetInstance and are not owned by the fixture.
class Account : public ::testing::Test {
  protected:
    Harness harness{{.boot = false}};
    CAccountData* account = CAccountData::GetInstance();
    CProgManager* progs = CProgManager::GetInstance();
};

TEST_F(Account, TypedParametersByKeyWithNeutralValuesForMissingOnes) {
    account->SetInt64Param("ID", 123456789012LL);
    account->SetStringParam("Name", "Leonidas");
    account->SetIntParam("Level", 7);
    account->SetFloatParam("BuidlingTimePercent", 12.5);
    account->SetBoolParam("ScoutFlag", true);
    // The named getter reads the same value that was stored under the key "ID", so no separate
    // member has to be kept in step.
    EXPECT_EQ(account->GetPlayerUserID(), 123456789012LL);
    EXPECT_EQ(account->GetStringParam("Name"), "Leonidas");
    EXPECT_EQ(account->GetIntParam("Level"), 7);
    EXPECT_DOUBLE_EQ(account->GetFloatParam("BuidlingTimePercent"), 12.5);
    EXPECT_TRUE(account->GetBoolParam("ScoutFlag"));
    // Numbers read across their kinds; a text never reads as a number, nor a number as text.
    EXPECT_EQ(account->GetInt64Param("Level"), 7);
    EXPECT_DOUBLE_EQ(account->GetFloatParam("Level"), 7.0);
    EXPECT_EQ(account->GetIntParam("Name"), 0);
    EXPECT_EQ(account->GetStringParam("Level"), "");
    // Missing keys.
    EXPECT_EQ(account->GetIntParam("Power"), 0);
    EXPECT_EQ(account->GetInt64Param("Power"), 0);
    EXPECT_EQ(account->GetStringParam("Avatar"), "");
    EXPECT_FALSE(account->GetBoolParam("Nothing"));
    // No alliance was set in this test, so the named getter falls back to 0 just as the keyed ones
    // do.
    EXPECT_EQ(account->GetPlayerAllianceID(), 0);
}

// The first two arguments are the id and the type, the fourth is read back as Level and the sixth
// as CDTime. Building 501 is thus of type 11 at level 3.
TEST_F(Account, BuildingsByTypeAndIdAStoredIdReplacedInPlace) {
    account->AddBuildingInfoScript(501, 11, 0, 3, 1, 0, 0, 0);
    account->AddBuildingInfoScript(502, 4, 0, 1, 2, 0, 0, 0);
    account->AddBuildingInfoScript(503, 4, 0, 2, 3, 0, 0, 0);
    EXPECT_EQ(account->GetBuildingInfoByType(11)->GetSubParam()->GetInt("Level"), 3);
    EXPECT_EQ(account->GetBuildingInfoByType(4)->GetSubParam()->GetInt64("ID"), 502);  // first
    // A type that nobody added gives null and not an empty record, so callers have to check before
    // they ask for GetSubParam().
    EXPECT_EQ(account->GetBuildingInfoByType(9), nullptr);

    // Id 501 is held already, so the count stays at 3 and the record keeps index 0, now with level
    // 4 and a CDTime.
    account->AddBuildingInfoScript(501, 11, 2, 4, 1, 1700000000000LL, 0, 1);
    EXPECT_EQ(account->GetBuildingCount(), 3);
    const auto* senate = account->GetBuildingInfoByID(501)->GetSubParam();
    EXPECT_EQ(senate->GetInt("Level"), 4);
    EXPECT_EQ(senate->GetInt64("CDTime"), 1700000000000LL);
    EXPECT_EQ(account->GetBuildingInfoByIndex(0), account->GetBuildingInfoByID(501));

    account->ClearBuildingInfoScript();
    EXPECT_EQ(account->GetBuildingInfoByType(11), nullptr);
}

TEST_F(Account, ItemsAreSetByCountAndGoneAtZero) {
    account->AddProItemDataScript(110, 2);
    account->AddProItemDataScript(116, 1);
    EXPECT_EQ(account->GetProItemById(110)->GetItemCnt(), 2);
    // An update sets the count and does not add to it: 2 followed by 5 reads as 5, not 7.
    account->UpdateProItemData(110, 5);
    account->UpdateProItemData(200, 1);  // not held before: added
    account->UpdateProItemData(116, 0);
    EXPECT_EQ(account->GetProItemById(110)->GetItemCnt(), 5);
    EXPECT_EQ(account->GetProItemById(200)->GetItemCnt(), 1);
    EXPECT_EQ(account->GetProItemById(116), nullptr);
    EXPECT_EQ(account->GetProItemCount(), 2);
    // Item 116 sat between 110 and 200. Its removal closes the gap, so 200 moves up to index 1 and
    // the indices stay contiguous.
    EXPECT_EQ(account->GetProItemByIndex(1)->GetItemID(), 200);
    account->ClearProItemScript();
    EXPECT_EQ(account->GetProItemById(110), nullptr);
}

TEST_F(Account, MapGroupsAndCachesById) {
    account->AddMapGroupInfoScript(1, 511, 511, 31, 5000, 7, 0);
    // The first argument repeats the 1 of the call before, yet both records are kept. Map groups
    // are appended, unlike buildings, where a repeated id replaces.
    account->AddMapGroupInfoScript(1, 10, 20, 32, 100, 8, 900000000001LL);
    ASSERT_EQ(account->GetMapGroupInfoLen(), 2);
    const auto* rally = account->GetMapGroupInfoByIndex(1)->GetSubParam();
    EXPECT_EQ(rally->GetInt("MapTroopID"), 32);
    EXPECT_EQ(rally->GetInt64("RallyUserID"), 900000000001LL);
    // Valid indices run from 0 to the length minus one. With two groups, index 2 is the first one
    // past the end and gives null.
    EXPECT_EQ(account->GetMapGroupInfoByIndex(2), nullptr);

    EXPECT_EQ(account->GetSimpleUserInfo(77), nullptr);
    account->AddSimpleUserInfo(77)->GetSubParam()->SetChar("Name", "Xerxes");
    // Adding an id that is already held returns the existing record with its name intact, so Add
    // works as get-or-create, while the Get above returned null and created nothing.
    EXPECT_EQ(account->AddSimpleUserInfo(77)->GetSubParam()->GetChar("Name"), "Xerxes");
    account->AddSimpleAllianceInfo(5)->GetSubParam()->SetChar("Abbr", "SPQR");
    EXPECT_EQ(account->GetSimpleAllianceInfo(5)->GetSubParam()->GetChar("Abbr"), "SPQR");
    account->AddSimpleMapUserScript(78, "Darius", 3, 4);
    EXPECT_EQ(account->GetSimpleMapUser(78)->GetSubParam()->GetInt("YPos"), 4);
}

// Builds a record with the three properties the manager's lookups and getters rely on: kind, id
// and end. The caller owns it until it is moved into an Add call, so extra properties are set
// before that.
std::unique_ptr<qorex::CProgData> record(int type, int id, int64_t end) {
    auto r = qorex::CProgData::create();
    r->GetSubParam()->SetInt("ProgType", type);
    r->GetSubParam()->SetInt("ProgID", id);
    r->GetSubParam()->SetInt64("ProgEnd", end);
    return r;
}

TEST_F(Account, ProgressRecordsByKindAndIndexInTheOrderAdded) {
    progs->AddProgData(record(qorex::enProgType_March, 9, 100));
    progs->AddProgData(record(qorex::enProgType_March, 4, 200));
    progs->AddProgData(record(qorex::enProgType_Build, 501, 300));
    EXPECT_EQ(progs->GetProgDataCount(qorex::enProgType_March), 2);
    EXPECT_EQ(progs->GetProgDataByTypeIndex(qorex::enProgType_March, 0)->GetProgID(), 9);
    // The index counts within one kind. There are two marches, so 2 is past the end even though
    // three records are held in all.
    EXPECT_EQ(progs->GetProgDataByTypeIndex(qorex::enProgType_March, 2), nullptr);
    EXPECT_EQ(progs->GetProgDataByTypeIndex(qorex::enProgType_Treat, 0), nullptr);
    EXPECT_EQ(progs->GetProgDataCount(qorex::enProgType_Treat), 0);

    // The same kind and id again replaces the record and keeps its place.
    progs->AddProgData(record(qorex::enProgType_March, 9, 150));
    EXPECT_EQ(progs->GetProgDataCount(qorex::enProgType_March), 2);
    EXPECT_EQ(progs->GetProgDataByTypeIndex(qorex::enProgType_March, 0)->GetProgEnd(), 150);
    EXPECT_EQ(progs->GetProgData(qorex::enProgType_March, 9)->GetProgEnd(), 150);

    // Removing the first march moves the next one to index 0. A loop that removes by index has to
    // allow for this shift.
    progs->RemoveProgDataByTypeID(qorex::enProgType_March, 9);
    EXPECT_EQ(progs->GetProgDataByTypeIndex(qorex::enProgType_March, 0)->GetProgID(), 4);
    // The call goes to the account but empties the manager's build records. The remaining march
    // shows that the other kinds are left alone.
    account->ClearBuildingProgInfoScript();
    EXPECT_EQ(progs->GetProgData(qorex::enProgType_Build, 501), nullptr);
    EXPECT_EQ(progs->GetProgDataCount(qorex::enProgType_March), 1);
}

TEST_F(Account, TrainingBatchesCarryTheirSoldiersAndAreFoundByAttackerType) {
    auto batch = record(qorex::enProgType_Troops, 3, 1000);
    batch->GetSubParam()->SetInt("AttackerType", 2);
    batch->AddTroops(201, 50);
    batch->AddTroops(202, 10);
    // Ownership passes to the manager here, so batch is empty afterwards and the checks go through
    // the pointer the manager returns.
    progs->AddProgData(std::move(batch));
    const auto* found = progs->GetTroopProgDataByAttackerType(2);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetTroops().Count(), 2);
    EXPECT_EQ(found->GetTroops().At(1)->GetInt("ArmyCount"), 10);
    // Two troop entries were added, so At(2) is one past the end and gives null.
    EXPECT_EQ(found->GetTroops().At(2), nullptr);
    EXPECT_EQ(progs->GetTroopProgDataByAttackerType(1), nullptr);

    auto other = record(qorex::enProgType_March, 70, 500);
    auto hero = qorex::QXProperty::create();
    hero->SetInt("HeroID", 12);
    other->AddHeroList(std::move(hero));
    // Marches of others go into a store of their own. Id 70 is found there, but not among the
    // player's marches, although the record has the same kind.
    progs->AddOtherMarchData(std::move(other));
    EXPECT_EQ(progs->GetOtherMarchProgObj(70)->GetHeroList().At(0)->GetInt("HeroID"), 12);
    EXPECT_EQ(progs->GetProgData(qorex::enProgType_March, 70), nullptr);  // kept apart
}

TEST_F(Account, SummariesOfOthersKeepTheirLimitDroppingTheOneAskedForLongestAgo) {
    account->SetSummaryLimit(3);
    // A lookup counts as asking, not just an add. After 1, 2, 3 the read of 1 makes the order,
    // oldest first, 2, 3, 1; adding 4 to a full cache of three then drops 2.
    for (int64_t id : {1, 2, 3}) account->AddSimpleUserInfo(id);
    ASSERT_NE(account->GetSimpleUserInfo(1), nullptr);  // 1 is asked for again: 2 is oldest
    account->AddSimpleUserInfo(4);
    EXPECT_EQ(account->GetSimpleUserCount(), 3u);
    EXPECT_EQ(account->GetSimpleUserInfo(2), nullptr);
    for (int64_t id : {1, 3, 4}) EXPECT_NE(account->GetSimpleUserInfo(id), nullptr) << id;

    // A stream of new alliances never grows the cache past the default limit.
    account->reset();
    const auto limit = static_cast<int64_t>(CAccountData::kDefaultSummaryLimit);
    // Ten times the limit makes the cache drop entries many times over. The newest id must survive
    // and the first must be gone, while the count rests exactly at the limit.
    for (int64_t id = 1; id <= 10 * limit; ++id) account->AddSimpleAllianceInfo(id);
    EXPECT_EQ(account->GetSimpleAllianceCount(), CAccountData::kDefaultSummaryLimit);
    EXPECT_NE(account->GetSimpleAllianceInfo(10 * limit), nullptr);
    EXPECT_EQ(account->GetSimpleAllianceInfo(1), nullptr);
}

// Casting a double that is NaN or out of range to an integer is undefined in C++, so the bag must
// test the value before it converts.
TEST_F(Account, FloatsReadAsWholeNumbersSaturateAndNaNReadsAsZero) {
    struct Case {
        double stored;
        int64_t asInt64;
        int asInt;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // In-range fractions are cut toward zero, so -12.9 gives -12 and not -13. The two widths
    // saturate separately: 1e10 fits an int64_t but reads as INT32_MAX through GetInt.
    const Case cases[] = {
        {12.9, 12, 12},
        {-12.9, -12, -12},
        {nan, 0, 0},
        {1e30, INT64_MAX, INT32_MAX},
        {-1e30, INT64_MIN, INT32_MIN},
        {inf, INT64_MAX, INT32_MAX},
        {-inf, INT64_MIN, INT32_MIN},
        {9223372036854775808.0, INT64_MAX, INT32_MAX},  // 2^63: just past the range
        {1e10, 10000000000, INT32_MAX},
        {-1e10, -10000000000, INT32_MIN},
    };
    qorex::QXProperty bag;
    // The same key is overwritten in each round, so an earlier case must leave nothing behind in
    // the value read next.
    for (const Case& c : cases) {
        bag.SetFloat("v", c.stored);
        EXPECT_EQ(bag.GetInt64("v"), c.asInt64) << c.stored;
        EXPECT_EQ(bag.GetInt("v"), c.asInt) << c.stored;
    }
}

// A bag keeps every key whatever its size: growing past the size at which keys get an index and
// shrinking back below it, with removals from the middle; the observer hears changes only.
TEST_F(Account, ABagKeepsEveryKeyAcrossGrowingAndShrinkingAndTellsOnlyChanges) {
    qorex::QXProperty bag;
    std::vector<std::string> told;
    // The key arrives as a view, and emplace_back makes a string of it, so the list does not
    // depend on how long the viewed characters live.
    bag.SetObserver([&told](std::string_view key) { told.emplace_back(key); });
    const auto key = [](int i) { return "Key" + std::to_string(i); };
    for (int i = 0; i < 40; ++i) bag.SetInt64(key(i), i * 10);
    for (int i = 0; i < 40; i += 3) bag.Remove(key(i));  // 14 gone, 26 left: still indexed
    for (int i = 1; i < 40; i += 3) bag.Remove(key(i));  // 13 more gone: 13 left, walked
    for (int i = 0; i < 40; ++i) {
        // The removals took the remainders 0 and 1, which leaves 2, 5, 8 up to 38: 13 keys.
        // Removed keys must read as 0, and the survivors must still give their own value, such as
        // 380 for Key38.
        const bool kept = i % 3 == 2;
        EXPECT_EQ(bag.Has(key(i)), kept) << i;
        EXPECT_EQ(bag.GetInt64(key(i)), kept ? i * 10 : 0) << i;
    }
    EXPECT_EQ(bag.Size(), 13u);
    // The 40 writes and 27 removals so far were changes too, so the list is emptied to leave just
    // the next three calls in it.
    told.clear();
    bag.SetInt64(key(2), 20);  // the value it holds
    bag.SetFloat(key(2), 20);  // the same number as another kind is a change
    bag.Remove(key(0));        // not held
    // Of the three calls only the SetFloat is told: writing 20 over 20 changes nothing, and
    // neither does removing a key that is gone.
    EXPECT_EQ(told, std::vector<std::string>{key(2)});
    EXPECT_DOUBLE_EQ(bag.GetFloat(key(2)), 20.0);
}

// Keys are compared a word at a time from both ends: for every length, keys that differ in one
// byte anywhere (the same length and last byte) are told apart.
TEST_F(Account, KeysOfEveryLengthDifferingInAnyOneByteAreToldApart) {
    // Lengths up to 20 cover keys shorter than one 8-byte word, exactly one or two words, and
    // those with bytes left over.
    for (size_t n = 1; n <= 20; ++n) {
        qorex::QXProperty bag;
        const std::string base(n, 'k');
        bag.SetInt64(base, -1);
        // The bound is written at + 1 < n so that the last byte stays equal in all keys. Length 1
        // therefore has only the base key, while length 3 has "kkk", "jkk" and "kjk".
        for (size_t at = 0; at + 1 < n; ++at) {
            std::string other = base;
            other[at] = 'j';
            bag.SetInt64(other, static_cast<int64_t>(at));
        }
        // The base key plus n - 1 variants make n entries. A smaller size would mean that two
        // different keys were taken for one.
        ASSERT_EQ(bag.Size(), n) << n;
        EXPECT_EQ(bag.GetInt64(base), -1) << n;
        for (size_t at = 0; at + 1 < n; ++at) {
            std::string other = base;
            other[at] = 'j';
            EXPECT_EQ(bag.GetInt64(other), static_cast<int64_t>(at)) << n << " " << at;
        }
        // This key has the right length but was never stored. It differs from the held keys in the
        // last byte, the one position the variants leave alone.
        EXPECT_FALSE(bag.Has(std::string(n, 'j'))) << n;
    }
    // A whole number written over a text, and over a whole number, is held as written.
    qorex::QXProperty bag;
    bag.SetChar("ProgEnd", "soon");
    bag.SetInt64("ProgEnd", 7);
    // The new number replaces the text and its kind, so reading the key as text gives the neutral
    // empty value and not "soon".
    EXPECT_EQ(bag.GetChar("ProgEnd"), "");
    bag.SetInt64("ProgEnd", 9);
    EXPECT_EQ(bag.GetInt64("ProgEnd"), 9);
}

}  // namespace
