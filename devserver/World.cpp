// The seeded world of the development server.
#include "devserver/World.h"

#include "script/Log.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace devserver {
namespace {

// Tiles between two newcomers' cities on a row.
constexpr int kWorldNewcomerSpacing = 3;

}  // namespace

bool World::load(const std::string& seedDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(seedDir, ec)) {
        script::log().error("devserver: no seed folder {}", seedDir);
        return false;
    }
    for (const auto& entry : fs::directory_iterator(seedDir, ec)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
        if (doc.is_discarded()) {
            script::log().error("devserver: seed file {} does not parse", entry.path().string());
            return false;
        }
        docs_[entry.path().stem().string()] = std::move(doc);
    }
    const nlohmann::json& players = doc("players")["players"];
    seededFirstPlayer_ =
        players.is_array() && !players.empty() ? players.front() : nlohmann::json::object();
    const nlohmann::json& seeded = doc("accounts")["accounts"];
    for (const auto& a : seeded.is_array() ? seeded : nlohmann::json::array()) {
        Account account;
        account.type = a.value("type", "anonymous");
        account.account = a.value("account", "");
        account.pwd = a.value("pwd", "");
        account.openId = a.value("openid", "");
        account.userId = a.value("userId", int64_t{0});
        account.serverId = a.value("serverId", 0);
        if (!account.account.empty()) addAccount(std::move(account));
    }
    return true;
}

nlohmann::json& World::doc(const std::string& name) {
    auto [it, fresh] = docs_.try_emplace(name, nlohmann::json::object());
    return it->second;
}

const nlohmann::json& World::doc(const std::string& name) const {
    static const nlohmann::json empty = nlohmann::json::object();
    auto it = docs_.find(name);
    return it == docs_.end() ? empty : it->second;
}

nlohmann::json* World::player(int64_t userId) {
    nlohmann::json& players = doc("players")["players"];
    if (!players.is_array()) return nullptr;
    for (auto& p : players) {
        if (p.value("ID", int64_t{0}) == userId) return &p;
    }
    return nullptr;
}

Account* World::findAccount(const std::string& account) {
    auto it = accounts_.find(account);
    return it == accounts_.end() ? nullptr : &it->second;
}

Account* World::findAccountByOpenId(const std::string& openId) {
    if (openId.empty()) return nullptr;
    for (auto& [name, a] : accounts_) {
        if (a.openId == openId) return &a;
    }
    return nullptr;
}

Account& World::addAccount(Account account) {
    const std::string key = account.account;
    return accounts_[key] = std::move(account);
}

Account& World::createGuest(const std::string& openId, int serverId, bool newcomer) {
    nlohmann::json& players = doc("players")["players"];
    if (!players.is_array()) players = nlohmann::json::array();
    int64_t userId = 0;
    if (newcomer) {
        userId = addNewcomer();
    } else {
        for (const auto& p : players) {
            const int64_t id = p.value("ID", int64_t{0});
            bool taken = false;
            for (const auto& [name, a] : accounts_) taken = taken || a.userId == id;
            if (!taken) {
                userId = id;
                break;
            }
        }
    }
    if (userId == 0) userId = clonePlayer("Guest").value("ID", int64_t{0});
    Account guest;
    guest.type = "anonymous";
    guest.account = "guest" + std::to_string(nextGuest_);
    guest.pwd = "guest-secret-" + std::to_string(nextGuest_);
    ++nextGuest_;
    guest.openId = openId;
    guest.userId = userId;
    guest.serverId = serverId > 0 ? serverId : doc("portal").value("serverId", 1);
    return addAccount(std::move(guest));
}

