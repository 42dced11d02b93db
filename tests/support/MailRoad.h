// The player's way to a category of mail (the combat reports, the monster reports...): the menu
// bar's mail button, then the category's row of the mail page, each a tap.
#pragma once

#include "engine/ScrollView.h"
#include "game/Enum/MailConst.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/ui/mail/Mail_Main_List.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "tests/support/PageProbe.h"

namespace polis::test {

inline constexpr int kBarMailButton = 14;  // the menu bar's mail button, in its right panel

// The category's row of the open mail page, tapped.
inline bool TapMailCategoryRow(int category) {
    engine::ListView* rows = UI_GetListView(PageProbe::page(kMailMainPage), kMailMainList);
    if (!rows) return false;
    for (const auto& row : rows->getItems())
        if (row->getTag() == category)
            return PageProbe::press(UI_GetNode(row.get(), kMailMainRowOpen));
    return false;
}

// True when both taps landed; the category's list opens once its mails are in.
inline bool TapToMailCategory(int category) {
    if (!PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_RightPanel, kBarMailButton}))
        return false;
    return TapMailCategoryRow(category);
}

inline bool TapToCombatReports() {
    return TapToMailCategory(COMBAT_REPORT);
}

}  // namespace polis::test
