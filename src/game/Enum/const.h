// Constants of the server's rules: the values that travel in messages and key the data tables.
#pragma once

#include <cstdint>

// How an alliance may be joined.
inline constexpr int ALLIANCE_NOT_OPEN = 0;
inline constexpr int ALLIANCE_OPEN = 1;
inline constexpr int ALLIANCE_HIDE = 2;

// How a speed-up is paid.
inline constexpr int USE_ITEM = 0;
inline constexpr int USE_DIAMOND = 1;

// Body type of a chat message.
inline constexpr int SENATE_LEVELUP_CHAT_NTF = 1;
inline constexpr int JOIN_ALLIANCE_CHAT_NTF = 2;
inline constexpr int QUIT_ALLIANCE_CHAT_NTF = 3;
inline constexpr int RED_BAG_CHAT_NTF = 4;
inline constexpr int NORMAL_MESSAGE = 5;
inline constexpr int SHARE_POS_MESSAGE = 6;
inline constexpr int RALLY_CHAT_NTF = 7;
inline constexpr int RECRUIT_NTF = 8;
inline constexpr int PRESIDENT_CHAT = 9;
inline constexpr int SHARE_MAIL_MESSAGE = 10;
inline constexpr int FAKE_PING_MESSAGE = 111;

// Kind of a dock shop item.
inline constexpr int SPECIAL_ITEM = 1;
inline constexpr int NORMAL_ITEM = 2;
inline constexpr int DIAMOND_ITEM = 3;
inline constexpr int ACTIVITY_ITEM = 4;

// Result of grabbing a red envelope.
inline constexpr int GET_REDBAG_SUCCESS = 1;
inline constexpr int ALREADY_GET_REDBAG = 2;
inline constexpr int GET_REDBAG_OVER = 3;

// State of a system mail's attachment.
inline constexpr int APPEND_NOT_GET = 1;
inline constexpr int APPEND_HAVE_GET = 2;

// Troop arm (attacker type).
inline constexpr int TROOP_ALL = 0;
inline constexpr int TROOP_INFANTRY = 1;
inline constexpr int TROOP_CAVALRY = 2;
inline constexpr int TROOP_ARCHER = 3;
inline constexpr int TROOP_CATAPULT = 4;
inline constexpr int TROOP_WALLS = 5;
inline constexpr int TROOP_FIREARROW = 6;
inline constexpr int TROOP_BOILEDOIL = 7;
inline constexpr int TROOP_ROLLINGSTONE = 8;

// Kind of a watchtower warning.
inline constexpr int WARNING_TYPE_COLLISION = 1;
inline constexpr int WARNING_TYPE_BE_ATTACK = 2;
inline constexpr int WARNING_TYPE_BE_RALLY = 3;
inline constexpr int WARNING_TYPE_BE_SCOUT = 4;
inline constexpr int WARNING_TYPE_BE_REINFORCE = 5;
inline constexpr int WARNING_TYPE_BE_SENDRES = 6;

// Operation of a faith choice.
inline constexpr int FIRST_SET_FAITH = 1;
inline constexpr int RESET_FAITH = 2;

// Result of a fight.
inline constexpr int TO_BE_CONTINUE = 0;
inline constexpr int ATK_WIN = 1;
inline constexpr int DEF_WIN = 2;
inline constexpr int WAIT_LAST_ACTION = 3;
inline constexpr int FIGHT_FAILURE = 4;

// Why a scouting failed, and its result.
inline constexpr int SCOUT_FAILURE_SHIELD = 1;
inline constexpr int SCOUT_FAILURE_ANTISCOUT = 2;
inline constexpr int SCOUT_FAIL = 0;
inline constexpr int SCOUT_SUCC = 1;

