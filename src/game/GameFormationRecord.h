// The formation record "GameFormationRecord" of one user: for each hero id (decimal text) the
// troops last sent with that hero, pairs of army type and count joined by "#" ("1#10#2#50").
// One JSON file in the writable folder's folder of the player's user id, read at first use,
// written atomically on save. A reload drops the memory copy, so the next user's file is read.
#pragma once

#include <string>
#include <string_view>

inline constexpr const char* kGameFormationRecordFile = "GameFormationRecord";

// Reads the player's file once (creating the user's folder); later calls return true at once.
bool GameFormationRecord_LoadData();
// Writes the record atomically; false when nothing is loaded or the write fails.
bool GameFormationRecord_SaveData();
// The hero's formation; "" when none or when the record cannot be loaded.
std::string GameFormationRecord_GetConfByHeroID(std::string_view heroId);
// Sets the hero's formation in memory; false for an empty hero id or a record that cannot be
// loaded.
bool GameFormationRecord_SetConf(std::string_view heroId, std::string_view formation);
