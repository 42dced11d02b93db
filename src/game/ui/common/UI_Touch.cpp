// The touch catcher page "UI/UI_Touch".
#include "game/ui/common/UI_Touch.h"

#include "engine/Button.h"
#include "game/Enum/enumdata.h"
#include "game/Gamelogic/Gamelogic.h"
#include "game/SceneMap/gamelevel_common.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "script/Module.h"

namespace {
constexpr int kTagTouchSurface = 611;
}  // namespace

void UI_Touch_OpenPage() {
    if (engine::Widget* page = UI_GetPageLayerByName(kUITouchPage)) {
        // It may have been hidden; it is never created twice.
        page->setVisible(true);
        return;
    }
    engine::Widget* page =
        UI_CreatePageLayerByFileName(kUITouchPage, EUIOpenAction_None, enZorderTouch, true);
    if (!page) return;
    engine::Button* surface = UI_GetButton(page, kTagTouchSurface);
    if (!surface) return;
    surface->setClickSoundEnabled(false);
    // Every touch goes on to the pages and the map below.
    surface->setSwallowTouches(false);
    surface->addTouchEventListener(UI_Touch_EventTouch);
}

void UI_Touch_EventTouch(engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Began) return;
    Gamelogic_MainCityNoTouchTime(0);
    GameLevel_SetWildLevelCameraFollowArmyID(0);
}

namespace {
// The page belongs to the page manager; the module keeps no state.
script::ModuleRegistrar uiTouchModule({"ui/UI_Touch",
                                       {},
                                       [] {
                                           script::Registry::instance().define(
                                               byname::UI_Touch_OpenPage, UI_Touch_OpenPage);
                                       },
                                       nullptr});
}  // namespace
