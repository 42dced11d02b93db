// The start module `main`: loads every module of the layer once, in one fixed order.
#include "game/main.h"

#include "script/Log.h"
#include "script/Module.h"

namespace game {

const std::vector<std::string>& mainLoadList() {
    static const std::vector<std::string> list = {
        // Protocol.
        "CProto_pb",
        "CProto1_pb",
        // Constant tables; they stand before every module that registers a handler.
        "Enum/EnumAutoGenerate",
        "Enum/MainCityBuildType",
        // Shared helpers.
        "Util",
        // Local records and chat support.
        "GameRecord",
        "GameFormationRecord",
        "ChatHelper",
        // Game logic and account data.
        "Gamelogic",
        "AccountData",
        // UI system.
        "UISystem/UIActionParams",
        "UISystem/UIManger",
        "UISystem/MessageBox",
        "UISystem/TipsManager",
        "UISystem/RewardShowManager",
        "UISystem/UIGetAward",
        // Scenes.
        "SceneMap/gamelevel_common",
        "SceneMap/worldmap",
        "SceneMap/maincity",
        "SceneMap/worldmap_view",
        // Loading page and game states.
        "ui/Loading",
        "gamestate/logostate",
        "gamestate/loadresource",
        "gamestate/maincitystate",
        "gamestate/worldmapstate",
        "gamestate/beginmapstate",
        // Pages.
        "ui/BuildingBuild",
        "ui/MainLevel",
        "ui/SoldierCamp_Train",
        "ui/Soldier_Send",
        "ui/BuildingInfo",
        "ui/BuildingLvup",
        "ui/Harvest_Res",
        "ui/MapSearchPage",
        "ui/SpeedUpPage",
        "ui/SoldierCamp_Destory",
        "ui/CityWall_Repair",
        "ui/Temple_ChooseGod",
        "ui/Temple_Believe",
        "ui/Temple_GodExp",
        "ui/Library_Research",
        "ui/Hospital_Repair",
        "ui/Task_List",
        "ui/Task_Detail",
        "ui/Tower_Enemy",
        "ui/Chat_Main",
        "ui/Chat_Window",
        "ui/Chat_RedBag",
        "ui/Chat_Private",
        "ui/Chat_Misc",
        "ui/ChatRoom_Main",
        "ui/TroopProgList_Info",
        "ui/Material_Single",
        "ui/Material_List",
        "ui/MainMenuBar",
        "ui/BuildingLvupInfo",
        "ui/Mail_Main_List",
        "ui/Mail_SetData",
        "ui/Mail_Res_List",
        "ui/Mail_Monster_List",
        "ui/Mail_Combat_List",
        "ui/Mail_Combat_List_Detail_Fight",
        "ui/Mail_Combat_List_Detail_Scout",
        "ui/Mail_Combat_List_Detail_ForceRelocate",
        "ui/Mail_Combat_List_Detail_Common",
        "ui/Mail_Inbox_List_Detail",
        "ui/Mail_Inbox_List",
        "ui/Mail_Sys_List",
        "ui/Mail_Save_List",
        "ui/UI_Touch",
        "ui/Trade_View",
        "ui/Trade_Info",
        "ui/ui_MiniRankList",
        "ui/Rename",
        "ui/UI_AppSlider",
        "ui/Chat_Share",
        "ui/OptionPage",
        "ui/Vip",
        "ui/Soldier_Overview",
        "ui/UserOption_rank",
        "ui/UserOption_language",
        "shopbag/shopbag",
        // Progress records and timers.
        "ProgManager/ProgManager",
        "TimerManager/TimerManager",
        // Building ring menu.
        "ui/BuildingFuncMenu",
        // Common notifications.
        "message/CommMsg",
        // Hyperlinks and version.
        "hyperlink/hyperlinkCmd",
        "clientVersion/clientVersion",
        // Fight.
        "Fight/SkillFunction",
        "Fight/FightFunction",
        // The host's kinds of HTTP answer.
        "NetworkConstants",
        // Actors.
        "actor/MainCityBuilding",
        "actor/Army",
        "actor/Team",
        // Effect pools.
        "gamesystem/FlyObjCacheSystem",
        "gamesystem/BubbleObjCacheSystem",
        "gamesystem/DropObjCacheSystem",
        // Tutorial; the five guide scripts stand before the table that calls their builders.
        "Cinematic/Guide_RedTaskIDs",
        "Cinematic/Cinematic_main",
        "Cinematic/Cinematic_func_Begin",
        "Cinematic/Cinematic_func_guide",
        "Cinematic/Script_Begin",
        "Cinematic/City_Cinematic_main",
        "Cinematic/Guide_Filter",
        "Cinematic/Guide_SpecialProcessFunc",
        "Cinematic/Script_Guide_Building",
        "Cinematic/Script_Guide_Newbie",
        "Cinematic/Script_Guide_Next",
        "Cinematic/Script_Guide_Senate",
        "Cinematic/Script_Guide_Task",
        "Cinematic/Guide_Func_ID",
        // Other helpers.
        "other/DropRes",
        "other/CommonUIFunc",
        // Chat and translation.
        "Norvath/KZChat",
        "Norvath/Translation",
        "ui/Chat_Window_Helper",
        // Alliance.
        "union/union",
        "union/union_change_information",
        "union/union_change_notice",
        "union/union_rally",
        "union/union_donate_award",
        "union/union_research",
        "union/union_research_detail",
        "union/union_research_info",
        "union/union_shop",
        "union/union_recruit",
        // Heroes.
        "hero/hero",
        // Announcements.
        "ui/Annouce",
        // Events and prizes.
        "event/event",
        "event/prize",
        // Rezerur; the donation-skill module stands twice, and its second entry loads nothing.
        "Rezerur/Rezerur_Introduce",
        "Rezerur/Rezerur_Msg",
        "Rezerur/Rezerur_Job",
        "Rezerur/Rezerur_Garrison",
        "Rezerur/Rezerur_DonationSkill",
        "Rezerur/Rezerur_UI",
        "Rezerur/Rezerur_DonationSkill",
        "Rezerur/Rezerur_SkillEffect",
        "Rezerur/Rezerur_SkillDonateRank",
    };
    return list;
}

const std::vector<std::string>& hostLoadedModules() {
    static const std::vector<std::string> list = {
        "login/Login", "login/LoginAccount", "gamestate/downloadstate", "gamestate/loadstate",
        "reload",      "ChatWindowManager",  "Norvath/TranslationPool",
    };
    return list;
}

const std::set<std::string, std::less<>>& unbuiltListedModules() {
    static const std::set<std::string, std::less<>> names = {
        // The guides' step scripts are data files (read by the script players), not code.
        "Cinematic/Script_Guide_Building", "Cinematic/Script_Guide_Newbie",
        "Cinematic/Script_Guide_Next", "Cinematic/Script_Guide_Senate",
        "Cinematic/Script_Guide_Task",
        // Names of the start order with no work of their own in this layer: the senate level is
        // `Util_GetMainLevel`, rewards are shown by the reward manager, the fly pool is the one
        // effect pool the pages use, and the royal city's introduction is opened from nowhere.
        "ui/MainLevel", "UISystem/UIGetAward", "gamesystem/BubbleObjCacheSystem",
        "gamesystem/DropObjCacheSystem", "other/DropRes", "Rezerur/Rezerur_Introduce"};
    return names;
}

void bootLayer(script::ModuleLoader& loader) {
    for (const std::string& name : hostLoadedModules()) loader.require(name);
    loader.require("main");
    // Said once here; the reload at each logout passes them over in silence.
    std::string names;
    for (const std::string& name : unbuiltListedModules())
        names += (names.empty() ? "" : ", ") + name;
    script::log().info(
        "start order: {} listed modules are not built, by design (data files, or "
        "no work of their own here): {}",
        unbuiltListedModules().size(), names);
}

namespace {
// `main` has no work of its own beyond its load list.
script::ModuleRegistrar mainModule({"main", mainLoadList(), nullptr, nullptr});
}  // namespace

}  // namespace game
