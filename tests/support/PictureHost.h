// A host of players' own pictures on the loopback interface, standing in for the platform's: it
// serves each picture put on it until it goes, on a thread of its own, and gives the picture's
// text in the form the game server sends ("facebook|address|stamp").
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace polis::test {

class PictureHost {
  public:
    PictureHost();
    ~PictureHost();
    PictureHost(const PictureHost&) = delete;
    PictureHost& operator=(const PictureHost&) = delete;

    // Serves `bytes` as the user's picture; the avatar text a player record keeps for it.
    std::string put(int64_t userId, std::string bytes);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace polis::test
