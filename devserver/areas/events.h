// The events' side of the development server as other areas reach it: points for what a
// player does, counted by every running event that scores that action.
#pragma once

#include "devserver/Area.h"

namespace devserver {

// The session user finished training `soldiers` soldiers.
void eventsOnSoldiersTrained(Context& ctx, int soldiers);

}  // namespace devserver
