// The local record "GameRecord": the account this device logs in with, its server and a few of
// the player's settings, as one JSON object of texts in the writable folder. Read at first use,
// written atomically on SaveGameRecord. The password or platform token ("pwd") never enters the
// file: it lives in the core's credential store; a "pwd" left in an older file is moved there.
// A reload of the module drops the memory copy; the file is read again at next use.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The file's name in the writable folder, and where an unreadable one is kept aside at the next
// save.
inline constexpr const char* kGameRecordFile = "GameRecord";
inline constexpr const char* kGameRecordUnreadableFile = "GameRecord.unreadable";

// Reads the file once; later calls return true at once. An absent, empty or unreadable record
// (not JSON, not an object) is read as empty; false only when the file exists and cannot be
// read at all, and then nothing is ever written over it.
bool LoadGameRecord();
// Writes the record atomically; false when nothing is loaded or the write fails.
bool SaveGameRecord();

// The member's text; "" when absent or when the record cannot be loaded. "pwd" is read from
// the credential store.
std::string GetGameRecordConf(std::string_view key);
// Sets a member in memory (does not save); "pwd" goes to the credential store at once. False,
// changing nothing, for an empty key or a record that cannot be loaded. A number is stored as
// its decimal text.
bool SetGameRecordConf(std::string_view key, std::string_view value);
bool SetGameRecordConf(std::string_view key, int64_t value);
inline bool SetGameRecordConf(std::string_view key, int value) {
    return SetGameRecordConf(key, static_cast<int64_t>(value));
}
inline bool SetGameRecordConf(std::string_view key, const char* value) {
    return SetGameRecordConf(key, std::string_view(value ? value : ""));
}
inline bool SetGameRecordConf(std::string_view key, const std::string& value) {
    return SetGameRecordConf(key, std::string_view(value));
}

// The stored account. `accountType` is "none" when no account is stored, then the other
// members are empty and the user id 0.
struct GameAccountInfo {
    std::string accountType;
    std::string account;
    std::string password;
    std::string openId;
    int64_t userId = 0;
};
// The stored account; on the way it applies the saved music and sound switches (both on for a
// record without an account).
GameAccountInfo GetAccountInfo();
// Stores "accounttype", "account", "pwd", "openid" and "uid" in this order, stopping at the
// first that cannot be set (a missing value); does not save. True when all five were set.
bool SetAccountInfo(std::optional<std::string_view> accountType,
                    std::optional<std::string_view> account,
                    std::optional<std::string_view> password,
                    std::optional<std::string_view> openId, std::optional<int64_t> userId);
bool SetAccountInfo(const GameAccountInfo& info);
// A new guest account: "anonymous", no account, no password, a new guest identity, user id 0.
// Stores nothing.
GameAccountInfo CreatetAnonymousAccountInfo();

// "serverID" as a number (0 when absent or not a number); SaveServerID sets it (does not save).
int GetServerID();
void SaveServerID(int serverId);
