// The names by which floors below the module `ui/Loading` reach it; it defines them.
// Including this header ties no floor to that module.
#pragma once

#include "script/Registry.h"

#include <functional>

// Pages.
inline constexpr const char* kLoadingPage = "UI/ui_Loading";
inline constexpr const char* kGuideLoadingPage = "UI/Beginmap_loading";

// The transition's touch lock: the waiting page with this lock id, spinner hidden, 30 s.
inline constexpr int kLoadingMistLockId = 9527;

namespace byname {
inline const script::Fn<void(std::function<void()>, double, double)> Loading_MistClose{
    "Loading_MistClose"};
inline const script::Fn<void(int)> Loading_OpenLoadingPage{"Loading_OpenLoadingPage"};
inline const script::Fn<void(int)> Loading_OpenGuideLoadingPage{"Loading_OpenGuideLoadingPage"};
inline const script::Fn<void()> Loading_Refresh{"Loading_Refresh"};
inline const script::Fn<void()> Loading_InitMistParticle{"Loading_InitMistParticle"};
inline const script::Fn<void()> Loading_MistContinue{"Loading_MistContinue"};
inline const script::Fn<void(double, double)> Loading_MistOpen{"Loading_MistOpen"};
}  // namespace byname
