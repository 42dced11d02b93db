// What the alliance help of the development server asks of the areas that run a player's
// progress: to hear when one ends.
#pragma once

namespace devserver {

class Context;

// The session user's progress of that kind (enProgType_*) and id has ended (done, finished at
// once or cancelled): its help request leaves the list of every member of the user's alliance.
void allianceHelpEnded(Context& ctx, int progType, int progId);

}  // namespace devserver
