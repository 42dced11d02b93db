// The page check's newcomer area: the opening a new guest plays from the splash to the city, and
// the guides that follow it.
#include "engine/Widget.h"
#include "game/Cinematic/Cinematic_Guide.h"
#include "game/Cinematic/Cinematic_func_Begin/Cinematic_func_Begin.h"
#include "game/Cinematic/Cinematic_main.h"
#include "game/Gamelogic/GamelogicSession.h"
#include "game/names/Cinematic_main_Names.h"
#include "qorex/CAccountData.h"
#include "qorex/CGameLogic.h"
#include "qorex/CMapManager.h"
#include "qorex/Host.h"
#include "qorex/UIConstants.h"
#include "tests/support/PageCheck.h"
#include "tests/support/PageProbe.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TutorialRoad.h"

#include <gtest/gtest.h>

namespace polis::test::page_check_newcomer {
namespace {

// A newcomer's opening: each speech checked as it shows, the player pressing it on, naming the
// city and choosing a god, until the city. Then the guides the tutorial leads it through, each
// overlay checked as it shows (the focus ring, the locks, the advice, the pop tip), the player
// following them as they ask until none has run for ten seconds.
void openingRoad(EndToEnd& e2e) {
    qorex::CMapManager::GetInstance()->SetCityLayoutFile(polis::test::sourceDir() +
                                                         "/assets/maps/MainCityLayout.json");
    qorex::Host::instance().start();
    e2e.runFrames(12);
    PAGE_ROAD_STEP(e2e.enterFromSplash());
    OpeningPlayer player;
    PageWatch watch({kBeginDialogPage});
    PAGE_ROAD_STEP(e2e.runUntil(
        [&] {
            watch.look();
            player.act();
            return qorex::CGameLogic::GetInstance()->GetCurrentStateType() ==
                   qorex::enGameState_MainCity;
        },
        9000));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));

    GuidePlayer guide(e2e, qorex::CAccountData::GetInstance()->GetPlayerUserID());
    PageWatch guideWatch({kGuideTipBoxPage, kGuidePopTipPage});
    constexpr int64_t kIdleMs = 10'000;
    int64_t idleSinceMs = -1;
    // On the world map the guides' own pages are read here; the map's are its area's.
    const auto guidesOnTheMap = [](const std::string& page) {
        return page == kGuideOccupyPage || page.rfind("ui_guide_", 0) == 0;
    };
    PAGE_ROAD_STEP(e2e.runUntil(
        [&] {
            if (qorex::CGameLogic::GetInstance()->GetCurrentStateType() ==
                qorex::enGameState_MainCity)
                guideWatch.look();
            else
                guideWatch.look(guidesOnTheMap);
            guide.act();
            // The occupation's explanation stays when its guide is over: read, the player
            // closes it once the screen is at rest.
            if (!Gamelogic_IsGuideRunning() && PageProbe::isOpen(kGuideOccupyPage) &&
                !PageProbe::screenBusy())
                PageProbe::press(kGuideOccupyPage, kGuideOccupyClose);
            const int64_t now = e2e.client().clock().nowMs();
            if (Gamelogic_IsGuideRunning() || IsCinematicRuning())
                idleSinceMs = -1;
            else if (idleSinceMs < 0)
                idleSinceMs = now;
            return idleSinceMs >= 0 && now - idleSinceMs > kIdleMs;
        },
        40'000, 0.1));
}

constexpr const char* kSideCard =
    "a side card of the god carousel stands behind the middle card, drawn after it by design: "
    "its description goes under the middle card until a slide brings it to the middle";

const PageArea& area() {
    static const PageArea a = {
        "a newcomer",
        {
            {"a newcomer's opening and guides", nullptr, openingRoad, true, false, true},
        },
        {
            "UI/Beginmap_Dialog",
            "UI/Beginmap_SelectGeekGods",
            "UI/Beginmap_Thermopylae",
            "UI/Beginmap_back",
            "UI/Beginmap_gobattle",
            "UI/Beginmap_loading",
            "UI/Beginmap_persiaFall",
            "UI/Beginmap_skip",
            "UI/Guide_occupy",
            "UI/Rename",
            "UI/UI_Touch",
            "UI/ui_Loading",
            "UI/ui_splash",
            "ui_guide_Focus",
            "ui_guide_FocusLock",
            "ui_guide_ScreenLock",
            "ui_guide_TipBox",
        },
        {
            {"UI/Beginmap_SelectGeekGods",
             "/1/1",
             {FitFault::TextOverlap, FitFault::TextUnderPicture},
             kSideCard},
            {"UI/Beginmap_SelectGeekGods",
             "/3/1",
             {FitFault::TextOverlap, FitFault::TextUnderPicture},
             kSideCard},
            {"UI/Beginmap_loading",
             "/BGLayout/11",
             {FitFault::OffScreen, FitFault::OutsideParent},
             "the ship sails in from beside the screen and out at the other side while the "
             "city loads, by design"},
        },
    };
    return a;
}

const bool registered = PageCheckRegister(area);

TEST(PageCheck, ANewcomersOpeningAndGuides) {
    PageCheckWalk(area());
}

}  // namespace
}  // namespace polis::test::page_check_newcomer
