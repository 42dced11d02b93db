// Training rules: the troop tables, unlocks, batch and trainable maxima with their shortage
// flags, exact whole-number products, elite strength, and the training request and answer.
#include "game/ui/troops/SoldierCamp_Train/SoldierCamp_Train.h"
#include "engine/Button.h"
#include "game/AccountData.h"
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
#include "qorex/CProgManager.h"
#include "tests/support/Harness.h"

#include "CProto.pb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The rules are tested without opening the page: SetSelection sets building and troop, as opening
// would. No range is built yet, so a test can look at the unbuilt state before it calls addRange.
class TrainingRules : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileWarriorData, "WarriorData.bin",
                                                  enDateKeyType_oneKey));
        ASSERT_TRUE(
            polis::test::loadShippedTable(DataFileBarracks, "BarrackData.bin", enDateKeyType_oneKey));
        // 1.13 has no exact binary form, which makes it a good factor for finding products that
        // lose a soldier by rounding.
        account()->SetFloatParam("MunitionsFactoryCapacity", 1.13);
        SoldierCamp_Train_SetSelection(MainCity_Type_ArcheryRange, 3);
    }
    qorex::CAccountData* account() { return qorex::CAccountData::GetInstance(); }
    void addRange(int level) {
        account()->AddBuildingInfoScript(10, MainCity_Type_ArcheryRange, 0, level, 3, 0, 0, 0);
    }
    polis::test::Harness harness;
};

TEST(TroopTables, KeyListAndBuildingMaps) {
    const auto& keys = g_SoldierCamp_tableTroopKeyList();
    // The keys run downward from 16, so the first is 17 - 1 = 16 and the highest ids come first.
    for (size_t k = 1; k <= keys.size(); ++k) EXPECT_EQ(keys[k - 1], 17 - static_cast<int>(k));
    // The last two values lie on either side of the valid types and must give 0, meaning no
    // building.
    const std::pair<int, int> cases[] = {{TROOP_ARCHER, 2},
                                         {TROOP_INFANTRY, 4},
                                         {TROOP_CAVALRY, 13},
                                         {TROOP_CATAPULT, 12},
                                         {0, 0},
                                         {5, 0}};
    for (auto [attacker, building] : cases)
        EXPECT_EQ(SoldierCamp_Train_GetBuildingTypeByAttackType(attacker), building) << attacker;
    EXPECT_EQ(SoldierCamp_Train_ArmyTypeIcon(TROOP_CAVALRY), "ui_icon_rider.png");
    EXPECT_EQ(SoldierCamp_Train_TroopsOfBuilding(MainCity_Type_Barracks),
              (std::array<int, 4>{4, 8, 12, 16}));
}

