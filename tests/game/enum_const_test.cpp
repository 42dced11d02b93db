// The number tables: the settled constants are exact, the others keep every rule that the code
// built on them relies on, and the constant modules load through the module loader in their order.
#include "game/Enum/DataFileType.h"
#include "game/Enum/EnumAutoGenerate.h"
#include "game/Enum/MailConst.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/TimerManager/TimerManager.h"
#include "script/Module.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

// One row of the settled table. The K macro fills the members by position, so their order here has
// to match the order inside the macro's braces.
struct Fixed {
    // The constant as this build compiles it. The constants come from several enums and plain
    // numbers, so they are widened to one signed 64-bit type, which also holds the -1 of
    // enGameState_NULL and enLoadType_None.
    int64_t value;
    // Points at a string literal made by the macro, so it stays valid for the whole run and needs
    // no owner.
    const char* name;
    // The number written out by hand in the table. It must stay a literal: derived from the
    // constant itself, the comparison could not fail.
    int64_t expected;
};
// Writes the constant once and uses it twice, as a value and as text, so the two cannot drift
// apart. K(RES_IRON, 4) becomes { RES_IRON, "RES_IRON", 4 }. The one-letter macro is undefined
// right after the table so that it cannot touch later code.
#define K(name, expected) \
    { name, #name, expected }
// Rows from unrelated families stand side by side, so equal numbers are normal: RES_WOOD,
// TROOP_CAVALRY and enArmService_Cavalry are all 2. A constant whose number is not pinned stays
// out of this table and goes into kFamilies instead. RES_STONE is one: the resource rows step from
// RES_WOOD at 2 to RES_IRON at 4, and stone is only required to differ from the others.
const std::vector<Fixed> kFixed = {
    // clang-format off
    K(DataFileText, 0), K(DataFileBullet, 1), K(DataFileWarriorData, 2), K(DataFileCityData, 3),
    K(DataFileCityBuildingData, 4), K(DataFileSkill, 5), K(DataFileSkillEffect, 6),
    K(DataFileFightBuff, 7), K(DataFileGeekGods, 8), K(DataFileSenate, 9), K(DataFileItem, 10),
    K(DataFileBarracks, 11), K(DataFileHospital, 12), K(DataFileLibrary, 13), K(DataFileBathHouse,
    14), K(DataFileMarket, 15), K(DataFileAgora, 16), K(DataFileStation, 17), K(DataFileArena, 18),
    K(DataFileTower, 19), K(DataFileWalls, 20), K(DataFileGranary, 21), K(DataFileTapRes, 22),
    K(DataFileGdConst, 23), K(DataFileSuexchg, 24), K(DataFileTalent, 25), K(DataFileVIPEff, 26),
    K(DataFileMapTile, 27), K(DataFileResearch, 28), K(DataFileShop, 29), K(DataFileResexchg, 30),
    K(DataFileDailyEvent, 31), K(DataFileDailyEventDesc, 32), K(DataFileDailyQuest, 33),
    K(DataFileQuest, 34), K(DataFileTypeDefine, 35), K(DataFileTypePVEEnemy, 36), K(DataFileGuide,
    37), K(DataFileGodLevel, 38), K(DataFileMapTemple, 39), K(DataFileTradingPost, 40),
    K(DataFileTemple, 41), K(DataFileMailLimit, 42), K(DataFileHero, 43), K(DataFileHeroAdvance,
    44), K(DataFileGiftLevel, 45), K(DataFileAsResearch, 46), K(DataFileAllianceShop, 47),
    K(DataFileVIP, 48), K(DataFileEventBonus, 49), K(DataFileEventClient, 50), K(DataFileTitle, 51),
    K(DataFilePresidentSkill, 52), K(INBOX_RECIVED_PRES, 101), K(INBOX_SYSTEM_MAIL, 102),
    K(REPORT_REFUSE_JOIN_ALLIANCE, 150), K(REPORT_NUCLEAR_STRIKE, 151), K(REPORT_PLAYER_RECV_GIFT,
    152), K(REPORT_PLAYER_RECV_RES, 153), K(REPORT_ALLIANCE_RESEARCH_DONATE_DAILY, 154),
    K(INBOX_RECIVED_PLAYER, 155), K(NOTICE_ITEM_LOST, 157), K(NOTICE_SYSTEM, 158),
    K(REPORT_ALLIANCE_BOSS, 159), K(REPORT_ALLIANCE_SALARY, 160), K(INBOX_RECIVED_NPC, 161),
    K(REPORT_RES_APPLY, 162), K(REPORT_ALLIANCE_RESEARCH_FINISH, 163),
    K(REPORT_ALLIANCE_RESEARCH_DONATE_WEEKLY, 164), K(SENTBOX_SENT_PLAYER, 201),
    K(SENTBOX_SENT_PRES, 202), K(PRIZE_CENTER_MONTH_CARD_DAILY_DIAMONDS, 401),
    K(PRIZE_CENTER_DIAMOND_MINE_GIFT, 408), K(PRIZE_CENTER_DONATE_GIFT, 409),
    K(PRIZE_CENTER_DAILY_EVENT_POINTS_PRIZE, 410), K(PRIZE_CENTER_INVITED_PRIZE, 411),
    K(PRIZE_CENTER_INVITE_PRIZE, 412), K(PRIZE_CENTER_REBEL_KILLER, 413),
    K(PRIZE_CENTER_REBEL_FINDER, 414), K(PRIZE_CENTER_REBEL_ATTACKER, 415),
    K(PRIZE_CENTER_REBEL_EXTRA, 416), K(PRIZE_CENTER_SYSTEM_PRIZE, 420), K(PRIZE_CENTER_LEVEL_UP,
    424), K(PRIZE_CENTER_FB_PRAISE, 425), K(PRIZE_CENTER_PVE_KILLER, 426),
    K(PRIZE_CENTER_PVE_ATTACKER, 427), K(PRIZE_CENTER_EXPIRED_ITEM, 428),
    K(PRIZE_CENTER_ALLIANCE_LEVEL_UP, 429), K(PRIZE_CENTER_ALLIANCE_DONATE_SEC, 430),
    K(PRIZE_CENTER_OFFICER_RESOLVE, 431), K(PRIZE_CENTER_REBEL_FIRST_KILL, 432),
    K(PRIZE_CENTER_MONSTER_KILL, 433), K(PRIZE_CENTER_MONSTER_ATTACKER, 434),
    K(PRIZE_CENTER_MONSTER_PART_REWARD, 435), K(PRIZE_CENTER_ALLIANCE_RESEARCH_DONATE, 436),
    K(PRIZE_CENTER_DONATE_GIFT_RETURN, 437), K(PRIZE_CENTER_WEEK_CARD_DAILY_DIAMONDS, 439),
    K(PRIZE_CENTER_FIRST_PAY, 440), K(PRIZE_CENTER_MB_GET, 441), K(PRIZE_CENTER_OCCUPY_LAND, 442),
    K(PRIZE_CENTER_FB_LOGIN_REWARD, 443), K(PRIZE_CENTER_AS_BOSS_SUMMON, 444),
    K(PRIZE_CENTER_CUSTOM_HUODONG_PRIZE, 445), K(PRIZE_CENTER_CUSTOM_PRIZE, 446),
    K(SYSTEM_CUSTOM_MAIL, 501), K(SYSTEM_RALLY_REWARD, 502), K(SYSTEM_REINFORCE_REWARD, 503),
    K(SYSTEM_BIND_REWARD, 504), K(SYSTEM_DONATE_REWARD, 505), K(REPORT_EXPIRED_ITEM, 511),
    K(REPORT_PAY_PRESIDENT_TAX, 512), K(REPORT_TITLE_RES, 513), K(REPORT_PLAYER_OCCUPY, 514),
    K(REPORT_SUPER_RES_DESTROY, 515), K(REPORT_ALLIANCE_BUILDING_UPGRADE, 516),
    K(REPORT_EXPIRED_OFFICER, 517), K(REPORT_MB_REWARD, 518), K(REPORT_COLLECT_RES, 601),
    K(REPORT_PLAYER_REBEL_SCOUT, 701), K(REPORT_REBEL_SUMMARY, 702), K(REPORT_PLAYER_SCOUT, 801),
    K(REPORT_PLAYER_BE_SCOUT, 802), K(REPORT_PLAYER_BATTLE, 803), K(REPORT_PLAYER_COMMON_COMBAT,
    804), K(REPORT_PLAYER_REFORCE, 850), K(REPORT_PLAYER_FORCE_RELOCATE, 851),
    K(REPORT_PLAYER_MONUMENT_SCOUT, 852), K(REPORT_PLAYER_HERO_FREE, 853),
    K(REPORT_PLAYER_HERO_EXECUTED, 854), K(REPORT_PLAYER_NUCLEAR, 855), K(REPORT_EVENT, 901),
    K(REPORT_EVENT_REWARD, 902), K(REPORT_EVENT_MULTI_REWARD, 903), K(MainCity_Type_Agora, 1),
    K(MainCity_Type_ArcheryRange, 2), K(MainCity_Type_Arena, 3), K(MainCity_Type_Barracks, 4),
    K(MainCity_Type_BathHouse, 5), K(MainCity_Type_Dock, 6), K(MainCity_Type_Granary, 7),
    K(MainCity_Type_Hospital, 8), K(MainCity_Type_Library, 9), K(MainCity_Type_Market, 10),
    K(MainCity_Type_Senate, 11), K(MainCity_Type_SiegeWorkshop, 12), K(MainCity_Type_Stable, 13),
    K(MainCity_Type_Station, 14), K(MainCity_Type_Temple, 15), K(MainCity_Type_Tower, 16),
    K(MainCity_Type_Trade, 17), K(MainCity_Type_Walls, 18), K(MainCity_Type_Treater, 19),
    K(MainCity_LvUpConditionOK, 1), K(MainCity_LvUpConditionLackBuild1, 2),
    K(MainCity_LvUpConditionLackBuild2, 3), K(MainCity_LvUpConditionLackFood, 4),
    K(MainCity_LvUpConditionLackWood, 5), K(MainCity_LvUpConditionLackStone, 6),
    K(MainCity_LvUpConditionLackIron, 7), K(MainCity_LvUpConditionLackCoin, 8),
    K(MainCity_LvUpConditionLackItem1, 9), K(MainCity_LvUpConditionLackItem2, 10),
    K(MainCity_LvUpConditionOtherReason, 11), K(WildMapBuilding_Relation_None, 0),
    K(WildMapBuilding_Relation_Self, 1), K(WildMapBuilding_Relation_SelfAlliance, 2),
    K(WildMapBuilding_Relation_Other, 3), K(enZorderBottom, 0), K(enZorderMap, 1),
    K(enZorderMainMenuBar, 2), K(enZorderUI, 3), K(enZorderLoading, 4), K(enZorderAwardDrop, 5),
    K(enZorderMsgBox, 6), K(enZorderPopUp, 7), K(enZorderSystem, 8), K(enZorderMist, 9),
    K(enZorderTouch, 10), K(enZorderWaitingConnect, 11), K(enZorderWarning, 12),
    K(enMapZorder_Bottom, 0), K(enMapZorder_Decorate, 1), K(enMapZorder_GroundParticle, 2),
    K(enMapZorder_BulletOnGround, 3), K(enMapZorder_Land, 4), K(enMapZorder_LandBuilding, 5),
    K(enMapZorder_City, 6), K(enMapZorder_Cloud, 7), K(enMapZorder_OnCloud, 8),
    K(enMapZorder_MarchLine, 9), K(enMapZorder_BloodDead, 10), K(enMapZorder_ArmyDead, 11),
    K(enMapZorder_Army, 12), K(enMapZorder_NormalUI, 13), K(enMapZorder_SmallUI, 14),
    K(enMapZorder_Paricle, 15), K(enMapZorder_Bullet, 16), K(enMapZorder_Flag, 17),
    K(enMapZorder_GeekGods, 18), K(enMapZorder_BuffParicle, 19), K(enMapZorder_Sky, 20),
    K(enMapZorder_MapTop, 21), K(enGameState_NULL, -1), K(enGameState_Logo, 0), K(enGameState_Login,
    1), K(enGameState_Download, 2), K(enGameState_Loading, 3), K(enGameState_MainCity, 4),
    K(enGameState_WildMap, 5), K(enGameState_BeginMap, 6), K(EUIOpenAction_None, 0),
    K(EUIOpenAction_Enlarge, 1), K(EUIOpenAction_MoveIn_Left, 2), K(EUIOpenAction_MoveIn_Right, 3),
    K(EUIOpenAction_MoveIn_Top, 4), K(EUIOpenAction_MoveIn_Bottom, 5), K(EUIOpenAction_FadeIn, 6),
    K(EUIOpenAction_Reel, 7), K(EUIOpenAction_Move_Right_Left, 8), K(EUICloseAction_None, 0),
    K(EUICloseAction_Lessen, 1), K(EUICloseAction_MoveOut_Left, 2), K(EUICloseAction_MoveOut_Right,
    3), K(enGodApollo, 1), K(enGodAres, 2), K(enGodAthena, 3), K(ALLIANCE_NOT_OPEN, 0),
    K(ALLIANCE_OPEN, 1), K(ALLIANCE_HIDE, 2), K(USE_ITEM, 0), K(USE_DIAMOND, 1),
    K(SENATE_LEVELUP_CHAT_NTF, 1), K(JOIN_ALLIANCE_CHAT_NTF, 2), K(QUIT_ALLIANCE_CHAT_NTF, 3),
    K(RED_BAG_CHAT_NTF, 4), K(NORMAL_MESSAGE, 5), K(SHARE_POS_MESSAGE, 6), K(RALLY_CHAT_NTF, 7),
    K(RECRUIT_NTF, 8), K(PRESIDENT_CHAT, 9), K(SHARE_MAIL_MESSAGE, 10), K(SPECIAL_ITEM, 1),
    K(NORMAL_ITEM, 2), K(DIAMOND_ITEM, 3), K(ACTIVITY_ITEM, 4), K(GET_REDBAG_SUCCESS, 1),
    K(ALREADY_GET_REDBAG, 2), K(GET_REDBAG_OVER, 3), K(APPEND_NOT_GET, 1), K(APPEND_HAVE_GET, 2),
    K(TROOP_ALL, 0), K(TROOP_INFANTRY, 1), K(TROOP_CAVALRY, 2), K(TROOP_ARCHER, 3),
    K(TROOP_CATAPULT, 4), K(TROOP_WALLS, 5), K(TROOP_FIREARROW, 6), K(TROOP_BOILEDOIL, 7),
    K(TROOP_ROLLINGSTONE, 8), K(WARNING_TYPE_COLLISION, 1), K(WARNING_TYPE_BE_ATTACK, 2),
    K(WARNING_TYPE_BE_RALLY, 3), K(WARNING_TYPE_BE_SCOUT, 4), K(WARNING_TYPE_BE_REINFORCE, 5),
    K(WARNING_TYPE_BE_SENDRES, 6), K(FIRST_SET_FAITH, 1), K(RESET_FAITH, 2), K(TO_BE_CONTINUE, 0),
    K(ATK_WIN, 1), K(DEF_WIN, 2), K(WAIT_LAST_ACTION, 3), K(FIGHT_FAILURE, 4),
    K(SCOUT_FAILURE_SHIELD, 1), K(SCOUT_FAILURE_ANTISCOUT, 2), K(SCOUT_FAIL, 0), K(SCOUT_SUCC, 1),
    K(NULL_ADD, 0), K(RALLY_ATK_WIN, 1), K(REINFORCE_DEF_WIN, 2), K(MAX_ITEM_CNT_PRIZE, 5),
    K(RENAME_CHECK, 0), K(RANDNAME_CHECK, 1), K(RELOCATE_CHECK, 2), K(INIT_ITEM, 1), K(INIT_ARMY,
    2), K(INIT_BUILD, 3), K(INIT_HOSPITAL, 4), K(INIT_RESOURCE, 5), K(TROOP_BONUS_COUNT, 5),
    K(PERSON_LAND_OCCUPY, 1), K(PERSON_TEMPLE_OCCUPY, 2), K(ALLIANCE_LAND_OCCUPY, 3),
    K(ALLIANCE_TEMPLE_OCCUPY, 4), K(IS_TROOP, 1), K(IS_GARRISON, 2), K(GOD_ID_BEGIN, 0),
    K(APOLLO_ID, 1), K(ARES_ID, 2), K(ATHENA_ID, 3), K(GOD_ID_END, 4), K(MAX_ONE_FIGHT_TURNS, 50),
    K(BASE_FIGHT_COST, 30000), K(ONE_TURN_COST, 1200), K(TEN_THOUSAND, 10000), K(ONE_HUNDREAD, 100),
    K(SKILL_TARGET_SELF, 0), K(SKILL_TARGET_CURTARGET, 1), K(SKILL_TARGET_SELFTROOP, 2),
    K(SKILL_TARGET_OTHERTROOP, 3), K(CONDITION_GE, 0), K(CONDITION_LE, 1), K(PROP_DEFENCE, 0),
    K(PROP_ATTACK, 1), K(PROP_ATTACKSPEED, 2), K(SKILL_EFFECT_ADDBUF, 0), K(SKILL_EFFECT_CHGPROP,
    1), K(SKILL_EFFECT_DAMAGE, 2), K(SKILL_EFFECT_CURE, 3), K(TROOP_STYLE_WIGTH, 2),
    K(TROOP_STYLE_HIGHT, 3), K(MIAN_ATK, 1), K(BACK_ATK, 2), K(BOOM_ATK, 3), K(DEFD_ATK, 1),
    K(LOSEATK_EFFECT, 1), K(REDUATK_EFFECT, 2), K(NORMAL_ATK, 0), K(CRIT_ATK, 1), K(DEFLECT_ATK, 2),
    K(SEARCH_USER_NAME_LENGTH_MIN, 3), K(SEARCH_USER_NAME_LENGTH_MAX, 14),
    K(SEARCH_ALLIANCE_NAME_LENGTH_MIN, 3), K(SEARCH_ALLIANCE_NAME_LENGTH_MAX, 15),
    K(SEARCH_ALLIANCE_ABBR_LENGTH, 3), K(HERO_MAX_PROPERTY, 9), K(enLoadType_None, -1),
    K(enLoadType_InitBaseData, 0), K(enLoadType_EnterFight, 1), K(enLoadType_LeaveGame, 2),
    K(enLoadType_GoToGameplay, 3), K(enLoadType_RetryFight, 4), K(enLoadType_OutToLogin, 5),
    K(enLoadType_EnterNewMarchLevel, 6), K(enLoadType_NextFight, 7), K(enLoadType_EnterStory, 8),
    K(enLoadFinish_None, 0), K(enLoadFinish_Dungeon, 1), K(enLoadFinish_EliteDungeon, 2),
    K(enLoadFinish_Arena, 3), K(enLoadFinish_March, 4), K(enLoadFinish_HomeItem, 5),
    K(enLoadFinish_FriendChallenge, 6), K(enLoadFinish_FirstFight, 7), K(enLoadFinish_Plunder, 8),
    K(enLoadFinish_WorldBoss, 9), K(enLoadFinish_AdventureFight, 10),
    K(enLoadFinish_ArmyGroupDungeon, 11), K(enLoadFinish_QualifyingFight, 12), K(RES_FOOD, 1),
    K(RES_WOOD, 2), K(RES_IRON, 4), K(RES_COIN, 5), K(RES_DIAMOND, 6), K(RES_DOMINO, 7), K(RES_ITEM,
    8), K(RES_CREDIT, 9), K(RES_EXP, 10), K(RES_POWER, 11), K(HERO_IN_CITY, 1), K(HERO_MARCH, 2),
    K(DISMISS_TROOP_CITY, 1), K(DISMISS_TROOP_REPAIR, 2), K(CHANNEL_TAG_WORLD, 1),
    K(CHANNEL_TAG_CLUB, 2), K(CHANNEL_TAG_PARLIAMENT, 3), K(CHANNEL_TAG_CUSTOM, 4),
    K(enArmService_Infantry, 1), K(enArmService_Cavalry, 2), K(enArmService_Archer, 3),
    K(enArmService_Catapult, 4), K(DATA_FILE_COUNT, 300), K(enZorderCount, 13), K(enMapZorder_Count,
    22), K(enGameStateCount, 7), K(enGodCount, 3), K(ICON_TEXTURE_RETRY, 3), K(enLoadFinish_Count,
    13), K(MAX_BUILDING_LEVEL, 21), K(INBOX, 1), K(SYSTEM_REPORT, 5), K(RES_REPORT, 6),
    K(MONSTER_REPORT, 7), K(COMBAT_REPORT, 8),
    // clang-format on
};
#undef K

// Walks the whole table with EXPECT, not ASSERT, so one run reports all the rows that are off
// instead of stopping at the first.
TEST(SettledConstants, HaveTheirValues) {
    // Without the streamed name a failure would show only two numbers and the text k.value, which
    // does not tell which row it came from.
    for (const Fixed& k : kFixed) EXPECT_EQ(k.value, k.expected) << k.name;
}

// Looks at relations between constants that a row-by-row comparison does not express: a count
// against the ids it closes, two numberings that are easy to mix up, and an ordering that a range
// test depends on.
TEST(SettledConstants, TellingValues) {
    // The closing count is not the number of tables.
    EXPECT_EQ(DATA_FILE_COUNT, 300);
    // The settled table ids run from 0 to 52, which makes 53 tables, far below the 300 above. Code
    // that needs the number of tables cannot take it from DATA_FILE_COUNT.
    EXPECT_EQ(DataFilePresidentSkill, 52);
    // Building types and table ids are numbered apart.
    EXPECT_EQ(MainCity_Type_Station, 14);
    // Passing one numbering where the other is meant gives a valid but wrong entry: 14 read as a
    // table id is DataFileBathHouse, and 17 read as a building type is MainCity_Type_Trade.
    EXPECT_EQ(DataFileStation, 17);
    // The one negative game state; in play means a state of 4 or above.
    for (int state :
         {enGameState_Logo, enGameState_Login, enGameState_Download, enGameState_Loading,
          enGameState_MainCity, enGameState_WildMap, enGameState_BeginMap}) {
        // Keeps the negative range free for enGameState_NULL, so a test for a negative state
        // cannot match one of these seven.
        EXPECT_GE(state, 0);
        // Compares two truth values, so it fails in both directions: for an in-play state below 4
        // and for another state that reaches 4. enGameState_Loading is 3 and gives false == false;
        // enGameState_WildMap is 5 and gives true == true. A state added to the loop that is 4 or
        // above but not in play would break the shortcut.
        EXPECT_EQ(state >= enGameState_MainCity, state == enGameState_MainCity ||
                                                     state == enGameState_WildMap ||
                                                     state == enGameState_BeginMap);
    }
    // Being below 0 also puts it below enGameState_MainCity, so the in-play comparison is false
    // for the null state as well.
    EXPECT_LT(enGameState_NULL, 0);
    // The troop arms of the core are those of the server.
    EXPECT_EQ(enArmService_Infantry, TROOP_INFANTRY);
    // Only the first and last arm are compared directly. The two between them agree through
    // kFixed, which pins cavalry to 2 and archers to 3 on both sides. TROOP_ALL and the kinds from
    // TROOP_WALLS upwards have no enArmService counterpart in these tables.
    EXPECT_EQ(enArmService_Catapult, TROOP_CATAPULT);
}

// Every mail kind, for the rules that hold across them.
const std::vector<int> kMailKinds = {
    // clang-format off
    INBOX_RECIVED_PRES, INBOX_SYSTEM_MAIL, REPORT_REFUSE_JOIN_ALLIANCE, REPORT_NUCLEAR_STRIKE,
    REPORT_PLAYER_RECV_GIFT, REPORT_PLAYER_RECV_RES, REPORT_ALLIANCE_RESEARCH_DONATE_DAILY,
    INBOX_RECIVED_PLAYER, NOTICE_ITEM_LOST, NOTICE_SYSTEM, REPORT_ALLIANCE_BOSS,
    REPORT_ALLIANCE_SALARY, INBOX_RECIVED_NPC, REPORT_RES_APPLY, REPORT_ALLIANCE_RESEARCH_FINISH,
    REPORT_ALLIANCE_RESEARCH_DONATE_WEEKLY, SENTBOX_SENT_PLAYER, SENTBOX_SENT_PRES,
    PRIZE_CENTER_MONTH_CARD_DAILY_DIAMONDS, PRIZE_CENTER_DIAMOND_MINE_GIFT,
    PRIZE_CENTER_DONATE_GIFT, PRIZE_CENTER_DAILY_EVENT_POINTS_PRIZE, PRIZE_CENTER_INVITED_PRIZE,
    PRIZE_CENTER_INVITE_PRIZE, PRIZE_CENTER_REBEL_KILLER, PRIZE_CENTER_REBEL_FINDER,
    PRIZE_CENTER_REBEL_ATTACKER, PRIZE_CENTER_REBEL_EXTRA, PRIZE_CENTER_SYSTEM_PRIZE,
    PRIZE_CENTER_LEVEL_UP, PRIZE_CENTER_FB_PRAISE, PRIZE_CENTER_PVE_KILLER,
    PRIZE_CENTER_PVE_ATTACKER, PRIZE_CENTER_EXPIRED_ITEM, PRIZE_CENTER_ALLIANCE_LEVEL_UP,
    PRIZE_CENTER_ALLIANCE_DONATE_SEC, PRIZE_CENTER_OFFICER_RESOLVE, PRIZE_CENTER_REBEL_FIRST_KILL,
    PRIZE_CENTER_MONSTER_KILL, PRIZE_CENTER_MONSTER_ATTACKER, PRIZE_CENTER_MONSTER_PART_REWARD,
    PRIZE_CENTER_ALLIANCE_RESEARCH_DONATE, PRIZE_CENTER_DONATE_GIFT_RETURN,
    PRIZE_CENTER_WEEK_CARD_DAILY_DIAMONDS, PRIZE_CENTER_FIRST_PAY, PRIZE_CENTER_MB_GET,
    PRIZE_CENTER_OCCUPY_LAND, PRIZE_CENTER_FB_LOGIN_REWARD, PRIZE_CENTER_AS_BOSS_SUMMON,
    PRIZE_CENTER_CUSTOM_HUODONG_PRIZE, PRIZE_CENTER_CUSTOM_PRIZE, SYSTEM_CUSTOM_MAIL,
    SYSTEM_RALLY_REWARD, SYSTEM_REINFORCE_REWARD, SYSTEM_BIND_REWARD, SYSTEM_DONATE_REWARD,
    REPORT_EXPIRED_ITEM, REPORT_PAY_PRESIDENT_TAX, REPORT_TITLE_RES, REPORT_PLAYER_OCCUPY,
    REPORT_SUPER_RES_DESTROY, REPORT_ALLIANCE_BUILDING_UPGRADE, REPORT_EXPIRED_OFFICER,
    REPORT_MB_REWARD, REPORT_COLLECT_RES, REPORT_PLAYER_REBEL_SCOUT, REPORT_REBEL_SUMMARY,
    REPORT_PLAYER_SCOUT, REPORT_PLAYER_BE_SCOUT, REPORT_PLAYER_BATTLE, REPORT_PLAYER_COMMON_COMBAT,
    REPORT_PLAYER_REFORCE, REPORT_PLAYER_FORCE_RELOCATE, REPORT_PLAYER_MONUMENT_SCOUT,
    REPORT_PLAYER_HERO_FREE, REPORT_PLAYER_HERO_EXECUTED, REPORT_PLAYER_NUCLEAR, REPORT_EVENT,
    REPORT_EVENT_REWARD, REPORT_EVENT_MULTI_REWARD,
    // clang-format on
};

// Works on kMailKinds in three steps: the kinds are distinct, certain numbers between them are
// unused, and dividing by 100 leads to the category. Code that walks mail kinds therefore has to
// use a list, not a numeric range.
TEST(MailKinds, AreNotContiguousAndKeyTheirCategory) {
    // Guards the list itself. A kind added to or dropped from kMailKinds has to change this number
    // too, and a wrong size ends the test here because the checks below would be judging an
    // incomplete list.
    ASSERT_EQ(kMailKinds.size(), 80u);
    // A set keeps one copy of equal numbers, so it serves both as the duplicate check and as the
    // lookup for the unused numbers.
    const std::set<int> kinds(kMailKinds.begin(), kMailKinds.end());
    // Two kinds sharing a number would leave 79 entries in the set against 80 in the list.
    EXPECT_EQ(kinds.size(), kMailKinds.size());
    // These numbers are holes inside otherwise dense runs: 156 lies between 155 and 157, 402 to
    // 407 between 401 and 408, and 438 between 437 and 439. The list of holes is not complete; 417
    // to 419, for example, are unused as well but not checked here.
    for (int unnamed : {156, 402, 403, 404, 405, 406, 407, 438}) EXPECT_FALSE(kinds.count(unnamed));
    // A category is a kind divided by 100; the saved box is no kind's hundreds, and -1 stays free.
    std::set<int> hundreds;
    // Integer division drops the last two digits, so 101 gives 1 and 855 gives 8. With the kinds
    // pinned in kFixed the set ends up as 1, 2, 4, 5, 6, 7, 8 and 9.
    for (int kind : kMailKinds) hundreds.insert(kind / 100);
    // The number of the saved box is not pinned, only kept off these hundreds. If it matched one
    // of them, kinds of that hundred would fall into the saved box as soon as they were sorted by
    // division.
    EXPECT_FALSE(hundreds.count(SAVEBOX));
    // The rule is checked in one direction only: each of these categories has at least one kind.
    // The reverse does not hold, since the hundreds 2, 4 and 9 match none of the five.
    for (int category : {INBOX, SYSTEM_REPORT, RES_REPORT, MONSTER_REPORT, COMBAT_REPORT})
        EXPECT_TRUE(hundreds.count(category)) << category;
    // Membership in the set shows only that some kind reaches a category. This line and the next
    // tie a particular kind to its category: 101 / 100 is 1, and 803 / 100 is 8.
    EXPECT_EQ(INBOX_RECIVED_PRES / 100, INBOX);
    EXPECT_EQ(REPORT_PLAYER_BATTLE / 100, COMBAT_REPORT);
}

// A group of constants that are compared with one another and therefore must not share a number.
// Two different families may overlap freely.
struct Family {
    // Used only in failure messages, where it is the sole hint to the group, because the names of
    // the single constants are not kept.
    const char* name;
    // Held as 64-bit numbers so that constants of different enum types and plain integers can sit
    // in one list.
    std::vector<int64_t> values;
};

// Kept as a list of its own because two tests need it: kFamilies copies it for the distinctness
// check, and RulesTheirUsersRelyOn checks its range. It has to stay above kFamilies, since objects
// at namespace scope in one source file are initialised in the order of their definition.
const std::vector<int64_t> kPermissions = {PERM_ALLIANCE_REASEARCH,
                                           PERM_CHANGE_ALLIANCE_DESCRIPTION,
                                           PERM_CHANGE_ALLIANCE_PROFILE,
                                           PERM_DISBAND_ALLIANCE,
                                           PERM_KICKOUT,
                                           PERM_MANAGE_INVITE,
                                           PERM_MANAGE_RANK,
                                           PERM_SEND_MAIL,
                                           PERM_TRANSFER_LEADSHIP,
                                           PERM_VIEW_LOCATION};
// Shared in the same way as the permissions and likewise needed before kFamilies. It includes
// SAVEBOX, whose number is fixed only by what it must differ from.
const std::vector<int64_t> kMailCategories = {INBOX,      SAVEBOX,        SYSTEM_REPORT,
                                              RES_REPORT, MONSTER_REPORT, COMBAT_REPORT};

// The families whose values are ours or the server's to agree: only their distinctness is fixed.
const std::vector<Family> kFamilies = {
    {"resource kinds",
     {RES_FOOD, RES_WOOD, RES_STONE, RES_IRON, RES_COIN, RES_DIAMOND, RES_DOMINO, RES_ITEM,
      RES_CREDIT, RES_EXP, RES_POWER}},
    {"tile kinds",
     {TILE_ALTAR,        TILE_ARCHERY_RANGE, TILE_ARENA,          TILE_BARRACKS, TILE_CITY,
      TILE_DIAMOND_MINE, TILE_FARM,          TILE_FOREST,         TILE_FORT,     TILE_ITEM,
      TILE_LAND,         TILE_LOGGINGCAMP,   TILE_MINECAMP,       TILE_MONUMENT, TILE_NEST,
      TILE_REBEL,        TILE_RUINS,         TILE_SIEGE_WORKSHOP, TILE_STABLE,   TILE_TEMPLE,
      TILE_THEATRE}},
    {"march types",
     {MARCH_OCCUPY, MARCH_OCCUPY_BACK, MARCH_RALLY, MARCH_RALLY_REINFORCE, MARCH_REINFORCE,
      MARCH_REINFORCE_BACK, MARCH_SCOUT, MARCH_SCOUT_BACK, MARCH_SEND_RES_BACK}},
    {"march subtypes",
     {ATK_MARCH_SUBTYPE_BACK, ATK_MARCH_SUBTYPE_STAND, OCCUPY_MONUMENT_MARCH, OCCUPY_TEMPLE,
      MARCH_SUBTYPE_REINFORCE_MONUMENT}},
    {"march flags", {MARCH_FLAG_DEFEAT, MARCH_FLAG_RES}},
    {"rally types",
     {RALLY_TYPE_CITY, RALLY_TYPE_MONUMENT, RALLY_TYPE_REBEL, RALLY_TYPE_RES, RALLY_TYPE_TEMPLE}},
    {"rally states", {RALLY_STAT_PREPARE, RALLY_STAT_WAITING, RALLY_STAT_MARCH}},
    {"scout targets",
     {SCOUT_TYPE_CITY, SCOUT_TYPE_FORT, SCOUT_TYPE_LAND, SCOUT_TYPE_REBEL, SCOUT_TYPE_RES,
      SCOUT_TYPE_TEMPLE}},
    {"permissions", kPermissions},
    {"royal city notices",
     {MONUMENT_NOTICE_CHANGE_PRESIDENT, MONUMENT_NOTICE_MAP_TAX, MONUMENT_NOTICE_PRESIDENT_DEFEAT,
      MONUMENT_NOTICE_PRESIDENT_LOGIN, MONUMENT_NOTICE_TITLE_CHANGE, MONUMENT_NOTICE_UPDATE_NOTE,
      MONUMENT_NOTICE_WAR_START, MONUMNET_NOTICE_SKILL_CHANGE, NUCLEAT_FLASH_NOTICE,
      NUCLEAT_PRODUCTED_NOTICE, NUCLEAT_STRIKE_NOTICE}},
    {"war start",
     {MONUMNET_WAR_START_RESIDUE_ONE_HOUR, MONUMNET_WAR_START_RESIDUE_HALF_HOUR,
      MONUMNET_WAR_START_RESIDUE_FIFTEEN_MINUTES, MONUMNET_WAR_START_RESIDUE_FIVE_MINUTES,
      MONUMNET_WAR_START_AT_ONCE}},
    {"royal city states", {MONUMENT_STAT_OPEN, MONUMENT_STAT_CLOSE}},
    {"skill states",
     {MOUNUMENT_SKILL_STATUS_NORMAL, MOUNUMENT_SKILL_STATUS_RELEASE,
      MOUNUMENT_SKILL_STATUS_ANIMATION, MOUNUMENT_SKILL_STATUS_TAKEEFFECT}},
    {"donation kinds",
     {RES_MONUMENT_DONATE, DIAMOND_MONUMENT_DONATE, RICH_DIAMOND_MONUMENT_DONATE}},
    {"donation rankings",
     {MONUMENT_DONATE_MEMBER_DAILY, MONUMENT_DONATE_MEMBER_WEEKLY, MONUMENT_DONATE_ALLIANCE_DAILY,
      MONUMENT_DONATE_ALLIANCE_WEEKLY}},
    {"city states", {CITY_STATUS_SHIELD, CITY_STATUS_SYSTEM_SHIELD}},
    {"store kinds", {IAP_TYPE_GPLAY, IAP_TYPE_GPLAY_1}},
    {"package types",
     {IAP_COMMON_PKG, IAP_SPECIAL_PKG, IAP_PUSH_PKG, IAP_MONTHLY_CARD, IAP_WEEKLY_CARD}},
    {"cards", {MONTH_CARD, WEEK_CARD}},
    {"quest states", {QSTATUS_NORMAL, QSTATUS_FINISH}},
    {"timed quest states", {DAQUEST_OPENED, DAQUEST_FINISH}},
    {"building states", {BSTATUS_NORMAL, BSTATUS_BUILD, BSTATUS_UPGRADE}},
    {"help kinds", {PROG_BUILDING, PROG_REPAIR, PROG_RESEARCH}},
    {"gift states", {AS_GIFT_STATUS_NORMAL, AS_GIFT_STATUS_OPENED, AS_GIFT_STATUS_EXPIRED}},
    {"alliance changes", {ALLIANCE_MODIFY, ALLIANCE_RELEASE}},
    {"rankings",
     {USER_POWER_RANK, USER_DOMINION_RANK, ALLIANCE_POWER_RANK, ALLIANCE_DOMINION_QUANTITY}},
    {"user flags",
     {USER_MISC_BIT_HIDE_VIP, USER_MISC_BIT_NAME, USER_MISC_BIT_SET_ICON,
      MISC_BIT_CITY_ENDURE_RECOVER}},
    {"event types", {ALLIANCE_EVENT_PERSIA, SOLO_EVENT_MONSTER, SOLO_EVENT_PVE}},
    {"invasion states",
     {PERSIAN_INVASION_READY, PERSIAN_INVASION_IN_PROGRESS, PERSIAN_INVASION_FINISH,
      PERSIAN_INVASION_UNJOIN}},
    {"special fighters", {PERSIAN_INVASION_UID, TEMPLE_REBEL, BOSS_REBEL}},
    {"rebel roles", {REBEL_PLAYER_ATTACKER, REBEL_PLAYER_FINDER, REBEL_PLAYER_KILLER}},
    {"rebel states", {INVASION_REBEL, MONSTER_REBEL}},
    {"mail categories", kMailCategories},
    {"reward reasons", {REASON_BUY_VIP_BAG, REASON_OPEN_BOX, REASON_MONUMENT_DONATE}},
    {"kick reasons", {CONNECT_KICK_ACTION_REPEAT_LOGIN, CONNECT_KICK_ACTION_SERVER_STOP}},
    {"platform ids", {PLATFORM_ANDROID, PLATFORM_IOS}},
    {"push services", {PUSH_TYPE_GCM, PUSH_TYPE_APNS}},
    {"data key kinds",
     {enDateKeyType_oneKey, enDateKeyType_twoKey, enDateKeyType_strKey, enDataKeyType_text}},
    {"close actions",
     {EUICloseAction_None, EUICloseAction_Lessen, EUICloseAction_MoveOut_Left,
      EUICloseAction_MoveOut_Right, EUICloseAction_FadeOut, EUICloseAction_MoveOut_Top,
      EUICloseAction_MoveOut_Bottom}},
    {"page flags", {EUIWidgetFlag_HideMapLevel, EUIWidgetFlag_HasUIAction}},
    {"map levels", {GameMapLevelType_City, GameMapLevelType_Wild, GameMapLevelType_Begin}},
    {"progress kinds",
     {enProgType_Build, enProgType_Troops, enProgType_Research, enProgType_March, enProgType_Treat,
      enProgType_Wall, enProgType_DailyQuest}},
    {"actor types",
     {enActorType_Army, enActorType_Team, enActorType_Monster, enActorType_MainCityBuild,
      enActorType_WildAllianceBuilding, enActorType_WildCityBuilding, enActorType_WildFortBuilding,
      enActorType_WildGroupWarrior, enActorType_WildLandBuilding, enActorType_WildResBuilding,
      enActorType_WildRoyalBuilding, enActorType_WildSingleWarrior,
      enActorType_WildTempleBuilding}},
    {"action states",
     {enActionState_Attack, enActionState_Embattle, enActionState_Escape, enActionState_Find,
      enActionState_Goback, enActionState_Move, enActionState_PathMove, enActionState_Scout,
      enActionState_Siege, enActionState_Stand, enActionState_WaitingNetData}},
    {"army sub-states",
     {enArmySubState_None, enArmySubState_Move_ReadyAttack, enArmySubState_Move_EnemyDefend,
      enArmySubState_Siege_WaitSiegeEnd}},
    {"missions",
     {enMissionType_AttackCity, enMissionType_ChangePart, enMissionType_Defend,
      enMissionType_FightGoBack, enMissionType_OccupyRes, enMissionType_Scout}},
    {"fight results",
     {enFightResult_NULL, enFightResult_DEF_WIN, enFightResult_March_SpecialBegin}},
    {"tile graphics",
     {enPlusMapGIDTempleTile, enPlusMapGIDOlmpusEnableTile, enPlusMapGIDOlmpusCenterMountainTile,
      enPlusMapGIDOlmpusCloudTile}},
    {"building show states", {enMainCityBuildingNormal, enMainCityBuildingCanBuild}},
    {"bubble kinds",
     {enMainCityTopFloatFunction, enMainCityTopFloatFinish, enMainCityTopFloatAllianceHelp}},
    {"head icon states", {ICON_TEXTURE_READY, ICON_TEXTURE_RETRY}},
    {"core platforms", {Platform_IOS, Platform_ANDROID}},
    {"channel types", {CHANNEL_TYPE_PUBLIC, CHANNEL_TYPE_PRIVATE, CHANNEL_TYPE_CHATROOM}},
    {"chat manager states", {CHAT_MANAGER_LOGIN, CHAT_MANAGER_LOGOUT}},
    {"message list directions", {CHAT_NEED_NEW_MESSAGE, CHAT_NEED_HISTORY_MESSAGE}},
    {"message box kinds", {MessageBoxType_One, MessageBoxType_Two, MessageBoxType_Item}},
    {"translation states", {MSG_NOT_TRANSLATE, MSG_TRANSLATE_ING, MSG_TRANSLATE_DONE}},
    {"translation services", {TRANSLATE_BY_GOOGLE_PAY, TRANSLATE_BY_BAIDU_FREE}},
    {"input methods", {INPUT_METHOD_KEYBOARD, INPUT_METHOD_VOICE}},
    {"city load reasons", {enLoadMainCity_FromLogin, enLoadMainCity_FromGuide}},
    {"table ids with the dock table",
     {DataFileText,
      DataFileBullet,
      DataFileWarriorData,
      DataFileCityData,
      DataFileCityBuildingData,
      DataFileSkill,
      DataFileSkillEffect,
      DataFileFightBuff,
      DataFileGeekGods,
      DataFileSenate,
      DataFileItem,
      DataFileBarracks,
      DataFileHospital,
      DataFileLibrary,
      DataFileBathHouse,
      DataFileMarket,
      DataFileAgora,
      DataFileStation,
      DataFileArena,
      DataFileTower,
      DataFileWalls,
      DataFileGranary,
      DataFileTapRes,
      DataFileGdConst,
      DataFileSuexchg,
      DataFileTalent,
      DataFileVIPEff,
      DataFileMapTile,
      DataFileResearch,
      DataFileShop,
      DataFileResexchg,
      DataFileDailyEvent,
      DataFileDailyEventDesc,
      DataFileDailyQuest,
      DataFileQuest,
      DataFileTypeDefine,
      DataFileTypePVEEnemy,
      DataFileGuide,
      DataFileGodLevel,
      DataFileMapTemple,
      DataFileTradingPost,
      DataFileTemple,
      DataFileMailLimit,
      DataFileHero,
      DataFileHeroAdvance,
      DataFileGiftLevel,
      DataFileAsResearch,
      DataFileAllianceShop,
      DataFileVIP,
      DataFileEventBonus,
      DataFileEventClient,
      DataFileTitle,
      DataFilePresidentSkill,
      DataFileDock}},
};

// Fixes no numbers, so a value can be renumbered freely as long as it does not collide inside its
// own family. Some families mix both sorts: ten of the eleven resource kinds are pinned in kFixed,
// which leaves RES_STONE as the only one that can move.
TEST(UnsettledConstants, AreDistinctWithinTheirFamily) {
    // A constant that is not listed in a family is not checked here, so a new enumerator has to be
    // added to its family by hand.
    for (const Family& f : kFamilies) {
        // Built anew for each family, so numbers from one group cannot count as duplicates in the
        // next.
        const std::set<int64_t> distinct(f.values.begin(), f.values.end());
        // If RES_STONE were 2 like RES_WOOD, the resource family would give 10 distinct values out
        // of 11 and fail. In the last family the other 53 ids are pinned to 0 to 52, so the check
        // comes down to DataFileDock lying outside that range.
        EXPECT_EQ(distinct.size(), f.values.size()) << f.name;
    }
}

// Both ends count as inside. The test works only while TILE_FARM is the lowest and TILE_ITEM the
// highest of the gatherable kinds; a kind numbered outside that span would stop being a resource
// tile without any compile error.
bool isResourceTile(int kind) {
    return kind >= TILE_FARM && kind <= TILE_ITEM;
}
// The same kind of inclusive span, from TILE_FOREST to TILE_RUINS. A tile kind numbered between
// the two would become a base tile simply by its position.
bool isBaseTile(int kind) {
    return kind >= TILE_FOREST && kind <= TILE_RUINS;
}

// Sorts the 21 kinds of the "tile kinds" family into three groups: 13 resource tiles, 2 base tiles
// and 6 that are neither. The exact numbers stay open; what is fixed is on which side of the range
// ends each kind falls.
TEST(UnsettledConstants, TileKindRanges) {
    for (int gatherable : {TILE_FARM, TILE_LOGGINGCAMP, TILE_MINECAMP, TILE_THEATRE,
                           TILE_DIAMOND_MINE, TILE_BARRACKS, TILE_ARCHERY_RANGE, TILE_STABLE,
                           TILE_SIEGE_WORKSHOP, TILE_ARENA, TILE_NEST, TILE_ALTAR, TILE_ITEM}) {
        // The streamed number is the tile kind's value, which has to be looked up in the enum to
        // find the constant that moved.
        EXPECT_TRUE(isResourceTile(gatherable)) << gatherable;
        // Keeps the two spans apart at each gatherable kind, so a tile cannot be taken for both
        // sorts at once.
        EXPECT_FALSE(isBaseTile(gatherable)) << gatherable;
    }
    // These six must stay outside both spans. They may lie below, above or between them, since no
    // order among them is asked for.
    for (int other : {TILE_CITY, TILE_FORT, TILE_LAND, TILE_MONUMENT, TILE_REBEL, TILE_TEMPLE}) {
        // A failure here means a kind such as TILE_CITY was numbered between TILE_FARM and
        // TILE_ITEM and would be treated as gatherable.
        EXPECT_FALSE(isResourceTile(other)) << other;
        // The same guard for the span from TILE_FOREST to TILE_RUINS.
        EXPECT_FALSE(isBaseTile(other)) << other;
    }
    // Also proves that the range is not empty: with TILE_FOREST above TILE_RUINS, isBaseTile would
    // return false for all numbers, and the negative checks above would pass without meaning
    // anything.
    EXPECT_TRUE(isBaseTile(TILE_FOREST));
    EXPECT_TRUE(isBaseTile(TILE_RUINS));
    // TILE_RUINS needs no such line. If it were a resource tile while TILE_FOREST is not,
    // TILE_FOREST would have to lie below TILE_FARM; TILE_FARM would then fall between forest and
    // ruins, which the first loop rules out.
    EXPECT_FALSE(isResourceTile(TILE_FOREST));
}

// Collects the rules that go beyond being distinct: signs, ranges, single bits and reserved
// numbers. Each block stands on its own, and since all checks are EXPECT, a broken rule does not
// hide the ones after it.
TEST(UnsettledConstants, RulesTheirUsersRelyOn) {
    // Permission ids lie strictly between 0 (always granted) and the bound.
    for (int64_t perm : kPermissions) {
        // An id of 0 would be indistinguishable from the value that is granted without a check.
        EXPECT_GT(perm, 0);
        // The bound is exclusive, so MAXN_PERMISSION itself is not a usable id and has to grow
        // when a permission reaches it.
        EXPECT_LT(perm, MAXN_PERMISSION);
    }
    // A march result at the base carries no flag; one above it carries exactly its flags.
    for (int flag : {MARCH_FLAG_DEFEAT, MARCH_FLAG_RES}) EXPECT_GT(flag, 0);
    // The flags share no bit, so each can be read back when both are set. Taking 1 and 2 as sample
    // values, 1 & 2 is 0 and passes; 1 and 3 would give 1 and fail, because setting the second
    // would also set the first.
    EXPECT_EQ((MARCH_FLAG_DEFEAT & MARCH_FLAG_RES), 0);
    // Leaves the plain results below the base, so a comparison with the base is enough to tell a
    // defence win from a march result.
    EXPECT_GT(enFightResult_March_SpecialBegin, enFightResult_DEF_WIN);
    // Channel types are single bits; the public and room mask holds no other bit.
    for (int type : {CHANNEL_TYPE_PUBLIC, CHANNEL_TYPE_PRIVATE, CHANNEL_TYPE_CHATROOM}) {
        // Needed beside the next check, because 0 would pass the single-bit test: 0 & -1 is 0.
        EXPECT_GT(type, 0);
        // Subtracting 1 flips the lowest set bit and the zeros below it, so the AND clears that
        // bit. A single bit leaves nothing, as in 4 & 3 = 0, while a value with two bits leaves
        // the higher one, as in 6 & 5 = 4.
        EXPECT_EQ(type & (type - 1), 0) << type;
    }
    // Joined with OR, which loses nothing because each type is one bit and the "channel types"
    // family keeps them distinct.
    const int rooms = CHANNEL_TYPE_PUBLIC | CHANNEL_TYPE_CHATROOM;
    // A private channel tested against this mask must come out as 0, otherwise it would be picked
    // up together with the public and room channels.
    EXPECT_EQ(rooms & CHANNEL_TYPE_PRIVATE, 0);
    EXPECT_EQ(rooms & ~(CHANNEL_TYPE_PUBLIC | CHANNEL_TYPE_CHATROOM), 0);
    // Stone is a resource kind of its own.
    for (int kind : {RES_FOOD, RES_WOOD, RES_IRON, RES_COIN, RES_DIAMOND, RES_DOMINO, RES_ITEM,
                     RES_CREDIT, RES_EXP, RES_POWER})
        EXPECT_NE(RES_STONE, kind);
    // The mail tabs use -1 for a tab without a category.
    for (int64_t category : kMailCategories) EXPECT_NE(category, -1);
    // The dock table's id is no other table's and not the closing count.
    EXPECT_NE(DataFileDock, DATA_FILE_COUNT);
    // The further close actions come after those of the engine's own list.
    for (int action :
         {EUICloseAction_FadeOut, EUICloseAction_MoveOut_Top, EUICloseAction_MoveOut_Bottom})
        EXPECT_GT(action, EUICloseAction_MoveOut_Right);
    // The daily quest's progress kind is also a timer type.
    EXPECT_NE(enProgType_DailyQuest, g_TimerManager_OtherType);
    // Progress kinds and timer types come from different headers, so nothing but these comparisons
    // keeps their numbers apart. Renumbering either side can make a daily quest timer look like
    // one of the other two types.
    EXPECT_NE(enProgType_DailyQuest, g_TimerManager_Cinematic);
    // The quest's kind is additionally kept off 0 and the negative numbers, which the two
    // comparisons above would allow.
    EXPECT_GT(enProgType_DailyQuest, 0);
    // The help kinds fit above the lower 16 bits of a 32-bit help id.
    for (int kind : {PROG_BUILDING, PROG_REPAIR, PROG_RESEARCH}) {
        // A kind of 0 in the upper half would add nothing to the id, leaving it equal to its lower
        // 16 bits.
        EXPECT_GT(kind, 0);
        // The limit is 15 bits, not 16, so that a signed 32-bit id stays positive. The largest
        // kind allowed is 32767, and shifted up by 16 it gives 2147418112, still below 2147483647;
        // a kind of 32768 would reach the sign bit.
        EXPECT_LT(kind, 1 << 15);
    }
    // A donation request for 0 asks for the page's state, so no donation kind is 0.
    for (int kind : {RES_MONUMENT_DONATE, DIAMOND_MONUMENT_DONATE, RICH_DIAMOND_MONUMENT_DONATE})
        EXPECT_NE(kind, 0);
    // The login request sends 0 for a platform that is neither.
    EXPECT_NE(PLATFORM_ANDROID, 0);
    // Together with the "platform ids" family, which keeps the two apart, this gives three
    // different values for Android, iOS and neither.
    EXPECT_NE(PLATFORM_IOS, 0);
    // Flags tested with the native bit test are bit numbers of a 64-bit set.
    for (int bit : {USER_MISC_BIT_HIDE_VIP, USER_MISC_BIT_NAME, USER_MISC_BIT_SET_ICON,
                    MISC_BIT_CITY_ENDURE_RECOVER, CITY_STATUS_SHIELD, CITY_STATUS_SYSTEM_SHIELD}) {
        // Unlike the march flags and channel types, these are positions and not masks, so 0 is a
        // valid value: it names the lowest bit.
        EXPECT_GE(bit, 0);
        // The highest position in a 64-bit set is 63. Shifting a 64-bit value by 64 or more is
        // undefined in C++, so a larger number would not simply read as an unset flag.
        EXPECT_LT(bit, 64);
    }
    // Single quantities that are spans of time or percentages are positive.
    EXPECT_GT(BASE_FREE_TIME, 0);
    // For these quantities only the sign is fixed. A changed value passes as long as it stays
    // above 0, so balancing them does not touch this test.
    EXPECT_GT(MAX_MARCH_DEST, 0);
    EXPECT_GT(RUIN_DELAY_PARAM, 0);
    EXPECT_GT(HERO_MAX_LEVEL, 0);
}

// A mirror of the global catalog whose modules record when their load-time work runs.
class ConstantModules : public ::testing::Test {
  protected:
    // Copies one module definition into the fixture's own catalog with its load work wrapped. It
    // returns void because ASSERT_NE leaves a function with a plain return, and that return ends
    // only this helper, not the calling test, which has to ask HasFatalFailure() afterwards.
    void mirror(const std::string& name) {
        // The lookup yields null for a module that is not in the global catalog, and the assertion
        // below must come before def is dereferenced.
        const script::ModuleDef* def = script::ModuleCatalog::global().find(name);
        ASSERT_NE(def, nullptr) << name << " is not built in";
        // Works on a copy, so the global definition keeps its own load function and other tests in
        // the same program do not see the recording. The remaining fields, such as loadList, carry
        // over unchanged.
        script::ModuleDef copy = *def;
        // The name is captured by value because the parameter is a reference that may be gone when
        // the module loads. The original load function is taken from def, since copy.load is being
        // replaced in this very statement. Capturing this ties the wrapper to the fixture, which
        // also owns the catalog and the loader that use it.
        copy.load = [this, name, inner = def->load] {
            // Recorded before the original work runs, so the list shows when each load began. A
            // table that stands before its lister was therefore already started when the lister's
            // own load began.
            order.push_back(name);
            // A module may come without load work of its own. It is still recorded above, so it
            // counts in the order like the others.
            if (inner) inner();
        };
        // The copy is handed over and must not be used after this line.
        catalog.add(std::move(copy));
    }

    // Must be declared before loader: members are constructed in the order of declaration, and the
    // loader is built from this catalog. Destruction runs the other way round, so the catalog also
    // outlives the loader.
    script::ModuleCatalog catalog;
    // Constructed while the catalog is still empty; the tests fill it through mirror() before the
    // first require().
    script::ModuleLoader loader{catalog};
    // One entry for each run of a load function, so a module loaded twice appears twice.
    // GoogleTest creates a new fixture object for each test, which makes the list start empty.
    std::vector<std::string> order;
};

// Mirrors seven modules, requires only two of them and compares the recorded order. The five
// tables have to be pulled in through the load list of Enum/EnumAutoGenerate, because the test
// never requires them itself.
TEST_F(ConstantModules, LoadInTheirOrderBeforeTheModuleThatListsThem) {
    // The sequence matters: it is compared as a whole with the load list and forms the beginning
    // of the expected order, so swapping two names here fails both checks.
    const std::vector<std::string> tables = {"Enum/Cmd", "Enum/const", "Enum/MailConst",
                                             "Enum/enumdata", "Enum/DataFileType"};
    // Adding to the catalog loads nothing. The wrappers write to the order list only once
    // require() runs them.
    for (const std::string& name : tables) mirror(name);
    mirror("Enum/EnumAutoGenerate");
    mirror("Enum/MainCityBuildType");
    // Stops the test when one of the mirror() calls above failed. Going on would dereference the
    // result of a catalog lookup for a module that was never added.
    ASSERT_FALSE(HasFatalFailure());

    // Checks the declaration apart from the loading, so a failure tells whether the list itself
    // changed or the loader did not follow it.
    EXPECT_EQ(catalog.find("Enum/EnumAutoGenerate")->loadList, tables);
    // An assertion, because with a failed load the order and the load counts below would only
    // repeat the same failure.
    ASSERT_TRUE(loader.require("Enum/EnumAutoGenerate"));
    // Not part of the load list above, so it needs a request of its own and comes last.
    ASSERT_TRUE(loader.require("Enum/MainCityBuildType"));

    // Starts from the five tables and adds the two required modules, which makes seven entries.
    std::vector<std::string> expected = tables;
    expected.push_back("Enum/EnumAutoGenerate");
    expected.push_back("Enum/MainCityBuildType");
    // Compares length as well as sequence: a table whose load ran a second time would give an
    // eighth entry, and a lister started before its tables would put its name too early.
    EXPECT_EQ(order, expected);
    // Constant modules load nothing further and hold no state.
    for (const std::string& name : tables) {
        // With an empty load list a table cannot bring in further modules, so the order above is
        // settled by the lister alone.
        EXPECT_TRUE(catalog.find(name)->loadList.empty()) << name;
        // Asks the loader's own counter, independently of the list kept by the wrappers.
        EXPECT_EQ(loader.loadCount(name), 1) << name;
    }
    // No load count is checked for this module; its single run already shows in the recorded
    // order.
    EXPECT_TRUE(catalog.find("Enum/MainCityBuildType")->loadList.empty());
}

}  // namespace
