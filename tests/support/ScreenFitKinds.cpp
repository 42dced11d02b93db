// How each shipped layout stands over what is below it, read from the code that opens it: the
// pop-ups, the pages around a building the camera holds in view and the parts of other pages or
// of the map, with why; every other layout opens as a full page.
#include "tests/support/ScreenFit.h"

#include <algorithm>

namespace polis::test {
namespace {

// Sorts layout names into kinds by a fixed table in which a row holds a layout's name, its kind
// and the reason for that kind. FitLayoutKinds hands out the table, and FitKindOf searches it by
// name and answers FullPage for a name without a row. The constants ahead of the table are the
// kinds and the reasons that several rows share; a reason used once is written in its row.
constexpr FitPageKind kPopUp = FitPageKind::PopUp;
constexpr FitPageKind kFraming = FitPageKind::Framing;
// A part is judged by its place inside or over something else, not by its size: an item's icon and
// the touch catcher over everything are both of this kind.
constexpr FitPageKind kPart = FitPageKind::Part;

// The shared reasons are string literals, which live as long as the program, so a row stays valid
// even if it keeps only the pointer. FitKindOf does not look at them: rewording one changes no
// layout's kind.
constexpr const char* kBox = "a box on the message boxes' layer, over whatever page is open";
// The two literals join with nothing between them, so the space before the first closing quote is
// what keeps "it" and "closes" apart. The longer reasons below depend on the same.
constexpr const char* kTapBeside =
    "a panel in the middle of the screen over the page it was opened from; a tap beside it "
    "closes it";
// Goes with pop-up rows, while kOnTheWorldMap goes with parts: a panel about a tile lies over the
// map, a sign drawn at a tile moves with it.
constexpr const char* kTileInfo =
    "a world map tile's information, over the map the player tapped, which stays drawn";
constexpr const char* kLoginBox = "a choice over the login page, on a mask picture";
constexpr const char* kOnTheCity =
    "drawn on the city's ground at a building, moved with the map (the map scene's own layer)";
constexpr const char* kOnTheWorldMap =
    "drawn on the world map at a tile or a march, moved with the map (the map scene's own layer)";
constexpr const char* kOverTheOpening =
    "played over the opening's battle map, which the player watches through it";
// Goes with the ui_guide_ rows, which are parts. UI/Guide_occupy also belongs to the guide but is
// a pop-up with its own reason, so the name alone does not settle the kind.
constexpr const char* kGuide =
    "the guide's hand, hole or lock over the page the guide points into, which must show";
// The reason given for each framing row; a layout that covers the held building would not fit it.
constexpr const char* kHoldsTheBuilding =
    "the camera holds the building at 320, 850 while the page is open, the menu bar hidden: the "
    "page's panels leave it in view";
constexpr const char* kToast =
    "shows for a moment what the player got or was told over the page, and goes by itself";

}  // namespace

// Returns the one shared table by reference. It is const and lasts until the program ends, so
// callers can keep the reference or pointers to its rows without copying.
const std::vector<FitLayoutKind>& FitLayoutKinds() {
    // Built on the first call and reused after that. Row order matters only if a name is entered
    // twice: the search stops at the first match, so a later duplicate would have no effect.
    static const std::vector<FitLayoutKind> table = {
        // Pop-ups: a mask over the page below, a panel of their own.
        {"ui_messageBox", kPopUp, kBox},
        {"ui_messageBoxCost", kPopUp, kBox},
        {"ui_messageBoxitem", kPopUp, kBox},
        {"UI/ui_announcement", kPopUp, "the bulletin on the pop-up layer, over the download page"},
        {"UI/channelSelect", kPopUp, kLoginBox},
        {"UI/channelSelectMain", kPopUp, kLoginBox},
        {"UI/Building_complete", kPopUp, "a building's completion shown over the city"},
        {"UI/Chat_Misc", kPopUp, "the private chat's options over the chat page"},
        {"UI/Guide_occupy", kPopUp, "the guide's step explained over the page the guide is on"},
        {"UI/Hero_Preview", kPopUp, "the menu bar's captain preview over the city"},
        {"UI/Soldier_GetHero", kPopUp, "a new captain shown with the enlarging movement"},
        {"UI/Library_ResearchDetail", kPopUp, kTapBeside},
        {"UI/Library_Scout_Info", kPopUp, kTapBeside},
        {"UI/Rezerur_JobDetail", kPopUp, kTapBeside},
        {"UI/SoldierCamp_Destory", kPopUp, kTapBeside},
        {"UI/Temple_TalentDetail", kPopUp, kTapBeside},
        {"UI/Temple_change_name", kPopUp, kTapBeside},
        {"UI/Tower_Setting", kPopUp, kTapBeside},
        {"UI/diamond_GodsDetail", kPopUp, kTapBeside},
        {"UI/diamond_returngif", kPopUp, "a pushed offer over the city"},
        {"UI/levelup_notice", kPopUp, kTapBeside},
        {"UI/simple_info", kPopUp, kTapBeside},
        {"UI/ui_ranklist", kPopUp, kTapBeside},
        {"UI/Event_persin_monster", kPopUp, kTileInfo},
        {"UI/Ui_attack_boss", kPopUp, kTileInfo},
        {"UI/ui_attack_monster", kPopUp, kTileInfo},
        {"UI/rally_choosetime", kPopUp, kTileInfo},
        {"UI/ui_mapSearch", kPopUp, "the go-to-coordinates box over the world map"},
        {"UI/wildbuilding_info", kPopUp, kTileInfo},
        {"UI/wildbuilding_share", kPopUp, kTileInfo},
        {"UI/wildempty_info", kPopUp, kTileInfo},
        {"UI/wildlandbuilding_info", kPopUp, kTileInfo},
        {"UI/wildmainbuilding_info", kPopUp, kTileInfo},
        // Pages around a building of the city: panels of their own, the building in view.
        {"UI/BuildingInfo", kFraming, kHoldsTheBuilding},
        {"UI/BuildingLvup", kFraming, kHoldsTheBuilding},
        {"UI/CityWall_Repair", kFraming, kHoldsTheBuilding},
        // Parts: no page of their own over another.
        {"ui_mainmenubar", kPart, "the menu bar, the lowest page, over the map it frames"},
        {"ui_newcitymenu", kPart, "the world map's ring menu around the tapped tile"},
        {"ui_teleport", kPart, "the teleport's grid over the map, which must show the new place"},
        {"ui_guide_Focus", kPart, kGuide},
        {"ui_guide_FocusLock", kPart, kGuide},
        {"ui_guide_PopTip", kPart, kGuide},
        {"ui_guide_ScreenLock", kPart, kGuide},
        {"ui_guide_TipBox", kPart, kGuide},
        {"UI/99999", kPart, kOnTheWorldMap},
        {"UI/Map_Rebel", kPart, kOnTheWorldMap},
        {"UI/Map_ui", kPart, kOnTheWorldMap},
        {"UI/wildCity_Buff", kPart, kOnTheWorldMap},
        {"UI/Rezerur_TitleUI", kPart, "the monument's banner on the world map, over its tile"},
        {"UI/SkillSpeakDown", kPart, kOnTheWorldMap},
        {"UI/SkillSpeakUp", kPart, kOnTheWorldMap},
        {"UI/BuildLvSign", kPart, kOnTheCity},
        {"UI/BuildTopFloat", kPart, kOnTheCity},
        {"UI/BuildingFuncNewMenu.csb", kPart, kOnTheCity},
        {"UI/BuildingProgress", kPart, kOnTheCity},
        {"UI/Beginmap_Dialog", kPart, kOverTheOpening},
        {"UI/Beginmap_Thermopylae", kPart, kOverTheOpening},
        {"UI/Beginmap_persiaFall", kPart, kOverTheOpening},
        {"UI/Beginmap_skip", kPart, kOverTheOpening},
        {"UI/Map_BeginMap_Sand", kPart, kOverTheOpening},
        {"UI/Beginmap_SelectGeekGods", kPart,
         "in the opening the god cards stand over the battle map; opened to change the god, the "
         "code shows the page's full ground (9393)"},
        {"UI/Chat_Window", kPart, "a chat page's message list, built inside that page"},
        {"UI/ItemIcon", kPart, "an item's icon, copied into the rows that show items"},
        {"UI/app_slider", kPart, "a switch, copied into the settings' rows"},
        {"UI/item_info", kPart, "an item's tip beside the icon pressed, closed by any tap"},
        {"UI/RunHorseLight", kPart,
         "the marquee's strip across the page, on the message boxes' layer"},
        {"UI/UI_Tips", kPart, kToast},
        {"UI/UI_Reward_Item_Show", kPart, kToast},
        {"UI/UI_Reward_Res_Show", kPart, kToast},
        {"UI/UI_Reward_RedBag_Show", kPart, kToast},
        {"UI/Harvest_Res", kPart, "the gathered resources flying to the menu bar's counts"},
        {"UI/UI_Touch", kPart, "the touch catcher over everything, which draws nothing"},
        {"UI/Waiting_connect", kPart,
         "the wait for the server, a small spinner over the page, which stays as it was"},
        {"UI/ui_warning", kPart, "the attack alarm's red frame round the page, which must show"},
    };
    return table;
}

// Gives the kind of one layout, for a name spelled as in its row. "ui_messageBox" gives PopUp, but
// "UI/ui_messageBox" has no row and gives FullPage. An empty name gives FullPage too.
FitPageKind FitKindOf(std::string_view layout) {
    const std::vector<FitLayoutKind>& table = FitLayoutKinds();
    // Compares whole names, with case, folder and extension counting, so "ui_messageBoxCost" does
    // not stop at the "ui_messageBox" row before its own. The scan is linear and needs no sorting,
    // which leaves the rows free to be grouped by kind.
    const auto it = std::find_if(table.begin(), table.end(),
                                 [&](const FitLayoutKind& k) { return layout == k.layout; });
    // The end test must come first, since an end iterator cannot be read. A misspelled row raises
    // no error here: the layout it was meant for simply counts as a full page.
    return it == table.end() ? FitPageKind::FullPage : it->kind;
}

}  // namespace polis::test
