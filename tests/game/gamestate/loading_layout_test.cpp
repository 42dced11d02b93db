// The loading page's and the guide animation page's layouts: every tag the loading reads
// resolves to the kind it expects, and the guide animation reaches past its last piece's start.
#include "game/gamestate/loadstate/loadstate.h"
#include "game/ui/loading/Loading/Loading.h"

#include "engine/Timeline.h"
#include "qorex/UILayoutReader.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

namespace {

using polis::test::PageProbe;

TEST(LoadingLayouts, EveryTagResolvesToItsKind) {
    PageProbe::useSourceLayouts();
    EXPECT_EQ(PageProbe::layoutKind(kLoadingPage, {kLoadingTagBar}), "LoadingBar");
    EXPECT_EQ(PageProbe::layoutKind(kLoadingPage, {kLoadingTagText}), "Text");
    EXPECT_EQ(PageProbe::layoutKind(kLoadingPage, {kLoadingTagPercent}), "Text");
    EXPECT_EQ(PageProbe::layoutKind(kLoadingPage, {kLoadingTagTip}), "Text");
}

TEST(LoadingLayouts, TheGuideAnimationRunsPastItsThirdPiecesStart) {
    PageProbe::useSourceLayouts();
    auto timeline = qorex::UILayoutReader::instance().createTimeline(kGuideLoadingPage);
    ASSERT_NE(timeline, nullptr);
    EXPECT_GT(timeline->getFrameCount(), kGuideAnimSecondEnd);
}

}  // namespace
