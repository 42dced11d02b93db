// The layouts no area of the page check reaches, each with why.
#include "tests/support/PageCheck.h"

namespace polis::test {
namespace {

// Why a layout is not reached yet, by the kind of road it needs.
constexpr const char* kNewcomer =
    "a newcomer's page the opening's road does not show (a battle's, a later guide's)";
constexpr const char* kWorldMap =
    "a world-map page: its road (a fight's skill shout) is not taken by this check yet";
constexpr const char* kNoWorldBoss =
    "the world boss's page: the development server runs no world boss, so none stands on its map";
constexpr const char* kNoBareLand =
    "the page of land held with no group on it: the development server's land is held only by a "
    "group standing there, whose own page its ring opens";
constexpr const char* kNoGatherer =
    "a resource tile's page: its ring shows the button only with a gatherer's god, which the "
    "development server's resource tiles do not carry";
constexpr const char* kCityBuilding =
    "a city building's page: its road goes through that building's ring menu, not taken yet";
constexpr const char* kNotBuilt =
    "a page of a building the seeded city does not hold (the temple, the watchtower)";
constexpr const char* kChat = "a chat page: its road needs a peer writing in the chat service";
constexpr const char* kEvent = "an event's page: the seed holds no running event";
constexpr const char* kRoyal =
    "a royal city's page: its road (a garrisoned group's detail) is not taken by this check yet";
constexpr const char* kOptions = "the player's options: the head button's road, not taken yet";
constexpr const char* kShop = "a shop or reward page: its road is not taken by this check yet";
constexpr const char* kAllianceDeeper =
    "an alliance page below another one (a member's window, a detail, a leader's page): not "
    "taken yet";
constexpr const char* kQuestDetail = "a quest's detail: not taken yet";
constexpr const char* kBoxes = "a cost or item box: asked by pages not on these roads";
constexpr const char* kAround =
    "shown around other pages (the waiting and loading covers, the splash, a warning, a "
    "template, a tip): not a page a player reads on its own road";

}  // namespace

const std::vector<Unreached>& PageCheckUnreached() {
    static const std::vector<Unreached> table = {
        {"UI/Beginmap_loading", kNewcomer},
        {"UI/Guide_occupy", kNewcomer},
        {"UI/Map_BeginMap_Sand", kNewcomer},
        {"UI/UI_Touch", kAround},
        {"ui_guide_Focus", kNewcomer},
        {"ui_guide_FocusLock", kNewcomer},
        {"ui_guide_PopTip", kNewcomer},
        {"ui_guide_ScreenLock", kNewcomer},
        {"UI/SkillSpeakDown", kWorldMap},
        {"UI/SkillSpeakUp", kWorldMap},
        {"UI/Tower_Enemy", kNotBuilt},
        {"UI/Tower_EnemyDetail", kNotBuilt},
        {"UI/Tower_Setting", kNotBuilt},
        {"UI/Ui_attack_boss", kNoWorldBoss},
        {"UI/wildempty_info", kNoBareLand},
        {"UI/wildbuilding_info", kNoGatherer},
        {"UI/BuildLvSign", kCityBuilding},
        {"UI/BuildTopFloat", kCityBuilding},
        {"UI/BuildingFuncNewMenu.csb", kCityBuilding},
        {"UI/BuildingProgress", kCityBuilding},
        {"UI/Building_complete", kCityBuilding},
        {"UI/CityWall_Repair", kCityBuilding},
        {"UI/Harvest_Res", kCityBuilding},
        {"UI/Hero_Preview", kCityBuilding},
        {"UI/Library_ResearchDetail", kCityBuilding},
        {"UI/Library_ResearchLvup", kCityBuilding},
        {"UI/Material_List", kCityBuilding},
        {"UI/Material_Single", kCityBuilding},
        {"UI/SoldierCamp_Destory", kCityBuilding},
        {"UI/Soldier_GetHero", kCityBuilding},
        {"UI/Soldier_Herolist", kCityBuilding},
        {"UI/Soldier_Overview", kCityBuilding},
        {"UI/Temple_Believe", kNotBuilt},
        {"UI/Temple_ChooseGod", kNotBuilt},
        {"UI/Temple_GodDetail", kNotBuilt},
        {"UI/Temple_GodExp", kNotBuilt},
        {"UI/Temple_TalentDetail", kNotBuilt},
        {"UI/Temple_change_name", kNotBuilt},
        {"UI/Trade_Info", kCityBuilding},
        {"UI/levelup_notice", kCityBuilding},
        {"UI/ui_SpeedUpList", kCityBuilding},
        {"UI/ChatRoom_Main", kChat},
        {"UI/Chat_Misc", kChat},
        {"UI/Chat_Private", kChat},
        {"UI/Chat_Window", kChat},
        {"UI/Chat_share", kChat},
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
        {"UI/Rezerur_GarrisonTroopDetail", kRoyal},
        {"UI/ui_ranklist", kOptions},
        {"UI/Award_Center", kShop},
        {"UI/UI_Reward_Item_Show", kShop},
        {"UI/UI_Reward_RedBag_Show", kShop},
        {"UI/UI_Reward_Res_Show", kShop},
        {"UI/Vip", kShop},
        {"UI/diamond_GodsDetail", kShop},
        {"UI/diamond_Shop", kShop},
        {"UI/diamond_returngif", kShop},
        {"UI/dock_shop", kShop},
        {"UI/item_info", kShop},
        {"UI/ui_bag_buy", kShop},
        {"UI/union_change_head", kAllianceDeeper},
        {"UI/union_change_information", kAllianceDeeper},
        {"UI/union_invite", kAllianceDeeper},
        {"UI/union_member_option", kAllianceDeeper},
        {"UI/union_member_window", kAllianceDeeper},
        {"UI/Task_Detail", kQuestDetail},
        {"ui_messageBoxCost", kBoxes},
        {"ui_messageBoxitem", kBoxes},
        {"UI/99999", kAround},
        {"UI/ItemIcon", kAround},
        {"UI/Waiting_connect", kAround},
        {"UI/app_slider", kAround},
        {"UI/ui_Loading", kAround},
        {"UI/ui_warning", kAround},
    };
    return table;
}

}  // namespace polis::test
