// The page check's newcomer area: the opening a new guest plays from the splash to the city.
#include "engine/Widget.h"
#include "game/Cinematic/Cinematic_func_Begin/Cinematic_func_Begin.h"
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

// Every text a page shows, in drawing order: what changes when a speech goes on.
std::string shownTexts(const engine::Node* node) {
    if (!node || !node->isVisible()) return {};
    std::string out = PageProbe::textOf(node);
    for (const engine::NodePtr& child : node->getTreeChildren())
        out += "|" + shownTexts(child.get());
    return out;
}

// A newcomer's opening: each speech checked as it shows, the player pressing it on, naming the
// city and choosing a god, until the city.
void openingRoad(EndToEnd& e2e) {
    qorex::CMapManager::GetInstance()->SetCityLayoutFile(polis::test::sourceDir() +
                                                         "/assets/maps/MainCityLayout.json");
    qorex::Host::instance().start();
    e2e.runFrames(12);
    PAGE_ROAD_STEP(e2e.enterFromSplash());
    OpeningPlayer player;
    std::string seen;
    PAGE_ROAD_STEP(e2e.runUntil(
        [&] {
            // Checked whenever a page opens or closes or a speech goes on.
            std::string now = shownTexts(PageProbe::page(kBeginDialogPage));
            for (const std::string& name : PageCheckOpenPageNames()) now += "|" + name;
            if (now != seen) {
                PageCheckOpenPages();
                seen = std::move(now);
            }
            player.act();
            return qorex::CGameLogic::GetInstance()->GetCurrentStateType() ==
                   qorex::enGameState_MainCity;
        },
        9000));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

const PageArea& area() {
    static const PageArea a = {
        "a newcomer",
        {
            {"a newcomer's opening", nullptr, openingRoad, true},
        },
        {
            "UI/Beginmap_Dialog",
            "UI/Beginmap_SelectGeekGods",
            "UI/Beginmap_Thermopylae",
            "UI/Beginmap_back",
            "UI/Beginmap_gobattle",
            "UI/Beginmap_persiaFall",
            "UI/Beginmap_skip",
            "UI/Rename",
            "UI/ui_splash",
            "ui_guide_TipBox",
        },
        {
            {"UI/Beginmap_SelectGeekGods",
             "/",
             {FitFault::TextOverlap},
             "the god carousel's side cards stand behind the middle card by design: their "
             "descriptions lie under the middle card, which covers them, until a slide brings "
             "one to the middle"},
        },
    };
    return a;
}

const bool registered = PageCheckRegister(area);

TEST(PageCheck, ANewcomersOpening) {
    PageCheckWalk(area());
}

}  // namespace
}  // namespace polis::test::page_check_newcomer
