// The names of the game constants (the rows of GdConstData) that the client and the development
// server read. Every read names its row from here, so that one list holds every name the code
// reads and the data check can hold each to a row of the shipped table.
#pragma once

#include <array>
#include <string_view>

// A row name of the constants table. Made from a literal here only: the readers take no text.
struct GameConstantName {
    std::string_view name;
};

namespace gameconst {

// The resource kinds a city shows from the given level of its main building.
inline constexpr GameConstantName WoodOpenLv{"WoodOpenLv"};
inline constexpr GameConstantName IronOpenLv{"IronOpenLv"};
inline constexpr GameConstantName CoinOpenLv{"CoinOpenLv"};
inline constexpr GameConstantName HeroMaxLv{"HeroMaxLv"};
inline constexpr GameConstantName GodLevel{"GodLevel"};
// Seconds a resource building fills before its harvest bubble shows.
inline constexpr GameConstantName ResReservTime{"ResReservTime"};
inline constexpr GameConstantName MonumentShowEntryTime{"MonumentShowEntryTime"};
inline constexpr GameConstantName MaxBossCostTime{"MAX_BOSS_COST_TIME"};
inline constexpr GameConstantName MinBossCostTime{"MIN_BOSS_COST_TIME"};
inline constexpr GameConstantName WallRepairTime{"wallrepair_time"};
inline constexpr GameConstantName WallRepairRecover{"wallrepair_recover"};
inline constexpr GameConstantName WallRepairHasten{"wallrepair_hasten"};
inline constexpr GameConstantName WallRepairCost{"wallrepaircost"};
inline constexpr GameConstantName PersianVictory{"Persian_victory"};
// The monster id of the world boss (a row of PVEEnemyData).
inline constexpr GameConstantName MonsterBossId{"Monster_BOSS_ID"};
inline constexpr GameConstantName AllianceSenateLevel{"alliance_senate_level"};
inline constexpr GameConstantName CreateAllianceCostDiamond{"create_alliance_cost_diamond"};
inline constexpr GameConstantName UnionReward{"Unionreward"};
inline constexpr GameConstantName UnionName{"Union_name"};
inline constexpr GameConstantName UnionShort{"Union_short"};
inline constexpr GameConstantName UnionLogo{"Union_Peugeot"};
inline constexpr GameConstantName UnionLang{"Union_lang"};
inline constexpr GameConstantName AllianceRefillPrice{"Alliance_sacrifice_Cleantime"};
inline constexpr GameConstantName MonumentMaxDonatePoint{"MonumentMaxDonatePoint"};
inline constexpr GameConstantName MonumentMaxDonateTimes{"MonumentMaxDonateTimes"};
// The three donation modes: "points#n;price kind#amount;item#count;...". An item named here is
// a row of ItemsData.
inline constexpr std::array<GameConstantName, 3> MonumentDonateModes = {
    GameConstantName{"MonumentDonateMode_1"}, GameConstantName{"MonumentDonateMode_2"},
    GameConstantName{"MonumentDonateMode_3"}};
// The chat's send rate: this many presses within this many seconds ask for a mute.
inline constexpr GameConstantName ChatLimitTime{"Chat_Limit_time"};
inline constexpr GameConstantName ChatProhibitNumber{"Chat_Prohibit_Number"};

// Every name above.
inline constexpr std::array kAll = {
    WoodOpenLv,
    IronOpenLv,
    CoinOpenLv,
    HeroMaxLv,
    GodLevel,
    ResReservTime,
    MonumentShowEntryTime,
    MaxBossCostTime,
    MinBossCostTime,
    WallRepairTime,
    WallRepairRecover,
    WallRepairHasten,
    WallRepairCost,
    PersianVictory,
    MonsterBossId,
    AllianceSenateLevel,
    CreateAllianceCostDiamond,
    UnionReward,
    UnionName,
    UnionShort,
    UnionLogo,
    UnionLang,
    AllianceRefillPrice,
    MonumentMaxDonatePoint,
    MonumentMaxDonateTimes,
    MonumentDonateModes[0],
    MonumentDonateModes[1],
    MonumentDonateModes[2],
    ChatLimitTime,
    ChatProhibitNumber,
};

}  // namespace gameconst