int64_t World::addNewcomer() {
    const nlohmann::json& seeded = doc("newcomer")["newcomer"];
    if (!seeded.is_object()) {
        script::log().error("devserver: the seed has no newcomer template");
        return 0;
    }
    nlohmann::json record = seeded;
    // A city of its own: the template's tile, or the next free one east of it.
    int x = record.value("XPos", 0);
    const int y = record.value("YPos", 0);
    while (tileTaken(x, y)) x += kWorldNewcomerSpacing;
    record["XPos"] = x;
    record["YPos"] = y;
    return addPlayer(std::move(record), "Guest").value("ID", int64_t{0});
}

bool World::tileTaken(int x, int y) const {
    const auto at = [&](const nlohmann::json& e, const char* kx, const char* ky) {
        return e.value(kx, -1) == x && e.value(ky, -1) == y;
    };
    const auto any = [&](const char* name, const char* kx, const char* ky) {
        const nlohmann::json& d = doc(name);
        auto list = d.find(name);
        if (list == d.end() || !list->is_array()) return false;
        return std::any_of(list->begin(), list->end(),
                           [&](const nlohmann::json& e) { return at(e, kx, ky); });
    };
    return any("players", "XPos", "YPos") || any("cities", "x", "y") || any("rebels", "x", "y") ||
           any("temples", "x", "y") || any("tiles", "x", "y");
}

nlohmann::json& World::clonePlayer(const std::string& namePrefix) {
    return addPlayer(seededFirstPlayer_, namePrefix);
}

nlohmann::json& World::addPlayer(nlohmann::json record, const std::string& namePrefix) {
    nlohmann::json& players = doc("players")["players"];
    if (!players.is_array()) players = nlohmann::json::array();
    int64_t top = 1000;
    for (const auto& p : players) top = std::max(top, p.value("ID", int64_t{0}));
    const int64_t userId = top + 1;
    record["ID"] = userId;
    record["Name"] = namePrefix + std::to_string(userId);
    players.push_back(std::move(record));
    return players.back();
}

std::vector<int64_t> World::rolesOf(const Account& account) {
    std::vector<int64_t> roles = {account.userId};
    const nlohmann::json& seeded = doc("platform")["roles"];
    auto it = seeded.is_object() ? seeded.find(std::to_string(account.userId)) : seeded.end();
    if (seeded.is_object() && it != seeded.end() && it->is_array()) {
        roles = it->get<std::vector<int64_t>>();
    }
    roles.insert(roles.end(), account.newRoles.begin(), account.newRoles.end());
    return roles;
}

bool World::holdsRole(const Account& account, int64_t userId) {
    const std::vector<int64_t> roles = rolesOf(account);
    return std::find(roles.begin(), roles.end(), userId) != roles.end();
}

int64_t World::roleOnServer(const Account& account, int serverId) {
    for (int64_t id : rolesOf(account)) {
        const nlohmann::json* p = player(id);
        if (p && p->value("HomeServerID", 1) == serverId) return id;
    }
    return 0;
}

int64_t World::createRole(Account& account, int serverId) {
    nlohmann::json& role = clonePlayer("Role");
    role["HomeServerID"] = serverId;
    role["LocationServerID"] = serverId;
    const int64_t userId = role.value("ID", int64_t{0});
    account.newRoles.push_back(userId);
    return userId;
}

Account& World::renameAccount(const Account& account, const std::string& name,
                              const std::string& pwd) {
    Account copy = account;
    accounts_.erase(account.account);
    copy.account = name;
    copy.pwd = pwd;
    return addAccount(std::move(copy));
}

std::string World::issueToken(int64_t userId) {
    // A token is the caller's proof of its login: random, so that no one can make up another's.
    static std::random_device device;
    std::string token;
    do {
        token = "devtoken-";
        for (int i = 0; i < 4; ++i) token += fmt::format("{:08x}", device());
    } while (tokens_.count(token));
    tokens_[token] = userId;
    return token;
}

int64_t World::userOfToken(const std::string& token) const {
    auto it = tokens_.find(token);
    return it == tokens_.end() ? 0 : it->second;
}

}  // namespace devserver
