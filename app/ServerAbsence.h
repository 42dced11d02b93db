// How the demo guest meets a server that went away, as a player does: it reads the box that tells
// of the server's stop, of a lost connection or of a refused reconnect and answers it (OK, or the
// refused reconnect's Retry, which logs in afresh). In an open-ended run, once it has been in the
// game, it also presses OK on the "Could not connect" boxes of the update check and the login, so
// it waits out a server that stays away a while and comes back as the same player when the server
// returns on the same address; a portal's "try later" (429) it answers by Retry as well. Each
// further box of one absence is answered after a longer pause, up to a few seconds; the pause
// starts short again once the game session is back.
#pragma once

namespace demo {

// A new run. An open-ended run waits the server out once the guest has been in the game; a
// counted one, and a guest that never reached the game, leave the "Could not connect" boxes up,
// so the run ends with the portal's error.
void startRun(bool openEnded);
// One frame: answers the box of a server that went away once its pause is over.
void answerTheServerGone();
// The guest waits for its server to come back: an open-ended run that has been in the game.
bool waitsOutTheServer();
// Whether the guest answers the box shown now once its pause is over.
bool answersTheShownBox();

}  // namespace demo
