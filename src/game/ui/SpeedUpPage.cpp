// The module `ui/SpeedUpPage`, in its least form: the batch-use button.
#include "game/ui/SpeedUpPage.h"

#include "game/UISystem/UIManger.h"
#include "game/Util.h"

#include "engine/Button.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <string>

namespace {

// Places, shows and hides the batch-use button of the speed-up page and remembers when it was last
// shown. The setter acts only while the page and its button exist, and a completed show stamps the
// server time that the getter returns. load() resets that time and puts both functions in the
// script registry.
struct SpeedUpState {
    int64_t batchButtonShownAt = 0;  // server ms
};

script::ModuleState<SpeedUpState>& state() {
    static auto* s = new script::ModuleState<SpeedUpState>();
    return *s;
}

constexpr float kBatchButtonOffsetX = 10;

}  // namespace

int64_t SpeedUp_GetPopBtachUseButtonLastShowTime() {
    return state()->batchButtonShownAt;
}

void SpeedUp_SetBtachUseButtonState(bool show, std::optional<engine::Vec2> position,
                                    std::optional<int> count) {
    engine::Widget* page = UI_GetPageLayerByName(kSpeedUpPage);
    engine::Button* button = page ? UI_GetButton(page, EUISpeedUpPage_BatchUseButton) : nullptr;
    if (!button) return;
    if (!show) {
        button->setVisible(false);
        return;
    }
    // Showing needs both values; without them the button keeps its present look and the stored
    // time stays.
    if (!position || !count) return;
    // A position of (200, 80) puts the button at (190, 80).
    button->setPosition({position->x - kBatchButtonOffsetX, position->y});
    button->setTitleText(GetGameTextChar("LC_COMMON_Use") + " x" + std::to_string(*count));
    button->setVisible(true);
    // Stamped only here, so hiding the button keeps the time of its last showing.
    state()->batchButtonShownAt = GetCurrServerTime();
}

namespace {
void load() {
    state().reset();
    script::Registry& r = script::Registry::instance();
    r.define<int64_t()>("SpeedUp_GetPopBtachUseButtonLastShowTime",
                        SpeedUp_GetPopBtachUseButtonLastShowTime);
    r.define<void(bool)>("SpeedUp_SetBtachUseButtonState",
                         [](bool show) { SpeedUp_SetBtachUseButtonState(show); });
}
script::ModuleRegistrar registrar({"ui/SpeedUpPage", {}, load, [] { state().drop(); }});
}  // namespace
