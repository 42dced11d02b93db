// The names by which floors below the module `Cinematic/Cinematic_Guide` reach it; it defines them.
// Including this header ties no floor to that module.
#pragma once

#include "script/Registry.h"

namespace engine {
class Widget;
}  // namespace engine

namespace byname {
inline const script::Fn<void(int, engine::Widget*)> Cinematic_Guide_TouchendCall{
    "Cinematic_Guide_TouchendCall"};
inline const script::Fn<void(int)> Cinematic_Guide_SetUnFinishGuideID{
    "Cinematic_Guide_SetUnFinishGuideID"};
inline const script::Fn<int()> Cinematic_Guide_GetUnFinishGuideID{
    "Cinematic_Guide_GetUnFinishGuideID"};
inline const script::Fn<bool(engine::Widget*, bool, bool, int, bool, int)>
    Cinematic_Guide_FocusControl{"Cinematic_Guide_FocusControl"};
}  // namespace byname
