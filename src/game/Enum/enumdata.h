// Layers, states, page movements and the other enumerations shared with the native core and the
// engine, and the values that only the client sets and compares.
#pragma once

// Page layers (the z-order of a page).
inline constexpr int enZorderBottom = 0;
inline constexpr int enZorderMap = 1;
inline constexpr int enZorderMainMenuBar = 2;
inline constexpr int enZorderUI = 3;
inline constexpr int enZorderLoading = 4;
inline constexpr int enZorderAwardDrop = 5;
inline constexpr int enZorderMsgBox = 6;
inline constexpr int enZorderPopUp = 7;
inline constexpr int enZorderSystem = 8;
inline constexpr int enZorderMist = 9;
inline constexpr int enZorderTouch = 10;
inline constexpr int enZorderWaitingConnect = 11;
inline constexpr int enZorderWarning = 12;
inline constexpr int enZorderCount = 13;

// Layers of the nodes on a map level.
inline constexpr int enMapZorder_Bottom = 0;
inline constexpr int enMapZorder_Decorate = 1;
inline constexpr int enMapZorder_GroundParticle = 2;
inline constexpr int enMapZorder_BulletOnGround = 3;
inline constexpr int enMapZorder_Land = 4;
inline constexpr int enMapZorder_LandBuilding = 5;
inline constexpr int enMapZorder_City = 6;
inline constexpr int enMapZorder_Cloud = 7;
inline constexpr int enMapZorder_OnCloud = 8;
inline constexpr int enMapZorder_MarchLine = 9;
inline constexpr int enMapZorder_BloodDead = 10;
inline constexpr int enMapZorder_ArmyDead = 11;
inline constexpr int enMapZorder_Army = 12;
inline constexpr int enMapZorder_NormalUI = 13;
inline constexpr int enMapZorder_SmallUI = 14;
inline constexpr int enMapZorder_Paricle = 15;
inline constexpr int enMapZorder_Bullet = 16;
inline constexpr int enMapZorder_Flag = 17;
inline constexpr int enMapZorder_GeekGods = 18;
inline constexpr int enMapZorder_BuffParicle = 19;
inline constexpr int enMapZorder_Sky = 20;
inline constexpr int enMapZorder_MapTop = 21;
inline constexpr int enMapZorder_Count = 22;

// Game states of the native state machine. A state of enGameState_MainCity or above means that
// the player is in play (city, world map or begin map).
inline constexpr int enGameState_NULL = -1;
inline constexpr int enGameState_Logo = 0;
inline constexpr int enGameState_Login = 1;
inline constexpr int enGameState_Download = 2;
inline constexpr int enGameState_Loading = 3;
inline constexpr int enGameState_MainCity = 4;
inline constexpr int enGameState_WildMap = 5;
inline constexpr int enGameState_BeginMap = 6;
inline constexpr int enGameStateCount = 7;

// Open movements of a page.
inline constexpr int EUIOpenAction_None = 0;
inline constexpr int EUIOpenAction_Enlarge = 1;
inline constexpr int EUIOpenAction_MoveIn_Left = 2;
inline constexpr int EUIOpenAction_MoveIn_Right = 3;
inline constexpr int EUIOpenAction_MoveIn_Top = 4;
inline constexpr int EUIOpenAction_MoveIn_Bottom = 5;
inline constexpr int EUIOpenAction_FadeIn = 6;
inline constexpr int EUIOpenAction_Reel = 7;
inline constexpr int EUIOpenAction_Move_Right_Left = 8;

// Close movements of a page.
inline constexpr int EUICloseAction_None = 0;
inline constexpr int EUICloseAction_Lessen = 1;
inline constexpr int EUICloseAction_MoveOut_Left = 2;
inline constexpr int EUICloseAction_MoveOut_Right = 3;
inline constexpr int EUICloseAction_FadeOut = 4;
inline constexpr int EUICloseAction_MoveOut_Top = 5;
inline constexpr int EUICloseAction_MoveOut_Bottom = 6;

// Gods of the map.
inline constexpr int enGodApollo = 1;
inline constexpr int enGodAres = 2;
inline constexpr int enGodAthena = 3;
inline constexpr int enGodCount = 3;

// Status of a head icon in the native icon cache; retry is the last of the enumeration.
inline constexpr int ICON_TEXTURE_READY = 2;
inline constexpr int ICON_TEXTURE_RETRY = 3;