// Further values of the server's own tables (fights, skills, name checks, occupation); the client
// reads none of them.
inline constexpr int NULL_ADD = 0;
inline constexpr int RALLY_ATK_WIN = 1;
inline constexpr int REINFORCE_DEF_WIN = 2;
inline constexpr int MAX_ITEM_CNT_PRIZE = 5;
inline constexpr int RENAME_CHECK = 0;
inline constexpr int RANDNAME_CHECK = 1;
inline constexpr int RELOCATE_CHECK = 2;
inline constexpr int INIT_ITEM = 1;
inline constexpr int INIT_ARMY = 2;
inline constexpr int INIT_BUILD = 3;
inline constexpr int INIT_HOSPITAL = 4;
inline constexpr int INIT_RESOURCE = 5;
inline constexpr int TROOP_BONUS_COUNT = 5;
inline constexpr int PERSON_LAND_OCCUPY = 1;
inline constexpr int PERSON_TEMPLE_OCCUPY = 2;
inline constexpr int ALLIANCE_LAND_OCCUPY = 3;
inline constexpr int ALLIANCE_TEMPLE_OCCUPY = 4;
inline constexpr int IS_TROOP = 1;
inline constexpr int IS_GARRISON = 2;
inline constexpr int GOD_ID_BEGIN = 0;
inline constexpr int APOLLO_ID = 1;
inline constexpr int ARES_ID = 2;
inline constexpr int ATHENA_ID = 3;
inline constexpr int GOD_ID_END = 4;
inline constexpr int MAX_ONE_FIGHT_TURNS = 50;
inline constexpr int BASE_FIGHT_COST = 30000;
inline constexpr int ONE_TURN_COST = 1200;
inline constexpr int TEN_THOUSAND = 10000;
inline constexpr int ONE_HUNDREAD = 100;
inline constexpr int SKILL_TARGET_SELF = 0;
inline constexpr int SKILL_TARGET_CURTARGET = 1;
inline constexpr int SKILL_TARGET_SELFTROOP = 2;
inline constexpr int SKILL_TARGET_OTHERTROOP = 3;
inline constexpr int CONDITION_GE = 0;
inline constexpr int CONDITION_LE = 1;
inline constexpr int PROP_DEFENCE = 0;
inline constexpr int PROP_ATTACK = 1;
inline constexpr int PROP_ATTACKSPEED = 2;
inline constexpr int SKILL_EFFECT_ADDBUF = 0;
inline constexpr int SKILL_EFFECT_CHGPROP = 1;
inline constexpr int SKILL_EFFECT_DAMAGE = 2;
inline constexpr int SKILL_EFFECT_CURE = 3;
inline constexpr int TROOP_STYLE_WIGTH = 2;
inline constexpr int TROOP_STYLE_HIGHT = 3;
inline constexpr int MIAN_ATK = 1;
inline constexpr int BACK_ATK = 2;
inline constexpr int BOOM_ATK = 3;
inline constexpr int DEFD_ATK = 1;
inline constexpr int LOSEATK_EFFECT = 1;
inline constexpr int REDUATK_EFFECT = 2;
inline constexpr int NORMAL_ATK = 0;
inline constexpr int CRIT_ATK = 1;
inline constexpr int DEFLECT_ATK = 2;
inline constexpr int SEARCH_USER_NAME_LENGTH_MIN = 3;
inline constexpr int SEARCH_USER_NAME_LENGTH_MAX = 14;
inline constexpr int SEARCH_ALLIANCE_NAME_LENGTH_MIN = 3;
inline constexpr int SEARCH_ALLIANCE_NAME_LENGTH_MAX = 15;
inline constexpr int SEARCH_ALLIANCE_ABBR_LENGTH = 3;
inline constexpr int HERO_MAX_PROPERTY = 9;

// Resource kinds, the resource types of the protocol and the keys of the per-kind tables. Stone
// takes the one free number below RES_POWER, 3.
inline constexpr int RES_FOOD = 1;
inline constexpr int RES_WOOD = 2;
inline constexpr int RES_STONE = 3;
inline constexpr int RES_IRON = 4;
inline constexpr int RES_COIN = 5;
inline constexpr int RES_DIAMOND = 6;
inline constexpr int RES_DOMINO = 7;
inline constexpr int RES_ITEM = 8;
inline constexpr int RES_CREDIT = 9;
inline constexpr int RES_EXP = 10;
inline constexpr int RES_POWER = 11;

// Status of a hero.
inline constexpr int HERO_IN_CITY = 1;
inline constexpr int HERO_MARCH = 2;

// Which troops a dismissal takes: soldiers in the city, or wounded ones in the hospital.
inline constexpr int DISMISS_TROOP_CITY = 1;
inline constexpr int DISMISS_TROOP_REPAIR = 2;

// Chat channel tags. The public tags run without a gap from WORLD to PARLIAMENT; CUSTOM holds the
// private chats and chat rooms.
inline constexpr int CHANNEL_TAG_WORLD = 1;
inline constexpr int CHANNEL_TAG_CLUB = 2;
inline constexpr int CHANNEL_TAG_PARLIAMENT = 3;
inline constexpr int CHANNEL_TAG_CUSTOM = 4;

// The highest building level.
inline constexpr int MAX_BUILDING_LEVEL = 21;

