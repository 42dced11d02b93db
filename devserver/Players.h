// The player record as the game server sends it (LOGIN_ACK, USER_INFO_NTF), built from the
// "players" and "alliances" seed documents.
#pragma once

#include "CProto.pb.h"
#include "devserver/World.h"

#include <cstdint>

namespace devserver {

// The UserInfo of user `userId`; an empty message (ID only) for a user the world lacks.
protocol::UserInfo userInfoOf(World& world, int64_t userId);

}  // namespace devserver
