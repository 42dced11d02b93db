// The march list's row rules: the recall of a stationed group by its tile and the gathering
// percent with its clamps.
#include "CProto1.pb.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/ui/marches/TroopProgList_Info/MarchListRules.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

namespace {

// Each case sends one recall and parses the packet body back, so the checks read what really goes
// out. A temple tile gets its subtype from the tile kind, the point 511,511 gets the monument
// subtype although its kind is 0, and a tile that is neither gets 0.
TEST(MarchListRules, StationRecallBySubType) {
    polis::test::Harness harness;
    struct Case {
        int tileKind, x, y, subType;
    } cases[] = {
        {TILE_TEMPLE, 40, 50, OCCUPY_TEMPLE},
        {0, 511, 511, OCCUPY_MONUMENT_MARCH},
        {0, 40, 50, 0},
    };
    for (const Case& c : cases) {
        // Without this the second case would find two packets, and index 0 would still be the
        // first case's request.
        harness.clearSentPackets();
        TroopProgList_RecallStation(c.tileKind, c.x, c.y, 77);
        ASSERT_EQ(harness.sentPackets().size(), 1u);
        protocol::MarchReqInfo request;
        ASSERT_TRUE(request.ParseFromString(harness.sentPackets()[0].body));
        EXPECT_EQ(request.marchtype(), MARCH_OCCUPY_BACK);
        EXPECT_EQ(request.subtype(), c.subType);
        EXPECT_EQ(request.srcx(), c.x);
        EXPECT_EQ(request.param(), 77);
    }
}

// A count over a maximum of 0 is 100 percent, but 0 over 0 is 0. Negative counts stop at 0 and
// counts past the maximum at 100. 999 of 1000 is 99, so the percent is cut, not rounded.
TEST(MarchListRules, GatherPercentIsClamped) {
    struct Case {
        int64_t count, max;
        int percent;
    } cases[] = {{250, 1000, 25}, {1, 0, 100},       {0, 0, 0},
                 {-5, 100, 0},    {2000, 1000, 100}, {999, 1000, 99}};
    for (const Case& c : cases)
        EXPECT_EQ(TroopProgList_GatherPercent(c.count, c.max), c.percent)
            << c.count << "/" << c.max;
}

}  // namespace
