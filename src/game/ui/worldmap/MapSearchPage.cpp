// The module `ui/MapSearchPage`: the go-to-coordinates page.
#include "game/ui/worldmap/MapSearchPage.h"

#include "engine/EditBox.h"
#include "game/Enum/enumdata.h"
#include "game/SceneMap/worldmap/worldmap_widgets.h"
#include "game/SceneMap/worldmap_view/worldmap_view.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "qorex/CAccountData.h"
#include "qorex/CQXUtils.h"
#include "script/Module.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace ww = worldmap_widgets;
using engine::TouchEventType;

namespace {

// Lets the player type a tile and moves the world-map camera there. MapSearchPage_OpenPage fills
// the boxes with the home server and the tile at the centre of the view, and binds the go button.
// EventGoToClick looks the boxes up again by page name, so no widget pointer is kept between the
// two. A touch that ends on the background closes the page without moving the camera.
script::ModuleRegistrar mapSearchPageModule({"ui/MapSearchPage", {}, [] {}, nullptr});

void closePage() {
    UI_ClosePageLayerByName(kMapSearchPage, EUICloseAction_Lessen, 0.3);
}

// Null when the page is not open, has no background or has no such box; the reader below then
// takes the text as empty.
engine::EditBox* box(int tag) {
    engine::Widget* page = UI_GetPageLayerByName(kMapSearchPage);
    engine::Node* bg = page ? UI_GetNodeByName(page, "BGLayout") : nullptr;
    return bg ? UI_GetTextField(bg, tag) : nullptr;
}

void EventGoToClick(engine::Widget*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    engine::EditBox* bx = box(kMapSearchX);
    engine::EditBox* by = box(kMapSearchY);
    // As typed, past the int range at its end rather than wrapped round onto the map.
    const auto typed = [](engine::EditBox* b) {
        // Clamped as 64-bit before the cast: 3000000000 becomes 2147483647, where a bare cast
        // would wrap it to -1294967296.
        return static_cast<int>(
            std::clamp<int64_t>(GetIntPartOfNumber(ToNumber(b ? b->getText() : "")),
                                std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    };
    const int x = typed(bx);
    const int y = typed(by);
    worldmpa_SetToCamera(x, y);
    CommUIFunc_PlayMapFocusAnim(x, y);
    closePage();
}

}  // namespace

void MapSearchPage_OpenPage() {
    engine::Widget* page = UI_CreatePageLayerByFileName(kMapSearchPage, EUIOpenAction_Enlarge);
    if (!page) return;
    engine::Node* bg = UI_GetNodeByName(page, "BGLayout");
    if (!bg) return;
    ww::bind(bg, [](engine::Widget*, TouchEventType type) {
        if (type == TouchEventType::Ended) closePage();
    });
    const engine::Vec2 centre = qorex::CQXUtils::GetCurCenterTilePos();
    const qorex::CAccountData* account = GetAccountData();
    // Without an account the server box shows 0. The casts cut the fraction of the centre, so
    // 512.7 is shown as 512.
    const int values[3] = {account ? account->GetIntParam("HomeServerID") : 0,
                           static_cast<int>(centre.x), static_cast<int>(centre.y)};
    const int tags[3] = {kMapSearchServer, kMapSearchX, kMapSearchY};
    for (int i = 0; i < 3; ++i) {
        if (engine::EditBox* b = UI_GetTextField(bg, tags[i])) {
            b->setInputMode(engine::EditBox::InputMode::Numeric);
            b->setText(std::to_string(values[i]));
        }
    }
    ww::bind(UI_GetNode(bg, kMapSearchGo), EventGoToClick);
}
