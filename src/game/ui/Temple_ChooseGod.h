// The temple's god-choice answer. Least form for the tutorial's first god choice; the temple's
// own pages complete this module.
#pragma once

#include <string>

// SET_FAITH_ACK: the waiting page closed, the god stored as the account's GodID, the player no
// longer new once a god is held; a first choice goes back to the opening's carousel, any other
// answer (a change of god) logs the player out.
void Temple_ChooseGod_OnGodBelieveAck(const std::string& body);
