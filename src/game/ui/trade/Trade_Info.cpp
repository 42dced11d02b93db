// The module `ui/Trade_Info`: the trading post's help page.
#include "game/ui/trade/Trade_Info.h"

#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "script/Module.h"
#include "script/Registry.h"

namespace {

// Builds the trading post's help page from a fixed table: an entry holds an icon, a name key and a
// description key, and becomes one cloned row of the page's list. The open function is published
// in the script registry when the module loads, so other code can reach it by name. Nothing is
// remembered between openings.
struct Entry {
    const char *icon, *name, *desc;
};
// Table order is row order. Names and descriptions are text keys, looked up only while the page is
// built; the icons are frame names loaded as Plist textures.
constexpr Entry kEntries[] = {
    {"icon_Occupy.png", "LC_BUILD_Trade_Territory_self", "LC_BUILD_Trade_help_1"},
    {"icon_Occupy.png", "LC_BUILD_Trade_Territory_union", "LC_BUILD_Trade_help_2"},
    {"ui_icon_building1.png", "LC_BUILD_Trade_Temple_self", "LC_BUILD_Trade_help_3"},
    {"ui_icon_building1.png", "LC_BUILD_Trade_Temple_union", "LC_BUILD_Trade_help_4"},
    {"icon_free.png", "LC_BUILD_UI_Tax", "LC_BUILD_Trade_help_5"},
};

script::ModuleRegistrar tradeInfoModule({"ui/Trade_Info",
                                         {},
                                         [] {
                                             script::Registry::instance().define(
                                                 byname::Trade_Info_OpenPage, Trade_Info_OpenPage);
                                         },
                                         nullptr});

}  // namespace

void Trade_Info_OpenPage() {
    engine::Widget* p = UI_CreatePageLayerByFileName(kTradeInfoPage);
    if (!p) return;
    p->addSubFlag(EUIWidgetFlag_HideMapLevel);
    engine::Node* header = UI_GetNode(p, 12);
    UI_SetTextByTag(header, 138, GetGameTextChar("LC_BUILD_Trade_name"));
    UI_OnRelease(UI_GetNode(header, 30), [] { Trade_Info_Close(); });
    engine::ListView* list = UI_GetListView(p, 131);
    const engine::Layout* model = UI_GetLayout(p, 539);
    // The title and the back button are wired before this test, so a page without its list or row
    // template can still be closed.
    if (!list || !model) return;
    for (const Entry& e : kEntries) {
        auto row = UI_GetCloneLayout(model);
        // A failed clone drops only this entry; the loop goes on with the next one.
        if (!row) continue;
        if (engine::ImageView* icon = UI_GetImageView(row.get(), 540))
            icon->loadTexture(e.icon, engine::TextureResType::Plist);
        UI_SetTextByTag(row.get(), 542, GetGameTextChar(e.name));
        UI_SetTextByTag(row.get(), 883, GetGameTextChar(e.desc));
        list->pushBackCustomItem(row);
    }
}

void Trade_Info_Close() {
    UI_ClosePageLayerByName(kTradeInfoPage);
    Script_gc();
}
