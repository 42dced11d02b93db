// What the demo's new guest does beyond the splash and the skip: it takes the name the naming
// page proposes and the god in the middle of the carousel, pages the advisor's texts on, and
// leaves every guided control alone, so the first guide waits at its first ring for a player.
// When the server stops or the connection is lost it answers the boxes as a player does
// (ServerAbsence.h).
#pragma once

namespace engine {
class Node;
}  // namespace engine

namespace demo {

// The guest's press of `w` as a player makes it (qorex/PlayerTouch.h): false, and nothing
// touched, when the player could not press it now; one that stays out of reach is said once in
// the log.
bool press(engine::Node* w);

// One frame of the guest's play (after the host's frame).
void guestPlays();
// A new road from the splash (after a logout): the naming and the god choice are played again
// if the server takes the account in as a newcomer.
void startAgain();
// A line in the log on where the running guide stands and which control wears its ring.
void reportTheGuide();

}  // namespace demo
