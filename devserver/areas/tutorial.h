// The tutorial's side of the development server, as other areas reach it.
#pragma once

namespace devserver {

class Context;

// A fight of the session's player at (x, y) is over: a guide monster standing there is beaten
// and goes (the map is told), a seeded rebel stays.
void RemoveBeatenGuideMonster(Context& ctx, int x, int y);

}  // namespace devserver
