// The device's protected credential storage: one secret text per key (the account's password or
// platform token), kept apart from every other record in a file of its own in the writable
// folder, readable and writable by its owner only (mode 0600), written atomically on every
// change. Values are never logged.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace qorex {

class CCredentialStore {
  public:
    static CCredentialStore* GetInstance();

    // The file's name in the writable folder.
    static constexpr const char* kFileName = "Credentials";

    // The secret under `key`; nothing when none is stored or the store cannot be read.
    std::optional<std::string> Get(std::string_view key);
    // Stores the secret and writes the file at once; false (nothing changed) when the store
    // cannot be read or written.
    bool Set(std::string_view key, std::string_view value);
    // Removes the secret; false when the store cannot be written.
    bool Erase(std::string_view key);

    // Forgets what was read, so the next use reads the file again. A change of the writable
    // folder does the same by itself.
    void reset();

  private:
    CCredentialStore() = default;
    bool load();
    bool save(const std::map<std::string, std::string, std::less<>>& values);

    bool loaded_ = false;
    std::string folder_;  // the writable folder the values were read from
    bool unreadable_ = false;
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace qorex
