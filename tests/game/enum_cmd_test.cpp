// The command table: every command name is defined once with a number of its own, the server's
// fixed numbers are exact, the lookups agree with the table, and docs/protocol.md lists every
// command with its number and body class for a server implementer.
#include "game/Enum/Cmd.h"
#include "tests/support/SourceDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A command as the header compiles it, paired with its own spelling. The U macro fills both from
// one token, so the text cannot drift from the constant, and a name the header lacks fails to
// compile.
struct Named {
    int value;
    // Points at a string literal made by the macro, which lives as long as the program, so copying
    // the struct keeps the pointer valid.
    const char* name;
};

// The numbers that the game server fixes.
#define S(name, number) \
    { name, #name, number }
// Adds a number typed by hand to the compiled value: S(LOGIN_REQ, 1) becomes LOGIN_REQ,
// "LOGIN_REQ", 1. The two numbers come from different places, which is what makes comparing them a
// real check.
struct Settled {
    int value;
    const char* name;
    int number;
};
// The entries fill 1-13, 25-29, 32-41, 43-58, 64-114, 120-122 and 22001, that is 13 + 5 + 10 + 16
// + 51 + 3 + 1 = 99. TellingRows expects several numbers between these runs to stay free, so a
// command given one of those numbers breaks that test.
const std::vector<Settled> kSettled = {
    // clang-format off
    S(LOGIN_REQ, 1), S(LOGIN_ACK, 2), S(LOGOUT_REQ, 3), S(CLEAR_GRID_VIEW_REQ, 4), S(SYNC_RES_NTF,
    5), S(RES_NTF, 6), S(GM_INFO_NTF, 7), S(SET_USER_ICON_REQ, 8), S(SET_USER_ICON_ACK, 9),
    S(SELECT_AVATAR_REQ, 10), S(GET_RAND_NAME_REQ, 11), S(GET_RAND_NAME_ACK, 12), S(SYNC_USER_MISC,
    13), S(FIGHT_REPORT_NTF, 25), S(GRID_INFO_NTF, 26), S(GRID_VIEW_REQ, 27), S(MARCH_REQ, 28),
    S(MARCH_NTF, 29), S(MARCH_COMPLETE_NTF, 32), S(TILE_UPDATE_NTF, 33), S(TILE_INFO_REQ, 34),
    S(TILE_INFO_ACK, 35), S(RELOCATE_CITY_REQ, 36), S(MAP_NOTICE, 37), S(SCROLL_TEXT_NTF, 38),
    S(REINFORCE_NTF, 39), S(USER_MAP_REQ, 40), S(USER_MAP_NTF, 41), S(REQUEST_SIMPLEUSER_LIST_REQ,
    43), S(REQUEST_SIMPLEUSER_LIST_ACK, 44), S(REQUEST_SIMPLE_ALLIANCE_LIST_REQ, 45),
    S(REQUEST_SIMPLE_ALLIANCE_LIST_ACK, 46), S(SYNC_CHANGE_MISC, 47), S(FIGHT_REPORT_REQ, 48),
    S(GOBACK_CITY_REQ, 49), S(SYNC_USER_BONUS, 50), S(SIMPLE_GRID_VIEW_REQ, 51),
    S(SIMPLE_GRID_VIEW_NTF, 52), S(SIMPLE_MAP_INFO, 53), S(SYNC_MISC, 54), S(GET_RES_TROOPS_REQ,
    55), S(GET_RES_TROOPS_ACK, 56), S(GET_RES_MYTROOPS_REQ, 57), S(GET_RES_MYTROOPS_ACK, 58),
    S(GET_REBEL_DETAIL_REQ, 64), S(GET_REBEL_DETAIL_ACK, 65), S(SYNC_RESEARCH_SWITCH, 66),
    S(REQUEST_ONE_REBEL_POS_REQ, 67), S(REQUEST_ONE_REBEL_POS_ACK, 68), S(USER_INFO_REQ, 69),
    S(USER_INFO_ACK, 70), S(GET_RESEARCH_LIST_REQ, 71), S(GET_RESEARCH_LIST_ACK, 72),
    S(GET_RESEARCH_REQ, 73), S(GET_RESEARCH_ACK, 74), S(UPGRADE_RESEARCH_REQ, 75),
    S(UPGRADE_RESEARCH_ACK, 76), S(UPGRADE_RESEARCH_NTF, 77), S(RESEARCH_COMPLETE_NTF, 78),
    S(RESEARCH_CANCEL_REQ, 79), S(RESEARCH_CANCEL_ACK, 80), S(SYNC_MISC_REQ, 81),
    S(FORCE_RELOCATE_NTF, 82), S(SYNC_RES_PRODUCE, 83), S(RALLY_REQ, 84), S(RALLY_CANCEL_REQ, 85),
    S(RALLY_REINFORCE_REQ, 86), S(RALLY_LIST_REQ, 87), S(RALLY_LIST_ACK, 88), S(RALLY_COMPLETE_NTF,
    89), S(RALLY_SELF_REQ, 90), S(RALLY_SELF_ACK, 91), S(RALLY_GET_TROOPS_REQ, 92),
    S(RALLY_GET_TROOPS_ACK, 93), S(RALLY_GET_REQ, 94), S(RALLY_GET_ACK, 95),
    S(RALLY_RECALL_GROUP_REQ, 96), S(RENAME_ACK, 97), S(RENAME_REQ, 98), S(USER_ITEMS_NTF, 99),
    S(ITEM_UPDATE_NTF, 100), S(USER_ITEMS_REQ, 101), S(BUY_ITEM_REQ, 102), S(BUY_ITEM_ACK, 103),
    S(USE_ITEM_REQ, 104), S(USE_ITEM_ACK, 105), S(DONATE_ITEM_REQ, 106), S(DONATE_ITEM_ACK, 107),
    S(DONATE_ITEM_NTF, 108), S(SPEEDUP_REQ, 109), S(SPEEDUP_ACK, 110), S(AUTO_SPEEDUP_REQ, 111),
    S(AUTO_SPEEDUP_ACK, 112), S(MARCH_RECALL_REQ, 113), S(FIX_CITY_ENDURE_REQ, 114),
    S(BUFF_LIST_NTF, 120), S(BUFF_NTF, 121), S(RALLY_REINFORCE_NEWS_NTF, 122),
    S(GS_SEND_RED_BAG_ACK, 22001),
    // clang-format on
};
#undef S

// Every other command that the client sends, handles, marks or compares, by feature area.
#define U(name) \
    { name, #name }
// No expected number is given here: these commands are held only to having a positive number of
// their own and to being found by the lookups. Each is entered under one area even when several
// use it, as CREATE_MAIL_REQ stands under the alliance and not under mail; a second entry would
// raise the list's total above the table's.
const std::vector<Named> kUnsettled = {
    // clang-format off
    // Shared helpers.
    U(SHUT_DOWN_NTF),
    // Application shell, game states and login.
    U(BIND_REQ), U(BUILDING_FREE_INFO_NTF), U(BUILDING_NTF), U(BUILD_COMPLETE_NTF),
    U(BUILD_PROG_NTF), U(BUILD_UPDATE_NTF), U(CANCEL_PUSH_REQ), U(CLIENT_CONFIG_NTF), U(COMMON_ACK),
    U(COMPRESSED_NTF), U(CONFIG_TO_CLIENT_NTF), U(CONNECT_KICK_NTF), U(FB_LOGIN_REWARD_NTF),
    U(FB_LOGIN_SHOW_REWARD_ACK), U(FB_LOGIN_SHOW_REWARD_REQ), U(FB_MAIL_SHARE_COUNT_NTF),
    U(FB_SHOW_INVITE_SIGN_NTF), U(GET_GUEST_ROLE_LIST_ACK), U(GET_ROLE_LIST_ACK),
    U(GET_ROLE_LIST_REQ), U(GET_SERVER_LIST), U(GET_SERVER_LIST_ACK), U(IAP_FINISH_REQ),
    U(IAP_FINISH_RSP), U(IAP_LIST_REQ), U(IAP_SYNC_SEQ), U(MAP_USER_LIST), U(NEW_ANNOUCE_NTF),
    U(PLAYER_GUIDE_ACK), U(POWER_UPDATE_NTF), U(PRIVATE_REBEL_ACK), U(SAVE_PLAYER_GUIDE_ACK),
    U(SEND_RED_BAG_ACK), U(SESSION_TOKEN_NTF), U(SET_USER_LANG_REQ), U(SET_USER_NATIONAL_FLAG_REQ),
    U(SHARE_OPEN_NTF), U(SYNC_GOD_INFO), U(SYNC_USER_MISC_BITS), U(TEMPLE_INFO_NTF), U(TIME_NTF),
    U(TIME_REQ), U(TROOP_NTF), U(UPDATE_PUSH_INFO_REQ), U(USER_ANNOUCE_LIST_NTF), U(USER_INFO_NTF),
    U(USER_PVE_NTF), U(USER_SHIELD_NTF),
    // Main city.
    U(ALLIANCE_DEL_HELP_NTF), U(ALLIANCE_HELP_NTF), U(ALLIANCE_HELP_REQ), U(ALLIANCE_LIST_HELP_ACK),
    U(ALLIANCE_LIST_HELP_REQ), U(ALLIANCE_OFFER_HELPALL_ACK), U(ALLIANCE_OFFER_HELPALL_REQ),
    U(ALLIANCE_OFFER_HELP_NTF), U(ALLIANCE_UPDATE_HELP_NTF), U(BUILDING_CANCEL_ACK),
    U(BUILDING_CANCEL_REQ), U(BUILDING_FREE_REQ), U(BUILDING_UPGRADE_ACK), U(BUILDING_UPGRADE_REQ),
    U(BUILD_ACK), U(BUILD_REQ), U(HARVEST_RES_ACK), U(HARVEST_RES_REQ),
    // Main menu bar, shop and player options.
    U(ALLIANCE_LIST_REQ), U(DETAIL_RANKLIST_ACK), U(DETAIL_RANKLIST_REQ), U(GET_PRIZE_LIST),
    U(GET_SETTING_ACK), U(GET_SETTING_REQ), U(IAP_CARD_DAILY_DIAMONDS_ACK),
    U(IAP_CARD_DAILY_DIAMONDS_REQ), U(IAP_LIST_NTF), U(IAP_LIST_RSP), U(IAP_MONTHLY_CARD_NTF),
    U(IAP_SIGN_REQ), U(IAP_SIGN_RSP), U(IAP_WEEKLY_CARD_NTF), U(QUEST_GET_REWARD_REQ),
    U(SETTING_REQ), U(SET_USER_MISC_BIT_REQ),
    // World map.
    U(JOIN_PERSIAN_INVASION_REQ), U(NTF_USER_FORCE_RELOCATE), U(PERSIAN_INVASION_STATUS_REQ),
    U(RELOCATE_CITY_NTF),
    // Marches.
    U(SET_WARNING_CNT_ACK), U(SET_WARNING_CNT_REQ), U(TOWER_INFO),
    // Troops, hospital and heroes.
    U(DISMISS_TROOP_ACK), U(DISMISS_TROOP_REQ), U(GET_ARMY_STATICS_ACK), U(GET_ARMY_STATICS_REQ),
    U(HERO_ADVANCE_REQ), U(REPAIR_ACK), U(REPAIR_NTF), U(REPAIR_REQ), U(SYNC_HERO_INFO),
    U(SYNC_HERO_LIST), U(TROOP_TRAIN_ACK), U(TROOP_TRAIN_CANCEL_REQ), U(TROOP_TRAIN_REQ),
    // Mail.
    U(ALL_TYPE_MAIL_READED), U(CREATE_MAIL_ACK), U(DELETE_MAIL_ACK), U(DELETE_MAIL_REQ),
    U(FIGHT_MAIL_DETAIL), U(FIGHT_MAIL_DETAIL_ACK), U(GET_MAIL_APPEND), U(GET_MAIL_APPEND_ACK),
    U(GET_MAIL_LIST_ACK), U(GET_MAIL_LIST_REQ), U(MARK_MAIL_READED_ACK), U(MARK_MAIL_READED_REQ),
    U(NEW_MAIL_NTF), U(READ_MAIL_ACK), U(READ_MAIL_REQ), U(READ_REPLAY_ACK), U(READ_REPLAY_REQ),
    U(SAVE_MAIL_ACK), U(SAVE_MAIL_REQ), U(SHARE_FIGHT_REPORT_ACK), U(SHARE_FIGHT_REPORT_REQ),
    U(UNREAD_MAIL_COUNT_NTF),
    // Chat.
    U(CHAT_TOKEN_NTF), U(GET_RED_BAG_ACK), U(GET_RED_BAG_REQ), U(MUTE_ACCOUNT_REQ),
    U(SEND_RED_BAG_REQ), U(SYNC_CURRENT_RED_BAG),
    // Alliance.
    U(ALLIANCE_EXCHANGE_FULL_NTF), U(ALLIANCE_EXCHANGE_NTF), U(ALLIANCE_EXCHANGE_REQ),
    U(ALLIANCE_GIFT_LEVEL_NTF), U(ALLIANCE_INVITE_ACK), U(ALLIANCE_INVITE_CONFIRM_ACK),
    U(ALLIANCE_INVITE_CONFIRM_REQ), U(ALLIANCE_INVITE_NTF), U(ALLIANCE_INVITE_REQ),
    U(ALLIANCE_JOIN_APPLY_NTF), U(ALLIANCE_LIST_ACK), U(ALLIANCE_MEMBER_ACK),
    U(ALLIANCE_MEMBER_REQ), U(ALLIANCE_MOD_RANK_NTF), U(ALLIANCE_MOD_RANK_REQ),
    U(ALLIANCE_RECRUIT_ACK), U(ALLIANCE_RECRUIT_REQ), U(ALLIANCE_RESEARCH_COMPLETE_NTF),
    U(ALLIANCE_RESEARCH_DONATE_RANK_LIST_ACK), U(ALLIANCE_RESEARCH_DONATE_RANK_LIST_REQ),
    U(ALLIANCE_SHOP_BUY_ACK), U(ALLIANCE_SHOP_BUY_REQ), U(ALLIANCE_SHOP_LIST_ACK),
    U(ALLIANCE_SHOP_LIST_REQ), U(ALLIANCE_SHOP_RECORD_ACK), U(ALLIANCE_SHOP_RECORD_REQ),
    U(ALLIANCE_SHOP_SOLD_OUT_NTF), U(BIDDING_ALLIANCE_RECRUIT_ACK), U(BIDDING_ALLIANCE_RECRUIT_REQ),
    U(CANCEL_UPGRADE_ALLIANCE_RESEARCH_NTF), U(CANCEL_UPGRADE_ALLIANCE_RESEARCH_REQ),
    U(CHANGE_ALLIANCE_INFO_ACK), U(CHANGE_ALLIANCE_INFO_REQ), U(CHANGE_ALLIANCE_OWNER_NTF),
    U(CHANGE_ALLIANCE_OWNER_REQ), U(CREATE_ALLIANCE_ACK), U(CREATE_ALLIANCE_REQ),
    U(CREATE_MAIL_REQ), U(DEL_ALLIANCE_JOIN_APPLY_NTF), U(DISMISS_ALLIANCE_NTF),
    U(DISMISS_ALLIANCE_REQ), U(EXCHANGE_RESEARCH_POINT_ACK), U(EXCHANGE_RESEARCH_POINT_REQ),
    U(GET_ALLIANCE_RESEARCH_LIST_ACK), U(GET_ALLIANCE_RESEARCH_LIST_REQ), U(JOIN_ALLIANCE_ACK),
    U(JOIN_ALLIANCE_NTF), U(JOIN_ALLIANCE_REQ), U(KICK_ALLIANCE_REQ),
    U(LIST_ALLIANCE_AUTHORITY_ACK), U(LIST_ALLIANCE_AUTHORITY_REQ), U(LIST_ALLIANCE_DOMINION_ACK),
    U(LIST_ALLIANCE_DOMINION_REQ), U(LIST_ALLIANCE_GIFT_ACK), U(LIST_ALLIANCE_GIFT_REQ),
    U(LIST_ALLIANCE_JOIN_APPLY_ACK), U(LIST_ALLIANCE_JOIN_APPLY_REQ), U(LIST_INVITE_ACK),
    U(LIST_INVITE_REQ), U(MANAGE_ALLIANCE_JOIN_APPLY_REQ), U(MANAGE_ALLIANCE_RECRUITMENT_ACK),
    U(MANAGE_ALLIANCE_RECRUITMENT_REQ), U(OPEN_ALLIANCE_GIFT_ACK), U(OPEN_ALLIANCE_GIFT_REQ),
    U(QUIT_ALLIANCE_ACK), U(QUIT_ALLIANCE_NTF), U(QUIT_ALLIANCE_REQ), U(RALLY_ALERT_NTF),
    U(RALLY_DEFENCE_ALERT_NTF), U(RECEIVE_ALLIANCE_GIFT_NTF), U(REINFORCE_SEND_HOME_REQ),
    U(RESET_EXCHANGE_CNT_ACK), U(RESET_EXCHANGE_CNT_REQ), U(SEARCH_USERS_ACK), U(SEARCH_USERS_REQ),
    U(UPDATE_ALLIANCE_AUTHORITY_NTF), U(UPDATE_ALLIANCE_AUTHORITY_REQ),
    U(UPDATE_ALLIANCE_BRIEF_NTF), U(UPGRADE_ALLIANCE_RESEARCH_ACK),
    U(UPGRADE_ALLIANCE_RESEARCH_NTF), U(UPGRADE_ALLIANCE_RESEARCH_REQ), U(REINFORCE_LIST_REQ),
    // Research, temple and trading post.
    U(ADD_RUNE_PAGE_ACK), U(GET_RUNE_PAGE_ACK), U(GET_RUNE_PAGE_REQ), U(RENAME_RUNE_PAGE_ACK),
    U(RENAME_RUNE_PAGE_REQ), U(RESET_RUNE_PAGE_ACK), U(RESET_RUNE_PAGE_REQ),
    U(SELECT_RUNE_PAGE_ACK), U(SELECT_RUNE_PAGE_REQ), U(SET_FAITH_ACK), U(SET_FAITH_REQ),
    U(TRADING_POST_VIEW_ACK), U(TRADING_POST_VIEW_REQ), U(UPDATE_RUNE_POINT_NTF),
    U(UPGRADE_RUNE_PAGE_SKILL_ACK), U(UPGRADE_RUNE_PAGE_SKILL_REQ),
    // Items, bag and VIP.
    U(DOCK_BUY_ITEM_ACK), U(DOCK_BUY_ITEM_REQ), U(DOCK_NTF), U(DOCK_REFRESH_ACK),
    U(DOCK_REFRESH_REQ), U(VIP_CHEST_REQ), U(VIP_NTF),
    // Quests, events and prizes.
    U(BEGIN_DAILY_QUEST_ACK), U(BEGIN_DAILY_QUEST_REQ), U(DAILY_EVENT_ACK), U(DAILY_EVENT_REQ),
    U(DAILY_EVENT_UPDATE_NTF), U(DAILY_QUEST_ONE_ACK), U(DAILY_QUEST_ONE_REQ),
    U(DAILY_QUEST_SPEED_ACK), U(EVENT_LIST_NTF), U(EVENT_LIST_REQ), U(EVENT_RANKLIST_ACK),
    U(EVENT_RANKLIST_REQ), U(EVENT_READ_NTF), U(EVENT_READ_REQ), U(EVENT_START_NTF),
    U(EVENT_STOP_NTF), U(EVENT_WEEK_EVENT_RANK_ACK), U(EVENT_WEEK_EVENT_RANK_REQ),
    U(GET_DAILY_EVENT_REWARD_ACK), U(GET_DAILY_EVENT_REWARD_REQ), U(GET_DAILY_QUEST_LIST_ACK),
    U(GET_DAILY_QUEST_LIST_REQ), U(GET_DAILY_QUEST_REWARD_ACK), U(GET_DAILY_QUEST_REWARD_REQ),
    U(GET_EVENT_DETAIL_ACK), U(GET_EVENT_DETAIL_REQ), U(GET_PRIZE_ACK), U(GET_PRIZE_LIST_ACK),
    U(GET_PRIZE_REQ), U(LAST_EVENT_LIST_ACK), U(LAST_EVENT_LIST_REQ), U(MONSTER_EVENT_NTF),
    U(MONSTER_EVENT_REQ), U(MONSTER_HURT_REWARD_LIST_ACK), U(MONSTER_HURT_REWARD_LIST_REQ),
    U(MONSTER_HURT_REWARD_NTF), U(MONSTER_KILL_REWARD_NTF), U(NEW_PRIZE_NTF),
    U(PERSIAN_INVASION_STATUS_NTF), U(PVE_EVENT_NTF), U(PVE_EVENT_REQ), U(QUEST_COMPLETE_NTF),
    U(QUEST_GET_REWARD_ACK), U(QUEST_LIST_ACK), U(SEARCH_PERSIAN_CAMP_ACK),
    U(SEARCH_PERSIAN_CAMP_REQ),
    // Tutorial.
    U(SAVE_PLAYER_GUIDE_REQ),
    // Rezerur.
    U(GET_GROUP_ACK), U(GET_GROUP_REQ), U(GOVERNMENT_ACK), U(GOVERNMENT_REQ), U(MONUMENT_ACK),
    U(MONUMENT_DONATE_ACK), U(MONUMENT_DONATE_RANK_ACK), U(MONUMENT_DONATE_RANK_REQ),
    U(MONUMENT_DONATE_REQ), U(MONUMENT_NOTE_MODIFY_REQ), U(MONUMENT_NOTE_NTF), U(MONUMENT_NOTE_REQ),
    U(MONUMENT_RELEASE_SKILL_REQ), U(MONUMENT_REQ), U(MONUMENT_SKILL_LIST_ACK),
    U(MONUMENT_TILE_NTF), U(MONUMENT_TROOP_ACK), U(MONUMENT_TROOP_REQ), U(TITLE_CHANGE_REQ),
    // clang-format on
};
// Named as commands but used by no client code: a request the client never sends and a
// notification it ignores.
const std::vector<Named> kUnused = {U(GET_GUEST_ROLE_LIST_REQ), U(SCOUT_MAIL_NTF)};
#undef U

// Requests that always go out without a body.
const std::set<std::string> kWithoutBody = {
    // clang-format off
    "ALLIANCE_EXCHANGE_REQ", "ALLIANCE_LIST_HELP_REQ", "ALLIANCE_LIST_REQ",
    "ALLIANCE_OFFER_HELPALL_REQ", "CANCEL_PUSH_REQ", "DAILY_EVENT_REQ", "DISMISS_ALLIANCE_REQ",
    "DOCK_REFRESH_REQ", "EVENT_LIST_REQ", "EVENT_WEEK_EVENT_RANK_REQ", "FB_LOGIN_SHOW_REWARD_REQ",
    "GET_ARMY_STATICS_REQ", "GET_DAILY_QUEST_LIST_REQ", "GET_SERVER_LIST", "GET_SETTING_REQ",
    "GOBACK_CITY_REQ", "HARVEST_RES_REQ", "MONSTER_HURT_REWARD_LIST_REQ", "MONUMENT_NOTE_REQ",
    "PERSIAN_INVASION_STATUS_REQ", "QUIT_ALLIANCE_REQ", "RALLY_CANCEL_REQ", "RALLY_LIST_REQ",
    "REINFORCE_LIST_REQ", "RESET_EXCHANGE_CNT_REQ", "SEARCH_PERSIAN_CAMP_REQ", "SYNC_MISC_REQ", "TIME_REQ",
    "TRADING_POST_VIEW_REQ",
    // clang-format on
};

// Numbers kept reserved: no client code sends or handles them.
const std::set<std::string> kReserved = {
    // clang-format off
    "LOGOUT_REQ", "CLEAR_GRID_VIEW_REQ", "GM_INFO_NTF", "SELECT_AVATAR_REQ", "SCROLL_TEXT_NTF",
    "USER_MAP_REQ", "GET_REBEL_DETAIL_REQ", "GET_REBEL_DETAIL_ACK", "USER_INFO_REQ",
    "USER_INFO_ACK", "GET_RESEARCH_REQ", "GET_RESEARCH_ACK", "RESEARCH_CANCEL_ACK",
    "SYNC_RES_PRODUCE", "RALLY_COMPLETE_NTF", "RALLY_SELF_REQ", "RALLY_SELF_ACK", "RENAME_ACK",
    "USER_ITEMS_REQ", "DONATE_ITEM_REQ", "DONATE_ITEM_ACK", "DONATE_ITEM_NTF", "AUTO_SPEEDUP_ACK",
    "BUFF_NTF", "RALLY_REINFORCE_NEWS_NTF", "GS_SEND_RED_BAG_ACK",
    // clang-format on
};

// Joins the three lists without removing repeats, so that its size can be compared with the
// table's: 99 settled, 303 unsettled and 2 unused make 404.
std::vector<Named> allListed() {
    std::vector<Named> all;
    // Converted one by one because the types differ; the hand-typed number is left behind, being
    // checked in SettledNumbersAreTheServersOwn.
    for (const Settled& s : kSettled) all.push_back({s.value, s.name});
    all.insert(all.end(), kUnsettled.begin(), kUnsettled.end());
    all.insert(all.end(), kUnused.begin(), kUnused.end());
    return all;
}

// Holds the header's constants and the reverse lookup to the hand-typed numbers separately, so a
// failure tells which of the two has moved.
TEST(CommandTable, SettledNumbersAreTheServersOwn) {
    // The loop below would pass just as well over a shortened list, so the size is pinned first.
    // Adding or removing a settled command means changing this count too.
    ASSERT_EQ(kSettled.size(), 99u);
    for (const Settled& s : kSettled) {
        EXPECT_EQ(s.value, s.number) << s.name;
        // Looks up by the typed number, not the compiled value, so the table is tested against the
        // server's number even where the constant is wrong.
        EXPECT_STREQ(CmdName(s.number), s.name);
    }
}

// Works in two passes: the first walks the table for numbers and names used twice, the second
// walks the lists and looks up each command in both directions.
TEST(CommandTable, EveryNameHasANumberOfItsOwn) {
    ASSERT_EQ(kUnsettled.size(), 303u);
    const std::vector<Named> listed = allListed();
    // A new command therefore needs a row in the table and an entry in one of the lists, and the
    // count of that list raised where a test pins it. The assertion stops here because the later
    // loops say little once the two sides differ in length.
    ASSERT_EQ(CmdTable().size(), listed.size()) << "the table holds a command not listed here";

    std::set<int> numbers;
    std::set<std::string> names;
    for (const CmdInfo& cmd : CmdTable()) {
        // Zero is what CmdNumber answers for an unknown name, so a command numbered 0 could not be
        // told from no command at all.
        EXPECT_GT(cmd.number, 0) << cmd.name;
        // The second member of what insert returns is false when the number was already in the
        // set, so the repeat is reported at its later row.
        EXPECT_TRUE(numbers.insert(cmd.number).second) << "number used twice: " << cmd.number;
        // The set holds std::string, so names are compared by their characters and not by address.
        EXPECT_TRUE(names.insert(cmd.name).second) << "name listed twice: " << cmd.name;
    }
    for (const Named& n : listed) {
        // Name to number here, number back to name on the next line. The way back relies on the
        // numbers being unique: of two commands sharing one, at least one would come back under
        // the other's name.
        EXPECT_EQ(CmdNumber(n.name), n.value) << n.name;
        EXPECT_STREQ(CmdName(n.value), n.name);
    }
}

// Spot checks on rows that are easily confused, and on what both lookups answer when nothing
// matches.
TEST(CommandTable, TellingRows) {
    // The names differ only by the GS_ prefix, yet they are two commands: the second is fixed at
    // 22001, the first has an unsettled number.
    EXPECT_NE(SEND_RED_BAG_ACK, GS_SEND_RED_BAG_ACK);
    // Wrapped in std::string so that EXPECT_EQ compares the text; two plain character pointers
    // would be compared by address.
    EXPECT_EQ(CmdName(22001), std::string("GS_SEND_RED_BAG_ACK"));
    // A refusal's Api of 1 names the login, 98 the rename.
    EXPECT_EQ(CmdName(1), std::string("LOGIN_REQ"));
    // The rename pair runs against the usual order: its ACK is 97 and its REQ 98, whereas
    // LOGIN_REQ is 1 and LOGIN_ACK 2.
    EXPECT_EQ(CmdName(98), std::string("RENAME_REQ"));
    // Numbers in the gaps of the fixed table, and names that are no command, look up as nothing.
    for (int gap : {0, -1, 14, 24, 30, 31, 42, 59, 63, 115, 119, 123, 22000})
        EXPECT_STREQ(CmdName(gap), "") << gap;
    // The near misses matter here: the real command is GET_SERVER_LIST without a suffix,
    // "login_req" shows that case counts, and RES_FOOD is a resource kind, not a command.
    for (const char* name : {"", "GET_SERVER_LIST_REQ", "login_req", "RECRUIT_NTF", "RES_FOOD"})
        EXPECT_EQ(CmdNumber(name), 0) << name;
}

// One row of the commands table of docs/protocol.md.
struct DocRow {
    // Starts at 0 because the map creates a row before filling it; no command in the table has
    // that number.
    int number = 0;
    // The table's wording in lower-case letters and spaces. The tests tell only "to server" from
    // everything else.
    std::string direction;
    std::string body;  // a class name, or the marker in italics
};

// Reads the whole file into a string. A file that cannot be opened gives "" and no error, so the
// failure shows up later, as an empty map or set in the callers.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Cuts the commands section out of the document and parses it line by line into rows keyed by
// command name. Without the heading it returns an empty map, which ListsEveryCommandWithItsNumber
// rejects by its size.
std::map<std::string, DocRow> documentedCommands() {
    const std::string doc = readFile(polis::test::sourceDir() + "/docs/protocol.md");
    // The newlines on both sides demand a heading that fills its whole line, so the same words
    // inside a sentence or a longer heading are not taken for it.
    const size_t begin = doc.find("\n## Commands\n");
    if (begin == std::string::npos) return {};
    // Starts one past the section's own newline, since the search would otherwise find the same
    // heading again and the section would be empty. The blank after the two signs keeps deeper
    // headings, with three, inside the section.
    const size_t end = doc.find("\n## ", begin + 1);
    // If this is the last section, npos as the length takes everything to the end. Otherwise a
    // section from 100 to 500 is cut at 400 characters.
    std::istringstream section(doc.substr(begin, end == std::string::npos ? end : end - begin));
    // The four groups are name, number, direction and body: the row of GOBACK_CITY_REQ gives that
    // name, 49, "to server" and the no-body marker. Cells must be padded with single blanks. Any
    // columns after the body are ignored, as the pattern is not tied to the line's end.
    static const std::regex row(R"(^\| `([A-Z0-9_]+)` \| (\d+) \| ([a-z ]+) \| ([^|]*?) \|)");
    std::map<std::string, DocRow> rows;
    std::string line;
    std::smatch m;
    while (std::getline(section, line)) {
        // Passes over prose, the table's heading and its ruler, none of which has a command name
        // in code marks in the first cell.
        if (!std::regex_search(line, m, row)) continue;
        // A command documented twice keeps only its last row, because the second one writes over
        // the first. The matches point into the line, so they must be copied out before the next
        // line is read.
        DocRow& r = rows[m[1]];
        r.number = std::stoi(m[2]);
        r.direction = m[3];
        // Kept with its Markdown signs, which the tests rely on to tell a class name in code marks
        // from a marker in italics.
        r.body = m[4];
    }
    return rows;
}

// Collects the message names of both schema files into one set, so a body class may be declared in
// either.
std::set<std::string> schemaMessages() {
    std::set<std::string> names;
    // Tied to the start of the line, so an indented message, such as one nested in another, is not
    // collected.
    static const std::regex message(R"(^message\s+(\w+))");
    for (const char* file : {"/proto/CProto.proto", "/proto/CProto1.proto"}) {
        std::istringstream text(readFile(polis::test::sourceDir() + file));
        std::string line;
        std::smatch m;
        while (std::getline(text, line))
            if (std::regex_search(line, m, message)) names.insert(m[1]);
    }
    return names;
}

// Equal sizes, together with finding each table command among the rows, leave no room for a
// documented command that the table lacks.
TEST(CommandDocs, ListsEveryCommandWithItsNumber) {
    const auto rows = documentedCommands();
    ASSERT_EQ(rows.size(), CmdTable().size());
    for (const CmdInfo& cmd : CmdTable()) {
        auto it = rows.find(cmd.name);
        // An assertion and not an expectation, because the next line reads through the iterator.
        ASSERT_NE(it, rows.end()) << cmd.name;
        EXPECT_EQ(it->second.number, cmd.number) << cmd.name;
        // The rule runs one way only: a name ending in _REQ must go to the server, but a name
        // without that ending may go there too, as GET_SERVER_LIST does.
        const bool request = std::regex_search(cmd.name, std::regex("_REQ$"));
        if (request) {
            EXPECT_EQ(it->second.direction, "to server") << cmd.name;
        }
    }
}

TEST(CommandDocs, RequestsWithoutBodyAreExactlyTheListedOnes) {
    // The list is a set, so an entry typed twice would be merged and show up here as a count one
    // short.
    ASSERT_EQ(kWithoutBody.size(), 29u);
    for (const auto& [name, row] : documentedCommands()) {
        const bool listed = kWithoutBody.count(name) > 0;
        // Compares two booleans, so it fails both for a listed command documented with a body and
        // for an unlisted one documented without. Reserved rows are included: LOGOUT_REQ is not
        // listed and so may not carry the marker.
        EXPECT_EQ(row.body == "*no body*", listed) << name << ": " << row.body;
        if (listed) {
            // For GET_SERVER_LIST this is where the direction is checked, as its name lacks the
            // ending that the test above looks for.
            EXPECT_EQ(row.direction, "to server") << name;
        }
    }
}

// Each row passes through the checks in order: a named class must exist in the schema, reserved
// rows then drop out, and the rest are judged by direction and by who decodes them.
TEST(CommandDocs, EveryUsedCommandHasItsBodyClassInTheSchema) {
    const std::set<std::string> messages = schemaMessages();
    // With no messages read, every documented class would be reported as missing, so the test
    // stops at the cause.
    ASSERT_FALSE(messages.empty());
    // Decoded by the native core, never by a handler of the client.
    const std::set<std::string> native = {"GRID_INFO_NTF", "TILE_UPDATE_NTF",
                                          "SIMPLE_GRID_VIEW_NTF", "SIMPLE_MAP_INFO",
                                          "COMPRESSED_NTF"};
    // Arrive without a handler.
    const std::set<std::string> unhandled = {"RESEARCH_CANCEL_ACK", "SCOUT_MAIL_NTF"};
    // Fits only a cell that is one class name in code marks; the group strips the marks so that
    // the bare name can be looked up in the schema.
    const std::regex className("^`([A-Za-z0-9]+)`$");
    // Counts rows, not registrations: those that come from the server and are neither reserved,
    // native nor unhandled. Documenting a new handled command changes the total expected at the
    // end.
    int handled = 0;
    for (const auto& [name, row] : documentedCommands()) {
        std::smatch m;
        const bool isClass = std::regex_match(row.body, m, className);
        if (isClass) {
            // Stands before the reserved rows are skipped, so a class named for a reserved number
            // must exist as well.
            EXPECT_TRUE(messages.count(m[1])) << name << ": no message " << m[1];
        }
        // From here on a reserved row may carry any body text, and it does not enter the count.
        if (kReserved.count(name)) continue;
        if (row.direction == "to server") {
            EXPECT_TRUE(isClass || row.body == "*no body*") << name << ": " << row.body;
        } else if (native.count(name)) {
            EXPECT_TRUE(isClass || row.body == "*native core*") << name << ": " << row.body;
        } else if (!unhandled.count(name)) {
            // Counted before the body is judged, so a row marked as not read still adds to the
            // total. Of the two unhandled names only SCOUT_MAIL_NTF gets this far,
            // RESEARCH_CANCEL_ACK being reserved.
            ++handled;
            EXPECT_TRUE(isClass || row.body == "*not read*") << name << ": " << row.body;
        }
    }
    // The client registers handlers for 214 command numbers.
    EXPECT_EQ(handled, 214);
}

}  // namespace