// ---- Values agreed with the game server that no table above fixes; each family is distinct.

// Kind of a world-map tile. A base tile lies from TILE_FOREST to TILE_RUINS, a resource tile from
// TILE_FARM to TILE_ITEM, both inclusive; the other kinds lie outside both ranges.
inline constexpr int TILE_FOREST = 1;
inline constexpr int TILE_RUINS = 2;
inline constexpr int TILE_CITY = 3;
inline constexpr int TILE_LAND = 4;
inline constexpr int TILE_FORT = 5;
inline constexpr int TILE_TEMPLE = 6;
inline constexpr int TILE_MONUMENT = 7;
inline constexpr int TILE_REBEL = 8;
inline constexpr int TILE_FARM = 10;
inline constexpr int TILE_LOGGINGCAMP = 11;
inline constexpr int TILE_MINECAMP = 12;
inline constexpr int TILE_THEATRE = 13;
inline constexpr int TILE_DIAMOND_MINE = 14;
inline constexpr int TILE_BARRACKS = 15;
inline constexpr int TILE_ARCHERY_RANGE = 16;
inline constexpr int TILE_STABLE = 17;
inline constexpr int TILE_SIEGE_WORKSHOP = 18;
inline constexpr int TILE_ARENA = 19;
inline constexpr int TILE_NEST = 20;
inline constexpr int TILE_ALTAR = 21;
inline constexpr int TILE_ITEM = 22;

// Type of a march.
inline constexpr int MARCH_OCCUPY = 1;
inline constexpr int MARCH_OCCUPY_BACK = 2;
inline constexpr int MARCH_REINFORCE = 3;
inline constexpr int MARCH_REINFORCE_BACK = 4;
inline constexpr int MARCH_SCOUT = 5;
inline constexpr int MARCH_SCOUT_BACK = 6;
inline constexpr int MARCH_RALLY = 7;
inline constexpr int MARCH_RALLY_REINFORCE = 8;
inline constexpr int MARCH_SEND_RES_BACK = 9;

// Subtype beside the march type; 0 is none.
inline constexpr int ATK_MARCH_SUBTYPE_BACK = 1;
inline constexpr int ATK_MARCH_SUBTYPE_STAND = 2;
inline constexpr int OCCUPY_MONUMENT_MARCH = 3;
inline constexpr int OCCUPY_TEMPLE = 4;
inline constexpr int MARCH_SUBTYPE_REINFORCE_MONUMENT = 5;

// Added to enFightResult_March_SpecialBegin to mark a defeated march or one carrying resources.
// Each is above 0 (a result at the base carries no flag) and a distinct bit, so both can be added.
inline constexpr int MARCH_FLAG_DEFEAT = 1;
inline constexpr int MARCH_FLAG_RES = 2;

// Target kind and state of a rally.
inline constexpr int RALLY_TYPE_CITY = 1;
inline constexpr int RALLY_TYPE_MONUMENT = 2;
inline constexpr int RALLY_TYPE_REBEL = 3;
inline constexpr int RALLY_TYPE_RES = 4;
inline constexpr int RALLY_TYPE_TEMPLE = 5;
inline constexpr int RALLY_STAT_PREPARE = 1;
inline constexpr int RALLY_STAT_WAITING = 2;
inline constexpr int RALLY_STAT_MARCH = 3;

// What a scouting march targets.
inline constexpr int SCOUT_TYPE_CITY = 1;
inline constexpr int SCOUT_TYPE_FORT = 2;
inline constexpr int SCOUT_TYPE_LAND = 3;
inline constexpr int SCOUT_TYPE_REBEL = 4;
inline constexpr int SCOUT_TYPE_RES = 5;
inline constexpr int SCOUT_TYPE_TEMPLE = 6;

// Permission ids of the alliance ranks: 0 needs no permission, valid ids lie from 1 to
// MAXN_PERMISSION - 1, and each has the text "LC_ALLIANCE_allianceAuthority_" followed by its id.
// The manage list names its profile and disband entries by the texts of ids 7 and 8, which are
// therefore those two rights.
inline constexpr int PERM_ALLIANCE_REASEARCH = 1;
inline constexpr int PERM_CHANGE_ALLIANCE_DESCRIPTION = 2;
inline constexpr int PERM_MANAGE_RANK = 3;
inline constexpr int PERM_SEND_MAIL = 4;
inline constexpr int PERM_KICKOUT = 5;
inline constexpr int PERM_MANAGE_INVITE = 6;
inline constexpr int PERM_CHANGE_ALLIANCE_PROFILE = 7;
inline constexpr int PERM_DISBAND_ALLIANCE = 8;
inline constexpr int PERM_TRANSFER_LEADSHIP = 9;
inline constexpr int PERM_VIEW_LOCATION = 10;
inline constexpr int MAXN_PERMISSION = 11;

