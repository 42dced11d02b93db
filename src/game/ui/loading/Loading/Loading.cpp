// The module `ui/Loading`: the loading page with its bar, percentage, loading text and tip, and
// the guide animation page. The clouds are in Loading_Mist.cpp.
#include "game/ui/loading/Loading/Loading.h"

#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/PageTimeline.h"
#include "game/Util/Util.h"
#include "game/gamestate/loadstate/loadstate.h"
#include "game/ui/loading/Loading/LoadingMist.h"

#include "engine/ImageView.h"
#include "engine/Text.h"
#include "engine/Timeline.h"
#include "script/Clock.h"
#include "script/Module.h"
#include "script/Registry.h"

#include <random>
#include <string>

namespace {

constexpr const char* kLoadingTextKey = "LC_OTHER_Start_Loading";
constexpr const char* kTipKeyPrefix = "LC_OTHER_Start_Random";

std::mt19937& tipRandom() {
    static std::mt19937 generator(12345u);
    return generator;
}

// A label of the page shown only while it has something to say: before the text table is in
// place the loading text and the tip are emptied, and an empty line shows nothing.
void setLine(engine::Node* page, int tag, const std::string& text) {
    UI_SetTextByTag(page, tag, text);
    UI_SetVisibleByTag(page, tag, !text.empty());
}

// The loading text and one of the ten tips at random.
void showTextAndTip(engine::Node* page) {
    setLine(page, kLoadingTagText, GetGameTextChar(kLoadingTextKey));
    std::uniform_int_distribution<int> pick(1, kLoadingTipCount);
    setLine(page, kLoadingTagTip,
            GetGameTextChar(kTipKeyPrefix + std::to_string(pick(tipRandom()))));
}

void loadLoading() {
    game::loading::mistModuleLoaded();
    script::Registry& r = script::Registry::instance();
    r.define(byname::Loading_OpenLoadingPage, Loading_OpenLoadingPage);
    r.define(byname::Loading_OpenGuideLoadingPage, Loading_OpenGuideLoadingPage);
    r.define(byname::Loading_Refresh, Loading_Refresh);
    r.define(byname::Loading_InitMistParticle, Loading_InitMistParticle);
    r.define(byname::Loading_MistContinue, Loading_MistContinue);
    r.define(byname::Loading_MistOpen, Loading_MistOpen);
    r.define(byname::Loading_MistClose, Loading_MistClose);
}

script::ModuleRegistrar loadingModule({"ui/Loading", {}, loadLoading, nullptr});

}  // namespace

int Loading_Percent(int kind, int step, int maxStep, bool firstRun) {
    if (maxStep <= 0) maxStep = 1;
    const long long counter = step;
    if (!firstRun) return static_cast<int>(counter * 100 / maxStep);
    // Halved in whole numbers, so that a half percent is cut as the page shows it.
    const int half = static_cast<int>(counter * 50 / maxStep);
    return kind == LOADING_BASE_DATA ? half : 50 + half;
}

void Loading_OpenLoadingPage(int maxStep) {
    gamestate_SetLoadingMaxStep(maxStep);
    gamestate_SetGuideLoading(false);
    engine::Widget* page = UI_GetPageLayerByName(kLoadingPage);
    if (!page)
        page = UI_CreatePageLayerByFileName(kLoadingPage, EUIOpenAction_None, enZorderLoading);
    if (!page) return;
    if (gamestate_IsLoadingFromBaseData()) {
        if (gamestate_GetCurrentLoadingType() == LOADING_BASE_DATA) {
            tipRandom().seed(static_cast<unsigned>(script::clock().nowMs()));
            setLine(page, kLoadingTagText, "");
            setLine(page, kLoadingTagPercent, "");
            setLine(page, kLoadingTagTip, "");
        }
    } else {
        showTextAndTip(page);
    }
    Loading_Refresh();
}

void Loading_OpenGuideLoadingPage(int maxStep) {
    gamestate_SetGuideLoading(true);
    gamestate_SetLoadingMaxStep(maxStep);
    engine::Widget* page =
        UI_CreatePageLayerByFileName(kGuideLoadingPage, EUIOpenAction_None, enZorderLoading);
    if (!page) return;
    engine::Timeline* timeline = game::util::pageTimeline(page);
    if (!timeline) return;
    gamestate_SetGuideAction(true);
    timeline->gotoFrameAndPlay(0, kGuideAnimFirstEnd, false);
}

void Loading_Refresh() {
    if (gamestate_IsGuideLoading()) return;
    engine::Widget* page = UI_GetPageLayerByName(kLoadingPage);
    if (!page) return;
    const int kind = gamestate_GetCurrentLoadingType();
    const int step = gamestate_GetLoadStep();
    const bool firstRun = gamestate_IsLoadingFromBaseData();
    const int percent = Loading_Percent(kind, step, gamestate_GetLoadingMaxStep(), firstRun);
    if (firstRun && kind == LOADING_BASE_DATA && step == LOADING_BASE_STEP_DEFAULT_RESOURCE)
        showTextAndTip(page);
    setLine(page, kLoadingTagPercent, std::to_string(percent) + "%");
    if (engine::LoadingBar* bar = UI_GetLoadingBar(page, kLoadingTagBar))
        bar->setPercent(static_cast<float>(percent));
}