TEST(TroopTables, ProductsFloorExactly) {
    struct Case {
        int64_t count;
        double factor;
        int64_t want;
    };
    // As doubles, 200 * 1.13 gives 225.99999999999997 and 350 * 0.7 falls just below 245, so
    // flooring them would lose one. The factor is first rounded to whole hundredths: 200 * 113 /
    // 100 is exactly 226. A factor of 1.125 is 112.5 hundredths, rounds up to 113 and gives 113.
    const Case cases[] = {{200, 1.5, 300}, {200, 1.13, 226},  {350, 0.7, 245},
                          {10, 1.0, 10},   {100, 1.125, 113}, {0, 1.13, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(SoldierCamp_Train_FloorTimesHundredths(c.count,
                                                         *SoldierCamp_Train_Hundredths(c.factor)),
                  c.want)
            << c.count << " x " << c.factor;
    // The elite bonus counts in ten-thousandths: 1300 is 13 percent on top of the base, 2000 is 20
    // percent.
    EXPECT_EQ(SoldierCamp_Train_EliteValue(100, 1300), 113);
    EXPECT_EQ(SoldierCamp_Train_EliteValue(100, 2000), 120);
}

TEST(TroopTables, FactorsThatAreNoNumberOrOutOfRangeCountAsOne) {
    struct Case {
        int64_t count;
        double factor;
        int64_t want;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Values that cannot serve as a factor leave the count unchanged, and 2e6 is already too
    // large. A negative factor within the range is valid, but its product stops at 0. The float
    // 1.13f is about 1.129999995, which still rounds to 113 hundredths.
    const Case cases[] = {{200, std::nan(""), 200},
                          {200, inf, 200},
                          {200, -inf, 200},
                          {200, 1e300, 200},
                          {200, 2e6, 200},
                          {200, 1.13f, 226},  // the server's float, as sent
                          {200, -1.5, 0},
                          // A valid factor whose product leaves the 64-bit range stops at its top.
                          {int64_t{1} << 62, 1000.0, std::numeric_limits<int64_t>::max()}};
    for (const Case& c : cases)
        EXPECT_EQ(SoldierCamp_Train_ScaleByFactor(c.count, c.factor, "test"), c.want)
            << c.count << " x " << c.factor;
    // An empty result marks a factor that is no number. Callers have to test for it before they
    // dereference, as the products above do only with valid factors.
    EXPECT_FALSE(SoldierCamp_Train_Hundredths(std::nan("")));
    EXPECT_EQ(SoldierCamp_Train_Hundredths(-1.125), -112);  // halves up, toward +infinity
}

TEST(TroopTables, TrainableMaxAndShortages) {
    struct Case {
        double coin, wood;
        bool coinShort, woodShort;
        double max;
    };
    // Unit cost 10 coin and 10 wood: ratios are held / 10.
    const Case cases[] = {{5, 8, true, false, 0.5},
                          {8, 5, true, true, 0.5},
                          {1000, 1000, false, false, 100},
                          {5000, 5000, false, false, 300}};
    for (const Case& c : cases) {
        const TrainableMax m =
            SoldierCamp_Train_ComputeTrainableMax({0, 10, 0, 10}, 0, c.wood, 0, c.coin, 300);
        EXPECT_EQ(m.coinShort, c.coinShort) << c.coin;
        EXPECT_EQ(m.woodShort, c.woodShort) << c.coin;
        // Food and iron cost nothing here, so holding none of them is no shortage.
        EXPECT_FALSE(m.foodShort || m.ironShort);
        EXPECT_DOUBLE_EQ(m.max, c.max);
    }
    // With no cost at all nothing is divided by zero and the limit itself comes back.
    EXPECT_DOUBLE_EQ(SoldierCamp_Train_ComputeTrainableMax({}, 0, 0, 0, 0, 226).max, 226);
    // The maximum keeps its fraction, 127 / 10 = 12.7; the cast to a whole count cuts it to 12.
    EXPECT_EQ(static_cast<int>(
                  SoldierCamp_Train_ComputeTrainableMax({0, 0, 0, 10}, 0, 0, 0, 127, 300).max),
              12);
}

TEST_F(TrainingRules, UnlocksAndBatch) {
    EXPECT_FALSE(SoldierCamp_Train_IsSoldierUnlock(3));
    // Without a building the first tier is still returned as a fallback, though it is locked; the
    // batch of 0 is what prevents training.
    EXPECT_EQ(SoldierCamp_Train_GetMaxUnlockArmyType(), 3);
    EXPECT_EQ(SoldierCamp_Train_GetTrainingProductMaxCnt(), 0);
    addRange(6);
    EXPECT_TRUE(SoldierCamp_Train_IsSoldierUnlock(7));  // exactly its level
    EXPECT_FALSE(SoldierCamp_Train_IsSoldierUnlock(11));
    EXPECT_EQ(SoldierCamp_Train_GetMaxUnlockArmyType(), 7);
    // 120 * 113 / 100 is 135.6, and the fraction is dropped.
    EXPECT_EQ(SoldierCamp_Train_GetTrainingProductMaxCnt(), 135);  // 120 at level 6, x 1.13
}

TEST_F(TrainingRules, CostCacheAndEliteStrength) {
    // Fills the cost table that the next lines read; four buildings with four tiers give its 16
    // entries.
    SoldierCamp_Train_InitTrainingResReq();
    const auto& cache = g_SoldierCamp_TableTrainingResReq();
    EXPECT_EQ(cache.size(), 16u);  // every troop of the four buildings
    EXPECT_EQ(cache.at(7).food, 100);
    EXPECT_EQ(SoldierCamp_Train_GetTroopStrength(11).atk, 35);  // elite locked
    auto entry = qorex::CQXBaseData::create();
    entry->GetSubParam()->SetInt("AtkType", TROOP_ARCHER);
    entry->GetSubParam()->SetBoolean("IsEnhance3", true);
    account()->GetHigherSoldierOpenInfo()->AddOpen(std::move(entry));
    const TroopStrength s = SoldierCamp_Train_GetTroopStrength(11);
    EXPECT_TRUE(s.elite);
    // The base of 35 from the check above, times 1.2, is 42.
    EXPECT_EQ(s.atk, 42);  // its elite bonus of 20%
    EXPECT_EQ(s.speed, 55);
}

TEST_F(TrainingRules, RequestInstantOnlyForItsButton) {
    for (int tag : {kSoldierCampTrainInstantButton, kSoldierCampTrainButton}) {
        harness.clearSentPackets();
        // The handler gets a bare button that belongs to no page; its tag alone decides whether
        // the request is instant.
        auto button = std::make_shared<engine::Button>();
        button->setTag(tag);
        // A touch that has only begun must send nothing, or one tap would send two requests.
        SoldierCamp_Train_EventTrain(button.get(), engine::TouchEventType::Began);
        EXPECT_TRUE(harness.sentPackets().empty());
        SoldierCamp_Train_EventTrain(button.get(), engine::TouchEventType::Ended);
        ASSERT_EQ(harness.sentPackets().size(), 1u);
        EXPECT_EQ(harness.sentPackets()[0].command, TROOP_TRAIN_REQ);
        protocol::TroopTrainInfo sent;
        ASSERT_TRUE(game::proto::Parse(sent, harness.sentPackets()[0].body));
        ASSERT_EQ(sent.troops_size(), 1);
        EXPECT_EQ(sent.troops(0).armytype(), 3);
        EXPECT_EQ(sent.troops(0).armycount(), 0);  // the page is not open
        EXPECT_EQ(sent.instant(), tag == kSoldierCampTrainInstantButton);
        EXPECT_EQ(UI_HasPageLayer("UI/Waiting_connect"), tag == kSoldierCampTrainInstantButton);
        // The instant button comes first and leaves the waiting layer open. It has to be ended
        // here, or the round for the plain button would find it still there.
        WaitingConnnect_End();
    }
}

TEST_F(TrainingRules, AnswerRecordsOnlyARunningTraining) {
    struct Case {
        int progId;
        int64_t start, end;
        bool recorded;
    };
    // A record needs a positive id and an end after its start: the first case has neither, the
    // second ends before it starts. The valid one comes last, because its record stays and would
    // be found by a later case.
    const Case cases[] = {{0, 5, 5, false}, {4, 10, 5, false}, {9, 1000, 61000, true}};
    for (const Case& c : cases) {
        protocol::TroopProgInfo ack;
        ack.set_progid(c.progId);
        ack.set_progstart(c.start);
        ack.set_progend(c.end);
        ack.set_armytype(TROOP_ARCHER);
        auto* t = ack.add_troops();
        t->set_armytype(3);
        t->set_armycount(40);
        harness.injectPacket(TROOP_TRAIN_ACK, ack.SerializeAsString());
        const qorex::CProgData* record =
            qorex::CProgManager::GetInstance()->GetTroopProgDataByAttackerType(TROOP_ARCHER);
        // An ASSERT, so the round stops on a mismatch; the null check below is for the cases in
        // which no record is expected.
        ASSERT_EQ(record != nullptr, c.recorded) << c.progId;
        if (record) {
            EXPECT_EQ(record->GetProgID(), 9);
            ASSERT_EQ(record->GetTroops().Count(), 1);
            EXPECT_EQ(record->GetTroops().At(0)->GetInt("ArmyCount"), 40);
        }
    }
    // Both bytes have the continuation bit set, so the body ends in the middle of a protobuf
    // varint and cannot be parsed.
    harness.injectPacket(TROOP_TRAIN_ACK, "\xff\xff");  // dropped, no crash
}

}  // namespace
