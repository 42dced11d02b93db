// Kinds of mail and prize-centre entries as the server numbers them, and the mail categories.
#pragma once

// Inbox.
inline constexpr int INBOX_RECIVED_PRES = 101;
// The hundreds decide the category, so the number matters more than the name: 102 / 100 gives 1,
// which is INBOX. Renumbering a kind across a multiple of 100 moves it to another category.
inline constexpr int INBOX_SYSTEM_MAIL = 102;

// Reports and notices of the 100s.
inline constexpr int REPORT_REFUSE_JOIN_ALLIANCE = 150;
// The kinds 150 to 164 also divide to 1, so they share the category INBOX with 101 and 102,
// although most carry the prefix REPORT. Separating them from ordinary inbox mail takes the kind
// itself, not its category.
inline constexpr int REPORT_NUCLEAR_STRIKE = 151;
inline constexpr int REPORT_PLAYER_RECV_GIFT = 152;
inline constexpr int REPORT_PLAYER_RECV_RES = 153;
inline constexpr int REPORT_ALLIANCE_RESEARCH_DONATE_DAILY = 154;
inline constexpr int INBOX_RECIVED_PLAYER = 155;
inline constexpr int NOTICE_ITEM_LOST = 157;
inline constexpr int NOTICE_SYSTEM = 158;
inline constexpr int REPORT_ALLIANCE_BOSS = 159;
inline constexpr int REPORT_ALLIANCE_SALARY = 160;
inline constexpr int INBOX_RECIVED_NPC = 161;
inline constexpr int REPORT_RES_APPLY = 162;
inline constexpr int REPORT_ALLIANCE_RESEARCH_FINISH = 163;
inline constexpr int REPORT_ALLIANCE_RESEARCH_DONATE_WEEKLY = 164;

// Sent box.
inline constexpr int SENTBOX_SENT_PLAYER = 201;
// 202 / 100 gives 2, which equals none of the category constants below, so sent mail has to be
// recognised by this number or by its kinds.
inline constexpr int SENTBOX_SENT_PRES = 202;

// Prize centre.
inline constexpr int PRIZE_CENTER_MONTH_CARD_DAILY_DIAMONDS = 401;
// These kinds divide to 4, which has no category constant either. The numbers have gaps, such as
// 401 to 408 and 416 to 420, so a loop or table running from 401 to 446 also meets numbers without
// a name here.
inline constexpr int PRIZE_CENTER_DIAMOND_MINE_GIFT = 408;
inline constexpr int PRIZE_CENTER_DONATE_GIFT = 409;
inline constexpr int PRIZE_CENTER_DAILY_EVENT_POINTS_PRIZE = 410;
inline constexpr int PRIZE_CENTER_INVITED_PRIZE = 411;
inline constexpr int PRIZE_CENTER_INVITE_PRIZE = 412;
inline constexpr int PRIZE_CENTER_REBEL_KILLER = 413;
inline constexpr int PRIZE_CENTER_REBEL_FINDER = 414;
inline constexpr int PRIZE_CENTER_REBEL_ATTACKER = 415;
inline constexpr int PRIZE_CENTER_REBEL_EXTRA = 416;
inline constexpr int PRIZE_CENTER_SYSTEM_PRIZE = 420;
inline constexpr int PRIZE_CENTER_LEVEL_UP = 424;
inline constexpr int PRIZE_CENTER_FB_PRAISE = 425;
inline constexpr int PRIZE_CENTER_PVE_KILLER = 426;
inline constexpr int PRIZE_CENTER_PVE_ATTACKER = 427;
inline constexpr int PRIZE_CENTER_EXPIRED_ITEM = 428;
inline constexpr int PRIZE_CENTER_ALLIANCE_LEVEL_UP = 429;
inline constexpr int PRIZE_CENTER_ALLIANCE_DONATE_SEC = 430;
inline constexpr int PRIZE_CENTER_OFFICER_RESOLVE = 431;
inline constexpr int PRIZE_CENTER_REBEL_FIRST_KILL = 432;
inline constexpr int PRIZE_CENTER_MONSTER_KILL = 433;
inline constexpr int PRIZE_CENTER_MONSTER_ATTACKER = 434;
inline constexpr int PRIZE_CENTER_MONSTER_PART_REWARD = 435;
inline constexpr int PRIZE_CENTER_ALLIANCE_RESEARCH_DONATE = 436;
inline constexpr int PRIZE_CENTER_DONATE_GIFT_RETURN = 437;
inline constexpr int PRIZE_CENTER_WEEK_CARD_DAILY_DIAMONDS = 439;
inline constexpr int PRIZE_CENTER_FIRST_PAY = 440;
inline constexpr int PRIZE_CENTER_MB_GET = 441;
inline constexpr int PRIZE_CENTER_OCCUPY_LAND = 442;
inline constexpr int PRIZE_CENTER_FB_LOGIN_REWARD = 443;
inline constexpr int PRIZE_CENTER_AS_BOSS_SUMMON = 444;
inline constexpr int PRIZE_CENTER_CUSTOM_HUODONG_PRIZE = 445;
inline constexpr int PRIZE_CENTER_CUSTOM_PRIZE = 446;

