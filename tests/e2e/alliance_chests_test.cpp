// Alliance chests against the development server: the player's chests of the alliance are listed
// and one opens once for its item; after leaving for an alliance of the player's own founding the
// old alliance's chests stay behind.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "game/Enum/Cmd.h"
#include "game/Util/Util.h"
#include "game/union/union_chests.h"
#include "qorex/CAccountData.h"
#include "tests/support/EndToEnd.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

constexpr int kAllianceChestsItem = 101;  // in the seeded chest 1 of the player in alliance 7

int allianceChestsItemsHeld() {
    const qorex::CProItemData* item =
        qorex::CAccountData::GetInstance()->GetProItemById(kAllianceChestsItem);
    return item ? item->GetItemCnt() : 0;
}

void allianceChestsList() {
    protocol::ListAllianceGiftReqInfo ask;
    Packet_Full(LIST_ALLIANCE_GIFT_REQ, ask);
}

void allianceChestsOpen(int id) {
    protocol::OpenAllianceGiftInfo ask;
    ask.set_id(id);
    Packet_Full(OPEN_ALLIANCE_GIFT_REQ, ask);
}

TEST(AllianceChestsEndToEnd, AChestOpensOnceAndStaysWithItsAlliance) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    ASSERT_TRUE(e2e.logInDirect("chests"));
    const int asked = e2e.server().receivedCount(LIST_ALLIANCE_GIFT_REQ);
    allianceChestsList();
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            return e2e.server().receivedCount(LIST_ALLIANCE_GIFT_REQ) > asked &&
                   Union_ChestList().size() == 2;
        },
        300));
    const int before = allianceChestsItemsHeld();
    allianceChestsOpen(1);
    ASSERT_TRUE(e2e.runUntil([&] { return allianceChestsItemsHeld() == before + 1; }, 300));
    const int opens = e2e.server().receivedCount(OPEN_ALLIANCE_GIFT_REQ);
    allianceChestsOpen(1);
    ASSERT_TRUE(e2e.runUntil(
        [&] { return e2e.server().receivedCount(OPEN_ALLIANCE_GIFT_REQ) > opens; }, 300));
    e2e.runFrames(10);
    EXPECT_EQ(allianceChestsItemsHeld(), before + 1);

    // The player leaves and founds an alliance: its list holds none of the old one's chests.
    Packet_Cmd(QUIT_ALLIANCE_REQ);
    ASSERT_TRUE(e2e.runUntil(
        [] { return qorex::CAccountData::GetInstance()->GetPlayerAllianceID() <= 0; }, 300));
    protocol::CreateAllianceInfo found;
    found.set_name("Myrmidons");
    found.set_abbr("MYR");
    found.set_logo(2);
    found.set_lang("en");
    Packet_Full(CREATE_ALLIANCE_REQ, found);
    ASSERT_TRUE(e2e.runUntil(
        [] { return qorex::CAccountData::GetInstance()->GetPlayerAllianceID() > 0; }, 300));
    const int listed = e2e.server().receivedCount(LIST_ALLIANCE_GIFT_REQ);
    allianceChestsList();
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            return e2e.server().receivedCount(LIST_ALLIANCE_GIFT_REQ) > listed &&
                   Union_ChestList().empty();
        },
        300));
    allianceChestsOpen(1);
    e2e.runFrames(10);
    EXPECT_EQ(allianceChestsItemsHeld(), before + 1);
}

}  // namespace
}  // namespace polis::test
