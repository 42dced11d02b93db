// A picture of the alliance research's donation ranking filled by the development server, opened
// by the player's taps after two members' donations: its header lines drawn clear of each other
// and its column heads over their columns.
#include "CProto.pb.h"
#include "engine/Director.h"
#include "engine/ScrollView.h"
#include "game/Enum/Cmd.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/union/union_donate_award.h"
#include "render/SceneSnapshot.h"
#include "tests/render/Picture.h"
#include "tests/render/Readable.h"
#include "tests/support/AllianceRoad.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"
#include "tests/support/PeerClient.h"

#include <gtest/gtest.h>

#include <utility>

namespace polis::test::alliance_pages_snapshot {
namespace {

// The text drawn for `head` and the text drawn for `cell` share a stretch across: the head stands
// over its column, whichever edge the column aligns its texts on.
bool overColumn(const Picture& picture, const engine::Node* head, const engine::Node* cell) {
    for (const render::DrawnLabel& h : picture.stats.drawnTexts) {
        if (h.node != head) continue;
        for (const render::DrawnLabel& c : picture.stats.drawnTexts)
            if (c.node == cell && h.box.getMinX() < c.box.getMaxX() &&
                c.box.getMinX() < h.box.getMaxX())
                return true;
    }
    return false;
}

TEST(AlliancePagesSnapshot, TheResearchDonationRankingReadsUnderItsHeads) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    ASSERT_TRUE(e2e.playToCity());
    PeerClient donor(e2e.server());
    ASSERT_TRUE(donor.logIn("snapshot-donor"));
    ASSERT_TRUE(donor.joinAlliance(7));  // the seeded alliance
    protocol::ExchangeResearchPointInfo donate;
    donate.set_type(1301);
    donate.set_exchangeid(2);  // the super offer
    ASSERT_TRUE(donor.send(EXCHANGE_RESEARCH_POINT_REQ, donate));
    ASSERT_TRUE(donor.waitFor(EXCHANGE_RESEARCH_POINT_ACK));
    ASSERT_TRUE(AllianceRoadDonationRanking(e2e));
    PageProbe::run(0.5);

    Picture picture;
    ASSERT_TRUE(picture.ofScene("polis_alliance_donation_rank.png"));
    const auto at = [](std::initializer_list<int> tags) {
        return PageProbe::widget(kUnionDonateAwardPage, tags);
    };
    auto* list = dynamic_cast<engine::ListView*>(
        at({EUIUnionDonateAward_Daily, EUIUnionDonateAward_DailyList}));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getItems().size(), 2u);
    // The header lines: the award's caption, the hint, the end and its countdown, each clear.
    const engine::Node* header[] = {at({EUIUnionDonateAward_Daily, 75}),
                                    at({EUIUnionDonateAward_Daily, 535}),
                                    at({EUIUnionDonateAward_Daily, 536})};
    for (size_t i = 0; i < std::size(header); ++i) {
        expectReadable(picture, header[i], true);
        for (size_t j = i + 1; j < std::size(header); ++j)
            EXPECT_TRUE(drawnApart(picture, header[i], header[j]))
                << PageProbe::textOf(header[i]) << " and " << PageProbe::textOf(header[j]);
    }
    // Each column's head over its column in every row: the rank (a medal for the first three),
    // the member, the points.
    const engine::Node* rankHead = at({EUIUnionDonateAward_Daily, 926});
    expectReadable(picture, rankHead, true);
    const std::pair<int, int> columns[] = {{93, 206}, {94, 172}};
    for (const auto& row : list->getItems()) {
        const engine::Node* medal = UI_GetNode(row.get(), 409);
        ASSERT_TRUE(medal && medal->isVisible());
        const float medalX = medal->convertToWorldSpace({medal->getContentSize().width / 2, 0}).x;
        bool overMedal = false;
        for (const render::DrawnLabel& h : picture.stats.drawnTexts)
            if (h.node == rankHead)
                overMedal = h.box.getMinX() <= medalX && medalX <= h.box.getMaxX();
        EXPECT_TRUE(overMedal) << "the rank's head over the medal at x " << medalX;
        for (const auto& [headTag, cellTag] : columns) {
            const engine::Node* head = at({EUIUnionDonateAward_Daily, headTag});
            const engine::Node* cell = UI_GetNode(row.get(), cellTag);
            expectReadable(picture, head, true);
            expectReadable(picture, cell, true);
            EXPECT_TRUE(overColumn(picture, head, cell))
                << PageProbe::textOf(head) << " over " << PageProbe::textOf(cell);
        }
    }
}

}  // namespace
}  // namespace polis::test::alliance_pages_snapshot