// Load types and load-finish kinds of the native loader; the client reads none of them.
inline constexpr int enLoadType_None = -1;
inline constexpr int enLoadType_InitBaseData = 0;
inline constexpr int enLoadType_EnterFight = 1;
inline constexpr int enLoadType_LeaveGame = 2;
inline constexpr int enLoadType_GoToGameplay = 3;
inline constexpr int enLoadType_RetryFight = 4;
inline constexpr int enLoadType_OutToLogin = 5;
inline constexpr int enLoadType_EnterNewMarchLevel = 6;
inline constexpr int enLoadType_NextFight = 7;
inline constexpr int enLoadType_EnterStory = 8;
inline constexpr int enLoadFinish_None = 0;
inline constexpr int enLoadFinish_Dungeon = 1;
inline constexpr int enLoadFinish_EliteDungeon = 2;
inline constexpr int enLoadFinish_Arena = 3;
inline constexpr int enLoadFinish_March = 4;
inline constexpr int enLoadFinish_HomeItem = 5;
inline constexpr int enLoadFinish_FriendChallenge = 6;
inline constexpr int enLoadFinish_FirstFight = 7;
inline constexpr int enLoadFinish_Plunder = 8;
inline constexpr int enLoadFinish_WorldBoss = 9;
inline constexpr int enLoadFinish_AdventureFight = 10;
inline constexpr int enLoadFinish_ArmyGroupDungeon = 11;
inline constexpr int enLoadFinish_QualifyingFight = 12;
inline constexpr int enLoadFinish_Count = 13;

// Troop arms of the native core: the same numbers as TROOP_INFANTRY to TROOP_CATAPULT.
inline constexpr int enArmService_Infantry = 1;
inline constexpr int enArmService_Cavalry = 2;
inline constexpr int enArmService_Archer = 3;
inline constexpr int enArmService_Catapult = 4;

// ---- Enumerations of the native core whose values the core gives (checked against the core in
// enumdata.cpp where the core stand-in defines them), and values the client keeps to itself.

// How a data table's rows are keyed.
inline constexpr int enDateKeyType_oneKey = 0;
inline constexpr int enDateKeyType_twoKey = 1;
inline constexpr int enDateKeyType_strKey = 2;
inline constexpr int enDataKeyType_text = 3;

// Flags of a page, set with addSubFlag and tested with checkSubFlag: hide the map level while the
// page is open; the page's open or close movement runs. Distinct bits, so a page may carry both.
inline constexpr int EUIWidgetFlag_HasUIAction = 1;
inline constexpr int EUIWidgetFlag_HideMapLevel = 2;

// Kind of a map level.
inline constexpr int GameMapLevelType_City = 1;
inline constexpr int GameMapLevelType_Wild = 2;
inline constexpr int GameMapLevelType_Begin = 3;

// Kind of a progress record. A daily quest's kind is also a timer type, so it differs from the
// timer types 99999 and 3.
inline constexpr int enProgType_Build = 1;
inline constexpr int enProgType_Troops = 2;
inline constexpr int enProgType_Research = 4;
inline constexpr int enProgType_March = 5;
inline constexpr int enProgType_Treat = 6;
inline constexpr int enProgType_Wall = 7;
inline constexpr int enProgType_DailyQuest = 8;

// Type of a map actor.
inline constexpr int enActorType_Army = 1;
inline constexpr int enActorType_Team = 2;
inline constexpr int enActorType_Monster = 3;
inline constexpr int enActorType_MainCityBuild = 4;
inline constexpr int enActorType_WildAllianceBuilding = 5;
inline constexpr int enActorType_WildCityBuilding = 6;
inline constexpr int enActorType_WildFortBuilding = 7;
inline constexpr int enActorType_WildGroupWarrior = 8;
inline constexpr int enActorType_WildLandBuilding = 9;
inline constexpr int enActorType_WildResBuilding = 10;
inline constexpr int enActorType_WildRoyalBuilding = 11;
inline constexpr int enActorType_WildSingleWarrior = 12;
inline constexpr int enActorType_WildTempleBuilding = 13;

// Action state of an army or team.
inline constexpr int enActionState_Stand = 0;
inline constexpr int enActionState_Move = 1;
inline constexpr int enActionState_PathMove = 2;
inline constexpr int enActionState_Attack = 3;
inline constexpr int enActionState_Siege = 4;
inline constexpr int enActionState_Scout = 5;
inline constexpr int enActionState_Find = 6;
inline constexpr int enActionState_Embattle = 7;
inline constexpr int enActionState_Escape = 8;
inline constexpr int enActionState_Goback = 9;
inline constexpr int enActionState_WaitingNetData = 10;

