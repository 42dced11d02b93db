// Pictures of the royal city's pages filled by the development server: the kingdom's announcement
// as it opens after a login, its president named at the 16 letters a name may have, the name on
// one line under the president's head and clear of the title and the buttons of the top row.
#include "devserver/Server.h"
#include "devserver/World.h"
#include "game/Rezerur/Rezerur_Job.h"
#include "tests/render/Picture.h"
#include "tests/render/Readable.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace polis::test::royal_pages_snapshot {
namespace {

TEST(RoyalPagesSnapshot, TheAnnouncementNamesALongPresidentOnOneLine) {
    constexpr int kName = 15, kTitle = 723, kOkCaption = 23;
    constexpr const char* kPresident = "Periclesathenaio";  // 16 letters
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    e2e.server().run([&] {
        nlohmann::json& royal = e2e.server().world().doc("royal");
        // The president is a player of the seeded world, named by his record.
        (*e2e.server().world().player(royal.value("presidentID", int64_t{0})))["Name"] = kPresident;
        royal["note"] = "Hoplites, the harvest feast is at the royal city tonight.";
    });
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kRezerurAnnouncePage); }, 600));
    e2e.runFrames(30);
    Picture picture;
    ASSERT_TRUE(picture.ofScene("polis_royal_announcement.png"));
    const engine::Node* name = PageProbe::widget(kRezerurAnnouncePage, kName);
    EXPECT_EQ(PageProbe::textOf(name), std::string("(HOP)") + kPresident);
    EXPECT_EQ(drawnOf(picture, name), std::string("(HOP)") + kPresident);  // one line, whole
    expectReadable(picture, name, true);
    for (int other : {kTitle, kOkCaption})
        EXPECT_TRUE(drawnApart(picture, name, PageProbe::widget(kRezerurAnnouncePage, other)))
            << other;
}

}  // namespace
}  // namespace polis::test::royal_pages_snapshot
