// The teleport against the development server over loopback sockets: the city moves for the
// teleport item the player holds, which is spent; without one (and with no shop price) the move
// is refused with its box and the city stays.
#include "CProto.pb.h"
#include "game/Enum/Cmd.h"
#include "game/UISystem/MessageBox.h"
#include "game/Util/Util.h"
#include "tests/support/EndToEnd.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

constexpr int kTeleportItem = 109;  // the ordinary teleport; the guest holds one

TEST(TeleportEndToEnd, TheCityMovesForItsItemAndNotWithoutOne) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    ASSERT_TRUE(e2e.logInDirect("teleport"));
    ASSERT_TRUE(e2e.runUntil([] { return Util_GetItemCount(kTeleportItem) == 1; }, 300));
    auto where = [&] {
        std::pair<int, int> at;
        e2e.server().run([&] {
            const nlohmann::json& p = *e2e.server().world().player(kSeededPlayer);
            at = {p.value("XPos", 0), p.value("YPos", 0)};
        });
        return at;
    };

    protocol::TilePos to;
    to.set_xpos(230);
    to.set_ypos(230);
    Packet_Full(RELOCATE_CITY_REQ, to);
    ASSERT_TRUE(e2e.runUntil([] { return Util_GetItemCount(kTeleportItem) == 0; }, 300));
    EXPECT_EQ(where(), std::make_pair(230, 230));

    const int boxes = MessageBox_GetMessagesLen();
    to.set_xpos(240);
    Packet_Full(RELOCATE_CITY_REQ, to);
    ASSERT_TRUE(e2e.runUntil([&] { return MessageBox_GetMessagesLen() != boxes; }, 300));
    EXPECT_EQ(where(), std::make_pair(230, 230));
}

}  // namespace
}  // namespace polis::test
