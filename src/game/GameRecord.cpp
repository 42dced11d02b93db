// The module `GameRecord`: the local record in memory and its file.
#include "game/GameRecord.h"

#include "qorex/CQXUtils.h"
#include "qorex/CredentialStore.h"
#include "qorex/LocalFiles.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/ModuleState.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <ctime>
#include <random>

namespace {

constexpr std::string_view kPasswordKey = "pwd";

struct RecordState {
    bool loaded = false;
    bool failed = false;      // the file exists and cannot be read: never written over
    bool unreadable = false;  // the file held no record: kept aside at the next save
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    // A password of an older file that the credential store could not take; written back so
    // that it is not lost.
    std::optional<std::string> legacyPassword;
};

script::ModuleState<RecordState>& gameRecordState() {
    static auto* s = new script::ModuleState<RecordState>();
    return *s;
}

// An older record's password moves to the credential store; the store's own value wins.
void moveLegacyPassword(RecordState& s, std::string password) {
    qorex::CCredentialStore* store = qorex::CCredentialStore::GetInstance();
    if (store->Get(kPasswordKey)) return;
    if (!store->Set(kPasswordKey, password)) {
        script::log().warn(
            "GameRecord: the stored password could not be moved to the credential "
            "store; it stays in the record");
        s.legacyPassword = std::move(password);
        return;
    }
    script::log().info("GameRecord: the stored password moved to the credential store");
}

bool wholeNumber(std::string_view text, int64_t& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

int64_t numberOf(std::string_view text) {
    int64_t value = 0;
    return wholeNumber(text, value) ? value : 0;
}

}  // namespace

bool LoadGameRecord() {
    RecordState& s = *gameRecordState();
    if (s.loaded) return !s.failed;
    s.loaded = true;
    const std::optional<std::string> text = qorex::ReadLocalFile(kGameRecordFile);
    if (!text) {
        script::log().error("GameRecord cannot be read; it is left as it is");
        s.failed = true;
        return false;
    }
    if (text->empty()) return true;
    const auto parsed = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (!parsed.is_object()) {
        script::log().error("GameRecord is not a record ({} bytes); read as empty", text->size());
        s.unreadable = true;
        return true;
    }
    for (const auto& [key, value] : parsed.items()) {
        if (!value.is_string()) {
            script::log().warn("GameRecord: member {} is not a text; read as empty", key);
            continue;
        }
        if (key == kPasswordKey) {
            moveLegacyPassword(s, value.get<std::string>());
            continue;
        }
        s.values[key] = value.get<std::string>();
    }
    return true;
}

bool SaveGameRecord() {
    RecordState& s = *gameRecordState();
    if (!s.loaded || s.failed) return false;
    nlohmann::ordered_json out = s.values;
    if (s.legacyPassword) out[std::string(kPasswordKey)] = *s.legacyPassword;
    const std::string text = out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.empty()) return false;
    if (s.unreadable) {
        if (qorex::RenameLocalFile(kGameRecordFile, kGameRecordUnreadableFile)) {
            script::log().warn("GameRecord: the unreadable record is kept as {}",
                               kGameRecordUnreadableFile);
        }
        s.unreadable = false;
    }
    // The values are the player's own (account, device identity): only the size is logged.
    script::log().info("SaveGameRecord   save size {}", text.size());
    return qorex::CQXUtils::WriteLocalFile(text, text.size(), kGameRecordFile);
}

std::string GetGameRecordConf(std::string_view key) {
    if (key.empty() || !LoadGameRecord()) return {};
    if (key == kPasswordKey) {
        if (auto stored = qorex::CCredentialStore::GetInstance()->Get(kPasswordKey)) return *stored;
        return gameRecordState()->legacyPassword.value_or(std::string());
    }
    const auto& values = gameRecordState()->values;
    auto it = values.find(key);
    return it == values.end() ? std::string() : it->template get<std::string>();
}

bool SetGameRecordConf(std::string_view key, std::string_view value) {
    if (key.empty() || !LoadGameRecord()) return false;
    if (key == kPasswordKey) {
        if (!qorex::CCredentialStore::GetInstance()->Set(kPasswordKey, value)) return false;
        gameRecordState()->legacyPassword.reset();
        return true;
    }
    gameRecordState()->values[std::string(key)] = std::string(value);
    return true;
}

bool SetGameRecordConf(std::string_view key, int64_t value) {
    return SetGameRecordConf(key, std::string_view(std::to_string(value)));
}

GameAccountInfo GetAccountInfo() {
    GameAccountInfo info;
    info.accountType = GetGameRecordConf("accounttype");
    if (info.accountType.empty()) {
        // The sound switches go to the native setting directly: the records stand below the
        // helpers that wrap it.
        qorex::CQXUtils::SetMusicEnable(true);
        qorex::CQXUtils::SetSoundEffectEnable(true);
        info.accountType = "none";
        return info;
    }
    info.account = GetGameRecordConf("account");
    info.password = GetGameRecordConf(kPasswordKey);
    info.openId = GetGameRecordConf("openid");
    info.userId = numberOf(GetGameRecordConf("uid"));
    qorex::CQXUtils::SetMusicEnable(GetGameRecordConf("MusicEnable") != "0");
    qorex::CQXUtils::SetSoundEffectEnable(GetGameRecordConf("SoundEffEnable") != "0");
    return info;
}

bool SetAccountInfo(std::optional<std::string_view> accountType,
                    std::optional<std::string_view> account,
                    std::optional<std::string_view> password,
                    std::optional<std::string_view> openId, std::optional<int64_t> userId) {
    if (!accountType || !SetGameRecordConf("accounttype", *accountType)) return false;
    if (!account || !SetGameRecordConf("account", *account)) return false;
    if (!password || !SetGameRecordConf(kPasswordKey, *password)) return false;
    if (!openId || !SetGameRecordConf("openid", *openId)) return false;
    return userId && SetGameRecordConf("uid", *userId);
}

bool SetAccountInfo(const GameAccountInfo& info) {
    return SetAccountInfo(info.accountType, info.account, info.password, info.openId, info.userId);
}

GameAccountInfo CreatetAnonymousAccountInfo() {
    const int64_t now = qorex::CQXUtils::GetTimeInMilliseconds();
    // The identity is a guest's only credential at the portal, so its random part comes from the
    // system's entropy source: a generator seeded from the clock could be replayed by anyone who
    // knows roughly when the account was made. For the same reason it is never logged.
    std::random_device entropy;
    const int64_t drawn = std::uniform_int_distribution<int64_t>(1, 99'999'999)(entropy);
    script::log().info("guest identity made at timestampMs {}", now);

    GameAccountInfo info;
    info.accountType = "anonymous";
    info.openId = "quillorn_anonymouse:" + std::to_string(now) + std::to_string(drawn);
    return info;
}

int GetServerID() {
    return static_cast<int>(numberOf(GetGameRecordConf("serverID")));
}

void SaveServerID(int serverId) {
    SetGameRecordConf("serverID", static_cast<int64_t>(serverId));
}

namespace {
script::ModuleRegistrar gameRecordModule(
    {"GameRecord", {}, [] { gameRecordState().reset(); }, [] { gameRecordState().drop(); }});
}  // namespace
