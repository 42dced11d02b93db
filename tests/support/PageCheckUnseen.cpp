// The texts and controls of the layouts that no road of the page check shows, each with why. A
// layout no area reaches is listed, with its nodes, in PageCheckUnreached.cpp. Two kinds of
// entry: what no player meets against the development server (a reason why), and what a player
// meets in a state no road walks yet (the state or the nodes named alone: the roads to add).
#include "tests/support/PageCheck.h"

namespace polis::test {
namespace {

constexpr const char* kSavedStars =
    "a saved box row's save (541) and unsave (77) stars: the saved box hides both on every row "
    "(a mail leaves it by its delete), so no player sees them";
constexpr const char* kSlots =
    "item slots past the first ones: filled by a reward or a troop list of that many kinds; the "
    "roads' seeds give fewer";
constexpr const char* kGarrisonOnly =
    "a group row's unfold, send-home and power, which the garrison page shows: the rally page's "
    "rows keep them hidden as its layout has them, so no player sees them";
constexpr const char* kResFifth =
    "the resource pop-up's fifth and sixth panels: no reward it shows holds more than four kinds "
    "(a harvest's four, a quest's at most four in the shipped quest tables, a red envelope's "
    "diamonds)";
constexpr const char* kResPanels =
    "the resource pop-up's panels past the sixth: it shows six kinds of resource at most";

}  // namespace

const std::vector<Unseen>& PageCheckUnseen() {
    static const std::vector<Unseen> table = {
        // The rewards and rankings' item slots.
        {"UI/Event_invade", "/BGLayout/1020/97",
         "the figures' first line: the invasion's form hides it (its caption and digits above say "
         "the points), and only the world boss's form fills it; the development server seeds no "
         "world boss (its requests are refused as for an event that is over)"},
        {"UI/Rezerur_Garrison", "/BGLayout/157", kSlots},
        {"UI/UI_Reward_Res_Show", "/RewardContent/369", kResFifth},
        {"UI/UI_Reward_Res_Show", "/RewardContent/164", kResFifth},
        {"UI/UI_Reward_Res_Show", "/RewardContent/168", kResPanels},
        {"UI/UI_Reward_Res_Show", "/RewardContent/172", kResPanels},
        {"UI/UI_Reward_Res_Show", "/RewardContent/176", kResPanels},
        {"UI/UI_Reward_Res_Show", "/RewardContent/180", kResPanels},
        {"UI/levelup_notice", "/133",
         "the third to fifth rewards of the senate's new level: the shipped senate table gives two "
         "a level at most"},
        {"UI/Temple_TalentDetail", "/",
         "a talent's detail in states no road opens yet: its effect at the top (29), its lack of "
         "points and experience button (30, 73) and its prerequisites' cells (66 to 68)"},
        {"UI/Rezerur_SkillDonate", "/BGLayout/250", kSlots},
        // The running work's bars.
        {"UI/BuildingLvup", "/1126/1137",
         "the gains panel's fourth title: no kind of building fills more than three of its rows"},
        {"UI/Task_Detail", "/BGLayout/3001/23900/235",
         "a timed quest's fifth reward slot: the shipped timed quests give at most four kinds"},
        // The mail boxes.
        {"UI/Mail_Save_List", "/BGLayout/*/70/77", kSavedStars},
        {"UI/Mail_Save_List", "/BGLayout/*/70/541", kSavedStars},
        {"UI/Mail_Save_List", "/BGLayout/*/1631/77", kSavedStars},
        {"UI/Mail_Save_List", "/BGLayout/*/1631/541", kSavedStars},
        {"UI/Mail_Combat_List_Detail_Scout", "/BGLayout/*/4070",
         "the scout report's note of a scout that learned no troops: the development server's "
         "scouts learn the troops of every city no shield guards, and a shielded city's scout "
         "fails, its report the failure's block"},
        // The chat.
        {"UI/Chat_Main", "/86",
         "the chat rooms' and search buttons: the chat page keeps both hidden, so no player "
         "sees them"},
        {"UI/Chat_Window", "/86",
         "the voice and input-method buttons: the chat window keeps both hidden, so no player "
         "sees them"},
        // The city's buildings.
        {"UI/BuildingFuncNewMenu.csb", "/1000/64/23", "a ring's extra button and its caption"},
        {"ui_newcitymenu", "/64/308", "a ring button's mark"},
        {"UI/Library_ResearchLvup", "/34/984",
         "a research's fourth cost: the shipped researches cost three resources at most"},
        {"UI/Library_ResearchLvup", "/34/1005",
         "a research's third and fourth prerequisites: the shipped researches have two at most"},
        {"UI/Library_ResearchLvup", "/34/80",
         "a research's third and fourth prerequisites: the shipped researches have two at most"},
        {"UI/Soldier_Herolist", "/BGLayout",
         "a captain at his highest level and the slider's count"},
        {"UI/Soldier_Overview", "/BGLayout/70", "the overview's slot counts 92 and 95"},
        {"UI/Soldier_Send", "/2904", "the send page's note of no troops"},
        {"UI/Trade_View", "/", "the trading post's timer and its iron and coin rows"},
        {"UI/Material_Single", "/539/385",
         "an offer row's caption over its icon: shown for an item that has one; the instant-buy "
         "list opens only from an upgrade's item need, and the shipped building table needs only "
         "marble (301), which has none, so no player sees it"},
        {"UI/Temple_Believe", "/",
         "the talent page's reset list (its rows, their lock and VIP level) and its touch catcher"},
        {"UI/Temple_change_name", "/*/11",
         "the rename page's description: the talent page's rename hides it, so no player sees it"},
        // The world map and its pages.
        {"UI/Map_ui", "/364/118",
         "a city's VIP level on its overlay: the overlay hides it on every kind of tile, so no "
         "player sees it"},
        {"UI/Map_ui", "/",
         "a temple's overlay (its information line and time count-downs) and a "
         "gathered tile's occupation count-down"},
        {"UI/March_List", "/44/90", "a march row's conflict mark"},
        {"UI/ui_attack_monster", "/BGLayout/146",
         "a monster page's third and fourth loot slots: the shipped monster table gives each "
         "monster two kinds of loot at most"},
        {"UI/wildbuilding_info", "/BGLayout/45", "an alliance building's garrison row and recall"},
        {"ui_teleport", "/178", "the teleport's price rows"},
        // The alliance.
        {"UI/union_member_list", "/BGLayout/64/1196",
         "a rank heading's label 1196: the member list empties and hides it on every heading (a "
         "heading shows no value of its own), so no player sees it"},
        {"UI/union_change_notice", "/BGLayout/854",
         "the notice page's prompt 854: the page hides it in both its modes, so no player sees "
         "it"},
        {"UI/rally_detail", "/372/2590",
         "a group's count-down on its way to the rally: the development server stands a joining "
         "group in the rally at once, so its answer lists every group arrived and none marching"},
        {"UI/rally_detail", "/372/617", kGarrisonOnly},
        {"UI/rally_detail", "/372/618", kGarrisonOnly},
        {"UI/rally_detail", "/372/619", kGarrisonOnly},
        {"UI/rally_detail", "/372/620", kGarrisonOnly},
        {"UI/rally_detail", "/80/267",
         "the header's rally origin, drawn only on the defending side: the page opens from the "
         "war list's view button, which only a rally a member leads carries (a rally aimed at the "
         "alliance follows or reinforces), and the server answers a rally's groups to its own "
         "alliance alone, so no player sees it"},
        {"UI/union_garrison", "/372/2590",
         "a group row's count-down: the garrison lists the groups stationed, each row's hidden"},
        {"UI/union_garrison", "/372/1560",
         "a group row's recall, which the rally page shows: the garrison hides it (its groups are "
         "sent home instead), so no player sees it"},
        {"UI/Rezerur_Garrison", "/BGLayout/70", "the royal garrison's slot counts 92 and 95"},
        {"UI/Rezerur_GarrisonTroopDetail", "/BGLayout/964", "the troop detail's cells 967 and 972"},
        {"UI/Rezerur_JobDetail", "/BGLayout", "a job's employ button and cells"},
        {"UI/Rezerur_Menu", "/BGLayout", "the royal menu's bonus panels"},
        // The options, shops and rewards.
        {"UI/UserOption_language", "/BGLayout",
         "the rows of the languages past the first: a language is offered only when its texts "
         "ship, and only English's do (assets/text), so no player sees the other rows"},
        {"UI/UserOption_push", "/BGLayout",
         "the push settings' panels 4 to 8: the development server offers three kinds of push "
         "setting (buildings, marches, the alliance), and a panel no setting fills is hidden"},
        {"UI/UserOption_rank", "/BGLayout/92/9600",
         "the own rank past 30000 as a text in place of the digits: the development server's "
         "world ranks a few players, so no player's own rank comes past 30000"},
        {"UI/dock_shop", "/675/689",
         "a VIP-locked row's name: the row empties it and hides it under its unlock line, so no "
         "player sees it"},
        {"UI/ui_bag", "/382",
         "the bag's empty note: shown for a page that lists no item; the shipped shop table sells "
         "an item of level 0 on each of the five pages, listed whether held or not, so no page "
         "is empty"},
        {"UI/Task_Detail", "/BGLayout/1228/1233",
         "a main quest's go-to button: the page keeps it hidden on every row"},
        {"UI/Task_Detail", "/BGLayout/1228/423",
         "a main quest's fourth and fifth reward slots: the shipped main quests give at most three "
         "kinds a slot shows (food, wood, experience)"},
        {"UI/Task_Detail", "/BGLayout/1228/427",
         "a main quest's fourth and fifth reward slots: the shipped main quests give at most three "
         "kinds a slot shows (food, wood, experience)"},
        {"UI/Beginmap_Dialog", "/", "the opening's dialog lines 68, 69 and 219"},
        {"ui_mainmenubar", "/575/576/182",
         "a progress row's speed-up caption: the bar shows the button's icon alone on every row, "
         "so no player sees it"},
        {"ui_mainmenubar", "/5199/235",
         "the world-map panel's line of a world boss's life: the development server runs no world "
         "boss (its requests are refused as for an event that is over), so no player sees it"},
        {"ui_messageBoxCost", "/BGLayout/1484/16",
         "the cost box's single button: every cost box asks its price's confirmation with the two "
         "buttons, and the box hides the one-button panel, so no player sees it"},
    };
    return table;
}

}  // namespace polis::test
