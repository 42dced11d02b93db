// Rally information for the march list: a rally answer written into the row of the player's
// troops waiting in it.
#include "game/ui/tower/Tower_Enemy/RallyInfo.h"

#include "engine/ImageView.h"
#include "engine/Text.h"
#include "game/Enum/const.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/ServerTime.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/marches/TroopProgList_Info/TroopProgList_Info.h"
#include "qorex/CDataManager.h"
#include "qorex/CQXUtils.h"
#include "qorex/CTimedWidgets.h"
#include "script/Registry.h"

#include <algorithm>

// Turns one rally answer into the texts, touch target and timers of a march-list row. The row
// filler takes the target's name from the function below, where a defending player outranks the
// rally kind: abbreviation "ABC" and name "Leon" give "(ABC)Leon", and without an alliance just
// "Leon". Other code reaches the filler by name, so the load must run first.
std::string RallyInfo_TargetName(const protocol::RallyInfo& rally) {
    const protocol::RallyUser& defender = rally.defender();
    if (defender.userid() > 0) {
        if (defender.alliance().allianceid() > 0)
            return "(" + defender.alliance().abbr() + ")" + defender.name();
        return defender.name();
    }
    switch (rally.type()) {
        case RALLY_TYPE_CITY:
            return GetGameTextChar("LC_COMMON_Ui_City");
        case RALLY_TYPE_REBEL: {
            // A rebel's name comes from its configuration id, so a tile without rebel data yields
            // an empty name before any lookup.
            if (!rally.targettile().has_simplerebel()) return "";
            const qorex::CDataRow* warrior =
                CommUIFunc_GetWarriorDataByCfgId(rally.targettile().simplerebel().cfgid());
            return warrior ? GetGameTextChar(warrior->GetChar("STR_LC_T")) : "";
        }
        case RALLY_TYPE_RES:
            return GetGameTextChar(CommUIFunc_GetResNameByTileType(rally.targettile().tiletype()));
        case RALLY_TYPE_TEMPLE:
            return GetGameTextChar("LC_BUILD_Trade_Temple_self");
        default:
            return "";
    }
}

void TroopProgList_RefreshRallyRow(engine::Widget* row, const protocol::RallyInfo& rally) {
    engine::Node* icon = UI_GetNode(row, EUIMarchList_RowIcon);
    engine::Text* target = UI_GetText(row, EUIMarchList_RowTarget);
    engine::Text* troops = UI_GetText(row, EUIMarchList_RowCount);
    engine::LoadingBar* bar = UI_GetLoadingBar(row, EUIMarchList_RowBar);
    engine::Node* barBack = UI_GetNode(row, EUIMarchList_RowBarBack);
    engine::Text* caption = UI_GetText(row, EUIMarchList_RowBarCaption);
    engine::TextBMFont* barLabel = UI_GetTextBMFont(row, EUIMarchList_RowBarLabel);
    engine::TextBMFont* countdown = UI_GetTextBMFont(row, EUIMarchList_RowCountDown);
    engine::Node* decor = UI_GetNode(row, EUIMarchList_RowBarDecor);
    // Every widget is checked before the first write, so a row is never left half filled. The
    // activity node is only required to exist; nothing is written to it.
    if (!UI_GetNode(row, EUIMarchList_RowActivity) || !icon || !target || !troops || !bar ||
        !barBack || !caption || !barLabel || !countdown || !decor)
        return;
    // A touch on the icon now centres the camera on the rally's target.
    const int misc = rally.targettile().misc();
    icon->setUserInt64(TroopProgList_TileKey(qorex::CQXUtils::GetPosXByMisData(misc),
                                             qorex::CQXUtils::GetPosYByMisData(misc)));
    target->setString(RallyInfo_TargetName(rally));
    troops->setString(std::to_string(rally.myoffercnt()));
    // Without both times the name, count and touch target stay written, while the progress widgets
    // keep their present visibility.
    if (rally.progstart() <= 0 || rally.progend() <= 0) return;
    for (engine::Node* n :
         std::initializer_list<engine::Node*>{bar, barBack, caption, barLabel, countdown, decor})
        n->setVisible(true);
    caption->setString(GetGameTextChar("LC_COMMON_Time_Until_March"));
    // Whole seconds, rounded down and never negative: 5900 ms left gives 5, and an end 2000 ms
    // past gives 0.
    const double left =
        static_cast<double>(std::max<int64_t>(0, MsUntilServerTime(rally.progend()) / 1000));
    // No end is watched on these rows: the next rebuild of the list asks again.
    qorex::StartCountDown(countdown, left);
    qorex::StartCountDown(barLabel, left);
    // Unlike the two countdowns, which share the seconds left, the bar takes start and end,
    // because its fill depends on the whole span.
    qorex::StartTimedLoadingBar(bar, rally.progstart(), rally.progend());
}

void RallyInfo_Load() {
    script::Registry::instance().define(byname::TroopProgList_RefreshRallyRow,
                                        TroopProgList_RefreshRallyRow);
}
