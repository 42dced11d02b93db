// The god choice against the development server over loopback sockets: a player without a god
// chooses one for free from the temple's pages and the tutorial goes on; a change of god is
// accepted, logs the player out, and nothing is asked after the logout began.
#include "CProto.pb.h"
#include "devserver/Server.h"
#include "devserver/World.h"
#include "engine/ScrollView.h"
#include "game/Enum/Cmd.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/ui/temple/Temple_ChooseGod.h"
#include "qorex/CAccountData.h"
#include "script/Registry.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

void choose(int position) {
    Temple_ChooseGod_Close();
    Temple_ChooseGod_OpenGodPage();
    auto* list = dynamic_cast<engine::ListView*>(PageProbe::widget(kTempleChooseGodPage, 1090));
    ASSERT_NE(list, nullptr);
    auto* picture = dynamic_cast<engine::Widget*>(UI_GetNode(list->getItem(position - 1), 2001));
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(PageProbe::press(picture));
    ASSERT_TRUE(PageProbe::press(kTempleGodDetailPage, 239));
    ASSERT_TRUE(PageProbe::pressBox(PageProbe::BoxButton::Right));
}

TEST(FaithEndToEnd, AFirstChoiceIsFreeAndAChangeEndsInTheLogout) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    nlohmann::json* seeded = e2e.server().world().player(kSeededPlayer);
    ASSERT_NE(seeded, nullptr);
    (*seeded)["GodID"] = 0;
    (*seeded)["AllianceID"] = 0;
    // A change of god takes one god-change item.
    e2e.server().world().doc("items")["players"][std::to_string(kSeededPlayer)]["items"]["716"] = 1;
    ASSERT_TRUE(e2e.logInDirect("faith"));
    ASSERT_TRUE(e2e.runUntil(
        [] { return qorex::CAccountData::GetInstance()->GetIntParam("GodID") == 0; }, 300));

    // The direct login starts the opening, whose first story page covers the screen; this road
    // does not play it.
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen("UI/Beginmap_gobattle"); }, 300));
    UI_ClosePageLayerByName("UI/Beginmap_gobattle");
    int tutorial = 0;
    script::Registry::instance().define<void()>("Cinematic_SelectGod_Recv", [&] { ++tutorial; });
    choose(2);
    ASSERT_TRUE(e2e.runUntil([&] { return tutorial == 1; }, 300));
    EXPECT_EQ(qorex::CAccountData::GetInstance()->GetIntParam("GodID"), ARES_ID);
    EXPECT_EQ(seeded->value("GodID", 0), ARES_ID);

    // The same god again is refused; another is a change, ending in the logout.
    choose(2);
    const MessageBoxRecord* confirm = MessageBox_GetRecord(MessageBox_GetMessagesLen());
    ASSERT_TRUE(e2e.runUntil(
        [&] { return MessageBox_GetRecord(MessageBox_GetMessagesLen()) != confirm; }, 300));
    EXPECT_EQ(seeded->value("GodID", 0), ARES_ID);
    ASSERT_TRUE(PageProbe::dismissBox());
    choose(3);
    ASSERT_TRUE(e2e.runUntil([&] { return seeded->value("GodID", 0) == ATHENA_ID; }, 300));
    ASSERT_TRUE(e2e.runUntil([] { return !PageProbe::isOpen(kTempleChooseGodPage); }, 300));
    EXPECT_EQ((*seeded)["resources"]["6"].get<int64_t>(), 500);  // the item paid, not diamonds
    e2e.runFrames(30);
    EXPECT_EQ(e2e.server().receivedCount(GET_RUNE_PAGE_REQ), 0);
    EXPECT_EQ(tutorial, 1);
}

}  // namespace
}  // namespace polis::test
