// The layouts no area of the page check reaches, each with why.
#include "tests/support/PageCheck.h"

namespace polis::test {
namespace {

// Why a layout is not reached yet, by the kind of road it needs.
constexpr const char* kNoSand =
    "the opening's sand storm: no step of the opening's scripts asks for it "
    "(gamestate_beginmapstate_OpenSand is defined, never called), so the opening never shows it";
constexpr const char* kNoPopTip =
    "a guide's pop tip: no guide script of the tutorial has its step (command 217), so no guide "
    "the newcomer plays opens it";
constexpr const char* kWorldMap =
    "a world-map page: its road goes through the world map's tiles, not taken by this check yet";
constexpr const char* kNoNewCaptain =
    "the new captain's page: shown when the server grants a captain the player did not hold; "
    "this server's captains are the seeded ones and it grants none";
constexpr const char* kNoGod =
    "the temple's choice of a god: opened only for a player who worships none, and this server "
    "sends such a player to the opening, whose own god page chooses one before the city";
constexpr const char* kChat = "a chat page: its road needs a peer writing in the chat service";
constexpr const char* kEvent = "an event's page: the seed holds no running event";
constexpr const char* kRoyal = "a royal city's page: the seed's royal city is not the player's";
constexpr const char* kOptions = "the player's options: the head button's road, not taken yet";
constexpr const char* kShop = "a shop or reward page: its road is not taken by this check yet";
constexpr const char* kAllianceDeeper =
    "an alliance page below another one (a member's window, a detail, a leader's page): not "
    "taken yet";
constexpr const char* kMailDeeper =
    "a mail page that needs a battle, an inbox mail or a saved mail opened: not taken yet";
constexpr const char* kQuestDetail = "a quest's detail: not taken yet";
constexpr const char* kTemplate =
    "a template cloned into other pages' rows (an item's icon, frame and count), never shown as "
    "a page: the pages that hold its copies are checked with them";
constexpr const char* kTimelineOnly =
    "only its timeline is read, run on other pages' two-state sliders: the layout is never shown";
constexpr const char* kWaiting =
    "the waiting cover (a turning circle, no text, no control) over a page while its answer is "
    "on its way: each page is read once its answers are in, when the cover is gone";
constexpr const char* kTileMarker =
    "a world-map tile's marker while the tile's information is asked: on the world map's "
    "ground, which the world map's area walks";
constexpr const char* kMarquee =
    "the marquee: shown when the royal city gives a title (a royal road's page) or the server "
    "announces a shutdown, which this server never does";

}  // namespace

const std::vector<Unreached>& PageCheckUnreached() {
    static const std::vector<Unreached> table = {
        {"UI/Map_BeginMap_Sand", kNoSand},
        {"ui_guide_PopTip", kNoPopTip},
        {"UI/Library_Scout_Info", kWorldMap},
        {"UI/Map_Rebel", kWorldMap},
        {"UI/Map_ui", kWorldMap},
        {"UI/March_List", kWorldMap},
        {"UI/SkillSpeakDown", kWorldMap},
        {"UI/SkillSpeakUp", kWorldMap},
        {"UI/Soldier_Send", kWorldMap},
        {"UI/Ui_attack_boss", kWorldMap},
        {"UI/rally_choosetime", kWorldMap},
        {"UI/rally_detail", kWorldMap},
        {"UI/rally_list", kWorldMap},
        {"UI/simple_info", kWorldMap},
        {"UI/ui_attack_monster", kWorldMap},
        {"UI/ui_mapSearch", kWorldMap},
        {"UI/wildCity_Buff", kWorldMap},
        {"UI/wildbuilding_info", kWorldMap},
        {"UI/wildbuilding_share", kWorldMap},
        {"UI/wildempty_info", kWorldMap},
        {"UI/wildlandbuilding_info", kWorldMap},
        {"UI/wildmainbuilding_info", kWorldMap},
        {"ui_newcitymenu", kWorldMap},
        {"ui_teleport", kWorldMap},
        {"UI/Soldier_GetHero", kNoNewCaptain},
        {"UI/Temple_ChooseGod", kNoGod},
        {"UI/Temple_GodDetail", kNoGod},
        {"UI/ChatRoom_Main", kChat},
        {"UI/Chat_Misc", kChat},
        {"UI/Chat_Private", kChat},
        {"UI/Chat_Window", kChat},
        {"UI/Chat_share", kChat},
        {"UI/channelSelect", kChat},
        {"UI/channelSelectMain", kChat},
        {"UI/Boss_hurtaward", kEvent},
        {"UI/Boss_rankaward", kEvent},
        {"UI/Event_Point", kEvent},
        {"UI/Event_RankAll", kEvent},
        {"UI/Event_all", kEvent},
        {"UI/Event_chest", kEvent},
        {"UI/Event_invade", kEvent},
        {"UI/Event_monster", kEvent},
        {"UI/Event_persin_monster", kEvent},
        {"UI/Event_rank", kEvent},
        {"UI/Event_rankaward", kEvent},
        {"UI/Rezerur_Announce", kRoyal},
        {"UI/Rezerur_Countdown", kRoyal},
        {"UI/Rezerur_Garrison", kRoyal},
        {"UI/Rezerur_GarrisonTroopDetail", kRoyal},
        {"UI/Rezerur_GodSkillPoint", kRoyal},
        {"UI/Rezerur_JobDetail", kRoyal},
        {"UI/Rezerur_Menu", kRoyal},
        {"UI/Rezerur_Skill", kRoyal},
        {"UI/Rezerur_SkillDonate", kRoyal},
        {"UI/Rezerur_SkillDonateRank", kRoyal},
        {"UI/Rezerur_TitleUI", kRoyal},
        {"UI/Blacklist", kOptions},
        {"UI/UI_ChgHeadIcon", kOptions},
        {"UI/UserOption", kOptions},
        {"UI/UserOption_Flag", kOptions},
        {"UI/UserOption_language", kOptions},
        {"UI/UserOption_music", kOptions},
        {"UI/UserOption_push", kOptions},
        {"UI/UserOption_rank", kOptions},
        {"UI/accountCenter", kOptions},
        {"UI/bindAcc", kOptions},
        {"UI/chooseServer", kOptions},
        {"UI/ui_announcement", kOptions},
        {"UI/ui_ranklist", kOptions},
        {"UI/Award_Center", kShop},
        {"UI/UI_Reward_Item_Show", kShop},
        {"UI/UI_Reward_RedBag_Show", kShop},
        {"UI/Vip", kShop},
        {"UI/diamond_GodsDetail", kShop},
        {"UI/diamond_Shop", kShop},
        {"UI/diamond_returngif", kShop},
        {"UI/dock_shop", kShop},
        {"UI/item_info", kShop},
        {"UI/ui_bag_buy", kShop},
        {"UI/union_change_head", kAllianceDeeper},
        {"UI/union_change_information", kAllianceDeeper},
        {"UI/union_donate_award", kAllianceDeeper},
        {"UI/union_invite", kAllianceDeeper},
        {"UI/union_member_option", kAllianceDeeper},
        {"UI/union_member_window", kAllianceDeeper},
        {"UI/union_shop_detail", kAllianceDeeper},
        {"UI/Mail_Combat_List_Detail_Fight", kMailDeeper},
        {"UI/Mail_Combat_List_Detail_Fight_Detail", kMailDeeper},
        {"UI/Mail_Inbox_List_Detail", kMailDeeper},
        {"UI/Mail_Save_List", kMailDeeper},
        {"UI/Task_Detail", kQuestDetail},
        {"UI/99999", kTileMarker},
        {"UI/ItemIcon", kTemplate},
        {"UI/RunHorseLight", kMarquee},
        {"UI/Waiting_connect", kWaiting},
        {"UI/app_slider", kTimelineOnly},
    };
    return table;
}

}  // namespace polis::test
