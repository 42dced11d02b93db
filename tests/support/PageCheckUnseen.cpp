// The texts and controls of the layouts that no road of the page check shows, each with why. A
// layout no area reaches is listed, with its nodes, in PageCheckUnreached.cpp. Two kinds of
// entry: what no player meets against the development server (a reason why), and what a player
// meets in a state no road walks yet (the state or the nodes named alone: the roads to add).
#include "tests/support/PageCheck.h"

namespace polis::test {
namespace {

// Four rows use this, because the stars 77 and 541 occur under both row panels, 70 and 1631, of
// the saved box. The ground is the client's own hiding, not the server's data, so no change of
// seed can bring the stars up; only a change to how the saved box fills its rows would end the
// reason.
constexpr const char* kSavedStars =
    "a saved box row's save (541) and unsave (77) stars: the saved box hides both on every row "
    "(a mail leaves it by its delete), so no player sees them";
// The garrison page and the rally page both have a group row at /372, and each hides what belongs
// to the other. These four rows cover the rally side, nodes 617 to 620; the opposite case, the
// recall that the garrison hides, has its own row under UI/union_garrison. The reason holds as
// long as the rally page leaves the nodes hidden as the layout loads them.
constexpr const char* kGarrisonOnly =
    "a group row's unfold, send-home and power, which the garrison page shows: the rally page's "
    "rows keep them hidden as its layout has them, so no player sees them";
// The limit here is in the rewards, not in the page: a harvest of four kinds fills four panels and
// leaves the fifth (369) and sixth (164) empty. The page could fill both, so one shipped reward
// with five kinds would make the first of these rows untrue, while the rows under kResPanels would
// still stand.
constexpr const char* kResFifth =
    "the resource pop-up's fifth and sixth panels: no reward it shows holds more than four kinds "
    "(a harvest's four, a quest's at most four in the shipped quest tables, a red envelope's "
    "diamonds)";
// Kept apart from kResFifth because this limit is the page's own. With six kinds as its most, the
// four panels 168, 172, 176 and 180 stay unused whatever a reward holds, so richer quest tables do
// not touch these rows.
constexpr const char* kResPanels =
    "the resource pop-up's panels past the sixth: it shows six kinds of resource at most";
// The count runs from captains to slots: three captains lead at most three groups, three groups
// fill slots 1 to 3, and so the group parts of slots 4 to 7 stay unshown, one row for each slot. A
// fourth captain in the shipped table would make slot 4 reachable and its row wrong. The open
// slot's button is outside this reason, since it does show.
constexpr const char* kFourthGroup =
    "a group on its way or stationed in the royal garrison's fourth to seventh slots (its "
    "count-down, mark and count; the open slot's button shows): each group marches with a "
    "captain, and the shipped captain table holds three, so a player's groups fill three slots "
    "at most";
// One library level and one other research make two prerequisites, which leaves the third and
// fourth lines (1005 and 80) with nothing to say. The ground is the shipped research table, so a
// research that asked for two others would need a third line and end the reason for it. The fourth
// cost has a row of its own, as it depends on the costs and not on the prerequisites.
constexpr const char* kResearchPrerequisites =
    "a research's third and fourth prerequisites: a shipped research asks a library level and "
    "one other research at most";
// A second line would need two speeches running in the same box, with no change of speaker, no
// clearing and no closing of the page between them. The opening's scripts never do that, so nodes
// 213 and 214 of one box and 217 of the other stay empty. Editing those scripts can undo the
// reason without any change to the code.
constexpr const char* kDialogLines =
    "a dialog box's second and third lines: the opening's scripts give each box one line at a "
    "time, each speech after a box's first changing the speaker, clearing the box or coming "
    "after the dialog page closed, which empties its boxes";

}  // namespace

// Callers get a reference to a single table that lives until the program ends, so they can hold on
// to it and walk it as often as they like. C++ builds a local static once, even when two threads
// make the first call together.
const std::vector<Unseen>& PageCheckUnseen() {
    // A row is a layout, a path of tags and the reason. PageCheckLayoutNodes folds nodes with
    // equal paths into one entry, so one row can stand for several nodes: /133 of
    // UI/levelup_notice covers the third to fifth rewards. The headings follow the areas loosely
    // and a layout can turn up under two of them, as UI/Task_Detail does, so look through the
    // whole table before adding a row. When a shipped table, the development server or a page's
    // hiding changes, the reasons that name it need another look.
    static const std::vector<Unseen> table = {
        // The rewards and rankings' item slots.
        {"UI/Event_invade", "/BGLayout/1020/97",
         "the figures' first line: the invasion's form hides it (its caption and digits above say "
         "the points), and only the world boss's form fills it; the development server seeds no "
         "world boss (its requests are refused as for an event that is over)"},
        {"UI/Rezerur_Garrison", "/BGLayout/157/1/6",
         "the first reinforcement slot's lock: it opens with the senate at level 1, and every "
         "city has its senate"},
        {"UI/Rezerur_Garrison", "/BGLayout/157/4", kFourthGroup},
        {"UI/Rezerur_Garrison", "/BGLayout/157/5", kFourthGroup},
        {"UI/Rezerur_Garrison", "/BGLayout/157/6", kFourthGroup},
        {"UI/Rezerur_Garrison", "/BGLayout/157/7", kFourthGroup},
        {"UI/UI_Reward_Res_Show", "/RewardContent/369", kResFifth},
        {"UI/UI_Reward_Res_Show", "/RewardContent/164", kResFifth},
        {"UI/UI_Reward_Res_Show", "/RewardContent/168", kResPanels},
        {"UI/UI_Reward_Res_Show", "/RewardContent/172", kResPanels},
        {"UI/UI_Reward_Res_Show", "/RewardContent/176", kResPanels},
        {"UI/UI_Reward_Res_Show", "/RewardContent/180", kResPanels},
        {"UI/levelup_notice", "/133",
         "the third to fifth rewards of the senate's new level: the shipped senate table gives two "
         "a level at most"},
        {"UI/Rezerur_SkillDonate", "/BGLayout/250/1/3",
         "a donation's points cell's caption: the page hides it on every row, the points naming "
         "no item"},
        {"UI/Rezerur_SkillDonate", "/BGLayout/250/970",
         "a donation's free price: each shipped donation mode (the game constants "
         "MonumentDonateMode_1 to 3) has a price"},
        // The running work's bars.
        {"UI/BuildingLvup", "/1126/1137",
         "the gains panel's fourth title: the gains of every kind of building fill its first three "
         "rows at most, so no player sees it"},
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
        {"ui_newcitymenu", "/64/308/126",
         "the ring's mark button: hidden in its layout and hidden again with its pictures each "
         "time a ring opens, and nothing shows it, so no player sees it"},
        {"UI/Library_ResearchLvup", "/34/984",
         "a research's fourth cost: the shipped researches cost three resources at most"},
        {"UI/Library_ResearchLvup", "/34/1005", kResearchPrerequisites},
        {"UI/Library_ResearchLvup", "/34/80", kResearchPrerequisites},
        {"UI/Soldier_Herolist", "/BGLayout/200",
         "the advance's third cost: the shipped captains cost two kinds of item an advance at "
         "most"},
        {"UI/Material_Single", "/539/385",
         "an offer row's caption over its icon: shown for an item that has one; the instant-buy "
         "list opens only from an upgrade's item need, and the shipped building table needs only "
         "marble (301), which has none, so no player sees it"},
        {"UI/Temple_change_name", "/*/11",
         "the rename page's description: hidden in its layout and hidden again by the talent "
         "page's rename, the one way the page opens, so no player sees it"},
        // The world map and its pages.
        {"UI/Map_ui", "/364/118",
         "the name plate's VIP level: a city's and a temple's overlay hide it with the VIP badge, "
         "and a gathered tile's hides the whole plate, so no player sees it"},
        {"UI/March_List", "/44/90",
         "a march row's conflict note: the march list hides it on every row it fills, so no "
         "player sees it"},
        {"UI/ui_attack_monster", "/BGLayout/146",
         "a monster page's third and fourth loot slots: the shipped monster table gives each "
         "monster two kinds of loot, for a kill and for a first kill alike"},
        // The alliance.
        {"UI/union_member_list", "/BGLayout/64/1196",
         "a rank heading's label 1196: the member list empties and hides it on every heading (a "
         "heading shows no value of its own), so no player sees it"},
        {"UI/union_change_notice", "/BGLayout/854",
         "the notice page's prompt 854: the page hides it in both its modes, so no player sees "
         "it"},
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
         "the bag's empty note: shown for a page whose list of item ids is empty; the shipped shop "
         "table sells an item on each of the five pages, which every bag lists whether held or "
         "not, so no page's list is empty"},
        {"UI/Task_Detail", "/BGLayout/1228/1233",
         "a main quest's go-to button: the page keeps it hidden on every row"},
        {"UI/Task_Detail", "/BGLayout/1228/423",
         "a main quest's fourth and fifth reward slots: the shipped main quests give at most three "
         "kinds a slot shows (food, wood, experience)"},
        {"UI/Task_Detail", "/BGLayout/1228/427",
         "a main quest's fourth and fifth reward slots: the shipped main quests give at most three "
         "kinds a slot shows (food, wood, experience)"},
        {"UI/Beginmap_Dialog", "/60/213", kDialogLines},
        {"UI/Beginmap_Dialog", "/60/214", kDialogLines},
        {"UI/Beginmap_Dialog", "/70/217", kDialogLines},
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
    // Nothing is filtered or checked here: the rows go out as written, in the order above, and
    // whether a layout or path still exists is for the caller to compare.
    return table;
}

}  // namespace polis::test
