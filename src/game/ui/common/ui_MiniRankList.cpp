// The module `ui/ui_MiniRankList`: a small ranked list page whose caller fills it.
#include "game/ui/common/ui_MiniRankList.h"

#include "engine/ScrollView.h"
#include "engine/Touch.h"
#include "engine/Widget.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "script/Module.h"

#include <map>

namespace {

// Opens a titled list page for a known template number and hands its caller two widgets of that
// page, a description panel and a row template, to fill the list with. The list itself is reached
// through MiniRankList_GetRankList, which searches the page at each call, so no widget pointer is
// kept here and a closed page gives null.
struct RankTemplate {
    int descTag;
    int nodeTag;
};

const std::map<int, RankTemplate>& templates() {
    static const std::map<int, RankTemplate> table = {{RED_BAG_RANK_TMPL, {72, 417}}};
    return table;
}

script::ModuleRegistrar uiMiniRankListModule({"ui/ui_MiniRankList", {}, nullptr, nullptr});

}  // namespace

std::pair<engine::Widget*, engine::Widget*> MiniRankList_OpenPage(const std::string& title,
                                                                  int templateId) {
    const auto it = templates().find(templateId);
    // Checked before the open page is closed, so an unknown number leaves a page that is already
    // showing as it was.
    if (it == templates().end()) return {nullptr, nullptr};
    if (UI_GetPageLayerByName(kMiniRankPage)) UI_ClosePageLayerByName(kMiniRankPage);
    engine::Widget* page = UI_CreatePageLayerByFileName(kMiniRankPage);
    if (!page) return {nullptr, nullptr};
    engine::Node* main = UI_GetNode(page, kMiniRankMainPanel);
    // The two tags are sought from different roots: for RED_BAG_RANK_TMPL, 72 below the main panel
    // and 417 from the page. Either result is null when the node is missing or is not a widget, so
    // the caller must check both.
    auto* desc = dynamic_cast<engine::Widget*>(UI_GetNode(main, it->second.descTag));
    auto* row = dynamic_cast<engine::Widget*>(UI_GetNode(page, it->second.nodeTag));
    // Closed as soon as a touch begins on it, wherever the finger is lifted.
    if (auto* close = dynamic_cast<engine::Widget*>(UI_GetNode(page, kMiniRankClose))) {
        close->setTouchEnabled(true);
        close->addTouchEventListener([](engine::Widget*, engine::TouchEventType type) {
            if (type == engine::TouchEventType::Began) MiniRankList_ClosePage();
        });
    }
    UI_SetTextByTag(main, kMiniRankTitle, title);
    if (auto* list = dynamic_cast<engine::ListView*>(UI_GetNode(main, kMiniRankList)))
        list->setScrollBarEnabled(false);
    return {desc, row};
}

engine::ListView* MiniRankList_GetRankList() {
    engine::Widget* page = UI_GetPageLayerByName(kMiniRankPage);
    if (!page) return nullptr;
    return dynamic_cast<engine::ListView*>(
        UI_GetNode(UI_GetNode(page, kMiniRankMainPanel), kMiniRankList));
}

void MiniRankList_ClosePage() {
    if (UI_GetPageLayerByName(kMiniRankPage)) UI_ClosePageLayerByName(kMiniRankPage);
}
