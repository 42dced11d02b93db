// Posting into a chat room through a chat account of the service: a connection of its own,
// logged in with the account's address and secret, enters the room under the account's nick,
// posts one message and waits until the room hands it back or refuses it. The connection sends no
// presence of its own, so none of the account's messages go to it, and it ends after the post.
#pragma once

#include "qorex/ChatTransport.h"

#include <chrono>
#include <string>

namespace devserver::chat {

struct RoomPost {
    enum class Result {
        Posted,
        NotEntered,  // the room refused the account's entry
        Refused,     // the room (or the service) bounced the message
        Offline,     // no login, or no answer in time
    };
    Result result = Result::Offline;
    std::string why;  // the service's reason, for the log (never a secret)
};

// Posts `body` into `room` as the account of `login`, entering under `nick`; blocks until the
// room has answered, at most `max`.
RoomPost PostToRoom(const qorex::ChatLogin& login, const std::string& room, const std::string& nick,
                    const std::string& body,
                    std::chrono::milliseconds max = std::chrono::seconds(5));

}  // namespace devserver::chat
