// The page check's numbers: what its roads' worlds hold above 0 beside the shared seed, so that a
// number a page shows as 0 is one the client lost, and the numbers its players truly have none of,
// each with why.
#include "tests/support/PageCheck.h"

#include "devserver/Server.h"
#include "devserver/World.h"

#include <nlohmann/json.hpp>

namespace polis::test {

// Writes straight into the server's world in two ways. The players' figures and points are
// assigned, replacing what stood there, while the bonuses are raised only where they read 0, so
// the shared seed's own values survive. Calling it again on the same world therefore leaves the
// same numbers. It has to run before a page asks for its data, or the page shows the old figures;
// a 0 that is still right afterwards belongs in PageCheckTrueZeros.
void PageCheckSeedNumbers(devserver::Server& server) {
    // The resources are a JSON object, whose keys are strings, so this number is turned into "7"
    // before it is used as a key below.
    constexpr int kDomino = 7;  // the alliance shop's coins, a resource of the player's
    const struct {
        // The id by which the world looks the player up, in 64 bits. An id the world does not know
        // is passed over in the loop.
        int64_t player;
        // The order matters, as both are plain ints and a swap would still compile: {1002, 25, 1}
        // gives player 1002 a KillCount of 25 and an OwnTiles of 1. Keep both above 0, since a 0
        // here would look like a number the client lost.
        int kills, tiles;
    } players[] = {{kSeededPlayer, 340, 3}, {1002, 25, 1}, {1003, 60, 2}, {kKleon, 910, 5}};
    // All the edits go through one run call, so the world is touched only inside it. The lambda
    // holds `players` and `server` by reference, which means it must have finished before this
    // function returns.
    server.run([&] {
        devserver::World& world = server.world();
        // Other players get figures too, each with numbers of their own, so pages that show
        // someone besides the seeded player have something above 0 to show.
        for (const auto& p : players) {
            nlohmann::json* held = world.player(p.player);
            // The lookup gives a null pointer for a player the world lacks. That player is skipped
            // without an error and the rest are still seeded.
            if (!held) continue;
            (*held)["KillCount"] = p.kills;
            (*held)["OwnTiles"] = p.tiles;
        }
        // These two figures are given to the seeded player alone. Indexing a JSON object with []
        // adds a missing key, so the coins are stored even when the player's resources had no
        // entry for them.
        if (nlohmann::json* me = world.player(kSeededPlayer)) {
            (*me)["resources"][std::to_string(kDomino)] = 1200;
            (*me)["GodExp"] = 1500;
        }
        // The soldiers' fight bonuses, each kind's every one.
        for (nlohmann::json& bonus : world.doc("troops")["players"]["default"]["bonuses"])
            for (const char* key : {"AttBonus", "DefBonus", "HealthBnous"})
                if (bonus.value(key, 0.0) == 0) bonus[key] = 2.5;
        // `bonus` refers to the entry inside the document, so the assignment changes the world
        // itself. A missing key reads as the default 0 and is filled like a stored 0: an entry
        // with attack 5, defence 0 and no health ends as 5, 3 and 3. The default is an int, so a
        // fraction below 1 would also read as 0 and be replaced, unlike in the soldiers' loop
        // above, which compares as a double.
        for (auto& [kind, bonus] : world.doc("royal")["garrisonBonus"].items())
            for (const char* key : {"attack", "defence", "health"})
                if (bonus.value(key, 0) == 0) bonus[key] = 3;
        // The points page's and the monster waves' points of the player (the invasion, which
        // a road's seed starts, no one has fought in yet).
        world.doc("events")["points"][std::to_string(kSeededPlayer)] = {{"102", 250}, {"103", 12}};
    });
}

namespace {

// Why a number reads 0, by what the player has none of.
constexpr const char* kNotBegun = "a technology the player has not begun stands at level 0";
// Used across several areas, wherever a page shows how many of an item are held. It stays true
// only while neither the seed nor an earlier step of the road puts that item in the bag.
constexpr const char* kNoneHeld = "an item the player's bag holds none of";
// One reason serves both the count and its cost, because the second follows from the first:
// nothing picked costs nothing. It covers the page as it opens, before a road moves the count.
constexpr const char* kNonePicked =
    "the count the player picks on the page, none picked yet, and what that count costs";
// Ten rows share this, five on the fight's report and five on its detail page. It speaks for both
// sides of the battle, so a road that fought a city with soldiers in it would make the defender's
// and the attacker's zeros doubtful together.
constexpr const char* kEmptyCity =
    "the battle at a city that held no soldier: the defender had none and the attack lost none";
// This fits with PageCheckSeedNumbers, which gives the player points for other events but none for
// the invasion, so these three zeros are expected.
constexpr const char* kInvasionBegun =
    "the invasion just begun, which no one has fought in: no points and no rank yet, its "
    "ranking's empty row shown";
// The same zero appears on the war list's row and on the rally's own page, hence two rows. Once a
// road joins the rally, neither is excused.
constexpr const char* kRallyNotJoined =
    "the player's soldiers in a member's rally he has not joined";
// True for one road's seed only. The alliance's other roads may hold land, so a 0 there deserves a
// look before this reason is used for it.
constexpr const char* kNoLand = "the land of the alliance whose road's seed takes its land away";
// No seeding can raise these, since PageCheckSeedNumbers changes only the server's documents and
// these values are read from the shipped table.
constexpr const char* kTableValue =
    "the shipped level table's own value for the building, not a number the server sends";

// Builds a row whose list of faults holds ZeroValue and nothing else, so no row made here excuses
// a different fault on the same widget. All four arguments are C strings, and the compiler will
// not notice two of them swapped: the order is area, layout, widget, reason.
PageByDesign zero(const char* area, const char* layout, const char* widget, const char* why) {
    // The inner braces group the layout, the widget, the faults and the reason; the area stays
    // outside them. The pointers are passed on as they come, which suits the string literals and
    // constants used below.
    return {area, {layout, widget, {FitFault::ZeroValue}, why}};
}

}  // namespace

// Built on the first call and shared by every later one. PageCheckSeedNumbers raises what can be
// above 0, and this table answers for the zeros that remain right.
const std::vector<PageByDesign>& PageCheckTrueZeros() {
    // A row is tied to its area as well as its widget, because the same bar differs from road to
    // road: in ui_mainmenubar the VIP level is excused for the newcomer, the diamonds for the
    // alliance and the food for the city's buildings. Every widget path here ends in `$`, which
    // the paths of PageCheckUnseen do not, so a path cannot be carried from one table to the other
    // unchanged. Prefer seeding a number above 0 to adding a row, as an excused zero can no longer
    // show that the client lost it.
    static const std::vector<PageByDesign> table = {
        // What the roads' own seeds take away or the player has not begun.
        zero("a newcomer", "ui_mainmenubar", "/55/134/999$",
             "a newcomer's VIP level, 0 until VIP points are bought"),
        zero("the alliance", "ui_mainmenubar", "/55/133/41$",
             "the diamonds of a road whose seed takes them all, for the shortage's box"),
        zero("the city's buildings", "ui_mainmenubar", "/55/1838/48$",
             "the food of the road whose seed takes it all, for the shortage's box"),
        zero("a newcomer", "UI/SoldierCamp_Train", "/BGLayout/166/169$",
             "the camp's soldier of a kind the player has not trained"),
        zero("a newcomer", "UI/Soldier_Herolist", "/BGLayout/*/2$",
             "a captain's material the player's bag holds none of"),
        zero("the city's buildings", "UI/Soldier_Overview", "/BGLayout/823$",
             "the captains out on a march: none marches"),
        zero("the alliance", "UI/union_mail", "/BGLayout/1857$",
             "the letters written in the alliance mail, none yet"),
        zero("the alliance", "UI/union_research", "/224/content/22301/*/6$", kNotBegun),
        zero("the alliance", "UI/union_research_detail", "/1742$", kNotBegun),
        zero("the alliance", "UI/union_research_detail", "/26$",
             "the bonus of a technology at level 0: none yet"),
        zero("the alliance", "UI/union_research_detail", "/38$",
             "the donations toward a technology not begun"),
        zero("the alliance", "UI/union_shop", "/10001/content/70/172$", kNoneHeld),
        zero("the alliance", "UI/union_territory", "/1/3$", kNoLand),
        zero("the alliance", "UI/union_build", "/BGLayout/305/614$", kNoLand),
        zero("the alliance's deeper pages", "UI/union_change_information", "/BGLayout/110$",
             "the diamonds the changes chosen cost: none chosen yet"),
        zero("the alliance war list's rally states", "UI/rally_list", "/108/content/44/910$",
             kRallyNotJoined),
        zero("the alliance war list's rally states", "UI/rally_detail", "/80/90$", kRallyNotJoined),
        zero("mail", "UI/Mail_Combat_List_Detail_Fight", "/BGLayout/*/91$",
             "the resources a battle carried off: this server's battles carry off none"),
        zero("mail", "UI/Mail_Combat_List_Detail_Fight", "/BGLayout/117/112$", kEmptyCity),
        zero("mail", "UI/Mail_Combat_List_Detail_Fight", "/BGLayout/117/113$", kEmptyCity),
        zero("mail", "UI/Mail_Combat_List_Detail_Fight", "/BGLayout/117/114$", kEmptyCity),
        zero("mail", "UI/Mail_Combat_List_Detail_Fight", "/BGLayout/117/115$", kEmptyCity),
        zero("mail", "UI/Mail_Combat_List_Detail_Fight", "/BGLayout/117/116$", kEmptyCity),
        zero("mail", "UI/Mail_Combat_List_Detail_Fight_Detail",
             "/BGLayout/1130/content/1076/1928/content/2421/2730$", kEmptyCity),
        zero("mail", "UI/Mail_Combat_List_Detail_Fight_Detail",
             "/BGLayout/1130/content/1076/1928/content/2421/2731$", kEmptyCity),
        zero("mail", "UI/Mail_Combat_List_Detail_Fight_Detail",
             "/BGLayout/1130/content/1076/2483/1238$", kEmptyCity),
        zero("mail", "UI/Mail_Combat_List_Detail_Fight_Detail",
             "/BGLayout/1130/content/1076/2483/2847$", kEmptyCity),
        zero("mail", "UI/Mail_Combat_List_Detail_Fight_Detail",
             "/BGLayout/1130/content/1076/2483/2848$", kEmptyCity),
        zero("events", "UI/Event_invade", "/BGLayout/1020/95$", kInvasionBegun),
        zero("events", "UI/Event_invade", "/BGLayout/1020/101$", kInvasionBegun),
        zero("events", "UI/Event_invade", "/BGLayout/1020/103$", kInvasionBegun),
        zero("the city", "UI/Hospital_Repair", "/BGLayout/193/content/*/134$", kNonePicked),
        zero("the city", "UI/Hospital_Repair", "/BGLayout/387$", kNonePicked),
        zero("the city", "UI/Hospital_Repair", "/BGLayout/391$", kNonePicked),
        zero("the city", "UI/Trade_View", "/131/content/539/5$",
             "the temples the player holds: the seeded temples are others'"),
        zero("the city", "UI/Trade_View", "/131/content/539/8$",
             "the temples the alliance holds: the seeded temples are others'"),
        zero("the city", "UI/Trade_View", "/131/content/150/153$",
             "the minutes the post's storage has filled since the harvest the road has just made"),
        zero("the city's buildings", "UI/Library_Research", "/224/content/22301/*/6$", kNotBegun),
        zero("the city's buildings", "UI/Library_Research", "/366/content/367/*/6$", kNotBegun),
        zero("the city's buildings", "UI/Library_Research", "/1717/content/1718/*/6$", kNotBegun),
        zero("the city's buildings", "UI/BuildingInfo", "/1000/1006/content/0/1008$", kTableValue),
        zero("the city's buildings", "UI/BuildingInfo", "/1000/1006/content/0/1009$", kTableValue),
        zero("the city's buildings", "UI/BuildingInfo", "/1000/1006/content/0/1010$", kTableValue),
        zero("the city's buildings", "UI/BuildingInfo", "/2000/2002/content/0/2007$", kTableValue),
        zero("the city's buildings", "UI/BuildingInfo", "/2000/2002/content/0/2008$", kTableValue),
        zero("the city's buildings", "UI/BuildingInfo", "/4000/100/content/*/107$", kTableValue),
        zero("the city's buildings", "UI/BuildingLvup", "/1126/189/*$", kTableValue),
        zero("the city's buildings", "UI/BuildingProgress", "/129/content/306/787$",
             "a bar's helps once the alliance's help is asked, before any member has helped"),
        zero("the city's buildings", "UI/Material_List", "/131/content/*/1260$", kNoneHeld),
        zero("the city's buildings", "UI/Material_List", "/278$", kNoneHeld),
        zero("the city's buildings", "UI/Material_Single", "/278$", kNoneHeld),
        zero("the city's buildings", "UI/SoldierCamp_Destory", "/BGLayout/29$", kNonePicked),
        zero("the city's buildings", "UI/ui_SpeedUpList", "/5000/content/*/3013$", kNoneHeld),
        zero("the quests", "UI/Task_Detail", "/BGLayout/5000/content/*/1227$",
             "a quest's goal the player has not begun"),
        zero("the royal city", "UI/Rezerur_Garrison", "/BGLayout/168$",
             "the royal city's garrison, in which no troops stand"),
        zero("the royal city", "UI/Rezerur_Garrison", "/BGLayout/167$",
             "the player's own soldiers in the garrison before his first group sets out"),
        zero("the royal city", "UI/Rezerur_SkillDonate", "/BGLayout/164$",
             "the donations made today, none yet"),
        zero("the royal city", "UI/union_change_notice", "/BGLayout/1857$",
             "the characters of the royal city's announcement, which its president has not "
             "written yet"),
        zero("shops and rewards", "UI/Award_Center", "/BGLayout/259$",
             "the prizes held once the road has claimed the one it had"),
        zero("shops and rewards", "UI/ui_bag_buy", "/529$", kNoneHeld),
        zero("the temple and the watchtower", "UI/Temple_Believe", "/671$",
             "the points left of a page whose every point is spent (the road's seed spends them)"),
        zero("the temple and the watchtower", "UI/Temple_Believe", "/1307/content/415/*/6$",
             "a talent the player has not learned stands at level 0"),
        zero("the temple and the watchtower", "UI/Temple_Believe", "/224/content/22301/*/6$",
             "a talent the player has not learned stands at level 0"),
        zero("the temple and the watchtower", "UI/Temple_GodExp", "/131/content/*/1260$",
             kNoneHeld),
        zero("the temple and the watchtower", "UI/Temple_TalentDetail", "/1740$",
             "a talent the player has not learned stands at level 0"),
        zero("the temple and the watchtower", "UI/Temple_TalentDetail", "/26$",
             "the bonus of a talent at level 0: none yet"),
        zero("the temple and the watchtower", "UI/Tower_Enemy", "/142$",
             "the text's own words: the warning count starts at 0"),
        zero("the temple and the watchtower", "UI/UI_Tips", "/999/111/113$",
             "the text's own words: the warning count starts at 0"),
        zero("the temple and the watchtower", "UI/Tower_Setting", "/*/867$",
             "the hint of the empty field the player writes the warning count in"),
        zero("the temple and the watchtower", "ui_messageBoxitem", "/BGLayout/1804$", kNoneHeld),
        zero("the world map", "UI/March_List", "/108/content/44/80$",
             "a march just sent has made none of its way"),
        zero("the world map", "UI/Soldier_Send", "/109/content/*/201$", kNonePicked),
        zero("the world map", "UI/Soldier_Send", "/208$", kNonePicked),
        zero("the world map", "UI/Soldier_Send", "/209$", kNonePicked),
    };
    // The rows keep the order they were written in, grouped by area after the first block; a new
    // row is easiest to find again beside its area's others.
    return table;
}

}  // namespace polis::test
