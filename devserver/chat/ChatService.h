// The chat side of the development server's login: the chat login a player gets with the
// chat-token notification (address, token, nick, rooms), made on the chat service.
#pragma once

#include "CProto.pb.h"

#include <cstdint>
#include <optional>
#include <string>

namespace devserver {
class Context;
class World;
}  // namespace devserver

namespace devserver::chat {

// Starts the chat service with a server (once per process) and gives the server's new world
// fresh rooms: the rooms of an earlier world of the process go, with their members and history.
void StartChatService();
// A fresh chat login for the user: a new token registered as the account's secret on the chat
// service, the player's address, nick and the rooms of the player's kingdom, alliance and god
// (the player made a member of them first). Nothing when the user is unknown or the chat service
// is off or down (logged).
std::optional<protocol::ProChatToken> IssueChatLogin(World& world, int64_t userId);
// Brings the user's room memberships on the chat service in step with the world: granted for the
// rooms the player belongs to now, taken away from the rooms the player left (an occupant of such
// a room is removed from it). A player connected to the game gets a fresh chat-token
// notification with the rooms of now, so the new rooms are entered without a new login. Called
// wherever a player's alliance, god or kingdom changes.
void SyncChatRooms(Context& ctx, int64_t userId);
// The name and pictures (icon, avatar, alliance abbreviation) the service puts on the user's
// messages, whatever a body gives, brought in step with the world; called at each chat login and
// where a player's name, portrait, alliance or god, or its alliance's abbreviation, changes.
void SyncChatFace(World& world, int64_t userId);
// The player's chat address and rooms as a login would give them, without a token; nothing for
// an unknown user.
std::optional<protocol::ProChatToken> ChatAddresses(World& world, int64_t userId);

// Posts `body` into `room` through the player's own chat account (the address and the secret of
// the player's last chat login in this world), so that every member sees the player as its
// sender; runs on the server's thread and returns once
// the room has taken the message or refused it. Nothing is posted, and one log line says why,
// when the player has no chat account, is not a member of the room on the service, or the service
// does not take the message (down, refused, muted).
enum class PlayerPost { Posted, NoAccount, NotMember, NotTaken };
PlayerPost PostAsPlayer(World& world, int64_t userId, const std::string& room,
                        const std::string& body);

// The rooms a player belongs to: kingdom, alliance and god ("" for none).
struct PlayerRooms {
    std::string kingdom, alliance, faith;
    bool has(const std::string& room) const {
        return !room.empty() && (room == kingdom || room == alliance || room == faith);
    }
};
std::optional<PlayerRooms> RoomsOf(World& world, int64_t userId);

}  // namespace devserver::chat