// Type of a map notice of the royal city.
inline constexpr int MONUMENT_NOTICE_CHANGE_PRESIDENT = 1;
inline constexpr int MONUMENT_NOTICE_MAP_TAX = 2;
inline constexpr int MONUMENT_NOTICE_PRESIDENT_DEFEAT = 3;
inline constexpr int MONUMENT_NOTICE_PRESIDENT_LOGIN = 4;
inline constexpr int MONUMENT_NOTICE_TITLE_CHANGE = 5;
inline constexpr int MONUMENT_NOTICE_UPDATE_NOTE = 6;
inline constexpr int MONUMENT_NOTICE_WAR_START = 7;
inline constexpr int MONUMNET_NOTICE_SKILL_CHANGE = 8;
inline constexpr int NUCLEAT_FLASH_NOTICE = 9;
inline constexpr int NUCLEAT_PRODUCTED_NOTICE = 10;
inline constexpr int NUCLEAT_STRIKE_NOTICE = 11;

// Time left before the royal city's war starts.
inline constexpr int MONUMNET_WAR_START_RESIDUE_ONE_HOUR = 1;
inline constexpr int MONUMNET_WAR_START_RESIDUE_HALF_HOUR = 2;
inline constexpr int MONUMNET_WAR_START_RESIDUE_FIFTEEN_MINUTES = 3;
inline constexpr int MONUMNET_WAR_START_RESIDUE_FIVE_MINUTES = 4;
inline constexpr int MONUMNET_WAR_START_AT_ONCE = 5;

// State of the royal city, and of a president's skill (normal is idle).
inline constexpr int MONUMENT_STAT_CLOSE = 0;
inline constexpr int MONUMENT_STAT_OPEN = 1;
inline constexpr int MOUNUMENT_SKILL_STATUS_NORMAL = 0;
inline constexpr int MOUNUMENT_SKILL_STATUS_RELEASE = 1;
inline constexpr int MOUNUMENT_SKILL_STATUS_ANIMATION = 2;
inline constexpr int MOUNUMENT_SKILL_STATUS_TAKEEFFECT = 3;

// Kind of a royal-city donation (above 0: a donation request for 0 asks for the page's state),
// and kind of a donation ranking.
inline constexpr int RES_MONUMENT_DONATE = 1;
inline constexpr int DIAMOND_MONUMENT_DONATE = 2;
inline constexpr int RICH_DIAMOND_MONUMENT_DONATE = 3;
inline constexpr int MONUMENT_DONATE_MEMBER_DAILY = 1;
inline constexpr int MONUMENT_DONATE_MEMBER_WEEKLY = 2;
inline constexpr int MONUMENT_DONATE_ALLIANCE_DAILY = 3;
inline constexpr int MONUMENT_DONATE_ALLIANCE_WEEKLY = 4;

// Bit numbers of the city status: the peace shield, and the shield that the system grants.
inline constexpr int CITY_STATUS_SHIELD = 1;
inline constexpr int CITY_STATUS_SYSTEM_SHIELD = 2;

// Store kind of the store requests (the second for the build of channel 101), package type of an
// offer, and card id of the daily-diamond claim.
inline constexpr int IAP_TYPE_GPLAY = 1;
inline constexpr int IAP_TYPE_GPLAY_1 = 2;
inline constexpr int IAP_COMMON_PKG = 1;
inline constexpr int IAP_SPECIAL_PKG = 2;
inline constexpr int IAP_PUSH_PKG = 3;
inline constexpr int IAP_MONTHLY_CARD = 4;
inline constexpr int IAP_WEEKLY_CARD = 5;
inline constexpr int MONTH_CARD = 1;
inline constexpr int WEEK_CARD = 2;

// State of a quest; state of a timed quest (0 is not started).
inline constexpr int QSTATUS_NORMAL = 0;
inline constexpr int QSTATUS_FINISH = 1;
inline constexpr int DAQUEST_OPENED = 1;
inline constexpr int DAQUEST_FINISH = 2;

// State of a city building.
inline constexpr int BSTATUS_NORMAL = 0;
inline constexpr int BSTATUS_BUILD = 1;
inline constexpr int BSTATUS_UPGRADE = 2;

