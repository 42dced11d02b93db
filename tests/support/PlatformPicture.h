// A player bound to an account of the platform, showing that account's picture as their own:
// the platform's picture host stands on this machine (one PictureHost for the test binary), the
// world's platform names it as the address of its pictures, and the player keeps the avatar a
// bound player sets ("facebook|address|stamp"), as the server lets them.
#pragma once

#include "tests/support/PictureHost.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace devserver {
class Server;
}

namespace polis::test {

// The platform's picture host, started on first use.
PictureHost& PlatformPictureHost();

struct PlatformPicture {
    std::string account;  // the account on the platform, e.g. "fb-1002"
    std::string bytes;    // the picture the platform holds for it

    // Where the host serves the account's picture.
    std::string address() const;
    // The picture's address and the stamp it was set at, as the chat and the cache name it.
    std::string avatar() const;
};

// Binds player `userId` to `picture`'s account and shows its picture as the player's own.
void PlatformPictureShow(devserver::Server& s, int64_t userId, const PlatformPicture& picture);
// Kleon, the seeded alliance's other member, shows his platform account's picture.
void PlatformPictureShowKleons(devserver::Server& s);

// The client holds the player's picture, downloaded, ready to be shown.
bool PlatformPictureReady(int64_t userId);
// An image shown on the open page `page` shows the player's downloaded picture.
bool PlatformPictureShown(std::string_view page, int64_t userId);

}  // namespace polis::test