// Actor animations.
inline constexpr int enActorAnim_Stand = 0;
inline constexpr int enActorAnim_Attack = 1;

// Formation, sub-state, mission, team flag, use state and network wait step of armies and teams.
inline constexpr int enArmyFormation_Attack = 1;
inline constexpr int enArmySubState_None = 0;
inline constexpr int enArmySubState_Move_ReadyAttack = 1;
inline constexpr int enArmySubState_Move_EnemyDefend = 2;
inline constexpr int enArmySubState_Siege_WaitSiegeEnd = 3;
inline constexpr int enMissionType_AttackCity = 1;
inline constexpr int enMissionType_ChangePart = 2;
inline constexpr int enMissionType_Defend = 3;
inline constexpr int enMissionType_FightGoBack = 4;
inline constexpr int enMissionType_OccupyRes = 5;
inline constexpr int enMissionType_Scout = 6;
inline constexpr int enTeamFlag_Enemy = 0;
inline constexpr int enTeamFlag_Self = 1;
inline constexpr int enTeamFlag_Ally = 2;
inline constexpr int enUseState_NeedRemove = 1;
inline constexpr int enWaitingNetStep_WaitingOccupyRes = 1;

// Result of a fight. A march result above enFightResult_March_SpecialBegin carries the march flags
// added to it; the base leaves room for every plain result below it.
inline constexpr int enFightResult_NULL = 0;
inline constexpr int enFightResult_DEF_WIN = 2;
inline constexpr int enFightResult_March_SpecialBegin = 100;

// Tile graphic ids of the world map's temple ground and of the royal city's area.
inline constexpr int enPlusMapGIDTempleTile = 1001;
inline constexpr int enPlusMapGIDOlmpusEnableTile = 1002;
inline constexpr int enPlusMapGIDOlmpusCenterMountainTile = 1003;
inline constexpr int enPlusMapGIDOlmpusCloudTile = 1004;

// Show state of a city building actor; kind of the bubble above it (distinct bits, since the three
// states are set on and off one by one).
inline constexpr int enMainCityBuildingNormal = 0;
inline constexpr int enMainCityBuildingCanBuild = 1;
inline constexpr int enMainCityTopFloatFunction = 1;
inline constexpr int enMainCityTopFloatFinish = 2;
inline constexpr int enMainCityTopFloatAllianceHelp = 4;

// The download state that ends the Download game state.
inline constexpr int enDownloadEnd = 2;

// Display view of the world map.
inline constexpr int enWildMapNormalView = 0;

// Platform reported by the core's platform query.
inline constexpr int Platform_IOS = 1;
inline constexpr int Platform_ANDROID = 2;

// Chat channel types, distinct single bits: the rooms to join are a mask of them.
inline constexpr int CHANNEL_TYPE_PUBLIC = 1;
inline constexpr int CHANNEL_TYPE_PRIVATE = 2;
inline constexpr int CHANNEL_TYPE_CHATROOM = 4;

// Status of the chat manager; direction of a message-list query by time stamp.
inline constexpr int CHAT_MANAGER_LOGOUT = 0;
inline constexpr int CHAT_MANAGER_LOGIN = 1;
inline constexpr int CHAT_NEED_NEW_MESSAGE = 0;
inline constexpr int CHAT_NEED_HISTORY_MESSAGE = 1;

// Kind of a message box record.
inline constexpr int MessageBoxType_One = 1;
inline constexpr int MessageBoxType_Two = 2;
inline constexpr int MessageBoxType_Item = 3;

// Translation state kept on a chat message; which translation service answered.
inline constexpr int MSG_NOT_TRANSLATE = 0;
inline constexpr int MSG_TRANSLATE_ING = 1;
inline constexpr int MSG_TRANSLATE_DONE = 2;
inline constexpr int TRANSLATE_BY_GOOGLE_PAY = 1;
inline constexpr int TRANSLATE_BY_BAIDU_FREE = 2;

// Input method of the chat panel.
inline constexpr int INPUT_METHOD_KEYBOARD = 0;
inline constexpr int INPUT_METHOD_VOICE = 1;

// Why the city is being loaded; any other value means it is entered from the other map.
inline constexpr int enLoadMainCity_FromLogin = 1;
inline constexpr int enLoadMainCity_FromGuide = 2;
