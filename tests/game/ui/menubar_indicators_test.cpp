// The menu bar's indicators that follow other subsystems: the Rezerur button, the monster-event
// panel, the alliance logo, the shield and the screen-blood effect.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "engine/ImageView.h"
#include "engine/Particles.h"
#include "engine/Text.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CAccountData.h"
#include "qorex/CTimedWidgets.h"
#include "script/Registry.h"
#include "tests/support/MenuBarFixture.h"
#include "tests/support/PageProbe.h"

using polis::test::PageProbe;

namespace {

// A fixed time in milliseconds. End times are written as an offset from it, which makes countdown
// texts such as "23:59:59" exact.
constexpr int64_t kIndicatorsNow = 2'000'000'000;
using polis::test::kHour;

// Follows one pattern throughout: replace a script function or set account values, enter a game
// state or call the indicator's refresh, then read the widgets. Changing the data alone is not
// expected to redraw anything, so a refresh or a state change comes between a change and its
// check.
class MenuBarIndicators : public polis::test::MenuBarFixture {
  protected:
    void SetUp() override {
        MenuBarFixture::SetUp();
        // Set before a test enters a game state, so that the first drawing of the bar already uses
        // this time.
        harness.clock().set(kIndicatorsNow);
    }
};

TEST_F(MenuBarIndicators, RezerurButtonByStatusAndTheConfiguredHours) {
    protocol::MonumentDetailInfo detail;
    bool stored = false;
    // The lambda captures by reference, so later edits to detail and stored reach the next refresh
    // without defining the function again. Returning nullptr stands for having no detail yet.
    script::Registry::instance().define<const protocol::MonumentDetailInfo*()>(
        "Rezerur_Msg_GetRezerurDetail", [&]() { return stored ? &detail : nullptr; });
    enter(enGameState_MainCity);
    stored = true;
    detail.mutable_status()->set_status(MONUMENT_STAT_OPEN);
    MainMenu_RefreshRezerurWarButton();
    EXPECT_FALSE(PageProbe::visible(kMainMenuBarPage, {230, 945}));  // hidden in the city
    // No refresh is called here: entering the world map must itself bring the button up from the
    // status stored earlier.
    enter(enGameState_WildMap);
    EXPECT_TRUE(PageProbe::visible(kMainMenuBarPage, {230, 945}));
    // The button has two faces: text 236 while the monument is open, and countdown 235 while it is
    // still to open. Only one of them may show.
    EXPECT_TRUE(PageProbe::visible(kMainMenuBarPage, {230, 945, 236}));
    EXPECT_FALSE(PageProbe::visible(kMainMenuBarPage, {230, 945, 235}));
    // Not open: a countdown while less than the shipped 24 hours remain.
    detail.mutable_status()->set_status(0);
    const struct {
        // Milliseconds until opening. The limit is exclusive: one second under 24 hours shows
        // 23:59:59, exactly 24 hours shows nothing.
        int64_t left;
        bool shown;
    } cases[] = {{24 * kHour - 1000, true}, {24 * kHour, false}, {48 * kHour, false}};
    for (const auto& c : cases) {
        // Adds the time left to a failure message, since the three cases share the same
        // assertions.
        SCOPED_TRACE(c.left);
        detail.mutable_status()->set_opentime(kIndicatorsNow + c.left);
        MainMenu_RefreshRezerurWarButton();
        EXPECT_EQ(PageProbe::visible(kMainMenuBarPage, {230, 945}), c.shown);
        if (c.shown) {
            EXPECT_FALSE(PageProbe::visible(kMainMenuBarPage, {230, 945, 236}));
            EXPECT_EQ(PageProbe::text(kMainMenuBarPage, {230, 945, 235}), "23:59:59");
        }
    }
    stored = false;
    MainMenu_RefreshRezerurWarButton();
    EXPECT_FALSE(PageProbe::visible(kMainMenuBarPage, {230, 945}));
}

// Both events are available at first, so the order of preference is what is tested: the wave fills
// the panel while it exists, and the boss's health appears once it is gone.
TEST_F(MenuBarIndicators, MonsterPanelPrefersTheWaveAndHidesInTheCity) {
    protocol::PVEEventInfo pve;
    pve.set_curwave(3);
    pve.set_maxwave(10);
    // 65,000 ms ahead is one minute and five seconds, read below as 00:01:05.
    pve.set_nextfreshtime(kIndicatorsNow + 65'000);
    protocol::MonsterEventInfo boss;
    boss.set_curhp(12345);
    boss.set_maxhp(99999);
    bool pveOn = true;
    auto& r = script::Registry::instance();
    r.define<const protocol::PVEEventInfo*()>("Event_GetPVEEventInfo",
                                              [&]() { return pveOn ? &pve : nullptr; });
    r.define<const protocol::MonsterEventInfo*()>("Event_GetMonsterEventInfo",
                                                  [&]() { return &boss; });
    enter(enGameState_MainCity);
    EXPECT_FALSE(PageProbe::visible(kMainMenuBarPage, 5199));
    enter(enGameState_WildMap);
    EXPECT_TRUE(PageProbe::visible(kMainMenuBarPage, 5199));
    // Text 517 serves both events: wave progress here, the boss's full health further down. A
    // value left over from the previous event would therefore show up in these checks.
    EXPECT_EQ(PageProbe::text(kMainMenuBarPage, {5199, 517}), "Monster siege: 3/10");
    EXPECT_EQ(PageProbe::text(kMainMenuBarPage, {5199, 516}), "Monster attack");
    EXPECT_EQ(PageProbe::text(kMainMenuBarPage, {5199, 515}), "00:01:05");
    // The health left belongs to the boss, so it must stay hidden during a wave; text 516 is the
    // reverse case and is hidden for the boss.
    EXPECT_FALSE(PageProbe::visible(kMainMenuBarPage, {5199, 235}));
    pveOn = false;
    // The panel picks its event during a refresh, so switching the wave off needs this call before
    // the texts change.
    MainMenuBar_RefreshMonterPanle();
    EXPECT_EQ(PageProbe::text(kMainMenuBarPage, {5199, 235}), "Health left: 12,345");
    EXPECT_EQ(PageProbe::text(kMainMenuBarPage, {5199, 517}), "Full health: 99,999");
    EXPECT_FALSE(PageProbe::visible(kMainMenuBarPage, {5199, 516}));
}

TEST_F(MenuBarIndicators, AllianceLogoInvitesToJoinUntilThereIsOne) {
    // 0 means that the player has no alliance. Other values go into the picture's name, so 4 gives
    // ui_icon_union_4.png.
    int logo = 0;
    script::Registry::instance().define<int()>("Union_GetAllianceLogo", [&] { return logo; });
    enter(enGameState_MainCity);
    auto* image =
        static_cast<engine::ImageView*>(PageProbe::widget(kMainMenuBarPage, {558, 87, 143}));
    EXPECT_EQ(image->getTextureFile(), "ui_icon_union_Plus.png");
    // Child 999 is the join effect attached to the logo. It is present while there is no alliance
    // and removed when a logo arrives.
    EXPECT_NE(image->getChildByTag(999), nullptr);
    // Refreshing again with the logo still 0 must keep the running effect; a second one would
    // raise the created count to 2.
    MainMenuBar_UnionLogoRefresh();
    EXPECT_EQ(engine::ParticleRecorder::instance().createdCount("UI_UnionJoinNotify.bin"), 1u);
    logo = 4;
    MainMenuBar_UnionLogoRefresh();
    EXPECT_EQ(image->getTextureFile(), "ui_icon_union_4.png");
    EXPECT_EQ(image->getChildByTag(999), nullptr);
}

TEST_F(MenuBarIndicators, ShieldShowsItsTimeLeftWhileUp) {
    qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    enter(enGameState_MainCity);
    EXPECT_FALSE(PageProbe::visible(kMainMenuBarPage, {55, 5730}));
    EXPECT_EQ(static_cast<engine::ImageView*>(PageProbe::widget(kMainMenuBarPage, {55, 4700}))
                  ->getTextureFile(),
              "ui_button_shield_2.png");
    // CityStatus is a set of bits, so the shield is one shifted bit and not a plain value. The
    // label needs the end time as well, two hours ahead here.
    account->SetIntParam("CityStatus", 1 << CITY_STATUS_SHIELD);
    account->SetInt64Param("ShieldEnd", kIndicatorsNow + 2 * kHour);
    MainMenuBar_RefreshShield();
    EXPECT_TRUE(PageProbe::visible(kMainMenuBarPage, {55, 5730}));
    EXPECT_EQ(PageProbe::text(kMainMenuBarPage, {55, 5730}), "02:00:00");
    EXPECT_EQ(static_cast<engine::ImageView*>(PageProbe::widget(kMainMenuBarPage, {55, 4700}))
                  ->getTextureFile(),
              "ui_button_shield_1.png");
    // One and a half seconds of frames take a single second off the label: 02:00:00 becomes
    // 01:59:59.
    PageProbe::run(1.5);
    EXPECT_EQ(PageProbe::text(kMainMenuBarPage, {55, 5730}), "01:59:59");
}

TEST_F(MenuBarIndicators, ScreenBloodPlaysOnlyOnTheWorldMapAndNotTwice) {
    enter(enGameState_MainCity);
    MainMenuBar_ShowScreenBlood(1);  // no effect in the city yet
    EXPECT_EQ(engine::ParticleRecorder::instance().createdCount("UI_screen_blood.bin"), 0u);
    enter(enGameState_WildMap);
    // The request made in the city is dropped, not kept for later, so arriving on the world map
    // starts nothing.
    EXPECT_EQ(engine::ParticleRecorder::instance().activeCount("UI_screen_blood.bin"), 0u);
    MainMenuBar_ShowScreenBlood(1);
    EXPECT_EQ(engine::ParticleRecorder::instance().activeCount("UI_screen_blood.bin"), 1u);
    MainMenuBar_ShowScreenBlood(2);
    // The created count is checked here, not the active one: stopping the first effect and
    // starting another would also leave one active, but would raise this count to 2.
    EXPECT_EQ(engine::ParticleRecorder::instance().createdCount("UI_screen_blood.bin"), 1u);
}

}  // namespace
