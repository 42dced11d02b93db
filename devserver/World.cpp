// The seeded world of the development server.
#include "devserver/World.h"

#include "devserver/LogText.h"
#include "script/Log.h"

#include <openssl/crypto.h>
#include <openssl/sha.h>
#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cstddef>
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
    const nlohmann::json& seeded = doc("accounts")["accounts"];
    for (const auto& a : seeded.is_array() ? seeded : nlohmann::json::array()) {
        Account account;
        account.type = a.value("type", "anonymous");
        account.account = a.value("account", "");
        setAccountPassword(account, a.value("pwd", ""));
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

namespace {

std::string randomHex(int words) {
    static std::random_device device;
    std::string out;
    for (int i = 0; i < words; ++i) out += fmt::format("{:08x}", device());
    return out;
}

}  // namespace

std::string pictureOf(const nlohmann::json& player) {
    const std::string avatar = player.value("Avatar", "");
    return avatar == "0" ? std::string() : avatar;
}

std::string sha256Hex(const std::string& text) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    std::string out;
    for (unsigned char b : digest) out += fmt::format("{:02x}", b);
    return out;
}

void setAccountPassword(Account& account, const std::string& pwd) {
    account.pwdSalt = randomHex(4);
    account.pwdHash = sha256Hex(account.pwdSalt + pwd);
}

bool accountPasswordIs(const Account& account, const std::string& pwd) {
    const std::string hash = sha256Hex(account.pwdSalt + pwd);
    return CRYPTO_memcmp(hash.data(), account.pwdHash.data(),
                         std::min(hash.size(), account.pwdHash.size())) == 0 &&
           hash.size() == account.pwdHash.size();
}

const nlohmann::json* World::city(int64_t userId) const {
    const nlohmann::json& cities = doc("cities");
    const auto list = cities.find("cities");
    if (list == cities.end() || !list->is_array()) return nullptr;
    for (const auto& c : *list)
        if (c.value("userId", int64_t{0}) == userId) return &c;
    return nullptr;
}

nlohmann::json* World::player(int64_t userId) {
    nlohmann::json& players = doc("players")["players"];
    if (!players.is_array()) return nullptr;
    const auto at = [&]() -> nlohmann::json* {
        auto it = playerAt_.find(userId);
        if (it == playerAt_.end() || it->second >= players.size()) return nullptr;
        nlohmann::json& p = players[it->second];
        return p.value("ID", int64_t{0}) == userId ? &p : nullptr;
    };
    if (nlohmann::json* p = at()) return p;
    // Not where the index says (or not indexed yet): the list has changed since; index it anew.
    playerAt_.clear();
    for (size_t i = 0; i < players.size(); ++i)
        playerAt_.emplace(players[i].value("ID", int64_t{0}), i);
    return at();
}

Account* World::findAccount(const std::string& account) {
    auto it = accounts_.find(account);
    return it == accounts_.end() ? nullptr : &it->second;
}

Account* World::findAccountByOpenId(const std::string& openId) {
    if (openId.empty()) return nullptr;
    auto it = accountOfOpenId_.find(openId);
    return it == accountOfOpenId_.end() ? nullptr : findAccount(it->second);
}

Account* World::addAccount(Account account) {
    const std::string key = account.account;
    auto [it, fresh] = accounts_.try_emplace(key, std::move(account));
    if (!fresh) {
        script::log().warn("devserver: account {} is kept already; it is not replaced",
                           loggedInput(key));
        return nullptr;
    }
    if (!it->second.openId.empty()) accountOfOpenId_.try_emplace(it->second.openId, key);
    return &it->second;
}

void World::dropAccount(const std::string& name) {
    auto it = accounts_.find(name);
    if (it == accounts_.end()) return;
    nlohmann::json& players = doc("players")["players"];
    for (const int64_t id : rolesOf(it->second)) {
        if (player(id)) {
            // The players after it move up one place: the index follows.
            const size_t at = playerAt_[id];
            players.erase(players.begin() + static_cast<std::ptrdiff_t>(at));
            playerAt_.erase(id);
            for (auto& [other, place] : playerAt_)
                if (place > at) --place;
        }
        if (auto role = accountOfRole_.find(id);
            role != accountOfRole_.end() && role->second == name)
            accountOfRole_.erase(role);
        if (auto token = tokenOfUser_.find(id); token != tokenOfUser_.end()) {
            tokens_.erase(token->second);
            tokenOfUser_.erase(token);
        }
    }
    const std::string& openId = it->second.openId;
    if (auto o = accountOfOpenId_.find(openId); o != accountOfOpenId_.end() && o->second == name)
        accountOfOpenId_.erase(o);
    accounts_.erase(it);
}

namespace {
constexpr char kGuestNamePrefix[] = "guest";
constexpr int kGuestNameWords = 2;  // random 32-bit words after the prefix, 8 hex digits each
}  // namespace

