// The player's way to the combat reports: the menu bar's mail button, then the combat
// category's row of the mail page, each a tap.
#pragma once

#include "engine/ScrollView.h"
#include "game/Enum/MailConst.h"
#include "game/UISystem/UIManger.h"
#include "game/ui/mail/Mail_Main_List.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "tests/support/PageProbe.h"

namespace polis::test {

inline constexpr int kBarMailButton = 14;  // the menu bar's mail button, in its right panel

// True when both taps landed; the combat list opens once its reports are in.
inline bool TapToCombatReports() {
    if (!PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_RightPanel, kBarMailButton}))
        return false;
    engine::ListView* rows = UI_GetListView(PageProbe::page(kMailMainPage), kMailMainList);
    if (!rows) return false;
    for (const auto& row : rows->getItems())
        if (row->getTag() == COMBAT_REPORT)
            return PageProbe::press(UI_GetNode(row.get(), kMailMainRowOpen));
    return false;
}

}  // namespace polis::test