// Kind part of an alliance-help id (the id shifted right by 16; the lower 16 bits hold the item
// id). They are the progress kinds that the help request names (enProgType_Build, enProgType_Treat,
// enProgType_Research), from which the server makes the id.
inline constexpr int PROG_BUILDING = 1;
inline constexpr int PROG_REPAIR = 6;
inline constexpr int PROG_RESEARCH = 4;

// An alliance research item being upgraded; state of an alliance gift; which alliance change an
// answer accepted.
inline constexpr int RSTATUS_UPGRADE = 1;
inline constexpr int AS_GIFT_STATUS_NORMAL = 0;
inline constexpr int AS_GIFT_STATUS_OPENED = 1;
inline constexpr int AS_GIFT_STATUS_EXPIRED = 2;
inline constexpr int ALLIANCE_MODIFY = 1;
inline constexpr int ALLIANCE_RELEASE = 2;

// Kind of a ranking list.
inline constexpr int USER_POWER_RANK = 1;
inline constexpr int USER_DOMINION_RANK = 2;
inline constexpr int ALLIANCE_POWER_RANK = 3;
inline constexpr int ALLIANCE_DOMINION_QUANTITY = 4;

// Bit numbers of the player's miscellaneous bit fields, tested with the native flag test and sent
// to set or clear a bit.
inline constexpr int USER_MISC_BIT_NAME = 1;
inline constexpr int USER_MISC_BIT_SET_ICON = 2;
inline constexpr int USER_MISC_BIT_HIDE_VIP = 3;
inline constexpr int MISC_BIT_CITY_ENDURE_RECOVER = 4;

// Type of a timed event; state of the invasion event.
inline constexpr int ALLIANCE_EVENT_PERSIA = 1;
inline constexpr int SOLO_EVENT_MONSTER = 2;
inline constexpr int SOLO_EVENT_PVE = 3;
inline constexpr int PERSIAN_INVASION_UNJOIN = 0;
inline constexpr int PERSIAN_INVASION_READY = 1;
inline constexpr int PERSIAN_INVASION_IN_PROGRESS = 2;
inline constexpr int PERSIAN_INVASION_FINISH = 3;

// User ids that mark the invaders, the temple rebels and the boss rebels in combat reports.
inline constexpr int64_t PERSIAN_INVASION_UID = 1;
inline constexpr int64_t TEMPLE_REBEL = 2;
inline constexpr int64_t BOSS_REBEL = 3;

// Role of a player in a rebel report; result of a rebel summary whose monster was not killed.
inline constexpr int REBEL_PLAYER_ATTACKER = 1;
inline constexpr int REBEL_PLAYER_FINDER = 2;
inline constexpr int REBEL_PLAYER_KILLER = 3;
inline constexpr int REBEL_SUMMARY_REPORT_FAILED = 2;

// Rebel state of a map actor (0 is an ordinary rebel).
inline constexpr int INVASION_REBEL = 1;
inline constexpr int MONSTER_REBEL = 2;

// Why the server grants items.
inline constexpr int REASON_BUY_VIP_BAG = 1;
inline constexpr int REASON_OPEN_BOX = 2;
inline constexpr int REASON_MONUMENT_DONATE = 3;

// Why the server ends the player's connection.
inline constexpr int CONNECT_KICK_ACTION_REPEAT_LOGIN = 1;
inline constexpr int CONNECT_KICK_ACTION_SERVER_STOP = 2;

// Platform id of the login request (0 for neither), push service of the push-token request, and
// the action of a portal request.
inline constexpr int PLATFORM_ANDROID = 1;
inline constexpr int PLATFORM_IOS = 2;
inline constexpr int PUSH_TYPE_GCM = 1;
inline constexpr int PUSH_TYPE_APNS = 2;
inline constexpr int ACCOUNT_ACTION_TEST = 1;

// The free-finish window in milliseconds while the account's MaxFreeTime is 0 or less.
inline constexpr int64_t BASE_FREE_TIME = 5 * 60 * 1000;

// The longest march time in milliseconds that the march-time estimate accepts.
inline constexpr int64_t MAX_MARCH_DEST = 24 * 60 * 60 * 1000;

// Percentage applied to an estimated march time that starts or ends on a ruin or Rezerur tile:
// marches there are five times as fast.
inline constexpr int RUIN_DELAY_PARAM = 20;

// The highest god level; its DataFileGodLevel row gives the experience cap.
inline constexpr int HERO_MAX_LEVEL = 50;
