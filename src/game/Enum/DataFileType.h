// Ids of the static data tables of the native data manager, each loaded from its own file.
#pragma once

// Table ids. DataFileText is the text table of the chosen language, loaded apart from the others.
inline constexpr int DataFileText = 0;
inline constexpr int DataFileBullet = 1;
inline constexpr int DataFileWarriorData = 2;
inline constexpr int DataFileCityData = 3;
inline constexpr int DataFileCityBuildingData = 4;
inline constexpr int DataFileSkill = 5;
inline constexpr int DataFileSkillEffect = 6;
inline constexpr int DataFileFightBuff = 7;
inline constexpr int DataFileGeekGods = 8;
inline constexpr int DataFileSenate = 9;
inline constexpr int DataFileItem = 10;
inline constexpr int DataFileBarracks = 11;
inline constexpr int DataFileHospital = 12;
inline constexpr int DataFileLibrary = 13;
inline constexpr int DataFileBathHouse = 14;
inline constexpr int DataFileMarket = 15;
inline constexpr int DataFileAgora = 16;
inline constexpr int DataFileStation = 17;
inline constexpr int DataFileArena = 18;
inline constexpr int DataFileTower = 19;
inline constexpr int DataFileWalls = 20;
inline constexpr int DataFileGranary = 21;
inline constexpr int DataFileTapRes = 22;
inline constexpr int DataFileGdConst = 23;
inline constexpr int DataFileSuexchg = 24;
inline constexpr int DataFileTalent = 25;
inline constexpr int DataFileVIPEff = 26;
inline constexpr int DataFileMapTile = 27;
inline constexpr int DataFileResearch = 28;
inline constexpr int DataFileShop = 29;
inline constexpr int DataFileResexchg = 30;
inline constexpr int DataFileDailyEvent = 31;
inline constexpr int DataFileDailyEventDesc = 32;
inline constexpr int DataFileDailyQuest = 33;
inline constexpr int DataFileQuest = 34;
inline constexpr int DataFileTypeDefine = 35;
inline constexpr int DataFileTypePVEEnemy = 36;
inline constexpr int DataFileGuide = 37;
inline constexpr int DataFileGodLevel = 38;
inline constexpr int DataFileMapTemple = 39;
inline constexpr int DataFileTradingPost = 40;
inline constexpr int DataFileTemple = 41;
inline constexpr int DataFileMailLimit = 42;
inline constexpr int DataFileHero = 43;
inline constexpr int DataFileHeroAdvance = 44;
inline constexpr int DataFileGiftLevel = 45;
inline constexpr int DataFileAsResearch = 46;
inline constexpr int DataFileAllianceShop = 47;
inline constexpr int DataFileVIP = 48;
inline constexpr int DataFileEventBonus = 49;
inline constexpr int DataFileEventClient = 50;
inline constexpr int DataFileTitle = 51;
inline constexpr int DataFilePresidentSkill = 52;

// The dock level table (one key: the dock level; columns INT_Funds and INT_FreeTimes).
inline constexpr int DataFileDock = 53;

// Closes the list; it is not the number of tables.
inline constexpr int DATA_FILE_COUNT = 300;
