// The blacklist page of the player page: the chat's blocked users, the last blocked first; a
// remove unblocks the user and builds the page again from the shortened list.
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/enumdata.h"
#include "game/Norvath/KZChat/KZChat.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/options/OptionPage/OptionPage.h"
#include "qorex/Cjson.h"
#include "script/Log.h"

#include <algorithm>
#include <cmath>

namespace {

void removeEntry(int position) {
    // The position is an index into the stored list, not a row on screen. The list may have become
    // shorter since the rows were built, so the range is checked before use.
    const std::vector<std::string>& list = g_blacklist();
    if (position < 0 || position >= static_cast<int>(list.size())) {
        script::log().info("blacklist: remove of a row that is no longer listed");
        return;
    }
    const auto entry = qorex::Cjson::Create(list[static_cast<size_t>(position)]);
    OnRemoveBlockUser(entry ? entry->GetValueStr("jid") : "");
    // The page is rebuilt after the removal because the other rows' indices have shifted: once
    // entry 2 is gone, the former entry 3 is entry 2, and the number held by its button would be
    // wrong.
    OptionPage_OpenBlacklist();
}

int headIconOf(const std::string& text) {
    const double n = ToNumber(text);
    // The range is tested before the cast, since converting a NaN or too large a double to int is
    // undefined. A value of 12.7 gives 12; 0.5, a NaN and 1e9 give 0.
    return std::isfinite(n) && n >= 1 && n < 1e9 ? static_cast<int>(n) : 0;
}

}  // namespace

void OptionPage_OpenBlacklist() {
    engine::Widget* page = UI_CreatePageLayerByFileName(kBlacklistPage);
    if (!page) return;
    page->addSubFlag(EUIWidgetFlag_HideMapLevel);
    UI_SetTextByTag(page, EUIBlacklist_Title,
                    GetGameTextChar("LC_ALLIANCE_Manage_block_button_enter"));
    UI_OnRelease(UI_GetButton(UI_GetNode(page, EUIBlacklist_TopBar), EUIUserOption_Close),
                 [] { UI_ClosePageLayerByName(kBlacklistPage); });
    engine::Text* empty = UI_GetText(page, EUIBlacklist_Empty);
    engine::ListView* rows = UI_GetListView(page, EUIBlacklist_List);
    // The page may be opened again after a removal, so the message and rows of the previous pass
    // are cleared first.
    if (empty) empty->setVisible(false);
    if (rows) rows->removeAllItems();
    const std::vector<std::string>& list = g_blacklist();
    if (list.empty()) {
        if (empty) {
            empty->setString(GetGameTextChar("LC_CHAT_channe_Blocked_prompt"));
            empty->setVisible(true);
        }
        return;
    }
    const engine::Layout* templ = UI_GetLayout(page, EUIBlacklist_Row);
    // This test comes after the empty case, so the message for an empty list does not depend on
    // the list view or the row template.
    if (!rows || !templ) return;
    // Walking from the end puts the last blocked user on top: three entries are added as 2, 1, 0.
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
        const auto entry = qorex::Cjson::Create(list[static_cast<size_t>(i)]);
        // An entry that does not parse gets no row. The other rows are unaffected, because each
        // carries its index in the list and not its place on screen.
        if (!entry) continue;
        std::shared_ptr<engine::Layout> row = UI_GetCloneLayout(templ);
        if (engine::ImageView* head = UI_GetImageView(row.get(), EUIBlacklist_RowHead))
            head->loadTexture(Util_GetIconImageFile(headIconOf(entry->GetValueStr("headIcon"))),
                              engine::TextureResType::Plist);
        UI_SetTextByTag(row.get(), EUIBlacklist_RowName, entry->GetValueStr("name"));
        if (engine::TextBMFont* time = UI_GetTextBMFont(row.get(), EUIBlacklist_RowTime))
            time->setString(entry->GetValueStr("time"));
        if (engine::Button* remove = UI_GetButton(row.get(), EUIBlacklist_RowRemove)) {
            remove->setUserInt(i);
            UI_OnRelease(remove, [i] { removeEntry(i); });
        }
        rows->pushBackCustomItem(row);
    }
}
