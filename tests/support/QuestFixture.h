// The quest and prize tests' fixture: a booted layer with the shipped quest, activity, kind,
// soldier, item and text tables, and a helper that hands the layer a server message.
#pragma once

#include "game/Enum/DataFileType.h"
#include "qorex/CDataManager.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include <google/protobuf/message_lite.h>
#include <gtest/gtest.h>

namespace polis::test {

class QuestFixture : public ::testing::Test {
  protected:
    // The clock the quest pages' tests run at.
    static constexpr int64_t kNow = 1'800'000'000'000;

    void SetUp() override {
        PageProbe::freshScreen();
        ASSERT_TRUE(loadShippedTable(DataFileItem));
        for (const FixtureTable& t :
             {FixtureTable{DataFileQuest, "QuestData.bin", qorex::enDateKeyType_oneKey},
              FixtureTable{DataFileDailyQuest, "DailyquestData.bin", qorex::enDateKeyType_oneKey},
              FixtureTable{DataFileDailyEventDesc, "DailyeventDData.bin",
                           qorex::enDateKeyType_oneKey},
              FixtureTable{DataFileTypeDefine, "TypedefineData.bin", qorex::enDateKeyType_twoKey},
              FixtureTable{DataFileWarriorData, "WarriorData.bin", qorex::enDateKeyType_oneKey},
              FixtureTable{qorex::kDataFileText, "text_en.bin", qorex::enDataKeyType_text}})
            ASSERT_TRUE(loadShippedTable(t.id, t.file, t.keyKind)) << t.file;
    }
    void TearDown() override { PageProbe::freshScreen(); }
    void inject(int command, const google::protobuf::MessageLite& body) {
        harness.injectPacket(command, body.SerializeAsString());
    }

    Harness harness;
};

}  // namespace polis::test
