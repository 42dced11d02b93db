// Touches as the dispatcher hands them to widgets and listeners, in world coordinates.
#pragma once

#include "engine/Types.h"

namespace engine {

struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 startLocation;
    Vec2 previousLocation;
};

enum class TouchEventType { Began, Moved, Ended, Canceled };

}  // namespace engine
