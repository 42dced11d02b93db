// The names the module in Library_Research_Lvup.cpp is reached by.
#pragma once

#include "engine/Widget.h"
#include "script/Registry.h"

// Reached by name.
namespace byname {
inline const script::Fn<void()> Library_Research_RefreshLvupPage{
    "Library_Research_RefreshLvupPage"};
inline const script::Fn<void(engine::Widget*, engine::TouchEventType)>
    Library_Research_EventCheckTalent{"Library_Research_EventCheckTalent"};
}  // namespace byname