// System mail.
inline constexpr int SYSTEM_CUSTOM_MAIL = 501;
// 502 / 100 gives 5, SYSTEM_REPORT, the same category as the reports 511 to 518; only the full
// kind tells the two groups apart.
inline constexpr int SYSTEM_RALLY_REWARD = 502;
inline constexpr int SYSTEM_REINFORCE_REWARD = 503;
inline constexpr int SYSTEM_BIND_REWARD = 504;
inline constexpr int SYSTEM_DONATE_REWARD = 505;

// Reports of the 500s.
inline constexpr int REPORT_EXPIRED_ITEM = 511;
inline constexpr int REPORT_PAY_PRESIDENT_TAX = 512;
inline constexpr int REPORT_TITLE_RES = 513;
inline constexpr int REPORT_PLAYER_OCCUPY = 514;
inline constexpr int REPORT_SUPER_RES_DESTROY = 515;
inline constexpr int REPORT_ALLIANCE_BUILDING_UPGRADE = 516;
inline constexpr int REPORT_EXPIRED_OFFICER = 517;
inline constexpr int REPORT_MB_REWARD = 518;

// Gathering and rebels.
inline constexpr int REPORT_COLLECT_RES = 601;
// The hundreds change within this group: 601 falls under RES_REPORT, while 701 and 702 fall under
// MONSTER_REPORT.
inline constexpr int REPORT_PLAYER_REBEL_SCOUT = 701;
inline constexpr int REPORT_REBEL_SUMMARY = 702;

// Combat.
inline constexpr int REPORT_PLAYER_SCOUT = 801;
inline constexpr int REPORT_PLAYER_BE_SCOUT = 802;
inline constexpr int REPORT_PLAYER_BATTLE = 803;
inline constexpr int REPORT_PLAYER_COMMON_COMBAT = 804;
// The jump from 804 to 850 leaves the category unchanged, as 850 / 100 is still 8, COMBAT_REPORT.
inline constexpr int REPORT_PLAYER_REFORCE = 850;
inline constexpr int REPORT_PLAYER_FORCE_RELOCATE = 851;
inline constexpr int REPORT_PLAYER_MONUMENT_SCOUT = 852;
inline constexpr int REPORT_PLAYER_HERO_FREE = 853;
inline constexpr int REPORT_PLAYER_HERO_EXECUTED = 854;
inline constexpr int REPORT_PLAYER_NUCLEAR = 855;

// Events.
inline constexpr int REPORT_EVENT = 901;
// 902 / 100 gives 9, for which no category constant stands below.
inline constexpr int REPORT_EVENT_REWARD = 902;
inline constexpr int REPORT_EVENT_MULTI_REWARD = 903;

// Mail categories: a mail kind divided by 100, rounded down; the saved box has a number that is no
// kind's hundreds. -1 stays free for a mail tab without a category.
inline constexpr int INBOX = 1;
// This holds only while no kind is numbered from 300 to 399: a kind 305 would divide to 3 and be
// taken for saved mail.
inline constexpr int SAVEBOX = 3;
inline constexpr int SYSTEM_REPORT = 5;
inline constexpr int RES_REPORT = 6;
inline constexpr int MONSTER_REPORT = 7;
// Integer division drops the remainder, so both ends of the combat kinds, 801 and 855, give 8.
inline constexpr int COMBAT_REPORT = 8;

// What a player may write into a mail to others, in characters: the subject and the content.
inline constexpr int kMailTitleMaxChars = 60;
// As the limit counts characters, a byte length can't be compared with it directly: in UTF-8 a
// character takes up to 4 bytes, so 2000 characters may fill 8000 bytes.
inline constexpr int kMailContentMaxChars = 2000;
