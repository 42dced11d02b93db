// The credential file: a JSON object of texts, mode 0600.
#include "qorex/CredentialStore.h"

#include "qorex/CoreReset.h"
#include "qorex/LocalFiles.h"
#include "script/Log.h"

#include <nlohmann/json.hpp>

namespace qorex {
namespace {

// Keeps the credential texts in memory as a copy of one JSON file. Get, Set and Erase all go
// through load(), which reads the file only when nothing has been read yet or the writable folder
// has changed. Set and Erase write a changed copy to disk first and adopt it only when that
// succeeds. After a failed read all three refuse until reset() or a folder change.
constexpr mode_t kOwnerOnly = 0600;

CoreResetRegistrar resetCredentials([] { CCredentialStore::GetInstance()->reset(); });

}  // namespace

CCredentialStore* CCredentialStore::GetInstance() {
    static CCredentialStore store;
    return &store;
}

bool CCredentialStore::load() {
    if (loaded_ && folder_ == GetWritablePath()) return !unreadable_;
    loaded_ = true;
    folder_ = GetWritablePath();
    unreadable_ = false;
    values_.clear();
    const std::optional<std::string> text = ReadLocalFile(kFileName);
    if (!text) {
        unreadable_ = true;
        return false;
    }
    // A missing file also reads as "", so a first run starts with an empty store, not an
    // unreadable one.
    if (text->empty()) return true;
    const nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
    // With exceptions off, broken JSON gives a discarded value, which is no object, so it is
    // refused here just as an array would be.
    if (!parsed.is_object()) {
        // Never overwritten while unreadable: what it held may still be recovered by hand.
        script::log().error("credential file is not readable as a record; left as it is");
        unreadable_ = true;
        return false;
    }
    for (const auto& [key, value] : parsed.items()) {
        if (value.is_string()) {
            values_.emplace(key, value.get<std::string>());
        } else {
            script::log().warn("credential file: member {} is not a text, ignored", key);
        }
    }
    // A file others could read is narrowed at once.
    const std::optional<mode_t> mode = LocalFileMode(kFileName);
    // Tests the group and other bits: 0644 & 0077 is 0044, so the file is rewritten; 0600 gives 0.
    if (mode && (*mode & 0077) != 0) {
        script::log().warn("credential file was readable by others; rewritten for its owner");
        save(values_);
    }
    return true;
}

bool CCredentialStore::save(const std::map<std::string, std::string, std::less<>>& values) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : values) object[key] = value;
    // Bytes that are not valid UTF-8 are replaced in the dump, where the default handler would
    // throw.
    return WriteLocalFileAtomically(
        kFileName, object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
        kOwnerOnly);
}

std::optional<std::string> CCredentialStore::Get(std::string_view key) {
    if (!load()) return std::nullopt;
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool CCredentialStore::Set(std::string_view key, std::string_view value) {
    if (!load()) return false;
    auto next = values_;
    next[std::string(key)] = std::string(value);
    if (!save(next)) return false;
    values_ = std::move(next);
    return true;
}

bool CCredentialStore::Erase(std::string_view key) {
    if (!load()) return false;
    auto it = values_.find(key);
    // A key that is not stored counts as erased, without a write.
    if (it == values_.end()) return true;
    auto next = values_;
    next.erase(std::string(key));
    if (!save(next)) return false;
    values_ = std::move(next);
    return true;
}

void CCredentialStore::reset() {
    loaded_ = false;
    unreadable_ = false;
    folder_.clear();
    values_.clear();
}

}  // namespace qorex