bool World::isGuestName(const std::string& name) {
    constexpr size_t prefix = sizeof kGuestNamePrefix - 1;
    return name.size() == prefix + 8 * kGuestNameWords && name.rfind(kGuestNamePrefix, 0) == 0 &&
           name.find_first_not_of("0123456789abcdef", prefix) == std::string::npos;
}

Account* World::createGuest(const std::string& openId, int serverId, std::string* secret,
                            const std::string& name, const std::string& pwd) {
    if (!name.empty() && findAccount(name)) return nullptr;
    const int64_t userId = addNewcomer();
    if (userId == 0) return nullptr;
    Account guest;
    guest.type = "anonymous";
    guest.account = name;
    std::string password = pwd;
    if (name.empty()) {
        // A random name: no run of the server (a restarted one included) gives it again, so a
        // device's stored account is its own or one the server does not know, and no one can
        // guess the name of a player yet to come back. Letters and digits only, as any address
        // or file name takes them.
        do {
            guest.account = kGuestNamePrefix + randomHex(kGuestNameWords);
        } while (findAccount(guest.account));
        // The password is a random secret too, told to the device once.
        password = randomHex(4);
        if (secret) *secret = password;
    }
    setAccountPassword(guest, password);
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
    // A city of its own on the next free newcomer spot: a grid of every third tile, row by row
    // from the template's tile, wrapping round the map; the search goes on from the spot the last
    // newcomer took.
    constexpr int kPerRow = kWorldMapSize / kWorldNewcomerSpacing;
    constexpr int kSpots = kPerRow * kPerRow;
    const int tx = std::clamp(record.value("XPos", 0), 0, kWorldMapSize - 1);
    const int ty = std::clamp(record.value("YPos", 0), 0, kWorldMapSize - 1);
    const int ox = tx % kWorldNewcomerSpacing, oy = ty % kWorldNewcomerSpacing;
    const int first = (ty / kWorldNewcomerSpacing) * kPerRow + tx / kWorldNewcomerSpacing;
    for (int tried = 0; tried < kSpots; ++tried, ++newcomerSpot_) {
        const int spot = (first + newcomerSpot_) % kSpots;
        const int x = (spot % kPerRow) * kWorldNewcomerSpacing + ox;
        const int y = (spot / kPerRow) * kWorldNewcomerSpacing + oy;
        if (!worldMapHolds(x, y) || tileTaken(x, y)) continue;
        record["XPos"] = x;
        record["YPos"] = y;
        record["AllianceID"] = 0;
        ++newcomerSpot_;
        return addPlayer(std::move(record), "Guest").value("ID", int64_t{0});
    }
    script::log().error("devserver: no free tile for a newcomer");
    return 0;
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

nlohmann::json& World::addPlayer(nlohmann::json record, const std::string& namePrefix) {
    nlohmann::json& players = doc("players")["players"];
    if (!players.is_array()) players = nlohmann::json::array();
    // A new player's id is above every seeded one, the owners of seeded cities included.
    if (topPlayerId_ == 0) {
        topPlayerId_ = 1000;
        for (const auto& p : players)
            topPlayerId_ = std::max(topPlayerId_, p.value("ID", int64_t{0}));
        const nlohmann::json& cities = doc("cities");
        if (auto list = cities.find("cities"); list != cities.end() && list->is_array())
            for (const auto& c : *list)
                topPlayerId_ = std::max(topPlayerId_, c.value("userId", int64_t{0}));
    }
    const int64_t userId = ++topPlayerId_;
    record["ID"] = userId;
    record["Name"] = namePrefix + std::to_string(userId);
    playerAt_[userId] = players.size();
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
    const int64_t userId = addNewcomer();
    nlohmann::json* role = player(userId);
    if (!role) return 0;
    (*role)["HomeServerID"] = serverId;
    (*role)["LocationServerID"] = serverId;
    account.newRoles.push_back(userId);
    return userId;
}

void World::noteRoleAccount(int64_t userId, const std::string& account) {
    accountOfRole_[userId] = account;
}

std::vector<int64_t> World::rolesOfRole(int64_t userId) {
    const auto it = accountOfRole_.find(userId);
    const Account* account = it == accountOfRole_.end() ? nullptr : findAccount(it->second);
    return account ? rolesOf(*account) : std::vector<int64_t>{userId};
}

std::string World::issueToken(int64_t userId) {
    // A token is the caller's proof of its login: random, so that no one can make up another's.
    std::string token;
    do {
        token = "devtoken-" + randomHex(4);
    } while (tokens_.count(token));
    std::string& live = tokenOfUser_[userId];
    if (!live.empty()) tokens_.erase(live);
    live = token;
    tokens_[token] = userId;
    return token;
}

int64_t World::userOfToken(const std::string& token) const {
    auto it = tokens_.find(token);
    return it == tokens_.end() ? 0 : it->second;
}

}  // namespace devserver
