// The development server's one small world, read from the seed files under devserver/seed/ at
// start and kept in memory only. Each seed file is a JSON document that areas read and change by
// name (world.doc("rebels")); the accounts and the login tokens, which the portal and the game
// server share, are typed.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace devserver {

struct Account {
    std::string type;  // "anonymous", "facebook", "googleplus"
    std::string account;
    // The password (or platform token) as a salted SHA-256: the text itself is not kept.
    std::string pwdSalt;
    std::string pwdHash;
    std::string openId;
    int64_t userId = 0;
    int serverId = 0;
    std::vector<int64_t> newRoles;  // roles started on other servers during this run
    int64_t lastRole = 0;           // the role of the last login, 0 for `userId`
};

// The world map's side in tiles, and whether a position a peer sends (any 32-bit pair) is a tile
// of it.
inline constexpr int kWorldMapSize = 512;
inline bool worldMapHolds(int64_t x, int64_t y) {
    return x >= 0 && y >= 0 && x < kWorldMapSize && y < kWorldMapSize;
}

// The lower-case hex SHA-256 of `text`.
std::string sha256Hex(const std::string& text);

// The picture a player keeps, as the server sends it in its records of him: his "Avatar" ("0",
// the seed's mark for none, sends nothing).
std::string pictureOf(const nlohmann::json& player);

// Sets the account's password; whether `pwd` is the account's password.
void setAccountPassword(Account& account, const std::string& pwd);
bool accountPasswordIs(const Account& account, const std::string& pwd);

class World {
  public:
    // Loads every "<name>.json" of `seedDir`; false (with a log line) when a file does not parse.
    bool load(const std::string& seedDir);

    // The seed document `name` (an empty object when there was no such file).
    nlohmann::json& doc(const std::string& name);
    const nlohmann::json& doc(const std::string& name) const;

    // The player record of user `userId` in "players" (nullptr when none).
    nlohmann::json* player(int64_t userId);
    // The city of user `userId` in "cities", the world's cities of players who do not play here
    // (nullptr when none).
    const nlohmann::json* city(int64_t userId) const;

    // Accounts by account name.
    Account* findAccount(const std::string& account);
    Account* findAccountByOpenId(const std::string& openId);
    // Keeps a new account; an account is never replaced: nullptr (nothing kept) when its name is
    // taken.
    Account* addAccount(Account account);
    size_t accountCount() const { return accounts_.size(); }
    // Forgets an account and the players of its roles, their tiles free and their tokens void
    // (a name taken in that never came to play); nothing when there is no such account.
    void dropAccount(const std::string& account);
    // Whether `name` has the form of the names createGuest gives: "guest" and 16 lower-case hex
    // digits.
    static bool isGuestName(const std::string& name);
    // A fresh guest, a player of its own: a new city from the seed's newcomer template
    // (addNewcomer). Its account is `name` with `pwd` when a name is given (a device's account
    // from an earlier run of the server); else "guest" and 16 random hex digits, a name no
    // account holds and no run gives twice, with a random password handed out through `secret`
    // once and kept only hashed. Nullptr when `name` is taken or no tile is free.
    Account* createGuest(const std::string& openId, int serverId, std::string* secret = nullptr,
                         const std::string& name = "", const std::string& pwd = "");
    // A new player record from the seed's newcomer template ("newcomer.json"): a new city at
    // level 1 with the starting buildings, resources and troops, no god, no alliance and no
    // guide done, on a free tile of its own; its user id (0 when the seed has no template or the
    // map no free tile).
    int64_t addNewcomer();
    // Whether a city, a rebel, a temple or a resource tile stands at (x, y).
    bool tileTaken(int x, int y) const;

    // The roles (user ids) the account holds: the seed's "roles" list of its user in "platform",
    // or that user alone, and any role started since.
    std::vector<int64_t> rolesOf(const Account& account);
    bool holdsRole(const Account& account, int64_t userId);
    // The account's role on `serverId` (0 when it has none there).
    int64_t roleOnServer(const Account& account, int serverId);
    // Starts a new role of the account on `serverId`, a newcomer there (0 when none can be made).
    int64_t createRole(Account& account, int serverId);
    // Records the account `userId` has just logged in through (the portal's login or a bind).
    void noteRoleAccount(int64_t userId, const std::string& account);
    // The roles of the account `userId` last logged in through, whichever of them it is; the
    // user alone when no account is recorded for it.
    std::vector<int64_t> rolesOfRole(int64_t userId);

    // Session tokens issued by "auth", each naming the user it lets log in; unguessable. A user
    // has one live token: a new one ends the one before.
    std::string issueToken(int64_t userId);
    int64_t userOfToken(const std::string& token) const;

    // State an area keeps beside the seed, created on first use and kept for the server's life.
    template <class T>
    T& areaState() {
        auto& slot = areaStates_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<Holder<T>>();
        return static_cast<Holder<T>*>(slot.get())->value;
    }

  private:
    // A record appended to "players" under the next free id and the name `namePrefix` + id.
    nlohmann::json& addPlayer(nlohmann::json record, const std::string& namePrefix);

    struct HolderBase {
        virtual ~HolderBase() = default;
    };
    template <class T>
    struct Holder : HolderBase {
        T value{};
    };

    std::map<std::string, nlohmann::json> docs_;
    std::map<std::string, Account> accounts_;
    // Indexes that keep a login's cost flat however many guests have come: accounts by device,
    // each player's place in "players", the account each role last logged in through (checked at
    // each use, rebuilt when the list has moved), the top id, and the newcomer spot the search for
    // a free tile goes on from.
    std::unordered_map<std::string, std::string> accountOfOpenId_;
    std::unordered_map<int64_t, size_t> playerAt_;
    std::unordered_map<int64_t, std::string> accountOfRole_;
    int64_t topPlayerId_ = 0;
    int newcomerSpot_ = 0;
    std::map<std::string, int64_t> tokens_;
    std::unordered_map<int64_t, std::string> tokenOfUser_;
    std::map<std::type_index, std::shared_ptr<HolderBase>> areaStates_;
};

}  // namespace devserver
