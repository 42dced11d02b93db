// The native number roll: a label counts from one amount to another, whatever amounts a server
// sends.
#include "engine/Text.h"
#include "qorex/CActionNumChange.h"
#include "qorex/CGameLogic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

TEST(NumberRoll, CountsBetweenAnyTwoAmountsAndEndsOnTheLast) {
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    // The extreme pairs are here for their distance: from kMin to kMax it is 2^64 - 1, more than
    // an int64_t can hold, so a plain subtraction of the two would overflow.
    const struct {
        int64_t from, to;
    } rolls[] = {{0, 1000}, {1000, 0}, {kMin, 73'183'493'944'770'560}, {kMax, kMin}, {kMin, kMax}};
    for (const auto& r : rolls) {
        auto label = std::make_shared<engine::Text>();
        auto roll = qorex::CActionNumChange::create(2.0, r.from, r.to, false);
        roll->start(label.get());
        roll->update(0.5);
        EXPECT_FALSE(label->getString().empty()) << r.from << " -> " << r.to;
        roll->update(1.0);
        // The expected text goes through the same double conversion and formatter, so amounts too
        // large for a double to hold exactly still compare equal.
        EXPECT_EQ(label->getString(),
                  qorex::CGameLogic::GetFormatNumberString(static_cast<double>(r.to), false))
            << r.from << " -> " << r.to;
    }
    auto label = std::make_shared<engine::Text>();
    auto roll = qorex::CActionNumChange::create(2.0, 0, 1000, false);
    roll->start(label.get());
    // update takes the share of the roll done, not seconds: 0.5 of a roll made with 2.0 shows 500
    // of 1000.
    roll->update(0.5);
    EXPECT_EQ(label->getString(), qorex::CGameLogic::GetFormatNumberString(500, false));
}

}  // namespace
